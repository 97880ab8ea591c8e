/*
 * Lets the user set the value range, and for isolines the step, of a temperature, flux, pressure
 * or humidity display. A command number is looked up as a row of pointers to the global options it
 * edits, together with the document query that finds the project's own minimum and maximum.
 * OnWertebereich refreshes the bounds if the project mode is active, then Run shows the dialog
 * until the entry is accepted or cancelled and writes the result back through the pointers. The
 * dialog works in shown units, the globals in stored units, and the scale of the row converts
 * between them.
 */
#include "thermal/ui/dialogs/value_ranges.h"

#include "platform/host_services.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/ui/dialogs/option_dialogs.h"

namespace {
constexpr double kVapourScale = 86400000.0;

// The pointers lead straight to the global options, so writing through them changes the live
// settings. The dialog number also decides which dialog class Run is instantiated with.
struct Range {
    int dialog; // 134 or 300
    int kind;
    double* min;
    double* max;
    double* step; // null for the field kinds
    int* mode;
    int* shown;
    void (CKelDoc::*query)(double&, double&);
    double scale; // shown value = stored value x scale
};

// For an unknown command r is left as it was and the result is false, so callers must not use the
// pointers then.
bool Lookup(int command, Range& r) {
    switch (command) {
    case 32815:
        r = {134,     0,           &g_TprojektMin,           &g_TprojektMax,
             nullptr, &g_tempFlag, &g_showTemperatureFields, &CKelDoc::GetMinMaxTemperatur,
             1};
        return true;
    case 32871:
        r = {134,
             1,
             &g_stromMin,
             &g_stromMax,
             nullptr,
             &g_stromFlag,
             &g_showHeatFluxFields,
             &CKelDoc::GetMinMaxWaermestromdichte,
             1};
        return true;
    case 32803:
        r = {134,
             2,
             &g_TisoMin,
             &g_TisoMax,
             &g_TisoSchritt,
             &g_isoFlag,
             &g_showIsotherms,
             &CKelDoc::GetMinMaxTemperatur,
             1};
        return true;
    case 33004:
        r = {300,
             0,
             &g_PfeldMin,
             &g_PfeldMax,
             nullptr,
             &g_PfeldFlag,
             &g_showPressureFields,
             &CKelDoc::GetMinMaxPartialdruck,
             1};
        return true;
    case 33007:
        r = {300,
             1,
             &g_stromMin_Feuchte,
             &g_stromMax_Feuchte,
             nullptr,
             &g_stromFlag_Feuchte,
             &g_showVapourFlowFields,
             &CKelDoc::GetMinMaxDampfstromdichte,
             kVapourScale};
        return true;
    case 33003:
        r = {300,
             2,
             &g_PisoMin,
             &g_PisoMax,
             &g_PisoSchritt,
             &g_isobarenFlag,
             &g_showIsobars,
             &CKelDoc::GetMinMaxPartialdruck,
             1};
        return true;
    case 33013:
        r = {300,
             3,
             &g_RFisoMin,
             &g_RFisoMax,
             &g_RFisoSchritt,
             &g_RFisoFlag,
             &g_showHumidityIsolines,
             &CKelDoc::GetMinMaxRelFeuchte,
             1};
        return true;
    case 33018:
        r = {300,
             4,
             &g_RFfeldMin,
             &g_RFfeldMax,
             nullptr,
             &g_RFfeldFlag,
             &g_showHumidityFields,
             &CKelDoc::GetMinMaxRelFeuchte,
             1};
        return true;
    default:
        return false;
    }
}

// Fixed ranges of mode 0 and the step of modes 0 and 1, by dialog and kind.
struct Fixed {
    double min, max, step;
};
// The bounds are in shown units. Dialog 134 with kind 2 gives -20 to 20 with step 5, with kind 1
// it gives 0 to 100 with step 1; dialog 300 with kind 0 falls to the default, 0 to 2000 with step
// 1.
Fixed FixedRange(int dialog, int kind) {
    if (dialog == 134) return kind == 1 ? Fixed{0, 100, 1} : Fixed{-20, 20, kind == 2 ? 5.0 : 1.0};
    switch (kind) {
    case 1:
        return {0, 1000, 1};
    case 2:
        return {0, 2000, 100};
    case 3:
        return {0, 100, 10};
    case 4:
        return {0, 100, 1};
    default:
        return {0, 2000, 1};
    }
}

// Changes only the fields of the dialog; the globals follow when Run accepts the entry. Mode 2
// leaves the bounds as they are, and mode 1 does so too when the dialog has no document.
template <typename D> void SetMode(D& d, int dialog, int modus) {
    const Fixed f = FixedRange(dialog, d.m_Variante);
    d.m_Modus = modus;
    if (modus == 0) {
        d.m_Min = f.min;
        d.m_Max = f.max;
    } else if (modus == 1 && d.m_pDoc) {
        Range r{};
        // Only the query and the scale of the row are used here, so kinds that share both can
        // share a command: kinds 0 and 2 of dialog 134 both ask for the temperature through 32815,
        // and kinds 3 and 4 of dialog 300 both ask for the humidity through 33013.
        const int command = dialog == 134 ? (d.m_Variante == 1 ? 32871 : 32815)
                                          : (d.m_Variante == 1   ? 33007
                                             : d.m_Variante >= 3 ? 33013
                                                                 : 33004);
        Lookup(command, r);
        (d.m_pDoc->*r.query)(d.m_Min, d.m_Max);
        // The query answers in stored units, while the dialog fields hold shown ones.
        d.m_Min *= r.scale;
        d.m_Max *= r.scale;
    }
    d.m_Schritt = f.step;
}
} // namespace

void SetzeWertebereichModus(CTEMPFELDERMINMAX& d, int modus) {
    SetMode(d, 134, modus);
}
void SetzeWertebereichModus(CDRUCKFELDERMINMAX& d, int modus) {
    SetMode(d, 300, modus);
}

namespace {
template <typename D> bool Run(CKelDoc& doc, const Range& r) {
    // Kinds without a step pass 1.0, which is not written back. The dialog object lives outside
    // the loop, so a refused entry is still in its fields when it is shown again.
    D d(&doc, *r.min * r.scale, *r.max * r.scale, r.step ? *r.step : 1.0, *r.mode, r.kind);
    for (;;) {
        if (d.DoModal() != IDOK) return false;
        // Only bounds the user typed (mode 2) are checked; fixed and project ranges leave the loop
        // at once. The globals are written after the loop, so a cancel leaves them alone.
        if (d.m_Modus != 2) break;
        const std::string error =
            CheckWertebereich(r.dialog == 134, r.step != nullptr, d.m_Min, d.m_Max, d.m_Schritt);
        if (error.empty()) break;
        platform::hostServices().messageBox(error, "", platform::MessageButtons::Ok,
                                            platform::MessageIcon::Warning);
    }
    *r.min = d.m_Min / r.scale;
    *r.max = d.m_Max / r.scale;
    *r.mode = d.m_Modus;
    if (r.step) *r.step = d.m_Schritt;
    return true;
}
} // namespace

bool OnWertebereich(CKelDoc& doc, int command) {
    Range r{};
    if (!Lookup(command, r)) return false;
    // In project mode the stored bounds are brought up to date before the dialog opens, and they
    // stay so even when it is cancelled. No scale is applied, because the globals hold stored
    // units.
    if (*r.mode == 1) (doc.*r.query)(*r.min, *r.max);
    const bool ok = r.dialog == 134 ? Run<CTEMPFELDERMINMAX>(doc, r) : Run<CDRUCKFELDERMINMAX>(doc, r);
    // The views are repainted only if the range was accepted and the display it belongs to is
    // switched on.
    if (ok && *r.shown) doc.UpdateAllViews(nullptr, 4);
    return ok;
}
