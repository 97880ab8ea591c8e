// The project options of the thermal program: process-wide values, their defaults and the
// option.ini sections and keys under which they are stored. Four options are members of the
// project document (CKelDoc::m_Raster, m_PrintFaktor and the two fonts).
#pragma once

#include <cstdint>
#include <span>

#include "thermal/model/WinTypes.h"

// Section Rechnen.
extern int g_autorelax;
extern double g_relax;
extern double g_epsilon_t;
extern double g_epsilon_q;
extern double g_deltaT_673;
extern int g_TFlag;
extern int g_calc_laufAnz;
extern int g_tempschleif;
extern double g_epsilon_p;
extern double g_epsilon_g;

// Value ranges; the flags are 0 fixed range, 1 from the project, 2 user-defined.
extern int g_isoFlag;
extern double g_TisoMin;
extern double g_TisoMax;
extern double g_TisoSchritt;
extern int g_tempFlag;
extern double g_TprojektMin;
extern double g_TprojektMax;
extern int g_stromFlag;
extern double g_stromMin;
extern double g_stromMax;
extern int g_isobarenFlag;
extern double g_PisoMin;
extern double g_PisoMax;
extern double g_PisoSchritt;
extern int g_stromFlag_Feuchte;
extern double g_stromMin_Feuchte;
extern double g_stromMax_Feuchte;
// Ranges carried only by the moisture block of the project archive (no option.ini key).
extern int g_PfeldFlag;
extern double g_PfeldMin;
extern double g_PfeldMax;
extern int g_RFfeldFlag;
extern double g_RFfeldMin;
extern double g_RFfeldMax;
extern int g_RFisoFlag;
extern double g_RFisoMin;
extern double g_RFisoMax;
extern double g_RFisoSchritt;

// Section Farben.
extern COLORREF g_Farbe_isothermen;
extern COLORREF g_Farbe_umrandung;
extern COLORREF g_Farbe_selzellen;
extern COLORREF g_Farbe_cadlinien;
extern COLORREF g_Farbe_matnamen;
extern COLORREF g_Farbe_tempfelder;
extern COLORREF g_Farbe_isothermenbemassen;
extern COLORREF g_Farbe_gitterbemassen;
extern COLORREF g_Farbe_lineal;
extern COLORREF g_Farbe_zoomfenster;
// Colour schemes: 0 false colours, 1 blue-white-red.
extern int16_t g_Farbe_temperaturfelder;
extern int16_t g_Farbe_waermestromfelder;

// Sections LBisothermen and LBisobaren (pixels; levels in whole degC, Pa, percent).
extern int g_breite_iso;
extern int g_breite_isoA;
extern int g_breite_isoB;
extern int g_breite_isoC;
extern int g_temp_isoA;
extern int g_temp_isoB;
extern int g_temp_isoC;
extern int g_breite_isobaren;
extern int g_breite_isobarenA;
extern int g_breite_isobarenB;
extern int g_breite_isobarenC;
extern int g_druck_isobarenA;
extern int g_druck_isobarenB;
extern int g_druck_isobarenC;
extern int g_breite_reliso;
extern int g_breite_relisoA;
extern int g_breite_relisoB;
extern int g_breite_relisoC;
extern int g_prozent_relisoA;
extern int g_prozent_relisoB;
extern int g_prozent_relisoC;

// Section Drucken.
extern int g_Drucken_gitter;
extern int g_Drucken_masstab;
extern int g_Drucken_datei;
extern int g_Drucken_bearbeiter;
extern int g_Drucken_datum;
extern int g_Drucken_zeit;
extern int g_Drucken_materialien;
extern int g_Drucken_skala;
extern int g_Drucken_info;
extern int g_Drucken_fuss;
extern int16_t g_Drucken_projekt_links;
extern int16_t g_Drucken_projekt_oben;
extern int16_t g_Drucken_legende_links;
extern int16_t g_Drucken_legende_oben;
extern int g_Drucken_mass1zu1;

// Section AbfrageFuellen.
extern int g_abfrage_fuellen;

// Display toggles: the view's menu check marks (not in option.ini).
extern int g_showMaterialFields;
extern int g_showTemperatureFields;
extern int g_showHeatFluxFields;
extern int g_showNoFields;
extern int g_showHumidityFields;
extern int g_showVapourFlowFields;
extern int g_showCondensateFields;
extern int g_showPressureFields;
extern int g_showIsotherms;
extern int g_showIsobars;
extern int g_showHumidityIsolines;
extern int g_showOutline;
extern int g_showCadLines;
extern int g_showFullGrid;
extern int g_showScale;
// 1 materials drawn by colour, 0 by hatch.
extern int g_useColours;
extern int g_showMaterialNames;
extern int g_showMaterialNumbers;
extern int g_showCellTemperatures;
extern int g_showCellPressure;
extern int g_showCellHumidity;
extern int g_showIsothermLabels;
extern int g_showIsobarLabels;
extern int g_showIsolineLabels;
extern int g_showGridDistances;
extern int g_showLabels;
extern int g_showBackground;
extern int g_showHeatFlowLines;
// Write hohlraum.txt and koppeln.txt during a calculation; also called g_ProtokollSchreiben by
// the window code.
extern int g_writeCalcLogs;

// Application switches (section Optionen; not reset by a new document, not in project files).
extern int g_FeuchteRechnen;
extern int g_RechnenAlt;

// Raster step and print factor a new document starts with (the document holds them).
constexpr int kDefaultRaster = 100;
constexpr double kDefaultPrintFaktor = 1.0;

// Sets every process-wide project option above to its default (not the application switches).
void SetProjectOptionDefaults();

// Restores the ten screen colours and the two schemes to their defaults (colour dialog "Voreinstellung").
void SetColourDefaults();

// The font defaults of the document: height -12, weight 400, the given face.
LOGFONT DefaultLogFont(const char* face);

// How an option.ini value is held.
enum class OptionKind {
    Int,                 // int, signed decimal
    Int16,               // int16 widened to int
    Colour,              // COLORREF as a signed decimal int
    Double,              // double, fixed-point with `decimals`
    DocRaster,           // CKelDoc::m_Raster (int)
    DocPrintFaktor,      // CKelDoc::m_PrintFaktor (double with `decimals`)
    DocFontDrucken,      // the fourteen LOGFONT keys of CKelDoc::m_pLogFontDrucken
    DocFontBeschriftung, // the fourteen LOGFONT keys of CKelDoc::m_pLogFontBeschriftung
};

// One option.ini entry. holder points at the process-wide value (null for the document-held kinds);
// key is null for the two font entries, which stand for the fourteen LOGFONT keys.
struct OptionKey {
    const char* section;
    const char* key;
    OptionKind kind;
    void* holder;
    int decimals;
};

// Every option.ini entry of the project options, in writing order.
std::span<const OptionKey> GetOptionKeys();

// The fourteen LOGFONT keys in writing order.
std::span<const char* const> GetLogFontKeys();
