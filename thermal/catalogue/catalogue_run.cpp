// The catalogue run: the driver over the details of one call and the steps of one detail.
#include "thermal/catalogue/catalogue_run.h"

#include <filesystem>
#include <vector>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/files/document_files.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/solver.h"

namespace {

constexpr const char* kFehlerRechneZKW = "Fehler in CKelView::RechneZKW()";

// Asks whether to stop; true when the run ends here.
bool AbbruchBestaetigt() {
    return platform::hostServices().messageBox(
               TranslateCompound("Wollen sie wirklich abbrechen?"), "Tarnix", platform::MessageButtons::YesNo,
               platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

// Polled between calculation steps and between details. The dialog may be null, as in the runs of
// a single detail; then only the hooks can ask for a stop. The progress dialog is hidden while the
// question is open and stays hidden when the user confirms.
bool AbbruchGewuenscht(CDlgAbbruch* dialog, CatalogueRunHooks& hooks) {
    if (!(dialog && dialog->IsCancelled()) && !hooks.CancelRequested()) return false;
    if (dialog) dialog->Show(false);
    if (AbbruchBestaetigt()) return true;
    // After a No the cancel mark is cleared, otherwise the next poll would ask the same question
    // again.
    if (dialog) {
        dialog->Show(true);
        dialog->ClearCancel();
    }
    return false;
}

// The heat calculation with the batch step: 1 calculated, 0 refused or failed (protocol line
// written), -1 cancelled.
int Rechne(CKelDoc& doc, const std::string& projekt, Czkw& engine, CDlgAbbruch* dialog,
           CatalogueRunHooks& hooks) {
    g_FeuchteRechnen = 0;
    // a fixed start field, so that a second run of the same detail gives the same results
    doc.ProjektZuruecksetzen();
    const std::string abgelehnt = "Berechnung von " + projekt + " abgelehnt: ";
    if (!doc.CheckVorRechnen()) {
        engine.AddProtocolLine(abgelehnt + "die Prüfung vor dem Rechnen ist fehlgeschlagen");
        return 0;
    }
    if (doc.m_SpaltenKoord.GetZellenAnzahl() <= 0 || doc.m_ZeilenKoord.GetZellenAnzahl() <= 0) {
        engine.AddProtocolLine(abgelehnt + "das Projekt hat keine Zellen");
        return 0;
    }
    // (-1,-1) means that no empty cell was found; any other value names the first obstacle for the
    // protocol line.
    const CPoint leer = doc.FindeLeereZelle();
    if (leer.x != -1 || leer.y != -1) {
        engine.AddProtocolLine(abgelehnt + "Zelle (" + std::to_string(leer.x) + "," + std::to_string(leer.y) +
                               ") hat kein Material");
        return 0;
    }
    doc.RechneMaterialFlaechen();
    if (!StartStapel(&doc)) {
        engine.AddProtocolLine(abgelehnt + "Fehler beim Koppeln der Zellen");
        return 0;
    }
    // The loop ends normally once the batch clears g_batchRunFlag. A -1 from a step is a failure
    // and becomes 0 here, while this function's own -1 stands for a cancelled run.
    while (g_batchRunFlag) {
        if (RechneSchrittStapel() == -1) {
            engine.AddProtocolLine("Berechnung von " + projekt + " fehlgeschlagen");
            return 0;
        }
        // Without this the dialog would not see a click on its cancel button while the calculation
        // runs.
        CDlgAbbruch::PumpMessages();
        if (AbbruchGewuenscht(dialog, hooks)) {
            // The batch is ended by hand, so that the global flag does not stay set after a
            // cancelled run.
            g_batchRunFlag = 0;
            return -1;
        }
    }
    return 1;
}

} // namespace

// Only the file name of the project enters the path, its folder does not.
std::string DetailTemplatePath(const std::string& projekt) {
    return GetProgrammPfad() + "Vorlagen\\" + GetDateiname(projekt);
}

// Returns 1 when the detail was written, 0 on failure and -1 when the user cancelled. The
// definition, the template and the project are written only after the calculation has succeeded,
// so a cancelled detail leaves these three files as they were.
int RechneZKW(CKelDoc& doc, const std::string& projekt, const std::string& def, int rechnen, int w,
              Czkw& engine, CDlgAbbruch* dialog, CatalogueRunHooks& hooks) {
    try {
        if (!DateiExistiert(projekt)) {
            engine.AddProtocolLine("Datei " + projekt + " nicht gefunden");
            return 0;
        }
        if (!DateiExistiert(def)) {
            engine.AddProtocolLine("Datei " + def + " nicht gefunden");
            return 0;
        }
        // The detail is built from its template whenever there is one, so a repeated run starts
        // from the same grid instead of applying the sizes to an already changed project. Without
        // a template the project itself is the source and is copied to the template path further
        // down.
        const std::string vorlage = DetailTemplatePath(projekt);
        const bool eigeneVorlage = !DateiExistiert(vorlage);
        const std::string quelle = eigeneVorlage ? projekt : vorlage;
        if (!tarnix::files::OpenProjectFile(doc, quelle)) {
            engine.AddProtocolLine("Datei " + quelle + " konnte nicht geöffnet werden");
            return 0;
        }
        // The document was possibly read from the template; from here on it must carry the
        // project's name.
        doc.SetPathName(projekt);
        hooks.ProjectOpened();
        // Both members are set for the one call of ModifyTarnixFile and reset after it. With
        // m_bDefNurImSpeicher set, the changed definition lines stay in m_DefZeilen, and this
        // function writes them at the end.
        engine.m_VorlagePfad = quelle;
        engine.m_bDefNurImSpeicher = true;
        const int angewendet = engine.ModifyTarnixFile(def, 0);
        engine.m_bDefNurImSpeicher = false;
        engine.m_VorlagePfad.clear();
        if (angewendet == -1) return 0;
        CDefLines& zeilen = engine.m_DefZeilen;
        // Without a calculation the definition file is written only if applying it changed its
        // lines.
        bool defSchreiben = engine.m_bDefGeaendert;
        if (rechnen) {
            const int r = Rechne(doc, projekt, engine, dialog, hooks);
            if (r != 1) return r;
            // Results of an earlier run are removed before the new ones are entered, otherwise
            // they would pile up in the definition file. zeilen refers to the engine's own lines,
            // so the engine sees the change too.
            RemoveEmptyLines(zeilen);
            RemoveResultLines(zeilen);
            if (w) {
                if (!engine.RechnePSI(zeilen)) return 0;
            } else {
                if (!engine.RechneFRSI(zeilen)) return 0;
                hooks.SaveBilderZKW(projekt, 1, engine);
                // A drawing that cannot be written is only noted in the protocol; the detail still
                // counts as done.
                if (!doc.DXFExport(0, ChangeDateiendung(projekt, "_i.dxf")))
                    engine.AddProtocolLine("Datei " + ChangeDateiendung(projekt, "_i.dxf") +
                                           " konnte nicht geschrieben werden");
            }
            defSchreiben = true;
        }
        // the project itself is the template: it is kept before the detail is written over it
        if (eigeneVorlage) {
            try {
                std::error_code ec;
                // An error here is not looked at: if the folder is really missing, writing the
                // template fails and is reported below.
                std::filesystem::create_directories(platform::resolvePath(GetVerzeichnis(vorlage)), ec);
                platform::writeFileReplacing(platform::resolvePath(vorlage),
                                             platform::readFileBytes(platform::resolvePath(projekt)));
            } catch (const std::exception&) {
                engine.AddProtocolLine("Vorlage " + vorlage + " konnte nicht angelegt werden");
                return 0;
            }
        }
        if (defSchreiben) {
            // The trailing empty lines are cut from a copy, so the engine's lines stay as they
            // are.
            CDefLines schreiben = zeilen;
            while (!schreiben.empty() && schreiben.back().empty())
                schreiben.pop_back();
            if (engine.WriteDefFile(def, schreiben) != 1) return 0;
        }
        if (!doc.OnSaveDocument(projekt)) {
            engine.AddProtocolLine("Datei " + projekt + " konnte nicht gespeichert werden");
            return 0;
        }
        return 1;
    } catch (...) {
        engine.AddProtocolLine("Fehler in CKelView::RechneZKW() -> catch(...)");
        return 0;
    }
}

// Art 1 and 2 treat one project and its bridge variant, other values all files that
// GetDateienMitEndung finds for datei. Art 2 and 4 calculate as well. The protocol goes into the
// folder of datei.
CatalogueRunResult RunZkwAutomation(CKelDoc& doc, int art, const std::string& datei,
                                    CatalogueRunHooks& hooks) {
    Czkw engine(&doc);
    bool ok = true, abgebrochen = false;
    const std::string protokoll = GetVerzeichnis(datei) + "Protokoll_ZKW.txt";
    const int rechnen = art == 2 || art == 4 ? 1 : 0;
    engine.AddProtocolLine("Automatisierung ZKW, Art = " + std::to_string(art) +
                           (rechnen ? ", MIT Rechnen" : ", OHNE Rechnen"));
    std::ostream* progress = hooks.Progress();
    // Runs one detail and turns its result into the two flags. A failed detail only clears ok and
    // the next one still runs; a cancelled one sets abgebrochen, which ends the run.
    const auto detail = [&](const std::string& projekt, int w, CDlgAbbruch* dialog, int nr, int anzahl) {
        engine.AddProtocolLine(std::string(136, '*'));
        engine.AddProtocolLine(projekt);
        if (progress) *progress << "ZKW " << nr << "/" << anzahl << ": " << projekt << std::endl;
        const int r =
            RechneZKW(doc, projekt, ChangeDateiendung(projekt, ".def"), rechnen, w, engine, dialog, hooks);
        if (r == -1) {
            engine.AddProtocolLine("Abbruch durch den Benutzer bei " + projekt);
            abgebrochen = true;
        } else if (r == 0) {
            engine.AddProtocolLine(kFehlerRechneZKW);
            ok = false;
        }
        if (progress && r == 0) *progress << "ZKW " << nr << "/" << anzahl << ": fehlgeschlagen" << std::endl;
    };
    try {
        if (art == 1 || art == 2) {
            detail(datei, 0, nullptr, 1, 2);
            if (!abgebrochen) detail(ToBridgeVariantName(datei), 1, nullptr, 2, 2);
        } else {
            std::vector<std::string> dateien;
            GetDateienMitEndung(datei, dateien);
            CDlgAbbruch dialog;
            dialog.SetRange(static_cast<int>(dateien.size()));
            for (size_t i = 0; i < dateien.size() && !abgebrochen; ++i) {
                // The variant decides the result that is calculated: w is 1 for a bridge variant
                // (RechnePSI) and 0 otherwise (RechneFRSI).
                detail(dateien[i], IsBridgeVariantName(dateien[i]) ? 1 : 0, &dialog, static_cast<int>(i + 1),
                       static_cast<int>(dateien.size()));
                dialog.StepIt();
                // Runs without calculation never poll inside a detail, so this is their only
                // chance to stop. It is skipped after a cancelled detail, where the user has
                // already confirmed, and after the last one, where nothing is left to stop.
                if (!abgebrochen && i + 1 < dateien.size() && AbbruchGewuenscht(&dialog, hooks)) {
                    engine.AddProtocolLine("Abbruch durch den Benutzer nach " + dateien[i]);
                    abgebrochen = true;
                }
            }
        }
    } catch (...) {
        // the protocol so far is still written
        engine.AddProtocolLine("Fehler in CKelView::RunZkwAutomation() -> catch(...)");
        ok = false;
    }
    // Placed after the try block, so the protocol is written for finished, failed and cancelled
    // runs alike.
    if (engine.WriteDefFile(protokoll, engine.m_Protokoll) != 1) ok = false;
    // Failure takes precedence: if detail 2 of 5 fails and the user cancels at detail 4, the
    // result is Failed, not Cancelled.
    if (!ok) return CatalogueRunResult::Failed;
    return abgebrochen ? CatalogueRunResult::Cancelled : CatalogueRunResult::Ok;
}
