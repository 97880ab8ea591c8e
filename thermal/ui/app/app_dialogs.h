// The application's own dialogs: the about box (100), the project notes (180) and the three
// print-info lines (197). The logic of the print-info alignment buttons is in CINFODRUCKEN, so a
// test runs it without a window.
#pragma once

#include <string>

class QWidget;

constexpr const char* kProgrammVersion = "5.23";
// Longest project notes and print-info line.
constexpr int kNotizenMax = 2000;
constexpr int kInfoZeileMax = 70;

// Dialog 197 "Informationen zum Projekt fuer Ausdruck": three lines of at most 70 characters.
class CINFODRUCKEN {
public:
    std::string m_Zeile[3];
    // "<-": the text without leading blanks (an empty text stays empty).
    static std::string AlignLeft(const std::string& text);
    // "> <": without leading blanks, then (70 - length) / 2 blanks in front when 0 < length < 70.
    static std::string AlignCenter(const std::string& text);
    // "->": 70 - length blanks in front when 0 < length < 70, so the text ends in column 70.
    static std::string AlignRight(const std::string& text);
    // Shows the dialog on the lines; true after OK.
    bool DoModal(QWidget* parent);
};

std::string TrimLeadingBlanks(const std::string& text);

// Dialog 100 "Tarnix" with the version 548.
void ShowAboutBox(QWidget* parent);
// Dialog 180 "Notizen zum aktuellen Projekt" on a copy of the notes; true after OK.
bool EditProjectNotes(QWidget* parent, std::string& notes);
