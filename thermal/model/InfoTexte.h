// Texts built from project results: label contents brought up to date and text replacement.
#pragma once

#include <string>

class CTextArray;

// Replaces the first occurrence of alt in text by neu (an empty alt puts neu in front). With
// trim, alt and neu are first cut to as many leading characters as they have non-blank ones.
std::string ErsetzeText(const std::string& text, const std::string& alt, const std::string& neu, bool trim);

// Brings the material name and temperature parts of every label up to date with its cell.
void UpdateTextInhalte(CTextArray& texte);
