// Shared constants of the thermal program and the small path, file, date and number helpers.
#pragma once

#include <string>
#include <vector>

extern const char* const g_strND;
extern const char* const g_strAdiabat;
extern const char* const g_strInitF2d;
extern const char* const g_strDbKennung;
extern const char* const g_strOptionIni;
extern const char* const g_strWordExport;
extern const char* const g_strWordExportUf;
extern const char* const g_strWordExportPsi10077;
extern const char* const g_strWordExportPsi;
extern const char* const g_strWordExportPsiauto;
extern const char* const g_strWordExportUfauto;
extern const char* const g_strUfBmp;
extern const char* const g_strPsiBmp;
extern const char* const g_strBeispielD1Alu;
extern const char* const g_strBeispielD1AluGlas;
extern const char* const g_strBeispielD2HolzAlu;
extern const char* const g_strBeispielD3PVC;
extern const char* const g_strBeispielD3PVCGlas;
extern const char* const g_strBeispielD4Holz;
extern const char* const g_strBeispielD4HolzGlas;
extern const char* const g_strCopyF2d;
// The material database file in the program folder.
extern const char* const g_strMaterialDat;

// Section of the language file searched by every text lookup.
extern const char* const g_SprachSektion;
// Separators at which composed messages are translated piecewise (line feed, tab).
extern const char* const g_TextTrenner;

// Paths are Windows-style (backslashes) inside the program; platform/winpath.h maps them.

// Folder of the running program with a trailing backslash.
std::string GetProgrammPfad();
// Sets the folder GetProgrammPfad returns (start-up and tests); a missing trailing backslash is added.
void SetProgrammPfad(const std::string& ordner);
// Up to and including the last backslash; "\" when there is none.
std::string GetVerzeichnis(const std::string& pfad);
// After the last backslash; the whole path when there is none.
std::string GetDateiname(const std::string& pfad);
// From the last dot (included) to the end; "" without a dot.
std::string GetDateiendung(const std::string& pfad);
// The part before the last dot followed by endung; unchanged without a dot.
std::string ChangeDateiendung(const std::string& pfad, const std::string& endung);
// 1 when the file opens for reading.
int DateiExistiert(const std::string& pfad);
// Local date "%d.%m.%Y" and time "%H:%M".
std::string GetDatumText();
std::string GetUhrzeitText();
std::string IntToString(int n);
// x rounded half away from zero to n decimals (0..20); other n give x unchanged.
double Runden(double x, int n);
// Runden (x, decimals) as fixed-point text without surrounding blanks.
std::string DoubleToString(int decimals, double x);
// Full paths of the files in the pattern's folder whose ending equals the pattern's (case-sensitive).
void GetDateienMitEndung(const std::string& muster, std::vector<std::string>& liste);
