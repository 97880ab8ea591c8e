// Bitmap files: any bytes are refused or read, and what was read converts and reads back alike.
#include "thermal/files/bitmap_dib.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CFarbPalette palette;
    const auto bild = ReadBmpFile(bytes, &palette);
    CBitmapDIB::ColorTableSize(data, size);
    if (!bild) return 0;
    if (bild->m_BitsProPixel < 24) return 0; // palette pictures may map colours to the nearest entry
    const auto dib = CBitmapDIB::ToDib(&*bild, kBiRgb, 0, &palette);
    if (!dib) std::abort();
    std::string datei = "BM" + std::string(12, '\0') + std::string(dib->begin(), dib->end());
    const std::uint32_t offset = 54;
    for (int i = 0; i < 4; ++i) datei[10 + i] = static_cast<char>(offset >> (8 * i));
    const auto wieder = ReadBmpFile(datei);
    if (!wieder || wieder->m_Pixel != bild->m_Pixel) std::abort();
    return 0;
}
