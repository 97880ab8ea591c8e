/*
 * File errors come back as false instead of as exceptions. ReadWholeFile and WriteFileReplacing
 * resolve a Windows-style name themselves. The other operations use the path as given, so such a
 * name must go through NativePath first.
 */
#include "thermal/materials/material_files.h"

#include "platform/codepage.h"
#include "platform/winpath.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace materials {

std::string NativePath(const std::string& windowsPath) { return platform::resolvePath(windowsPath); }

bool FileExists(const std::string& nativePath)
{
    std::error_code ec;
    return fs::is_regular_file(nativePath, ec);
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    try {
        // A failed read throws before the assignment, so bytes keeps its old content when false is
        // returned.
        bytes = platform::readFileBytes(NativePath(path));
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    try {
        platform::writeFileReplacing(NativePath(path), bytes);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

bool RemoveFile(const std::string& nativePath)
{
    std::error_code ec;
    // False also when there was nothing to remove, so a false result alone does not prove an
    // error.
    return fs::remove(nativePath, ec);
}

bool RenameOver(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool CopyFileOver(const std::string& from, const std::string& to)
{
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

std::string FileTextToUtf8(const std::string& bytes) { return platform::cp1252ToUtf8(bytes); }
std::string Utf8ToFileText(const std::string& text) { return platform::utf8ToCp1252(text); }

} // namespace materials
