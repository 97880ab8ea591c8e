#pragma once
// Helpers shared by the set-up and the cavity rules.

class CKelDoc;

namespace solver {

// g_RechenZeilen, g_RechenSpalten, g_Zeilenhoehe and g_Spaltenbreite from the grid of g_pSolverDoc.
void ReadGridSizes();

// Lists the cells of every region in scan order (rows from the top, columns from the left), so a
// cavity is scanned without walking the whole grid. Called after the region map was rebuilt.
void IndexCavityRegions();

// Moves the input matrices of a row (column) onto another, for the removal of zero-size lines.
void CopyCellRow(int from, int to);
void CopyCellColumn(int from, int to);
void MoveLabelsForDeletedRow(CKelDoc* doc, int row);
void MoveLabelsForDeletedColumn(CKelDoc* doc, int column);

} // namespace solver
