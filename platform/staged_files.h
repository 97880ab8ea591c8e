// Files that belong together are written into a private folder first and take their places only
// when the whole job succeeded: a failed job keeps the files of an earlier one as they were, and
// never leaves half a set that looks current.
//
// Stage() names the private file that stands for a target; Commit() moves every staged file that
// was written onto its target with writeFileReplacing, in the order of staging. The private
// folder and whatever is left in it go with the object.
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
    // Replaces each target by its staged file; throws FileError at the first that fails (the
    // targets before it are replaced already, the rest keep their earlier content).
    void Commit();

private:
    std::filesystem::path m_dir;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> m_files; // staged, target
};

} // namespace platform
