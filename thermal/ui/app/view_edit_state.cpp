// The gesture globals of the view.
#include "thermal/ui/app/view_edit_state.h"

// Keeps what a mouse gesture in the view must remember between events, shared as globals. Pixel
// positions, markers and the label index use -1 for "none", since 0 is a valid value there; modes
// and flags use 0.
int g_rubberStartPx = -1, g_rubberStartPy = -1, g_rubberEndPx = -1, g_rubberEndPy = -1;
int g_moveMode = 0, g_moveStartX = 0, g_moveStartY = 0, g_moveState = 0;
int g_draggingColLine = 0, g_draggingRowLine = 0;
int g_dragColLineOrig = 0, g_dragRowLineOrig = 0, g_dragPrevLine = 0, g_dragNextLine = 0;
int g_dragColMarker = -1, g_dragRowMarker = -1;
int g_labelMoveText = 0, g_labelMoveAnchor = 0, g_labelMoveIndex = -1;
CRect g_labelBox;
CPoint g_labelAnchorPx, g_labelCorner, g_labelLastPos;

// Ends whatever gesture was under way by restoring these idle values.
void ResetViewEditState() {
    g_rubberStartPx = g_rubberStartPy = g_rubberEndPx = g_rubberEndPy = -1;
    g_moveMode = g_moveStartX = g_moveStartY = g_moveState = 0;
    g_draggingColLine = g_draggingRowLine = 0;
    g_dragColMarker = g_dragRowMarker = -1;
    g_labelMoveText = g_labelMoveAnchor = 0;
    g_labelMoveIndex = -1;
}
