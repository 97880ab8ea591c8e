// DOS code page 850, the character set of GAEB 90 files.
#pragma once

#include <string>
#include <string_view>

namespace gaeb90 {

// UTF-8 to code page 850; a character the code page lacks becomes '?'.
std::string utf8ToCp850(std::string_view text);

// Windows-1252 bytes to code page 850.
std::string cp1252ToCp850(std::string_view bytes);

// Code page 850 bytes to UTF-8.
std::string cp850ToUtf8(std::string_view bytes);

} // namespace gaeb90
