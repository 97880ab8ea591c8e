#include "tenderexport/rtf/rtf.h"

#include "platform/codepage.h"

#include <cstdint>
#include <cstdio>

namespace rtf {

std::string writeLines(const std::vector<std::string>& utf8Lines) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}\r\n"
                      "\\viewkind4\\uc1\\pard\\f0\\fs16 ";
    for (const std::string& line : utf8Lines) {
        std::size_t pos = 0;
        while (pos < line.size()) {
            const char32_t cp = platform::decodeUtf8(line, pos);
            char buf[16];
            if (cp == '\\' || cp == '{' || cp == '}') {
                out += '\\';
                out += static_cast<char>(cp);
            } else if (cp == '\t') {
                // The space ends the control word; without it a following letter would join the
                // name.
                out += "\\tab ";
            } else if (cp < 0x20) {
                // other control characters have no place in a text line
            } else if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else {
                std::string u8;
                platform::appendUtf8(u8, cp);
                const std::string b = platform::utf8ToCp1252(u8);
                // A real question mark took the branch below 0x80, so "?" here means that
                // Windows-1252 lacks the character.
                if (b != "?") {
                    std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(b[0]));
                    out += buf;
                } else if (cp <= 0xFFFF) {
                    std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<int16_t>(cp)));
                    out += buf;
                } else {
                    const char32_t v = cp - 0x10000;
                    std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<int16_t>(0xD800 + (v >> 10))));
                    out += buf;
                    std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<int16_t>(0xDC00 + (v & 0x3FF))));
                    out += buf;
                }
            }
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace rtf
