/*
 * Paints the view through a QPainter in layers, from rulers and background over cell colours, grid
 * and lines to labels and marks, where a later layer covers an earlier one. OnDraw runs the layers
 * and first rebuilds the pixel grid that they read; RenderImage calls it on an image of its own.
 * Display switches, colours, value limits and the cell matrices are globals. Cell loops count
 * visible rows and columns and add g_firstRow and g_firstColumn to reach the matrices, while pixel
 * positions take the visible index. While recording is on, the drawing helpers also log what they
 * paint as DrawItems, which Items returns by layer name.
 */
#include "thermal/ui/render/view_renderer.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/numbers.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/InfoTexte.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/results.h"
#include "thermal/materials/hatches/qt/hatch_brush.h"
#include "thermal/ui/render/isoline_levels.h"
#include "thermal/ui/render/render_state.h"

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;

// The order carries meaning: DrawField treats each kind from kPressure upwards as a moisture
// quantity that needs a vapour run. A new kind has to go on the proper side of that border.
enum FieldKind { kTemperature = 1, kHeatFlux, kPressure, kHumidity, kVapourFlow, kCondensate };

int Spalten(const CKelDoc& d) {
    return d.m_SpaltenKoord.GetZellenAnzahl();
}
int Zeilen(const CKelDoc& d) {
    return d.m_ZeilenKoord.GetZellenAnzahl();
}
// Material of an absolute cell; cells outside the grid count as 0.
int Mat(const CKelDoc& d, int r, int c) {
    // The bounds test lets callers ask for neighbours such as column c - 1 at the grid's edge. The
    // 0 they get differs from a real material, and that is how DrawOutline closes the border
    // around the whole component.
    if (r < 0 || c < 0 || r >= Zeilen(d) || c >= Spalten(d)) return 0;
    return g_CellMaterial[r][c];
}
bool InGrid(const CKelDoc& d, int r, int c) {
    return r >= 0 && c >= 0 && r < Zeilen(d) && c < Spalten(d);
}
// The index counts from the first visible column, so callers pass vc and not the absolute column.
// Index vc + 1 gives the cell's right edge.
int Px(const CKelDoc& d, int i) {
    return d.m_SpaltenPixel.GetKoordAt(i);
}
int Py(const CKelDoc& d, int i) {
    return d.m_ZeilenPixel.GetKoordAt(i);
}
// Material fields are left out on purpose of this test: it decides in OnDraw whether a legend for
// calculated values is drawn.
bool AnyResultField() {
    return g_showTemperatureFields || g_showHeatFluxFields || g_showPressureFields || g_showHumidityFields ||
           g_showVapourFlowFields || g_showCondensateFields;
}
double RelFeuchte(int r, int c) {
    // Percent of the saturation pressure at the cell's own temperature: a vapour pressure of half
    // the saturation value gives 50.
    return g_CellPressure[r][c] / Saettigungsdampfdruck(g_CellTemperature[r][c]) * 100.0;
}
double Condensate(const CKelDoc& d, int r, int c) {
    const double a = d.m_SpaltenKoord.GetZellbreite(c) * d.m_ZeilenKoord.GetZellbreite(r);
    // The negative factor turns a negative stored value into a positive amount related to the
    // cell's area. A cell without area gives 0 instead of a division by zero.
    return a > 0 ? g_CellCondensate[r][c] * -86400000.0 / (a * 1000.0) : 0.0;
}
} // namespace

bool UseBundledFonts() {
    // The lambda runs on the first call and its result is kept, a failure included, so later calls
    // do not try again. The first call needs the Qt application object, because the font path
    // starts from the program's directory.
    static const bool loaded = [] {
        // Beside the program first, then where the sources keep it.
        int id = QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                                   "/fonts/DejaVuSans.ttf");
        if (id < 0)
            id = QFontDatabase::addApplicationFont(QStringLiteral(TARNIX_RENDER_FONT_DIR "/DejaVuSans.ttf"));
        if (id < 0) return false;
        // The document's fonts name these Windows faces; with the substitutions they resolve to
        // the bundled font on a system that lacks them, which keeps text widths alike.
        for (const char* face : {"Arial", "Times New Roman", "MS Sans Serif", "Courier New"})
            QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    return loaded;
}

// ---- helpers ----

int CViewRenderer::Ox() const {
    // Line and Text add this offset to their coordinates. FillCell, HatchCell and FrameRect do
    // not: they take rectangles as they come, so a caller must not add it twice.
    return g_DruckRandX;
}
int CViewRenderer::Oy() const {
    return g_DruckRandY;
}

void CViewRenderer::Add(DrawItem item) {
    // Callers test m_Recording too before they build an item, which spares the copies of layer
    // name and text for each cell in a normal draw.
    if (m_Recording) m_Record.push_back(std::move(item));
}

std::vector<DrawItem> CViewRenderer::Items(const std::string& layer) const {
    std::vector<DrawItem> out;
    // Matches are copied in the order in which they were painted.
    for (const DrawItem& i : m_Record)
        if (i.layer == layer) out.push_back(i);
    return out;
}

QFont CViewRenderer::InscriptionFont() const {
    return m_Doc.m_pLogFontBeschriftung ? FontFromLogFont(*m_Doc.m_pLogFontBeschriftung)
                                        : FontFromLogFont(DefaultLogFont("Arial"));
}

void CViewRenderer::FillCell(QPainter& p, int vc, int vr, COLORREF colour, const char* layer) {
    const CRect r = m_Doc.GetZellenRechteckFenster(vr, vc);
    const QRect q(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const QColor c = ToQColor(colour);
    // The direct path needs an untransformed painter, because cell rectangles are then image
    // pixels. It bypasses the painter, so a clip set there has no effect on it. Printing runs
    // without m_Image and takes fillRect.
    if (m_Image && p.transform().isIdentity()) {
        // Straight into the scan lines: a large grid has a million cells.
        const QRect clip = q.intersected(m_Image->rect());
        const QRgb v = c.rgb();
        // The intersection keeps the writes inside the image; a cell wholly outside gives an empty
        // rectangle and no pass. QRect's right and bottom are inclusive, hence <= here and + 1 in
        // the fill: left 24 and width 10 give right 33, and the fill ends before 34.
        for (int y = clip.top(); y <= clip.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(m_Bits + static_cast<std::ptrdiff_t>(y) * m_BytesPerLine);
            std::fill(line + clip.left(), line + clip.right() + 1, v);
        }
    } else {
        p.fillRect(q, c);
    }
    if (m_Recording) Add({DrawItem::Fill, layer, q, {}, c, 1, -1, {}});
}

void CViewRenderer::HatchCell(QPainter& p, int vc, int vr, int hatchNumber, const char* layer) {
    const CRect r = m_Doc.GetZellenRechteckFenster(vr, vc);
    const QRect q(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // at() throws for a number outside the table, so callers must limit it first, as
    // DrawMaterialFields does. The recorded item holds the bitmap id found here, not the hatch
    // number.
    const int id = g_HatchBitmaps.at(static_cast<std::size_t>(hatchNumber));
    hatches::FillHatch(p, q, id);
    if (m_Recording) Add({DrawItem::Hatch, layer, q, {}, Qt::black, 1, id, {}});
}

void CViewRenderer::Line(QPainter& p, int x1, int y1, int x2, int y2, QColor c, int width, const char* layer,
                         Qt::PenStyle style) {
    QPen pen(c, width, style, Qt::SquareCap);
    // Width 0 is Qt's cosmetic pen: the line stays one device pixel wide under a scaled painter,
    // while wider lines grow with the scale. The record keeps the width that was asked for.
    if (width <= 1) pen.setWidth(0);
    p.setPen(pen);
    const QLine l(x1 + Ox(), y1 + Oy(), x2 + Ox(), y2 + Oy());
    p.drawLine(l);
    if (m_Recording) Add({DrawItem::Line, layer, {}, l, c, width, -1, {}});
}

void CViewRenderer::FrameRect(QPainter& p, const QRect& r, QColor c, const char* layer) {
    p.setPen(QPen(c, 0));
    p.setBrush(Qt::NoBrush);
    // With a one pixel pen drawRect reaches one pixel beyond the rectangle's width and height. The
    // reduction keeps the frame inside: for left 10 and width 5 it covers pixels 10 to 14.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_Recording) Add({DrawItem::Frame, layer, r, {}, c, 1, -1, {}});
}

// Works in final painter coordinates without the print offset, with x and y as the top left corner
// of the text. It returns the box it measured with the painter's current font, so the font must be
// set before the call. The pen colour stays changed afterwards.
QRect DrawTextTopLeft(QPainter& p, int x, int y, const std::string& text, QColor c, bool opaque) {
    p.setPen(c);
    p.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(Qt::white);
    const QString s = QString::fromUtf8(text.c_str());
    const QFontMetrics fm(p.font());
    const QRect box(x, y, fm.horizontalAdvance(s) + 1, fm.height());
    // The box is filled by hand so that the white ground covers the full measured area, including
    // the extra pixel at the right.
    if (opaque) p.fillRect(box, Qt::white);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    p.setBackgroundMode(Qt::TransparentMode);
    return box;
}

void CViewRenderer::Text(QPainter& p, int x, int y, const std::string& text, QColor c, bool opaque,
                         const char* layer) {
    const QRect box = DrawTextTopLeft(p, x + Ox(), y + Oy(), text, c, opaque);
    if (m_Recording) Add({DrawItem::Text, layer, box, {}, c, 1, -1, text});
}

// ---- pipeline ----

QImage CViewRenderer::RenderImage() {
    // At least one pixel each way, since a painter cannot work on a null image. The 32-bit format
    // matters: FillCell writes whole QRgb values into the scan lines.
    QImage image(std::max(1, m_Width), std::max(1, m_Height), QImage::Format_RGB32);
    image.fill(Qt::white);
    m_Bits = image.bits(); // detached once, before the painter holds the image
    m_BytesPerLine = image.bytesPerLine();
    QPainter p(&image);
    // From here until the reset after OnDraw, FillCell may write straight into the picture. The
    // image is local, so a pointer left set would dangle for the next draw.
    m_Image = &image;
    OnDraw(p, Target::Screen);
    m_Image = nullptr;
    return image;
}

void CViewRenderer::OnDraw(QPainter& p, Target target) {
    m_Target = target;
    m_IsothermLevels = 0;
    const bool print = target == Target::Print;
    p.save();
    // Must come before the layers: they read column and row positions from the pixel grid, which
    // depends on the client size and the mapping in force now.
    UpdatePixelGrid(m_Doc, ViewMapping::Current(m_Width, m_Height));
    // Has to run before FrameSelectedCells, which would otherwise ask for rectangles of cells that
    // are no longer visible.
    DropHiddenSelection();
    if (!print) {
        DrawRulerCorner(p);
        DrawTopRuler(p);
        DrawLeftRuler(p);
    }
    if (g_showBackground) DrawBackgroundPicture(p);
    // Several fields can be switched on together. They are painted one after another over the same
    // cells, so the last one in this sequence is what shows.
    if (g_showMaterialFields) DrawMaterialFields(p);
    if (g_showTemperatureFields) DrawField(p, kTemperature);
    if (g_showHeatFluxFields) DrawField(p, kHeatFlux);
    if (g_showPressureFields) DrawField(p, kPressure);
    if (g_showHumidityFields) DrawField(p, kHumidity);
    if (g_showVapourFlowFields) DrawField(p, kVapourFlow);
    if (g_showCondensateFields) DrawField(p, kCondensate);
    // The field routines write their inscriptions themselves after filling the cells. This branch
    // serves the view in which no field is shown.
    if (g_showNoFields) {
        if (g_showMaterialNames || g_showMaterialNumbers) DrawMaterialInscriptions(p);
        if (g_showCellTemperatures) DrawCellValues(p, 0);
    }
    // Grid lines follow the fields because the cell fills would cover them. On paper they need
    // their own switch.
    if (!print || g_Drucken_gitter) DrawGridLines(p);
    if (g_showHeatFlowLines) DrawHeatFlowLines(p);
    if (g_showGridDistances) DrawGridDistances(p);
    if (g_showOutline) DrawOutline(p);
    // Isotherms give way to the heat flux field, and both isobars and humidity isolines give way
    // to the vapour flow field, even when their switches are on.
    if (g_showIsotherms && !g_showHeatFluxFields) DrawIsotherms(p);
    if (g_showIsobars && !g_showVapourFlowFields) DrawIsolines(p, 1);
    if (g_showHumidityIsolines && !g_showVapourFlowFields) DrawIsolines(p, 0);
    if (g_showCadLines) DrawCadLines(p);
    if (m_Doc.m_SelSpalten.GetSize() > 0) FrameSelectedCells(p);
    if (m_Doc.m_MarkierRechteck.IstGesetzt()) FrameZoomRectangle(p);
    if (g_showScale && AnyResultField() && !print) DrawScreenLegend(p);
    if (g_showLabels) DrawLabels(p);
    if (m_Doc.m_Raster > 1) DrawRasterTicks(p);
    DrawWizardMarks(p);
    p.restore(); // the printer adds the info block beside the drawing
}

void CViewRenderer::DropHiddenSelection() {
    const int cols = VisibleColumns(m_Doc), rows = VisibleRows(m_Doc);
    CIndexList& sc = m_Doc.m_SelSpalten;
    CIndexList& sr = m_Doc.m_SelZeilen;
    // Runs from the back so that a removal does not shift entries still to be checked. Both lists
    // lose the same index, because entry i of one belongs to entry i of the other. Drawing thus
    // changes the document's selection: with 5 visible columns an entry for column 5 is dropped.
    for (int i = std::min(sc.GetSize(), sr.GetSize()) - 1; i >= 0; --i)
        if (sc.GetIndexAt(i) >= cols || sr.GetIndexAt(i) >= rows) {
            sc.RemoveIndexAt(i);
            sr.RemoveIndexAt(i);
        }
}

// ---- rulers and grid ----

void CViewRenderer::DrawRulerCorner(QPainter& p) {
    p.fillRect(QRect(0, 0, 24, 24), Qt::white);
    if (m_Recording) Add({DrawItem::Fill, "ruler", QRect(0, 0, 24, 24), {}, Qt::white, 1, -1, {}});
    Line(p, 0, 0, 24, 24, Qt::black, 1, "ruler");
    Line(p, 24, 0, 0, 24, Qt::black, 1, "ruler");
}

void CViewRenderer::DrawTopRuler(QPainter& p) {
    // The fill covers pixel rows 0 to 22 and the closing line lies on row 23, so the drawing area
    // begins at pixel 24. The other methods use the same 24 as their limit.
    const QRect r(24, 0, m_Width - 24, 23);
    p.fillRect(r, ToQColor(g_Farbe_lineal));
    if (m_Recording) Add({DrawItem::Fill, "ruler", r, {}, ToQColor(g_Farbe_lineal), 1, -1, {}});
    Line(p, 24, 0, 24, 23, Qt::black, 1, "ruler");
    Line(p, 24, 23, m_Width, 23, Qt::black, 1, "ruler");
    Line(p, m_Width, 23, m_Width, 0, Qt::black, 1, "ruler");
    p.setFont(InscriptionFont());
    Text(p, m_Width - 13, 2, "x", Qt::black, false, "ruler");
}

void CViewRenderer::DrawLeftRuler(QPainter& p) {
    const QRect r(0, 24, 23, m_Height - 24);
    p.fillRect(r, ToQColor(g_Farbe_lineal));
    if (m_Recording) Add({DrawItem::Fill, "ruler", r, {}, ToQColor(g_Farbe_lineal), 1, -1, {}});
    Line(p, 0, 24, 23, 24, Qt::black, 1, "ruler");
    Line(p, 23, 24, 23, m_Height, Qt::black, 1, "ruler");
    p.setFont(InscriptionFont());
    Text(p, 8, m_Height - 18, "y", Qt::black, false, "ruler");
}

void CViewRenderer::DrawGridLines(QPainter& p) {
    const ViewMapping m = ViewMapping::Current(m_Width, m_Height);
    const bool print = m_Target == Target::Print;
    const auto& cols = m_Doc.m_SpaltenPixel.Values();
    const auto& rows = m_Doc.m_ZeilenPixel.Values();
    // Without the full grid each line ends at 23 and remains a short tick inside the ruler.
    const int ey = g_showFullGrid ? FullGridEndY(m_Doc, m) : 23;
    const int ex = g_showFullGrid ? FullGridEndX(m_Doc, m) : 23;
    // The print leaves out the last position: with columns at 24, 100 and 200 it draws lines at 24
    // and 100. The test for an empty list comes first because size() - 1 would wrap around to a
    // huge count.
    const std::size_t nc = print && !cols.empty() ? cols.size() - 1 : cols.size();
    for (std::size_t i = 0; i < nc; ++i)
        if (cols[i] >= 24) Line(p, cols[i], 6, cols[i], ey, Qt::black, 1, "grid");
    const std::size_t nr = print && !rows.empty() ? rows.size() - 1 : rows.size();
    for (std::size_t i = 0; i < nr; ++i)
        if (rows[i] >= 24) Line(p, 6, rows[i], ex, rows[i], Qt::black, 1, "grid");
}

void CViewRenderer::DrawRasterTicks(QPainter& p) {
    const ViewMapping m = ViewMapping::Current(m_Width, m_Height);
    const long long s = m_Doc.m_Raster;
    // Ticks five pixels apart or closer are not drawn. A raster of 1000 units at 100 units per
    // pixel gives 10 pixels and is shown; 500 units give 5 and are not.
    if (static_cast<double>(s) / m.unitsPerPixel <= 5.0) return;
    const QColor blue = ToQColor(RGB(0, 0, 255));
    const long long limitY = m.ToModelY(m_Height);
    // The condition looks at the previous tick, so one position at or past the edge is also tried,
    // and the test for -1 drops it if it has no pixel. With s = 1000 and a limit of 2500, k runs
    // to 3.
    for (long long k = 1; limitY > 0 && (k - 1) * s < limitY; ++k) {
        const int y = m.ToPixelY(k * s);
        if (y != -1) Line(p, 0, y, 4, y, blue, 1, "raster");
    }
    const long long limitX = m.ToModelX(m_Width);
    for (long long k = 1; limitX > 0 && (k - 1) * s < limitX; ++k) {
        const int x = m.ToPixelX(k * s);
        if (x != -1) Line(p, x, 0, x, 4, blue, 1, "raster");
    }
}

void CViewRenderer::DrawBackgroundPicture(QPainter& p) {
    QImage picture;
    // The picture is read from its file on each draw; an empty path or a file that does not load
    // leaves the background blank without a message.
    if (g_HintergrundBild.empty() || !picture.load(QString::fromStdString(g_HintergrundBild))) return;
    const ViewMapping m = ViewMapping::Current(m_Width, m_Height);
    const int nc = m_Doc.m_SpaltenKoord.GetSize(), nr = m_Doc.m_ZeilenKoord.GetSize();
    // The picture ends at the last but one grid line. Where that line has no pixel in the view,
    // the -1 is replaced by a position just outside, so the picture runs on past the edge.
    int r = m.ToPixelX(nc >= 2 ? m_Doc.m_SpaltenKoord.GetKoordAt(nc - 2) : 0);
    int b = m.ToPixelY(nr >= 2 ? m_Doc.m_ZeilenKoord.GetKoordAt(nr - 2) : 0);
    if (r == -1) r = m_Width + 2;
    if (b == -1) b = m_Height + 2;
    // The sizes are chosen so that the end pixel is included: r = 124 gives width 101, from 24 to
    // 124.
    const QRect target(24 + Ox(), 24 + Oy(), r - 23, b - 23);
    p.drawImage(target, picture);
    if (m_Recording) Add({DrawItem::Fill, "background", target, {}, Qt::white, 1, -1, {}});
}

// ---- cells ----

void CViewRenderer::DrawMaterialFields(QPainter& p) {
    const int cols = VisibleColumns(m_Doc), rows = VisibleRows(m_Doc);
    const bool print = m_Target == Target::Print;
    for (int vr = 0; vr < rows; ++vr)
        for (int vc = 0; vc < cols; ++vc) {
            const int n = Mat(m_Doc, vr + g_firstRow, vc + g_firstColumn);
            if (n == 0) continue;
            const int i = g_ProjectMaterials.FindMaterialNummer(n);
            if (i < 0) continue; // no colour for a number the table does not hold
            const COLORREF colour = static_cast<COLORREF>(g_ProjectMaterials.GetMaterialFarbe(i));
            // Keeps the number within the range HatchCell looks up; a value of 25 from the table
            // becomes 20.
            const int hatch = std::clamp(g_ProjectMaterials.GetMaterialSchraffur(i), 0, 20);
            // On paper each material has its own kind of fill, looked up by its table index. On
            // screen one switch chooses colour or hatch for all materials. A kind outside 0 to 3
            // leaves the cell unpainted.
            const int pattern = print ? m_Doc.m_FuellArt.GetIndexAt(i) : (g_useColours ? 0 : 1);
            switch (pattern) {
            case 0:
                FillCell(p, vc, vr, colour, "material");
                break;
            case 1:
                HatchCell(p, vc, vr, hatch, "material");
                break;
            case 2:
                FillCell(p, vc, vr, 0x000000, "material");
                break;
            case 3:
                FillCell(p, vc, vr, kWhite, "material");
                break;
            default:
                break;
            }
        }
    if (g_showMaterialNames || g_showMaterialNumbers) DrawMaterialInscriptions(p);
    if (g_showCellTemperatures) DrawCellValues(p, 0);
}

void CViewRenderer::DrawField(QPainter& p, int kind) {
    // The moisture quantities exist only after a vapour run: before it their field stays empty
    // (the legend says why) instead of colours of values nobody calculated.
    if (kind >= kPressure && !VapourResultsPresent(m_Doc)) {
        if (g_showMaterialNames || g_showMaterialNumbers) DrawMaterialInscriptions(p);
        return;
    }
    // A flag of 1 takes the limits from the present results and stores them in the globals;
    // otherwise the limits already there stay in force. Condensate limits are renewed on each
    // draw, and humidity needs none because its scale is fixed.
    switch (kind) {
    case kTemperature:
        if (g_tempFlag == 1) m_Doc.GetMinMaxTemperatur(g_TprojektMin, g_TprojektMax);
        break;
    case kHeatFlux:
        if (g_stromFlag == 1) m_Doc.GetMinMaxWaermestromdichte(g_stromMin, g_stromMax);
        break;
    case kPressure:
        if (g_PfeldFlag == 1) m_Doc.GetMinMaxPartialdruck(g_PfeldMin, g_PfeldMax);
        break;
    case kVapourFlow:
        if (g_stromFlag_Feuchte == 1) m_Doc.GetMinMaxDampfstromdichte(g_stromMin_Feuchte, g_stromMax_Feuchte);
        break;
    case kCondensate:
        m_Doc.GetMinMaxTauwasser(g_TauwasserMin, g_TauwasserMax);
        break;
    default:
        break;
    }
    const int cols = VisibleColumns(m_Doc), rows = VisibleRows(m_Doc);
    for (int vr = 0; vr < rows; ++vr)
        for (int vc = 0; vc < cols; ++vc) {
            const int r = vr + g_firstRow, c = vc + g_firstColumn;
            if (Mat(m_Doc, r, c) == 0) continue;
            COLORREF colour = kWhite;
            // Values outside the limits stay white. Inside, the scale gets the fraction of the
            // range: 5 between -10 and 20 gives 0.5. Equal limits give 0 instead of a division by
            // zero.
            auto ramp = [&](double v, double mn, double mx, int schema) {
                if (v < mn || v > mx) return kWhite;
                return m_Doc.GetSkalaFarbe(mx > mn ? (v - mn) / (mx - mn) : 0.0, schema);
            };
            switch (kind) {
            case kTemperature:
                colour = ramp(g_CellTemperature[r][c], g_TprojektMin, g_TprojektMax, g_TempFehlfarben);
                break;
            case kHeatFlux:
                colour =
                    ramp(m_Doc.GetWaermestromdichteBetrag(r, c), g_stromMin, g_stromMax, g_StromFehlfarben);
                break;
            case kPressure:
                colour = ramp(g_CellPressure[r][c], g_PfeldMin, g_PfeldMax, g_TempFehlfarben);
                break;
            case kHumidity: {
                const double rh = RelFeuchte(r, c);
                // The scale covers the upper half of the humidity range: below 50 percent a cell
                // is white, 75 gives 0.5 and 100 gives 1.
                colour = rh < 50.0 ? kWhite : RelFeuchteFarbe((rh - 50.0) * 0.02);
                break;
            }
            case kVapourFlow:
                colour = ramp(m_Doc.GetDampfstromdichteBetrag(r, c), g_stromMin_Feuchte, g_stromMax_Feuchte,
                              g_StromFehlfarben);
                break;
            case kCondensate: {
                const double v = Condensate(m_Doc, r, c);
                // Unlike the other ramps, the lowest value itself is white too, as is everything
                // when the limits coincide. With limits 0 and 4, an amount of 1 gives 0.25.
                colour = (g_TauwasserMax <= g_TauwasserMin || v <= g_TauwasserMin || v > g_TauwasserMax)
                             ? kWhite
                             : TauwasserFarbe((v - g_TauwasserMin) / (g_TauwasserMax - g_TauwasserMin));
                break;
            }
            default:
                break;
            }
            FillCell(p, vc, vr, colour, "field");
        }
    // These thick lines lie on cell borders, so they must wait until all cells are filled, or the
    // neighbouring cell would paint over half of them.
    if (kind == kCondensate) DrawCondensationPlanes(p);
    if (g_showMaterialNames || g_showMaterialNumbers) DrawMaterialInscriptions(p);
    if (kind == kTemperature || kind == kHeatFlux) {
        if (g_showCellTemperatures) DrawCellValues(p, 0);
        return;
    }
    if (kind != kHumidity && g_showCellPressure) DrawCellValues(p, 1);
    if (g_showCellHumidity) DrawCellValues(p, 2);
}

namespace {
// Visits the top-left cells of the regions of equal key, as (visible column, visible row).
template <typename Key, typename Visit> void ForEachRegionCorner(const CKelDoc& d, Key key, Visit visit) {
    const int cols = VisibleColumns(d), rows = VisibleRows(d);
    for (int vr = 0; vr < rows; ++vr)
        for (int vc = 0; vc < cols; ++vc) {
            const int r = vr + g_firstRow, c = vc + g_firstColumn;
            if (!InGrid(d, r, c) || Mat(d, r, c) == 0) continue;
            // A corner differs from its left and its upper neighbour, with the edge of the view
            // counting as different; testing vc and vr first keeps the key from reading before the
            // grid. A region can have several corners: in the rows "B A" and "A A", region A is
            // visited at the top right and again at the bottom left. Keys are compared exactly, so
            // the smallest difference in a calculated value starts a new region.
            const bool startsRow = vc == 0 || key(r, c) != key(r, c - 1);
            const bool startsColumn = vr == 0 || key(r, c) != key(r - 1, c);
            if (startsRow && startsColumn) visit(vc, vr, r, c);
        }
}
} // namespace

void CViewRenderer::DrawMaterialInscriptions(QPainter& p) {
    p.setFont(InscriptionFont());
    std::vector<int> written;
    const QColor colour = ToQColor(g_Farbe_matnamen);
    ForEachRegionCorner(
        m_Doc, [](int r, int c) { return static_cast<double>(g_CellMaterial[r][c]); },
        [&](int vc, int vr, int r, int c) {
            const int n = g_CellMaterial[r][c];
            const int x = Px(m_Doc, vc) + 3, y = Py(m_Doc, vr) + 3;
            if (g_showMaterialNames) {
                const int i = g_ProjectMaterials.FindMaterialNummer(n);
                // A name appears once per draw, at the first corner met row by row, although a
                // material may have many regions. A number without a table entry gets no name,
                // while the branch for numbers writes it all the same.
                if (i < 0 || std::find(written.begin(), written.end(), n) != written.end()) return;
                // The list stops at 50 materials; one beyond that is not remembered and is written
                // at each of its corners.
                if (written.size() < 50) written.push_back(n);
                Text(p, x, y, g_ProjectMaterials.GetMaterialName(i), colour, true, "inscription");
            } else {
                Text(p, x, y, std::to_string(n), colour, true, "inscription");
            }
        });
}

void CViewRenderer::DrawCellValues(QPainter& p, int what) {
    p.setFont(InscriptionFont());
    const QColor colour = ToQColor(g_Farbe_tempfelder);
    // what selects the quantity: 0 temperature, 1 vapour pressure, 2 relative humidity. The same
    // function serves as region key and as value, so one text stands for a whole area of equal
    // values.
    auto value = [what](int r, int c) {
        return what == 0 ? g_CellTemperature[r][c] : what == 1 ? g_CellPressure[r][c] : RelFeuchte(r, c);
    };
    ForEachRegionCorner(m_Doc, value, [&](int vc, int vr, int r, int c) {
        std::string s;
        if (what == 0) {
            // Cut to four characters, not rounded: 12.39 becomes "12.3" and -5.25 becomes "-5.2".
            // The other quantities are rounded to whole numbers before the cut.
            s = platform::formatC("%f", g_CellTemperature[r][c]).substr(0, 4) + " ";
        } else {
            s = platform::formatC("%.0f", value(r, c)).substr(0, what == 1 ? 5 : 3);
        }
        Text(p, Px(m_Doc, vc) + 3, Py(m_Doc, vr) + 3, s, colour, true, "cellvalue");
    });
}

void CViewRenderer::DrawOutline(QPainter& p) {
    const int cols = VisibleColumns(m_Doc), rows = VisibleRows(m_Doc);
    const QColor colour = ToQColor(g_Farbe_umrandung);
    // Both loops go one step past the last cell to draw the closing right and bottom edges. In a
    // one-row grid with materials 3, 3, 5, vertical lines appear at 0, 2 and 3. The neighbour is
    // looked up by absolute index, so a scrolled view shows no false edge where a material
    // continues out of sight.
    for (int vr = 0; vr <= rows; ++vr)
        for (int vc = 0; vc <= cols; ++vc) {
            const int r = vr + g_firstRow, c = vc + g_firstColumn;
            const int here = Mat(m_Doc, r, c);
            if (vr < rows && here != Mat(m_Doc, r, c - 1) && Px(m_Doc, vc) >= 24)
                Line(p, Px(m_Doc, vc), Py(m_Doc, vr), Px(m_Doc, vc), Py(m_Doc, vr + 1), colour, 1, "outline");
            if (vc < cols && here != Mat(m_Doc, r - 1, c) && Py(m_Doc, vr) >= 24)
                Line(p, Px(m_Doc, vc), Py(m_Doc, vr), Px(m_Doc, vc + 1), Py(m_Doc, vr), colour, 1, "outline");
        }
}

void CViewRenderer::DrawCadLines(QPainter& p) {
    const ViewMapping m = ViewMapping::Current(m_Width, m_Height);
    const QColor colour = ToQColor(g_Farbe_cadlinien);
    // The limit keeps the loop inside the fixed array whatever the counter holds.
    const int n = std::clamp(g_CadAnzahl, 0, kMaxCadLinien);
    for (int i = 0; i < n; ++i) {
        const CADLINIE& l = g_CadLinien[i];
        // An x1 of -1 marks an unused entry. Of the others, vertical and horizontal lines are
        // drawn and slanted ones are passed over.
        if (l.x1 == -1) continue;
        if (l.x1 == l.x2) {
            const int x = m.ToPixelX(l.x1);
            const int y1 = m.ToPixelY(l.y1), y2 = m.ToPixelY(l.y2);
            if (l.x1 < m.originX || x == -1 || (y1 == -1 && y2 == -1 && l.y2 < m.originY)) continue;
            if (y1 == -1 && y2 == -1 && l.y1 >= m.originY) continue; // both ends past the bottom
            // An end outside the view is moved to its edge: the first to 24, the second to
            // m_Height. This relies on y1 being the upper end. A line from above the scroll origin
            // to below the window thus crosses the full drawing area. The horizontal case works
            // alike with x.
            Line(p, x, y1 == -1 || l.y1 < m.originY ? 24 : y1, x,
                 y2 == -1 || l.y2 < m.originY ? m_Height : y2, colour, 1, "cad");
        } else if (l.y1 == l.y2) {
            const int y = m.ToPixelY(l.y1);
            const int x1 = m.ToPixelX(l.x1), x2 = m.ToPixelX(l.x2);
            if (l.y1 < m.originY || y == -1 || (x1 == -1 && x2 == -1 && l.x2 < m.originX)) continue;
            if (x1 == -1 && x2 == -1 && l.x1 >= m.originX) continue;
            Line(p, x1 == -1 || l.x1 < m.originX ? 24 : x1, y, x2 == -1 || l.x2 < m.originX ? m_Width : x2, y,
                 colour, 1, "cad");
        }
    }
}

void CViewRenderer::FrameSelectedCells(QPainter& p) {
    const int n = std::min(m_Doc.m_SelSpalten.GetSize(), m_Doc.m_SelZeilen.GetSize());
    for (int i = 0; i < n; ++i) {
        const CRect r =
            m_Doc.GetZellenRechteck(m_Doc.m_SelZeilen.GetIndexAt(i), m_Doc.m_SelSpalten.GetIndexAt(i));
        FrameRect(p, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), ToQColor(g_Farbe_selzellen),
                  "selection");
    }
}

void CViewRenderer::FrameZoomRectangle(QPainter& p) {
    // the selected range (absolute cells, ends exclusive), cut at the scroll origin
    const CZOOMRECT& z = m_Doc.m_MarkierRechteck;
    if (!z.IstGesetzt()) return;
    // Ends are exclusive, so a result of 0 or less means the range lies wholly before the scroll
    // origin. With g_firstRow 10, a range from row 8 to 14 becomes visible rows 0 to 4.
    const int z2 = z.GetLetzteZeile() - g_firstRow, s2 = z.GetLetzteSpalte() - g_firstColumn;
    if (z2 <= 0 || s2 <= 0) return;
    const CRect r = m_Doc.GetBereichRechteck(std::max(0, z.GetErsteZeile() - g_firstRow),
                                             std::max(0, z.GetErsteSpalte() - g_firstColumn), z2, s2);
    FrameRect(p, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), ToQColor(g_Farbe_zoomfenster),
              "zoom");
}

void CViewRenderer::DrawGridDistances(QPainter& p) {
    p.setFont(InscriptionFont());
    const QColor colour = ToQColor(g_Farbe_gitterbemassen);
    const int cols = VisibleColumns(m_Doc), rows = VisibleRows(m_Doc);
    for (int vc = 0; vc < cols; ++vc) {
        const int c = vc + g_firstColumn;
        if (c >= Spalten(m_Doc)) break;
        // The figure comes from the model coordinates and does not change with zoom. The preceding
        // test is needed because c + 1 must still be a grid line.
        const double mm = m_Doc.m_SpaltenKoord.GetAbstandMM(c, c + 1);
        // The text starts 8 pixels left of the column's middle: edges at 24 and 124 give 66.
        Text(p, (Px(m_Doc, vc) + Px(m_Doc, vc + 1)) / 2 - 8, 7, platform::formatC("%6.2f", mm), colour, false,
             "distance");
    }
    for (int vr = 0; vr < rows; ++vr) {
        const int r = vr + g_firstRow;
        if (r >= Zeilen(m_Doc)) break;
        const double mm = m_Doc.m_ZeilenKoord.GetAbstandMM(r, r + 1);
        Text(p, 2, (Py(m_Doc, vr) + Py(m_Doc, vr + 1)) / 2 - 5, platform::formatC("%6.2f", mm), colour, false,
             "distance");
    }
}

void CViewRenderer::DrawLabels(QPainter& p) {
    // Refreshes the texts first, because both the box measured for the connecting line and the
    // output below use the current content.
    UpdateTextInhalte(m_Doc.m_Texte);
    const ViewMapping m = ViewMapping::Current(m_Width, m_Height);
    for (int i = 0; i < m_Doc.m_Texte.GetSize(); ++i) {
        const CTEXT& t = *m_Doc.m_Texte.GetAt(i);
        // Comes before the coordinate lookups, which need the label's cell and the grid lines
        // after it.
        if (!LabelOnGrid(m_Doc, t)) continue;
        const int x = m.ToPixelX(t.m_PosX), y = m.ToPixelY(t.m_PosY);
        const int l1 = m.ToPixelX(m_Doc.m_SpaltenKoord.GetKoordAt(t.m_Spalte));
        const int l2 = m.ToPixelX(m_Doc.m_SpaltenKoord.GetKoordAt(t.m_Spalte + 1));
        const int r1 = m.ToPixelY(m_Doc.m_ZeilenKoord.GetKoordAt(t.m_Zeile));
        const int r2 = m.ToPixelY(m_Doc.m_ZeilenKoord.GetKoordAt(t.m_Zeile + 1));
        // One position without a pixel is enough to drop the whole label, even if its text would
        // still be visible while its cell is scrolled away.
        if (x == -1 || y == -1 || l1 == -1 || l2 == -1 || r1 == -1 || r2 == -1) continue;
        const int ax = (l1 + l2) / 2, ay = (r1 + r2) / 2;
        const QFont font = FontFromLogFont(t.m_LogFont);
        p.setFont(font);
        if (t.m_Verbindungslinie) {
            // The line runs from the middle of the cell to the nearest corner of the text box. For
            // a cell from 100 to 140 and 60 to 80 it starts at 120, 70. It is drawn before the
            // text, so an opaque text covers it.
            const CPoint corner = NearestBoxCorner(LabelTextBox(t, x, y), ax, ay);
            Line(p, ax, ay, corner.x, corner.y, Qt::black, 1, "label");
        }
        Text(p, x, y, t.m_Text, ToQColor(static_cast<COLORREF>(t.m_Farbe)), t.m_Transparent == 0, "label");
    }
}

void CViewRenderer::DrawHeatFlowLines(QPainter& p) {
    const int cols = VisibleColumns(m_Doc), rows = VisibleRows(m_Doc);
    for (int vr = 0; vr < rows; ++vr)
        for (int vc = 0; vc < cols; ++vc) {
            const int r = vr + g_firstRow, c = vc + g_firstColumn;
            if (!InGrid(m_Doc, r, c)) continue;
            // The vector is handed over as a pointer that has to be deleted here, for each cell on
            // each draw.
            std::unique_ptr<StromdichteVektor> v(m_Doc.GetWaermestromdichte(r, c));
            // One unit of flux density is one pixel. The cast drops fractions, so a flow of 0.8
            // and -0.6 counts as none, and the cell gets neither line nor dot.
            const int qx = static_cast<int>(v->x), qy = static_cast<int>(v->y);
            if (qx == 0 && qy == 0) continue;
            const CRect cr = m_Doc.GetZellenRechteckFenster(vr, vc);
            const QRect cell(cr.left, cr.top, cr.right - cr.left, cr.bottom - cr.top);
            const int cx = cell.left() + cell.width() / 2, cy = cell.top() + cell.height() / 2;
            p.save();
            // Long arrows are cut at the cell's border so that they do not run into neighbours;
            // the save and restore around it remove the clip again. The recorded line keeps its
            // full length.
            p.setClipRect(cell);
            p.setPen(QPen(Qt::black, 0));
            p.setBrush(Qt::white);
            p.drawEllipse(QRect(QPoint(cx - 1, cy - 1), QPoint(cx + 1, cy + 1)));
            p.drawLine(cx, cy, cx + qx, cy + qy);
            p.restore();
            if (m_Recording)
                Add({DrawItem::Line,
                     "heatflow",
                     cell,
                     QLine(cx, cy, cx + qx, cy + qy),
                     Qt::black,
                     1,
                     -1,
                     {}});
        }
}

void CViewRenderer::DrawCondensationPlanes(QPainter& p) {
    const int cols = VisibleColumns(m_Doc), rows = VisibleRows(m_Doc);
    const QColor blue = ToQColor(RGB(0, 0, 255));
    for (int vr = 0; vr < rows; ++vr)
        for (int vc = 0; vc < cols; ++vc) {
            const int r = vr + g_firstRow, c = vc + g_firstColumn;
            if (Mat(m_Doc, r, c) == 0) continue;
            // The whole part of the stored value names the side of the cell on which the line
            // lies: -1 top, -2 right, -3 bottom, -4 left. The cast cuts towards zero, so -0.4
            // becomes 0 and draws nothing.
            const int code = static_cast<int>(g_CellCondensate[r][c]);
            const int x1 = Px(m_Doc, vc), x2 = Px(m_Doc, vc + 1), y1 = Py(m_Doc, vr), y2 = Py(m_Doc, vr + 1);
            switch (code) {
            case -1:
                Line(p, x1, y1, x2, y1, blue, 4, "condensation");
                break;
            case -2:
                Line(p, x2, y1, x2, y2, blue, 4, "condensation");
                break;
            case -3:
                Line(p, x1, y2, x2, y2, blue, 4, "condensation");
                break;
            case -4:
                Line(p, x1, y1, x1, y2, blue, 4, "condensation");
                break;
            default:
                break;
            }
        }
}

void CViewRenderer::DrawWizardMarks(QPainter& p) {
    const QColor red = ToQColor(RGB(255, 0, 0));
    // A 0 in either coordinate means that no cross is set. The position uses a fixed division and
    // not the view's mapping, so it does not follow scrolling or zoom: 5000 gives pixel 74.
    if (g_ReferenzKreuzX != 0 && g_ReferenzKreuzY != 0) {
        const int x = g_ReferenzKreuzX / 100 + 24, y = g_ReferenzKreuzY / 100 + 24;
        Line(p, x - 10, y - 5, x + 10, y + 5, red, 2, "wizard");
        Line(p, x + 10, y - 5, x - 10, y + 5, red, 2, "wizard");
    }
    // Four zeros mean that there is no line. The values are taken as pixels, with the print offset
    // added by Line.
    if (g_UfPsiLinie[0] || g_UfPsiLinie[1] || g_UfPsiLinie[2] || g_UfPsiLinie[3])
        Line(p, g_UfPsiLinie[0], g_UfPsiLinie[1], g_UfPsiLinie[2], g_UfPsiLinie[3], red, 2, "ufpsi");
}
