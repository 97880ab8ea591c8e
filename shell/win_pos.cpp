// Formatting and reading the placement text.
#include "shell/win_pos.h"

#include "shell/file_utils.h"

#include <vector>

namespace shellpos {

int toWindowState(int n) {
    return n == 0 ? 0 : n == 1 ? 1 : 2;
}

// The state goes through toWindowState, so the text carries only 0, 1 or 2 and reads back as the
// same state.
std::string formatWindowPos(const WindowPos& p) {
    return std::to_string(p.left) + "," + std::to_string(p.top) + "," + std::to_string(p.width) + "," +
           std::to_string(p.height) + "," + (p.visible ? "1" : "0") + "," +
           std::to_string(toWindowState(p.state));
}

std::optional<WindowPos> parseWindowPos(std::string_view text) {
    std::vector<std::string> parts;
    shellutil::SplitAtSeparator(text, ",", parts);
    // Further fields are ignored, but with fewer than six the indexes below would run past the
    // end.
    if (parts.size() < 6) return std::nullopt;
    WindowPos p;
    p.left = shellutil::ToIntLeading(parts[0]);
    p.top = shellutil::ToIntLeading(parts[1]);
    p.width = shellutil::ToIntLeading(parts[2]);
    p.height = shellutil::ToIntLeading(parts[3]);
    // Only an exact "1" means visible; any other text, even " 1", means hidden.
    p.visible = parts[4] == "1";
    p.state = toWindowState(shellutil::ToIntLeading(parts[5]));
    return p;
}

} // namespace shellpos
