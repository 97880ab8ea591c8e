// The module map of the main form: creating modules by their factories, switching between
// them with their menus, and releasing them at the end.
#include "shell/qt/main_frame.h"

#include "outside/advertisement/advertisement.h"

#include <QAction>
#include <QFrame>
#include <QMenuBar>

// The map is asked first, so a factory runs once for each module it delivers. An unknown number or
// a null from a factory gives null and stores nothing, and a later call tries again.
IModule* TMainframe::GetModule(int module) {
    if (const auto it = FModules.find(module); it != FModules.end()) return it->second;
    IModule* created = nullptr;
    switch (module) {
    case modProducts:
        created = CreateDocViewerDlg();
        break;
    case modTender:
        created = CreateAdvertDlg();
        break;
    case modUValue:
        created = CreateUValueDlg();
        break;
    case modCutgen:
        created = CreateCutgenDlg();
        break;
    case modWallgen:
        created = CreateWallgenDlg();
        break;
    default:
        break;
    }
    if (!created) return nullptr;
    created->setParent(pnlContainer);
    FModules.emplace(module, created);
    return created;
}

void TMainframe::SwitchToModule(int module) {
    FActiveModule = module;
    if (pnlCaption->isHidden()) {
        pnlStart->hide();
        pnlCaption->show();
        StopFlashLogo();
    }
    for (auto it = FModules.begin(); it != FModules.end();) {
        const auto next = std::next(it); // a module created during this step does not disturb the walk
        // The target is made before the others are hidden, so going from 1 to 2 for the first time
        // gives create 2, setParent 2 and then show 1 0.
        IModule* target = GetModule(module);
        IModule* other = it->second;
        const bool bothGrouped = target && dynamic_cast<IGrouped*>(target) && dynamic_cast<IGrouped*>(other);
        if (!bothGrouped && it->first != module) {
            other->show(false);
            if (auto* menu = dynamic_cast<IMainMenu*>(other)) menu->unmergeMenu(menuBar());
            pnlContainer->repaint();
        }
        it = next;
    }
    // With an empty map the loop body does not run, and this call creates the first module;
    // otherwise it finds the one made above.
    IModule* target = GetModule(module);
    if (!target) return;
    auto* menu = dynamic_cast<IMainMenu*>(target);
    if (menu) menu->mergeMenu(menuBar(), module);
    if (auto* arrange = dynamic_cast<IArrange*>(target))
        arrange->arrange(pnlButtonProdukte->x(), pnlButtonSchnittgen->x() - pnlButtonProdukte->x(), 5);
    target->show(true);
    // The shell's own exit item gives way to a module that brings a main menu.
    Beenden->setVisible(!menu);
    N1->setVisible(!menu);
}

void TMainframe::ReleaseModules() {
    for (auto& [number, module] : FModules)
        module->release();
    // Each module has freed itself by now, so the map must let go of the pointers before anyone
    // looks one up.
    FModules.clear();
}
