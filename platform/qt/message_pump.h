// The message pump of the long operations that run on the UI thread: one call hands on at most
// one message of the window system (a mouse, wheel or key event of a window) and whatever Qt has
// queued for itself (timers, queued calls, repaints), and returns at once; it never waits.
//
// The input that arrives behind the first one of a call is kept, in order, for the next calls. It
// is not lost when no further call comes: the event loop hands on what is left as soon as no pump
// runs. A modal window opened from inside a call (a nested event loop) gets all its input as usual.
#pragma once

namespace platform {

// One pump call; false when the program was asked to quit.
bool PumpOneMessage();
// True while a pump call is running.
bool IsPumpingMessages();

} // namespace platform
