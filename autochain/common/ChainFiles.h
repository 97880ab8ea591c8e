// The files through which the programs of the automation chain talk to each other: the layer list
// the DXF converter leaves in the work folder, the installed material list, the drawing's stored
// assignment and the assignment file for the thermal program's unattended run.
//
// All of them are private-profile files read and written through platform/profile.h (Windows-1252,
// CR LF, names without regard to case). Each writer replaces its whole file at once, and only
// when the content changes, so a killed writer never leaves half a file. Values are kept as the texts the
// users typed; numbers that a program has to interpret are parsed here in the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chain {

// Layer names of the drawing frame; compared with case. The first is the older spelling.
inline constexpr std::string_view kFrameLayerOld = "TALU_ZRAHMEN";
inline constexpr std::string_view kFrameLayer = "TARNIX_DRAWINGFRAME";
// Material cell text of a row whose values the user gives, and the name stored for it.
inline constexpr std::string_view kUserDefinedMaterial = "benutzerdefiniert..";
inline constexpr std::string_view kUserDefinedStored = "n\\a";
// The thermal program's automatic air material, taken for every air row.
inline constexpr std::string_view kAutoAirMaterial = "Luft 10077-2 (Auto)";
// MATERIAL and TYP value of the frame entry of the assignment file.
inline constexpr std::string_view kFrameMaterial = "ZRAHMEN";
// Places of the editor's material table.
inline constexpr int kMaxMaterials = 501;
// FILES entries the unattended run reads ("0" to "49").
inline constexpr int kMaxRunLayers = 50;
// Longest value each reader takes (the buffers of the two programs, less the terminator).
inline constexpr std::uint32_t kEditorValueSize = 2048;
inline constexpr std::uint32_t kRunValueSize = 500;

bool isFrameLayer(std::string_view layer);
// A row's identity: the layer name immediately followed by the colour text.
std::string layerKey(std::string_view layer, std::string_view color);
bool layerKeysEqual(std::string_view a, std::string_view b);

// Files of the chain beside its programs. `programFolder` ends with a separator.
struct ChainPaths {
    std::string programFolder;
    std::string workFolder() const { return programFolder + "data"; }
    std::string layersIni() const { return programFolder + "data\\layers.ini"; }
    std::string assignIni() const { return programFolder + "data\\zuordnung.ini"; }
    std::string materialIni() const { return programFolder + "isomat.ini"; }
};

// The path with its extension replaced by `suffix` (appended when it has none): "C:\\p\\a.DXF" and
// "_I.wmf" give "C:\\p\\a_I.wmf".
std::string changeFileExt(std::string_view path, std::string_view suffix);
// The drawing's path with its extension replaced by ".ini".
std::string drawingIniPath(std::string_view dxfFile);

// True for a name that, joined to the work folder, names a file directly inside it: a bare
// file name, not "." or "..", no control characters.
bool isWorkFolderFileName(std::string_view name);

// True when the work folder is a symbolic link. The chain then refuses to work there: its
// clean-up and its files would reach into the link's target.
bool isLinkedFolder(std::string_view folder);
inline constexpr const char* kLinkedWorkFolderMessage =
    "Der Arbeitsordner data ist eine Verknüpfung (symbolischer Link) und wird nicht verwendet; "
    "legen Sie an seiner Stelle einen Ordner data an.";

// ---- layer list data\layers.ini ----
struct LayerListEntry {
    std::string layer;
    std::string color;
};
// The entries of LAYERS "0" to n-1 with their COLORS; a missing file gives none.
std::vector<LayerListEntry> readLayerList(std::string_view file);
// Writes the entries in place of the old file. False when the write failed.
bool writeLayerList(std::string_view file, const std::vector<LayerListEntry>& entries);

// ---- material list isomat.ini ----
struct TMaterial {
    std::string Name;
    std::string Leitfaehigkeit;
    std::string Emission;
    std::string Typ;
};
// At most kMaxMaterials entries; the rest of a longer list is not read.
std::vector<TMaterial> readMaterialList(std::string_view file);
// Writes the list in place of the old file (the installed list is made this way). False when
// the write failed.
bool writeMaterialList(std::string_view file, const std::vector<TMaterial>& materials);

// ---- stored assignment and assignment file ----

// One row of the editor's layer table, as its cells hold it (material "benutzerdefiniert..").
struct AssignmentRow {
    std::string layer;
    std::string color;
    std::string material;
    std::string lambda;
    std::string emission;
    std::string type;
};

struct AirPoints {
    std::string aussenx;
    std::string ausseny;
    std::string innenx;
    std::string inneny;
};

struct SurfacePoint {
    std::string x;
    std::string y;
};

struct StoredAssignment {
    std::vector<AssignmentRow> rows; // frame entries left out
    AirPoints air;
    std::string tempAussen = "-5";
    std::string tempInnen = "20";
    // numbers formatted "0.00"; blank points and texts that are no number as they stand
    std::vector<SurfacePoint> points;
};

// Reads the drawing's own ini; false (and `out` untouched) when it does not exist.
bool readStoredAssignment(std::string_view file, StoredAssignment& out);
// Writes all rows in place of the old file. False when the write failed.
bool writeStoredAssignment(std::string_view file, const StoredAssignment& data);

struct AssignmentFile {
    std::string frameColor;
    std::vector<AssignmentRow> rows; // in import order
    AirPoints air;
    std::string tempAussen;
    std::string tempInnen;
    std::string rse = "0.04";
    std::string rsi1 = "0.13";
    std::string rsi2 = "0.25";
    std::vector<SurfacePoint> points;
};

// MATERIAL value written for a row.
std::string materialValue(const AssignmentRow& row, bool airRule);
// Writes data\zuordnung.ini in place of the old file. False when the write failed.
bool writeAssignmentFile(std::string_view file, const AssignmentFile& data);

// A text with a decimal comma that is otherwise one number, with a point in its place; every
// other text unchanged. Keeps a typed "0,13" from being read as 0 by the thermal program.
std::string normalizeDecimal(std::string_view text);

// ---- the assignment file as the thermal program's unattended run reads it ----
struct RunLayer {
    std::string file; // relative to the work folder
    std::string material;
    std::string type;
    double leitf = 0.0; // a value of 0 or less already raised to 0.001
    double emission = 0.0;
};

struct RunAssignment {
    double tempAussen = -5.0;
    double tempInnen = 20.0;
    std::vector<RunLayer> layers; // FILES "0" upward until "ENDE", at most kMaxRunLayers
    double aussenx = -1.0;
    double ausseny = -1.0;
    double innenx = -1.0;
    double inneny = -1.0;
    double rse = 0.04;
    double rsi = 0.13;
    std::vector<SurfacePoint> points; // as readRunSurfacePoints gives them
    // A FILES entry that would leave the work folder; the run must refuse the assignment.
    std::string badFile;
};

// Reads the assignment file the way the run does (values cut to 499 characters, numbers read
// like atof). False when the file does not exist.
bool readRunAssignment(std::string_view file, RunAssignment& out);

// The surface points of the assignment file as the run reads them: the texts of "x1"/"y1",
// "x2"/"y2", ... (cut to 499 characters) while either key of a point is there; the missing one
// reads "-99". The file is read once for the whole list.
std::vector<SurfacePoint> readRunSurfacePoints(std::string_view file);

// ---- the converter's per-layer drawings ----
// The converter's drawings begin with a DXF comment naming it; the run takes no other drawing.
inline constexpr std::string_view kConverterMarkerLine = "999";
inline constexpr std::string_view kConverterMarkerText = "TARNIX DXF 1";
// The opening lines of a converter drawing (CR LF line ends).
std::string converterMarker();
// True when the bytes begin with the marker (CR LF or LF line ends).
bool isConverterDrawing(std::string_view bytes);

} // namespace chain
