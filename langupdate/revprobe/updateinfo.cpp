/*
 * Checks a saved update-info file, reads its id and copies that id into a C buffer. The bytes are
 * loaded and tested first; only then does the ini reader open the same file by its path.
 */
#include "langupdate/revprobe/updateinfo.h"

#include "platform/profile.h"
#include "platform/winpath.h"

#include <algorithm>
#include <cstring>

namespace revprobe {

bool isUpdateInfoText(std::string_view body) {
    if (body.size() > kMaxUpdateInfoBytes) return false;
    // Unsigned, so that bytes from 0x80 up do not count as negative and thus as control bytes.
    for (unsigned char c : body)
        if (c < 0x20 && (c < '\t' || c > '\r')) return false;
    return true;
}

std::optional<std::string> readUpdateInfoId(const std::string& file) {
    std::string bytes;
    try {
        bytes = platform::readFileBytes(file, kMaxUpdateInfoBytes); // a larger file is none
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    if (!isUpdateInfoText(bytes)) return std::nullopt;
    return platform::getPrivateProfileString("updateinfo", "id", "", kUpdateInfoIdBuffer, file).data;
}

void copyVersionToBuffer(std::string_view version, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    // For "aéb" (4 bytes) and size 3, n starts at 2, inside the é, and backs off to 1.
    std::size_t n = std::min(version.size(), static_cast<std::size_t>(size) - 1);
    // back off to the start of a UTF-8 sequence when the cut falls inside one
    if (n < version.size())
        while (n > 0 && (static_cast<unsigned char>(version[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(buffer, version.data(), n);
    buffer[n] = '\0';
}

} // namespace revprobe
