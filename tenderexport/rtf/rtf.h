// Long texts arrive as RTF documents and leave as RTF files for the GAEB 2000 library. Only the
// plain text matters: paragraphs in order, with tabs; formatting is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rtf {

// The text lines of an RTF document as UTF-8: one line per paragraph (\par, \line, \sect, \page,
// \row), \tab as a tab character, \'xx as Windows-1252, \uN with its \ucN fallback skipped,
// destinations such as font and colour tables, pictures and \* groups skipped. Input that does not
// start with "{\rtf" is read as Windows-1252 plain text split at line ends. Never throws on bad
// input; what cannot be read is dropped.
std::vector<std::string> readLines(std::string_view bytes);

// A complete RTF document (Windows-1252, font "MS Sans Serif" 8 pt) with one paragraph per line.
std::string writeLines(const std::vector<std::string>& utf8Lines);

} // namespace rtf
