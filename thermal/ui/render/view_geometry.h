// Model units (1/100 mm) to client pixels and back for a client area of a given size, the
// document's pixel grid, ruler hit tests and the raster.
#pragma once

#include "thermal/model/WinTypes.h"

class CKelDoc;
class CTEXT;

constexpr int RULER_WIDTH = 24;

// The transform of the view: origin, scale and the client size it clips to.
struct ViewMapping {
    int originX = 0;
    int originY = 0;
    int unitsPerPixel = 1;
    int width = 0;
    int height = 0;

    // From the view globals and the given client size.
    static ViewMapping Current(int width, int height);
    // -1 unless 0 < pixel < extent.
    int ToPixelX(long long x) const;
    int ToPixelY(long long y) const;
    // Model units of a pixel, held to the range of int (a loaded view may lie at its very edge).
    int ToModelX(int px) const { return ToModel(px, originX); }
    int ToModelY(int py) const { return ToModel(py, originY); }

private:
    int ToModel(int p, int origin) const;
};

int PixelToModelX(int x);
int PixelToModelY(int y);

// Rebuilds the document's pixel arrays for the client size: 24, every line inside, size + 2.
void UpdatePixelGrid(CKelDoc& doc, const ViewMapping& m);

int IsInLeftRuler(int x, int y);
int IsInTopRuler(int x, int y);
int IsInDrawingArea(int x, int y, const CRect& client);
int SnapToRaster(int a, const CKelDoc& doc);

// Visible cells of the pixel arrays (entries - 2, at least 0).
int VisibleColumns(const CKelDoc& doc);
int VisibleRows(const CKelDoc& doc);
// Where a line through the full grid ends on the other axis: the pixel of the project's last row
// (column) line when it is visible, else the end entry of the pixel array beyond the window.
int FullGridEndY(const CKelDoc& doc, const ViewMapping& m);
int FullGridEndX(const CKelDoc& doc, const ViewMapping& m);

// Colour of the cell (absolute column, row) under the active field kind.
COLORREF GetCellFieldColour(CKelDoc& doc, int material, int spalte, int zeile, int tempSchema,
                            int stromSchema);

// The model value of pixel p snapped to the raster and back to a pixel (p itself without a raster);
// horizontal for "HORZ".
int SnapPixelToRaster(int p, bool horizontal, const CKelDoc& doc, const ViewMapping& m);
// The box of a manual label's text at pixel (x, y): (x - 2, y - 2) to (x + (n + 3) w, y + h + 10)
// for n characters, w the average character width of the inscription face of height h
// (CKelDoc::CreateBeschriftungFont), whatever font the label is drawn in.
CRect GetLabelTextBox(int x, int y, int n, int h);
// The box of label t with its text at pixel (x, y): its characters and its font's height.
CRect LabelTextBox(const CTEXT& t, int x, int y);
// The corner of a label's box that its connection line runs to.
CPoint NearestBoxCorner(const CRect& box, int ax, int ay);
// True when the cell of the label lies on the document's grid lines; a damaged file may place it
// anywhere, and such a label is not drawn.
bool LabelOnGrid(const CKelDoc& doc, const CTEXT& t);
// The pixel centre of the cell of label i; (-1, -1) when a line of it is off the window or the
// label is off the grid. A bad index raises CInvalidArgException.
CPoint GetLabelAnchor(const CKelDoc& doc, int i, const ViewMapping& m);
// 1 when p is the line's pixel, 2 (p + 1) or 3 (p - 1) when a neighbour is, else 0.
int StepTowardColumnLine(int& p, int line, const CKelDoc& doc);
int StepTowardRowLine(int& p, int line, const CKelDoc& doc);
// Commands 32891 (F9) and 32892 (Shift+F9): merge neighbouring rows (columns) of equal materials
// over the marked range or the selection; 1 when at least one pair was merged.
int MergeEqualRows(CKelDoc& doc);
int MergeEqualColumns(CKelDoc& doc);
