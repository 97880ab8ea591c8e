// The report commands of the thermal program: "&Word..." (32968) and "&Vorlage Wordexport
// bearbeiten..." (33092) in the menu "&Datei", submenu "E&xport".
#pragma once

class CMainFrameWnd;
class CKelViewWnd;

namespace evaluation {
class EvaluationView;
}

namespace cmd {
constexpr int WordExport = 32968;
constexpr int VorlageWordexportBearbeiten = 33092;
} // namespace cmd

// Adds the items to the frame's export menu and gives the reports the program version.
void AddReportMenus(CMainFrameWnd& frame);
// Runs a report command; false when the command is none of them.
bool OnReportCommand(CKelViewWnd& view, evaluation::EvaluationView& eval, int command);
