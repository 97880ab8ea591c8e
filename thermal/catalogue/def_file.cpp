// Definition files of the detail catalogue: reading and writing the line lists, the fields of a
// line, the record lookups, the line builders of the editors and the variant names.
#include "thermal/catalogue/czkw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/model/Constants.h"

namespace {

// Strips spaces and tabs at both ends and nothing else. A blank string leaves a equal to b and so
// gives an empty result.
std::string Trim(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t a = 0, b = s.size();
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

// The width 3 never pads, because the shortest result, such as 0.00, already has four characters.
std::string Real(double v) {
    return platform::formatC("%3.2lf", v);
}

// Range("S", 1, 2, 3, 4) gives "S;1;2;3;4;". With an empty type the text starts with a semicolon,
// which the width and height builders cut off with substr(1).
std::string Range(const char* typ, int r0, int c0, int r1, int c1) {
    return std::string(typ) + ";" + std::to_string(r0) + ";" + std::to_string(c0) + ";" + std::to_string(r1) +
           ";" + std::to_string(c1) + ";";
}

// These are the keys RechneFRSI and RechnePSI hand to AddResultLine. A new result key has to be
// added here as well, or RemoveResultLines leaves its old records in the script and they pile up
// with each calculation.
bool IsResultKey(const std::string& key) {
    static const std::array<const char*, 14> keys = {"TSI", "TI",  "TE",  "FRSI", "U1",   "U2", "L1",
                                                     "L2",  "PSI", "DT1", "DT2",  "QGES", "PH", "PB"};
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

} // namespace

// Fields count from 1, and a field exists only if a semicolon closes it: "D;12;5" has field 2
// "12", but field 3 reads as empty. Callers therefore cannot tell a missing field from an empty
// one.
std::string GetDefField(const std::string& zeile, int n) {
    if (n < 1) return {};
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const size_t p = zeile.find(';', start);
        if (p == std::string::npos) return {};
        start = p + 1;
    }
    const size_t end = zeile.find(';', start);
    if (end == std::string::npos) return {};
    return Trim(zeile.substr(start, end - start));
}

// Field 1, the record type, cannot be replaced: n below 2 returns the line as it is. Missing
// fields are filled with semicolons, so setting field 4 of "D;12;" to "x" gives "D;12;;x;".
std::string SetDefField(const std::string& zeile, int n, const std::string& text) {
    if (n < 2) return zeile;
    size_t start = 0;
    std::string z = zeile;
    for (int i = 1; i < n; ++i) {
        size_t p = z.find(';', start);
        if (p == std::string::npos) {
            z += ";";
            p = z.size() - 1;
        }
        start = p + 1;
    }
    const size_t end = z.find(';', start);
    if (end == std::string::npos) return z.substr(0, start) + text + ";";
    return z.substr(0, start) + text + z.substr(end);
}

// k counts from 1 among the lines of this type alone, since the counter rises only after the type
// has matched. An empty string means there is no such record.
std::string FindRecord(const CDefLines& zeilen, const std::string& typ, int k) {
    int gefunden = 0;
    for (const auto& z : zeilen)
        if (GetDefField(z, 1) == typ && ++gefunden == k) return z;
    return {};
}

void RemoveEmptyLines(CDefLines& zeilen) {
    std::erase_if(zeilen, [](const std::string& z) { return Trim(z).empty(); });
}

// Drops what ApplyRecords appended for an inserted object in an earlier run, so that applying a
// script twice does not double those records.
void RemoveInsertedLines(CDefLines& zeilen) {
    std::erase_if(zeilen, [](const std::string& z) { return z.find(";eingefügt;") != std::string::npos; });
}

void RemoveResultLines(CDefLines& zeilen) {
    std::erase_if(zeilen, [](const std::string& z) { return IsResultKey(GetDefField(z, 1)); });
}

// The name comes back as the record holds it, without a folder; PrepareObject puts the folder of
// the script in front.
std::string GetObjectDefName(const CDefLines& zeilen) {
    const std::string o = FindRecord(zeilen, "O", 1);
    if (o.empty()) return {};
    return ChangeDateiendung(GetDefField(o, 4), ".def");
}

// "x\i_a.def" becomes "x\w_a.def". A name without the prefix comes back unchanged, and
// ApplyMaterialFile compares the two to see whether there is a variant.
std::string ToBridgeVariantName(const std::string& pfad) {
    const std::string name = GetDateiname(pfad);
    if (name.rfind("i_", 0) != 0) return pfad;
    return pfad.substr(0, pfad.size() - name.size()) + "w_" + name.substr(2);
}

bool IsBridgeVariantName(const std::string& pfad) {
    return GetDateiname(pfad).rfind("w_", 0) == 0;
}

// MakeWidthDefLine(0, 1, 2, 3, "-5", 1) gives "B;0;1;2;3;-5;1;". WidthOrHeight reads the offset
// from field 6 and takes a 1 in field 7 as the request to mirror.
std::string MakeWidthDefLine(int r0, int c0, int r1, int c1, const std::string& offset, int bereich) {
    return "B;" + Range("", r0, c0, r1, c1).substr(1) + offset + ";" + (bereich ? "1;" : "0;");
}

std::string MakeHeightDefLine(int r0, int c0, int r1, int c1, const std::string& offset, int bereich) {
    return "H;" + Range("", r0, c0, r1, c1).substr(1) + offset + ";" + (bereich ? "1;" : "0;");
}

std::string MakeSplitDefLine(int r0, int c0, int r1, int c1, double groesse) {
    return Range("S", r0, c0, r1, c1) + Real(groesse) + ";";
}

std::string MakePictureDefLine(int r0, int c0, int r1, int c1) {
    return Range("P", r0, c0, r1, c1);
}

std::string MakeFrsiDefLine(int r0, int c0, int r1, int c1) {
    return Range("F", r0, c0, r1, c1);
}

std::string MakeQgesDefLine(int r0, int c0, int r1, int c1) {
    return Range("Q", r0, c0, r1, c1);
}

std::string MakeMaterialQgesDefLine(const std::string& m1, const std::string& m2, const std::string& m3) {
    return "QM;" + m1 + ";" + m2 + ";" + m3 + ";";
}

// The mark changes the meaning of fields 2 and 3: with it PsiTerm reads them as coordinates,
// without it as markers.
std::string MakeUPointDefLine(int zeile, int spalte, double winkel, bool eingefuegt) {
    return "U;" + std::to_string(zeile) + ";" + std::to_string(spalte) + ";" + Real(winkel) + ";" +
           (eingefuegt ? "eingefügt;" : "");
}

// A negative row alone decides for the letters; the column is then ignored. MakeLengthDefLine(-1,
// 0, 4, 5, 0, false) gives "V;l;l;4;5;0.00;", and PsiTerm works out the lettered end from the
// grid.
std::string MakeLengthDefLine(int r1, int c1, int r2, int c2, double winkel, bool eingefuegt) {
    std::string z = "V;";
    z += r1 < 0 ? "l;l;" : std::to_string(r1) + ";" + std::to_string(c1) + ";";
    z += r2 < 0 ? "a;a;" : std::to_string(r2) + ";" + std::to_string(c2) + ";";
    return z + Real(winkel) + ";" + (eingefuegt ? "eingefügt;" : "");
}

std::string MakeObjectDefLine(int zeile, int spalte, const std::string& datei) {
    return "O;" + std::to_string(zeile) + ";" + std::to_string(spalte) + ";" + datei + ";";
}

std::string MakeReiterDefLine(bool spalte, int marker) {
    return std::string("E;") + (spalte ? "X;" : "Y;") + std::to_string(marker) + ";";
}

// Takes the fewest decimals that read back within a millionth of the value: with minStellen 2,
// 0.035 fails at two decimals and ends as "0.035". A minStellen above 9 skips the loop and gives
// an empty string.
std::string FormatDefValue(double wert, int minStellen) {
    std::string text;
    for (int stellen = minStellen; stellen <= 9; ++stellen) {
        text = platform::formatC("%3.*lf", stellen, wert);
        // projects keep material values in single precision: 0.035 comes back as 0.035000000149
        if (std::fabs(platform::atofC(text) - wert) <= 1e-6 * std::fabs(wert)) break;
    }
    return text;
}

// ---- files ----

int Czkw::ReadDefFile(const std::string& pfad, CDefLines& zeilen) {
    // The dialog CEditorZKW_Art tells the two failures apart by the end of the protocol line, so
    // the wording matters.
    if (!DateiExistiert(pfad)) {
        std::error_code ec;
        if (!std::filesystem::exists(platform::resolvePath(pfad), ec)) {
            AddProtocolLine("Def-Datei " + pfad + " nicht gefunden.");
            return -1;
        }
        AddProtocolLine("Def-Datei " + pfad + " konnte nicht geöffnet werden.");
        return -1;
    }
    std::string bytes;
    try {
        bytes = platform::readFileBytes(platform::resolvePath(pfad));
    } catch (const std::exception&) {
        AddProtocolLine("Def-Datei " + pfad + " konnte nicht geöffnet werden.");
        return -1;
    }
    // Cleared only once the bytes are there; a failed read leaves the caller's lines as they were.
    zeilen.clear();
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = bytes.size();
        std::string z = bytes.substr(start, end - start);
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.push_back(platform::cp1252ToUtf8(z));
        start = end + 1;
    }
    // "a\r\nb" yields "a", "b" and an empty line. Callers that write the lines back remove
    // trailing empty ones first, otherwise the file would grow by a line with each round.
    zeilen.emplace_back();
    return 1;
}

int Czkw::WriteDefFile(const std::string& pfad, const CDefLines& zeilen) {
    std::string bytes;
    for (const auto& z : zeilen)
        bytes += platform::utf8ToCp1252(z) + "\r\n";
    try {
        platform::writeFileReplacing(platform::resolvePath(pfad), bytes);
    } catch (const std::exception&) {
        AddProtocolLine(pfad + " konnte nicht gespeichert werden.");
        return -1;
    }
    return 1;
}
