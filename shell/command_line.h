// The shell's command line: "/dc:p", "/dc:a", "/dc:u", "/dc:s" and "/dc:w" (letter case
// ignored, whole argument only) choose the products, tender, U-value, section generation and
// wall-connection modules, in the order given; anything else is ignored.
#pragma once

#include <string>
#include <vector>

namespace shellcmd {

// The module numbers chosen by the arguments (the program name not included), in order.
std::vector<int> ModuleSwitches(const std::vector<std::string>& args);

} // namespace shellcmd
