// Device-independent bitmaps: the pictures the program saves (the view, a cell range, the colour
// scale) are converted into a DIB and written as ".bmp" files; the project file dialog with a
// preview shows the picture saved beside a project.
#pragma once

#include "thermal/files/dxf_exchange.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A picture as the drawing code leaves it (the device-dependent bitmap): pixels 0x00RRGGBB, top row
// first, and the colour depth of the surface it was drawn on.
struct CPixelBitmap {
    int m_Breite = 0;
    int m_Hoehe = 0;
    int m_Planes = 1;
    int m_BitsProPixel = 24;
    std::vector<std::uint32_t> m_Pixel;
    std::uint32_t GetPixel(int x, int y) const { return m_Pixel[static_cast<std::size_t>(y) * m_Breite + x]; }
};

// A logical palette: colours 0x00RRGGBB.
struct CFarbPalette {
    std::vector<std::uint32_t> m_Farben;
    // The platform's stock default palette: the 20 static colours of a palette display.
    static const CFarbPalette& Standard();
};

// BI_RGB; the only compression the conversion writes.
constexpr std::uint32_t kBiRgb = 0;

// The DIB in memory: BITMAPINFOHEADER (40 bytes), colour table and pixel rows, bottom row first.
using DibBlock = std::vector<std::uint8_t>;

class CBitmapDIB {
public:
    // palette: the one selected where the picture was drawn (not owned, may be null).
    explicit CBitmapDIB(const CFarbPalette* palette = nullptr) : m_pPalette(palette) {}

    // 1 when the file was written, 0 otherwise.
    int SaveAsBmp(const std::string& path) const;

    // The DIB of a bitmap: no compression only, bits 0 = the bitmap's own depth (1, 4, 8, 24 or 32;
    // with 1 to 8 bits each pixel is given the nearest palette colour). Null for no bitmap, another
    // compression or depth.
    static std::optional<DibBlock> ToDib(const CPixelBitmap* bitmap, std::uint32_t compression, int bits,
                                         const CFarbPalette* palette);
    // Writes the 14-byte file header and the block. 1 when everything was written, 0 otherwise
    // (also after a short write).
    static int WriteBmpFile(const std::string& path, const DibBlock* block);
    // Bytes of the colour table of a BITMAPINFOHEADER (40 bytes) or BITMAPCOREHEADER (12 bytes).
    static std::uint32_t ColorTableSize(const std::uint8_t* header, std::size_t size);

    CPixelBitmap m_Bitmap;

private:
    const CFarbPalette* m_pPalette;
};

// Writes pieces of 32768 bytes: the byte count when all was written, else 0.
std::size_t WriteInChunks(std::FILE* file, const void* buffer, std::size_t count);

// A ".bmp" file read back: uncompressed 1, 4, 8, 24 or 32 bits, bottom-up or top-down, 12- or
// 40-byte (or larger) info header. Null for anything else or a damaged file. The colour table
// (for 1 to 8 bits) is returned in palette.
std::optional<CPixelBitmap> ReadBmpFile(std::string_view bytes, CFarbPalette* palette = nullptr);

// The project file dialog with the preview of the picture beside the selected project (dialog
// template 273, title "Datei einfuegen", OK button "Einfuegen").
class CBmpFileDialog : public CFileChooser {
public:
    static constexpr int kTemplateId = 273;
    CBmpFileDialog(bool oeffnen, std::string standardEndung, std::string dateiname, std::string filter);

    // The translated text of the OK button.
    std::string OkText() const;
    // The selection changed: the picture title + ".bmp" in the shown folder becomes the preview;
    // an empty title or a missing or unreadable picture clears it. True when a picture is shown.
    bool OnFileNameChange(const std::string& ordner, const std::string& dateiname);
    // Size at which the preview is drawn: reduced by (larger side) / 180 when that is 1 or more.
    static void VorschauGroesse(int breite, int hoehe, int& b, int& h);

    std::optional<CPixelBitmap> m_Vorschau;
    CFarbPalette m_VorschauPalette;
};
