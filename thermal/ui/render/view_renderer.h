// The drawing of the thermal view: every layer of the project display, painted through a QPainter
// into an image (screen and bitmap pictures) or onto a printed page. What was drawn can be
// recorded, so that a test reads the positions of cells, lines and texts without comparing pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <string>
#include <vector>

#include "thermal/model/WinTypes.h"
#include "thermal/model/qt/QtLogFont.h"
#include "thermal/ui/render/view_geometry.h"

class CKelDoc;
class QPainter;

// One drawing operation, in the logical pixels of the view.
struct DrawItem {
    enum Kind { Fill, Hatch, Line, Frame, Text };
    Kind kind = Fill;
    std::string layer;
    QRect rect; // Fill, Hatch, Frame; the anchor of a Text in its top-left
    QLine line; // Line
    QColor colour;
    int width = 1;
    int hatch = -1; // resource id of a Hatch
    std::string text;
};

// Where the parts of a printed page go, in the page's logical pixels: the drawing, the info block
// (scale bar, file, date, time, info lines), the material list and the colour legend side by side,
// none over another, all inside the printable area less its margin.
struct PrintPageLayout {
    QRect drawing, info, materials, legend;
};

class CViewRenderer {
public:
    enum class Target { Screen, Print };

    explicit CViewRenderer(CKelDoc& doc) : m_Doc(doc) {}

    // Client size of the view in pixels (on paper: the logical page size).
    void SetClientSize(int width, int height) {
        m_Width = width;
        m_Height = height;
    }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // A white image of the client size with the whole display painted into it.
    QImage RenderImage();
    // The pipeline into any painter; the painter's device covers the client size (screen) or the
    // logical page (print).
    void OnDraw(QPainter& painter, Target target);
    // The colour legend of the active result field; bottom is the ramp's bottom, the height 2 px.
    void DrawScaleLegend(QPainter& painter, int left, int top, int right, int bottom);
    // The legend at the right edge of the client area.
    void DrawScreenLegend(QPainter& painter);
    // The print info block (scale bar, file, date, time, info lines, materials, legend), each part
    // inside its own area of the page (the legend offsets still move it).
    void DrawResultInfo(QPainter& painter, const PrintPageLayout& page);

    // Recording of what is drawn (off by default; the benchmark draws without it).
    void SetRecording(bool on) { m_Recording = on; }
    const std::vector<DrawItem>& Record() const { return m_Record; }
    void ClearRecord() { m_Record.clear(); }
    std::vector<DrawItem> Items(const std::string& layer) const;

    // Number of levels each isoline kind drew in the last picture (isotherms, isobars, humidity).
    int LastIsothermLevels() const { return m_IsothermLevels; }

private:
    // Layers.
    void DrawRulerCorner(QPainter& p);
    void DrawTopRuler(QPainter& p);
    void DrawLeftRuler(QPainter& p);
    void DrawGridLines(QPainter& p);
    void DrawRasterTicks(QPainter& p);
    void DrawBackgroundPicture(QPainter& p);
    void DrawMaterialFields(QPainter& p);
    void DrawField(QPainter& p, int kind);
    void DrawMaterialInscriptions(QPainter& p);
    void DrawCellValues(QPainter& p, int what);
    void DrawOutline(QPainter& p);
    void DrawCadLines(QPainter& p);
    void FrameSelectedCells(QPainter& p);
    void FrameZoomRectangle(QPainter& p);
    void DrawGridDistances(QPainter& p);
    void DrawLabels(QPainter& p);
    void DrawHeatFlowLines(QPainter& p);
    void DrawCondensationPlanes(QPainter& p);
    void DrawIsotherms(QPainter& p);
    void DrawIsolines(QPainter& p, int kind);
    void DrawWizardMarks(QPainter& p);
    void DropHiddenSelection();

    // Helpers.
    void FillCell(QPainter& p, int vc, int vr, COLORREF colour, const char* layer);
    void HatchCell(QPainter& p, int vc, int vr, int hatchNumber, const char* layer);
    void Line(QPainter& p, int x1, int y1, int x2, int y2, QColor c, int width, const char* layer,
              Qt::PenStyle style = Qt::SolidLine);
    void FrameRect(QPainter& p, const QRect& r, QColor c, const char* layer);
    void Text(QPainter& p, int x, int y, const std::string& text, QColor c, bool opaque, const char* layer);
    void Add(DrawItem item);
    QFont InscriptionFont() const;
    int Ox() const;
    int Oy() const;

    CKelDoc& m_Doc;
    int m_Width = 800;
    int m_Height = 600;
    Target m_Target = Target::Screen;
    QImage* m_Image = nullptr; // the painter's device when it is a plain image (fast cell fills)
    uchar* m_Bits = nullptr;
    qsizetype m_BytesPerLine = 0;
    bool m_Recording = false;
    std::vector<DrawItem> m_Record;
    int m_IsothermLevels = 0;
};

// A text with its top-left corner at (x, y) in the painter's font, on white when opaque; the box
// it covers.
QRect DrawTextTopLeft(QPainter& p, int x, int y, const std::string& text, QColor c, bool opaque);

// COLORREF (0x00BBGGRR) as a Qt colour.
inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
// Registers the bundled font and maps the faces the program names onto it, so that pictures look
// the same on every machine (tests, golden pictures). Returns false when the font file is missing.
bool UseBundledFonts();
