/*
 * Routes an export call by mode: 1 and 2 go to the GAEB 90 writer, 30 to the GAEB 2000 writer, and
 * other modes through the work file LPOSFILE.$$$. The entry points at the end all lead to
 * StartGaebErw, which creates the global settings and form, checks the work folder, settles the
 * target and then calls the writer. The writers read both globals, so these must exist first; a
 * guard deletes them on return. A refused work folder or a cancelled file dialog comes back as -1.
 */
#include "tenderexport/gaebaufb.h"

#include "tenderexport/lvtexta.h"
#include "tenderexport/prefile.h"
#include "tenderexport/ungaeb_ini.h"
#include "tenderexport/zus_fnc.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace lvexport {
namespace {

bool isSep(char c) { return c == '\\' || c == '/'; }

// Work files are written and replaced in the work folder: an empty text or a root folder would
// put them where they do not belong.
bool unusableWorkFolder(const std::string& work) {
    const auto b = work.find_first_not_of(" \t");
    if (b == std::string::npos) return true;
    std::string t = work.substr(b, work.find_last_not_of(" \t") - b + 1);
    if (t.size() >= 2 && std::isalpha(static_cast<unsigned char>(t[0])) && t[1] == ':') t.erase(0, 2);
    if (std::all_of(t.begin(), t.end(), isSep)) return true;
    // Dot segments can still lead to the root: /a/.. normalises to /, which equals its own root
    // path.
    const std::filesystem::path p = std::filesystem::path(NativePath(t)).lexically_normal();
    return p == p.root_path();
}

bool writableFolder(const std::string& folder) {
    const std::string native = NativePath(folder);
    std::error_code ec;
    // Creating or replacing a file in a folder needs write and search permission together. With
    // ec, a missing folder yields false instead of an exception.
    return std::filesystem::is_directory(native, ec) && ::access(native.c_str(), W_OK | X_OK) == 0;
}

// Frees both work forms at the end of the call, however it ends.
struct FormsGuard {
    // The pointers must be null afterwards: StartGaebErw creates a form only where it finds null,
    // so a stale pointer would be used by the next call.
    ~FormsGuard() {
        delete DlgGenGaeb;
        DlgGenGaeb = nullptr;
        delete DlgTestGaebIniInt;
        DlgTestGaebIniInt = nullptr;
    }
};

std::string fileNameOf(const std::string& path) {
    const auto p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}

} // namespace

int32_t TransferData(int32_t, int32_t, const std::string&, const std::string&, const std::string&, const std::string&) {
    ShowMessage("TransferData in TRDATA noch nicht angeschlossen");
    return -1;
}

int32_t Lposfileausgabe(const std::string& target, int32_t mode, const TDlgGenGaeb* form) {
    int32_t result = -1;
    try {
        if (!DlgTestGaebIniInt) throw Exception("Keine Einstellungen");
        const std::string work = DeleteBackSlash(DlgTestGaebIniInt->ArbeitsPfad);
        result = CreatePrintfile(mode, "999", target);
        if (mode == 3) {
            int32_t errors = 0;
            result = PrintFileToTextFileX(PfadPlusFile(work, "LPOSFILE.$$$"), target, false, errors);
        } else {
            result = TransferData(form ? 1 : 0, mode, work, work, "", fileNameOf(target));
        }
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

int32_t StartGaebErw(int32_t mode, TMyGaeb* gaeb, const std::string& iniFile, std::string target,
                     const std::string& workFolder) {
    int32_t kept = -1;
    // Stands outside the try block, so both forms still exist while the catch block reports; they
    // go when the function returns.
    FormsGuard guard;
    try {
        if (!DlgTestGaebIniInt) DlgTestGaebIniInt = new TDlgTestGaebIniInt;
        try {
            kept = DlgTestGaebIniInt->SetInstINIDaten(iniFile, workFolder, target);
        } catch (...) {
            // an unreadable ini file leaves the switches off
        }
        if (!DlgGenGaeb) DlgGenGaeb = new TDlgGenGaeb;
        // Asked before the write test, because a root folder may well be writable and would pass
        // it.
        if (unusableWorkFolder(workFolder)) {
            Message__Dlg("Das Arbeitsverzeichnis \"" + workFolder + "\" fehlt oder ist ein Wurzelverzeichnis.",
                         mtError, mbOK);
            return -1;
        }
        // every item leaves work files there: one message now rather than one per item later
        if (!writableFolder(workFolder)) {
            Message__Dlg("Das Arbeitsverzeichnis \"" + workFolder + "\" fehlt oder kann nicht beschrieben werden.",
                         mtError, mbOK);
            return -1;
        }
        // An empty target means the user is asked. The settings got the empty name above, so the
        // chosen one is entered there too.
        if (target.empty()) {
            TSaveDialog& dlg = DlgGenGaeb->SaveDialog1;
            dlg.Filter = mode == 3 ? "Text (*.TXT) |*.TXT| Alle Dateien (*.*) |*.*"
                                   : "DA81 (*.D81) |*.D81| Alle Dateien (*.*) |*.*";
            if (!dlg.Execute() || dlg.FileName.empty()) return -1;
            target = dlg.FileName;
            DlgTestGaebIniInt->ZielDatei = target;
        }
        if (mode == 1 || mode == 2) {
            kept = ErzeugeGaebDateiZodideErw(mode, gaeb, target);
        } else if (mode == 30) {
            kept = ErzeugeGaebDateiRozidErw(mode, gaeb, target);
        } else {
            // WritePreFile still returns 0 when just a long text could not be read; the flag alone
            // tells it.
            bool longTextFailed = false;
            kept = detail::WritePreFile(mode, gaeb, target, longTextFailed);
            // an item without its long text is a failed export: it replaces no tender
            if (kept == 0 && longTextFailed) kept = -1;
            // the target whole: only the print header file's line keeps its 255 characters
            if (kept == 0) kept = Lposfileausgabe(target, mode, nullptr);
        }
    } catch (...) {
        ReportCurrentException();
        kept = -1;
    }
    return kept;
}

int StartGaeb_Int(unsigned, int mode, TMyGaeb* gaeb, std::string iniFile, std::string target, std::string workFolder) {
    try {
        return StartGaebErw(mode, gaeb, iniFile, target, workFolder);
    } catch (...) {
        return -1;
    }
}

int StartGaeb_Int2(int mode, TMyGaeb* gaeb, std::string iniFile, std::string target, std::string workFolder) {
    return StartGaeb_Int(0, mode, gaeb, std::move(iniFile), std::move(target), std::move(workFolder));
}

} // namespace lvexport

// Null strings become empty ones: an empty target opens the dialog, an empty work folder is
// refused. No exception may cross the C interface, so the conversions to std::string stand inside
// the try as well.
extern "C" int32_t StartGaeb(int32_t, int32_t mode, lvexport::TMyGaeb* gaeb, const char* iniFile, const char* target,
                             const char* workFolder) {
    try {
        return lvexport::StartGaebErw(mode, gaeb, iniFile ? iniFile : "", target ? target : "",
                                      workFolder ? workFolder : "");
    } catch (...) {
        return -1;
    }
}
