// The pictures of the tool-bar buttons: Qt's standard icons where one fits, otherwise the small
// pictures drawn for the program (icons/, built into the program as resources).
#pragma once

#include <QIcon>

// The picture of a command's button; a null icon for a command that has no button.
QIcon ToolbarIcon(int command);
