// Messages and questions of the file operations, shown through the host services (a message box
// in the window, a logged default answer in unattended runs).
#pragma once

#include <string>

namespace tarnix::files {

enum class MessageIcon { none, information, warning, exclamation, question, error };

void ShowFileMessage(const std::string& text, MessageIcon icon = MessageIcon::exclamation);
// True for OK (Cancel and unattended runs answer false).
bool AskOkCancel(const std::string& text);

} // namespace tarnix::files
