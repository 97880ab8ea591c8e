// The unattended DXF run of the automation chain (tarnix2 /AUTO): the per-layer drawings that
// data\zuordnung.ini names become one heat project, which is calculated, evaluated at the given
// surface points and written as pictures, isotherm drawing and combined project into data\.
//
// The run never asks anything: messages go to the host services (headless under /AUTO) and each
// step is one line of data\import.txt. Every failure ends the run with exit code 1 after its
// protocol line (a surface point that cannot be evaluated is no failure: it is reported and the
// run goes on), and a run that fails leaves none of its result files behind: the results of an
// earlier run are removed at the start, and a refused or failed calculation writes none. File
// names of the assignment stay inside data\ (the chain's run-side reader refuses others), and
// only drawings that carry the converter's marker line are taken.
#pragma once

#include <string>
#include <vector>

class CKelViewWnd;
class CMainFrameWnd;

// The database materials the run takes by name.
inline constexpr const char* kAussenluft = "Luft außen 0,04";
inline constexpr const char* kInnenluft = "Luft innen 0,13";
inline constexpr const char* kLueckenluft = "Luft 10077-2 (Auto)";
inline constexpr const char* kRandluft = "Innenluft"; // the material of an edge ("RAND") layer

// The whole run on the view's document; returns the exit code (the caller ends the process).
int RunDxfAutomation(CKelViewWnd& view, CMainFrameWnd& frame);

// Rebuilds the OFT file from the calculated current document: the temperatures at the
// surface points of the assignment file and the minimal inside surface temperature with its
// temperature factor. A point left empty (both coordinates blank) is no point; a point whose
// coordinate is no number (nan, inf, hex, text after the number) or that lies on the grid's first
// line, outside the grid or below 0 is refused: its message stands in the file's section
// "Fehler" under its number and in `refused`, and the next point follows. A missing coordinate
// (read as -99) ends the list. The assignment file is read once for all points. 1 when
// the minimum was written, 0 when no surface cell lies next to the inside air.
int WriteSurfaceTemperatures(const std::string& zuordnungPath, const std::string& oftPath, double ti, double ta,
                             std::vector<std::string>* refused = nullptr);

// Closes runs of undefined cells at most w mm wide with the material before them, rows first.
void FillNarrowGaps(float w);
