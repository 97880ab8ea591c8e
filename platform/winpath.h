// Windows-style file names on a case-sensitive file system, the program folder, the per-user
// folders, the per-process temporary folder and the safe replacement of user files.
//
// The programs build names the Windows way ("data\Iso.dxf", program folder + "option.ini") and
// expect the file system to ignore case. Every such name goes through `resolvePath`: backslashes
// become slashes here and nowhere else, and each component of the path that exists on disk is
// looked up without regard to case (an exact match wins; among several case variants the first
// in name order). Components that do not exist are kept as given, so a new file is created with
// the caller's spelling inside the existing folders whatever their case.
//
// Drive letters are not interpreted: the programs work drive-less.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A file operation of the platform layer failed; what() names the file and the reason, code()
// the errno of the call that failed.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

// The file was made, but its bytes could not all be written (a full disk, a file-size limit).
class FileWriteError : public FileError {
public:
    using FileError::FileError;
};

// Backslashes to slashes; nothing else changes.
std::string toNativeSeparators(std::string_view path);

// The one form of a path that a user reads: slashes, no "." components, each ".." taken back with
// the component before it, no doubled separators; a trailing separator stays. Relative stays
// relative; nothing on disk is looked at.
std::string normalisedPath(std::string_view path);

// The full form of a name as a document keeps it: a relative name made absolute against the
// current folder, then normalised as above; "" stays "". Nothing on disk is looked at.
std::string fullPathName(std::string_view path);

// Native path of a Windows-style name, each existing component matched without regard to case.
std::string resolvePath(std::string_view path);

// True when `name` is a bare file name (no folder part, no separator of either kind).
bool isBareFileName(std::string_view name);

// Case-insensitive comparison of file-name components (ASCII and Latin-1 letters).
bool fileNamesEqualNoCase(std::string_view a, std::string_view b);

// Folder of the running program (of /proc/self/exe), ending in '/'.
std::string programFolder();

// The user's home: $HOME, else the home the password database gives the user (a folder under
// /tmp would be one that any local user can make first), else "/tmp".
std::string userHomeFolder();

// Per-user configuration folder of the suite: $XDG_CONFIG_HOME/tarnix, else ~/.config/tarnix.
// Not created here.
std::string userConfigFolder();

// Per-user data folder of the suite (files the user's work leaves between runs, such as the cell
// clipboard): $XDG_DATA_HOME/tarnix, else ~/.local/share/tarnix. Not created here.
std::string userDataFolder();

// Per-user runtime folder for locks: $XDG_RUNTIME_DIR, else the system temporary folder.
std::string userRuntimeFolder();

// Private temporary folder of this process (mode 0700, "tarnix-XXXXXX" created on first use under
// $TMPDIR or /tmp, removed with its content when the process exits normally). Ends in '/'. The
// process holds a lock on the folder's file kTempFolderOwnerFile as long as it lives; on first
// use the folders that no process holds any more (left by a killed program) are removed first.
std::string processTempFolder();

// The owner's lock file inside each private temporary folder.
inline constexpr const char* kTempFolderOwnerFile = ".owner.lock";

// Removes the private temporary folders directly in `base` whose owner has ended: folders of
// this user named "tarnix-XXXXXX" whose lock file exists and is held by nobody. Links, folders
// of other users and folders without the lock file (of older programs) are left alone.
void removeStaleTempFolders(const std::string& base);

// No size limit for readFileBytes.
inline constexpr std::uint64_t kNoFileSizeLimit = UINT64_MAX;

// Reads a whole regular file as bytes. A folder, a FIFO or a device is refused without blocking
// and without reading (a folder with "is a folder"), as is a file larger than `maxSize` bytes.
// Throws FileError when the file cannot be opened or read or is refused.
std::string readFileBytes(const std::filesystem::path& file, std::uint64_t maxSize = kNoFileSizeLimit);

// True when the open file `fd` is the entry that `path` names, a link there not followed (device
// and inode): the file opened under the name is still the one the name leads to.
bool sameInode(int fd, const std::string& path);

// True when both names lead to one existing file (device and inode), through links, "." or ".."
// and hard links alike: writing the one would change the other.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// True for an existing file that may not be written: no write bit at all (the Windows read-only
// attribute, whoever asks) or no write access for this process.
bool isReadOnlyFile(const std::filesystem::path& file);

// Writes user data safely: the bytes go to a temporary file in the same folder, are flushed to
// disk and then renamed over `file`, so a reader sees either the old or the new content and a
// failure leaves the old file intact. An existing file keeps its permission bits; a read-only
// file is refused as Windows refuses it. The temporary file is named ".NAME.XXXXXX" and locked
// (flock) while it is written; such files that no writer holds any more (left by a killed save)
// are removed at the next save of NAME. A symbolic link named `file` has its target replaced;
// with `followLink` false the link itself is replaced by the file (for work folders, where a link
// planted by someone else must not send the write elsewhere). Throws FileError, FileWriteError
// when the temporary file was made but could not take the bytes.
void writeFileReplacing(const std::filesystem::path& file, std::string_view bytes, bool followLink = true);

} // namespace platform
