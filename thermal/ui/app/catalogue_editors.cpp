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

void InstallCatalogueEditors(CKelViewWnd& view) {
    view.m_OpenZkwUserWindow = [&view](const std::string& datei) { OpenZkwUserWindow(view, datei); };
}
