/*
 * Takes the program from start-up to exit: InitInstance reads options and paths, builds document,
 * frame and view, loads the material database and opens a project, then tells the caller whether
 * to run the event loop or to end. From then on, menu commands arrive in OnCommand, which handles
 * the application's own, hands the rest to the view, and afterwards restarts idle stepping and
 * refreshes the title. Calculation runs advance one idle call at a time from a zero-interval timer
 * that is started when the event loop is about to wait. New, Open, the examples and the recent
 * files go on only when SaveModified returns true. CreateWindows must have run before a command is
 * handled, since the handlers use the frame, view and document it creates.
 */
#include "thermal/ui/app/kel_win_app.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QThread>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/host_services.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/qt/message_pump.h"
#include "platform/winpath.h"
#include "thermal/files/document_files.h"
#include "thermal/files/object_insert.h"
#include "thermal/files/qt/exchange_dialogs.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/materials/qt/material_dialog_runner.h"
#include "thermal/model/Constants.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/model/qt/StatusFenster.h"
#include "thermal/model/solver/idle_driver.h"
#include "thermal/ui/app/app_dialog_runner.h"
#include "thermal/ui/app/app_dialogs.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/dialogs/qt/option_dialog_windows.h"
#include "thermal/ui/render/view_renderer.h"

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, and
    // bytes of non-ASCII text are negative where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Decides by form first and asks the disk last. "/home/a.f2d" has a second slash and is a file
// without a lookup; "/AUTO" is a flag unless something of that name exists in the root folder;
// "-a.f2d" is a flag even if such a file exists. An empty word is no flag, so FileName returns it
// and InitInstance falls back to the start project.
bool IsFlag(const std::string& w) {
    if (w.empty()) return false;
    if (w[0] == '-') return true;
    if (w[0] != '/') return false;
    if (w.find('/', 1) != std::string::npos) return false;
    std::error_code ec;
    // With an error code exists does not throw on a failed lookup but returns false, so a word
    // that cannot be checked counts as a flag.
    return !fs::exists(w, ec);
}

void ShowError(const std::string& text) {
    platform::hostServices().messageBox(TranslateCompound(text), "Tarnix", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Error);
}

// The program's document: it tells the window when the project turns changed or unchanged, so
// that the title's changed mark follows every edit, wherever it is made.
class CWindowDoc : public CKelDoc {
public:
    explicit CWindowDoc(std::function<void()> changed) : m_Changed(std::move(changed)) {}
    void SetModifiedFlag(BOOL modified = TRUE) override {
        // The old state has to be read before the base class stores the new one. The callback then
        // runs only on a change of state: three edits in a row on an unchanged project call it
        // once.
        const bool was = IsModified() != 0;
        CKelDoc::SetModifiedFlag(modified);
        // Called after the base class has stored the flag, because UpdateTitle reads IsModified
        // again.
        if (was != (modified != 0) && m_Changed) m_Changed();
    }

private:
    std::function<void()> m_Changed;
};

} // namespace

bool CommandLine::IsAuto() const {
    return Upper(Word(1)) == "/AUTO";
}

// Takes the first word after the program that is no flag, so "-bitmap a.f2d b.bmp" gives "a.f2d";
// InitInstance takes the picture by its position as word 3. For "ZKW 5 x" the result is "ZKW"
// itself, which InitInstance replaces by the start project.
std::string CommandLine::FileName() const {
    for (size_t i = 1; i < words.size(); ++i)
        if (!IsFlag(words[i])) return words[i];
    return std::string();
}

std::string ProgramFolderOf(const std::string& argv0) {
    // A bare name, as a shell passes it for a program found through PATH, says nothing about the
    // folder.
    if (argv0.find('/') == std::string::npos) return platform::programFolder();
    std::error_code ec;
    // "./tarnix2" gives the folder without its "." part, as every path built on it is shown
    std::string s = platform::normalisedPath(fs::absolute(fs::path(argv0), ec).parent_path().string());
    // Callers append file names directly to the result, so the closing slash must be there exactly
    // once, also for the root folder "/".
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

bool RestoreMaterialDatabaseFromBackup(const std::string& folder) {
    const std::string db = platform::resolvePath(folder + g_strMaterialDat);
    const std::string bak = platform::resolvePath(folder + g_strMaterialDat + ".bak");
    std::error_code ec;
    // No backup is not a failure: the result is true and the database is not touched. A folder of
    // that name counts as no backup too.
    if (!fs::is_regular_file(bak, ec)) return true;
    try {
        // The backup is read completely before the replacing starts, so an exception while reading
        // leaves the present database as it was.
        platform::writeFileReplacing(db, platform::readFileBytes(bak));
        return true;
    } catch (const std::exception& e) {
        std::cerr << "tarnix2: " << e.what() << std::endl;
        return false;
    }
}

bool IsProjectOrProgramFile(const std::string& path, const std::string& project, const std::string& programFolder) {
    const auto canonical = [](const std::string& p) {
        std::error_code ec;
        // weakly_canonical resolves links in the part of the path that exists and accepts a tail
        // that does not, which a picture still to be written needs. On an error the unresolved
        // path is compared instead.
        const fs::path c = fs::weakly_canonical(fs::path(platform::resolvePath(p)), ec);
        return ec ? fs::path(platform::resolvePath(p)) : c;
    };
    const fs::path target = canonical(path);
    std::vector<std::string> kept = {project,
                                     ChangeDateiendung(project, ".bak"),
                                     GetProfilePath(),
                                     g_MaterialDbPath,
                                     g_MaterialDbPath + ".bak",
                                     g_MaterialDbPath + ".old"};
    // The names are appended without a separator, so programFolder must end with "/".
    for (const char* name : {g_strOptionIni, "mat.ini", g_strMaterialDat, "mat_db.dat", g_strInitF2d})
        kept.push_back(programFolder + name);
    std::error_code ec;
    for (const std::string& k : kept) {
        // A path that is not set, such as that of an unnamed project, protects nothing.
        if (k.empty()) continue;
        const fs::path other = canonical(k);
        // Two tests, as neither is enough alone. equivalent recognises one file under two names,
        // for example through a hard link, but yields false with an error when the files do not
        // exist; the comparison of names then still catches a protected file that has not been
        // created yet, and spellings that differ only in letter case.
        if (fs::equivalent(target, other, ec) || platform::fileNamesEqualNoCase(target.string(), other.string()))
            return true;
    }
    return false;
}

CKelWinApp::CKelWinApp() {
    // Interval 0 makes the timer fire once the waiting window events have been handled, so the
    // windows keep reacting between the steps of a run.
    m_IdleTimer.setInterval(0);
    connect(&m_IdleTimer, &QTimer::timeout, this, [this] {
        // MayStep is asked first, so no step starts at a forbidden moment. The timer also stops
        // when no run goes on, since an active zero-interval timer keeps the loop from ever
        // sleeping. A run held up by a dialog goes on later through KickIdle, when the main loop
        // is next about to wait.
        if (!MayStep() || !OnIdle()) m_IdleTimer.stop();
    });
    // The dispatcher exists only once the QApplication has been built, so that has to come before
    // this object. Without a dispatcher only OnCommand would start the stepping.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { KickIdle(); });
}

CKelWinApp::~CKelWinApp() {
    // The runners and the status host are members and die after this body, so they are
    // unregistered first; otherwise the model would keep pointers to destroyed objects.
    SetDialogRunner(nullptr);
    if (m_StatusHost) SetStatusFensterHost(nullptr);
    // The view is the frame's central widget and is deleted with it. The document lives longer and
    // must forget the view before the frame goes.
    if (m_pDoc && m_pView) m_pDoc->RemoveView(m_pView);
    m_pFrame.reset();
    // the monitor went with the frame; a run it watched must not step on the next application's
    // cells
    solver::IdleDriver::EndRuns();
}

void CKelWinApp::ReadRechenOptionen() {
    const std::string ini = m_ProgrammOrdner + g_strOptionIni;
    const auto read = [&](const char* key) {
        // A missing key reads as "1" and switches the option on; a value other than "1" switches
        // it off, so "0" and "10" both give 0.
        return platform::readProfileString("Optionen", key, "1", ini).substr(0, 299) == "1" ? 1 : 0;
    };
    g_FeuchteRechnen = read("FeuchteRechnen");
    g_RechnenAlt = read("RechnenAlt");
}

int CKelWinApp::NoWindowRunner::Run(CModelDialog& dialog) {
    m_Shown.push_back(dialog.GetTemplateId());
    std::cerr << "tarnix2: dialog " << dialog.GetTemplateId() << " has no window" << std::endl;
    return IDCANCEL;
}

// ---- idle stepping ----

bool CKelWinApp::MayStep() {
    // Keeps a step from starting while another one or a synchronous run is at work on the same
    // cells, which could otherwise happen when messages are handled in between.
    if (solver::TheIdleDriver().Busy() || platform::IsPumpingMessages()) return false;
    // An open menu is a popup widget, so a run pauses while one is shown.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    // 1 is the program's own loop; a modal dialog or a local loop runs one deeper
    return QThread::currentThread()->loopLevel() <= 1;
}

int CKelWinApp::OnIdle() {
    return solver::TheIdleDriver().OnIdle();
}

void CKelWinApp::KickIdle() {
    // MayStep is asked here as well as in the timer. Without it, a modal dialog's loop would start
    // the timer each time it was about to wait, the timer would stop itself, and the loop would
    // never rest.
    if (solver::IdleDriver::Wanted() && !m_IdleTimer.isActive() && MayStep()) m_IdleTimer.start();
}

// ---- windows ----

void CKelWinApp::CreateWindows(bool menu, bool zkwArt5, const CommandLine& line) {
    // The document comes first because the view is built on it. Its callback may run before there
    // is a frame; UpdateTitle returns early then.
    m_pDoc = std::make_unique<CWindowDoc>([this] { UpdateTitle(); });
    m_pFrame = std::make_unique<CMainFrameWnd>(menu, zkwArt5);
    ViewStartMode mode{line.Word(1), line.Word(2), line.Word(3)};
    m_pView = new CKelViewWnd(m_pDoc.get(), m_pFrame.get(), mode);
    m_pFrame->setCentralWidget(m_pView);
    m_pFrame->SetCommandHandler([this](int c) { return OnCommand(c); });
    m_pFrame->SetAvailability([this](int c) { return IsCommandAvailable(c); });
    m_pFrame->SetCloseHandler([this] { return SaveModified(); });
    m_pView->m_ProjectImported = [this](const std::string& path) { AddToRecentFiles(path); };
    g_pDoc = m_pDoc.get();
    g_pMainFrame = m_pFrame.get();
    // Comes last because the hooks work with the finished frame and view. It must also come before
    // the project is opened, as opening calls the view's OnInitialUpdate.
    if (m_ViewHooks) m_ViewHooks();
}

bool CKelWinApp::IsCommandAvailable(int command) const {
    // A command that OnCommand handles itself must be listed here or matched by the ranges below,
    // or it is reported as unavailable unless the view knows it. The entries for the bars and
    // FocusMaterial have no case in OnCommand and go on to the view; listing them makes them
    // available whatever HasCommand answers.
    switch (command) {
    case cmd::FileNew:
    case cmd::FileOpen:
    case cmd::FileSave:
    case cmd::FileSaveAs:
    case cmd::AppExit:
    case cmd::AppAbout:
    case cmd::Notizblock:
    case cmd::Informationen:
    case cmd::FeuchteRechnen:
    case cmd::Standardleiste:
    case cmd::Werkzeugleiste:
    case cmd::Infoleiste:
    case cmd::ApplyBarVisibility:
    case cmd::FocusMaterial:
    case cmd::PrintSetup:
    case cmd::ProjektGlobaleOptionen:
    case cmd::GlobaleOptionenProjekt:
    case cmd::DxfKonverter: return true;
    default: break;
    }
    if (command >= cmd::Beispiel1 && command <= cmd::Beispiel7) return true;
    // Accepts every slot, filled or not. UpdateRecentFileMenu disables the empty ones, and
    // OnCommand checks the index against the list.
    if (command >= cmd::RecentFile1 && command < cmd::RecentFile1 + CRecentFileList::kSize) return true;
    return m_pView && m_pView->HasCommand(command);
}

bool CKelWinApp::OnCommand(int command) {
    switch (command) {
    case cmd::FileNew: OnFileNew(); break;
    case cmd::FileOpen: OnFileOpen(); break;
    case cmd::FileSave: OnFileSave(false); break;
    case cmd::FileSaveAs: OnFileSave(true); break;
    // Goes through the frame so that the close handler set in CreateWindows, SaveModified, can
    // still stop the exit.
    case cmd::AppExit: m_pFrame->close(); break;
    case cmd::AppAbout: OnAppAbout(); break;
    case cmd::Notizblock: OnNotizblock(); break;
    case cmd::Informationen: OnInformationen(); break;
    case cmd::FeuchteRechnen: m_pFrame->PlainToggle(command, g_FeuchteRechnen); break;
    case cmd::DxfKonverter: OnDxfKonverter(); break;
    case cmd::PrintSetup: OnFilePrintSetup(); break;
    case cmd::ProjektGlobaleOptionen:
    case cmd::GlobaleOptionenProjekt: OnGlobaleOptionen(command == cmd::ProjektGlobaleOptionen); break;
    default:
        if (command >= cmd::Beispiel1 && command <= cmd::Beispiel7) {
            // The example number counts from 1: the command Beispiel1 + 2 opens example 3.
            OeffneBeispiel(command - cmd::Beispiel1 + 1);
            break;
        }
        if (command >= cmd::RecentFile1 && command < cmd::RecentFile1 + CRecentFileList::kSize) {
            const size_t i = static_cast<size_t>(command - cmd::RecentFile1);
            // The slot is checked before SaveModified, so an empty slot asks no question. The
            // index still fits after a save, because OnFileSave(false) adds nothing to the list.
            if (i < m_RecentFiles.Files().size() && SaveModified()) OpenDocumentFile(m_RecentFiles.Files()[i]);
            break;
        }
        // False means that neither the application nor the view knows the command; stepping and
        // title are then left alone.
        if (!m_pView->OnCommand(command)) return false;
        break;
    }
    KickIdle();
    // a command may have put another project (or none) into the document
    UpdateTitle();
    return true;
}

// ---- start-up ----

CKelWinApp::Start CKelWinApp::InitInstance(const CommandLine& line) {
    ReadRechenOptionen();
    m_RecentFiles.Read(GetProfilePath());
    const std::string arg1Upper = Upper(line.Word(1));
    SetFirstCommandLineArgument(line.Word(1));
    SetLanguageProgramArgument(line.Word(0));

    // An "/AUTO" run works on the database in the program folder and does not read mat.ini. If the
    // restoring fails, this is only reported and the run goes on with the database that is there.
    if (line.IsAuto()) {
        g_MaterialDbPath = m_ProgrammOrdner + g_strMaterialDat;
        if (!RestoreMaterialDatabaseFromBackup(m_ProgrammOrdner))
            std::cerr << "tarnix2: the material database could not be restored from its backup" << std::endl;
    } else {
        ReadMatIni();
        if (g_MaterialDbPath.empty()) {
            // Without a path from mat.ini the database in the program folder is used, and that
            // choice is written to mat.ini.
            g_MaterialDbPath = m_ProgrammOrdner + g_strMaterialDat;
            WriteMatIni();
        }
    }
    g_maxGridLines = 1000;
    tarnix::files::InstallBereichEinfuegen();

    const bool zkw = line.IsZkw();
    g_bKeinUndo = zkw ? 1 : 0;
    // A catalogue run gets no menu and, through the flag above, no undo. "ZKW 5 x" passes false
    // and true here, "ZKW 0" passes false and false.
    CreateWindows(!zkw, zkw && line.Word(2) == "5", line);
    if (line.IsUnattended()) {
        m_pView->setFixedSize(kUnattendedViewport);
    } else {
        // The runners form a chain built from its end, since each takes the next one as a
        // constructor argument: m_Runner, options, materials, exchange, m_NoWindow. A new runner
        // must be created before the one that refers to it. Only the head is registered.
        m_ExchangeRunner = std::make_unique<files_qt::ExchangeDialogRunner>(&m_NoWindow, m_pFrame.get());
        m_MaterialRunner = std::make_unique<materials_qt::MaterialDialogRunner>(m_ProgrammOrdner, m_ExchangeRunner.get(),
                                                                                m_pFrame.get());
        m_OptionRunner = std::make_unique<COptionDialogRunner>(m_MaterialRunner.get(), m_pFrame.get());
        m_Runner = std::make_unique<CAppDialogRunner>(m_OptionRunner.get(), m_pFrame.get());
        SetDialogRunner(m_Runner.get());
        m_StatusHost = std::make_unique<CQtStatusFensterHost>(m_pFrame.get());
        SetStatusFensterHost(m_StatusHost.get());
    }

    if (!LoadMaterialDatabase()) {
        ShowError("Fehler beim Lesen der Materialdatenbank! Programm wird beendet.");
        m_ExitCode = 1;
        return Start::Failed;
    }

    std::string file = line.FileName();
    // "ZKW" has neither a dash nor a slash, so FileName takes the mode word for a file; it stands
    // for the start project here.
    if (file.empty() || file == "ZKW") file = m_ProgrammOrdner + g_strInitF2d;
    m_pDoc->OnNewDocument();
    UpdateRecentFileMenu();
    // Unattended runs leave the user's recent-file list unchanged.
    if (!OpenDocumentFile(file, !line.IsUnattended())) {
        std::cerr << "tarnix2: cannot open " << file << std::endl;
        m_ExitCode = 1;
        return Start::Failed;
    }

    if (line.IsBitmap()) {
        // Unattended pictures look the same on every machine.
        UseBundledFonts();
        // A save fits the whole project into the window it was saved from; this view has a size
        // of its own, where the saved zoom may cut the project off: then the project is fitted.
        if (!m_pView->ShowsWholeProject()) m_pView->FitWholeProject();
        m_pView->UpdatePixelGrid();
        // Without a third word the picture goes beside the project: "a.f2d" gives "a.bmp".
        const std::string picture =
            line.Word(3).empty() ? ChangeDateiendung(m_pDoc->GetPathName(), ".bmp") : line.Word(3);
        // Must be asked before SaveViewAsBmp, which writes the file. "-bitmap a.f2d a.f2d" ends
        // here with exit code 1 and the project intact.
        if (IsProjectOrProgramFile(picture, m_pDoc->GetPathName(), m_ProgrammOrdner)) {
            std::cerr << "tarnix2: the picture would replace " << picture << "; nothing was written" << std::endl;
            m_ExitCode = 1;
            return Start::ExitNow;
        }
        const std::string written = m_pView->SaveViewAsBmp(2, picture);
        if (written.empty()) std::cerr << "tarnix2: no picture was written" << std::endl;
        m_ExitCode = written.empty() ? 1 : 0;
        return Start::ExitNow;
    }
    if (line.IsRechnen()) {
        m_ExitCode = 0;
        return Start::ExitNow;
    }

    TranslateMenu(m_pFrame->menuBar());
    m_pFrame->SetMenuCheck(cmd::FeuchteRechnen, g_FeuchteRechnen == 1);
    // The two algorithm entries exclude each other: whatever value g_RechnenAlt has, exactly one
    // of them is checked.
    m_pFrame->SetMenuCheck(cmd::Algorithmus10077, g_RechnenAlt == 1);
    m_pFrame->SetMenuCheck(cmd::Algorithmus2004, g_RechnenAlt != 1);
    m_pFrame->UpdateAlgorithmText();
    UpdateTitle();
    // Shown last, so the window appears with the project, the translated menu and the title in
    // place.
    m_pFrame->showMaximized();
    return Start::Run;
}

int CKelWinApp::ExitInstance() {
    DropUndoRing();
    return 0;
}

// ---- commands of the application ----

bool CKelWinApp::SaveModified() {
    // True means that the caller may go on. After Yes the answer is the result of the save, so
    // closing the file dialog without a name counts as Cancel. After No the project keeps its
    // changed mark.
    if (!m_pDoc || !m_pDoc->IsModified()) return true;
    const std::string name = m_pDoc->GetPathName().empty() ? "Unbennannt" : GetDateiname(m_pDoc->GetPathName());
    switch (platform::hostServices().messageBox("Änderungen in " + name + " speichern?", "Tarnix",
                                                platform::MessageButtons::YesNoCancel,
                                                platform::MessageIcon::Question)) {
    case platform::MessageAnswer::Yes: return OnFileSave(false);
    case platform::MessageAnswer::No: return true;
    default: return false;
    }
}

void CKelWinApp::OnFileNew() {
    if (!SaveModified()) return;
    tarnix::files::NewProject(*m_pDoc);
    m_pView->OnInitialUpdate();
    // The document's callback reports only a change of the modified state. When one unchanged
    // project replaces another it stays silent, so the title has to be refreshed here.
    UpdateTitle();
}

void CKelWinApp::OnFileOpen() {
    if (!SaveModified()) return;
    const QString file = QFileDialog::getOpenFileName(m_pFrame.get(), QString(), QString(),
                                                      "Tarnix Dateien (*.f2d);;Alle Dateien (*)");
    if (!file.isEmpty()) OpenDocumentFile(file.toStdString());
}

bool CKelWinApp::OpenDocumentFile(const std::string& path, bool addToRecent) {
    // A file that cannot be opened returns before the recent-file list, the view and the title are
    // touched. The caller may pass a reference into the recent-file list, so path must not be read
    // after AddToRecentFiles has changed that list.
    if (!tarnix::files::OpenProjectFile(*m_pDoc, path)) return false;
    if (addToRecent) AddToRecentFiles(m_pDoc->GetPathName());
    m_pView->OnInitialUpdate();
    UpdateTitle();
    return true;
}

void CKelWinApp::OeffneBeispiel(int n) {
    // The order of the table is the order of the menu commands: example 3 takes entry 2,
    // g_strBeispielD2HolzAlu. A further example needs an entry here, a wider limit below and wider
    // command ranges in OnCommand and IsCommandAvailable.
    const char* const beispiele[] = {g_strBeispielD1Alu, g_strBeispielD1AluGlas, g_strBeispielD2HolzAlu,
                                     g_strBeispielD3PVC, g_strBeispielD3PVCGlas, g_strBeispielD4Holz,
                                     g_strBeispielD4HolzGlas};
    if (n < 1 || n > 7) return;
    const std::string path = platform::toNativeSeparators(GetProgrammPfad() + beispiele[n - 1]);
    // Checked before SaveModified, so nobody is asked to save for an example that is not there.
    if (!DateiExistiert(path)) {
        platform::hostServices().messageBox("File " + path + " not found.", "Tarnix");
        return;
    }
    // in place of the current project, whose changes are offered for saving as at every open;
    // the whole section in the window as it is (the stored zoom fits a small screen)
    if (!SaveModified()) return;
    if (OpenDocumentFile(path)) m_pView->FitWholeProject();
    m_pView->repaint();
}

void CKelWinApp::OnDxfKonverter() {
    const std::string program = platform::programFolder() + "dxf.exe";
    std::error_code ec;
    // Either file name counts as installed; winExec receives the ".exe" path in both cases.
    const bool installed = std::filesystem::is_regular_file(platform::resolvePath(program), ec) ||
                           std::filesystem::is_regular_file(platform::programFolder() + "dxf", ec);
    if (!installed) {
        platform::hostServices().messageBox(TranslateCompound("DXF-Konverter noch nicht installiert"), "Tarnix");
        return;
    }
    platform::winExec(program);
}

void CKelWinApp::AddToRecentFiles(const std::string& path) {
    m_RecentFiles.Add(path);
    // Written at every change and not on exit, so the list does not depend on how the program
    // ends.
    m_RecentFiles.Write(GetProfilePath());
    UpdateRecentFileMenu();
}

void CKelWinApp::UpdateRecentFileMenu() {
    QAction* first = m_pFrame->Action(cmd::RecentFile1);
    if (!first) return;
    const auto& files = m_RecentFiles.Files();
    // With two files the first two slots show "&1" and "&2" with their paths, and the others are
    // hidden. With an empty list the first slot stays visible but disabled.
    for (int i = 0; i < CRecentFileList::kSize; ++i) {
        QAction* a = m_pFrame->Action(cmd::RecentFile1 + i);
        if (!a) continue;
        const bool used = static_cast<size_t>(i) < files.size();
        // the first slot keeps its own text while the list is empty
        if (used) a->setText(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[static_cast<size_t>(i)])));
        a->setVisible(used || i == 0);
        a->setEnabled(used);
    }
}

bool CKelWinApp::OnFileSave(bool ask) {
    std::string path = m_pDoc->GetPathName();
    // The start project is treated like an unnamed one: a plain save asks for a name, so the file
    // that new sessions begin with is not overwritten unasked.
    if (ask || path.empty() || GetDateiname(path) == g_strInitF2d) {
        const QString file = QFileDialog::getSaveFileName(m_pFrame.get(), QString(), QString::fromStdString(path),
                                                          "Tarnix Dateien (*.f2d)");
        if (file.isEmpty()) return false;
        path = file.toStdString();
    }
    if (!m_pDoc->OnSaveDocument(path)) return false;
    // The new name is taken over only after the file has been written; a failed save leaves the
    // project under its old name.
    m_pDoc->SetPathName(path);
    // A plain save must leave the list as it is, because the recent-file command uses its index
    // after SaveModified may have saved.
    if (ask) AddToRecentFiles(path);
    UpdateTitle();
    return true;
}

void CKelWinApp::UpdateTitle() {
    // The document can report a change while CreateWindows has not built the frame yet.
    if (!m_pFrame || !m_pDoc) return;
    const std::string& path = m_pDoc->GetPathName();
    // an unnamed project keeps a caption of its own (the imported drawing's path); a named one
    // shows its name
    if (!path.empty()) m_pFrame->SetCaption("");
    m_pFrame->ShowDocumentTitle(path.empty() ? "Unbenannt" : GetDateiname(path), m_pDoc->IsModified() != 0);
}

void CKelWinApp::OnFilePrintSetup() {
    QPageSetupDialog dlg(&ProgramPrinter(), m_pFrame.get());
    dlg.exec();
}

void CKelWinApp::OnGlobaleOptionen(bool projektNachGlobal) {
    const char* frage = projektNachGlobal ? "Projektoptionen als globale Optionen übernehmen?" // string 150
                                          : "Globale Optionen als Projektoptionen übernehmen?"; // string 151
    if (platform::hostServices().messageBox(TranslateCompound(frage), "Tarnix", platform::MessageButtons::YesNo,
                                            platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
        return;
    // Only the other direction alters what the project shows, so this one ends without a repaint.
    if (projektNachGlobal) {
        m_pDoc->WriteOptionIni();
        return;
    }
    // the project takes the options without being marked as changed
    m_pDoc->ReadOptionIni();
    m_pView->repaint();
}

void CKelWinApp::OnAppAbout() {
    ShowAboutBox(m_pFrame.get());
}

void CKelWinApp::OnNotizblock() {
    // The dialog edits a copy, so Cancel leaves the notes untouched, and confirming the same text
    // does not mark the project as changed.
    std::string notes = g_ProjektInfo;
    // changed notes are part of the project: New, Open and Exit then offer to save them
    if (!EditProjectNotes(m_pFrame.get(), notes) || notes == g_ProjektInfo) return;
    g_ProjektInfo = notes;
    m_pDoc->SetModifiedFlag(TRUE);
}

void CKelWinApp::OnInformationen() {
    CINFODRUCKEN dlg;
    for (int i = 0; i < 3; ++i) dlg.m_Zeile[i] = g_InfoZeilen[i];
    if (!dlg.DoModal(m_pFrame.get())) return;
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        // The comparison must come before the assignment, which would make both sides equal. An
        // earlier difference is carried along: if only the first line was edited, changed stays
        // true through the other two.
        changed = changed || g_InfoZeilen[i] != dlg.m_Zeile[i];
        g_InfoZeilen[i] = dlg.m_Zeile[i];
    }
    if (changed) m_pDoc->SetModifiedFlag(TRUE);
}
