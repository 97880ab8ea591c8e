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
#pragma once

#include <filesystem>
#include <string>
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
    // Replaces each target by its staged file, in the order of staging; throws FileError when one
    // cannot be replaced, and then every target holds what it held before.
    void Commit();

private:
    std::filesystem::path m_dir;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> m_files; // staged, target
};

} // namespace platform
