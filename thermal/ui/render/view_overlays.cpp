// The editing and evaluation markers drawn over the view's picture: drag lines, range marks, the
// selection crosshair and the marker line of a measured region.
#include "thermal/ui/render/view_overlays.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/ui/render/view_geometry.h"

namespace {

// The 2-pixel pen of the markers, ending where its line ends.
QPen WidePen(QColor c) {
    // The flat cap matters because Qt's default square cap would extend each stroke by half the
    // pen width.
    return QPen(c, 2, Qt::SolidLine, Qt::FlatCap);
}

// Width 0 is a cosmetic pen, one device pixel wide under any transform. An unknown style is drawn
// solid black.
QPen DragPen(int style) {
    switch (style) {
    case kDragLineXor: return QPen(QColor(255, 0, 0), 0, Qt::DotLine);
    case kDragLineBlue: return QPen(QColor(0, 0, 255), 0, Qt::DotLine);
    default: return QPen(Qt::black, 0);
    }
}

void DragLine(QPainter& p, int at, int end, int style, bool vertical) {
    // This also drops the -1 that ToPixel gives for a line outside the window.
    if (at <= RULER_WIDTH) return;
    p.save();
    p.setPen(DragPen(style));
    // An engine without raster operations gets the same red dotted line in the normal mode, and
    // drawing it again does not remove it there.
    if (style == kDragLineXor && p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    if (vertical)
        p.drawLine(at, 6, at, end);
    else
        p.drawLine(6, at, end, at);
    p.restore();
}

// Five strokes across the ruler, 9, 7, 5, 3 and 1 pixels long around 18, stepping away from `at`
// by `step`: a triangle pointing along the step.
void StrokeTriangle(QPainter& p, int at, int step, bool vertical) {
    for (int k = 0; k < 5; ++k) {
        const int s = at + step * k, from = 14 + k, to = 22 - k;
        if (vertical)
            p.drawLine(s, from, s, to);
        else
            p.drawLine(from, s, to, s);
    }
}

void RangeMarks(QPainter& p, int a, int b, bool vertical) {
    p.save();
    p.setPen(WidePen(QColor(255, 0, 0)));
    // With a = 100 the strokes lie at 102 to 106, growing shorter away from the line; with b = 200
    // they lie at 199 down to 195.
    if (a != -1) StrokeTriangle(p, a + 2, 1, vertical);
    if (b != -1) StrokeTriangle(p, b - 1, -1, vertical);
    p.restore();
}

int LastLinePixel(const CGridLineArray& pixels) {
    const int n = pixels.GetSize();
    // The last entry lies beyond the window, so the one before it is the last visible line, or the
    // ruler edge when no line is visible.
    return n >= 2 ? pixels.GetKoordAt(n - 2) : RULER_WIDTH;
}

} // namespace

void DrawColumnDragLine(QPainter& p, const CKelDoc& doc, const ViewMapping& m, int x, int style, bool dragging) {
    // The condition groups as (full grid or dragging). Otherwise the line stops at 23, inside the
    // ruler. A column line runs along y, so its end comes from the row axis.
    DragLine(p, x, g_showFullGrid || dragging ? FullGridEndY(doc, m) : 23, style, true);
}

void DrawRowDragLine(QPainter& p, const CKelDoc& doc, const ViewMapping& m, int y, int style, bool dragging) {
    DragLine(p, y, g_showFullGrid || dragging ? FullGridEndX(doc, m) : 23, style, false);
}

void DrawColumnRangeMarks(QPainter& p, int x1, int x2) {
    RangeMarks(p, x1, x2, true);
}

void DrawRowRangeMarks(QPainter& p, int y1, int y2) {
    RangeMarks(p, y1, y2, false);
}

void DrawSelectionCrosshair(QPainter& p, const CKelDoc& doc) {
    if (doc.m_SelSpalten.GetSize() == 0 || doc.m_SelZeilen.GetSize() == 0) return;
    const int vc = doc.m_SelSpalten.GetIndexAt(0), vr = doc.m_SelZeilen.GetIndexAt(0);
    // Selected indices address the pixel arrays, which shrink with the window or zoom. An index
    // without an entry after it has no visible cell and draws nothing.
    if (vc + 1 >= doc.m_SpaltenPixel.GetSize() || vr + 1 >= doc.m_ZeilenPixel.GetSize()) return;
    const int x = doc.m_SpaltenPixel.GetKoordAt(vc), y = doc.m_ZeilenPixel.GetKoordAt(vr);
    p.save();
    p.setPen(WidePen(QColor(255, 0, 0)));
    p.drawLine(x, RULER_WIDTH, x, LastLinePixel(doc.m_ZeilenPixel));
    p.setPen(WidePen(QColor(0, 255, 0)));
    p.drawLine(RULER_WIDTH, y, LastLinePixel(doc.m_SpaltenPixel), y);
    p.restore();
}

QLine MarkerLine(const CKelDoc& doc, const ViewMapping& m, int spalte, int zeile, int mode) {
    // The indices are checked before any coordinate is read with them.
    if (spalte < 0 || zeile < 0 || spalte >= doc.m_SpaltenKoord.GetSize() || zeile >= doc.m_ZeilenKoord.GetSize())
        return {};
    const int x = m.ToPixelX(doc.m_SpaltenKoord.GetKoordAt(spalte));
    const int y = m.ToPixelY(doc.m_ZeilenKoord.GetKoordAt(zeile));
    if (x == -1 || y == -1) return {};
    // Only the near end is held at 0; the far end may pass the client edge. With x = 60 a
    // horizontal marker runs from 0 to 160.
    return mode == 1 ? QLine(x, std::max(0, y - 100), x, y + 100) : QLine(std::max(0, x - 100), y, x + 100, y);
}

void DrawMarkerLine(QPainter& p, const QLine& line) {
    // A null line has equal end points. A real marker is at least 100 pixels long, so this catches
    // just the "not in the window" result.
    if (line.isNull()) return;
    p.save();
    p.setPen(WidePen(QColor(255, 0, 0)));
    p.drawLine(line);
    p.restore();
}
