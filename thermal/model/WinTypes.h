// The small value types of the Windows platform that the thermal program's data carries
// (colours, font descriptions, points and rectangles), with the same field layout.
#pragma once

#include <cstdint>

// Colour 0x00BBGGRR.
using COLORREF = uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Font description. The face name holds at most 31 bytes (Windows-1252 in files) plus NUL.
struct LOGFONT {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

constexpr int kLfFaceSize = 32;

// Copies a face name into the font, cut to 31 bytes (never in the middle of a UTF-8 sequence).
void SetFaceName(LOGFONT& font, const char* face);

// |lfHeight| as the drawing uses it, at most kMaxFontPixels: a height read from a damaged file
// (INT_MIN has no magnitude in int) never asks for giant glyphs.
constexpr int kMaxFontPixels = 4096;
int FontHeightPixels(int32_t lfHeight);

// A point in cells or pixels (x = column, y = row).
struct CPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CPoint&) const = default;
};

// A rectangle in pixels.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CRect&) const = default;
};
