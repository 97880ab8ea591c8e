/*
 * Converts between LOGFONT records and QFont, with heights held in pixels on both sides.
 */
#include "thermal/model/qt/QtLogFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

QFont FontFromLogFont(const LOGFONT& lf) {
    QFont f(QString::fromUtf8(lf.lfFaceName));
    // Qt needs a positive pixel size: a height of 0 becomes 12, and a result below 1 becomes 1.
    f.setPixelSize(std::max(1, lf.lfHeight != 0 ? FontHeightPixels(lf.lfHeight) : 12));
    f.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // a fixed pitch is a hint for the matching, as on Windows
    constexpr uint8_t kPitchMask = 0x3, kFixedPitch = 1;
    if ((lf.lfPitchAndFamily & kPitchMask) == kFixedPitch) f.setFixedPitch(true);
    return f;
}

LOGFONT LogFontFromFont(const QFont& font, const LOGFONT& base, int dpi) {
    LOGFONT lf = base;
    SetFaceName(lf, font.family().toStdString().c_str());
    // A negative lfHeight means character height. 10 pt at 96 dpi gives 10 * 96 / 72 = 13.33,
    // stored as -13; with neither size set, the height of base stays.
    if (font.pixelSize() > 0)
        lf.lfHeight = -font.pixelSize();
    else if (font.pointSizeF() > 0)
        lf.lfHeight = -static_cast<int>(std::lround(font.pointSizeF() * (dpi > 0 ? dpi : 96) / 72.0));
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    return lf;
}
