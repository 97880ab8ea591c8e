// TMainframe: the shell's main window. Its construction and creation run the whole start-up in
// a fixed order (language file and menu group indices, the profwork localisations, module
// chooser and buttons, per-user folder, database, deployment of the automation folder and the
// templates, text-editor registration, the module library, placement); showing it runs the
// update check; its first paint reads the command line. It hosts the modules of the module
// library in pnlContainer through the module contract (module_contract.h), one at a time
// except for grouped modules, and merges the active module's menus into its own.
//
// Messages go through platform::hostServices(). The closing question can be skipped with
// closeWithoutQuestion (the session or a signal ends the program); the placement is saved when
// the window closes, while it is still shown.
#pragma once

#include "shell/qt/module_contract.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CLocalization;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

namespace dbl {
class IDBLayer;
}

class TMainframe : public QMainWindow {
    Q_OBJECT
public:
    // args: the command-line arguments after the program name.
    explicit TMainframe(std::vector<std::string> args = {});
    ~TMainframe() override;

    // Module hosting.
    IModule* GetModule(int module);
    void SwitchToModule(int module);
    void ReleaseModules();

    void RunModuleById(int module);
    void SetupModuleButton(int module, QAction* action, QFrame* panel);
    void HighlightModuleButton(int module);
    static void SetMenuGroupIndex(QAction* item, int groupIndex);
    void ParseCommandLine();

    // Handlers of the form.
    void actModuleExecute(QObject* sender);
    void pnlButtonClick(QObject* sender);
    void pnlButtonMouseMove(QObject* sender);
    void actCallUpdateExecute();
    void actAboutExecute();
    void actManualExecute();
    void imgInetLinkClick();
    void closeWithoutQuestion();

    // Start page movie (no movie player on Linux: the still picture shows).
    void ShowFlashLogo();
    void StopFlashLogo();
    void RegisterTextControl();

    int activeModule() const { return FActiveModule; }
    const std::map<int, IModule*>& modules() const { return FModules; }
    dbl::IDBLayer* databaseLayer() const { return FDBLayer; }
    CLocalization* localization() const { return FLocalization.get(); }
    // The problems of the start-up (per-user data, database), shown once after it.
    const std::vector<std::string>& startupProblems() const { return m_startupProblems; }
    bool terminateRequested() const { return m_terminateRequested; }

    // Published controls, by their names in the form.
    QFrame *pnlCaption, *pnlContainer, *pnlStart, *pnlRightLine, *pnlTX, *pnlFlashLogo;
    QFrame *pnlButtonProdukte, *pnlButtonSchnittgen, *pnlButtonUWertRechn, *pnlButtonWandanschl,
        *pnlButtonAusschreib;
    QLabel *lblButtonProdukte, *lblButtonSchnitt, *lblButtonUWert, *lblButtonWandanschl,
        *lblButtonAusschreibung;
    QLabel *imgInetLink, *imgStartLogo, *imgFlashLogo;
    QComboBox* cbModuleSelect;
    QMenu *Module1, *N2;
    QAction *Profilserien1, *Schnittgenerierung1, *UWertBerechnung1, *Wandanschluss1, *Ausscheibung1, *N1,
        *Beenden, *update1, *Infober1, *N3, *Hilfe1;
    QAction *actProdukte, *actAusschreib, *actSchnittgen, *actUWertRechn, *actWandanschl, *actProgUpdate,
        *actClose, *actAbout, *actManual;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void layoutRightLine();
    void TntFormCreate();
    void TntFormShow();
    void TntFormPaint();
    bool TntFormCloseQuery();

    std::vector<std::string> m_args;
    dbl::IDBLayer* FDBLayer = nullptr;
    std::unique_ptr<CLocalization> FLocalization;
    int FActiveModule = modNone;
    void* FFlash = nullptr; // no movie control exists on Linux
    std::map<int, IModule*> FModules;
    std::vector<std::string> m_startupProblems;
    bool m_askOnClose = true;
    bool m_terminateRequested = false;
};

// The program's main form, while it exists.
extern TMainframe* Mainframe;
