// The private folder of a staged job under the process's temporary folder, and its commit.
#include "platform/staged_files.h"

#include "platform/winpath.h"

#include <atomic>

namespace platform {
namespace fs = std::filesystem;

StagedFiles::StagedFiles(const std::string& name) {
    static std::atomic<int> counter{0};
    m_dir = fs::path(processTempFolder()) / (name + std::to_string(++counter));
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    fs::create_directories(m_dir, ec);
}

StagedFiles::~StagedFiles() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

fs::path StagedFiles::Stage(const fs::path& target) {
    // numbered, so that two targets of one name in different folders keep apart
    const fs::path staged = m_dir / (std::to_string(m_files.size()) + "." + target.filename().string());
    m_files.emplace_back(staged, target);
    return staged;
}

std::vector<fs::path> StagedFiles::Written() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& [staged, target] : m_files)
        if (fs::is_regular_file(staged, ec)) out.push_back(target);
    return out;
}

void StagedFiles::Commit() {
    std::error_code ec;
    for (const auto& [staged, target] : m_files)
        if (fs::is_regular_file(staged, ec)) writeFileReplacing(target, readFileBytes(staged));
}

} // namespace platform
