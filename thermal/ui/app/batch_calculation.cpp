// The batch run over the chosen projects and the refresh of project materials from the database.
#include "thermal/ui/app/batch_calculation.h"

#include <QPushButton>

#include <string>
#include <vector>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/files/txtfile.h"
#include "thermal/files/document_files.h"
#include "thermal/materials/material_access.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/qt/Kontrolle.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/option_dialogs.h"

BatchIsoSettings g_batchIsoSettings;

namespace {

bool AskYes(const char* text) {
    return platform::hostServices().messageBox(TranslateCompound(text), "Tarnix", platform::MessageButtons::YesNo,
                                               platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

void RememberIsoSettings() {
    g_batchIsoSettings = {g_TisoMin,     g_TisoMax,     g_TisoSchritt,  g_temp_isoA, g_temp_isoB,
                          g_temp_isoC,   g_breite_isoA, g_breite_isoB, g_breite_isoC, g_breite_iso};
}

void ApplyIsoSettings() {
    if (!g_batchIsoSettings.breite_iso) return;
    const BatchIsoSettings& s = g_batchIsoSettings;
    g_TisoMin = s.TisoMin;
    g_TisoMax = s.TisoMax;
    g_TisoSchritt = s.TisoSchritt;
    g_temp_isoA = s.temp_isoA;
    g_temp_isoB = s.temp_isoB;
    g_temp_isoC = s.temp_isoC;
    g_breite_isoA = s.breite_isoA;
    g_breite_isoB = s.breite_isoB;
    g_breite_isoC = s.breite_isoC;
    g_breite_iso = s.breite_iso;
}

// "Unterbrechen" (210) and "Fortsetzen" (209) of the calculation monitor, as a click on them.
void PressMonitorButton(int id) {
    auto* monitor = dynamic_cast<CKONTROLLE*>(g_pKontrolle);
    if (!monitor) return;
    QPushButton* button = id == 210 ? monitor->m_pUnterbrechen : monitor->m_pFortsetzen;
    if (button) button->click();
}

std::string DxfBeside(const std::string& path) {
    return path.size() >= 4 ? path.substr(0, path.size() - 4) + ".dxf" : path + ".dxf";
}

} // namespace

void UpdateMaterialsFromDatabase(int flag) {
    if (flag != 1) return;
    std::vector<std::string> names;
    for (int i = 0; i < g_ProjectMaterials.GetSize() && i < 10000; ++i) names.push_back(g_ProjectMaterials.GetMaterialName(i));
    for (const std::string& name : names) {
        const int db = materials::FindName(g_DatabaseMaterials, name);
        const int own = materials::FindName(g_ProjectMaterials, name);
        // without a database entry there is nothing to refresh the project material from
        if (db < 0 || own < 0) continue;
        CMATERIAL copy = *g_DatabaseMaterials.GetAt(db);
        copy.m_Nummer = g_ProjectMaterials.GetAt(own)->m_Nummer;
        g_ProjectMaterials.RemoveAt(own);
        materials::AppendMaterial(g_ProjectMaterials, copy);
    }
}

void BatchCalculate(CKelViewWnd& view, CMainFrameWnd& frame) {
    CKelDoc& doc = *view.GetDocument();
    CStapelFileDialog files(true, "f2d", "", "Tarnix-Dateien (*.f2d)|*.f2d|Tarnix-Dateien (*.w2d)|*.w2d||");
    CDlgAbbruch progress;
    if (files.DoModal() != IDOK) return;
    // the list before anything is asked or written: "oeffne alle" in a folder without projects
    // would otherwise empty the gesamt.txt of the last batch for nothing
    std::vector<std::string> liste;
    files.GetFileList(liste);
    if (liste.empty()) {
        platform::hostServices().messageBox(TranslateCompound("Keine Tarnix-Dateien im Ordner:") + "\n" +
                                                platform::toNativeSeparators(files.m_Ordner),
                                            "Tarnix");
        return;
    }
    CDlgStapelAuswahl options;
    if (options.DoModal() != IDOK) return;
    if (!g_GesamtTxt.Open("gesamt.txt", CTxtFile::modeCreate | CTxtFile::modeWrite)) {
        platform::hostServices().messageBox(TranslateCompound("Fehler beim speichern der qGesamt als Text-File"),
                                            "Tarnix");
        return;
    }
    progress.SetRange(static_cast<int>(liste.size()));
    g_batchRunFlag = 0;

    frame.setEnabled(false);
    solver::CalcMonitor* monitor = view.CreateMonitor();
    g_pKontrolle = monitor;
    g_monitorOpen = 1;
    if (options.m_bIsothermenGleich) RememberIsoSettings();

    int done = 0;
    // the cancel button of the progress dialog, read while a project is calculated
    const auto cancelled = [&] { return progress.IsCancelled() || !platform::hostServices().progressStep(done); };
    for (const std::string& file : liste) {
        if (!tarnix::files::OpenProjectFile(doc, file)) {
            progress.StepIt();
            ++done;
            continue;
        }
        doc.SetPathName(file);
        frame.UpdateMenuChecks();
        view.OnCommand(cmd::Beschriftung);
        UpdateMaterialsFromDatabase(options.m_bGlobaleDatenbank);
        if (options.m_bZuruecksetzen) doc.ProjektZuruecksetzen();
        g_showLabels = options.m_bBeschriftung ? 1 : 0;
        if (options.m_bZufallszahlen) doc.ProjektZuruecksetzenZufall();
        if (options.m_bSmartSplitten) doc.Autosplitten(50, 0, 2);
        view.update();
        if (g_pKontrolle) g_pKontrolle->InitRechenlauf();

        if (!StartStapel(&doc)) {
            progress.StepIt();
            ++done;
            if (AskYes("Wollen sie die Stapelverarbeitung abbrechen?")) break;
            continue;
        }
        int step = 1;
        bool stop = false;
        while (g_batchRunFlag) {
            step = RechneSchrittStapel();
            CDlgAbbruch::PumpMessages();
            if (cancelled()) {
                // the monitor pauses while the question is open; its "Fortsetzen" would start the
                // interactive heat run, so the run flags of the batch are put back after it
                const int heat = g_heatRunFlag, vapour = g_vapourRunFlag;
                progress.Show(false);
                PressMonitorButton(210);
                if (AskYes("Wollen sie wirklich abbrechen?")) {
                    stop = true;
                    break;
                }
                PressMonitorButton(209);
                g_heatRunFlag = heat;
                g_vapourRunFlag = vapour;
                progress.Show(true);
                progress.ClearCancel();
            }
        }
        g_batchRunFlag = 0;
        progress.StepIt();
        ++done;
        if (stop) break;
        // -1: the run failed; its results must not replace the saved project
        if (step == -1) continue;
        // "Seriendruck": the calculated project on the program's printer, without a dialog; a
        // printer that cannot print is said once, and the rest of the batch is not printed
        if (options.m_bSeriendruck && !view.OnFilePrintDirect()) options.m_bSeriendruck = 0;
        if (options.m_bMitBmp) ApplyIsoSettings();
        doc.StapelSpeichern(file, options.m_bMitText, options.m_bMitBmp);
        if (options.m_bMitDxf) doc.DXFExport(0, DxfBeside(file));
    }

    g_GesamtTxt.Close();
    g_batchIsoSettings.breite_iso = 0;
    g_batchRunFlag = 0;
    if (g_pKontrolle == monitor) g_pKontrolle = nullptr;
    delete monitor;
    g_monitorOpen = 0;
    frame.setEnabled(true);
}
