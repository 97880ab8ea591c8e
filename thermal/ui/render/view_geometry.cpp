/*
 * Converts between model units and client pixels for the scrolled, zoomed view, and uses this for
 * hit tests, raster snapping, cell colours, label placement and the merging of equal rows or
 * columns. A ViewMapping is one snapshot of origin, scale and client size; UpdatePixelGrid runs
 * the document's line coordinates through it and stores the visible ones in the document's pixel
 * arrays. The visible counts, FullGridEnd and the line-step tests read those arrays, so they are
 * only as current as the last rebuild. Merge edits coordinates, cell values and labels in place
 * and does not rebuild the pixel arrays itself.
 */
#include "thermal/ui/render/view_geometry.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <limits>

#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/qt/QtLogFont.h"
#include "thermal/model/solver/results.h"
#include "thermal/ui/render/render_state.h"

ViewMapping ViewMapping::Current(int width, int height) {
    // The scale is the divisor in ToPixel, so a zoom of 0 or less is raised to 1 unit per pixel.
    return {g_viewOriginX, g_viewOriginY, std::max(1, g_zoomPercent), width, height};
}

namespace {
int ToPixel(long long v, int origin, int scale, int extent) {
    // The 64-bit difference cannot overflow for int coordinates. With origin 1000 and scale 10, v
    // = 1500 gives 50 + 24 = 74. Division truncates toward zero, so 995 lands on 24 just as 1000
    // does.
    const long long p = (v - origin) / scale + RULER_WIDTH;
    return p > 0 && p < extent ? static_cast<int>(p) : -1;
}
} // namespace

int ViewMapping::ToPixelX(long long x) const {
    return ToPixel(x, originX, unitsPerPixel, width);
}
int ViewMapping::ToPixelY(long long y) const {
    return ToPixel(y, originY, unitsPerPixel, height);
}

namespace {
int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int ViewMapping::ToModel(int p, int origin) const {
    // The inverse of ToPixel without its window test: pixel 124 at scale 50 and origin 1000 gives
    // 1000 + 100 * 50 = 6000. A pixel inside the ruler gives a value before the origin.
    return ClampToInt(origin + (static_cast<long long>(p) - RULER_WIDTH) * unitsPerPixel);
}

// The same arithmetic as ToModelX, read straight from the view globals. The lower bound of 1 must
// match the one in Current, or the two would disagree.
int PixelToModelX(int x) {
    return ClampToInt(g_viewOriginX + (static_cast<long long>(x) - RULER_WIDTH) * std::max(1, g_zoomPercent));
}
int PixelToModelY(int y) {
    return ClampToInt(g_viewOriginY + (static_cast<long long>(y) - RULER_WIDTH) * std::max(1, g_zoomPercent));
}

namespace {
void FillAxis(CGridLineArray& pixels, const CGridLineArray& lines, int first, int extent,
              int (ViewMapping::*toPixel)(long long) const, const ViewMapping& m) {
    pixels.RemoveAll();
    // These two entries frame the visible lines. The second lies beyond the client area, so
    // readers take the entry at size - 2 as the last line in view.
    pixels.AddSortiert(RULER_WIDTH);
    pixels.AddSortiert(extent + 2);
    const auto& v = lines.Values();
    const long long start = std::max(0LL, static_cast<long long>(first) + 1); // first may be INT_MAX
    for (long long i = start; i < static_cast<long long>(v.size()); ++i) {
        if (v[i] == kGridEndMarker) continue;
        const int p = (m.*toPixel)(v[i]);
        if (p > 0 && p < extent) pixels.AddSortiert(p);
    }
}
} // namespace

void UpdatePixelGrid(CKelDoc& doc, const ViewMapping& m) {
    FillAxis(doc.m_SpaltenPixel, doc.m_SpaltenKoord, g_firstColumn, m.width, &ViewMapping::ToPixelX, m);
    FillAxis(doc.m_ZeilenPixel, doc.m_ZeilenKoord, g_firstRow, m.height, &ViewMapping::ToPixelY, m);
}

// The corner where the rulers meet belongs to neither of them. A point with x or y exactly 24
// fails all three area tests.
int IsInLeftRuler(int x, int y) {
    return x >= 0 && x < RULER_WIDTH && y > RULER_WIDTH ? 1 : 0;
}
int IsInTopRuler(int x, int y) {
    return y >= 0 && y < RULER_WIDTH && x > RULER_WIDTH ? 1 : 0;
}
int IsInDrawingArea(int x, int y, const CRect& client) {
    return x > RULER_WIDTH && y > RULER_WIDTH && x < client.right && y < client.bottom ? 1 : 0;
}

int SnapToRaster(int a, const CKelDoc& doc) {
    const int s = doc.m_Raster;
    if (s < 2) return a;
    // Adding half a step before dividing rounds to the nearest multiple for a >= 0: with s = 10,
    // 27 gives 32 / 10 = 3 and so 30, while 24 gives 20.
    return s * ((a + s / 2) / s);
}

int VisibleColumns(const CKelDoc& doc) {
    return std::max(0, doc.m_SpaltenPixel.GetSize() - 2);
}
int VisibleRows(const CKelDoc& doc) {
    return std::max(0, doc.m_ZeilenPixel.GetSize() - 2);
}

namespace {
// The pixel of the last line only decides whether the full grid ends inside the window; the result
// itself comes from the pixel array. An array not yet filled gives 23, the last pixel of the
// ruler.
int FullGridEnd(const CGridLineArray& pixels, const CGridLineArray& lines, bool rows, const ViewMapping& m) {
    const auto& v = pixels.Values();
    if (v.empty()) return RULER_WIDTH - 1;
    const int n = lines.GetSize();
    const int last = n >= 2 ? lines.GetKoordAt(n - 2) : 0;
    const int px = rows ? m.ToPixelY(last) : m.ToPixelX(last);
    return px != -1 && v.size() >= 2 ? static_cast<int>(v[v.size() - 2]) : static_cast<int>(v.back());
}
} // namespace

int FullGridEndY(const CKelDoc& doc, const ViewMapping& m) {
    return FullGridEnd(doc.m_ZeilenPixel, doc.m_ZeilenKoord, true, m);
}
int FullGridEndX(const CKelDoc& doc, const ViewMapping& m) {
    return FullGridEnd(doc.m_SpaltenPixel, doc.m_SpaltenKoord, false, m);
}

namespace {
COLORREF Ramp(const CKelDoc& doc, double v, double mn, double mx, int schema) {
    // A value outside the range turns white instead of taking the nearest end colour.
    if (v < mn || v > mx) return RGB(255, 255, 255);
    const double x = mx > mn ? (v - mn) / (mx - mn) : 0.0; // an empty range shows its lowest colour
    return doc.GetSkalaFarbe(x, schema);
}
} // namespace

// The field flags are tested in a fixed order and a later one overwrites the colour of an earlier
// one, so the last flag set wins. Material 0 returns before the tests and is white in every field
// kind.
COLORREF GetCellFieldColour(CKelDoc& doc, int material, int spalte, int zeile, int tempSchema,
                            int stromSchema) {
    const COLORREF white = RGB(255, 255, 255);
    if (material == 0) return white;
    COLORREF c = white;
    if (g_showMaterialFields) {
        const int i = g_ProjectMaterials.FindMaterialNummer(material);
        c = i < 0 ? white : static_cast<COLORREF>(g_ProjectMaterials.GetMaterialFarbe(i));
    }
    if (g_showTemperatureFields)
        c = Ramp(doc, g_CellTemperature[zeile][spalte], g_TprojektMin, g_TprojektMax, tempSchema);
    if (g_showHeatFluxFields)
        c = Ramp(doc, doc.GetWaermestromdichteBetrag(zeile, spalte), g_stromMin, g_stromMax, stromSchema);
    if (g_showPressureFields)
        c = Ramp(doc, g_CellPressure[zeile][spalte], g_PfeldMin, g_PfeldMax, tempSchema);
    if (g_showHumidityFields) {
        const double rh =
            g_CellPressure[zeile][spalte] / Saettigungsdampfdruck(g_CellTemperature[zeile][spalte]) * 100.0;
        // The range from 50 to 100 % is spread over 0 to 1, so 75 % gives 0.5.
        c = rh < 50.0 ? white : RelFeuchteFarbe((rh - 50.0) * 0.02);
    }
    if (g_showVapourFlowFields)
        c = Ramp(doc, doc.GetDampfstromdichteBetrag(zeile, spalte), g_stromMin_Feuchte, g_stromMax_Feuchte,
                 stromSchema);
    if (g_showCondensateFields) {
        const double w = doc.m_SpaltenKoord.GetZellbreite(spalte), h = doc.m_ZeilenKoord.GetZellbreite(zeile);
        // The sign is turned, so negative stored amounts become positive here, and the amount is
        // related to the cell's area. A cell without area counts as 0, which avoids a division by
        // zero.
        const double v = w * h > 0 ? g_CellCondensate[zeile][spalte] * -86400000.0 / (w * h * 1000.0) : 0.0;
        // Unlike in Ramp, a value equal to the minimum is white, and so is every value of an empty
        // range, which keeps the divisor below positive.
        c = (v <= g_TauwasserMin || v > g_TauwasserMax || g_TauwasserMax <= g_TauwasserMin)
                ? white
                : TauwasserFarbe((v - g_TauwasserMin) / (g_TauwasserMax - g_TauwasserMin));
    }
    return c;
}

int SnapPixelToRaster(int p, bool horizontal, const CKelDoc& doc, const ViewMapping& m) {
    const long long s = doc.m_Raster;
    if (s <= 1) return p;
    const long long origin = horizontal ? m.originX : m.originY;
    // Snapping happens in model units, so the result depends on the zoom. With origin 1000, scale
    // 10 and raster 200, pixel 74 is 1500, plus 100 and divided gives 8, so 1600 and pixel 84. A
    // raster point outside the window gives -1.
    const long long v =
        ((static_cast<long long>(p) - RULER_WIDTH) * m.unitsPerPixel + origin + s / 2) / s * s;
    return horizontal ? m.ToPixelX(v) : m.ToPixelY(v);
}

CRect GetLabelTextBox(int x, int y, int n, int h) {
    const int w = QFontMetrics(FontFromLogFont(CKelDoc::CreateBeschriftungFont(h))).averageCharWidth();
    return {x - 2, y - 2, x + (n + 3) * w, y + h + 10};
}

CRect LabelTextBox(const CTEXT& t, int x, int y) {
    // Decoding first counts an umlaut as one character, where the UTF-8 byte length would count
    // two.
    const int n = static_cast<int>(QString::fromUtf8(t.m_Text.c_str()).size());
    return GetLabelTextBox(x, y, n, FontHeightPixels(t.m_LogFont.lfHeight));
}

CPoint NearestBoxCorner(const CRect& box, int ax, int ay) {
    // Only the left and top edges are compared with the anchor. For a box from 10 to 50, an anchor
    // at 80 gives x = 50 and one at 5 gives x = 10.
    return {box.left < ax ? box.right : box.left, box.top < ay ? box.bottom : box.top};
}

bool LabelOnGrid(const CKelDoc& doc, const CTEXT& t) {
    return t.m_Spalte >= 0 && t.m_Zeile >= 0 && t.m_Spalte < doc.m_SpaltenKoord.GetSize() &&
           t.m_Zeile < doc.m_ZeilenKoord.GetSize();
}

CPoint GetLabelAnchor(const CKelDoc& doc, int i, const ViewMapping& m) {
    const CTEXT* t = doc.m_Texte.GetAt(i);
    if (!LabelOnGrid(doc, *t)) return {-1, -1};
    // Cell n lies between lines n and n + 1. All four borders must be in the window, so a partly
    // visible cell has no anchor.
    const int x1 = m.ToPixelX(doc.m_SpaltenKoord.GetKoordAt(t->m_Spalte));
    const int x2 = m.ToPixelX(doc.m_SpaltenKoord.GetKoordAt(t->m_Spalte + 1));
    const int y1 = m.ToPixelY(doc.m_ZeilenKoord.GetKoordAt(t->m_Zeile));
    const int y2 = m.ToPixelY(doc.m_ZeilenKoord.GetKoordAt(t->m_Zeile + 1));
    if (x1 == -1 || x2 == -1 || y1 == -1 || y2 == -1) return {-1, -1};
    return {(x1 + x2) / 2, (y1 + y2) / 2};
}

namespace {
// Moves p onto the line when it is one pixel off: p = 99 against pixel 100 becomes 100 and returns
// 2. Further away p is untouched.
int StepToward(int& p, int pixel) {
    if (p == pixel) return 1;
    if (p + 1 == pixel) {
        ++p;
        return 2;
    }
    if (p - 1 == pixel) {
        --p;
        return 3;
    }
    return 0;
}

// Rows (columns) b + 1 into b, with the labels behind them; shared by both directions through
// an accessor of the cell at (line index, cross index).
template <typename Cell> void ShiftCells(int b, int count, int cross, Cell cell) {
    for (int r = b; r + 1 < count; ++r)
        for (int k = 0; k < cross; ++k) {
            cell(r, k).material = cell(r + 1, k).material;
            cell(r, k).temperature = cell(r + 1, k).temperature;
            cell(r, k).source = cell(r + 1, k).source;
            cell(r, k).pressure = cell(r + 1, k).pressure;
            cell(r, k).vapourFlow = cell(r + 1, k).vapourFlow;
            cell(r, k).condensate = cell(r + 1, k).condensate;
            cell(r + 1, k).material = 0;
            cell(r + 1, k).temperature = 0.0;
            cell(r + 1, k).source = 0.0;
            cell(r + 1, k).pressure = 0.0;
            cell(r + 1, k).vapourFlow = 0.0;
            cell(r + 1, k).condensate = 0.0;
        }
}

// Every per-cell value that moves with a merged cell, the vapour results included.
struct CellRef {
    // References let ShiftCells write through a temporary CellRef straight into the global arrays.
    int& material;
    double& temperature;
    double& source;
    double& pressure;
    double& vapourFlow;
    double& condensate;
};

int Merge(CKelDoc& doc, bool rows) {
    const CZOOMRECT& z = doc.m_MarkierRechteck;
    int first = 0, last = -1;
    if (z.IstAnfangGesetzt()) {
        // Each index b stands for the pair b and b + 1, so the last marked line is not a start: a
        // marked range 3 to 5 tests b = 3 and then b = 2.
        first = (rows ? z.GetErsteZeile() : z.GetErsteSpalte()) - 1;
        last = (rows ? z.GetLetzteZeile() : z.GetLetzteSpalte()) - 2;
    } else {
        const auto& sel = (rows ? doc.m_SelZeilen : doc.m_SelSpalten).Values();
        if (sel.empty()) return 0;
        const auto [mn, mx] = std::minmax_element(sel.begin(), sel.end());
        const int offset = (rows ? g_firstRow : g_firstColumn) - 1;
        first = *mn + offset;
        last = *mx + offset;
    }
    CGridLineArray& lines = rows ? doc.m_ZeilenKoord : doc.m_SpaltenKoord;
    int merged = 0;
    // Running downwards keeps the indices still to be tested valid, because a merge at b only
    // moves what lies behind it. It also lets a run of equal lines collapse into one.
    for (int b = last; b >= first && b >= 0; --b) {
        const int count = lines.GetZellenAnzahl(),
                  cross = (rows ? doc.m_SpaltenKoord : doc.m_ZeilenKoord).GetZellenAnzahl();
        if (b + 1 >= count) continue;
        auto at = [rows](int line, int k) {
            const int r = rows ? line : k, c = rows ? k : line;
            return CellRef{g_CellMaterial[r][c], g_CellTemperature[r][c], g_CellHeatSource[r][c],
                           g_CellPressure[r][c],  g_CellVapourFlow[r][c],  g_CellCondensate[r][c]};
        };
        bool equal = true;
        for (int k = 0; k < cross && equal; ++k)
            equal = at(b, k).material == at(b + 1, k).material;
        if (!equal) continue;
        // Line b + 1 is the border between the two cells. `count` still holds the number before
        // the removal, which ShiftCells needs to reach the last line.
        lines.RemoveKoordAt(b + 1);
        ShiftCells(b, count, cross, at);
        for (int i = 0; i < doc.m_Texte.GetSize(); ++i) {
            const CTEXT t = *doc.m_Texte.GetAt(i); // a copy: the label is replaced below
            const int index = rows ? t.m_Zeile : t.m_Spalte;
            // Labels behind b move up by one, so those of the absorbed cell b + 1 end up in b;
            // labels at or before b stay.
            if (index <= b) continue;
            const LOGFONT font = t.m_LogFont;
            doc.m_Texte.ReplaceText(i, rows ? t.m_Spalte : t.m_Spalte - 1, rows ? t.m_Zeile - 1 : t.m_Zeile,
                                    t.m_PosX, t.m_PosY, t.m_Transparent, t.m_Verbindungslinie, t.m_Text,
                                    t.m_Farbe, &font, t.m_TemperaturAnzeigen, t.m_NameAnzeigen,
                                    t.m_Temperatur, t.m_Name);
        }
        merged = 1;
    }
    return merged;
}
} // namespace

int StepTowardColumnLine(int& p, int line, const CKelDoc& doc) {
    return StepToward(p, doc.m_SpaltenPixel.GetKoordAt(line));
}
int StepTowardRowLine(int& p, int line, const CKelDoc& doc) {
    return StepToward(p, doc.m_ZeilenPixel.GetKoordAt(line));
}

int MergeEqualRows(CKelDoc& doc) {
    return Merge(doc, true);
}
int MergeEqualColumns(CKelDoc& doc) {
    return Merge(doc, false);
}
