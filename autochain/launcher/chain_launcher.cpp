// The steps of the chain, the checks of their outputs, the result conversion and the automated run.
#include "autochain/launcher/chain_launcher.h"

#include "autochain/common/ChainFiles.h"
#include "outside/emf/emf_writer.h"
#include "platform/file_lock.h"
#include "platform/host_services.h"
#include "platform/process.h"
#include "platform/staged_files.h"
#include "platform/winpath.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace chain {

const ResultPicture kResultPictures[8] = {
    {"I_result.bmp", "_I.wmf"},   {"I2_result.bmp", "_I2.wmf"},  {"M_result.bmp", "_M.wmf"},
    {"MI_result.bmp", "_MI.wmf"}, {"T_result.bmp", "_T.wmf"},    {"W_result.bmp", "_W.wmf"},
    {"MI_Beschriftung.bmp", "_MI_beschr.wmf"}, {"IT_result.bmp", "_IT.wmf"},
};

const char* const kRequiredRunOutputs[10] = {
    "M_result.bmp", "I_result.bmp", "T_result.bmp", "W_result.bmp", "I2_result.bmp",
    "MI_result.bmp", "IT_result.bmp", "Iso.dxf", "OFT.ini", "gesamt.w2d",
};

namespace {

constexpr const char* kCopies[3][2] = {
    {"iso.dxf", "_iso.dxf"},
    {"gesamt.w2d", ".w2d"},
    // named after the drawing so that two drawings of one folder keep their own
    {"OFT.ini", "_OFT.ini"},
};

// The results beside `drawing` (a path or a file name) that ConvertResults writes.
std::vector<std::string> resultsOf(const std::string& drawing) {
    std::vector<std::string> out;
    for (const ResultPicture& p : kResultPictures) out.push_back(changeFileExt(drawing, p.suffix));
    for (const auto& c : kCopies) out.push_back(changeFileExt(drawing, c[1]));
    return out;
}

// The journal of a replace of the results of `drawing` (a native path), beside it.
fs::path journalPath(const fs::path& drawing) {
    return drawing.parent_path() / ("." + drawing.filename().string() + kResultsJournalSuffix);
}

// The drawing (its file name) that the journal named `name` is of; "" for a name of no journal.
std::string drawingOfJournal(const std::string& name) {
    const std::string suffix = kResultsJournalSuffix;
    if (name.size() <= suffix.size() + 1 || name[0] != '.' || !name.ends_with(suffix)) return {};
    return name.substr(1, name.size() - suffix.size() - 1);
}

bool isFile(const std::string& windowsPath) {
    std::error_code ec;
    return fs::is_regular_file(platform::resolvePath(windowsPath), ec);
}

// True when `path` is `folder` or lies below it; both absolute and normal.
bool inFolder(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (const fs::path& part : folder) {
        if (part.empty()) continue; // the last part of a folder named with a final separator
        if (p == path.end() || *p != part) return false;
        ++p;
    }
    return true;
}

void message(const std::string& text) {
    platform::hostServices().messageBox(text, "TarnixAuto", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Error);
}

void notes(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        platform::hostServices().messageBox(text, "TarnixAuto", platform::MessageButtons::Ok,
                                            platform::MessageIcon::Information);
}

// For the tests of an interrupted replace: the launcher stops itself (SIGSTOP) once the first
// result has taken its place.
std::function<void(const fs::path&)> stopAfterFirstResult() {
    const char* v = std::getenv("TARNIXAUTO_TEST_STOP_AFTER_FIRST_RESULT");
    if (!v || std::string(v) != "1") return {};
    return [first = true](const fs::path&) mutable {
        if (first) ::raise(SIGSTOP);
        first = false;
    };
}

} // namespace

ChainLauncher::ChainLauncher(std::string programFolder) : m_programFolder(std::move(programFolder)) {
    if (!m_programFolder.empty() && m_programFolder.back() != '/' && m_programFolder.back() != '\\')
        m_programFolder += '/';
}

ChainLauncher::~ChainLauncher() {
    UnlockWorkFolder();
}

// Holds the work folder for one step unless the launcher holds it already.
class ChainLauncher::StepLock {
public:
    explicit StepLock(ChainLauncher& l) : m_launcher(l), m_own(!l.m_workLock) {
        m_ok = !m_own || l.LockWorkFolder(false);
    }
    ~StepLock() {
        if (m_own && m_ok) m_launcher.UnlockWorkFolder();
    }
    bool ok() const { return m_ok; }

private:
    ChainLauncher& m_launcher;
    bool m_own;
    bool m_ok;
};

bool ChainLauncher::LockWorkFolder(bool wait, const std::function<void()>& waiting) {
    if (m_workLock) return true;
    if (!EnsureWorkFolder()) return false;
    try {
        platform::FileLock lock = platform::FileLock::exclusiveRemovedOnRelease(LockFile(), false);
        if (!lock.held() && wait) {
            if (waiting) waiting();
            lock = platform::FileLock::exclusiveRemovedOnRelease(LockFile(), true);
        }
        if (!lock.held()) return Fail(kWorkFolderBusyMessage);
        m_workLock.emplace(std::move(lock));
        return true;
    } catch (const platform::FileError& e) {
        return Fail(std::string("Die Sperrdatei kann nicht angelegt werden: ") + e.what());
    }
}

std::string ChainLauncher::LockFile() const {
    return platform::resolvePath(m_programFolder) + kWorkFolderLock;
}

void ChainLauncher::UnlockWorkFolder() { m_workLock.reset(); }

bool ChainLauncher::Fail(std::string why) {
    m_lastError = std::move(why);
    return false;
}

bool ChainLauncher::DrawingOutsideWorkFolder(const std::string& drawing) {
    std::error_code ec;
    const fs::path work = fs::weakly_canonical(fs::absolute(platform::resolvePath(WorkFolder()), ec), ec);
    for (const std::string& file : {drawing, drawingIniPath(drawing)}) {
        const fs::path named = fs::absolute(platform::resolvePath(file), ec);
        const fs::path entry =
            (fs::weakly_canonical(named.parent_path(), ec) / named.filename()).lexically_normal();
        if (inFolder(entry, work) || inFolder(fs::weakly_canonical(named, ec), work))
            return Fail("Die Zeichnung " + drawing + " oder ihre INI-Datei liegt im Arbeitsordner " +
                        work.string() +
                        ", den die Berechnung leert. Bitte legen Sie sie außerhalb dieses "
                        "Ordners ab.");
    }
    return true;
}

bool ChainLauncher::EnsureWorkFolder() {
    std::error_code ec;
    if (isLinkedFolder(WorkFolder())) return Fail(kLinkedWorkFolderMessage);
    const fs::path dir = platform::resolvePath(WorkFolder());
    if (fs::is_directory(fs::symlink_status(dir, ec))) return true;
    fs::create_directories(dir, ec);
    if (fs::is_directory(fs::symlink_status(dir, ec))) return true;
    return Fail("Data-Verzeichnis konnte nicht erstellt werden! Programm wird abgebrochen!");
}

void ChainLauncher::ClearDataDir() {
    const StepLock lock(*this);
    if (!lock.ok()) return;
    // Opened without following a link, and emptied through that handle, so that nothing put in
    // the folder's place meanwhile is touched.
    const int dirFd =
        ::open(platform::resolvePath(WorkFolder()).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir); // closes dirFd too
}

bool ChainLauncher::RunStep(const std::string& program, const std::vector<std::string>& args, long timeoutMs) {
    const platform::ProcessRun run =
        platform::runProcessAndWait(m_programFolder + program, args, std::string(), timeoutMs);
    if (!run.started) return Fail(program + " konnte nicht gestartet werden: " + run.error);
    if (run.timedOut) return Fail(program + " wurde nach " + std::to_string(timeoutMs / 1000) + " s abgebrochen");
    if (run.exitCode != 0) return Fail(program + " endete mit Fehlercode " + std::to_string(run.exitCode));
    return true;
}

bool ChainLauncher::RunConverter() {
    const StepLock lock(*this);
    if (!lock.ok()) return false;
    if (!RunStep(kConverterProgram, {DxfFile, "/auto"}, limits.converterMs)) return false;
    const ChainPaths paths{m_programFolder};
    if (!isFile(paths.layersIni()) || readLayerList(paths.layersIni()).empty())
        return Fail("Der DXF-Konverter hat keine Layerliste (data/layers.ini) hinterlassen");
    return true;
}

bool ChainLauncher::RunEditor(bool automatic) {
    const StepLock lock(*this);
    if (!lock.ok()) return false;
    std::vector<std::string> args{DxfFile};
    if (automatic) args.emplace_back("1");
    if (!RunStep(kEditorProgram, args, automatic ? limits.editorMs : limits.interactiveEditorMs)) return false;
    if (!isFile(ChainPaths{m_programFolder}.assignIni()))
        return Fail("Der Editor hat keine Zuordnung (data/zuordnung.ini) geschrieben");
    return true;
}

bool ChainLauncher::RunThermal() {
    const StepLock lock(*this);
    if (!lock.ok()) return false;
    if (!RunStep(kThermalProgram, {"/auto"}, limits.thermalMs)) return false;
    for (const char* name : kRequiredRunOutputs)
        if (!isFile(WorkFolder() + "\\" + name))
            return Fail(std::string("Die Berechnung hat data/") + name + " nicht geschrieben");
    return true;
}

std::vector<std::string> ChainLauncher::ResultTargets() const { return resultsOf(DxfFile); }

std::string ChainLauncher::ResultsFolder() const {
    const fs::path drawing = platform::resolvePath(DxfFile);
    return drawing.has_parent_path() ? drawing.parent_path().string() : std::string(".");
}

std::vector<std::string> ChainLauncher::FinishJournals() const {
    std::vector<std::string> told;
    std::error_code ec;
    for (fs::directory_iterator it(ResultsFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string drawing = drawingOfJournal(it->path().filename().string());
        if (drawing.empty() || !fs::is_regular_file(it->symlink_status(ec))) continue;
        // it touches the results of its drawing and nothing else, in whatever case the replace
        // found them on disk
        const std::vector<std::string> results = resultsOf(drawing);
        const auto ofItsDrawing = [&](const std::string& n) {
            return std::any_of(results.begin(), results.end(),
                               [&](const std::string& r) { return platform::fileNamesEqualNoCase(r, n); });
        };
        try {
            const bool finished = platform::StagedFiles::FinishJournal(it->path(), ofItsDrawing) ==
                                  platform::StagedFiles::Interrupted::Finished;
            told.push_back("Das Ablegen der Ergebnisse von " + drawing + " wurde unterbrochen; es wurde jetzt " +
                           (finished ? "abgeschlossen: alle Ergebnisse sind die der unterbrochenen Berechnung."
                                     : "zurückgenommen: die früheren Ergebnisse gelten weiter."));
        } catch (const platform::FileError& e) {
            told.push_back(std::string("Ein unterbrochenes Ablegen von Ergebnissen ist nicht abzuschließen: ") +
                           e.what());
        }
    }
    return told;
}

platform::FileLock ChainLauncher::LockResults() const {
    return platform::FileLock::exclusiveRemovedOnRelease(ResultsFolder() + "/" + kResultsLock, true);
}

void ChainLauncher::FinishInterruptedReplaces() {
    std::vector<std::string> told;
    try {
        const platform::FileLock results = LockResults();
        told = FinishJournals();
    } catch (const platform::FileError&) {
        return; // a folder where no lock can be made holds no journal of ours
    }
    notes(told);
}

bool ChainLauncher::ReplaceResults(std::vector<std::string>* written, bool wholeRun) {
    // Every target beside the drawing is written into a private folder first: the earlier
    // results stay as they were until this run's set is complete.
    platform::StagedFiles staged;
    std::vector<std::string> targets;
    const auto stage = [&](const std::string& target) {
        targets.push_back(target);
        return staged.Stage(platform::resolvePath(target)).string();
    };
    // A result the run must leave and that is gone (its work folder emptied or replaced
    // meanwhile) fails the run: a set without it must not look like this run's.
    const auto missing = [&](const char* name) {
        return wholeRun && std::any_of(std::begin(kRequiredRunOutputs), std::end(kRequiredRunOutputs),
                                       [&](const char* r) { return platform::fileNamesEqualNoCase(r, name); });
    };
    const auto gone = [&](const char* name) {
        return Fail(std::string("Die Berechnung hat data/") + name + " nicht geschrieben");
    };
    for (const ResultPicture& p : kResultPictures) {
        const std::string source = WorkFolder() + "\\" + p.source;
        if (!isFile(source)) {
            if (missing(p.source)) return gone(p.source);
            continue;
        }
        const std::string target = changeFileExt(DxfFile, p.suffix);
        std::string why;
        if (!emf::bmpFileToMetafile(platform::resolvePath(source), stage(target), &why))
            return Fail(target + ": " + why);
    }
    for (const auto& c : kCopies) {
        const std::string source = WorkFolder() + "\\" + c[0];
        if (!isFile(source)) {
            if (missing(c[0])) return gone(c[0]);
            continue;
        }
        try {
            platform::writeFileReplacing(stage(changeFileExt(DxfFile, c[1])),
                                         platform::readFileBytes(platform::resolvePath(source)));
        } catch (const platform::FileError& e) {
            return Fail(e.what());
        }
    }
    // what this run did not write is not this run's result
    for (const std::string& t : ResultTargets())
        if (std::find(targets.begin(), targets.end(), t) == targets.end()) staged.Remove(platform::resolvePath(t));
    try {
        // A signal that ends the launcher waits until the set is replaced: never a mixed set.
        const platform::EndingSignalsDeferred whole;
        staged.Commit(journalPath(platform::resolvePath(DxfFile)), stopAfterFirstResult());
    } catch (const platform::FileError& e) {
        return Fail(e.what());
    }
    if (written) *written = targets;
    return true;
}

bool ChainLauncher::ConvertResults(std::vector<std::string>* written, bool wholeRun) {
    const StepLock lock(*this);
    if (!lock.ok()) return false;
    std::vector<std::string> told;
    const bool ok = [&] {
        // one launcher at a time checks and replaces the results of this folder's drawings
        try {
            const platform::FileLock results = LockResults();
            told = FinishJournals();
            return ReplaceResults(written, wholeRun);
        } catch (const platform::FileError& e) {
            return Fail(e.what());
        }
    }();
    notes(told);
    if (!ok) return false;
    // Pictures of further output folders, converted in place.
    for (int k = 1; k <= 3; ++k) {
        const std::string folder = WorkFolder() + "\\Ausgabe_" + std::to_string(k) + "\\";
        std::vector<std::string> names{"I_result.bmp", "I2_result.bmp", "M_result.bmp",
                                       "MI_result.bmp", "T_result.bmp", "W_result.bmp"};
        if (k == 3) names.emplace_back("MI_Beschriftung.bmp");
        for (const std::string& n : names) {
            if (!isFile(folder + n)) continue;
            const std::string target = changeFileExt(folder + n, ".wmf");
            if (emf::bmpFileToMetafile(platform::resolvePath(folder + n), platform::resolvePath(target)) && written)
                written->push_back(target);
        }
    }
    return true;
}

int ChainLauncher::RunAutomated() {
    if (!DrawingOutsideWorkFolder(DxfFile)) {
        message(m_lastError);
        return 1;
    }
    FinishInterruptedReplaces(); // before anything else: a drawing of the folder may have a mixed set
    if (!isFile(drawingIniPath(DxfFile))) {
        message("Zum automatischen Ausführen aller Schritte muss bereits eine INI-Datei mit identischen Namen wie "
                "die DXF-Datei vorhanden sein (evtl. mit dem Editor erstellen!)");
        m_lastError = "INI-Datei der Zeichnung fehlt";
        return 1;
    }
    m_written.clear();
    if (!EnsureWorkFolder()) {
        message(m_lastError);
        return 1;
    }
    const StepLock lock(*this);
    if (!lock.ok()) {
        message(m_lastError);
        return 1;
    }
    const auto step = [this](int position, const char* caption) {
        if (progress) progress(position, caption);
    };
    // Nothing of an earlier drawing may be taken for this run's output; the drawing's earlier
    // results stay until this run has succeeded.
    ClearDataDir();
    step(1, "DXF-File in Layer zerlegen...");
    bool ok = RunConverter();
    if (ok) {
        step(20, "Materialien zuordnen...");
        ok = RunEditor(true);
    }
    if (ok) {
        step(30, "Berechnung in Tarnix2D...");
        ok = RunThermal();
    }
    if (ok) {
        step(90, "Bilder speichern...");
        ok = ConvertResults(&m_written, true);
    }
    step(100, ok ? "Fertig" : "Abgebrochen");
    if (!ok) message("Die automatische Berechnung ist fehlgeschlagen: " + m_lastError);
    return ok ? 0 : 1;
}

} // namespace chain
