// The private folder of a staged job under the process's temporary folder, and its commit.
#include "platform/staged_files.h"

#include "platform/winpath.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

// The counter is shared by the whole process, so two objects with one name get separate folders,
// such as staged1 and staged2. What an earlier run left under the same name is cleared first;
// errors from both steps are dropped, so the constructor does not report a folder it could not
// make.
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

// Only hands out a name: nothing is created here, and a target whose staged file is never written
// is passed over by Written and Commit. Staging a/x.txt and then b/x.txt gives 0.x.txt and
// 1.x.txt.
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

// Reads errno, so call it before anything else can change it.
std::string errnoText(const char* what, const fs::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// What stood at a target before the commit replaced it, to put it back.
struct Earlier {
    fs::path target;
    enum class Kind { None, File, Link } kind = Kind::None;
    std::string bytes;  // a file's content
    mode_t mode = 0;    // a file's permission bits
    fs::path linkedTo;  // a link's target
};

Earlier earlierAt(const fs::path& target) {
    Earlier e;
    e.target = target;
    struct stat st {};
    // lstat, so that a link is seen as a link even when it points nowhere. Only ENOENT means an
    // empty place; another error refuses the commit.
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
    // Replacing by rename needs write permission on the folder only, so a read-only file has to be
    // refused explicitly. errno is set by hand because errnoText takes its wording from it.
    if (isReadOnlyFile(target)) {
        errno = EACCES;
        throw FileError(errnoText("read-only file", target));
    }
    e.kind = Earlier::Kind::File;
    e.bytes = readFileBytes(target);
    // Keeps the permission bits and drops the file type: 0100644 becomes 0644.
    e.mode = st.st_mode & 07777;
    return e;
}

// Swallows FileError, so that one target that cannot be restored does not stop the others and the
// caller can still report the failure that began the rollback.
void putBack(const Earlier& e) {
    std::error_code ec;
    try {
        switch (e.kind) {
        case Earlier::Kind::None: fs::remove(e.target, ec); break;
        case Earlier::Kind::File: writeFileReplacing(e.target, e.bytes, false); break;
        case Earlier::Kind::Link:
            // create_symlink fails on an existing name, so whatever took the link's place goes
            // first.
            fs::remove(e.target, ec);
            fs::create_symlink(e.linkedTo, e.target, ec);
            break;
        }
    } catch (const FileError&) {
    }
}

// Every target is looked at before the first is replaced; throws when one cannot take a file.
std::vector<Earlier> earlierAtAll(const std::vector<std::pair<fs::path, fs::path>>& todo) {
    std::vector<Earlier> earlier;
    for (const auto& [staged, target] : todo) {
        earlier.push_back(earlierAt(target));
        // A bare file name has an empty parent path, which access() would reject; it stands for
        // the current folder.
        const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
        if (::access(dir.c_str(), W_OK) != 0) throw FileError(errnoText("cannot write", target));
    }
    return earlier;
}

// A target to remove: what is there, unless it is a folder.
void removeTarget(const fs::path& target) {
    struct stat st {};
    // unlink takes a link itself and leaves what it points to; a target that is already missing is
    // no error.
    if (::lstat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(target.c_str());
}

// Renames and removals in a folder reach the disk.
void syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The folder is flushed too, so that the journal's name is on disk before the caller takes the
// step the journal announces.
void writeJournal(const fs::path& journal, const StagedJournal& j) {
    writeFileReplacing(journal, journalText(j), false);
    syncFolder(journal.parent_path());
}

constexpr std::string_view kJournalHeader = "staged files\n";
constexpr std::string_view kBegun = "begun\n", kPrepared = "prepared\n";
constexpr std::string_view kReplace = "replace ", kRemove = "remove ";

bool plainName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set, where a plain literal would end before it. A
    // slash could lead out of the folder, and a newline would split the journal's line.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\n\0", 3)) == std::string_view::npos;
}

} // namespace

void StagedFiles::Remove(const fs::path& target) { m_removed.push_back(target); }

void StagedFiles::Commit() {
    std::error_code ec;
    std::vector<std::pair<fs::path, fs::path>> todo; // staged, target
    for (const auto& file : m_files)
        if (fs::is_regular_file(file.first, ec)) todo.push_back(file);
    const std::vector<Earlier> earlier = earlierAtAll(todo);
    for (std::size_t i = 0; i < todo.size(); ++i) {
        try {
            // The content is copied instead of renamed, which also works when the temporary folder
            // is on another filesystem.
            writeFileReplacing(todo[i].second, readFileBytes(todo[i].first), false);
        } catch (const FileError&) {
            // Starts with the target that failed, since it may already have been touched, and goes
            // back to the first: a failure at i = 2 restores 2, 1, 0.
            for (std::size_t j = i + 1; j-- > 0;) putBack(earlier[j]);
            throw;
        }
    }
    // Removals come last because no Earlier is kept for them: once made, they could not be taken
    // back.
    for (const fs::path& target : m_removed) removeTarget(target);
}

void StagedFiles::Commit(const fs::path& journal, const std::function<void(const fs::path&)>& replaced) {
    std::error_code ec;
    const fs::path dir = journal.parent_path();
    std::vector<std::pair<fs::path, fs::path>> todo; // staged, target
    for (const auto& file : m_files)
        if (fs::is_regular_file(file.first, ec)) todo.push_back(file);
    StagedJournal j;
    // Paths are compared as written, without resolving them: with a journal in out, the target
    // ./out/a is refused. Every name is checked before anything in the folder changes.
    const auto name = [&](const fs::path& target) {
        const std::string n = target.filename().string();
        if (target.parent_path() != dir || !plainName(n)) throw FileError("not in the folder of " + journal.string() + ": " + target.string());
        return n;
    };
    for (const auto& file : todo) j.replaced.push_back(name(file.second));
    for (const fs::path& target : m_removed) j.removed.push_back(name(target));
    // Done before the first journal is written, so a refused target leaves no journal behind.
    const std::vector<Earlier> earlier = earlierAtAll(todo);

    // The new files beside their targets, flushed, before the journal says the replace has begun.
    writeJournal(journal, j);
    const auto dropNewFiles = [&] {
        for (const auto& file : todo) ::unlink(besideFile(file.second).c_str());
    };
    // The journal on disk now says prepared and already names every new file, so a break during
    // this loop lets FinishJournal find and delete them.
    try {
        for (std::size_t i = 0; i < todo.size(); ++i) {
            const fs::path beside = besideFile(todo[i].second);
            writeFileReplacing(beside, readFileBytes(todo[i].first), false);
            // The rename will bring the new file's own mode with it, so the old file's bits are
            // copied beforehand.
            if (earlier[i].kind == Earlier::Kind::File && ::chmod(beside.c_str(), earlier[i].mode) != 0)
                throw FileError(errnoText("cannot write", beside));
        }
        // The turning point: with prepared on disk an interrupted job is taken back, with begun it
        // is carried through.
        j.begun = true;
        writeJournal(journal, j);
    } catch (const FileError&) {
        // The new files go before the journal, so that a break in between still leaves a record of
        // those not yet deleted.
        dropNewFiles();
        ::unlink(journal.c_str());
        throw;
    }
    for (std::size_t i = 0; i < todo.size(); ++i) {
        if (::rename(besideFile(todo[i].second).c_str(), todo[i].second.c_str()) != 0) {
            // The text is made now because the cleanup calls below may overwrite errno.
            const std::string why = errnoText("cannot replace", todo[i].second);
            // the journal goes first: nothing may finish a replace that is being taken back
            ::unlink(journal.c_str());
            syncFolder(dir);
            // The failed rename left target i as it was, so only those before it are restored: i =
            // 2 puts back 1, then 0.
            for (std::size_t k = i; k-- > 0;) putBack(earlier[k]);
            dropNewFiles();
            throw FileError(why);
        }
        if (replaced) replaced(todo[i].second);
    }
    for (const fs::path& target : m_removed) removeTarget(target);
    // Renames and removals must be on disk before the journal goes; otherwise a power cut could
    // keep the journal's removal and lose some of them.
    syncFolder(dir);
    ::unlink(journal.c_str());
    syncFolder(dir);
}

StagedFiles::Interrupted StagedFiles::FinishJournal(const fs::path& journal,
                                                     const std::function<bool(const std::string&)>& mayTouch) {
    const fs::path dir = journal.parent_path();
    const std::optional<StagedJournal> j = parseJournal(readFileBytes(journal, 1 << 20));
    // All names are asked about before the first file is touched, so a refusal leaves the journal
    // and the folder unchanged.
    if (j && mayTouch)
        for (const auto* names : {&j->replaced, &j->removed})
            for (const std::string& n : *names)
                if (!mayTouch(n)) throw FileError("not a file of " + journal.string() + ": " + n);
    // A journal that does not parse counts as not begun: no file is renamed or removed on its
    // word, only the journal itself goes, and the result is TakenBack.
    const bool finish = j && j->begun;
    if (j) {
        for (const std::string& n : j->replaced) {
            const fs::path beside = besideFile(dir / n);
            if (finish)
                ::rename(beside.c_str(), (dir / n).c_str()); // one renamed before the break is gone
            else
                ::unlink(beside.c_str());
        }
        if (finish)
            for (const std::string& n : j->removed) removeTarget(dir / n);
    }
    // The same order as in Commit: the work is flushed first, then the journal goes. A break
    // before that only means running this again, as repeated renames and removals do no harm.
    syncFolder(dir);
    ::unlink(journal.c_str());
    syncFolder(dir);
    return finish ? Interrupted::Finished : Interrupted::TakenBack;
}

// For d/a.txt this gives d/.a.txt.staged. Being in the target's folder, it can be renamed into
// place within one filesystem. The journal holds only target names, so Commit and FinishJournal
// must both derive this name here.
fs::path besideFile(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".staged");
}

// A begun job that replaces a.txt and removes b.txt reads: staged files, begun, replace a.txt,
// remove b.txt, each on its own line. parseJournal must accept exactly this form.
std::string journalText(const StagedJournal& j) {
    std::string text(kJournalHeader);
    text += j.begun ? kBegun : kPrepared;
    for (const std::string& n : j.replaced) text += std::string(kReplace) + n + "\n";
    for (const std::string& n : j.removed) text += std::string(kRemove) + n + "\n";
    return text;
}

// All or nothing: one unknown or incomplete line rejects the whole text, so FinishJournal never
// acts on part of a list. A header and state with no names after them are valid.
std::optional<StagedJournal> parseJournal(std::string_view text) {
    if (text.substr(0, kJournalHeader.size()) != kJournalHeader) return std::nullopt;
    text.remove_prefix(kJournalHeader.size());
    StagedJournal j;
    if (text.substr(0, kBegun.size()) == kBegun)
        j.begun = true;
    else if (text.substr(0, kPrepared.size()) != kPrepared)
        return std::nullopt;
    text.remove_prefix(j.begun ? kBegun.size() : kPrepared.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt; // cut off: not one this program wrote
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const bool replace = line.substr(0, kReplace.size()) == kReplace;
        if (!replace && line.substr(0, kRemove.size()) != kRemove) return std::nullopt;
        const std::string_view n = line.substr(replace ? kReplace.size() : kRemove.size());
        // Checked again on reading, since the text may not come from journalText: replace ../x is
        // rejected for its slash.
        if (!plainName(n)) return std::nullopt;
        (replace ? j.replaced : j.removed).emplace_back(n);
    }
    return j;
}

} // namespace platform
