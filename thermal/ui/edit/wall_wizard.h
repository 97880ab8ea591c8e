// The wall-connection wizard: builds a thermal-bridge project from a stored wall section (folder
// "wand" beside the program) and a connection-with-window section (folder "fenster"): the user
// picks both (dialog 283), moves the window part against the wall (dialog 288), and the wizard
// fills the outside and inside air, refines the grid, sets the isotherm display and starts the
// calculation. The window half (dialog windows, redraws, the calculation start) comes in through
// WizardHooks and the dialog runner, so the whole wizard runs headless as well.
//
// Before anything changes the wizard checks that the material database holds all three air
// materials, and it asks to save a changed project. The project it replaces is kept as a backup
// in the process's private temporary folder; Cancel opens it again, and the backup is removed
// only once the wizard has finished or the project is back.
#pragma once

#include <functional>
#include <string>

#include "thermal/model/WindowServices.h"

class CKelDoc;
class CKelView;
class CMainFrame;

// Kept from one run of the wizard to the next while the program runs (1/100 mm).
extern std::string g_WandDatei;
extern std::string g_FensterDatei;
extern int g_WizardX;
extern int g_WizardY;
extern int g_WandEckeX;
extern int g_WandEckeY;
extern int g_WandOben;
// The reference point the view draws while dialog 288 is open; both 0 when no wizard runs.
extern int g_WizardMarkeX;
extern int g_WizardMarkeY;

// The air materials of the database the wizard uses.
extern const char* const kLuftAussen;   // "Luft außen 0,04"
extern const char* const kLuftInnen025; // "Luft innen 0,25"
extern const char* const kLuftInnen013; // "Luft innen 0,13"

struct WizardHooks {
    std::function<void()> redraw;          // the view repaints
    std::function<void()> projectReplaced; // another project is in the document (combo box, view)
    std::function<void()> start;           // the calculation (CKelView::OnStart)
};

class CWallWizard;

// Dialog 283 "Wandanschluss Assistent ...".
class CAssistent : public CModelDialog {
public:
    explicit CAssistent(CWallWizard& wizard) : CModelDialog(283), m_Wizard(wizard) {}
    void OnInitDialog();
    // Button 601: choose the wall.
    void OnWand();
    // Button 602: choose the window part; true when both are chosen and the dialog closes as OK.
    bool OnFenster();
    // The message that keeps the dialog open, empty when OK is accepted (then x and y are kept).
    std::string OnOK();
    CWallWizard& m_Wizard;
    std::string m_Wand;    // edit 599
    std::string m_Fenster; // edit 600
    int m_X = 0;
    int m_Y = 0;
};

// Dialog 288 "Position wAehlen...".
class CAssistent2 : public CModelDialog {
public:
    CAssistent2(CWallWizard& wizard, std::string wand, std::string fenster);
    // The arrow buttons 606 (up), 600 (down), 598 (left), 599 (right); a move past 0 beeps.
    void OnOben();
    void OnUnten();
    void OnLinks();
    void OnRechts();
    // The spin control: delta <= 0 raises the step up to 50, else lowers it down to 1.
    void OnSpin(int delta);
    std::string OnOK() const;
    CWallWizard& m_Wizard;
    std::string m_Wand, m_Fenster;
    int m_X = 0, m_Y = 0;
    int m_Schritt = 5;     // mm, 1 .. 50
    int m_VonLinks = 0;    // mm, edit 618
    int m_VonAussen = 0;   // mm, edit 617

private:
    void Abstaende();
    void Bewegt();
};

class CWallWizard {
public:
    CWallWizard(CKelDoc& doc, CMainFrame* frame, CKelView* view, WizardHooks hooks);
    ~CWallWizard();
    CWallWizard(const CWallWizard&) = delete;
    CWallWizard& operator=(const CWallWizard&) = delete;

    // Command 32977: 1 when the project was built (and the calculation started or the fill
    // replaced), 0 when refused or cancelled.
    int Run();

    // The view routines the dialogs use.
    std::string WandOeffnen();
    std::string FensterOeffnen();
    void WandLaden(const std::string& wand);
    void WandUndFensterPlatzieren(int x, int y, const std::string& wand, const std::string& fenster);
    void WandEckeSuchen();
    int LetzteSpalteX() const;
    int ObersteZeileY() const;
    void AussenluftFuellen();

    // Where the file dialogs start (program folder + "wand" / "fenster").
    std::string m_ProgrammOrdner;

private:
    bool SaveChangedProject();
    void NewProjectWithWall(const std::string& wand);
    void Abbrechen();
    void Fertigstellen();
    void RemoveBackup();
    std::string ChooseFile(const char* ordner);

    CKelDoc& m_Doc;
    CMainFrame* m_pFrame;
    CKelView* m_pView;
    WizardHooks m_Hooks;
    std::string m_Backup;      // the project before the wizard, empty when none was kept
    std::string m_BackupPfad;  // its path name
};
