// The process-wide state of the view's mouse gestures: the rubber band of a range drag, the move
// mode, a dragged grid line and a moved label. The drawing reads it to put the editing overlays
// over the project.
#pragma once

#include "thermal/model/WinTypes.h"

// Client pixels of the rubber band drawn last; -1 = none.
extern int g_rubberStartPx, g_rubberStartPy, g_rubberEndPx, g_rubberEndPy;
// Move mode (command 33035) with its reference point and state (0 idle, 1..4 next/previous
// column/row).
extern int g_moveMode, g_moveStartX, g_moveStartY, g_moveState;
// A grid line being dragged: which axis, its start, its neighbours and the marker pixel.
extern int g_draggingColLine, g_draggingRowLine;
extern int g_dragColLineOrig, g_dragRowLineOrig, g_dragPrevLine, g_dragNextLine;
extern int g_dragColMarker, g_dragRowMarker;
// A label being moved by its text or its anchor.
extern int g_labelMoveText, g_labelMoveAnchor, g_labelMoveIndex;
extern CRect g_labelBox;
extern CPoint g_labelAnchorPx, g_labelCorner, g_labelLastPos;

// Mouse key-state words as the gestures compare them (whole word).
namespace mk {
constexpr int Left = 1, Right = 2, Shift = 4, Control = 8, Middle = 16;
}

// Every gesture state back to idle (a new view, tests).
void ResetViewEditState();
