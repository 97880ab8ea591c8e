/*
 * Writes the bill through the GAEB libraries, as GAEB 90 or GAEB 2000. Each writer checks the
 * bill, opens its adapter on a staged path and lets Walk pass over the items; Walk knows only the
 * calls of Out, and Gaeb90Out and Gaeb2000Out translate them for their adapter. Walk reports lost
 * long texts, while refusals by a library are kept in the adapter or in Gaeb90Out. The adapter
 * must be closed before these results are judged, and Commit is reached only if all of them are
 * good.
 */
#include "platform/host_services.h"
#include "tenderexport/c_gaeb2000.h"
#include "tenderexport/c_gaeb32.h"
#include "tenderexport/gaebaufb.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/numfmt.h"
#include "tenderexport/prefile.h"
#include "tenderexport/staged_target.h"
#include "tenderexport/ungaeb_ini.h"
#include "tenderexport/zus_fnc.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

namespace lvexport {
namespace {

// Pads to two digits, 7 becoming "07". A larger number would lengthen the key, which
// OrdinalNumbersFit rules out beforehand.
std::string two(int32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%2.2d", v);
    return b;
}

// Must name the same kinds as OrdinalNumbersFit, or the titles checked there would not be those
// counted in Walk.
bool isPosition(int32_t art) {
    return art == artNormal || art == artEventual || art == artAlternativ || art == artGrund;
}

// The 0 does not occur in Walk, which asks isPosition first; a new kind has to be entered in both.
int32_t kindCode(int32_t art) {
    switch (art) {
    case artNormal: return 1;
    case artAlternativ: return 2;
    case artEventual: return 4;
    case artGrund: return 8;
    default: return 0;
    }
}

// The walk both writers share; Out supplies the calls of its adapter.
template <class Out> int32_t Walk(TMyGaeb& gaeb, Out& out) {
    // A lost long text does not stop the walk, so one run reports every item concerned.
    bool failed = false;
    TransferHiStufen level{two(gaeb.GewerkNr), 1, gaeb.Gewerk};
    out.level(level);
    int32_t title = 0, posNr = 0;
    bool open = false;
    TransferPosWerte pw;
    pw.sStufe1 = two(gaeb.GewerkNr);
    // The key of a title starts with that of the level above: trade 3 and title 2 give "0302" on
    // level 2.
    auto openTitle = [&](const std::string& caption) {
        out.level(TransferHiStufen{two(gaeb.GewerkNr) + two(title), 2, caption});
        open = true;
    };
    // Fetches the lines into the shared edit and sends them on at once. Unlike the pre-file, it
    // neither cuts a line at 255 characters nor changes the character set.
    auto longText = [&](TMyPosition* p) {
        TRichEdit& re = DlgGenGaeb->RichEdit1;
        if (DlgGenGaeb->GetTextErw(p, re, p->MasseAnfuegen) != 0) {
            failed = true; // the item goes out without its long text, the export reports the loss
            return;
        }
        for (const std::string& line : re.Lines)
            for (const std::string& w : DlgGenGaeb->MemoConvert.Wrap(line)) out.line(w);
    };
    for (TMyPosition* p : gaeb.Positionen) {
        pw.sStufe2 = two(title);
        DlgGenGaeb->SetLabel(title, posNr);
        if (!p) continue;
        if (isPosition(p->Art)) {
            if (!open) {
                title = 1;
                openTitle(DoLoadString("Titel"));
            }
            posNr = p->PosNr;
            pw.sPosNr = std::to_string(p->PosNr);
            pw.sEinheit = p->Einheit;
            pw.sMenge = out.quantity(p->Menge);
            pw.sKurztext = p->Kurztext;
            pw.iPosArt = kindCode(p->Art);
            pw.iWert8 = p->Extra2;
            pw.iWert9 = p->Extra1;
            // The order is fixed: first the values of the position, then its text lines, then the
            // end call, with which the GAEB 2000 side adds pictures and closes the item.
            out.position(pw);
            longText(p);
            out.endPosition(*p);
        } else if (p->Art == artHinweis) {
            // A remark opens no title and carries no number; it consists of its long text alone.
            posNr = 0;
            out.remark();
            longText(p);
            out.endRemark();
        } else if (p->Art == artTitel) {
            // A title goes out twice: its short text as the caption of the level, its long text as
            // a remark below it.
            ++title;
            const std::string caption = detail::CutChars(p->Kurztext, 255);
            openTitle(caption.empty() ? DoLoadString("Titel") : caption);
            posNr = 0;
            out.remark();
            longText(p);
            out.endRemark();
        } else if (p->Art == artPosNrOnly) {
            posNr = p->PosNr;
        }
    }
    // Speaks for the long texts only; what a library refused must be asked of the adapter.
    return failed ? -1 : 0;
}

// Looks at the adapter's result after each call that passes data on. It holds the adapter by
// reference, so the adapter must outlive it.
class Gaeb90Out {
public:
    explicit Gaeb90Out(TGaebOutput& a) : a_(a) {}
    void level(const TransferHiStufen& l) {
        a_.SetHiStufe(l);
        note();
    }
    void position(const TransferPosWerte& p) {
        a_.SetPosWerte(p);
        note();
    }
    void line(const std::string& l) {
        // The adapter returns what it did not take of the line, and the rest follows as further
        // lines. A negative result ends the loop, which might otherwise offer the same rest again
        // and again.
        std::string rest = a_.SetLangtext(l, 55);
        note();
        while (!rest.empty() && a_.iLastResult >= 0) {
            rest = a_.SetLangtext(rest, 55);
            note();
        }
    }
    void remark() {
        a_.SetHinweis();
        note();
    }
    // Walk calls both end methods on either writer; GAEB 90 gets nothing at these points, and
    // pictures are not passed on.
    void endPosition(TMyPosition&) {}
    void endRemark() {}
    // The quantity goes out as a whole number of thousandths: 12.5 becomes "12500".
    std::string quantity(double menge) {
        int64_t q = 0;
        return ThousandthsOf(menge, q) ? std::to_string(q) : std::string("?"); // the library refuses "?"
    }
    // After the adapter has closed the export.
    void closed() {
        // A refused record has already been reported by note, so only a failure that first shows
        // on closing gets a message here.
        if (a_.iLastResult < 0 && !refused)
            ShowMessage("Die GAEB-90-Bibliothek konnte die Datei nicht abschließen (Ergebnis " +
                        std::to_string(a_.iLastResult) + "). Die Ausschreibung wird nicht geschrieben.");
    }
    // Stays set once a record was refused, whereas iLastResult is looked at afresh after every
    // call.
    bool refused = false;

private:
    // The first refused record is reported; the file is not written, so one message says all.
    void note() {
        if (a_.iLastResult >= 0 || refused) return;
        refused = true;
        ShowMessage("Die GAEB-90-Bibliothek hat einen Satz abgewiesen (Ergebnis " + std::to_string(a_.iLastResult) +
                    (a_.sPosNr.empty() ? std::string() : ", Position " + a_.sPosNr) +
                    "). Die Ausschreibung wird nicht geschrieben.");
    }
    TGaebOutput& a_;
};

// Makes no check after single calls; the writer looks at the adapter's error once the export is
// closed. The base name goes in front of the picture names.
class Gaeb2000Out {
public:
    Gaeb2000Out(TGaebOutput2000& a, std::string baseName) : a_(a), base_(std::move(baseName)) {}
    void level(const TransferHiStufen& l) { a_.Gaeb2000_SetHiStufe(l); }
    void position(const TransferPosWerte& p) { a_.Gaeb2000_SetPosWerte(p); }
    // GAEB 90 sends on what exceeds 55; here the width grows with the line instead. A line of 60
    // bytes passes 60, one of 20 passes 55.
    void line(const std::string& l) { a_.Gaeb2000_SetLangtext(l, std::max<int>(55, static_cast<int>(l.size()))); }
    void remark() { a_.Gaeb2000_SetHinweis(); }
    void endRemark() { a_.Gaeb2000_EndHinweisText(0); }
    // rounded as the GAEB 90 quantity and the pre-file are, then shown with three decimals
    std::string quantity(double menge) {
        int64_t q = 0;
        return ThousandthsOf(menge, q) ? FormatThousandths(q) : std::string("?"); // the library refuses "?"
    }

    void endPosition(TMyPosition& p) {
        const std::string work = DlgTestGaebIniInt->ArbeitsPfad;
        std::string file1, file2;
        std::error_code ec;
        // picture names come from the host: only their file-name part names the work file
        if (p.Bild1) {
            // With the base "halle", a picture named C:\img\plan.bmp becomes halle_plan.bmp in the
            // work folder. A leftover of that name is removed before saving.
            file1 = PfadPlusFile(work, unique(base_ + "_" + bare(p.Bild1Name)));
            std::filesystem::remove(NativePath(file1), ec);
            p.Bild1->SaveToFile(file1);
            a_.Gaeb2000_SetExtDat(file1, p.Kurztext);
        }
        if (p.Bild2) {
            file2 = PfadPlusFile(work, unique(base_ + "_" + bare(p.Bild2Name)));
            std::filesystem::remove(NativePath(file2), ec);
            p.Bild2->SaveToFile(file2);
            ShowMessage(" BIld 2 in GAEB unterbringen  in Arbeit");
        }
        // The adapter was given the path of the picture, not its content, so the work copies go
        // only after the item has been closed.
        a_.Gaeb2000_EndPositionsText(0);
        if (!file1.empty()) std::filesystem::remove(NativePath(file1), ec);
        if (!file2.empty()) std::filesystem::remove(NativePath(file2), ec);
    }

private:
    // Attachments lie side by side beside the tender: two pictures of one name get two files,
    // the later one numbered before its extension (names compare without case, as on Windows).
    std::string unique(const std::string& name) {
        auto key = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return s;
        };
        const auto dot = name.find_last_of('.');
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
        std::string candidate = name;
        // After halle_plan.bmp, a second picture halle_Plan.bmp becomes halle_Plan_2.bmp. Each
        // numbered name is tested as well, so it cannot meet a picture that really bears it.
        for (int n = 2; used_.count(key(candidate)); ++n) candidate = stem + "_" + std::to_string(n) + ext;
        used_.insert(key(candidate));
        return candidate;
    }
    static std::string bare(const std::string& name) {
        const auto p = name.find_last_of("/\\");
        return p == std::string::npos ? name : name.substr(p + 1);
    }
    TGaebOutput2000& a_;
    std::string base_;
    // Lower-case names given out so far; they are kept for the whole export, not per item.
    std::set<std::string> used_;
};

// The opening record both GAEB libraries take: bill name and currency of the bill, the target file.
template <class Open>
Open OpenRecord(const TMyGaeb& gaeb, const std::string& target) {
    Open open;
    open.iWndHandle = 0;
    open.sDllPfad = GaebLibraryFolder();
    open.sZielDatei = target;
    open.sText1 = gaeb.LvName;
    open.sText2 = gaeb.Waehrung;
    open.sText3 = GetWaehrLngText(gaeb.Waehrung);
    return open;
}

} // namespace

// The mode has no influence here: 1 and 2 are written alike.
int32_t ErzeugeGaebDateiZodideErw(int32_t, TMyGaeb* gaeb, const std::string& target) {
    if (!gaeb || !DlgGenGaeb || !DlgTestGaebIniInt) return -1;
    if (!detail::OrdinalNumbersFit(*gaeb)) return -1;
    StagedTarget staged(target);
    if (!staged.Ready()) return -1;
    const platform::WaitCursor wait;
    auto open = OpenRecord<TransferNewDaExportWithCharSetId>(*gaeb, staged.Path());
    // The numbering is turned round: 1 in the bill is 0 for the library, anything else is 1.
    open.iCharSetId = gaeb->Zeichensatz == 1 ? 0 : 1;
    TGaebOutput adapter(open);
    if (adapter.iLastResult < 0) {
        ShowMessage("Fehler: möglicherweise fehlt \"iodata32.dll\"");
        return -1;
    }
    Gaeb90Out out(adapter);
    const int32_t walked = Walk(*gaeb, out);
    // Closing can itself fail and change the result, so it comes before closed and before the
    // final test.
    adapter.Close();
    out.closed();
    // a refused record or a file the library could not complete is no success, and no file
    if (walked < 0 || out.refused || adapter.iLastResult < 0) return -1;
    return staged.Commit() ? 0 : -1;
}

// Works in the same order as the GAEB 90 writer, but needs a position first; titles and remarks
// alone are refused.
int32_t ErzeugeGaebDateiRozidErw(int32_t, TMyGaeb* gaeb, const std::string& target) {
    if (!gaeb || !DlgGenGaeb || !DlgTestGaebIniInt) return -1;
    if (!detail::OrdinalNumbersFit(*gaeb)) return -1;
    // a GAEB 2000 bill without a single position is no valid file for any reader
    if (std::none_of(gaeb->Positionen.begin(), gaeb->Positionen.end(),
                     [](const TMyPosition* p) { return p && isPosition(p->Art); })) {
        detail::RefuseTender("Das Leistungsverzeichnis enthält keine Position; GAEB 2000 verlangt mindestens eine.");
        return -1;
    }
    StagedTarget staged(target);
    if (!staged.Ready()) return -1;
    const platform::WaitCursor wait;
    auto open = OpenRecord<TransferNewDaExport2000>(*gaeb, staged.Path());
    TGaebOutput2000 adapter(open, DlgGenGaeb, true, 81);
    adapter.sTextPfad = AddBackSlash(DlgTestGaebIniInt->ArbeitsPfad);
    adapter.bKopiereDateien = true;
    if (adapter.iLastError < 0) return -1; // the adapter has shown why
    // Taken from the final target, not the staged path, so the pictures bear the name the caller
    // chose.
    Gaeb2000Out out(adapter, std::filesystem::path(NativePath(target)).stem().string());
    const int32_t walked = Walk(*gaeb, out);
    adapter.Close();
    if (walked < 0 || adapter.iLastError < 0) return -1;
    return staged.Commit() ? 0 : -1;
}

} // namespace lvexport
