/*
 * Writes the two work files of the text export: PRINTFIL.$$$ with ten header lines and
 * LPOSFILE.$$$ with records of 48 bytes. WritePreFile checks the numbers, writes the header file,
 * then walks the items and keeps the current title while small lambdas put out the records through
 * PreFile. Failures inside PreFile are thrown and end the walk, whereas an unreadable long text
 * only sets a flag and the walk goes on. The number check and the character cut also serve the
 * library writers.
 */
#include "tenderexport/gaebaufb.h"

#include "platform/codepage.h"
#include "tenderexport/numfmt.h"
#include "tenderexport/prefile.h"
#include "tenderexport/ungaeb_ini.h"
#include "tenderexport/zus_fnc.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace lvexport {

namespace detail {

// Both targets are single-byte code pages, so later cuts by byte count, such as the 30 of the
// short text, cannot split a character. Cuts made before this conversion need CutChars.
std::string ItemText8(const TMyGaeb& gaeb, const std::string& utf8) {
    return gaeb.Zeichensatz == 0 ? platform::utf8ToCp850(utf8) : platform::utf8ToCp1252(utf8);
}

// Moves on by whole characters and cuts at the byte reached: "Häuser" with n = 2 gives "Hä", which
// is three bytes. A shorter text comes back whole.
std::string CutChars(const std::string& utf8, std::size_t n) {
    std::size_t pos = 0, count = 0;
    while (pos < utf8.size() && count < n) {
        platform::decodeUtf8(utf8, pos);
        ++count;
    }
    return utf8.substr(0, pos);
}

namespace {

// Counted in thousandths, so the largest quantity is 99,999,999.999 units.
constexpr int64_t kMaxQuantityField = 99999999999; // eleven figures

// Opens the file afresh and throws on a failed open or write, so that the one catch block in
// WritePreFile deals with both.
class PreFile {
public:
    explicit PreFile(const std::string& path) : f_(NativePath(path), std::ios::binary | std::ios::trunc) {
        if (!f_) throw EInOutError("Datei " + path + " kann nicht erstellt werden.");
    }

    // The record takes at most 40 bytes of the text; DoStrPCopy drops the rest, which is why long
    // lines must be wrapped beforehand.
    void put(char kind, const std::string& text8) {
        LPosFileRecord r;
        r.iTyp = kind == 'P' || kind == 'G' || kind == 'I' ? 0 : 1;
        r.cArt = kind;
        DoStrPCopy(r.szText, text8);
        write(r);
    }

    // Puts the unit into bytes 0 to 5 of the text and the quantity in thousandths into bytes 6 to
    // 16: 12.5 becomes 00000012500. A negative quantity, or one beyond eleven figures, throws and
    // so ends the whole file.
    void quantity(const std::string& unit8, double menge) {
        int64_t q = 0;
        if (!ThousandthsOf(menge, q) || q < 0 || q > kMaxQuantityField)
            throw Exception("Die Menge " + FormatGeneral(menge) + " passt nicht in das Mengenfeld.");
        LPosFileRecord r;
        r.iTyp = 1;
        r.cArt = 'E';
        // Zeros first: a unit shorter than six bytes is then padded, and the text ends right after
        // the figures.
        FillszText(r, '\0');
        std::memcpy(r.szText, unit8.data(), std::min<std::size_t>(unit8.size(), 6));
        char digits[16];
        std::snprintf(digits, sizeof digits, "%011lld", static_cast<long long>(q));
        std::memcpy(r.szText + 6, digits, 11);
        write(r);
    }

private:
    // Lays the record out byte by byte, so neither the padding of the struct nor the byte order of
    // the machine matters: the type in bytes 0 to 3, lowest first, the kind in byte 4, the text in
    // 5 to 45, and two zeros.
    void write(const LPosFileRecord& r) {
        char bytes[48] = {};
        const uint32_t t = static_cast<uint32_t>(r.iTyp);
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((t >> (8 * i)) & 0xFF);
        bytes[4] = r.cArt;
        std::memcpy(bytes + 5, r.szText, 41);
        f_.write(bytes, 48);
        if (!f_) throw EInOutError("Schreibfehler in LPOSFILE.$$$");
    }

    std::ofstream f_;
};

} // namespace

// The result is always false, so that a check can report and return in one statement.
bool RefuseTender(const std::string& why) {
    Message__Dlg(why + " Die Ausschreibung wird nicht geschrieben.", mtError, mbOK);
    return false;
}

// Runs before anything is written, so a refused bill leaves no half-made file. A position ahead of
// the first title opens title 1 by itself: one such position followed by 99 titles is refused,
// since the last title would be number 100.
bool OrdinalNumbersFit(const TMyGaeb& gaeb) {
    constexpr int32_t kMaxLevel = 99, kMaxPosition = 9999;
    if (gaeb.GewerkNr < 0 || gaeb.GewerkNr > kMaxLevel)
        return RefuseTender("Die Gewerknummer " + std::to_string(gaeb.GewerkNr) +
                      " passt nicht in die Ordnungszahl (zwei Stellen, 0 bis 99).");
    int32_t title = 0;
    bool open = false;
    for (const TMyPosition* p : gaeb.Positionen) {
        if (!p) continue;
        const bool position =
            p->Art == artNormal || p->Art == artEventual || p->Art == artAlternativ || p->Art == artGrund;
        if (p->Art == artTitel || (position && !open)) {
            ++title;
            open = true;
            if (title > kMaxLevel)
                return RefuseTender("Der " + std::to_string(title) +
                              ". Titel passt nicht in die Ordnungszahl (zwei Stellen, höchstens 99 Titel).");
        }
        if (position && (p->PosNr < 0 || p->PosNr > kMaxPosition))
            return RefuseTender("Die Positionsnummer " + std::to_string(p->PosNr) + " in Titel " + std::to_string(title) +
                          " passt nicht in die Ordnungszahl (vier Stellen, 0 bis 9999).");
    }
    return true;
}

// Mode and target matter only for the header file; the records depend on the bill alone. The flag
// is reset first, so it is valid after an early return too.
int32_t WritePreFile(int32_t mode, TMyGaeb* gaeb, const std::string& target, bool& longTextFailed) {
    longTextFailed = false;
    if (!gaeb || !DlgTestGaebIniInt || !DlgGenGaeb) return -1;
    if (!OrdinalNumbersFit(*gaeb)) return -1;
    int32_t result = -1;
    CreatePrintfile(mode, "999", target);
    try {
        PreFile f(PfadPlusFile(DlgTestGaebIniInt->ArbeitsPfad, "LPOSFILE.$$$"));
        // every text of the file in one character set: the one the bill asks for
        auto text8 = [&](const std::string& utf8) { return ItemText8(*gaeb, utf8); };
        f.put('P', "999");
        f.put('P', text8(gaeb->LvName));
        f.put('G', "27");
        f.put('G', text8(gaeb->Gewerk));
        int32_t title = 0, posNr = 0;
        bool open = false;
        char buf[32];
        auto titleRecords = [&](const std::string& caption) {
            std::snprintf(buf, sizeof buf, "%2.2d", title);
            f.put('I', buf);
            f.put('I', text8(CutChars(caption, 255)));
            open = true;
        };
        // One letter and four digits, N0010 for position 10. OrdinalNumbersFit has made sure that
        // four digits are enough.
        auto item = [&](char letter, int32_t nr) {
            std::snprintf(buf, sizeof buf, "%c%4.4d", letter, nr);
            f.put('T', buf);
        };
        // The short text fills two K records of 30 bytes, both written even if empty: 45 bytes
        // give 30 and 15. If the long text fails, the K records stay, the L records are missing
        // and the next item follows.
        auto texts = [&](TMyPosition* p) {
            const std::string k = ItemText8(*gaeb, p->Kurztext);
            f.put('K', k.substr(0, 30));
            f.put('K', k.size() > 30 ? k.substr(30, 30) : std::string());
            TRichEdit& re = DlgGenGaeb->RichEdit1;
            if (DlgGenGaeb->GetTextErw(p, re, p->MasseAnfuegen) != 0) {
                longTextFailed = true;
                return;
            }
            for (const std::string& line : re.Lines)
                for (const std::string& w : DlgGenGaeb->MemoConvert.Wrap(CutChars(line, 255)))
                    f.put('L', ItemText8(*gaeb, w));
        };
        for (TMyPosition* p : gaeb->Positionen) {
            DlgGenGaeb->SetLabel(title, posNr);
            if (!p) continue;
            switch (p->Art) {
            case artNormal:
            case artEventual:
            case artAlternativ:
            case artGrund: {
                if (!open) {
                    title = 1;
                    titleRecords("Titel " + std::to_string(title));
                }
                posNr = p->PosNr;
                const char letter = p->Art == artNormal ? 'N' : p->Art == artAlternativ ? 'A' : p->Art == artEventual ? 'E' : 'G';
                item(letter, posNr);
                f.quantity(text8(CutChars(p->Einheit, 6)), p->Menge);
                texts(p);
                break;
            }
            case artHinweis:
                if (!open) titleRecords(p->Kurztext.empty() ? "Titel " + std::to_string(title) : p->Kurztext);
                posNr = 0;
                item('H', 0);
                texts(p);
                break;
            case artTitel:
                ++title;
                titleRecords(p->Kurztext.empty() ? "Titel " + std::to_string(title) : p->Kurztext);
                posNr = 0;
                item('H', 0);
                f.quantity(text8(CutChars(p->Einheit, 6)), p->Menge);
                texts(p);
                break;
            // Changes only the number shown in the progress label; no record is written.
            case artPosNrOnly:
                posNr = p->PosNr;
                break;
            default:
                break;
            }
        }
        // Written after the last item only, so a walk ended by an exception leaves a file without
        // this closing record.
        f.put('Z', "");
        result = 0;
    } catch (...) {
        ReportCurrentException();
        result = -1;
    }
    return result;
}

} // namespace detail

// The destination needs room for 41 bytes: up to 40 of text and the terminator.
void DoStrPCopy(char* destination, const std::string& text) {
    const std::size_t n = std::min<std::size_t>(text.size(), 40);
    std::memcpy(destination, text.data(), n);
    destination[n] = '\0';
}

void FillszText(LPosFileRecord& record, char c) { std::memset(record.szText, c, sizeof record.szText); }

// Modes 1, 2, 3 and 30 have their own second and third lines, for example "P" and "4" for mode 3;
// another mode gets "R06" in both. The number "999" is written as "P999".
int32_t CreatePrintfile(int32_t mode, const std::string& number, const std::string& target) {
    int32_t result = -1;
    try {
        if (!DlgTestGaebIniInt) throw Exception("Keine Einstellungen");
        const std::string path = PfadPlusFile(DlgTestGaebIniInt->ArbeitsPfad, "PRINTFIL.$$$");
        std::ofstream f(NativePath(path), std::ios::binary | std::ios::trunc);
        if (!f) throw EInOutError("Datei " + path + " kann nicht erstellt werden.");
        const std::string line2 = mode == 1 || mode == 2 || mode == 30 ? "2" : mode == 3 ? "P" : "R06";
        const std::string line3 = mode == 1 ? "1" : mode == 2 ? "2" : mode == 3 ? "4" : mode == 30 ? "30" : line2;
        const std::string lines[10] = {"R06", line2, line3, platform::utf8ToCp1252(detail::CutChars(target, 255)), "", "", std::string("P").append(platform::utf8ToCp1252(number)),
                                       "-1",  "-1",  "-1   -1"};
        for (const std::string& l : lines) {
            f << l << "\r\n";
            if (!f) throw EInOutError("Schreibfehler in " + path);
        }
        // The stream buffers, so a full disk may show only here.
        if (!f.flush()) throw EInOutError("Schreibfehler in " + path);
        result = 0;
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

// Drops the long-text flag: 0 says that the records were written, not that every long text is
// among them.
int32_t ErzeugeGaebVorDateiErw(int32_t mode, TMyGaeb* gaeb, const std::string& target) {
    bool longTextFailed = false;
    return detail::WritePreFile(mode, gaeb, target, longTextFailed);
}

} // namespace lvexport
