// The text form of a stored window placement: six fields "left,top,width,height,visible,state"
// (state 0 normal, 1 minimised, 2 maximised), as kept in "\DesktopSettings".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shellpos {

struct WindowPos {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int state = 0; // 0, 1 or 2
};

// 0 gives 0, 1 gives 1, every other number 2.
int toWindowState(int n);

std::string formatWindowPos(const WindowPos& pos);
// nullopt for a text with fewer than six fields (written by hand or by another program):
// such a value is not applied at all. Numbers are read as leading integers (0 when none).
std::optional<WindowPos> parseWindowPos(std::string_view text);

} // namespace shellpos
