/*
 * Binds command ids to the flags they switch, through one constant table that the two accessors
 * hand out as views. DisplayFlags covers the whole table and FieldKinds only its leading rows, so
 * the row order is part of the contract. A row holds the address of its flag, so a write through a
 * view changes the shared flag itself.
 */
#include "thermal/ui/app/display_flags.h"

#include "thermal/model/Options.h"
#include "thermal/ui/app/command_ids.h"

int g_TempFehlfarben = 1;
int g_StromFehlfarben = 1;
std::string g_HintergrundBild;
int g_ZellInfoOffen = 0;

namespace {

// The first eight rows, Materialfelder to OhneFelder, must stay together and in front, because
// FieldKinds takes them by position. A row for another flag goes after them.
const DisplayFlag kFlags[] = {
    {cmd::Materialfelder, &g_showMaterialFields, true},
    {cmd::Temperaturfelder, &g_showTemperatureFields, true},
    {cmd::Waermestromfelder, &g_showHeatFluxFields, true},
    {cmd::Partialdruckfelder, &g_showPressureFields, true},
    {cmd::Feuchtefelder, &g_showHumidityFields, true},
    {cmd::Dampfstromfelder, &g_showVapourFlowFields, true},
    {cmd::Tauwasser, &g_showCondensateFields, true},
    {cmd::OhneFelder, &g_showNoFields, true},
    {cmd::Isothermen, &g_showIsotherms, true},
    {cmd::Isobaren, &g_showIsobars, true},
    {cmd::Feuchteisolinien, &g_showHumidityIsolines, true},
    {cmd::Umrandung, &g_showOutline, true},
    {cmd::AbstandGitter, &g_showGridDistances, true},
    {cmd::Waermestromlinien, &g_showHeatFlowLines, true},
    {cmd::ZellInfo, &g_ZellInfoOffen, true},
    {cmd::CadLinien, &g_showCadLines, false},
    {cmd::GitterVoll, &g_showFullGrid, false},
    {cmd::Skala, &g_showScale, false},
    {cmd::Materialnamen, &g_showMaterialNames, false},
    {cmd::Materialnummern, &g_showMaterialNumbers, false},
    {cmd::TemperaturZellen, &g_showCellTemperatures, false},
    {cmd::PartialdruckZellen, &g_showCellPressure, false},
    {cmd::FeuchteZellen, &g_showCellHumidity, false},
    {cmd::TemperaturIsothermen, &g_showIsothermLabels, false},
    {cmd::PartialdruckIsobaren, &g_showIsobarLabels, false},
    {cmd::IsolinienBeschriftung, &g_showIsolineLabels, false},
    {cmd::Beschriftung, &g_showLabels, false},
    {cmd::Hintergrundbild, &g_showBackground, true},
    {cmd::SicherheitsabfrageFuellen, &g_abfrage_fuellen, false},
    {cmd::Protokoll, &g_writeCalcLogs, false},
    {cmd::FeuchteRechnen, &g_FeuchteRechnen, false},
};

} // namespace

std::span<const DisplayFlag> DisplayFlags() {
    return kFlags;
}

std::span<const DisplayFlag> FieldKinds() {
    return std::span<const DisplayFlag>(kFlags, 8);
}

// Tauwasser counts with the temperature-like kinds. Ids that are no field kind also fall to the
// default and give 0, so 0 does not prove that a field kind was passed.
int FieldColourFamily(int command) {
    switch (command) {
    case cmd::Temperaturfelder:
    case cmd::Partialdruckfelder:
    case cmd::Feuchtefelder:
    case cmd::Tauwasser: return 1;
    case cmd::Waermestromfelder:
    case cmd::Dampfstromfelder: return 2;
    default: return 0;
    }
}
