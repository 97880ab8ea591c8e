// The texts of the commands: menu text, key, status-bar text and tool tip, in one table. The main
// frame takes an item's status text and tool tip from here when it builds the item; each
// subsystem adds the texts of its own commands with RegisterCommandTexts from its own file.
#pragma once

#include <initializer_list>

struct CommandText {
    int id;
    const char* menu;   // "&Text\tKey" as the menu shows it
    const char* key;    // the shortcut in Qt's portable form, empty for none
    const char* status; // the status-bar prompt; empty: the menu text without key and mnemonic
    const char* tip;    // the tool tip; empty: the status text
};

// Adds (or replaces) the texts of these commands.
void RegisterCommandTexts(std::initializer_list<CommandText> texts);
// The texts of a command, null when it has none.
const CommandText* FindCommandText(int id);
