#include "thermal/ui/render/view_geometry.h"

#include <algorithm>

#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/results.h"
#include "thermal/ui/render/render_state.h"

ViewMapping ViewMapping::Current(int width, int height) {
    return {g_viewOriginX, g_viewOriginY, std::max(1, g_zoomPercent), width, height};
}

namespace {
int ToPixel(long long v, int origin, int scale, int extent) {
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

int PixelToModelX(int x) {
    return g_viewOriginX + (x - RULER_WIDTH) * std::max(1, g_zoomPercent);
}
int PixelToModelY(int y) {
    return g_viewOriginY + (y - RULER_WIDTH) * std::max(1, g_zoomPercent);
}

namespace {
void FillAxis(CGridLineArray& pixels, const CGridLineArray& lines, int first, int extent,
              int (ViewMapping::*toPixel)(long long) const, const ViewMapping& m) {
    pixels.RemoveAll();
    pixels.AddSortiert(RULER_WIDTH);
    pixels.AddSortiert(extent + 2);
    const auto& v = lines.Values();
    for (int i = std::max(0, first + 1); i < static_cast<int>(v.size()); ++i) {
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
    return s * ((a + s / 2) / s);
}

int VisibleColumns(const CKelDoc& doc) {
    return std::max(0, doc.m_SpaltenPixel.GetSize() - 2);
}
int VisibleRows(const CKelDoc& doc) {
    return std::max(0, doc.m_ZeilenPixel.GetSize() - 2);
}

namespace {
COLORREF Ramp(const CKelDoc& doc, double v, double mn, double mx, int schema) {
    if (v < mn || v > mx) return RGB(255, 255, 255);
    const double x = mx > mn ? (v - mn) / (mx - mn) : 0.0; // an empty range shows its lowest colour
    return doc.GetSkalaFarbe(x, schema);
}
} // namespace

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
        c = rh < 50.0 ? white : RelFeuchteFarbe((rh - 50.0) * 0.02);
    }
    if (g_showVapourFlowFields)
        c = Ramp(doc, doc.GetDampfstromdichteBetrag(zeile, spalte), g_stromMin_Feuchte, g_stromMax_Feuchte,
                 stromSchema);
    if (g_showCondensateFields) {
        const double w = doc.m_SpaltenKoord.GetZellbreite(spalte), h = doc.m_ZeilenKoord.GetZellbreite(zeile);
        const double v = w * h > 0 ? g_CellCondensate[zeile][spalte] * -86400000.0 / (w * h * 1000.0) : 0.0;
        c = (v <= g_TauwasserMin || v > g_TauwasserMax || g_TauwasserMax <= g_TauwasserMin)
                ? white
                : TauwasserFarbe((v - g_TauwasserMin) / (g_TauwasserMax - g_TauwasserMin));
    }
    return c;
}
