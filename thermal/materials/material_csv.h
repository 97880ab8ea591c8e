// The material CSV exchange: ";"-separated Windows-1252 text for a spreadsheet, one material per
// line with a header line, numbers with a decimal comma and three-digit exponents.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CMATERIAL;

// Type texts of the columns "Wärmetransport", "TemperaturTyp" and "WärmeleistungsTyp".
std::string TransportTypeText(short code);
short TransportTypeFromText(std::string_view text); // unknown text: 1
std::string PowerTypeText(short code);
short PowerTypeFromText(std::string_view text); // unknown text: -1
std::string TemperatureModeText(short code);
short TemperatureModeFromText(std::string_view text); // unknown text: -1

// "%e" with a decimal comma ("1,600000e-001"); zero is "0,00E+00". Digits are added where six
// decimals would not read back as the same value (at float precision for a float value).
std::string FormatCsvNumber(double value);

namespace materials {

// The header line without its line end (UTF-8).
extern const char* const kCsvHeader;

// The whole export file (Windows-1252, LF line ends) of the database list.
std::string MaterialsCsvBytes();

struct CsvParseResult {
    std::vector<CMATERIAL> rows; // in file order
    int incompleteRows = 0;      // non-empty lines with fewer than 23 fields
};
// Reads every line of a CSV file; a first line beginning with "Gruppe" is the header.
CsvParseResult ParseMaterialsCsv(std::string_view bytes);

struct CsvImportResult {
    int added = 0;
    int incompleteRows = 0;
};
// Appends every row whose name is not yet in g_DatabaseMaterials.
CsvImportResult ImportMaterialsCsvBytes(std::string_view bytes);

// The two commands after their file dialogs: write or read the file and show the count (caption
// "Excel Import"). A file that cannot be written or read is reported and nothing changes.
bool ExportMaterialsCsvFile(const std::string& path);
bool ImportMaterialsCsvFile(const std::string& path);

// The count messages of the two commands (shown as they stand, not localised).
std::string CsvExportMessage(int count);
std::string CsvImportMessage(const CsvImportResult& result);

} // namespace materials
