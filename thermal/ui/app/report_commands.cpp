// Menu items and handlers of the Word report commands.

#include "thermal/ui/app/report_commands.h"

#include <QMenu>
#include <QMenuBar>

#include "thermal/evaluation/word_report.h"
#include "thermal/model/Constants.h"
#include "thermal/ui/app/app_dialogs.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/main_frame.h"

void AddReportMenus(CMainFrameWnd& frame) {
    // Comes before the menu search, so the version is set even when no export menu is found and
    // the function returns early.
    evaluation::SetReportVersion(kProgrammVersion);
    QMenu* export_ = nullptr;
    // The submenu is found by its exact caption, ampersand included. The frame's menus must
    // therefore exist already and still carry these texts when this runs.
    for (QAction* a : frame.Menu()->actions())
        if (a->menu() && a->text() == QStringLiteral("&Datei"))
            for (QAction* b : a->menu()->actions())
                if (b->menu() && b->text() == QStringLiteral("E&xport")) export_ = b->menu();
    if (!export_) return;
    frame.AddCommand(export_, cmd::WordExport, "&Word...");
    frame.AddCommand(export_, cmd::VorlageWordexportBearbeiten, "&Vorlage Wordexport bearbeiten...");
}

// The result tells only whether the command was one of the two, not whether the export or the
// opening succeeded.
bool OnReportCommand(CKelViewWnd& view, evaluation::EvaluationView& eval, int command) {
    switch (command) {
    case cmd::WordExport: evaluation::ExportToWord(*view.GetDocument(), &eval); return true;
    case cmd::VorlageWordexportBearbeiten: evaluation::OpenWordTemplate(g_strWordExport); return true;
    default: return false;
    }
}
