// Pictures of the view: the drawing area, a cell range and the colour scale as ".bmp" files, the
// four result pictures beside a project, the clipboard, and the printed page (PDF and preview).
#pragma once

#include <QImage>

#include "thermal/ui/render/view_renderer.h"
#include <string>

class CKelDoc;
class CViewRenderer;
class QPagedPaintDevice;
class QPainter;

// The view's picture operations on a renderer whose client size is the view's.
class CViewPictures {
public:
    CViewPictures(CKelDoc& doc, CViewRenderer& renderer) : m_Doc(doc), m_Renderer(renderer) {}

    // The drawing area (without rulers, cut at the last grid line) reduced by the divisor; empty
    // path: the project path with ".bmp". Returns the path used; empty after "Fehler beim BMP-Save".
    std::string SaveViewAsBmp(unsigned divisor, const std::string& path);
    // Rows r0..r1 and columns c0..c1 (inclusive).
    void SaveRangeAsBmp(unsigned divisor, const std::string& path, int r0, int c0, int r1, int c1);
    // The colour scale, 85 x 237 pixels before the divisor.
    void SaveScaleAsBmp(unsigned divisor, const std::string& path);
    // M_, I_, T_ and W_ pictures next to the project path; the material fields are shown after.
    void SaveResultPictures(unsigned divisor, const std::string& projectPath);
    // The drawing area onto the clipboard; false after a message when nothing could be copied.
    bool CopyViewToClipboard(bool redraw);
    // A ".bmp" file onto the clipboard: 1 when it is there, else 0.
    int CopyBmpFileToClipboard(const std::string& path);

    // The pictures themselves (what the operations above write).
    QImage ViewPicture(unsigned divisor);
    QImage ScalePicture(unsigned divisor);
    // Writes a picture through the program's DIB writer as a 24-bit bitmap.
    bool Write(const QImage& image, const std::string& path) const;

private:
    std::string DefaultPath(const std::string& path) const;

    CKelDoc& m_Doc;
    CViewRenderer& m_Renderer;
};

// Modes 0 copy, 1 left-right, 2 upside down, 3 turned by 180 degrees; a null image for others.
QImage MirrorBitmap(const QImage& bitmap, int mode);

// Print scaling by the screen size: the margins factor and the screen pixels per printed inch
// (26 for 1:1, the printing frame's value; the page itself is painted at 25.4 so that 1:1 is true).
double PrintMarginFactor(int screenWidth, int screenHeight, bool massstab1zu1);
int PrintPixelsPerInch(int screenWidth, int screenHeight, bool massstab1zu1);
// The print state around a page: orientation 1 portrait, 2 landscape, other values keep it; the
// offsets of drawing and legend, g_printing, and the 1 mm scale of 1:1.
void BeginPrinting(int screenWidth, int screenHeight, int orientation);
void EndPrinting();

// The page's margin inside the printable area, in mm.
inline constexpr double kPrintMarginMM = 10.0;
// The parts of a page of the given logical size (portrait: the blocks beneath the drawing;
// landscape: in a column on its right); margin in the same logical pixels.
PrintPageLayout LayoutPrintPage(int pageWidth, int pageHeight, int margin, bool portrait);

// The printed page. WYSIWYG: the view's client area scaled so that c screen pixels (164, or the
// table value of the screen size) make one inch, times the print factor; 1:1: one pixel per mm at
// 1 mm per pixel, so that lengths measure true on paper.
class CViewPrinter {
public:
    CViewPrinter(CKelDoc& doc, CViewRenderer& renderer) : m_Doc(doc), m_Renderer(renderer) {}

    // Paints the page onto a paged device (QPdfWriter, QPrinter) between BeginPrinting and
    // EndPrinting; the screen size chooses the scaling.
    void PrintPage(QPagedPaintDevice& device, QPainter& painter, int screenWidth, int screenHeight);
    // Writes the page (with its begin and end of printing) into a PDF file of the given page size (portrait
    // or landscape A4 by g_printHochformat); false when the file could not be written.
    bool PrintToPdf(const std::string& path, int screenWidth, int screenHeight, int dpi = 300);
    // The same page into an image of the page's pixels at the given resolution (preview, tests).
    QImage PrintToImage(int screenWidth, int screenHeight, int dpi = 100);
    // Where the last page put its parts, in the pixels of the WYSIWYG print (the info block's);
    // LastScale of them make one device pixel of that page.
    const PrintPageLayout& LastLayout() const { return m_Layout; }
    double LastScale() const { return m_Scale; }

private:
    void Paint(QPainter& painter, double devicePixelsPerInch, int pageWidth, int pageHeight, int screenWidth,
               int screenHeight);

    CKelDoc& m_Doc;
    CViewRenderer& m_Renderer;
    PrintPageLayout m_Layout;
    double m_Scale = 1.0;
};
