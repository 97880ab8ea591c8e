// The chain launcher's work without its window: one drawing through the DXF converter, the
// assignment editor and the thermal program's unattended run, then the result pictures as
// metafiles and the result files beside the drawing.
//
// All programs lie in one program folder and share its work folder "data". Each step is a
// separate process started with an argument list (no shell) and waited for within a limit; a
// step that cannot start, runs out of time, ends with a non-zero code or leaves its output
// missing stops the chain. The work folder is emptied before the converter runs; the drawing's
// earlier results stay untouched until a run has succeeded, and are then replaced as a whole
// (what the new run did not write is removed, so nothing stale looks current). Messages go
// through the host services (logged and answered in unattended runs).
//
// One launcher at a time works in a work folder: each one holds its lock file (kWorkFolderLock
// beside the work folder in the program folder, so that removing and making the work folder
// again cannot drop it; removed when released) while it clears the folder or runs a step, so two
// runs never mix their files. The work folder must be a real folder; a symbolic link there is
// refused. Every step is tied to the launcher's life (platform::runProcessAndWait).
#pragma once

#include "platform/file_lock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace chain {

// The programs of the chain, beside the launcher; the messages of a failed step name them so.
inline constexpr const char* kConverterProgram = "dxf";
inline constexpr const char* kEditorProgram = "TarnixAutoEditor";
inline constexpr const char* kThermalProgram = "tarnix2";

// The lock file of the work folder, in the program folder beside it.
inline constexpr const char* kWorkFolderLock = ".TarnixAuto.lock";
// The lock file of a drawing's folder, held while results there are checked and replaced: two
// launchers of two program folders may work on one drawing. Removed when released, so that
// none is left beside the drawings.
inline constexpr const char* kResultsLock = ".TarnixAuto-Ergebnisse.lock";
// The journal of a replace of a drawing's results: "." + the drawing's file name + this, beside it.
inline constexpr const char* kResultsJournalSuffix = ".TarnixAuto-Journal";
inline constexpr const char* kWorkFolderBusyMessage =
    "Im Arbeitsordner data läuft bereits eine andere Berechnung; bitte warten Sie, bis sie beendet ist.";

// Longest waits per step, in milliseconds. The automatic editor may wait for a planner who mends
// an assignment, the interactive one for a whole session of assigning; the thermal run for a large
// section.
struct StepLimits {
    long converterMs = 2 * 60 * 1000;
    long editorMs = 10 * 60 * 1000;
    long interactiveEditorMs = 8 * 60 * 60 * 1000;
    long thermalMs = 60 * 60 * 1000;
};

// A result picture of the work folder and the suffix its metafile gets beside the drawing.
struct ResultPicture {
    const char* source;
    const char* suffix;
};
extern const ResultPicture kResultPictures[8];
// What the thermal run must leave in the work folder (the pictures it writes, the isotherm
// drawing, the surface temperatures and the combined project).
extern const char* const kRequiredRunOutputs[10];

class ChainLauncher {
public:
    explicit ChainLauncher(std::string programFolder);
    ~ChainLauncher();
    ChainLauncher(const ChainLauncher&) = delete;
    ChainLauncher& operator=(const ChainLauncher&) = delete;

    std::string DxfFile;
    StepLimits limits;
    // Position (1 … 100) and caption of the automated run.
    std::function<void(int position, const std::string& caption)> progress;

    const std::string& ProgramFolder() const { return m_programFolder; }
    std::string WorkFolder() const { return m_programFolder + "data"; }
    // Why the last step or run failed.
    const std::string& LastError() const { return m_lastError; }

    // Creates the work folder; false (and LastError) when it neither exists nor can be made, or
    // is a symbolic link.
    bool EnsureWorkFolder();
    // Deletes every file and link directly in the work folder (never what a link points to);
    // folders stay, failures are ignored. Nothing is deleted while another launcher works there.
    void ClearDataDir();

    // False (and LastError, naming the work folder) when the drawing or its stored assignment
    // lies in the work folder, which the chain empties: as the entry the path names (a link
    // there would be removed) or as the file it leads to. Paths are compared resolved, so
    // that links and ".." hide nothing.
    bool DrawingOutsideWorkFolder(const std::string& drawing);

    // Takes the work folder for this launcher until UnlockWorkFolder or its end. With `wait`
    // it waits for another launcher's run to end (calling `waiting` once first); without, it
    // fails at once with kWorkFolderBusyMessage as LastError. True when held (also when it
    // already was). The steps below take it for themselves when it is not held.
    bool LockWorkFolder(bool wait, const std::function<void()>& waiting = {});
    void UnlockWorkFolder();

    // Starts the program of the program folder and waits at most `timeoutMs`. True only when
    // it started and ended by itself with exit code 0.
    bool RunStep(const std::string& program, const std::vector<std::string>& args, long timeoutMs);

    // The three steps, each checking its output. `automatic` gives the editor its "1".
    bool RunConverter();
    bool RunEditor(bool automatic);
    bool RunThermal();

    // Metafiles and copies beside the drawing; returns the files written. A source that is
    // missing is skipped, except, with `wholeRun`, one of kRequiredRunOutputs, which fails. The
    // targets are staged and replace the earlier results all together or not at all (a link
    // there is replaced, never written through; a signal that ends the launcher waits until the
    // replace is done; after a hard kill or a power cut the journal lets the next launcher
    // finish it); false (earlier results untouched) when one could not be written. Holds
    // kResultsLock of the drawing's folder throughout.
    bool ConvertResults(std::vector<std::string>* written = nullptr, bool wholeRun = false);
    // Finishes, or takes back, every replace of results in the drawing's folder that was cut off
    // (its journal is left), and says so; under kResultsLock.
    void FinishInterruptedReplaces();
    // The files the last successful automated run left beside the drawing.
    const std::vector<std::string>& Written() const { return m_written; }

    // The whole chain for DxfFile: 0 when every step ran and the results lie beside the drawing,
    // 1 otherwise (with a message). Does not empty the work folder afterwards.
    int RunAutomated();

private:
    class StepLock;
    std::string LockFile() const;
    bool Fail(std::string why);
    std::vector<std::string> ResultTargets() const;
    std::string ResultsFolder() const;
    // kResultsLock of the drawing's folder, waited for; throws FileError.
    platform::FileLock LockResults() const;
    // The replaces that FinishInterruptedReplaces tells of, with kResultsLock held.
    std::vector<std::string> FinishJournals() const;
    // The staging and the replace of ConvertResults, with kResultsLock held.
    bool ReplaceResults(std::vector<std::string>* written, bool wholeRun);
    std::vector<std::string> m_written;
    std::string m_programFolder;
    std::string m_lastError;
    std::optional<platform::FileLock> m_workLock;
};

} // namespace chain
