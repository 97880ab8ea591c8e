// Conversions between the UTF-8 text used inside the programs and the byte forms of the files:
// Windows-1252 (ini files, archives, CSV) and UTF-16LE (language files).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes to UTF-8. Every byte maps to a character (0x81, 0x8D, 0x8F, 0x90, 0x9D map
// to the C1 controls of the same value, as Windows does).
std::string cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. A character the code page lacks becomes '?'; invalid UTF-8 bytes too.
std::string utf8ToCp1252(std::string_view text);

// True when every character of the UTF-8 text has a Windows-1252 byte.
bool fitsCp1252(std::string_view text);

// UTF-16 code units (host order) to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view units);

// UTF-8 to UTF-16 code units; invalid bytes become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

// UTF-16LE bytes (no byte-order mark handling) to UTF-8. An odd trailing byte is ignored.
std::string utf16leBytesToUtf8(std::string_view bytes);

// UTF-8 to UTF-16LE bytes (no byte-order mark).
std::string utf8ToUtf16leBytes(std::string_view text);

// DOS code pages 850 and 437 and Mac Roman (old drawings, GAEB 90 files) to UTF-8, and UTF-8 to
// code page 850 ('?' for a character it lacks).
std::string cp850ToUtf8(std::string_view bytes);
std::string cp437ToUtf8(std::string_view bytes);
std::string macRomanToUtf8(std::string_view bytes);
std::string utf8ToCp850(std::string_view text);

// Decodes one UTF-8 sequence at pos; advances pos. Invalid sequences yield U+FFFD and advance by one.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t cp);

// Lower-case form for comparing names without regard to case as Windows does for file, key and
// value names: ASCII and the Latin-1 letters (U+00C0..U+00DE) fold; everything else stays.
std::string foldCaseUtf8(std::string_view text);

// Width of UTF-8 text in characters (code points; an invalid byte counts as one), as a column of
// a fixed-width table counts it.
std::size_t utf8Width(std::string_view text);

// The column of a fixed-width table: the text with blanks up to `width` characters, after it
// (left-aligned) or in front of it (right-aligned). Text that is wider stays whole.
enum class ColumnAlign { Left, Right };
std::string padColumn(std::string_view text, std::size_t width, ColumnAlign align = ColumnAlign::Left);

} // namespace platform
