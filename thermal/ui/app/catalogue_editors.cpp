#include "thermal/ui/app/catalogue_editors.h"

#include <iostream>

#include "thermal/catalogue/qt/script_editor_window.h"
#include "thermal/catalogue/qt/user_window.h"
#include "thermal/model/ZkwRecorder.h"
#include "thermal/ui/app/kel_view.h"

void OpenZkwUserWindow(CKelViewWnd& view, const std::string& datei) {
    try {
        auto* w = new catalogue_qt::UserWindow(view.GetDocument(), datei, view.window());
        w->setWindowFlag(Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    } catch (const std::exception& e) {
        // the program then shows the detail without the window
        std::cerr << "tarnix2 ZKW 0: " << e.what() << std::endl;
    }
}

void OnZkwEditor(CKelViewWnd& view) {
    if (g_bZkwEditorOffen) return;
    auto* w = new catalogue_qt::ScriptEditorWindow(view.GetDocument(), view.window());
    w->setWindowFlag(Qt::Window);
    g_pZkwEditor = &w->Editor();
    w->show();
    g_bZkwEditorOffen = 1;
}

namespace {

// The editor that records (the recorder the grid editing reports to), if it is a script editor.
CEditorZKW* RecordingEditor() {
    return g_bZkwEditorOffen ? dynamic_cast<CEditorZKW*>(g_pZkwEditor) : nullptr;
}

} // namespace

void InstallCatalogueEditors(CKelViewWnd& view) {
    view.m_OpenZkwUserWindow = [&view](const std::string& datei) { OpenZkwUserWindow(view, datei); };
    view.RegisterCommand(cmd::ZkwEditor, [&view] { OnZkwEditor(view); });
    view.m_ZkwMaterialText = [](const std::string& name) {
        if (CEditorZKW* e = RecordingEditor()) e->SetMaterialText(name);
    };
    view.m_ZkwRangeText = [](const std::string& text) {
        if (CEditorZKW* e = RecordingEditor()) e->SetRangeText(text);
    };
}
