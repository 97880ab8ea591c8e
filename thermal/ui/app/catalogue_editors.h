// The catalogue editors on the program's view: the catalogue user window of "ZKW 0" and the
// detail script editor of command 33059, which records what the view and the grid commands do.
#pragma once

#include <string>

class CKelViewWnd;

namespace cmd {
constexpr int ZkwEditor = 33059;
}

// Sets the view's hooks: "ZKW 0" opens the catalogue user window on the file, command 33059 the
// script editor, and the material and range of a released cell go to the recording editor.
void InstallCatalogueEditors(CKelViewWnd& view);

// Command 33059 (also called CKelView::OnZkwEditor): a new script editor beside the view unless
// one records already; the editor then receives the view's reports.
void OnZkwEditor(CKelViewWnd& view);

// The catalogue user window beside the main window (also called CKelView::OpenZkwUserWindow).
void OpenZkwUserWindow(CKelViewWnd& view, const std::string& datei);
