#include "thermal/model/Options.h"

#include <algorithm>
#include <cstring>

int g_autorelax, g_TFlag, g_calc_laufAnz, g_tempschleif;
double g_relax, g_epsilon_t, g_epsilon_q, g_deltaT_673, g_epsilon_p, g_epsilon_g;

int g_isoFlag, g_tempFlag, g_stromFlag, g_isobarenFlag, g_stromFlag_Feuchte;
double g_TisoMin, g_TisoMax, g_TisoSchritt, g_TprojektMin, g_TprojektMax, g_stromMin, g_stromMax;
double g_PisoMin, g_PisoMax, g_PisoSchritt, g_stromMin_Feuchte, g_stromMax_Feuchte;
int g_PfeldFlag, g_RFfeldFlag, g_RFisoFlag;
double g_PfeldMin, g_PfeldMax, g_RFfeldMin, g_RFfeldMax, g_RFisoMin, g_RFisoMax, g_RFisoSchritt;

COLORREF g_Farbe_isothermen, g_Farbe_umrandung, g_Farbe_selzellen, g_Farbe_cadlinien, g_Farbe_matnamen,
    g_Farbe_tempfelder, g_Farbe_isothermenbemassen, g_Farbe_gitterbemassen, g_Farbe_lineal,
    g_Farbe_zoomfenster;
int16_t g_Farbe_temperaturfelder, g_Farbe_waermestromfelder;

int g_breite_iso, g_breite_isoA, g_breite_isoB, g_breite_isoC, g_temp_isoA, g_temp_isoB, g_temp_isoC;
int g_breite_isobaren, g_breite_isobarenA, g_breite_isobarenB, g_breite_isobarenC;
int g_druck_isobarenA, g_druck_isobarenB, g_druck_isobarenC;
int g_breite_reliso, g_breite_relisoA, g_breite_relisoB, g_breite_relisoC;
int g_prozent_relisoA, g_prozent_relisoB, g_prozent_relisoC;

int g_Drucken_gitter, g_Drucken_masstab, g_Drucken_datei, g_Drucken_bearbeiter, g_Drucken_datum,
    g_Drucken_zeit, g_Drucken_materialien, g_Drucken_skala, g_Drucken_info, g_Drucken_fuss;
int16_t g_Drucken_projekt_links, g_Drucken_projekt_oben, g_Drucken_legende_links, g_Drucken_legende_oben;
int g_Drucken_mass1zu1;

int g_abfrage_fuellen;

int g_showMaterialFields, g_showTemperatureFields, g_showHeatFluxFields, g_showNoFields, g_showHumidityFields,
    g_showVapourFlowFields, g_showCondensateFields, g_showPressureFields, g_showIsotherms, g_showIsobars,
    g_showHumidityIsolines, g_showOutline, g_showCadLines, g_showFullGrid, g_showScale, g_useColours,
    g_showMaterialNames, g_showMaterialNumbers, g_showCellTemperatures, g_showCellPressure,
    g_showCellHumidity, g_showIsothermLabels, g_showIsobarLabels, g_showIsolineLabels, g_showGridDistances,
    g_showLabels, g_showBackground, g_showHeatFlowLines, g_writeCalcLogs;

int g_FeuchteRechnen = 1;
int g_RechnenAlt = 1;

namespace {
// The project options start out with their defaults before any document exists.
const bool s_defaultsSet = (SetProjectOptionDefaults(), true);
} // namespace

void SetColourDefaults() {
    g_Farbe_isothermen = 0x000000;
    g_Farbe_umrandung = 0x000000;
    g_Farbe_selzellen = 0x0000FF;
    g_Farbe_cadlinien = 0x0000FF;
    g_Farbe_matnamen = 0x0000FF;
    g_Farbe_tempfelder = 0x000000;
    g_Farbe_isothermenbemassen = 0xFF0000;
    g_Farbe_gitterbemassen = 0xFF0000;
    g_Farbe_lineal = 0xB4FFFF;
    g_Farbe_zoomfenster = 0x000000;
    g_Farbe_temperaturfelder = 0;
    g_Farbe_waermestromfelder = 0;
}

void SetProjectOptionDefaults() {
    g_autorelax = 1;
    g_relax = 0.8;
    g_epsilon_t = 0.00003;
    g_epsilon_q = 0.0003;
    g_deltaT_673 = 15.0;
    g_TFlag = 0;
    g_calc_laufAnz = 2;
    g_tempschleif = 5;
    g_epsilon_p = 0.0075;
    g_epsilon_g = 0.0003;

    g_isoFlag = 1;
    g_TisoMin = 0;
    g_TisoMax = 0;
    g_TisoSchritt = 5.0;
    g_tempFlag = 1;
    g_TprojektMin = 0;
    g_TprojektMax = 0;
    g_stromFlag = 1;
    g_stromMin = 0;
    g_stromMax = 0;
    g_isobarenFlag = 1;
    g_PisoMin = 0;
    g_PisoMax = 0;
    g_PisoSchritt = 100.0;
    g_stromFlag_Feuchte = 1;
    g_stromMin_Feuchte = 0;
    g_stromMax_Feuchte = 0;
    g_PfeldFlag = 1;
    g_PfeldMin = 0;
    g_PfeldMax = 0;
    g_RFfeldFlag = 1;
    g_RFfeldMin = 0;
    g_RFfeldMax = 0;
    g_RFisoFlag = 1;
    g_RFisoMin = 0;
    g_RFisoMax = 0;
    g_RFisoSchritt = 10.0;

    SetColourDefaults();

    g_breite_iso = 1;
    g_breite_isoA = g_breite_isoB = g_breite_isoC = 0;
    g_temp_isoA = g_temp_isoB = g_temp_isoC = 0;
    g_breite_isobaren = 1;
    g_breite_isobarenA = g_breite_isobarenB = g_breite_isobarenC = 0;
    g_druck_isobarenA = g_druck_isobarenB = g_druck_isobarenC = 0;
    g_breite_reliso = 1;
    g_breite_relisoA = g_breite_relisoB = g_breite_relisoC = 0;
    g_prozent_relisoA = g_prozent_relisoB = g_prozent_relisoC = 0;

    g_Drucken_gitter = g_Drucken_masstab = g_Drucken_datei = g_Drucken_bearbeiter = g_Drucken_datum = 1;
    g_Drucken_zeit = g_Drucken_materialien = g_Drucken_skala = g_Drucken_info = g_Drucken_fuss = 1;
    g_Drucken_projekt_links = g_Drucken_projekt_oben = g_Drucken_legende_links = g_Drucken_legende_oben = 0;
    g_Drucken_mass1zu1 = 0;

    g_abfrage_fuellen = 0;

    g_showMaterialFields = 1;
    g_showTemperatureFields = g_showHeatFluxFields = g_showNoFields = g_showHumidityFields = 0;
    g_showVapourFlowFields = g_showCondensateFields = g_showPressureFields = 0;
    g_showIsotherms = g_showIsobars = g_showHumidityIsolines = 0;
    g_showOutline = 1;
    g_showCadLines = g_showFullGrid = g_showScale = 0;
    g_useColours = 1;
    g_showMaterialNames = g_showMaterialNumbers = g_showCellTemperatures = g_showCellPressure = 0;
    g_showCellHumidity = g_showIsothermLabels = g_showIsobarLabels = g_showIsolineLabels = 0;
    g_showGridDistances = g_showLabels = g_showBackground = g_showHeatFlowLines = 0;
    g_writeCalcLogs = 0;
}

LOGFONT DefaultLogFont(const char* face) {
    LOGFONT f;
    f.lfHeight = -12;
    f.lfWeight = 400;
    SetFaceName(f, face);
    return f;
}

int FontHeightPixels(int32_t lfHeight) {
    const long long magnitude = lfHeight < 0 ? -static_cast<long long>(lfHeight) : lfHeight;
    return static_cast<int>(std::min<long long>(magnitude, kMaxFontPixels));
}

void SetFaceName(LOGFONT& font, const char* face) {
    std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
    if (!face) return;
    std::size_t n = std::strlen(face);
    if (n > kLfFaceSize - 1) {
        n = kLfFaceSize - 1;
        // never leave half a UTF-8 sequence behind
        while (n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(font.lfFaceName, face, n);
}

namespace {
using K = OptionKind;
const OptionKey kKeys[] = {
    {"Rechnen", "autorelax", K::Int, &g_autorelax, 0},
    {"Rechnen", "relax", K::Double, &g_relax, 2},
    {"Rechnen", "epsilon_t", K::Double, &g_epsilon_t, 7},
    {"Rechnen", "epsilon_q", K::Double, &g_epsilon_q, 6},
    {"Rechnen", "deltaT_673", K::Double, &g_deltaT_673, 2},
    {"Rechnen", "TFlag", K::Int, &g_TFlag, 0},
    {"Rechnen", "calc_laufAnz", K::Int, &g_calc_laufAnz, 0},
    {"Rechnen", "tempschleif", K::Int, &g_tempschleif, 0},
    {"Rechnen", "epsilon_p", K::Double, &g_epsilon_p, 4},
    {"Rechnen", "epsilon_g", K::Double, &g_epsilon_g, 2},
    {"WBisothermen", "isoFlag", K::Int, &g_isoFlag, 0},
    {"WBisothermen", "TisoMin", K::Double, &g_TisoMin, 3},
    {"WBisothermen", "TisoMax", K::Double, &g_TisoMax, 3},
    {"WBisothermen", "TisoSchritt", K::Double, &g_TisoSchritt, 3},
    {"WBtemperatur", "tempFlag", K::Int, &g_tempFlag, 0},
    {"WBtemperatur", "TprojektMin", K::Double, &g_TprojektMin, 4},
    {"WBtemperatur", "TprojektMax", K::Double, &g_TprojektMax, 4},
    {"WBwaermestrom", "stromFlag", K::Int, &g_stromFlag, 0},
    {"WBwaermestrom", "stromMin", K::Double, &g_stromMin, 4},
    {"WBwaermestrom", "stromMax", K::Double, &g_stromMax, 4},
    {"WBisobaren", "isobarenFlag", K::Int, &g_isobarenFlag, 0},
    {"WBisobaren", "PisoMin", K::Double, &g_PisoMin, 4},
    {"WBisobaren", "PisoMax", K::Double, &g_PisoMax, 4},
    {"WBisobaren", "PisoSchritt", K::Double, &g_PisoSchritt, 2},
    {"WBdampfstrom", "stromFlag_Feuchte", K::Int, &g_stromFlag_Feuchte, 0},
    {"WBdampfstrom", "stromMin_Feuchte", K::Double, &g_stromMin_Feuchte, 14},
    {"WBdampfstrom", "stromMax_Feuchte", K::Double, &g_stromMax_Feuchte, 14},
    {"Farben", "isothermen", K::Colour, &g_Farbe_isothermen, 0},
    {"Farben", "umrandung", K::Colour, &g_Farbe_umrandung, 0},
    {"Farben", "selzellen", K::Colour, &g_Farbe_selzellen, 0},
    {"Farben", "cadlinien", K::Colour, &g_Farbe_cadlinien, 0},
    {"Farben", "matnamen", K::Colour, &g_Farbe_matnamen, 0},
    {"Farben", "tempfelder", K::Colour, &g_Farbe_tempfelder, 0},
    {"Farben", "isothermenbemassen", K::Colour, &g_Farbe_isothermenbemassen, 0},
    {"Farben", "gitterbemassen", K::Colour, &g_Farbe_gitterbemassen, 0},
    {"Farben", "lineal", K::Colour, &g_Farbe_lineal, 0},
    {"Farben", "zoomfenster", K::Colour, &g_Farbe_zoomfenster, 0},
    {"Farben", "temperaturfelder", K::Int16, &g_Farbe_temperaturfelder, 0},
    {"Farben", "waermestromfelder", K::Int16, &g_Farbe_waermestromfelder, 0},
    {"LBisothermen", "breite_iso", K::Int, &g_breite_iso, 0},
    {"LBisothermen", "breite_isoA", K::Int, &g_breite_isoA, 0},
    {"LBisothermen", "breite_isoB", K::Int, &g_breite_isoB, 0},
    {"LBisothermen", "breite_isoC", K::Int, &g_breite_isoC, 0},
    {"LBisothermen", "temp_isoA", K::Int, &g_temp_isoA, 0},
    {"LBisothermen", "temp_isoB", K::Int, &g_temp_isoB, 0},
    {"LBisothermen", "temp_isoC", K::Int, &g_temp_isoC, 0},
    {"LBisobaren", "breite_isobaren", K::Int, &g_breite_isobaren, 0},
    {"LBisobaren", "breite_isobarenA", K::Int, &g_breite_isobarenA, 0},
    {"LBisobaren", "breite_isobarenB", K::Int, &g_breite_isobarenB, 0},
    {"LBisobaren", "breite_isobarenC", K::Int, &g_breite_isobarenC, 0},
    {"LBisobaren", "druck_isobarenA", K::Int, &g_druck_isobarenA, 0},
    {"LBisobaren", "druck_isobarenB", K::Int, &g_druck_isobarenB, 0},
    {"LBisobaren", "druck_isobarenC", K::Int, &g_druck_isobarenC, 0},
    {"LBisobaren", "breite_reliso", K::Int, &g_breite_reliso, 0},
    {"LBisobaren", "breite_relisoA", K::Int, &g_breite_relisoA, 0},
    {"LBisobaren", "breite_relisoB", K::Int, &g_breite_relisoB, 0},
    {"LBisobaren", "breite_relisoC", K::Int, &g_breite_relisoC, 0},
    {"LBisobaren", "prozent_relisoA", K::Int, &g_prozent_relisoA, 0},
    {"LBisobaren", "prozent_relisoB", K::Int, &g_prozent_relisoB, 0},
    {"LBisobaren", "prozent_relisoC", K::Int, &g_prozent_relisoC, 0},
    {"Raster", "m_raster", K::DocRaster, nullptr, 0},
    {"Drucken", "gitter", K::Int, &g_Drucken_gitter, 0},
    {"Drucken", "masstab", K::Int, &g_Drucken_masstab, 0},
    {"Drucken", "datei", K::Int, &g_Drucken_datei, 0},
    {"Drucken", "bearbeiter", K::Int, &g_Drucken_bearbeiter, 0},
    {"Drucken", "datum", K::Int, &g_Drucken_datum, 0},
    {"Drucken", "zeit", K::Int, &g_Drucken_zeit, 0},
    {"Drucken", "materialien", K::Int, &g_Drucken_materialien, 0},
    {"Drucken", "skala", K::Int, &g_Drucken_skala, 0},
    {"Drucken", "info", K::Int, &g_Drucken_info, 0},
    {"Drucken", "fuss", K::Int, &g_Drucken_fuss, 0},
    {"Drucken", "projekt_links", K::Int16, &g_Drucken_projekt_links, 0},
    {"Drucken", "projekt_oben", K::Int16, &g_Drucken_projekt_oben, 0},
    {"Drucken", "legende_links", K::Int16, &g_Drucken_legende_links, 0},
    {"Drucken", "legende_oben", K::Int16, &g_Drucken_legende_oben, 0},
    {"Drucken", "mass1zu1", K::Int, &g_Drucken_mass1zu1, 0},
    {"Drucken", "m_PrintFaktor", K::DocPrintFaktor, nullptr, 1},
    {"SchriftDrucken", nullptr, K::DocFontDrucken, nullptr, 0},
    {"AbfrageFuellen", "abfrage_fuellen", K::Int, &g_abfrage_fuellen, 0},
    {"Beschriftung", nullptr, K::DocFontBeschriftung, nullptr, 0},
};

const char* const kLogFontKeys[] = {"lfHeight",         "lfWidth",        "lfEscapement",    "lfOrientation",
                                    "lfWeight",         "lfItalic",       "lfUnderline",     "lfStrikeOut",
                                    "lfCharSet",        "lfOutPrecision", "lfClipPrecision", "lfQuality",
                                    "lfPitchAndFamily", "lfFaceName"};
} // namespace

std::span<const OptionKey> GetOptionKeys() {
    return kKeys;
}

std::span<const char* const> GetLogFontKeys() {
    return kLogFontKeys;
}
