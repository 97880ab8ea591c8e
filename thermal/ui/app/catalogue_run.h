// The catalogue run of the ZKW arts 1 to 4 on the program's view: the result pictures of a
// detail and the exit of the process.
#pragma once

#include <string>

class CKelViewWnd;
class Czkw;

// Runs the catalogue over the file and ends the process: 0 when every detail succeeded (or the
// run was cancelled), 1 when a detail failed. Progress lines go to the console; an interrupt
// (Ctrl+C) cancels after the current step and keeps the protocol.
[[noreturn]] void RunZkwAutomationAndExit(CKelViewWnd& view, int art, const std::string& file);

// The six pictures of an fRsi detail beside the project: "_m", "_i", "_t", "_tSkala", "_w" and
// "_wSkala" ".bmp" (also called CKelView::SaveBilderZKW by the catalogue code).
void SaveBilderZKW(CKelViewWnd& view, const std::string& projekt, int teiler, Czkw& engine);
