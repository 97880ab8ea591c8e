// The grid-editing functions of the Doc2 group: free functions that take the document first.
// The members of CKelDoc that edit the grid are declared in KelDoc.h and defined beside these
// (Doc2GridLines.cpp, Doc2Refine.cpp, Doc2Rotate.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "thermal/model/GridLines.h"

class CKelDoc;

// The grid lines before a range command or a catalogue insertion (without end marker).
extern CGridLineArray g_AltSpaltenKoord;
extern CGridLineArray g_AltZeilenKoord;

// The step of the range command that inserts the resized range again: the object insertion of
// the project files (CKelDoc::ObjektEinfuegen without the material question) at the selected
// cell. The program installs it at start; without one the range command fails and changes
// nothing. 1 when inserted.
using BereichEinfuegenFn = std::function<int(CKelDoc& doc, const std::string& pfad)>;
void SetBereichEinfuegen(BereichEinfuegenFn einfuegen);

namespace Doc2 {

// Column i (row i) gets the new size; every line after it moves. 1 done, 0 on an error.
int ChangeSpaltenbreite(CKelDoc* doc, int i, double mm);
int ChangeZeilenhoehe(CKelDoc* doc, int i, double mm);
// Asks the size (dialog 112 / 141) and gives it to every selected column (row). 0 cancelled.
int ChangeSpaltenbreiteAuswahl(CKelDoc* doc);
int ChangeZeilenhoeheAuswahl(CKelDoc* doc);
// Asks the size (dialog 142 / 143) and inserts an empty column (row) before every selected one.
// 0 when nothing is selected or the dialog was cancelled.
int InsertSpalten(CKelDoc* doc);
int InsertZeilen(CKelDoc* doc);
// Takes an undo snapshot and deletes the selected columns (rows).
void DeleteSpalten(CKelDoc* doc);
void DeleteZeilen(CKelDoc* doc);
// Deletes the given columns (rows) by absolute grid index, without a snapshot and without
// touching the selection: for callers that know grid indices rather than visible ones.
void DeleteGridColumns(CKelDoc* doc, std::vector<int> spalten);
void DeleteGridRows(CKelDoc* doc, std::vector<int> zeilen);

// The rotate and mirror commands as sequences of the document's primitives; the view's routines
// (also called CKelView::SpiegelnHorizontal ... by the window code) add their finishing step.
void SpiegelnHorizontal(CKelDoc* doc); // 32865: upside down
void SpiegelnVertikal(CKelDoc* doc);   // 32866: left to right
void Drehen270(CKelDoc* doc);          // 32869: (x, y) goes to (y, W - x)
void Drehen180(CKelDoc* doc);          // 32868
void Drehen90(CKelDoc* doc);           // 32867

} // namespace Doc2

// Adds the CAD line (x1, y1)-(x2, y2) in 1/100 mm with the grid lines a horizontal or vertical
// line needs; a negative coordinate drops the line.
void AddCadLinie(int x1, int x2, int y1, int y2, CKelDoc* doc);
