// File operations of the material database code on Windows-style names.
#pragma once

#include <string>

namespace materials {

// Native path of a Windows-style name (existing components matched without regard to case).
std::string NativePath(const std::string& windowsPath);

bool FileExists(const std::string& nativePath);
// Whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes through a temporary file renamed over the target; false on failure.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);
bool RemoveFile(const std::string& nativePath);
bool RenameOver(const std::string& from, const std::string& to);
bool CopyFileOver(const std::string& from, const std::string& to);

// Text of an ANSI (Windows-1252) file and back.
std::string FileTextToUtf8(const std::string& bytes);
std::string Utf8ToFileText(const std::string& text);

} // namespace materials
