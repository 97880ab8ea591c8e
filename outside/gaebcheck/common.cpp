/*
 * Byte and line helpers without state of their own, shared by both format checks; splitLines is
 * the one that adds to the caller's findings.
 */
#include "outside/gaebcheck/common.h"

#include <algorithm>
#include <filesystem>

namespace gaebcheck::detail {

// Plain ASCII gives false, as at least one byte above 0x7F is needed. E4 asks for two continuation
// bytes, so E4 followed by a blank gives false and the text passes as single-byte.
bool isValidUtf8WithHighBytes(std::string_view s) {
    bool high = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        high = true;
        int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return high;
}

std::vector<std::string> splitLines(std::string_view s, const char* eolRule, std::vector<Finding>& out) {
    std::vector<std::string> lines;
    int crlf = 0, lf = 0;
    std::string cur;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') {
                ++crlf;
                ++i;
                lines.push_back(cur);
                cur.clear();
            } else {
                // A CR without LF does not end the line but stays in it and adds to its length.
                out.push_back({eolRule, static_cast<int>(lines.size()) + 1, "bare CR"});
                cur += c;
            }
        } else if (c == '\n') {
            ++lf;
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Text after the last line end counts as a line; a closing line end adds no empty one.
    if (!cur.empty()) lines.push_back(cur);
    if (crlf && lf) out.push_back({eolRule, 0, "mixed line ends"});
    return lines;
}

std::string extensionOf(const std::string& fileName) {
    return std::filesystem::path(fileName).extension().string();
}

bool digits(std::string_view s) {
    // The empty test is needed because all_of is true for no characters.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace gaebcheck::detail
