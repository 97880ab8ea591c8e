// Files that belong together are written into a private folder first and take their places only
// when the whole job succeeded: a failed job keeps the files of an earlier one as they were, and
// never leaves half a set that looks current.
//
// Stage() names the private file that stands for a target; Commit() puts every staged file that
// was written in its target's place, all of them or none: each target is looked at first (a
// folder, a FIFO or a read-only file there refuses the commit before anything is replaced), and
// when a replace still fails, the targets replaced before it get back what they held. A link at
// a target is replaced by the file, never written through. The private folder and whatever is
// left in it go with the object.
//
// Commit(journal) is the same replace made to survive a hard kill or a power cut: the new files
// are first written beside their targets and flushed, a journal beside them says what the replace
// is about to do, and only then are the files renamed into place. A journal left behind is
// finished (or, when the new files were not all flushed yet, taken back) by FinishJournal; the
// caller holds a lock of the folder meanwhile, so that one replace at a time writes there.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StagedFiles {
public:
    // `name`: how the private folder is called under the process's temporary folder (numbered).
    explicit StagedFiles(const std::string& name = "staged");
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // The private folder; a file written there under a target's name is staged by Commit too.
    const std::filesystem::path& Folder() const { return m_dir; }
    // Where to write the file that is to replace `target` (native path).
    std::filesystem::path Stage(const std::filesystem::path& target);
    // The targets whose staged file exists, in the order of staging.
    std::vector<std::filesystem::path> Written() const;
    // A target that the set does without: removed when the set takes its places.
    void Remove(const std::filesystem::path& target);
    // Replaces each target by its staged file, in the order of staging, then removes the targets
    // given to Remove; throws FileError when one cannot be replaced, and then every target holds
    // what it held before.
    void Commit();
    // The same through `journal`, a file in the one folder of every target; `replaced` is told
    // of each target as it takes its new file.
    void Commit(const std::filesystem::path& journal,
                const std::function<void(const std::filesystem::path&)>& replaced = {});

    enum class Interrupted { Finished, TakenBack };
    // Completes the replace that `journal` describes: every new file takes its place and the
    // removals are made (Finished), or, when the replace had not yet begun, its new files go and
    // the targets keep what they hold (TakenBack). The journal is gone afterwards. Throws
    // FileError, touching nothing, when it names a file that `mayTouch` refuses (a journal that
    // came with a copied folder must not remove what it likes).
    static Interrupted FinishJournal(const std::filesystem::path& journal,
                                     const std::function<bool(const std::string& name)>& mayTouch = {});

private:
    std::filesystem::path m_dir;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> m_files; // staged, target
    std::vector<std::filesystem::path> m_removed;
};

// What a journal holds: whether its new files were all flushed (the replace has begun), and the
// names (in the journal's folder) of the targets to replace and to remove.
struct StagedJournal {
    bool begun = false;
    std::vector<std::string> replaced;
    std::vector<std::string> removed;
};
std::string journalText(const StagedJournal& journal);
// nullopt for a text that is no journal or names a file outside its folder
std::optional<StagedJournal> parseJournal(std::string_view text);
// The file beside `target` that holds its new content while a journalled replace is on.
std::filesystem::path besideFile(const std::filesystem::path& target);

} // namespace platform
