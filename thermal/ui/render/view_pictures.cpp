/*
 * Turns the view into bitmap files, clipboard images and printed pages. CViewPictures lets the
 * renderer draw the client area, cuts out the wanted part, reduces it by a divisor and hands it to
 * the bitmap writer or the clipboard. For printing, BeginPrinting sets the global offsets and, at
 * 1:1, the zoom; CViewPrinter then lays out and paints the page, and EndPrinting resets that
 * state. The renderer, the document and the global display flags are shared with the view on
 * screen, so whatever a picture changes there has to be put back by the code that changed it.
 */
#include "thermal/ui/render/view_pictures.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTransform>
#include <algorithm>
#include <filesystem>

#include "platform/host_services.h"
#include "thermal/files/bitmap_dib.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/view_renderer.h"

namespace {
void Message(const char* german) {
    platform::hostServices().messageBox(TranslateCompound(german), "", platform::MessageButtons::Ok);
}

// The first selected cell, kept while a picture is drawn without the selection.
struct SelectionKeeper {
    // Emptying both lists keeps the selection out of the picture. The destructor restores it on
    // every return path, so the keeper must be created before rendering and the document must
    // outlive it.
    explicit SelectionKeeper(CKelDoc& d) : doc(d) {
        had = d.m_SelSpalten.GetSize() > 0 && d.m_SelZeilen.GetSize() > 0;
        if (had) {
            c = d.m_SelSpalten.GetIndexAt(0);
            r = d.m_SelZeilen.GetIndexAt(0);
        }
        d.m_SelSpalten.RemoveAll();
        d.m_SelZeilen.RemoveAll();
    }
    ~SelectionKeeper() {
        doc.m_SelSpalten.RemoveAll();
        doc.m_SelZeilen.RemoveAll();
        if (had) {
            // Only the entry at index 0 of each axis was kept, so a larger selection comes back as
            // a single cell.
            doc.m_SelSpalten.Add(static_cast<uint16_t>(c));
            doc.m_SelZeilen.Add(static_cast<uint16_t>(r));
        }
    }
    CKelDoc& doc;
    bool had = false;
    int c = 0, r = 0;
};

// Shrinking keeps the dark pixels, as a plain stretch onto a white bitmap does: every picture pixel
// is the AND of the d x d pixels it stands for, so one-pixel outlines, isolines and the strokes of
// the texts survive where picking every d-th pixel would drop them.
QImage Reduce(const QImage& image, const QRect& area, unsigned divisor) {
    // A divisor of 0 counts as 1.
    const int d = static_cast<int>(std::max(1u, divisor));
    // RGB32 has four bytes per pixel, which the QRgb pointers below rely on.
    const QImage cut = image.copy(area).convertToFormat(QImage::Format_RGB32);
    // Integer division drops the remainder at the right and bottom: 85 x 237 with divisor 2
    // becomes 42 x 118. An area smaller than the divisor gives a null image.
    const int w = area.width() / d, h = area.height() / d;
    if (w <= 0 || h <= 0) return QImage();
    if (d == 1) return cut;
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // All bits set is the neutral start for AND. One black pixel in the block makes the
            // result black; red and green together also give black, since they share no colour
            // bits.
            QRgb v = 0xFFFFFFFFu;
            for (int dy = 0; dy < d; ++dy) {
                const QRgb* from = reinterpret_cast<const QRgb*>(cut.constScanLine(y * d + dy)) + x * d;
                for (int dx = 0; dx < d; ++dx)
                    v &= from[dx];
            }
            to[x] = v;
        }
    }
    return out;
}

// The field kinds exclude each other, so all flags are cleared before the wanted one is set. The
// pointer must be one of the listed flags, or nothing in the list stays on.
void ShowFieldKind(int* flag) {
    for (int* f :
         {&g_showMaterialFields, &g_showTemperatureFields, &g_showHeatFluxFields, &g_showPressureFields,
          &g_showHumidityFields, &g_showVapourFlowFields, &g_showCondensateFields, &g_showNoFields})
        *f = 0;
    *flag = 1;
    // The false-colour switch follows its option only when this kind is chosen; other kinds leave
    // it as it was.
    if (flag == &g_showTemperatureFields) g_TempFehlfarben = g_Farbe_temperaturfelder == 0;
    if (flag == &g_showHeatFluxFields) g_StromFehlfarben = g_Farbe_waermestromfelder == 0;
}
} // namespace

std::string CViewPictures::DefaultPath(const std::string& path) const {
    if (!path.empty()) return path;
    const std::string& p = m_Doc.GetPathName();
    // Cuts four characters, a dot and a three-letter extension: "plan.abc" becomes "plan.bmp". A
    // shorter project path gives just ".bmp".
    return (p.size() >= 4 ? p.substr(0, p.size() - 4) : std::string()) + ".bmp";
}

bool CViewPictures::Write(const QImage& image, const std::string& path) const {
    if (image.isNull()) return false;
    // Every picture goes through the program's DIB writer, as a 24-bit bitmap.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    CBitmapDIB dib;
    dib.m_Bitmap.m_Breite = rgb.width();
    dib.m_Bitmap.m_Hoehe = rgb.height();
    dib.m_Bitmap.m_BitsProPixel = 24;
    dib.m_Bitmap.m_Pixel.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // The mask removes the unused top byte of RGB32 and leaves the 24 colour bits, row by row
        // from the top.
        for (int x = 0; x < rgb.width(); ++x)
            dib.m_Bitmap.m_Pixel.push_back(line[x] & 0xFFFFFFu);
    }
    return dib.SaveAsBmp(path) == 1;
}

// The picture starts at (24, 24), so the rulers are left out, and it ends at the last grid line or
// at the client edge, whichever comes first.
QImage CViewPictures::ViewPicture(unsigned divisor) {
    m_Renderer.SetRecording(false);
    const QImage image = m_Renderer.RenderImage();
    const int nc = m_Doc.m_SpaltenPixel.GetSize(), nr = m_Doc.m_ZeilenPixel.GetSize();
    // With fewer than three entries only the two end entries exist, so no grid line is in view and
    // there is nothing to cut out.
    if (nc < 3 || nr < 3) return QImage();
    // A grid running on past the window is cut at the client edge.
    const ViewMapping m = ViewMapping::Current(m_Renderer.Width(), m_Renderer.Height());
    const int lc = m_Doc.m_SpaltenKoord.GetSize(), lr = m_Doc.m_ZeilenKoord.GetSize();
    // Tests the last line of the whole grid, not the last visible one; the grid may run on past
    // the window.
    const bool endX = lc >= 2 && m.ToPixelX(m_Doc.m_SpaltenKoord.GetKoordAt(lc - 2)) != -1;
    const bool endY = lr >= 2 && m.ToPixelY(m_Doc.m_ZeilenKoord.GetKoordAt(lr - 2)) != -1;
    const int w0 = endX ? m_Doc.m_SpaltenPixel.GetKoordAt(nc - 2) - 24 : m_Renderer.Width();
    const int h0 = endY ? m_Doc.m_ZeilenPixel.GetKoordAt(nr - 2) - 24 : m_Renderer.Height();
    // The width still includes the ruler when the grid runs on, hence the limit. In an 800 pixel
    // window a last line at 524 gives 500, and a grid running past the edge gives 776.
    const int w = std::min(w0, m_Renderer.Width() - 24), h = std::min(h0, m_Renderer.Height() - 24);
    if (w <= 0 || h <= 0) return QImage();
    return Reduce(image, QRect(24, 24, w, h), divisor);
}

// Returns the path written, or an empty string after reporting a failure. The keeper lives until
// the return, so the selection is missing only while the picture is made.
std::string CViewPictures::SaveViewAsBmp(unsigned divisor, const std::string& path) {
    SelectionKeeper keep(m_Doc);
    const QImage picture = ViewPicture(divisor);
    const std::string used = DefaultPath(path);
    if (picture.isNull() || !Write(picture, used)) {
        Message("Fehler beim BMP-Save");
        return {};
    }
    return used;
}

void CViewPictures::SaveRangeAsBmp(unsigned divisor, const std::string& path, int r0, int c0, int r1,
                                   int c1) {
    const ViewMapping m = ViewMapping::Current(m_Renderer.Width(), m_Renderer.Height());
    const int x0 = m.ToPixelX(m_Doc.m_SpaltenKoord.GetKoordAt(c0)),
              y0 = m.ToPixelY(m_Doc.m_ZeilenKoord.GetKoordAt(r0));
    // The range includes its last cell, so the right and lower borders are the lines after c1 and
    // r1.
    const int x1 = m.ToPixelX(m_Doc.m_SpaltenKoord.GetKoordAt(c1 + 1));
    const int y1 = m.ToPixelY(m_Doc.m_ZeilenKoord.GetKoordAt(r1 + 1));
    // A range whose lines lie outside the window has no picture.
    if (x0 == -1 || y0 == -1 || x1 == -1 || y1 == -1 || x1 <= x0 || y1 <= y0) {
        Message("Fehler beim BMP-Save");
        return;
    }
    m_Renderer.SetRecording(false);
    const QImage image = m_Renderer.RenderImage();
    Write(Reduce(image, QRect(x0, y0, x1 - x0, y1 - y0), divisor), DefaultPath(path));
}

QImage CViewPictures::ScalePicture(unsigned divisor) {
    const int r = m_Renderer.Width(), b = m_Renderer.Height();
    // At least 1 x 1, because a painter cannot work on a null image.
    QImage image(std::max(1, r), std::max(1, b), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        m_Renderer.DrawScaleLegend(p, r - 25, b / 2 + 98, r - 5, b / 2 + 100);
    }
    // The cut follows the legend's position at the right edge. For 800 x 600 the legend is
    // anchored at (775, 398) to (795, 400), and the cut covers x 715 to 799 and y 188 to 424. Both
    // sets of offsets must change together.
    return Reduce(image, QRect(r - 85, b / 2 - 112, 85, 237), divisor);
}

void CViewPictures::SaveScaleAsBmp(unsigned divisor, const std::string& path) {
    Write(ScalePicture(divisor), DefaultPath(path));
}

// Writes four pictures beside the project, told apart by prefix: "dir/plan.abc" gives
// "dir/M_plan.bmp", then I_, T_ and W_. The first shows the view as it stands, the second adds the
// isotherms. Afterwards isotherms are off and the material fields are on, whatever was shown
// before.
void CViewPictures::SaveResultPictures(unsigned divisor, const std::string& projectPath) {
    // Both separators are accepted, and the folder keeps its trailing one so the prefix can follow
    // directly.
    const std::size_t cut = projectPath.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : projectPath.substr(0, cut + 1);
    const std::string rest = cut == std::string::npos ? projectPath : projectPath.substr(cut + 1);
    const std::string name = (rest.size() >= 4 ? rest.substr(0, rest.size() - 4) : std::string()) + ".bmp";
    SaveViewAsBmp(divisor, folder + "M_" + name);
    g_showIsotherms = 1;
    SaveViewAsBmp(divisor, folder + "I_" + name);
    g_showIsotherms = 0;
    ShowFieldKind(&g_showTemperatureFields);
    SaveViewAsBmp(divisor, folder + "T_" + name);
    ShowFieldKind(&g_showHeatFluxFields);
    SaveViewAsBmp(divisor, folder + "W_" + name);
    ShowFieldKind(&g_showMaterialFields);
}

bool CViewPictures::CopyViewToClipboard(bool) {
    // As for files, the selection is taken out while the image is rendered and comes back on every
    // return.
    SelectionKeeper keep(m_Doc);
    const QImage picture = ViewPicture(1);
    if (picture.isNull()) {
        Message("Fehler beim BMP-Save");
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        Message("Fehler Clipboard !!!");
        return false;
    }
    clipboard->setImage(picture);
    return true;
}

int CViewPictures::CopyBmpFileToClipboard(const std::string& path) {
    QImage image;
    // Naming the format stops Qt from accepting another image type under this name. A missing or
    // unreadable file returns 0 without a message.
    if (!QFile::exists(QString::fromStdString(path)) || !image.load(QString::fromStdString(path), "BMP"))
        return 0;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        Message("Fehler Clipboard !!!");
        return 0;
    }
    clipboard->setImage(image);
    return 1;
}

// The mode works as two bits: 1 mirrors left to right, 2 top to bottom, and 3 does both, which
// equals a turn by 180 degrees. Any other mode gives a null image.
QImage MirrorBitmap(const QImage& bitmap, int mode) {
    if (bitmap.isNull()) return QImage();
    switch (mode) {
    case 0:
        return bitmap.copy();
    case 1:
        return bitmap.mirrored(true, false);
    case 2:
        return bitmap.mirrored(false, true);
    case 3:
        return bitmap.mirrored(true, true);
    default:
        return QImage();
    }
}

// ---- printing ----

namespace {
struct ScreenRow {
    int w, h, ppi;
    double margin;
};
// Made for the screens of their time; any other size takes the 1280 x 1024 values.
constexpr ScreenRow kScreens[] = {{640, 480, 85, 3.3},
                                  {800, 600, 104, 4.2},
                                  {1024, 768, 134, 4.9},
                                  {1280, 1024, 164, 6.3},
                                  {1600, 1200, 194, 7.7}};

const ScreenRow& Screen(int w, int h) {
    // Width and height must both match. The fallback is fixed by its position in the table, so a
    // row inserted before it would change the default.
    for (const ScreenRow& r : kScreens)
        if (r.w == w && r.h == h) return r;
    return kScreens[3];
}
} // namespace

// The factor turns a margin setting into pixels of the print picture; at 1:1 it does not depend on
// the screen.
double PrintMarginFactor(int w, int h, bool massstab1zu1) {
    return massstab1zu1 ? 10.0 : Screen(w, h).margin;
}

int PrintPixelsPerInch(int w, int h, bool massstab1zu1) {
    return massstab1zu1 ? 26 : Screen(w, h).ppi;
}

// Must be paired with EndPrinting. Orientation 1 sets portrait and 2 landscape; any other value,
// such as the 0 passed by the PDF and image output, keeps the current setting.
void BeginPrinting(int w, int h, int orientation) {
    if (orientation == 1) g_printHochformat = 1;
    if (orientation == 2) g_printHochformat = 0;
    const double f = PrintMarginFactor(w, h, g_Drucken_mass1zu1 != 0);
    // At 1:1 a left margin of 20 gives 10.0 * 20 = 200; fractions are cut off.
    g_DruckRandX = static_cast<int>(f * g_Drucken_projekt_links);
    g_DruckRandY = static_cast<int>(f * g_Drucken_projekt_oben);
    g_printLegendOffsetX = static_cast<int>(f * g_Drucken_legende_links);
    g_printLegendOffsetY = static_cast<int>(f * g_Drucken_legende_oben);
    g_printing = 1;
    if (g_Drucken_mass1zu1) {
        // A second call without EndPrinting in between would save the 100 and lose the user's
        // zoom.
        g_savedUnitsPerPixel = g_zoomPercent;
        g_zoomPercent = 100;
    }
}

void EndPrinting() {
    g_DruckRandX = g_DruckRandY = g_printLegendOffsetX = g_printLegendOffsetY = 0;
    g_printing = 0;
    // The 1:1 option must not change between the two calls, since it decides whether there is a
    // saved zoom to restore.
    if (g_Drucken_mass1zu1) g_zoomPercent = g_savedUnitsPerPixel;
}

// All sizes are layout pixels. A 1000 x 1400 portrait page with margin 60 has an area of 880 x
// 1280, a gap of 20 and the strip at y = 1090. The drawing is then 1010 high, info starts at 60
// with width 280, materials at 360 with 420 and the legend at 800 with 140.
PrintPageLayout LayoutPrintPage(int pageW, int pageH, int margin, bool portrait) {
    const QRect area(margin, margin, std::max(1, pageW - 2 * margin), std::max(1, pageH - 2 * margin));
    const int gap = std::max(4, margin / 3);
    // the legend needs its 200-pixel ramp with the values left of it and the unit below
    constexpr int kLegendW = 140, kLegendH = 250, kInfoH = 190;
    PrintPageLayout l;
    if (portrait) {
        // the drawing above, the three blocks in a row beneath it
        const int stripH = std::max(kLegendH, kInfoH);
        // QRect's bottom() and right() name the last pixel inside, hence the + 1 wherever a
        // neighbour is placed.
        const int top = area.bottom() + 1 - stripH;
        l.drawing = QRect(area.left(), area.top(), area.width(), std::max(1, top - gap - area.top()));
        const int infoW = (area.width() - kLegendW - 2 * gap) * 2 / 5;
        l.info = QRect(area.left(), top, infoW, stripH);
        l.materials = QRect(l.info.right() + 1 + gap, top, area.width() - infoW - kLegendW - 2 * gap, stripH);
        l.legend =
            QRect(l.materials.right() + 1 + gap, top, area.right() - l.materials.right() - gap, stripH);
    } else {
        // the drawing on the left, the blocks one below the other in a column on the right
        const int columnW = std::max(kLegendW, area.width() / 4);
        const int left = area.right() + 1 - columnW;
        l.drawing = QRect(area.left(), area.top(), std::max(1, left - gap - area.left()), area.height());
        l.info = QRect(left, area.top(), columnW, kInfoH);
        l.legend = QRect(left, area.bottom() + 1 - kLegendH, columnW, kLegendH);
        // Materials take the height left between info and legend, at least one pixel on a very low
        // page.
        l.materials = QRect(left, l.info.bottom() + 1 + gap, columnW,
                            std::max(1, l.legend.top() - gap - l.info.bottom() - 1 - gap));
    }
    return l;
}

// Works with two scales: `scale` maps drawing pixels to the device and `block` maps layout pixels.
// BeginPrinting must have run before, because the 1:1 scale relies on the zoom it sets. The
// renderer's client size is changed only for the duration of the call.
void CViewPrinter::Paint(QPainter& painter, double dpi, int pageWidth, int pageHeight, int screenW,
                         int screenH) {
    const int savedW = m_Renderer.Width(), savedH = m_Renderer.Height();
    // One pixel is one millimetre at 1:1 (the zoom is then 100 units per pixel).
    const double scale = g_Drucken_mass1zu1 ? dpi / 25.4
                                            : dpi / PrintPixelsPerInch(screenW, screenH, false) *
                                                  std::max(0.01, m_Doc.m_PrintFaktor);
    // The page is laid out in the pixels of the WYSIWYG print, so that the info block, its font
    // and the legend have the same size on paper at 1:1 as otherwise.
    const double block = dpi / PrintPixelsPerInch(screenW, screenH, false);
    const int margin = std::max(1, static_cast<int>(kPrintMarginMM / 25.4 * dpi / block));
    m_Layout = LayoutPrintPage(static_cast<int>(pageWidth / block), static_cast<int>(pageHeight / block),
                               margin, g_printHochformat != 0);
    m_Scale = block;
    // Goes from layout pixels to device pixels and on to drawing pixels. With block 2 and scale 4,
    // a width of 500 becomes 1000 on the device and 250 in the drawing.
    const QRectF area(QPointF(m_Layout.drawing.topLeft()) * block / scale,
                      QSizeF(m_Layout.drawing.size()) * block / scale);
    const QRect d = area.toRect();
    // 1:1 fills the drawing's area; WYSIWYG shows what the view's client area shows, made smaller
    // where the area cannot hold it
    double fit = 1.0;
    if (g_Drucken_mass1zu1)
        m_Renderer.SetClientSize(d.width(), d.height());
    else
        fit = std::min(
            {1.0, double(d.width()) / std::max(1, savedW), double(d.height()) / std::max(1, savedH)});
    painter.save();
    painter.setTransform(QTransform::fromScale(scale, scale));
    // The clip is set before translate and fit, while coordinates still count from the page
    // corner; set later, it would be shifted and shrunk with the drawing.
    painter.setClipRect(d);
    painter.translate(d.topLeft());
    painter.scale(fit, fit);
    m_Renderer.OnDraw(painter, CViewRenderer::Target::Print);
    painter.restore();
    painter.save();
    // setTransform replaces the drawing's scale, so the info blocks use the coordinates of
    // m_Layout directly.
    painter.setTransform(QTransform::fromScale(block, block));
    m_Renderer.DrawResultInfo(painter, m_Layout);
    painter.restore();
    m_Renderer.SetClientSize(savedW, savedH);
    UpdatePixelGrid(m_Doc, ViewMapping::Current(savedW, savedH));
}

// Leaves the print state alone: the caller surrounds it with BeginPrinting and EndPrinting, as
// PrintToPdf does.
void CViewPrinter::PrintPage(QPagedPaintDevice& device, QPainter& painter, int screenW, int screenH) {
    Paint(painter, device.logicalDpiX(), device.width(), device.height(), screenW, screenH);
}

bool CViewPrinter::PrintToPdf(const std::string& path, int screenW, int screenH, int dpi) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(dpi);
    // The writer's own margins are zero because the page layout already contains one; otherwise
    // both would add up.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     g_printHochformat ? QPageLayout::Portrait : QPageLayout::Landscape,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    // Failing here leaves before BeginPrinting, so no print state is left behind.
    if (!painter.begin(&writer)) return false;
    BeginPrinting(screenW, screenH, 0);
    PrintPage(writer, painter, screenW, screenH);
    EndPrinting();
    return painter.end();
}

QImage CViewPrinter::PrintToImage(int screenW, int screenH, int dpi) {
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // The A4 size is given upright, so landscape swaps the sides. At 300 dpi, 210 mm gives 210 /
    // 25.4 * 300 = 2480 pixels.
    const double wmm = g_printHochformat ? mm.width() : mm.height(),
                 hmm = g_printHochformat ? mm.height() : mm.width();
    QImage page(static_cast<int>(wmm / 25.4 * dpi), static_cast<int>(hmm / 25.4 * dpi), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    BeginPrinting(screenW, screenH, 0);
    Paint(painter, dpi, page.width(), page.height(), screenW, screenH);
    EndPrinting();
    return page;
}
