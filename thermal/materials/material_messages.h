// Messages of the material database code: localised texts and message boxes through the host.
#pragma once

#include <string>

namespace materials {

enum class MessageIcon { None, Information, Warning, Stop };

// The text through the localisation (TranslateCompound).
std::string Localised(const std::string& text);

// A message box with an OK button; the caption defaults to the program's.
void ShowMessage(const std::string& text, const std::string& caption = "Tarnix", MessageIcon icon = MessageIcon::None);
// A Yes/No question; true for Yes.
bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon);
// The system's default beep.
void Beep();

} // namespace materials
