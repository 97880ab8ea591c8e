// option.ini beside the program: the project options outside any project.
#pragma once

#include <string>

namespace tarnix::files {

// Program folder + "option.ini".
std::string OptionIniPath();

// Decimals with which a double option is written. epsilon_g gets enough to read back its value.
int OptionIniDecimals(const char* key, int tableDecimals);

} // namespace tarnix::files
