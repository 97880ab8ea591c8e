// The program's fonts are LOGFONT records (stored in projects and option files); Qt draws and
// chooses QFonts. One conversion each way.
#pragma once

#include <QFont>

#include "thermal/model/WinTypes.h"

// A LOGFONT as a Qt font of the same pixel height and weight.
QFont FontFromLogFont(const LOGFONT& lf);
// The chosen font written into a LOGFONT: face, height in pixels (a size in points converted at
// the given dots per inch), weight, italic, underline and strike-out; the other fields are kept.
LOGFONT LogFontFromFont(const QFont& font, const LOGFONT& base, int dpi);
