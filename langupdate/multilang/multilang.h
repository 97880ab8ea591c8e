// Global language functions on one process-wide language file.
#pragma once

#include "langupdate/multilang/langfile.h"

#include <string>

class MLComponent;

extern langFile* glbLangFile; // null until ML_StartMultilang
extern int iLanguageGlb;
extern std::string sTitel;
extern std::string sMYID;

bool ML_StartMultilang(const std::string& file, int language);
bool ML_EndMultilang();
bool ML_ReadComponents(MLComponent* form);
bool ML_WriteComponents(MLComponent* form);
std::string ML_ReadString(const std::string& key);
std::string ML_ReadStringErw(const std::string& key, int language);
std::u16string ML_ReadStringWS(const std::string& key);
std::u16string ML_ReadStringErwWS(const std::string& key, int language);
// The text in the given code page: 1252 (also 0, the ANSI code page) or 65001 (UTF-8); empty for
// any other.
std::string ML_GetSpracheStr(int codePage, const std::u16string& text);
// Folder of the module (shared library or program) that holds this code, with a trailing '/'.
std::string ML_getCurrentPath();
