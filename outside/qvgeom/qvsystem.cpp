// The heap of the CAD layer, bitmap pixel access and the stretch onto a device.
#include "outside/qvgeom/qvsystem.h"

double* QV_C_HeapMan::AllocDoubles(std::size_t count) {
    m_blocks.push_back(std::make_unique<double[]>(count == 0 ? 1 : count));
    return m_blocks.back().get();
}

void QV_Bitmap::GetPixel(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) const {
    const std::size_t at =
        static_cast<std::size_t>(height - 1 - y) * stride + 3 * static_cast<std::size_t>(x);
    blue = bits.at(at);
    green = bits.at(at + 1);
    red = bits.at(at + 2);
}

bool QV_C_Dib::StretchBlt(QV_C_Device& device, int x, int y, int width, int height, int mode) const {
    if (mode != 0 || width <= 0 || height <= 0 || m_bitmap.width <= 0 || m_bitmap.height <= 0) return false;
    if (m_bitmap.bits.size() < static_cast<std::size_t>(m_bitmap.stride) * m_bitmap.height) return false;
    return device.StretchBitmap(m_bitmap, x, y, width, height);
}
