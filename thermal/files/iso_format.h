// The old binary project format (.iso, versions -1 to -12) and the predecessor program's format,
// each parsed into a plain image before anything of the open project is replaced.
#pragma once

#include "thermal/files/archive_codec.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnix::files {

struct IsoFieldDef {
    FieldType type;
    const char* name;
    int fromVersion; // present in this version and every later (more negative) one
};

// The option fields of the 1024-byte header, in file order (offsets hold for version -12).
inline constexpr std::array<IsoFieldDef, 100> kIsoHeadFields = {{
    {FieldType::i16, "g_showIsotherms", -2}, {FieldType::i16, "g_showOutline", -2},
    {FieldType::i16, "g_showGridDistances", -2}, {FieldType::i16, "g_showMaterialNames", -2},
    {FieldType::i16, "g_showMaterialNumbers", -2}, {FieldType::i16, "g_showCadLines", -2},
    {FieldType::i16, "g_showFullGrid", -2}, {FieldType::i16, "g_showMaterialFields", -2},
    {FieldType::i16, "g_showTemperatureFields", -2}, {FieldType::i16, "g_showHeatFluxFields", -2},
    {FieldType::i16, "g_showNoFields", -2}, {FieldType::i16, "g_showCellTemperatures", -2},
    {FieldType::i16, "g_showIsothermLabels", -2}, {FieldType::i16, "g_showScale", -2},
    {FieldType::i16, "g_showLabels", -5}, {FieldType::i16, "g_useColours", -6},
    {FieldType::i16, "g_writeCalcLogs", -2},
    {FieldType::i32, "isothermen", -2}, {FieldType::i32, "umrandung", -2}, {FieldType::i32, "lineal", -2},
    {FieldType::i32, "matnamen", -2}, {FieldType::i32, "gitterbemassen", -2},
    {FieldType::i32, "isothermenbemassen", -2}, {FieldType::i32, "tempfelder", -2},
    {FieldType::i32, "selzellen", -2}, {FieldType::i32, "cadlinien", -2}, {FieldType::i32, "zoomfenster", -2},
    {FieldType::i16, "temperaturfelder", -8}, {FieldType::i16, "waermestromfelder", -8},
    {FieldType::f32, "epsilon_t", -2}, {FieldType::f32, "epsilon_q", -2}, {FieldType::f32, "relax", -2},
    {FieldType::i16, "autorelax", -2}, {FieldType::i16, "TFlag", -2}, {FieldType::i32, "tempschleif", -2},
    {FieldType::i16, "calc_laufAnz", -2}, {FieldType::i32, "g_zoomPercent", -2},
    {FieldType::i16, "g_firstColumn", -2}, {FieldType::i16, "g_firstRow", -2},
    {FieldType::i32, "g_viewOriginX", -2}, {FieldType::i32, "g_viewOriginY", -2},
    {FieldType::i16, "abfrage_fuellen", -4},
    {FieldType::i16, "masstab", -4}, {FieldType::i16, "datei", -4}, {FieldType::i16, "bearbeiter", -4},
    {FieldType::i16, "datum", -4}, {FieldType::i16, "zeit", -4}, {FieldType::i16, "materialien", -4},
    {FieldType::i16, "skala", -4}, {FieldType::i16, "gitter", -4},
    {FieldType::i16, "info", -6},
    {FieldType::i16, "projekt_links", -6}, {FieldType::i16, "projekt_oben", -6},
    {FieldType::i16, "legende_links", -6}, {FieldType::i16, "legende_oben", -6},
    {FieldType::i16, "fuss", -10},
    {FieldType::i16, "breite_iso", -4}, {FieldType::i16, "breite_isoA", -4}, {FieldType::i16, "breite_isoB", -4},
    {FieldType::i16, "breite_isoC", -4}, {FieldType::i16, "temp_isoA", -4}, {FieldType::i16, "temp_isoB", -4},
    {FieldType::i16, "temp_isoC", -4},
    {FieldType::f32, "g_KrWerte[0]", -5}, {FieldType::f32, "g_KrWerte[1]", -5}, {FieldType::f32, "g_KrWerte[2]", -5},
    {FieldType::f32, "g_KrWerte[3]", -5}, {FieldType::f32, "g_KrWerte[4]", -5}, {FieldType::f32, "g_KrWerte[5]", -5},
    {FieldType::f32, "g_KrWerte[6]", -5}, {FieldType::f32, "g_KrWerte[7]", -5}, {FieldType::f32, "g_KrWerte[8]", -5},
    {FieldType::f32, "g_KrWerte[9]", -5}, {FieldType::f32, "g_KrWerte[10]", -5},
    {FieldType::f32, "g_KrWerte[11]", -5}, {FieldType::f32, "g_KrWerte[12]", -5},
    {FieldType::f32, "g_KrWerte[13]", -5},
    {FieldType::f32, "g_KrWerte[14]", -9}, {FieldType::f32, "g_KrWerte[15]", -9},
    {FieldType::f32, "g_KrWerte[16]", -9}, {FieldType::f32, "g_KrWerte[17]", -9},
    {FieldType::f32, "g_KrWerte[18]", -9}, {FieldType::f32, "g_KrWerte[19]", -9},
    {FieldType::f32, "g_KrWerte[20]", -9}, {FieldType::f32, "g_KrWerte[21]", -9},
    {FieldType::f32, "g_KrWerte[22]", -5}, {FieldType::f32, "g_KrWerte[23]", -5},
    {FieldType::f32, "g_KrWerte[24]", -5}, {FieldType::f32, "g_KrWerte[25]", -5},
    {FieldType::i32, "m_raster", -5},
    {FieldType::f32, "TprojektMin", -5}, {FieldType::f32, "TprojektMax", -5}, {FieldType::f32, "stromMin", -5},
    {FieldType::f32, "stromMax", -5}, {FieldType::f32, "TisoMin", -5}, {FieldType::f32, "TisoMax", -5},
    {FieldType::f32, "TisoSchritt", -5},
    {FieldType::i16, "tempFlag", -5}, {FieldType::i16, "stromFlag", -5}, {FieldType::i16, "isoFlag", -5},
}};

inline constexpr int kIsoWriteVersion = -12;
inline constexpr int kIsoHeaderBytes = 1024;
inline constexpr int kIsoLabelTextMax = 256;
inline constexpr int kIsoNotesMax = 2000;

struct IsoProject {
    int version = kIsoWriteVersion;
    std::array<FieldValue, kIsoHeadFields.size()> head{};
    std::array<bool, kIsoHeadFields.size()> present{};
    GridRecord grid;
    bool hasCouplings = true;       // cell couplings from version -8
    std::vector<CellRecord> cells;  // (nRows + 1) x (nCols + 1)
    std::vector<MaterialRecord> materials; // hatch already resolved for versions without one
    std::vector<std::int32_t> freeNumbers;
    std::string notes;                  // file bytes
    std::array<std::string, 3> infoLines;
    std::vector<LabelRecord> labels;
    bool hasFillKinds = false;
    std::vector<std::int32_t> fillKinds;
    std::vector<CadRecord> cadLines;
    bool hasPrintFont = false;
    FontRecord printFont;
    std::int32_t minMaxOFT = 0;
};

// First int16 of an .iso file: below 0 the old binary format, 0 or more the predecessor's.
bool isOldBinaryIso(std::string_view bytes);

// Throws ArchiveTruncated for a cut file, ArchiveFormatError for a version or count it cannot
// hold (a grid of 1000 or more cells per axis is IsoTooLarge).
class IsoTooLarge : public platform::ArchiveFormatError {
public:
    IsoTooLarge() : platform::ArchiveFormatError("grid too large") {}
};
IsoProject readIsoProject(std::string_view bytes);
std::string writeIsoProject(const IsoProject& p); // always version -12

// Predecessor program: R + 1 rows, C + 1 columns, 32 material records, cell bytes and temperatures.
struct ValdrixRecord {
    std::uint8_t flags = 0;
    double a = 0, b = 0;
    std::uint16_t temperature = 0;
    std::string name; // OEM bytes up to the NUL, trailing blanks removed
};

struct ValdrixProject {
    std::vector<std::uint16_t> rowHeights, columnWidths; // mm
    std::array<ValdrixRecord, 32> records;
    std::vector<std::int8_t> cellMaterial;      // rows outer
    std::vector<std::uint16_t> cellTemperature; // 1/100 degC
};

inline constexpr int kValdrixMaxCount = 999; // R or C of g_maxGridLines - 1 or more is refused
ValdrixProject readValdrixProject(std::string_view bytes);

// The predecessor's OEM code page (437) to Windows-1252 bytes, as the platform's OemToChar does.
std::string oemToAnsi(std::string_view oem);

} // namespace tarnix::files
