// The update-info file that the web server hands out: an ini text (Windows-1252) whose value
// "id" of section "updateinfo" names the newest version. The server's answer is untrusted, so
// it is checked before it is read: an answer that is over-long or not text is no update info.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace revprobe {

// The file is a few lines; anything larger is not an update-info file.
inline constexpr std::size_t kMaxUpdateInfoBytes = 64 * 1024;
// The id is read into 260 characters, at most 259 of them used.
inline constexpr std::uint32_t kUpdateInfoIdBuffer = 260;

// True when the bytes may be an update-info file: at most kMaxUpdateInfoBytes and no control
// bytes other than tab, line feed, vertical tab, form feed and carriage return.
bool isUpdateInfoText(std::string_view body);

// The id (UTF-8, at most 259 characters) from the saved file; empty when the file names no version
// (section or key missing), which the check reports as a server without a version. nullopt when
// the file cannot be read or fails isUpdateInfoText.
std::optional<std::string> readUpdateInfoId(const std::string& file);

// Copies `version` into the caller's buffer of `size` bytes: at most size - 1 bytes, never
// cutting a UTF-8 sequence, then a terminating NUL. With size <= 0 nothing is written.
void copyVersionToBuffer(std::string_view version, char* buffer, int size);

} // namespace revprobe
