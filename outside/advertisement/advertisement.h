// Stand-in for the outside module library `advertisement`: the five planning modules and the
// manual that the shell hosts, as Qt widgets following the module contract
// (shell/qt/module_contract.h).
//
//   1 products            CreateDocViewerDlg  menus, arrange
//   2 tender              CreateAdvertDlg     menus, arrange
//   3 U-value / statics   CreateUValueDlg     menus, grouped
//   4 section generation  CreateCutgenDlg     menus, grouped
//   5 wall connection     CreateWallgenDlg    menus, arrange
//   manual                CreateManualDlg     show(true) is modal and returns when it is closed
//
// Each module is a form of its own with a menu bar of its own (never shown) whose menus it
// merges into the shell's, at group index 60. Module forms are translated at creation through
// the language engine from "Localization/advertisement.lng" beside the program, in the
// language of the database layer handed to InitializeAdvert (1 before that). Every call is
// logged to the outside call log (outside/outside_trace).
#pragma once

#include "shell/qt/module_contract.h"

#define ADVERT_API __attribute__((visibility("default")))

namespace dbl {
class IDBLayer;
}

// Once, at the end of the shell's start-up, with the database layer (kept until the shell
// deletes it after releasing every module) and the panel that holds the text-editor control.
ADVERT_API void InitializeAdvert(QWidget* mainWindow, dbl::IDBLayer& layer, QWidget* textControlParent);

ADVERT_API IModule* CreateDocViewerDlg();
ADVERT_API IModule* CreateAdvertDlg();
ADVERT_API IModule* CreateUValueDlg();
ADVERT_API IModule* CreateCutgenDlg();
ADVERT_API IModule* CreateWallgenDlg();
ADVERT_API IModule* CreateManualDlg();
