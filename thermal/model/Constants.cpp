/*
 * Defines the program's fixed texts and relative file paths, and answers small questions about
 * paths, files, dates and numbers. The path functions work on text alone: folder and name are
 * split at the last separator, endings at the last dot. DateiExistiert and GetDateienMitEndung go
 * to the disk and map their path through platform::resolvePath first. DoubleToString prints what
 * Runden returns, so shown and computed values round alike. The one piece of changing state is the
 * program folder kept in s_programmPfad.
 */
#include "thermal/model/Constants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/numbers.h"
#include "platform/winpath.h"

const char* const g_strND = "**** ND ****";
const char* const g_strAdiabat = "****ADIABAT****";
const char* const g_strInitF2d = "Init.f2d";
const char* const g_strDbKennung = "$$*DB1*$$";
const char* const g_strOptionIni = "option.ini";
const char* const g_strWordExport = "Vorlagen\\WordExport.docx";
const char* const g_strWordExportUf = "Vorlagen\\WordExport_Uf.docx";
const char* const g_strWordExportPsi10077 = "Vorlagen\\WordExport_Psi10077.docx";
const char* const g_strWordExportPsi = "Vorlagen\\WordExport_Psi.docx";
const char* const g_strWordExportPsiauto = "Vorlagen\\WordExport_Psiauto.docx";
const char* const g_strWordExportUfauto = "Vorlagen\\WordExport_Ufauto.docx";
const char* const g_strUfBmp = "Uf.bmp";
const char* const g_strPsiBmp = "Psi.bmp";
const char* const g_strBeispielD1Alu = "Beispiele\\1_Beispiele_Tarnix\\10077_2_Validierung\\10077_D1_Alu.f2d";
const char* const g_strBeispielD1AluGlas =
    "Beispiele\\1_Beispiele_Tarnix\\10077_2_Validierung\\10077_D1_Alu_glas.f2d";
const char* const g_strBeispielD2HolzAlu =
    "Beispiele\\1_Beispiele_Tarnix\\10077_2_Validierung\\10077_D2_Holz_Alu.f2d";
const char* const g_strBeispielD3PVC = "Beispiele\\1_Beispiele_Tarnix\\10077_2_Validierung\\10077_D3_PVC.f2d";
const char* const g_strBeispielD3PVCGlas =
    "Beispiele\\1_Beispiele_Tarnix\\10077_2_Validierung\\10077_D3_PVC_glas.f2d";
const char* const g_strBeispielD4Holz =
    "Beispiele\\1_Beispiele_Tarnix\\10077_2_Validierung\\10077_D4_Holz.f2d";
const char* const g_strBeispielD4HolzGlas =
    "Beispiele\\1_Beispiele_Tarnix\\10077_2_Validierung\\10077_D4_Holz_glas.f2d";
const char* const g_strCopyF2d = "copy.f2d";
const char* const g_strMaterialDat = "MATERIAL.DAT";

const char* const g_SprachSektion = "Texte";
const char* const g_TextTrenner = "\n\t";

namespace {

// Empty means not known yet: GetProgrammPfad then asks the platform and keeps the answer.
std::string s_programmPfad;

// Folder separators: the program's own paths use backslashes, paths from the host use slashes.
std::size_t LastSeparator(const std::string& pfad) {
    return pfad.find_last_of("\\/");
}

} // namespace

std::string GetProgrammPfad() {
    if (s_programmPfad.empty()) s_programmPfad = platform::programFolder();
    return s_programmPfad;
}

// An empty folder is stored as it is, which makes the next GetProgrammPfad ask the platform again.
void SetProgrammPfad(const std::string& ordner) {
    s_programmPfad = ordner;
    if (!s_programmPfad.empty() && s_programmPfad.back() != '\\' && s_programmPfad.back() != '/')
        s_programmPfad += '/';
}

std::string GetVerzeichnis(const std::string& pfad) {
    const std::size_t p = LastSeparator(pfad);
    return p == std::string::npos ? std::string("\\") : pfad.substr(0, p + 1);
}

std::string GetDateiname(const std::string& pfad) {
    const std::size_t p = LastSeparator(pfad);
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

std::string GetDateiendung(const std::string& pfad) {
    const std::size_t p = pfad.rfind('.');
    return p == std::string::npos ? std::string() : pfad.substr(p);
}

// The old dot is cut off with the ending, so endung brings its own: "copy.f2d" with ".bmp" gives
// "copy.bmp".
std::string ChangeDateiendung(const std::string& pfad, const std::string& endung) {
    const std::size_t p = pfad.rfind('.');
    return p == std::string::npos ? pfad : pfad.substr(0, p) + endung;
}

int DateiExistiert(const std::string& pfad) {
    std::ifstream f(platform::resolvePath(pfad), std::ios::binary);
    return f.is_open() ? 1 : 0;
}

namespace {
std::string FormatNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    // strftime returns 0 when the text does not fit into buf; the result is then an empty string.
    const std::size_t n = std::strftime(buf, sizeof(buf), format, &tm);
    return std::string(buf, n);
}
} // namespace

std::string GetDatumText() {
    return FormatNow("%d.%m.%Y");
}

std::string GetUhrzeitText() {
    return FormatNow("%H:%M");
}

std::string IntToString(int n) {
    return std::to_string(n);
}

double Runden(double x, int n) {
    if (n < 0 || n > 20 || !std::isfinite(x) || x == 0.0) return x;
    // Round the value as it reads with 15 significant digits, so that 0.15 and 1.005 round the
    // way they are written rather than the way their binary approximations lie.
    char buf[40];
    // One digit before the point and 14 after it: 1.005 becomes "1.00500000000000e+00". The sign
    // is left out here and put back at the end.
    const auto res = std::to_chars(buf, buf + sizeof(buf), std::fabs(x), std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    std::string ziffern = text.substr(0, 1) + text.substr(2, e - 2); // 15 digits
    int exponent = 0;
    // from_chars accepts a minus but no leading plus, so a '+' in the exponent is skipped.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // For 1.005 and n = 2 this is 0 + 1 + 2 = 3: "100" stays, the next digit 5 rounds it up to
    // "101", and "101e-2" reads back as 1.01.
    const int behalten = exponent + 1 + n; // digits that stay
    if (behalten >= static_cast<int>(ziffern.size())) return x;
    // The first digit lies at least two places behind the last decimal kept, so it cannot round
    // up: 0.004 with n = 1 gives -1.
    if (behalten < 0) return 0.0;
    const bool aufrunden = ziffern[static_cast<std::size_t>(behalten)] >= '5';
    std::string kopf =
        behalten > 0 ? ziffern.substr(0, static_cast<std::size_t>(behalten)) : std::string(1, '0');
    if (aufrunden) {
        int i = static_cast<int>(kopf.size()) - 1;
        // Carries through trailing nines: 9.99 with n = 1 keeps "99", which turns into "00" and
        // gets a leading 1, so "100e-1" is 10.
        while (i >= 0 && kopf[static_cast<std::size_t>(i)] == '9')
            kopf[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kopf = "1" + kopf;
        else
            ++kopf[static_cast<std::size_t>(i)];
    }
    const std::string zahl = kopf + "e" + std::to_string(-n);
    double betrag = 0.0;
    std::from_chars(zahl.data(), zahl.data() + zahl.size(), betrag);
    // Keeps -0.04 with n = 1 from becoming a negative zero, which would print as "-0.0".
    if (betrag == 0.0) return 0.0;
    return x < 0 ? -betrag : betrag;
}

std::string DoubleToString(int decimals, double x) {
    const std::string text = platform::formatC("%-10.*f", decimals, Runden(x, decimals));
    const std::size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

// Of the pattern's file name only the ending counts: "Beispiele\*.f2d" lists the .f2d files
// directly in that folder. Without an ending, or when the folder cannot be opened, the list comes
// back empty.
void GetDateienMitEndung(const std::string& muster, std::vector<std::string>& liste) {
    liste.clear();
    const std::string endung = GetDateiendung(muster);
    if (endung.empty()) return;
    const std::string ordner = GetVerzeichnis(muster);
    std::error_code ec;
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(platform::resolvePath(ordner), ec)) {
        if (!eintrag.is_regular_file(ec)) continue;
        const std::string name = eintrag.path().filename().string();
        if (GetDateiendung(name) == endung) namen.push_back(name);
    }
    // The directory iterator promises no order, so sorting makes the list repeatable.
    std::sort(namen.begin(), namen.end());
    for (const auto& name : namen)
        liste.push_back(ordner + name);
}
