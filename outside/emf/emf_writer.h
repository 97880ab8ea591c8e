// A bitmap file turned into an enhanced metafile that shows the picture at its own size: the one
// thing the chain launcher asks of the platform's metafile classes.
//
// The metafile holds a header (bounds in pixels, frame in 1/100 mm at 96 pixels per inch), one
// EMR_STRETCHDIBITS record that carries the bitmap's own DIB (header, colour table and rows
// unchanged) and the end record. The BMP is checked before anything is written: "BM", an info
// header of at least 40 bytes, positive width, height not 0, 1/4/8/16/24/32 bits per pixel,
// uncompressed (or bit fields for 16/32 bits), rows and colour table inside the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace emf {

struct Dib {
    std::string info; // the info header and its colour table (or bit-field masks)
    std::string bits; // the pixel rows as the file stores them
    std::int32_t width = 0;
    std::int32_t height = 0; // as stored: negative for rows stored top-down
};

// The DIB of a BMP file's bytes; nullopt (and why) when they are not a bitmap this takes.
std::optional<Dib> parseBmp(std::string_view bytes, std::string* error = nullptr);

// The bytes of the metafile showing the DIB at (0, 0) in its own size.
std::string metafileFromDib(const Dib& dib);

// Reads the BMP file and writes the metafile (platform::writeFileReplacing).
// False, with the reason, when the source is missing or no bitmap, or the target cannot be
// written; the target is then left as it was.
bool bmpFileToMetafile(const std::string& bmpPath, const std::string& targetPath, std::string* error = nullptr);

} // namespace emf
