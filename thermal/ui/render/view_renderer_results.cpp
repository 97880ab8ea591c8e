// The isolines, the colour legend and the print info block of the view.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

#include "platform/numbers.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/results.h"
#include "thermal/materials/hatches/qt/hatch_brush.h"
#include "thermal/ui/render/isoline_levels.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/view_renderer.h"

namespace {

// The visible cells as the contouring reads them: value, conductivity and whether a block may use
// the cell, with the pixel centres and sizes of the visible columns and rows.
struct ContourGrid {
    // All per-cell vectors are row-major with cols entries per row: with cols = 5, cell (2, 3)
    // sits at index 13. cx and w hold one entry per column, cy and h one per row. The indices
    // count visible cells, so the scroll offset must already be applied when the grid is filled.
    int cols = 0, rows = 0;
    std::vector<double> value, k;
    std::vector<char> usable;
    std::vector<int> cx, cy, w, h;
    double V(int r, int c) const { return value[static_cast<std::size_t>(r) * cols + c]; }
    double K(int r, int c) const { return k[static_cast<std::size_t>(r) * cols + c]; }
    bool U(int r, int c) const { return usable[static_cast<std::size_t>(r) * cols + c] != 0; }
};

struct Segment {
    int x1, y1, x2, y2;
};

// 1 isotherms, 2 isobars, 3 humidity isolines.
ContourGrid BuildContourGrid(const CKelDoc& doc, int kind) {
    // Cells that the loops below skip keep usable = 0, so no contour block ever reads their
    // placeholder value and conductivity.
    ContourGrid g;
    g.cols = VisibleColumns(doc);
    g.rows = VisibleRows(doc);
    const int nc = doc.m_SpaltenKoord.GetZellenAnzahl(), nr = doc.m_ZeilenKoord.GetZellenAnzahl();
    const std::size_t n = static_cast<std::size_t>(g.cols) * g.rows;
    g.value.assign(n, 0.0);
    g.k.assign(n, 1.0);
    g.usable.assign(n, 0);
    // Column c lies between pixel edges c and c + 1, so cols columns need cols + 1 edges. The
    // centre is an integer: edges 10 and 21 give centre 15 and width 11.
    for (int c = 0; c < g.cols; ++c) {
        const int a = doc.m_SpaltenPixel.GetKoordAt(c), b = doc.m_SpaltenPixel.GetKoordAt(c + 1);
        g.cx.push_back((a + b) / 2);
        g.w.push_back(b - a);
    }
    for (int r = 0; r < g.rows; ++r) {
        const int a = doc.m_ZeilenPixel.GetKoordAt(r), b = doc.m_ZeilenPixel.GetKoordAt(r + 1);
        g.cy.push_back((a + b) / 2);
        g.h.push_back(b - a);
    }
    // One lookup per material number instead of one per cell and level.
    struct MatInfo {
        bool known = false;
        int tempMode = 0, transport = 0;
        double lambda = 1.0, wtk1 = 0.0, mue = 1.0;
    };
    // Indexed directly by material number. Numbers start at 1, hence the extra element; entry 0
    // stays unknown.
    std::vector<MatInfo> info(kMaxMaterialNummer + 1);
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
        const CMATERIAL* m = g_ProjectMaterials.GetAt(i);
        // Numbers outside the table are ignored, and when a number occurs twice the first material
        // in the list wins.
        if (m->m_Nummer < 1 || m->m_Nummer > kMaxMaterialNummer || info[m->m_Nummer].known) continue;
        info[m->m_Nummer] = {true,
                             m->m_Temperatur.m_Typ,
                             m->m_Waermetransport.m_Typ,
                             m->m_Waermetransport.m_Wert,
                             m->m_WTK1,
                             m->m_WTK6};
    }
    for (int vr = 0; vr < g.rows; ++vr)
        for (int vc = 0; vc < g.cols; ++vc) {
            // The pixel vectors count from the first visible cell, the result matrices from the
            // first cell of the project; the scroll position links the two.
            const int r = vr + g_firstRow, c = vc + g_firstColumn;
            // A visible position beyond the last project cell has no matrix entry and must be
            // skipped before the lookups.
            if (r >= nr || c >= nc) continue;
            const int num = g_CellMaterial[r][c];
            if (num < 1 || num > kMaxMaterialNummer || !info[num].known) continue;
            const MatInfo& mi = info[num];
            const std::size_t i = static_cast<std::size_t>(vr) * g.cols + vc;
            if (kind == 1) {
                g.value[i] = g_CellTemperature[r][c];
                // The conductivity handed to the crossing calculation stays positive, even for a
                // material with lambda 0.
                g.k[i] = mi.lambda > 0 ? mi.lambda : 1e-12;
                // For isotherms only materials of temperature type 2 take part; a cell of any
                // other type interrupts the lines around it.
                g.usable[i] = mi.tempMode == 2;
            } else {
                // Humidity is the vapour pressure in percent of the saturation pressure at the
                // cell's own temperature: 1000 Pa at a saturation pressure of 2000 Pa gives 50.
                g.value[i] =
                    kind == 2 ? g_CellPressure[r][c]
                              : g_CellPressure[r][c] / Saettigungsdampfdruck(g_CellTemperature[r][c]) * 100.0;
                // The vapour conductivity falls with the resistance factor: mue = 50 gives 4e-12.
                // A mue of zero or less counts as 1, so the division is always defined.
                g.k[i] = 2e-10 / (mi.mue > 0 ? mi.mue : 1.0);
                // The temperature type plays no part for the vapour quantities; the transport type
                // together with wtk1 decides which cells are left out.
                g.usable[i] = !(mi.transport == 2 && TruncatesTo(mi.wtk1, 1));
            }
        }
    return g;
}

// The segments of one level over the blocks of rows [r0, r1).
void ContourRows(const ContourGrid& g, double l, int r0, int r1, bool positiveOnly,
                 std::vector<Segment>& out) {
    // Each block joins the centres of four neighbouring cells and reads row r + 1, so r1 may be at
    // most rows - 1.
    for (int r = r0; r < r1; ++r)
        for (int c = 0; c + 1 < g.cols; ++c) {
            // One unusable corner discards the whole block, so lines end at the last usable cell
            // centres rather than at the material edge.
            if (!g.U(r, c) || !g.U(r, c + 1) || !g.U(r + 1, c) || !g.U(r + 1, c + 1)) continue;
            const double ul = g.V(r, c), ur = g.V(r, c + 1), ll = g.V(r + 1, c), lr = g.V(r + 1, c + 1);
            // Quick reject: a level outside all four values crosses no edge.
            const double mn = std::min(std::min(ul, ur), std::min(ll, lr));
            const double mx = std::max(std::max(ul, ur), std::max(ll, lr));
            // A level equal to the smallest or largest corner value is not rejected here; the edge
            // tests below decide about it.
            if (l < mn || l > mx) continue;
            double px[4], py[4];
            int n = 0;
            // The mixed strict and non-strict comparisons give a corner lying exactly on the level
            // to one edge only: upper left to the top, upper right to the right, lower right to
            // the bottom, lower left to the left edge. With ul = 20, ur = 22, ll = 18, lr = 24 and
            // level 20, the top and bottom edges are hit and the left is not, so two points
            // result. Making the tests symmetric would count such corners twice.
            if ((ul <= l && l < ur) || (ur < l && l <= ul) || (ul == l && l == ur)) {
                // The crossing is an offset from the left cell's centre. Besides the two values it
                // takes the widths and conductivities of both cells.
                px[n] = g.cx[c] + IsolineCrossing(ul, ur, l, g.w[c], g.w[c + 1], g.K(r, c), g.K(r, c + 1));
                py[n++] = g.cy[r];
            }
            // There is no case for two equal corners here or at the bottom edge, unlike top and
            // right. A row of cells lying exactly on the level is therefore taken by the block
            // below it and not again by the block above.
            if ((ul < l && l <= ll) || (ll <= l && l < ul)) {
                px[n] = g.cx[c];
                py[n++] = g.cy[r] + IsolineCrossing(ul, ll, l, g.h[r], g.h[r + 1], g.K(r, c), g.K(r + 1, c));
            }
            if ((ll < l && l <= lr) || (lr <= l && l < ll)) {
                px[n] = g.cx[c] +
                        IsolineCrossing(ll, lr, l, g.w[c], g.w[c + 1], g.K(r + 1, c), g.K(r + 1, c + 1));
                py[n++] = g.cy[r + 1];
            }
            if ((ur <= l && l < lr) || (lr < l && l <= ur) || (ur == l && l == lr)) {
                px[n] = g.cx[c + 1];
                py[n++] = g.cy[r] +
                          IsolineCrossing(ur, lr, l, g.h[r], g.h[r + 1], g.K(r, c + 1), g.K(r + 1, c + 1));
            }
            // Only an unambiguous pair of crossings makes a segment. A saddle such as ul = 10, ur
            // = 20, ll = 20, lr = 10 at level 15 hits all four edges and is left out, as is a
            // level that merely touches one corner.
            if (n != 2) continue;
            // The casts cut off the fraction, so 120.9 becomes pixel 120.
            const Segment s{static_cast<int>(px[0]), static_cast<int>(py[0]), static_cast<int>(px[1]),
                            static_cast<int>(py[1])};
            // With positiveOnly a segment is dropped as a whole, not clipped, as soon as one
            // coordinate is zero or negative.
            if (positiveOnly && (s.x1 <= 0 || s.y1 <= 0 || s.x2 <= 0 || s.y2 <= 0)) continue;
            out.push_back(s);
        }
}

// Segments of every level, levels contoured side by side; the order of the segments per level is
// that of the block scan.
std::vector<std::vector<Segment>> ContourLevels(const ContourGrid& g, const std::vector<IsoLevel>& levels,
                                                bool positiveOnly) {
    // result[i] belongs to levels[i]; the callers walk both with the same index. A level without
    // segments keeps an empty list.
    std::vector<std::vector<Segment>> result(levels.size());
    // This must come before the block count, where rows - 1 or cols - 1 would turn into a huge
    // unsigned number for an empty grid.
    if (g.rows < 2 || g.cols < 2 || levels.empty()) return result;
    // The amount of work decides about threading: 201 by 101 cells with 10 levels make exactly
    // 200000 block tests, the first count that is spread over threads.
    const std::size_t blocks = static_cast<std::size_t>(g.rows - 1) * (g.cols - 1) * levels.size();
    // hardware_concurrency may return 0 when the number of cores is unknown; the outer max then
    // still gives one thread.
    const unsigned threads =
        blocks < 200000 ? 1u : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    if (threads == 1) {
        for (std::size_t i = 0; i < levels.size(); ++i)
            ContourRows(g, levels[i].value, 0, g.rows - 1, positiveOnly, result[i]);
        return result;
    }
    // Split each level into row bands so that one level alone also uses every core.
    const int bands = static_cast<int>(threads);
    // Sized completely before the jobs start and not resized afterwards. Each job writes only to
    // its own band index b, so no lock is needed. It is declared before jobs, so that on an
    // exception the futures are destroyed first, and their destructors wait for the workers that
    // still use it.
    std::vector<std::vector<std::vector<Segment>>> parts(levels.size(),
                                                         std::vector<std::vector<Segment>>(bands));
    std::vector<std::future<void>> jobs;
    for (int b = 0; b < bands; ++b)
        jobs.push_back(std::async(std::launch::async, [&, b] {
            // Neighbouring bands share their limit, so each block row is contoured exactly once:
            // 100 block rows in 8 bands give 0 to 12, 12 to 25 and so on up to 100. With fewer
            // block rows than bands, some bands are empty.
            const int r0 = (g.rows - 1) * b / bands, r1 = (g.rows - 1) * (b + 1) / bands;
            for (std::size_t i = 0; i < levels.size(); ++i)
                ContourRows(g, levels[i].value, r0, r1, positiveOnly, parts[i][b]);
        }));
    // Waits for every band before the parts are read; get also passes on an exception thrown in a
    // worker.
    for (auto& j : jobs)
        j.get();
    // Joining the bands from top to bottom restores the order of the single-threaded scan. The
    // drawing methods put the label at segment 0, so another order would move labels.
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (auto& part : parts[i])
            result[i].insert(result[i].end(), part.begin(), part.end());
    return result;
}

QColor PenColour(int pen) {
    // Pens 1 to 3 mark the special levels. All others take the isotherm colour, for isobars and
    // humidity isolines too.
    switch (pen) {
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(0, 0, 255);
    case 3:
        return QColor(0, 0, 0);
    default:
        return ToQColor(g_Farbe_isothermen);
    }
}

} // namespace

void CViewRenderer::DrawIsotherms(QPainter& p) {
    // With flag 1 the range is fetched anew at each drawing and written to the shared settings,
    // replacing what stood there. With any other flag the stored range and step are used as they
    // are.
    if (g_isoFlag == 1) {
        m_Doc.GetMinMaxTemperatur(g_TisoMin, g_TisoMax);
        g_TisoSchritt = 5.0;
    }
    const int special[3] = {g_temp_isoA, g_temp_isoB, g_temp_isoC};
    const int widths[3] = {g_breite_isoA, g_breite_isoB, g_breite_isoC};
    const std::vector<IsoLevel> levels = IsothermLevels(g_TisoMin, g_TisoMax, g_TisoSchritt, special, widths);
    // Counts the levels selected, including those that cross no visible block.
    m_IsothermLevels = static_cast<int>(levels.size());
    const ContourGrid grid = BuildContourGrid(m_Doc, 1);
    const auto segments = ContourLevels(grid, levels, false);
    p.setFont(InscriptionFont());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int pen = levels[i].pen;
        // Pen 0 is an ordinary level; pens 1 to 3 index the widths array shifted by one.
        const int width = pen == 0 ? g_breite_iso : widths[pen - 1];
        for (std::size_t s = 0; s < segments[i].size(); ++s) {
            const Segment& g = segments[i][s];
            Line(p, g.x1, g.y1, g.x2, g.y2, PenColour(pen), width, "isotherm");
            // One label per level, at its first segment in scan order, even when the level forms
            // several separate curves. A level without segments gets none.
            if (s == 0 && g_showIsothermLabels)
                Text(p, g.x1 - 5, g.y1 - 5, platform::formatC("%-.2f", levels[i].value),
                     ToQColor(g_Farbe_isothermenbemassen), true, "isothermlabel");
        }
    }
}

void CViewRenderer::DrawIsolines(QPainter& p, int kind) {
    if (!VapourResultsPresent(m_Doc)) return; // no pressures before the vapour run
    // The numbering differs from BuildContourGrid: kind 1 means isobars here but isotherms there,
    // hence the translation to 2 or 3 below.
    const bool isobars = kind == 1;
    // References, not copies: the automatic range below is stored in the global settings of the
    // chosen quantity.
    double& mn = isobars ? g_PisoMin : g_RFisoMin;
    double& mx = isobars ? g_PisoMax : g_RFisoMax;
    double& step = isobars ? g_PisoSchritt : g_RFisoSchritt;
    if ((isobars ? g_isobarenFlag : g_RFisoFlag) == 1) {
        if (isobars)
            m_Doc.GetMinMaxPartialdruck(mn, mx);
        else
            m_Doc.GetMinMaxRelFeuchte(mn, mx);
        step = isobars ? 100.0 : 10.0;
    }
    const int special[3] = {isobars ? g_druck_isobarenA : g_prozent_relisoA,
                            isobars ? g_druck_isobarenB : g_prozent_relisoB,
                            isobars ? g_druck_isobarenC : g_prozent_relisoC};
    const int widths[3] = {isobars ? g_breite_isobarenA : g_breite_relisoA,
                           isobars ? g_breite_isobarenB : g_breite_relisoB,
                           isobars ? g_breite_isobarenC : g_breite_relisoC};
    const int ordinary = isobars ? g_breite_isobaren : g_breite_reliso;
    const std::vector<IsoLevel> levels = IsolineLevels(mn, mx, step, special, widths);
    const ContourGrid grid = BuildContourGrid(m_Doc, isobars ? 2 : 3);
    // Unlike the isotherms, these lines drop segments that touch or pass pixel coordinate 0.
    const auto segments = ContourLevels(grid, levels, true);
    const bool labels = isobars ? g_showIsobarLabels : g_showIsolineLabels;
    const char* layer = isobars ? "isobar" : "humidityisoline";
    p.setFont(InscriptionFont());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int pen = levels[i].pen;
        for (std::size_t s = 0; s < segments[i].size(); ++s) {
            const Segment& g = segments[i][s];
            Line(p, g.x1, g.y1, g.x2, g.y2, PenColour(pen), pen == 0 ? ordinary : widths[pen - 1], layer);
            if (s == 0 && labels)
                Text(p, g.x1 - 5, g.y1 - 5, platform::formatC("%.0f", levels[i].value),
                     ToQColor(g_Farbe_isothermenbemassen), true, "isolinelabel");
        }
    }
}

// ---- legend ----

void CViewRenderer::DrawScaleLegend(QPainter& p, int left, int top, int right, int bottom) {
    enum Ramp { kSkala, kHumidity, kCondensate };
    double mn = 0, mx = 0;
    Ramp ramp = kSkala;
    int schema = g_TempFehlfarben;
    const char* format = "%8.2f";
    struct Unit {
        const char* text;
        int offset;
    };
    // Several fields can be active at once. The blocks below run in fixed order and the last
    // active one sets the range and number format, while each active field adds its unit.
    // Reordering the blocks changes which scale is shown.
    std::vector<Unit> units;
    if (g_showTemperatureFields) {
        mn = g_TprojektMin, mx = g_TprojektMax, schema = g_TempFehlfarben;
        units.push_back({"°C", 17});
    }
    if (g_showHeatFluxFields) {
        mn = g_stromMin, mx = g_stromMax, schema = g_StromFehlfarben;
        units.push_back({"W/m²", 25});
    }
    if (g_showPressureFields) {
        mn = g_PfeldMin, mx = g_PfeldMax, schema = g_TempFehlfarben, format = "%5.0f";
        units.push_back({"Pa", 17});
    }
    if (g_showHumidityFields) {
        // The humidity scale is fixed, not taken from the results, so its six values always read
        // 50, 60, 70, 80, 90 and 100 unless a later block replaces the range.
        mn = 50, mx = 100, ramp = kHumidity, format = "%5.0f";
        units.push_back({"%", 17});
    }
    if (g_showVapourFlowFields) {
        // Scales the stored flow to the unit shown below the ramp: 1e-8 is printed as 0.8640.
        mn = g_stromMin_Feuchte * 86400000.0, mx = g_stromMax_Feuchte * 86400000.0,
        schema = g_StromFehlfarben;
        ramp = ramp == kHumidity ? ramp : kSkala;
        format = "%9.4f";
        units.push_back({"g/(d*m)", 45});
    }
    if (g_showCondensateFields) {
        // Drawing the legend refreshes the stored condensate range as a side effect.
        m_Doc.GetMinMaxTauwasser(g_TauwasserMin, g_TauwasserMax);
        mn = g_TauwasserMin, mx = g_TauwasserMax, ramp = kCondensate, format = "%9.4f";
        units.push_back({"g/(d*m²*mm)", 70});
    }
    // a moisture quantity before the vapour run: an empty ramp that says so, no values
    const bool moisture =
        g_showPressureFields || g_showHumidityFields || g_showVapourFlowFields || g_showCondensateFields;
    // Temperature and heat flux alone do not depend on the vapour run, so their legend always
    // shows values.
    const bool calculated = !moisture || VapourResultsPresent(m_Doc);
    // QRect built from two points includes both corners, hence the - 1 on the right and bottom.
    QRect band(QPoint(left, top), QPoint(right - 1, bottom - 1));
    int k = 0;
    // Moves the band exactly as the painting loop does, so frame and text get the same place with
    // or without results.
    for (double x = 0.0; x <= 1.0 && k <= 100 && !calculated; x += 0.01, ++k)
        band.translate(0, -2);
    // Rounding lets x pass 1.0 slightly after 100 additions, so 100 bands of 2 px make a ramp of
    // 200 px; k is only an upper bound. The band moves before it is filled: for top 98 and bottom
    // 100 the first fill covers rows 96 and 97.
    for (double x = 0.0; x <= 1.0 && k <= 100 && calculated; x += 0.01, ++k) {
        band.translate(0, -2);
        const COLORREF c = ramp == kHumidity     ? RelFeuchteFarbe(x)
                           : ramp == kCondensate ? TauwasserFarbe(x)
                                                 : m_Doc.GetSkalaFarbe(x, schema);
        p.fillRect(band, ToQColor(c));
        if (m_Recording) Add({DrawItem::Fill, "legend", band, {}, ToQColor(c), 1, -1, {}});
    }
    const int finalTop = band.top();
    // The lowest filled row is bottom - 3, because the first band already lies above the rectangle
    // passed in.
    FrameRect(p, QRect(QPoint(left, finalTop), QPoint(right - 1, bottom - 3)), Qt::black, "legendframe");
    p.setFont(InscriptionFont());
    // Spacing of the six values: a bottom of 100 and a final top of -102 give (202 - 4) / 5 = 39
    // px.
    const int s = (bottom - finalTop - 4) / 5;
    const int ox = Ox(), oy = Oy();
    g_DruckRandX = g_DruckRandY = 0; // the legend is placed by its own rectangle
    // Stands halfway up, between the places of the third and fourth value.
    if (!calculated)
        Text(p, left - 55, bottom - 8 - 5 * s / 2, TranslateCompound("nicht berechnet"), Qt::black, true,
             "legendvalue");
    // Six evenly spaced values from the bottom up: a range of -10 to 20 gives -10, -4, 2, 8, 14
    // and 20.
    for (int v = 0; v <= 5 && calculated; ++v)
        Text(p, left - 55, bottom - 8 - v * s, platform::formatC(format, mn + v * (mx - mn) * 0.2), Qt::black,
             true, "legendvalue");
    for (const Unit& u : units)
        Text(p, right - u.offset, bottom + 6, u.text, Qt::black, false, "legendunit");
    g_DruckRandX = ox;
    g_DruckRandY = oy;
}

void CViewRenderer::DrawScreenLegend(QPainter& p) {
    // Only the 2 px start strip is passed in. The ramp grows 200 px upwards from it and so ends up
    // roughly centred in height.
    DrawScaleLegend(p, m_Width - 25, m_Height / 2 + 98, m_Width - 5, m_Height / 2 + 100);
}

// ---- print info block ----

void CViewRenderer::DrawResultInfo(QPainter& p, const PrintPageLayout& page) {
    const int ox = g_DruckRandX, oy = g_DruckRandY;
    g_DruckRandX = g_DruckRandY = 0; // the block has its own offset
    const QPoint shift(g_printLegendOffsetX, g_printLegendOffsetY);
    const QRect info = page.info.translated(shift), materials = page.materials.translated(shift),
                legend = page.legend.translated(shift);
    // The matching restore at the end undoes the font and the clip areas set for the three parts.
    p.save();
    p.setFont(m_Doc.m_pLogFontDrucken ? FontFromLogFont(*m_Doc.m_pLogFontDrucken)
                                      : FontFromLogFont(DefaultLogFont("Times New Roman")));
    const QFontMetrics fm(p.font());
    // The width of one long label plus two blanks serves as the common column, so that the values
    // line up behind labels of different length.
    const QString probe = QString::fromUtf8((TranslateCompound("BEARBEITER: ") + "  ").c_str());
    const int s = fm.height() + 6, w = fm.horizontalAdvance(probe);
    // every part stays inside its area: a long path is cut, never written over the drawing
    p.setClipRect(info);
    int y = info.top() + 8;
    if (g_Drucken_masstab) {
        // The bar stands for a round number of millimetres and is at most 100 px long. For u =
        // 250, b is 100, uu is 200 and the length 200 * 100 / 250 = 80 px; for u = 35 it shows 30
        // mm with 85 px. The lower limit of 1 prevents a division by zero.
        const int u = std::max(1, g_zoomPercent);
        const int b = u <= 10 ? 1 : u <= 100 ? 10 : u <= 1000 ? 100 : 1000;
        const int uu = std::max(b, b * (u / b));
        const int length = uu * 100 / u;
        const int x0 = info.left() + 2;
        Line(p, x0, y, x0 + length, y, Qt::black, 1, "scalebar");
        Line(p, x0, y - 5, x0, y + 5, Qt::black, 1, "scalebar");
        Line(p, x0 + length, y - 5, x0 + length, y + 5, Qt::black, 1, "scalebar");
        Text(p, x0, y + 10, platform::formatC("%d mm", uu), Qt::black, false, "scalebar");
        // Only the scale bar moves the block down. The lines below have fixed places relative to
        // y, so switching one off leaves a gap instead of moving the others up.
        y += 10 + s;
    }
    const int textX = info.left() + 2;
    if (g_Drucken_datei) {
        Text(p, textX, y, TranslateCompound("DATEI:      "), Qt::black, false, "info");
        Text(p, textX + w, y, m_Doc.GetPathName(), Qt::black, false, "info");
    }
    if (g_Drucken_datum) {
        Text(p, textX, y + 2 * s, TranslateCompound("DATUM:      "), Qt::black, false, "info");
        Text(p, textX + w, y + 2 * s, GetDatumText(), Qt::black, false, "info");
    }
    if (g_Drucken_zeit) {
        Text(p, textX, y + 3 * s, TranslateCompound("ZEIT:       "), Qt::black, false, "info");
        Text(p, textX + w, y + 3 * s, GetUhrzeitText(), Qt::black, false, "info");
    }
    if (g_Drucken_info)
        for (int i = 0; i < 3; ++i)
            Text(p, textX, y + (4 + i) * s, g_InfoZeilen[i], Qt::black, false, "info");
    if (g_showMaterialFields && g_Drucken_materialien) {
        // Replaces the clip area of the info block; without this the list would be cut away
        // outside that area.
        p.setClipRect(materials);
        const int listX = materials.left() + 2, listY = materials.top() + 4;
        const int perColumn = g_ProjectMaterials.GetSize() > 20 ? 15 : 10;
        // as many rows as the area holds, then the next column
        const int rows = std::max(1, std::min(perColumn, (materials.height() - 4) / s));
        // Divides the width for the full 30 entries, however few there are: 10 rows need 3
        // columns, 7 rows need 5. rows is at least 1, which this division and the remainder below
        // rely on.
        const int columnWidth = std::max(1, materials.width() / std::max(1, (30 + rows - 1) / rows));
        int n = 0, x = listX, yy = listY;
        for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
            const CMATERIAL* m = g_ProjectMaterials.GetAt(i);
            if (m->m_Nummer == 0 || m->m_Name == "**** ND ****" || m->m_Name == "****ADIABAT****") continue;
            // The same limit of 30 as in the column width. n counts printed entries only, so
            // skipped materials take no place.
            if (n >= 30) break;
            const QRect swatch(x, yy + 2, 8, 8);
            // The fill type is looked up by position in the project list, not by material number
            // or printed row.
            switch (m_Doc.m_FuellArt.GetIndexAt(i)) {
            case 1:
                // The clamp limits the index to 0 to 20; at() would throw for an index outside the
                // table.
                hatches::FillHatch(p, swatch, g_HatchBitmaps.at(std::clamp(m->m_Schraffur, 0, 20)));
                break;
            case 2:
                p.fillRect(swatch, Qt::black);
                break;
            case 3:
                p.fillRect(swatch, Qt::white);
                break;
            default:
                p.fillRect(swatch, ToQColor(m->m_Farbe));
                break;
            }
            FrameRect(p, swatch, Qt::black, "swatch");
            std::string t = m->m_Name + ";";
            const int kind = m->m_Waermetransport.m_Typ;
            t += (kind == 2   ? "R="
                  : kind == 1 ? "L="
                              : "") +
                 platform::formatC("%-8.3f", m->m_Waermetransport.m_Wert);
            if (kind == 2) t += platform::formatC(";Q(gesamt):%.3f W/m", m->m_Q);
            Text(p, x + 12, yy, t, Qt::black, false, "materiallist");
            ++n;
            yy += s;
            // After a full column the next entry starts at the top of the one to its right; with
            // 10 rows that is the eleventh entry.
            if (n % rows == 0) {
                x += columnWidth;
                yy = listY;
            }
        }
    }
    // Without an active result field there is no range to show, so no legend is drawn.
    if (g_Drucken_skala && (g_showTemperatureFields || g_showHeatFluxFields || g_showPressureFields ||
                            g_showHumidityFields || g_showVapourFlowFields || g_showCondensateFields)) {
        p.setClipRect(legend);
        // the ramp (200 px) with its values left of it and the unit below
        const int lx = legend.left() + 62, ly = legend.bottom() - 26;
        // The values start 55 px left of the ramp, which leaves 7 px to the area's left edge; the
        // unit goes into the 26 px kept free below.
        DrawScaleLegend(p, lx, ly - 2, lx + 20, ly);
    }
    p.restore();
    // The margins are put back only here, after the last part, since everything above places
    // itself by its own rectangle.
    g_DruckRandX = ox;
    g_DruckRandY = oy;
}
