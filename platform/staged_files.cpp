// The private folder of a staged job under the process's temporary folder, and its commit.
#include "platform/staged_files.h"

#include "platform/winpath.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

std::string errnoText(const char* what, const fs::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// What stood at a target before the commit replaced it, to put it back.
struct Earlier {
    fs::path target;
    enum class Kind { None, File, Link } kind = Kind::None;
    std::string bytes;  // a file's content
    fs::path linkedTo;  // a link's target
};

Earlier earlierAt(const fs::path& target) {
    Earlier e{target};
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) throw FileError(errnoText("cannot replace", target));
        return e;
    }
    if (S_ISLNK(st.st_mode)) { // the link itself is replaced, never what it points to
        e.kind = Earlier::Kind::Link;
        e.linkedTo = fs::read_symlink(target);
        return e;
    }
    if (!S_ISREG(st.st_mode)) throw FileError("not a regular file: " + target.string());
    if (isReadOnlyFile(target)) {
        errno = EACCES;
        throw FileError(errnoText("read-only file", target));
    }
    e.kind = Earlier::Kind::File;
    e.bytes = readFileBytes(target);
    return e;
}

void putBack(const Earlier& e) {
    std::error_code ec;
    try {
        switch (e.kind) {
        case Earlier::Kind::None: fs::remove(e.target, ec); break;
        case Earlier::Kind::File: writeFileReplacing(e.target, e.bytes, false); break;
        case Earlier::Kind::Link:
            fs::remove(e.target, ec);
            fs::create_symlink(e.linkedTo, e.target, ec);
            break;
        }
    } catch (const FileError&) {
    }
}

} // namespace

void StagedFiles::Commit() {
    std::error_code ec;
    std::vector<std::pair<fs::path, fs::path>> todo; // staged, target
    for (const auto& file : m_files)
        if (fs::is_regular_file(file.first, ec)) todo.push_back(file);
    // every target is looked at before the first is replaced
    std::vector<Earlier> earlier;
    for (const auto& [staged, target] : todo) {
        earlier.push_back(earlierAt(target));
        const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
        if (::access(dir.c_str(), W_OK) != 0) throw FileError(errnoText("cannot write", target));
    }
    for (std::size_t i = 0; i < todo.size(); ++i) {
        try {
            writeFileReplacing(todo[i].second, readFileBytes(todo[i].first), false);
        } catch (const FileError&) {
            for (std::size_t j = i + 1; j-- > 0;) putBack(earlier[j]);
            throw;
        }
    }
}

} // namespace platform
