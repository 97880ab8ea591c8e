// The markers that the mouse editing and the evaluations put over the finished picture of the view
// (not layers of the picture itself): the marker line of a grid line being inserted or dragged,
// the arrow heads at the neighbours a dragged line may not pass, the crosshair through the
// selected cell and the short marker line of a measured region. Each draws with its own pen and
// leaves the painter as it found it.
#pragma once

#include <QLine>

class CKelDoc;
class QPainter;
struct ViewMapping;

// Styles of a drag line: solid black, red dotted drawn with the not-XOR raster operation (drawn
// twice it is gone again; only on an image), blue dotted.
enum DragLineStyle { kDragLineSolid = 0, kDragLineXor = 1, kDragLineBlue = 2 };

// A vertical marker at pixel x through the top ruler (y 6 to 23); with the full grid shown or while
// a column line is dragged, down to the project's last row line (the client bottom when that line
// lies below the window). Nothing for x <= 24.
void DrawColumnDragLine(QPainter& p, const CKelDoc& doc, const ViewMapping& m, int x, int style, bool dragging);
// The same horizontally at pixel y through the left ruler.
void DrawRowDragLine(QPainter& p, const CKelDoc& doc, const ViewMapping& m, int y, int style, bool dragging);

// Red stroke triangles in the top ruler: one pointing right just after x1 and one pointing left
// just before x2; a pixel of -1 (a line off the window) has none.
void DrawColumnRangeMarks(QPainter& p, int x1, int x2);
// The same in the left ruler, pointing down after y1 and up before y2.
void DrawRowRangeMarks(QPainter& p, int y1, int y2);

// Through the top-left corner of the first selected cell: a red vertical line down to the last
// visible row line and a green horizontal one to the last visible column line, 2 pixels wide.
// Nothing without a selection.
void DrawSelectionCrosshair(QPainter& p, const CKelDoc& doc);

// The marker of grid point (column line, row line): 100 pixels to either side of the point,
// vertical for mode 1, else horizontal, held at pixel 0 on the near side. A null line when the
// point is not in the window.
QLine MarkerLine(const CKelDoc& doc, const ViewMapping& m, int spalte, int zeile, int mode);
// Draws such a marker: red, 2 pixels wide.
void DrawMarkerLine(QPainter& p, const QLine& line);
