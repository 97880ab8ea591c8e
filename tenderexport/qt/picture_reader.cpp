// The pictures beyond BMP (PNG, JPEG, GIF) read with Qt's image readers: the reader's header
// gives the size first, and a picture larger than the limit is refused before it is decoded.
// Built into lvexport only; installed when the library is loaded.
#include "tenderexport/zus_fnc_host.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstring>

namespace lvexport {
namespace {

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A 32-bit bitmap of the image, rows top-down, as a BMP file of BI_RGB pixels holds them.
void toBitmap(const QImage& image, TBitmap& bitmap) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const uint32_t w = static_cast<uint32_t>(argb.width()), h = static_cast<uint32_t>(argb.height());
    std::string info;
    for (const uint32_t v : {40u, w, static_cast<uint32_t>(-static_cast<int32_t>(h))}) put32(info, v);
    info += std::string("\x01\x00\x20\x00", 4); // one plane, 32 bits a pixel
    for (const uint32_t v : {0u, w * h * 4, 0u, 0u, 0u, 0u}) put32(info, v);
    std::string bits(static_cast<std::size_t>(w) * h * 4, '\0');
    for (uint32_t y = 0; y < h; ++y) // ARGB32 lies in memory as B, G, R, A: the bitmap's order
        std::memcpy(&bits[static_cast<std::size_t>(y) * w * 4], argb.constScanLine(static_cast<int>(y)), w * 4);
    bitmap.Width = static_cast<int32_t>(w);
    bitmap.Height = -static_cast<int32_t>(h);
    bitmap.Info = std::move(info);
    bitmap.Bits = std::move(bits);
}

bool readPicture(const std::string& nativePath, std::uint64_t maxBytes, TBitmap& bitmap, std::string& why) {
    QImageReader reader(QString::fromStdString(nativePath));
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size(); // from the header alone
    if (!reader.canRead() || !size.isValid()) {
        why = reader.errorString().toStdString();
        return false;
    }
    if (static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) * 4 > maxBytes) {
        why = std::to_string(size.width()) + " x " + std::to_string(size.height()) + " Bildpunkte sind zu viele";
        return false;
    }
    QImage image;
    if (!reader.read(&image)) {
        why = reader.errorString().toStdString();
        return false;
    }
    toBitmap(image, bitmap);
    return true;
}

[[maybe_unused]] const bool installed = [] {
    SetPictureReader(readPicture);
    return true;
}();

} // namespace
} // namespace lvexport
