/*
 * Turns the GAEB 90 writer's records into structs of pointers to fixed, zero-terminated buffers
 * and hands each one to an entry point of the loaded library. Construction loads the library and
 * starts the export; levels, items, remarks and long-text lines follow, and Close ends the export
 * and unloads. Order matters: SetHiStufe and SetPosWerte leave the level and item numbers in
 * members that later records reuse. Every step resets iLastResult, so it must be read before the
 * next call. The library handle and entry points are shared by all instances.
 */
#include "tenderexport/c_gaeb32.h"

#include "platform/codepage.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/zus_fnc.h"

#include <cstring>

namespace lvexport {

namespace D_gaeb32 {
void* Gaebdllhandle = nullptr;
IoEntryPoint New_DaExport = nullptr;
IoEntryPoint New_DaExport_WithCharSetId = nullptr;
IoEntryPoint Export_Teilleistung = nullptr;
IoEntryPoint Change_HiStufe = nullptr;
IoEntryPoint Export_Langtext = nullptr;
IoEntryPoint Delete_DaExport = nullptr;
IoEntryPoint Export_Hinweis = nullptr;
} // namespace D_gaeb32

namespace {

constexpr int32_t kNotLoaded = -5;
constexpr int32_t kNoEntry = -6;
constexpr int32_t kPathTooLong = -7; // the tender file's path does not fit its buffer

// Texts reach the library in the Windows character set.
std::string ansi(const std::string& utf8) { return platform::utf8ToCp1252(utf8); }

// Pads on the left and never cuts: width 4 turns "12" into two blanks and "12", while a text
// already at or over the width comes back unchanged.
std::string rightAligned(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

bool blankOrTab(char32_t c) { return c == U' ' || c == U'\t'; }

// Tabs reach the library as blanks.
std::string toUtf8(std::u32string s) {
    for (char32_t& c : s)
        if (c == U'\t') c = U' ';
    return U32ToUtf8(s);
}

} // namespace

using namespace D_gaeb32;

// Copies at most size - 1 bytes into the zeroed buffer, so the result is always terminated; a
// 128-byte buffer keeps 127 bytes and drops the rest without notice. Callers convert to the
// single-byte character set first, so a cut cannot split a character.
void TGaebOutput::StrPCopyNN(int size, char* buffer, const std::string& text) {
    if (!buffer || size <= 0) return;
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    std::memcpy(buffer, text.data(), std::min(text.size(), static_cast<std::size_t>(size - 1)));
}

void TGaebOutput::StrPCopy128(char* buffer, const std::string& text) { StrPCopyNN(128, buffer, text); }

TGaebOutput::TGaebOutput(const TransferNewDaExport& data) { open(data, nullptr); }

TGaebOutput::TGaebOutput(const TransferNewDaExportWithCharSetId& data) { open(data, &data.iCharSetId); }

bool TGaebOutput::loaded() const { return Gaebdllhandle != nullptr; }

// Resolved anew before every use, because an address from an earlier load is worthless once Close
// has unloaded the library.
IoEntryPoint TGaebOutput::lookup(const char* name, IoEntryPoint& slot) {
    slot = reinterpret_cast<IoEntryPoint>(CurrentLibraryLoader().Symbol(Gaebdllhandle, name));
    return slot;
}

// Failures do not throw; the constructor's caller learns of them only from iLastResult. When a
// step after loading fails, the library stays loaded until Close or the destructor releases it.
void TGaebOutput::open(const TransferNewDaExport& data, const int32_t* charSetId) {
    iLastResult = 0;
    sDllName = data.sDllPfad + "IODATA32.DLL";
    iWndHandle = data.iWndHandle;
    Gaebdllhandle = CurrentLibraryLoader().Load(NativeLibraryFile(sDllName));
    if (!loaded()) {
        iLastResult = kNotLoaded;
        return;
    }
    const std::string zielPfad = NativePath(data.sZielDatei);
    if (zielPfad.size() > 255) { // cut, it would name another file
        iLastResult = kPathTooLong;
        return;
    }
    char ziel[256], leer[256], maske[256], t1[256], t2[256], t3[256], s1[256], s2[256];
    StrPCopyNN(256, ziel, zielPfad);
    StrPCopyNN(256, leer, "");
    StrPCopyNN(256, maske, "1122PPPPI");
    StrPCopyNN(256, t1, ansi(data.sText1));
    StrPCopyNN(256, t2, ansi(data.sText2));
    StrPCopyNN(256, t3, ansi(data.sText3));
    StrPCopyNN(256, s1, "Gewerk");
    StrPCopyNN(256, s2, "Titel");
    if (charSetId) {
        if (!lookup("New_DaExport_WithCharSetID", New_DaExport_WithCharSetId)) {
            iLastResult = kNoEntry;
            return;
        }
        // The record only points at the local buffers above, so they must live until the call
        // returns.
        IoNewDaExportCsRec rec{iWndHandle, ziel, 1, *charSetId, leer, maske, t1, t2, t3, s1, s2};
        iLastResult = New_DaExport_WithCharSetId(&rec);
    } else {
        if (!lookup("New_DaExport", New_DaExport)) {
            iLastResult = kNoEntry;
            return;
        }
        IoNewDaExportRec rec{iWndHandle, ziel, 1, leer, maske, t1, t2, t3, s1, s2};
        iLastResult = New_DaExport(&rec);
    }
}

void TGaebOutput::SetHiStufe(const TransferHiStufen& data) {
    iLastResult = 0;
    if (!loaded()) {
        iLastResult = kNotLoaded;
        return;
    }
    if (!lookup("Change_HiStufe", Change_HiStufe)) {
        iLastResult = kNoEntry;
        return;
    }
    std::string part;
    // The padded number is kept as well as sent, since items, remarks and long texts name their
    // place by it. With a level other than 1 or 2, nothing is remembered and an empty number is
    // sent.
    if (data.iStufe == 1) part = sStufe1 = rightAligned(data.sOz, 2);
    else if (data.iStufe == 2) part = sStufe2 = rightAligned(data.sOz, 4);
    char oz[128], titel[128];
    StrPCopy128(oz, ansi(part));
    StrPCopy128(titel, ansi(data.sTitel));
    IoHiStufeRec rec{oz, data.iStufe, titel};
    iLastResult = Change_HiStufe(&rec);
}

void TGaebOutput::SetPosWerte(const TransferPosWerte& data) {
    iLastResult = 0;
    if (!loaded()) return;
    // Kept for SetLangtext, which sends its lines under this item number.
    sPosNr = data.sPosNr;
    if (!lookup("Export_Teilleistung", Export_Teilleistung)) {
        iLastResult = kNoEntry;
        return;
    }
    char st1[128], st2[128], nr[128], unit[128], qty[128], kurz[128];
    // The levels come from the last SetHiStufe calls, not from the level fields in data.
    StrPCopy128(st1, ansi(sStufe1));
    StrPCopy128(st2, ansi(sStufe2));
    StrPCopy128(nr, ansi(sPosNr));
    StrPCopy128(unit, ansi(data.sEinheit));
    StrPCopy128(qty, ansi(data.sMenge));
    StrPCopy128(kurz, ansi(data.sKurztext));
    IoTeilleistungRec rec{st1, st2, nr, data.iPosArt, unit, qty, kurz};
    iLastResult = Export_Teilleistung(&rec);
}

void TGaebOutput::SetHinweis() {
    iLastResult = 0;
    if (!loaded()) return;
    if (!lookup("Export_Hinweis", Export_Hinweis)) {
        iLastResult = kNoEntry;
        return;
    }
    char st1[128], st2[128];
    StrPCopy128(st1, ansi(sStufe1));
    StrPCopy128(st2, ansi(sStufe2));
    IoHinweisRec rec{st1, st2};
    iLastResult = Export_Hinweis(&rec);
}

// Lengths count characters, not UTF-8 bytes. The returned rest has not been passed yet; the caller
// has to hand it in again.
std::string TGaebOutput::SetLangtext(const std::string& text, int maxLength) {
    iLastResult = 0;
    if (!loaded()) return {};
    if (!lookup("Export_Langtext", Export_Langtext)) {
        iLastResult = kNoEntry;
        return {};
    }
    char st1[128], st2[128], nr[128], piece[128];
    StrPCopy128(st1, ansi(sStufe1));
    StrPCopy128(st2, ansi(sStufe2));
    StrPCopy128(nr, ansi(sPosNr));
    auto pass = [&](const std::u32string& p) {
        StrPCopy128(piece, ansi(toUtf8(p)));
        IoLangtextRec rec{st1, st2, nr, piece};
        return iLastResult = Export_Langtext(&rec);
    };
    const std::size_t max = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
    std::u32string t = Utf8ToU32(text);
    // A line that fits goes out in one call without its leading blanks; an empty line still sends
    // an empty piece.
    if (t.size() <= max) {
        std::size_t b = 0;
        while (b < t.size() && blankOrTab(t[b])) ++b;
        pass(t.substr(b));
        return {};
    }
    bool first = true;
    while (true) {
        std::size_t start = 0, cut = max;
        bool seen = false, cutSet = false;
        // Finds the first non-blank and the last blank after it within the window. With max 10,
        // "abc def ghijk" gives start 0 and cut 7: "abc def" is passed and "ghijk" remains.
        // Without such a blank, the word is split at max.
        for (std::size_t i = 0; i < max; ++i) {
            if (blankOrTab(t[i])) {
                if (!seen) start = i + 1;
                else cut = i, cutSet = true;
            } else {
                seen = true;
            }
        }
        const std::size_t end = cutSet ? cut : max;
        const std::u32string p = start < end ? t.substr(start, end - start) : std::u32string();
        const std::u32string next = t.substr(cutSet ? cut + 1 : max);
        // t still contains the refused piece here, so a refusal after the first piece returns it
        // with the rest; a refused first piece returns nothing, and the negative iLastResult tells
        // the difference from success.
        if (pass(p) < 0) return first ? std::string() : U32ToUtf8(t);
        first = false;
        t = next;
        if (t.size() <= max) return U32ToUtf8(t);
    }
}

void TGaebOutput::Close() {
    if (closed_) return;
    // Set before any work, so the destructor does nothing after an explicit Close and iLastResult
    // keeps the closing result.
    closed_ = true;
    iLastResult = 0;
    if (!loaded()) return;
    if (lookup("Delete_DaExport", Delete_DaExport)) iLastResult = Delete_DaExport(nullptr);
    else iLastResult = kNoEntry;
    // Unloading must come after Delete_DaExport, whose code lives in the library; the cleared
    // handle then makes loaded() false for later calls.
    CurrentLibraryLoader().Unload(Gaebdllhandle);
    Gaebdllhandle = nullptr;
}

TGaebOutput::~TGaebOutput() { Close(); }

} // namespace lvexport
