// The project archive (.f2d, .w2d, sections, clipboard file, undo snapshots, autosave copy) as a
// plain image of its fields. A load parses and checks the whole file into an image before anything
// of the open project is touched; a save captures the project into an image and writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnix::files {

enum class FieldType : std::uint8_t { i32, i16, f32, f64 };

struct FieldDef {
    FieldType type;
    const char* name; // the option key or the holder of the field
};

// One fixed field as read: whole numbers in i, reals in d (a float32 widened exactly).
struct FieldValue {
    std::int64_t i = 0;
    double d = 0.0;
};

// Blocks 2 to 10: the fixed head of 388 bytes after the 8-byte tag.
inline constexpr std::array<FieldDef, 100> kHeadFields = {{
    // display toggles
    {FieldType::i32, "g_showIsotherms"}, {FieldType::i32, "g_showOutline"},
    {FieldType::i32, "g_showGridDistances"}, {FieldType::i32, "g_showMaterialNames"},
    {FieldType::i32, "g_showMaterialNumbers"}, {FieldType::i32, "g_showCadLines"},
    {FieldType::i32, "g_showFullGrid"}, {FieldType::i32, "g_showMaterialFields"},
    {FieldType::i32, "g_showTemperatureFields"}, {FieldType::i32, "g_showHeatFluxFields"},
    {FieldType::i32, "g_showNoFields"}, {FieldType::i32, "g_showCellTemperatures"},
    {FieldType::i32, "g_showIsothermLabels"}, {FieldType::i32, "g_showScale"},
    {FieldType::i32, "g_showLabels"}, {FieldType::i32, "g_useColours"},
    {FieldType::i32, "g_writeCalcLogs"},
    // screen colours, in the archive's own order
    {FieldType::i32, "isothermen"}, {FieldType::i32, "umrandung"}, {FieldType::i32, "lineal"},
    {FieldType::i32, "matnamen"}, {FieldType::i32, "gitterbemassen"},
    {FieldType::i32, "isothermenbemassen"}, {FieldType::i32, "tempfelder"},
    {FieldType::i32, "selzellen"}, {FieldType::i32, "cadlinien"}, {FieldType::i32, "zoomfenster"},
    {FieldType::i16, "temperaturfelder"}, {FieldType::i16, "waermestromfelder"},
    // calculation and view
    {FieldType::f32, "epsilon_t"}, {FieldType::f32, "epsilon_q"}, {FieldType::f32, "relax"},
    {FieldType::i32, "autorelax"}, {FieldType::i32, "TFlag"}, {FieldType::i32, "tempschleif"},
    {FieldType::i32, "calc_laufAnz"}, {FieldType::i32, "g_zoomPercent"},
    {FieldType::i32, "g_firstColumn"}, {FieldType::i32, "g_firstRow"},
    {FieldType::i32, "g_viewOriginX"}, {FieldType::i32, "g_viewOriginY"},
    {FieldType::i32, "abfrage_fuellen"},
    // print options
    {FieldType::i32, "masstab"}, {FieldType::i32, "datei"}, {FieldType::i32, "bearbeiter"},
    {FieldType::i32, "datum"}, {FieldType::i32, "zeit"}, {FieldType::i32, "materialien"},
    {FieldType::i32, "skala"}, {FieldType::i32, "gitter"}, {FieldType::i32, "info"},
    {FieldType::i16, "projekt_links"}, {FieldType::i16, "projekt_oben"},
    {FieldType::i16, "legende_links"}, {FieldType::i16, "legende_oben"},
    {FieldType::i32, "fuss"},
    // isotherm line widths
    {FieldType::i32, "breite_iso"}, {FieldType::i32, "breite_isoA"}, {FieldType::i32, "breite_isoB"},
    {FieldType::i32, "breite_isoC"}, {FieldType::i32, "temp_isoA"}, {FieldType::i32, "temp_isoB"},
    {FieldType::i32, "temp_isoC"},
    // the 26 values of the old-DIN frame dialog
    {FieldType::f32, "g_KrWerte[0]"}, {FieldType::f32, "g_KrWerte[1]"}, {FieldType::f32, "g_KrWerte[2]"},
    {FieldType::f32, "g_KrWerte[3]"}, {FieldType::f32, "g_KrWerte[4]"}, {FieldType::f32, "g_KrWerte[5]"},
    {FieldType::f32, "g_KrWerte[6]"}, {FieldType::f32, "g_KrWerte[7]"}, {FieldType::f32, "g_KrWerte[8]"},
    {FieldType::f32, "g_KrWerte[9]"}, {FieldType::f32, "g_KrWerte[10]"}, {FieldType::f32, "g_KrWerte[11]"},
    {FieldType::f32, "g_KrWerte[12]"}, {FieldType::f32, "g_KrWerte[13]"}, {FieldType::f32, "g_KrWerte[14]"},
    {FieldType::f32, "g_KrWerte[15]"}, {FieldType::f32, "g_KrWerte[16]"}, {FieldType::f32, "g_KrWerte[17]"},
    {FieldType::f32, "g_KrWerte[18]"}, {FieldType::f32, "g_KrWerte[19]"}, {FieldType::f32, "g_KrWerte[20]"},
    {FieldType::f32, "g_KrWerte[21]"}, {FieldType::f32, "g_KrWerte[22]"}, {FieldType::f32, "g_KrWerte[23]"},
    {FieldType::f32, "g_KrWerte[24]"}, {FieldType::f32, "g_KrWerte[25]"},
    {FieldType::i32, "m_raster"},
    // value ranges
    {FieldType::f32, "TprojektMin"}, {FieldType::f32, "TprojektMax"}, {FieldType::f32, "stromMin"},
    {FieldType::f32, "stromMax"}, {FieldType::f32, "TisoMin"}, {FieldType::f32, "TisoMax"},
    {FieldType::f32, "TisoSchritt"}, {FieldType::i32, "tempFlag"}, {FieldType::i32, "stromFlag"},
    {FieldType::i32, "isoFlag"},
}};

// The moisture block before the print font, and after it.
inline constexpr std::array<FieldDef, 40> kMoistureFields = {{
    {FieldType::i32, "g_showIsobars"}, {FieldType::i32, "g_showPressureFields"},
    {FieldType::i32, "g_showHumidityIsolines"}, {FieldType::i32, "g_showIsolineLabels"},
    {FieldType::i32, "g_showVapourFlowFields"}, {FieldType::i32, "g_showCellPressure"},
    {FieldType::i32, "g_showIsobarLabels"}, {FieldType::i32, "g_showHumidityFields"},
    {FieldType::i32, "g_showCellHumidity"},
    {FieldType::i32, "breite_isobaren"}, {FieldType::i32, "breite_isobarenA"},
    {FieldType::i32, "breite_isobarenB"}, {FieldType::i32, "breite_isobarenC"},
    {FieldType::i32, "druck_isobarenA"}, {FieldType::i32, "druck_isobarenB"},
    {FieldType::i32, "druck_isobarenC"}, {FieldType::i32, "breite_reliso"},
    {FieldType::i32, "breite_relisoA"}, {FieldType::i32, "breite_relisoB"},
    {FieldType::i32, "breite_relisoC"}, {FieldType::i32, "prozent_relisoA"},
    {FieldType::i32, "prozent_relisoB"}, {FieldType::i32, "prozent_relisoC"},
    {FieldType::f64, "g_PfeldMin"}, {FieldType::f64, "g_PfeldMax"}, {FieldType::f64, "g_RFfeldMin"},
    {FieldType::f64, "g_RFfeldMax"}, {FieldType::f64, "stromMin_Feuchte"},
    {FieldType::f64, "stromMax_Feuchte"}, {FieldType::f64, "PisoMin"}, {FieldType::f64, "PisoMax"},
    {FieldType::f64, "PisoSchritt"}, {FieldType::f64, "g_RFisoMin"}, {FieldType::f64, "g_RFisoMax"},
    {FieldType::f64, "g_RFisoSchritt"},
    {FieldType::i32, "g_PfeldFlag"}, {FieldType::i32, "g_RFfeldFlag"},
    {FieldType::i32, "stromFlag_Feuchte"}, {FieldType::i32, "isobarenFlag"},
    {FieldType::i32, "g_RFisoFlag"},
}};
inline constexpr std::array<FieldDef, 2> kMoistureTailFields = {{
    {FieldType::f64, "epsilon_p"}, {FieldType::f64, "epsilon_g"},
}};

inline constexpr std::int32_t kEndMarker = 2000000000;
inline constexpr int kMaxGridEntries = 1001;  // g_maxGridLines + 1
inline constexpr int kMaxCells = kMaxGridEntries - 2;
inline constexpr int kMaxCadLines = 30000;
inline constexpr int kMaxProjectMaterials = 1002; // numbers 1..1000 and the two reserved ones
inline constexpr int kMaxFreeNumbers = 1000;
inline constexpr int kMaxFaceName = 31;

// LOGFONT as the files hold it. Every text of an image is UTF-8; the codecs convert.
struct FontRecord {
    std::int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    std::array<std::uint8_t, 8> bytes{}; // italic, underline, strike-out, charset, out/clip prec., quality, pitch
    std::string face;
    bool operator==(const FontRecord&) const = default;
};

struct CellRecord {
    std::int32_t material = 0;
    float temperature = 0, heatSource = 0, couplingY = 0, couplingX = 0;
    bool operator==(const CellRecord&) const = default;
};

struct MaterialRecord {
    std::string name, group, remark;
    float transportValue = 0;
    std::int16_t transportType = 0;
    float temperatureValue = 0;
    std::int16_t temperatureType = 0;
    float powerValue = 0;
    std::int16_t powerType = 0;
    std::int32_t colour = 0, number = 0;
    float area = 0, heatFlow = 0;
    std::array<float, 10> wtk{};
    std::int32_t changeable = 0, hatch = 0;
    bool operator==(const MaterialRecord&) const = default;
};

struct LabelRecord {
    FontRecord font;
    std::int32_t column = 0, row = 0, posX = 0, posY = 0, transparent = 0, leaderLine = 0;
    std::string text;
    std::int32_t colour = 0, showTemperature = 0, showName = 0;
    float temperature = 0;
    std::string name;
    bool operator==(const LabelRecord&) const = default;
};

struct CadRecord {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const CadRecord&) const = default;
};

// Grid lines as stored: the relative line values followed by the end marker.
struct GridRecord {
    std::vector<std::int32_t> columns, rows;
    int cellColumns() const { return static_cast<int>(columns.size()) - 2; }
    int cellRows() const { return static_cast<int>(rows.size()) - 2; }
};

struct ProjectArchive {
    std::string tag;
    std::array<FieldValue, kHeadFields.size()> head{};
    GridRecord grid;
    std::vector<CellRecord> cells; // (nR + 1) x (nC + 1), row by row
    std::vector<MaterialRecord> materials;
    std::vector<std::int32_t> freeNumbers;
    std::array<std::string, 4> texts; // notes and the three print-info lines
    std::vector<LabelRecord> labels;
    std::vector<std::int32_t> fillKinds;
    std::vector<CadRecord> cadLines;
    FontRecord labelFont;
    std::int32_t minMaxOFT = 0;
    // Moisture block: how many of its fields the file held (a file may end before or inside it).
    std::array<FieldValue, kMoistureFields.size()> moisture{};
    FontRecord printFont;
    std::array<FieldValue, kMoistureTailFields.size()> moistureTail{};
    int moistureFieldsRead = 0; // 0 .. kMoistureFields.size() + 1 (font) + kMoistureTailFields.size()
    static constexpr int kMoistureComplete = kMoistureFields.size() + 1 + kMoistureTailFields.size();
};

int headIndex(const char* name); // index into kHeadFields, -1 when unknown
int moistureIndex(const char* name);

} // namespace tarnix::files
