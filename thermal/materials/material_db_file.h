// The material database file (default MATERIAL.DAT): a 10-byte header and one 159-byte record per
// material; the older headerless layout has 157-byte records without the hatch number. Also the
// path file mat.ini and the replacement database mat_db.dat beside the program.
//
// CKelApp::ReadMatIni, CKelApp::WriteMatIni, CKelApp::LoadMaterialDatabase and
// CKelApp::UpgradeMaterialDatabase of the application object forward to the functions here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMATERIAL;

// Path of the material database; set once at start-up.
extern std::string g_MaterialDbPath;

namespace materials {

inline constexpr std::size_t kDbHeaderSize = 10;
inline constexpr std::size_t kRecordSize = 159;
inline constexpr std::size_t kOldRecordSize = 157;
inline constexpr std::size_t kNameWidth = 31;
inline constexpr std::size_t kGroupWidth = 21;
inline constexpr std::size_t kRemarkWidth = 41;

// "$$*DB1*$$" followed by one zero byte.
std::array<std::uint8_t, kDbHeaderSize> DbHeader();

// The record bytes of a material (texts cut to 30, 20 and 40 Windows-1252 bytes, doubles narrowed
// to float32, flag and hatch number as their low 16 bits).
std::array<std::uint8_t, kRecordSize> EncodeMaterialRecord(const CMATERIAL& m);

// A material from record bytes; bytes beyond the end of data read as zero. With oldLayout the
// record has no hatch number and the hatch is 0. Number, area and heat flow are 0.
CMATERIAL DecodeMaterialRecord(std::string_view data, bool oldLayout);

// What a file holds.
enum class DbFileKind {
    Current,  // starts with the header
    OldLayout, // headerless, a whole number of plausible 157-byte records (also an empty file)
    Unknown,  // neither: not converted, not touched
};
DbFileKind ClassifyDbFile(std::string_view bytes);

// The records of a current-layout file; a trailing partial record counts as one more.
std::vector<CMATERIAL> ParseCurrentDb(std::string_view bytes);
// The records of an old-layout file with the hatch numbers 2, 3, ..., 20, 2, 3, ... they receive.
std::vector<CMATERIAL> ParseOldDb(std::string_view bytes);
// A complete current-layout file of these materials.
std::string SerializeDb(const std::vector<const CMATERIAL*>& materials);

// mat.ini in programFolder: the first line (at most 249 characters, without its line end) becomes
// g_MaterialDbPath and is returned; a missing file returns "" and leaves the path alone.
std::string ReadMatIni(const std::string& programFolder);
// Writes g_MaterialDbPath without a line end into mat.ini; returns false when that fails.
bool WriteMatIni(const std::string& programFolder);
// Writes any path into mat.ini (the browser's "Pfad" command).
bool WriteMatIniPath(const std::string& programFolder, const std::string& path);

// The start-up choice of g_MaterialDbPath. autoMode: MATERIAL.DAT in the program folder, restored
// from its ".bak" copy; otherwise mat.ini, else MATERIAL.DAT (and mat.ini written).
void ChooseMaterialDbPath(const std::string& programFolder, bool autoMode);

// Takes over mat_db.dat, converts an old-layout file and loads g_DatabaseMaterials.
// 1 after a load, a conversion or the creation of an empty database; 0 when the file cannot be
// read or is no material database (reported; the file is left as it is), and when a missing file
// cannot be created (reported with the path tried).
int LoadMaterialDatabase(const std::string& programFolder);

// Converts the old-layout file at g_MaterialDbPath (the original is kept as path + ".old") and
// appends its records to g_DatabaseMaterials. false when it could not be written.
bool UpgradeMaterialDatabase(const std::string& bytes);

} // namespace materials

// Writes g_DatabaseMaterials to g_MaterialDbPath (through a temporary file). A missing file is
// created. 1 on success; 0 after a failure, which is reported by a message box.
int SaveMaterialDatabase();
