// File, path and text helpers of the shell.
//
// Paths are Windows-style text ("C:\data\", program folder + "Templates\lang_1\") as the shell
// builds them; every call that touches the disk resolves them with platform::resolvePath, so
// backslashes and letter case meet the Linux file system there and nowhere else. Text is UTF-8;
// the "wide" strings of the Windows original are UTF-8 strings here, and ToWide/ToNarrow convert
// between UTF-8 and the 8-bit ANSI code page (Windows-1252), the only one the shell passes.
//
// Changed from the Windows original: CreatePath reports whether the whole path exists at the
// end (Windows' version said true for any non-empty path, so a folder that could not be created
// went unnoticed), and CopyFileCompat keeps the source's permission bits and file times, as
// the Windows copy kept attributes and the last-write time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shellutil {

// The system family. The Linux port behaves as the NT family throughout.
bool IsWinNT();
bool IsWinNT4();
bool IsWin9x();

// Folder of the file of the module holding `address` (null: the program) with a trailing
// separator. Tests may move the program folder with SetProgramDirOverride.
std::string GetModuleDir(const void* address = nullptr);
void SetProgramDirOverride(std::string folder); // empty: the real one
// The program folder without its last folder name, with a trailing backslash ("" at the root).
std::string GetParentFolder();
// The user's application-data folder: $XDG_DATA_HOME, else $HOME/.local/share; created when
// missing; normalised.
std::string GetAppDataDir();

// Removes trailing "\" and "/", turns every "/" into "\" and appends one "\" unless empty.
void NormalizeDir(std::string& path);

struct PathParts {
    std::string drive, dir, name, ext; // "C:", "\a\b\", "file", ".txt"
};
PathParts SplitPath(std::string_view path);
std::string MakePath(const PathParts& parts);

bool PathExists(std::string_view path);
bool FileExistsW(std::string_view path);
// Creates every missing folder along the path; true when the folder exists afterwards.
bool CreatePath(std::string_view path);
// Appends the entries of `folder` matching each pattern (Windows wildcards, case ignored):
// files when `files`, folders otherwise; with `recursive` also those of every subfolder, depth
// first in name order. No pattern finds nothing.
void FindFiles(std::string_view folder, const std::vector<std::string>& patterns, bool files, bool recursive,
               std::vector<std::string>& result);
// The Windows file copy: the target is replaced (refused when `failIfExists` and it exists, or
// when it is read-only), written whole before it takes the old one's place, and gets the
// source's permission bits and access and modification times. False on any failure.
bool CopyFileCompat(std::string_view source, std::string_view target, bool failIfExists);

std::string ToWide(std::string_view ansi);   // Windows-1252 -> UTF-8
std::string ToNarrow(std::string_view text); // UTF-8 -> Windows-1252 ('?' for what it lacks)
// n separators give n + 1 pieces, appended to `out`.
void SplitAtSeparator(std::string_view text, std::string_view separator, std::vector<std::string>& out);
std::string IntToWString(std::int32_t n);
std::string UIntToWString(std::uint32_t n);
std::string ToLowerW(std::string_view text);

// Leading integer as the C run time reads it ("12abc" 12, "x" 0).
int ToIntLeading(std::string_view text);

} // namespace shellutil
