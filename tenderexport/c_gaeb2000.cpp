/*
 * Writes a GAEB 2000 tender file through a library loaded at run time. Construction loads the
 * library and opens an export instance, and the constructors taking an open flag also send the
 * head records. After that the caller sends levels, sets a position's values, collects its long
 * text and attachments, and ends the text, which sends the position. Every record goes through
 * pass(), which does nothing without an instance. Long texts travel as RTF files named in the
 * record, and a failure leaves iLastError at -1 while later calls may still go on.
 */
#include "tenderexport/c_gaeb2000.h"

#include "outside/gaeb2000/gaeb2.h"
#include "platform/codepage.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/rtf/rtf.h"
#include "tenderexport/zus_fnc.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lvexport {
namespace {

// Zero-terminated copies of the texts of one record, alive for the call.
class Buffers {
public:
    // The size includes the closing zero, so the default leaves room for 255 characters.
    // Converting to single bytes before cutting means no character is split.
    const char* ansi(const std::string& utf8, std::size_t size = 256) { return keep(platform::utf8ToCp1252(utf8), size); }
    // Paths and file names are refused rather than cut: a cut one names another file.
    const char* path(const std::string& p, std::size_t size = 256) {
        return keep(p.empty() ? p : NativePath(p), size, true);
    }
    const char* fileName(const std::string& utf8) { return keep(platform::utf8ToCp1252(utf8), 256, true); }

private:
    const char* keep(std::string s, std::size_t size, bool whole = false) {
        if (s.size() > size - 1 && whole)
            throw EInOutError("Der Pfad " + s + " ist länger als " + std::to_string(size - 1) +
                              " Zeichen, die die GAEB-2000-Bibliothek annimmt.");
        // Only texts that may be shortened get here: 300 characters with a size of 256 become 255.
        if (s.size() > size - 1) s.resize(size - 1);
        store_.push_back(std::move(s));
        return store_.back().c_str();
    }
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid. In a vector, short strings would move together with their characters.
    std::deque<std::string> store_;
};

// The returned block points into buf, so buf must live until the library call with this block has
// returned.
G2kTextBlock block(const TObj_Beschreibung& b, Buffers& buf) {
    return G2kTextBlock{b.iResult, b.iForm1, buf.path(b.sText1), b.iForm2, buf.path(b.sText2),
                        b.iForm3, buf.path(b.sText3), b.iMitExtDat};
}

// Replaces the first placeholder only and returns the format unchanged if there is none. The
// result can serve as the format for a second call, which is how LoadDll fills in a file name and
// then an error code.
std::string fmt(const char* f, const std::string& s) {
    std::string out = f;
    const auto p = out.find("%s");
    if (p != std::string::npos) out.replace(p, 2, s);
    return out;
}

std::string fmt(const char* f, int v) {
    std::string out = f;
    const auto p = out.find("%d");
    if (p != std::string::npos) out.replace(p, 2, std::to_string(v));
    return out;
}

// Both kinds of separator count, so "C:\a\plan.pdf" and "a/plan.pdf" both give "plan.pdf".
std::string bareName(const std::string& path) {
    const auto p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}

} // namespace

void TTextCollector::SaveToFile(const std::string& path) const {
    const std::string doc = rtf::writeLines(Lines);
    std::ofstream f(NativePath(path), std::ios::binary | std::ios::trunc);
    if (f) f.write(doc.data(), static_cast<std::streamsize>(doc.size()));
    // The flush is checked because a full disk may only show up there, and the stream's destructor
    // would swallow the error.
    if (!f || !f.flush()) throw EInOutError("Datei " + path + " kann nicht erstellt werden.");
}

void TGaebOutput2000::defaults() {
    hDll = nullptr;
    iInstance = 0;
    iLastError = 0;
    iStufe1Len = iStufe2Len = 0;
    bKopiereDateien = bOpenFlag = true;
}

TGaebOutput2000::TGaebOutput2000(const TransferNewDaExport2000& data, const void* parent, bool openFlag,
                                 int32_t daNr) {
    full(data, parent, openFlag, daNr);
}

TGaebOutput2000::TGaebOutput2000(const TransferNewDaExport2000& data, const void* parent, bool openFlag) {
    full(data, parent, openFlag, 81);
}

// This form sends no head records and creates neither the text collector nor the attachment list,
// so the later text and attachment steps have no effect.
TGaebOutput2000::TGaebOutput2000(const TransferNewDaExport2000& data) {
    defaults();
    sDllName = sDllPfad + "GAEB2.DLL";
    TObj_Gaeb g;
    g.sDatei = data.sZielDatei;
    LoadDll(g);
    hOwnerWnd = data.iWndHandle;
    sLvName = data.sText1, sWaehrung = data.sText2, sWaehrungText = data.sText3;
}

TGaebOutput2000::TGaebOutput2000(const TObj_Gaeb& data) {
    defaults();
    sDllName = sDllPfad + "GAEB2.DLL";
    LoadDll(data);
}

// Members are set before LoadDll because it needs the library name, and the head records follow in
// a fixed order once the instance exists.
void TGaebOutput2000::full(const TransferNewDaExport2000& data, const void* parent, bool openFlag, int32_t daNr) {
    defaults();
    pParent = parent;
    // Without a parent there is no collector, and the steps that end a text then send no position
    // or note.
    if (parent) reText = std::make_unique<TTextCollector>();
    lstExtDat = std::make_unique<std::vector<TObj_ExtDat>>();
    // One folder serves for the library and for the temporary text files. SetPosWerte and the
    // steps that end a text put their files there.
    sTransferPfad = sDllPfad = sTextPfad = data.sDllPfad;
    sDllName = sDllPfad + "GAEB2.DLL";
    const std::filesystem::path target(NativePath(data.sZielDatei));
    // A target without a folder part gives an empty prefix, so attachments are then copied
    // relative to the current folder.
    sZielPfad = target.has_parent_path() ? target.parent_path().string() + "/" : std::string();
    bOpenFlag = openFlag;
    TObj_Gaeb g;
    g.sDatei = data.sZielDatei;
    g.iOpen = openFlag ? 1 : 0;
    LoadDll(g);
    if (iInstance) {
        const std::tm now = Now();
        ExportData_GaebInfo({"1.0", "11", "1999", FormatDate(now), FormatTimeShort(now), "", "", "", "ANSI"});
        ExportData_ProjInfo({"ProjGAEB", data.sText1, data.sText2, data.sText3, ""});
        // Phases outside 81 to 89 fall back to 81, so 90 is sent as "81".
        ExportData_Vergabe(daNr >= 81 && daNr <= 89 ? std::to_string(daNr) : "81");
        ExportData_Lv();
        ExportData_LvInfo({"LV-Name", "LV-Bezeichnung", "", "1"});
        ExportData_LvGlied({"LVStufe", "Gewerk", "2"});
        // This length must agree with the "2" just declared to the library, because
        // Gaeb2000_SetHiStufe cuts the ordinal number by it. The same holds for the second level
        // below.
        iStufe1Len = 2;
        ExportData_LvGlied({"LVStufe", "Titel", "2"});
        iStufe2Len = 2;
        ExportData_LvGlied({"Position", "Position", "4"});
    }
    hOwnerWnd = data.iWndHandle;
    sLvName = data.sText1, sWaehrung = data.sText2, sWaehrungText = data.sText3;
}

void TGaebOutput2000::message(const std::string& text, const std::string& step) {
    ShowMessageBox(text, sCaption + step, platform::MessageButtons::Ok, platform::MessageIcon::None);
}

// Problems are shown and noted in iLastError instead of being thrown on, so the object is always
// constructed. With no instance, the later records are dropped by pass().
void TGaebOutput2000::LoadDll(const TObj_Gaeb& data) {
    const std::string file = NativeLibraryFile(sDllName);
    hDll = CurrentLibraryLoader().Load(file);
    if (!hDll) {
        iLastError = -1;
        const LoadFailure why = DescribeLoadFailure(file, CurrentLibraryLoader());
        message(fmt(fmt("LoadLibrary: %s / Fehler: %d", file).c_str(), why.code) + " (" + why.reason + ")",
                "CreateDLLInstance");
        message("Kein Instanzenhandle verfügbar", "OpenExportInstance");
        return;
    }
    try {
        auto open = reinterpret_cast<G2kOpenExportInstance>(CurrentLibraryLoader().Symbol(hDll, "OpenExportInstance"));
        if (!open) {
            iLastError = -1; // nothing can be exported without an instance
            // The library stays loaded on this path, and Close() unloads it.
            return;
        }
        // The record holds pointers into these buffers, so they must outlive the open call. A path
        // that is too long throws here and is reported by the handler below.
        Buffers buf;
        G2kGaeb rec{0, data.iEins, buf.path(data.sDatei), data.iOpen, data.iNull1, data.iNull2,
                    buf.ansi(data.sLeer1), buf.ansi(data.sLeer2), buf.ansi(data.sLeer3)};
        iInstance = open(&rec);
        if (iInstance == 0) {
            iLastError = -1;
            message(fmt("Fehler: %d nach OpenExportInstance", 0), "OpenExportInstance");
        }
        // The library reports through the record as well as through its return value. An instance
        // may therefore exist although the result signals an error, and it is then kept and used.
        if (rec.iResult != 0) {
            iLastError = -1;
            message(fmt("SData.iResult: %d nach OpenExportInstance", rec.iResult), "OpenExportInstance");
        }
    } catch (const std::exception& e) {
        iLastError = -1;
        message(e.what(), "OpenExportInstance");
    } catch (...) {
        iLastError = -1;
        message("...except", "OpenExportInstance");
    }
}

bool TGaebOutput2000::pass(int32_t kind, void* record) {
    // Returns quietly, since the failed opening has already set iLastError and each further record
    // would only repeat the message.
    if (!iInstance) return false;
    if (!hDll) {
        iLastError = -1;
        message("Kein Instanzenhandle verfügbar", "ExportInstanceData");
        return false;
    }
    try {
        auto fn = reinterpret_cast<G2kExportInstanceData>(CurrentLibraryLoader().Symbol(hDll, "ExportInstanceData"));
        if (!fn) {
            iLastError = -1; // the record cannot reach the library
            return false;
        }
        const int32_t r = fn(iInstance, kind, kind == 100 ? 0 : 1, 0, record);
        if (r != 0) {
            message(fmt("Fehler: %d nach ExportInstanceData", r), "ExportInstanceData");
            iLastError = -1;
            return false;
        }
        // True means that the library accepted the record. The export methods ignore this result,
        // so iLastError is where a caller learns of a failure.
        return true;
    } catch (...) {
        message("...except", "ExportInstanceData");
        iLastError = -1;
        return false;
    }
}

// Sends any record made of a result field followed by text pointers. Texts missing from the list
// are sent as empty strings rather than null, and pointers from count onwards stay null. The text
// at bigIndex may have 2048 characters, the others 255.
void TGaebOutput2000::passTexts(int32_t kind, const std::vector<std::string>& texts, std::size_t count,
                                std::size_t bigIndex) {
    Buffers buf;
    struct {
        int32_t iResult;
        const char* psz[9];
    } rec{0, {}};
    for (std::size_t i = 0; i < count && i < 9; ++i)
        rec.psz[i] = buf.ansi(i < texts.size() ? texts[i] : std::string(), i == bigIndex ? 2049 : 256);
    pass(kind, &rec);
}

void TGaebOutput2000::ExportData_GaebInfo(const std::vector<std::string>& t) { passTexts(G2K_GAEBINFO, t, 9, 99); }
// Index 4 is the long text of this record. The neighbouring methods pass 99, which matches no
// field and so keeps every text at the short limit.
void TGaebOutput2000::ExportData_ProjInfo(const std::vector<std::string>& t) { passTexts(G2K_PROJINFO, t, 5, 4); }
void TGaebOutput2000::ExportData_Vergabe(const std::string& phase) { passTexts(G2K_VERGABE, {phase}, 1, 99); }
void TGaebOutput2000::ExportData_LvInfo(const std::vector<std::string>& t) { passTexts(G2K_LVINFO, t, 4, 99); }
void TGaebOutput2000::ExportData_LvGlied(const std::vector<std::string>& t) { passTexts(G2K_LVGLIED, t, 3, 99); }

void TGaebOutput2000::ExportData_Lv() {
    G2kLv rec{0};
    pass(G2K_LV, &rec);
}

void TGaebOutput2000::ExportData_Hinweis(const TObj_Beschreibung& b) {
    Buffers buf;
    G2kHinweis rec{0, block(b, buf)};
    pass(G2K_HINWEIS, &rec);
}

void TGaebOutput2000::ExportData_Beschreibung(const TObj_Beschreibung& b) {
    Buffers buf;
    G2kTextBlock rec = block(b, buf);
    pass(G2K_BESCHREIBUNG, &rec);
}

void TGaebOutput2000::ExportData_LvBereich(int32_t level, const std::string& part, const std::string& title) {
    Buffers buf;
    G2kLvBereich rec{0, level, buf.ansi(part), buf.ansi(title)};
    pass(G2K_LVBEREICH, &rec);
}

void TGaebOutput2000::ExportData_Position(const TObj_Position& p) {
    Buffers buf;
    // Both the position's own texts and its text block live in the same buffers, which last until
    // pass() has returned.
    G2kPosition rec{p.iResult, buf.ansi(p.sPosNr), buf.ansi(p.sMenge), buf.ansi(p.sEinheit), block(p.Beschreibung, buf),
                    p.iPosArt, p.iWert1, p.iWert2};
    pass(G2K_POSITION, &rec);
}

void TGaebOutput2000::ExportData_ExtDat(const TObj_ExtDat& e) {
    Buffers buf;
    // An attachment name that is too long throws instead of being shortened, so the exception
    // leaves through the step that ends the text.
    G2kExtDat rec{e.iResult, e.iWeitere, buf.fileName(e.sDatei), buf.ansi(e.sBez)};
    pass(G2K_EXTDAT, &rec);
}

void TGaebOutput2000::CallTestDialogInGaebDLL() {
    int32_t rec = 0;
    pass(G2K_TESTDIALOG, &rec);
}

void TGaebOutput2000::ClearListExtDat() {
    // The list does not exist after Close() or with the short constructors.
    if (lstExtDat) lstExtDat->clear();
}

// Cuts the level's own part out of the full ordinal number. With lengths 2 and 2, "0102" gives
// "01" for level 1 and "02" for level 2; a number too short for level 2, or another level, gives
// an empty part.
void TGaebOutput2000::Gaeb2000_SetHiStufe(const TransferHiStufen2000& data) {
    std::string part;
    if (data.iStufe == 1) part = data.sOz.substr(0, static_cast<std::size_t>(iStufe1Len));
    else if (data.iStufe == 2 && data.sOz.size() > static_cast<std::size_t>(iStufe1Len))
        part = data.sOz.substr(static_cast<std::size_t>(iStufe1Len), static_cast<std::size_t>(iStufe2Len));
    ExportData_LvBereich(data.iStufe, part, data.sTitel);
}

// Only remembers the values and writes the short text to its file. The position is sent later,
// when its long text is ended or supplied as a file, so this call must come first.
void TGaebOutput2000::Gaeb2000_SetPosWerte(const TransferPosWerte2000& data) {
    objPosition.sPosNr = data.sPosNr;
    objPosition.sMenge = data.sMenge;
    objPosition.sEinheit = data.sEinheit;
    objPosition.iPosArt = data.iPosArt;
    objPosition.iWert1 = data.iWert8;
    objPosition.iWert2 = data.iWert9;
    if (!reText) return;
    reText->Clear();
    reText->Add(data.sKurztext);
    const std::string path = sTextPfad + "TempText1.Rtf";
    reText->SaveToFile(path);
    objPosText.iForm1 = G2K_FORM_RTF;
    objPosText.sText1 = path;
    // The collector is shared with the long text, which must start empty or it would repeat the
    // short text.
    reText->Clear();
}

std::string TGaebOutput2000::Gaeb2000_SetLangtext(const std::string& text, int) {
    if (reText) reText->Add(text);
    return {};
}

void TGaebOutput2000::Gaeb2000_SetHinweis() {
    // Drops leftover lines, so that what Gaeb2000_SetLangtext adds from here on forms the note
    // alone.
    if (reText) reText->Clear();
}

void TGaebOutput2000::Gaeb2000_SetExtDat(const std::string& file, const std::string& description) {
    // Attachments wait here until the text they belong to is ended. The first two values are
    // placeholders; passAttachments sets the one that announces a further entry.
    if (lstExtDat) lstExtDat->push_back(TObj_ExtDat{0, 0, file, description});
}

void TGaebOutput2000::passAttachments() {
    if (!lstExtDat) return;
    for (std::size_t i = 0; i < lstExtDat->size(); ++i) {
        TObj_ExtDat& e = (*lstExtDat)[i];
        // Tells the library whether another attachment follows: three attachments carry 1, 1 and
        // 0.
        e.iWeitere = i + 1 < lstExtDat->size() ? 1 : 0;
        // The full path is kept for copying, because the record names only the bare file, which is
        // expected beside the tender file.
        const std::string source = e.sDatei;
        e.sDatei = bareName(source);
        ExportData_ExtDat(e);
        // A failed copy is reported but does not stop the loop, so the remaining attachments are
        // still sent and copied.
        if (bKopiereDateien && !FileCopyX(source, sZielPfad + e.sDatei, true)) {
            // a tender file naming an attachment that is not beside it is not complete
            iLastError = -1;
            message(fmt("Die Anlage %s kann nicht neben die GAEB-Datei kopiert werden.", e.sDatei), "ExtDat");
        }
    }
}

// Completes the position with its long text. The short text in the first slot comes from
// Gaeb2000_SetPosWerte and is left as it is, while the third slot is emptied.
void TGaebOutput2000::passPositionText(const std::string& rtfFile) {
    objPosText.iResult = 0;
    objPosText.iForm2 = G2K_FORM_RTF;
    objPosText.sText2 = rtfFile;
    objPosText.iForm3 = 0;
    objPosText.sText3.clear();
    objPosText.iMitExtDat = lstExtDat && !lstExtDat->empty() ? 1 : 0;
    objPosition.iResult = 0;
    objPosition.Beschreibung = objPosText;
    // The position goes first, carrying the flag that attachments exist, and the attachments
    // follow it.
    ExportData_Position(objPosition);
    passAttachments();
}

// A skip value other than 0 sends nothing but still drops the collected attachments.
void TGaebOutput2000::Gaeb2000_EndPositionsText(int32_t skip) {
    try {
        std::error_code ec;
        if (reText && skip == 0) {
            if (std::filesystem::is_directory(NativePath(sTextPfad), ec)) {
                const std::string path = sTextPfad + "TempText2.Rtf";
                reText->SaveToFile(path);
                passPositionText(path);
            } else {
                ShowMessage(fmt("Der Pfad %s existiert nicht!", sTextPfad));
                iLastError = -1;
            }
        }
    } catch (...) {
        // The list is cleared on the failing path as well; otherwise these attachments would be
        // sent with the next position.
        ClearListExtDat();
        throw;
    }
    ClearListExtDat();
}

void TGaebOutput2000::Gaeb2000_EndHinweisText(int32_t skip) {
    try {
        std::error_code ec;
        if (reText && skip == 0) {
            if (std::filesystem::is_directory(NativePath(sTextPfad), ec)) {
                // This is the file that also holds a position's short text. Ending a note between
                // setting a position's values and sending that position would replace its short
                // text.
                const std::string path = sTextPfad + "TempText1.Rtf";
                reText->SaveToFile(path);
                TObj_Beschreibung b;
                b.iForm2 = G2K_FORM_RTF;
                b.sText2 = path;
                b.iMitExtDat = lstExtDat && !lstExtDat->empty() ? 1 : 0;
                ExportData_Hinweis(b);
                passAttachments();
            } else {
                ShowMessage(fmt("Der Pfad %s existiert nicht!", sTextPfad));
                iLastError = -1;
            }
        }
    } catch (...) {
        ClearListExtDat();
        throw;
    }
    ClearListExtDat();
}

// Takes the long text from a finished RTF file instead of the collector. The file is read into
// lines and written back in place, so the caller's file is changed before its name goes to the
// library. Modes other than 1 only drop the attachments.
void TGaebOutput2000::Gaeb2000_SetPositionsText(int32_t mode, const std::string& rtfFile) {
    try {
        if (reText && mode == 1) {
            reText->Clear();
            std::ifstream f(NativePath(rtfFile), std::ios::binary);
            std::ostringstream ss;
            ss << f.rdbuf();
            reText->Lines = rtf::readLines(ss.str());
            reText->SaveToFile(rtfFile);
            reText->Clear();
            passPositionText(rtfFile);
        }
    } catch (...) {
        ClearListExtDat();
        throw;
    }
    ClearListExtDat();
}

void TGaebOutput2000::Close() {
    if (closed_) return;
    // Set before any work, so a second call, or the destructor after an exception in here, does
    // not close the instance twice.
    closed_ = true;
    if (hDll && iInstance) {
        auto fn = reinterpret_cast<G2kCloseExportInstance>(CurrentLibraryLoader().Symbol(hDll, "CloseExportInstance"));
        if (fn) {
            const int32_t r = fn(iInstance);
            if (r != 0) {
                message(fmt("Fehler: %d nach CloseExportInstance", r), "Destroy");
                iLastError = -1;
            }
        } else {
            iLastError = -1;
        }
        // From here on pass() drops every record without a message.
        iInstance = 0;
    }
    // The library may go only after its close function has run, since that code lies inside it.
    if (hDll) CurrentLibraryLoader().Unload(hDll);
    hDll = nullptr;
    reText.reset();
    lstExtDat.reset();
}

TGaebOutput2000::~TGaebOutput2000() {
    // Closing here is the fallback. A caller who wants to know whether closing worked has to call
    // Close() and look at iLastError while the object still exists.
    try {
        Close();
    } catch (...) {
        // a message handler that throws must not escape a destructor
    }
}

} // namespace lvexport
