// A stand-in for the outside GAEB libraries that records every call with its record, for golden
// call sequences; entry points and the library itself can be made to go missing or to refuse.
#pragma once

#include "outside/gaeb2000/gaeb2.h"
#include "outside/gaeb90/iodata32.h"
#include "platform/codepage.h"
#include "platform/winpath.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/rtf/rtf.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tendertest {

// Shared memory of all the fakes below: each call appends one line to calls, looks up its own name
// in refuse and returns accordingly. Tests fill work and refuse before the export and compare
// text() afterwards.
struct Recorder {
    std::vector<std::string> calls;
    std::string work; // replaced by <work> in the log
    std::set<std::string> refuse; // entry points (or "kind N") that return -1
    std::string target;           // the file a library was opened for; written when it closes
    // Stands for the moment a library finishes its file. A successful close leaves a short file at
    // the target; a refused one leaves none. The target is forgotten either way, so a second close
    // writes nothing.
    void complete(int32_t result) {
        if (result == 0 && !target.empty()) std::ofstream(target, std::ios::binary) << "recorded\r\n";
        target.clear();
    }
    void log(std::string s) {
        // Replaces each occurrence of the work folder. The check for an empty work is needed
        // because an empty string is found at position 0 again and again and the loop would never
        // end.
        for (std::size_t p; !work.empty() && (p = s.find(work)) != std::string::npos;) s.replace(p, work.size(), "<work>");
        // the export's private folder, where the library writes until the export succeeded
        const std::string staged = platform::processTempFolder() + "tender";
        // Whatever follows the fixed start of the folder name, up to the next slash, goes too: a
        // path ending in tender123/a.d81 is logged as <staged>/a.d81. Without a further slash the
        // rest of the line is replaced.
        for (std::size_t p; (p = s.find(staged)) != std::string::npos;) {
            const std::size_t end = s.find('/', p + staged.size());
            s.replace(p, end == std::string::npos ? s.size() - p : end - p, "<staged>");
        }
        calls.push_back(std::move(s));
    }
    std::string text() const {
        std::string all;
        for (const auto& c : calls) all += c + "\n";
        return all;
    }
};

// One instance for the whole test program, so its contents last from one test to the next until
// they are reset.
inline Recorder& recorder() {
    static Recorder r;
    return r;
}

// Keeps a null pointer and an empty string apart in the log, as null and as two quotes. The
// records carry Windows-1252, the log is UTF-8.
inline std::string q(const char* p) { return p ? "\"" + platform::cp1252ToUtf8(p) + "\"" : "null"; }

// The name must match exactly; whatever is not listed succeeds with 0.
inline int32_t refused(const std::string& name) { return recorder().refuse.count(name) ? -1 : 0; }

// Reads the RTF file a record points to during the call itself, so the log shows what the library
// would find at that moment even if the file is overwritten later. The lines eins and zwei become
// " |eins |zwei". No path gives nothing, a path that cannot be opened gives a mark.
inline std::string rtfFile(const char* path) {
    if (!path || !*path) return "";
    std::ifstream f(path, std::ios::binary);
    if (!f) return " <unreadable>";
    std::ostringstream ss;
    ss << f.rdbuf();
    std::string s;
    for (const auto& l : rtf::readLines(ss.str())) s += " |" + l;
    return s;
}

extern "C" {
// The entry points take an untyped pointer, so each fake casts it to the record its name stands
// for. The target is kept here because Delete_DaExport, which finishes the file, names none.
inline int32_t fakeNew(void* r) {
    auto* x = static_cast<IoNewDaExportRec*>(r);
    recorder().log("New_DaExport " + std::to_string(x->hWnd) + " " + q(x->pszZielDatei) + " " +
                   std::to_string(x->iKonstante) + " " + q(x->pszOzMaske) + " " + q(x->pszText1));
    recorder().target = x->pszZielDatei ? x->pszZielDatei : "";
    return refused("New_DaExport");
}
// The same opening call with a character set number and more texts. It is logged and refused under
// its own name, so a golden log shows which of the two was used.
inline int32_t fakeNewCs(void* r) {
    auto* x = static_cast<IoNewDaExportCsRec*>(r);
    recorder().log("New_DaExport_WithCharSetID " + std::to_string(x->hWnd) + " " + q(x->pszZielDatei) + " " +
                   std::to_string(x->iKonstante) + " cs=" + std::to_string(x->iCharSetId) + " " + q(x->pszLeer) + " " +
                   q(x->pszOzMaske) + " " + q(x->pszText1) + " " + q(x->pszText2) + " " + q(x->pszText3) + " " +
                   q(x->pszStufe1) + " " + q(x->pszStufe2));
    recorder().target = x->pszZielDatei ? x->pszZielDatei : "";
    return refused("New_DaExport_WithCharSetID");
}
inline int32_t fakeHiStufe(void* r) {
    auto* x = static_cast<IoHiStufeRec*>(r);
    recorder().log("Change_HiStufe " + q(x->pszOz) + " " + std::to_string(x->iStufe) + " " + q(x->pszTitel));
    return refused("Change_HiStufe");
}
inline int32_t fakeTeil(void* r) {
    auto* x = static_cast<IoTeilleistungRec*>(r);
    recorder().log("Export_Teilleistung " + q(x->pszStufe1) + " " + q(x->pszStufe2) + " " + q(x->pszPosNr) + " " +
                   std::to_string(x->iPosArt) + " " + q(x->pszEinheit) + " " + q(x->pszMenge) + " " + q(x->pszKurztext));
    return refused("Export_Teilleistung");
}
// The long text arrives here as a string and is logged as such, unlike the text blocks further
// down, which name RTF files.
inline int32_t fakeLang(void* r) {
    auto* x = static_cast<IoLangtextRec*>(r);
    recorder().log("Export_Langtext " + q(x->pszStufe1) + " " + q(x->pszStufe2) + " " + q(x->pszPosNr) + " " +
                   q(x->pszText));
    return refused("Export_Langtext");
}
inline int32_t fakeHinweis(void* r) {
    auto* x = static_cast<IoHinweisRec*>(r);
    recorder().log("Export_Hinweis " + q(x->pszStufe1) + " " + q(x->pszStufe2));
    return refused("Export_Hinweis");
}
// Only logs whether a record was passed, not its contents. The result is settled before the file
// is finished, so a refused call leaves no file.
inline int32_t fakeDelete(void* r) {
    recorder().log(std::string("Delete_DaExport ") + (r ? "record" : "null"));
    recorder().complete(refused("Delete_DaExport"));
    return refused("Delete_DaExport");
}

// Each of the first two texts is printed as its path followed by the content of that file; the
// third is printed as a plain string.
inline std::string block(const G2kTextBlock& b) {
    return "{" + std::to_string(b.iResult) + " " + std::to_string(b.iForm1) + " " + q(b.pszText1) + rtfFile(b.pszText1) +
           " " + std::to_string(b.iForm2) + " " + q(b.pszText2) + rtfFile(b.pszText2) + " " + std::to_string(b.iForm3) +
           " " + q(b.pszText3) + " ext=" + std::to_string(b.iMitExtDat) + "}";
}

// Returns an instance number instead of a result code, so refusal is 0 here and not -1. The 7
// turns up again in the data and close lines, which shows that the caller passes it on.
inline int32_t fakeOpen(G2kGaeb* r) {
    recorder().log("OpenExportInstance " + std::to_string(r->iResult) + " " + std::to_string(r->iEins) + " " +
                   q(r->pszDatei) + " " + std::to_string(r->iOpen) + " " + std::to_string(r->iNull1) + " " +
                   std::to_string(r->iNull2) + " " + q(r->pszLeer1) + " " + q(r->pszLeer2) + " " + q(r->pszLeer3));
    recorder().target = r->pszDatei ? r->pszDatei : "";
    return refused("OpenExportInstance") ? 0 : 7;
}
// One entry point for all records: kind tells which struct the pointer leads to, so the cast must
// follow it. An unlisted kind is logged with its numbers alone and its record is not touched.
inline int32_t fakeData(int32_t inst, int32_t kind, int32_t one, int32_t zero, void* r) {
    std::string s = "ExportInstanceData " + std::to_string(inst) + " kind=" + std::to_string(kind) + " " +
                    std::to_string(one) + " " + std::to_string(zero) + " ";
    // Reads only the first n pointers through the nine-text struct, so n has to match the number
    // of texts the kind carries.
    auto texts = [&](int n) {
        auto* x = static_cast<G2kTexts9*>(r);
        for (int i = 0; i < n; ++i) s += q(x->psz[i]) + " ";
    };
    switch (kind) {
    case G2K_GAEBINFO: texts(9); break;
    case G2K_PROJINFO: texts(5); break;
    case G2K_VERGABE: texts(1); break;
    case G2K_LVINFO: texts(4); break;
    case G2K_LVGLIED: texts(3); break;
    case G2K_HINWEIS: s += block(static_cast<G2kHinweis*>(r)->block); break;
    case G2K_LVBEREICH: {
        auto* x = static_cast<G2kLvBereich*>(r);
        s += std::to_string(x->iStufe) + " " + q(x->pszOz) + " " + q(x->pszTitel);
        break;
    }
    case G2K_POSITION: {
        auto* x = static_cast<G2kPosition*>(r);
        s += q(x->pszPosNr) + " " + q(x->pszMenge) + " " + q(x->pszEinheit) + " " + block(x->block) + " " +
             std::to_string(x->iPosArt) + " " + std::to_string(x->iWert1) + " " + std::to_string(x->iWert2);
        break;
    }
    // The record names the picture without its folder, so the probe looks for it under the
    // recorder's work folder; work must be set for the mark to mean anything.
    case G2K_EXTDAT: {
        auto* x = static_cast<G2kExtDat*>(r);
        s += std::to_string(x->iWeitere) + " " + q(x->pszDatei) + " " + q(x->pszBez);
        // the picture waits in the work folder under its work name while the position is passed
        std::ifstream probe(recorder().work + "/" + (x->pszDatei ? x->pszDatei : ""));
        s += probe ? " (in <work>)" : " (not in <work>)";
        break;
    }
    default: break;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    recorder().log(s);
    // Refusal works per kind, with "kind " and the number as the key, so a test can let the header
    // records pass and stop at the positions.
    return refused("kind " + std::to_string(kind));
}
// Ends the export as Delete_DaExport does for the other library: the target file appears only when
// this call is not refused.
inline int32_t fakeClose(int32_t inst) {
    recorder().log("CloseExportInstance " + std::to_string(inst));
    recorder().complete(refused("CloseExportInstance"));
    return refused("CloseExportInstance");
}
}

// Takes the place of the real loader: it opens no library and hands out the fakes above by name.
class RecordingLoader : public lvexport::LibraryLoader {
public:
    bool loadFails = false;
    // Entry points listed here look as if the library did not export them.
    std::set<std::string> missing;
    void* Load(const std::string& path) override {
        const auto slash = path.rfind('/');
        // Logs the bare file name, since the folder may differ between machines. A load that is
        // made to fail is logged as well.
        recorder().log("Load " + (slash == std::string::npos ? path : path.substr(slash + 1)));
        // Any pointer that is not null serves as the handle; Symbol and Unload ignore it.
        return loadFails ? nullptr : this;
    }
    // Lookups are not logged. A name without a fake gives null, the same answer as for a missing
    // one.
    void* Symbol(void*, const char* name) override {
        if (missing.count(name)) return nullptr;
        const std::string n = name;
        if (n == "New_DaExport") return reinterpret_cast<void*>(&fakeNew);
        if (n == "New_DaExport_WithCharSetID") return reinterpret_cast<void*>(&fakeNewCs);
        if (n == "Change_HiStufe") return reinterpret_cast<void*>(&fakeHiStufe);
        if (n == "Export_Teilleistung") return reinterpret_cast<void*>(&fakeTeil);
        if (n == "Export_Langtext") return reinterpret_cast<void*>(&fakeLang);
        if (n == "Export_Hinweis") return reinterpret_cast<void*>(&fakeHinweis);
        if (n == "Delete_DaExport") return reinterpret_cast<void*>(&fakeDelete);
        if (n == "OpenExportInstance") return reinterpret_cast<void*>(&fakeOpen);
        if (n == "ExportInstanceData") return reinterpret_cast<void*>(&fakeData);
        if (n == "CloseExportInstance") return reinterpret_cast<void*>(&fakeClose);
        return nullptr;
    }
    // Frees nothing: the handle is the loader itself, which belongs to the test.
    void Unload(void*) override { recorder().log("Unload"); }
};

} // namespace tendertest
