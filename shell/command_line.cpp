// Module switches of the command line.
#include "shell/command_line.h"

#include "shell/file_utils.h"

#include <array>
#include <utility>

namespace shellcmd {

std::vector<int> ModuleSwitches(const std::vector<std::string>& args) {
    static constexpr std::array<std::pair<const char*, int>, 5> kSwitches{
        {{"/dc:p", 1}, {"/dc:a", 2}, {"/dc:u", 3}, {"/dc:s", 4}, {"/dc:w", 5}}};
    std::vector<int> modules;
    for (const std::string& arg : args) {
        const std::string lower = shellutil::ToLowerW(arg);
        for (const auto& [text, module] : kSwitches)
            if (lower == text) modules.push_back(module);
    }
    return modules;
}

} // namespace shellcmd
