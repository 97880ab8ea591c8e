// The application object of the thermal program over the model's CKelApp core: the ordered
// start-up with the command-line modes, the idle stepping of the heat and vapour runs on the Qt
// event loop, and the exit processing.
//
// Unattended modes ("/AUTO", "ZKW", "-bitmap", "-rechnen") show no window that waits and draw into
// a view of a fixed client size of 1024 x 768 pixels (kUnattendedViewport), so that their pictures
// do not depend on a screen or a window manager. A "-bitmap" picture is at most
// (1024 - 24) / 2 x (768 - 24) / 2 = 500 x 372 pixels: a project the saved zoom would cut off is
// fitted into the view first.
#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "thermal/model/WindowServices.h"
#include "thermal/ui/app/recent_files.h"

class CMainFrameWnd;
class CKelViewWnd;
class CAppDialogRunner;
class CQtStatusFensterHost;
class COptionDialogRunner;
namespace materials_qt {
class MaterialDialogRunner;
}
namespace files_qt {
class ExchangeDialogRunner;
}

inline const QSize kUnattendedViewport(1024, 768);

// The words of the command line as the start-up reads them.
struct CommandLine {
    std::vector<std::string> words; // word 0 is the program as started
    std::string Word(size_t i) const { return i < words.size() ? words[i] : std::string(); }
    // Word 1 upper-cased equals "/AUTO" (any letter case).
    bool IsAuto() const;
    bool IsZkw() const { return Word(1) == "ZKW"; }
    bool IsBitmap() const { return Word(1) == "-bitmap"; }
    bool IsRechnen() const { return Word(1) == "-rechnen"; }
    // A mode that runs without a user.
    bool IsUnattended() const { return IsAuto() || IsZkw() || IsBitmap() || IsRechnen(); }
    // Words starting with "-", and words starting with "/" that name nothing on disk and have no
    // further "/", are flags; an absolute path is a file. The first other word is the file name.
    std::string FileName() const;
};

// The program folder with a trailing "/": the folder of word 0 as started when it names one (so a
// link to the program in another folder uses that folder's files), else the folder of the program file.
std::string ProgramFolderOf(const std::string& argv0);

// Under "/AUTO": MATERIAL.DAT in the folder is replaced by a copy of MATERIAL.DAT.bak when the
// backup exists (copied to a temporary file beside it, then renamed over); without a backup the
// database stays as it is. False when a backup exists but could not be put in place.
bool RestoreMaterialDatabaseFromBackup(const std::string& folder);

// True when `path` names the project, its backup or a file the program keeps (option.ini,
// mat.ini, the material database and its side files, the start project, the profile): a
// picture must never replace one of them.
bool IsProjectOrProgramFile(const std::string& path, const std::string& project, const std::string& programFolder);

class CKelWinApp : public QObject, public CKelApp {
    Q_OBJECT
public:
    CKelWinApp();
    ~CKelWinApp() override;

    // What InitInstance asks of main.
    enum class Start { Run, ExitNow, Failed };
    Start InitInstance(const CommandLine& line);
    int ExitCode() const { return m_ExitCode; }
    // Deletes the undo snapshots.
    int ExitInstance();
    // Before the project is closed: a changed project is offered for saving; false after Cancel
    // (or a save that failed).
    bool SaveModified();

    // Section Optionen of option.ini in the program folder (written back by CKelApp).
    void ReadRechenOptionen();

    // One idle call: the heat step, then the vapour step, while their run flags are set.
    // Nonzero while a run goes on.
    int OnIdle();
    // Whether an idle call may step now: only from the program's own event loop, never inside a
    // modal dialog, a message box, a message pump or a synchronous run.
    static bool MayStep();
    // Starts stepping on the event loop when a run flag is set (also checked whenever the loop
    // is about to wait).
    void KickIdle();

    // The template ids of the dialogs that reached the end of the program's dialog chain without
    // a window (each was answered Cancel and named on the error stream).
    const std::vector<int>& DialogsWithoutWindow() const { return m_NoWindow.m_Shown; }

    CMainFrameWnd* Frame() const { return m_pFrame.get(); }
    CKelViewWnd* View() const { return m_pView; }
    CKelDoc* Document() const { return m_pDoc.get(); }
    const CRecentFileList& RecentFiles() const { return m_RecentFiles; }

    // Runs once the view exists, before the project is opened (the program sets the view's seams).
    void SetViewHooks(std::function<void()> f) { m_ViewHooks = std::move(f); }

    // Builds document, frame and view (the single-document template); also used by tests.
    void CreateWindows(bool menu, bool zkwArt5, const CommandLine& line);
    // "name – Tarnix" with the changed mark of the project.
    void UpdateTitle();

private:
    bool OnCommand(int command);
    // The application's own commands and every command the view has a handler for.
    bool IsCommandAvailable(int command) const;
    void OnAppAbout();
    // The framework's print setup of the printer that printing and the preview use.
    void OnFilePrintSetup();
    // 33099 (project options into option.ini) and 33100 (option.ini into the project), each after
    // a question.
    void OnGlobaleOptionen(bool projektNachGlobal);
    // The view's example commands (CKelView::OeffneBeispiel, numbers 1 … 7; any other number does
    // nothing) and the DXF converter command (CKelView::OnDxfKonverter). They open files beside
    // the program, so they live with the opening of projects.
    void OeffneBeispiel(int n);
    void OnDxfKonverter();
    void OnNotizblock();
    void OnInformationen();
    void OnFileNew();
    void OnFileOpen();
    // False when nothing was saved.
    bool OnFileSave(bool ask);
    // Opens a file as the framework's open does: the project, its path, the recent-file list.
    bool OpenDocumentFile(const std::string& path, bool addToRecent = true);
    void AddToRecentFiles(const std::string& path);
    void UpdateRecentFileMenu();

    std::unique_ptr<CKelDoc> m_pDoc;
    std::unique_ptr<CMainFrameWnd> m_pFrame;
    CKelViewWnd* m_pView = nullptr;
    // The end of the dialog chain: a dialog no runner shows is answered Cancel and noted.
    class NoWindowRunner : public IDialogRunner {
    public:
        int Run(CModelDialog& dialog) override;
        std::vector<int> m_Shown;
    };
    NoWindowRunner m_NoWindow;
    std::unique_ptr<files_qt::ExchangeDialogRunner> m_ExchangeRunner; // DXF, layer and file dialogs
    std::unique_ptr<materials_qt::MaterialDialogRunner> m_MaterialRunner;
    std::unique_ptr<COptionDialogRunner> m_OptionRunner; // colours, ranges, print options, pens
    std::unique_ptr<CAppDialogRunner> m_Runner;
    std::unique_ptr<CQtStatusFensterHost> m_StatusHost; // the status windows of file operations
    QTimer m_IdleTimer;
    std::function<void()> m_ViewHooks;
    CRecentFileList m_RecentFiles;
    int m_ExitCode = 0;
};
