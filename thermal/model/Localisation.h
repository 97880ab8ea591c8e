// Text localisation of the thermal program: German texts are looked up, at the moment they are
// shown, in the language file that sprache.ini names. Every lookup reads the files anew; without a
// language file every text stays German. The walkers for Qt menus and dialogs are in
// thermal/model/qt/QtLocalisation.h.
#pragma once

#include <string>
#include <vector>

// One text; leading blanks are kept once, trailing blanks never survive.
std::string TranslateText(const std::string& text);
// A text that may hold "=", a line feed or a tab, looked up in pieces; used for messages.
std::string TranslateCompound(const std::string& text);
// TranslateCompound of a printf format. The translation is taken only when it holds the same
// conversions in the same order as the German format; otherwise the German format is kept, so that
// a language file cannot make the formatting read arguments that were not passed.
std::string TranslateFormat(const std::string& format);

// Appends the language names of sprache.ini (every key of "Sprachen" except "aktuelleSprache").
void ReadLanguageList(std::vector<std::string>& namen);
// Full path of the current language file.
std::string CurrentLanguageFile();
// Full path of sprache.ini.
std::string LanguageIniPath();
// The current language name; "fehler" when the key or the file is missing.
std::string ReadCurrentLanguage();
void WriteCurrentLanguage(const std::string& name);

// The program's first command-line argument (its path as started); sprache.ini lies in its folder.
void SetLanguageProgramArgument(const std::string& argv0);

// The translation step of one menu item text: the accelerator part and the first "&" are kept
// aside, the rest translated, "&" put in front again. Empty texts (separators) come back empty.
std::string TranslateMenuItemText(const std::string& text);
// The translation step of one dialog caption or control text ("&" handled as for menu items).
std::string TranslateControlText(const std::string& text);

// The language dialog's process-wide names.
extern std::string g_CurrentLanguage;
extern std::string g_ChosenLanguage;
