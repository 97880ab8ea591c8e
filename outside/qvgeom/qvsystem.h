// System helpers of the CAD layer: a heap whose blocks live until the heap goes, the
// device-independent bitmap that pictures are handed around in, and the stretch of such a bitmap
// onto a device (a printer page, say).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Memory for callers that hand pointers to a library and may only free them once the library is
// done (a tessellator, for instance): every block stays valid until FreeAll or the destructor.
class QV_C_HeapMan {
public:
    QV_C_HeapMan() = default;
    QV_C_HeapMan(const QV_C_HeapMan&) = delete;
    QV_C_HeapMan& operator=(const QV_C_HeapMan&) = delete;

    // count zero-initialised doubles.
    double* AllocDoubles(std::size_t count);
    void FreeAll() { m_blocks.clear(); }
    std::size_t GetBlockCount() const { return m_blocks.size(); }

private:
    std::vector<std::unique_ptr<double[]>> m_blocks;
};

// A 24-bit picture as Windows keeps a device-independent bitmap: blue, green, red per pixel, the
// bottom row first, each row padded to a multiple of 4 bytes.
struct QV_Bitmap {
    int width = 0;
    int height = 0;
    int stride = 0; // bytes per row
    std::vector<uint8_t> bits;

    static int StrideFor(int width) { return (3 * width + 3) & ~3; }
    // Red, green and blue of the pixel at (x, y), y counted from the top.
    void GetPixel(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) const;
};

// Where a QV_C_Dib draws itself.
class QV_C_Device {
public:
    virtual ~QV_C_Device() = default;
    // The whole bitmap stretched into the rectangle (device pixels); false when it cannot draw.
    virtual bool StretchBitmap(const QV_Bitmap& bitmap, int x, int y, int width, int height) = 0;
};

class QV_C_Dib {
public:
    explicit QV_C_Dib(const QV_Bitmap& bitmap) : m_bitmap(bitmap) {}

    int GetWidth() const { return m_bitmap.width; }
    int GetHeight() const { return m_bitmap.height; }
    // Draws the whole picture into the rectangle; mode 0 is a plain copy (the only mode there is).
    bool StretchBlt(QV_C_Device& device, int x, int y, int width, int height, int mode) const;

private:
    const QV_Bitmap& m_bitmap;
};
