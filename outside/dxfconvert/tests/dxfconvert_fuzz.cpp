// Splitting any drawing the reader takes, and writing its per-layer drawings in memory.
#include "outside/dxfconvert/DxfConvert.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const dxf::ReadResult read = dxf::readDrawing(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok()) return 0;
    const dxfconvert::SplitResult r = dxfconvert::splitDrawing(*read.drawing);
    for (const auto& d : r.drawings) dxfconvert::layerDrawingBytes(d);
    return 0;
}
