// Any bytes as a BMP file: refused, or turned into a metafile whose records stay inside it.
#include "outside/emf/emf_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dib = emf::parseBmp(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!dib) return 0;
    const std::string m = emf::metafileFromDib(*dib);
    if (m.size() % 4 != 0) std::abort();
    return 0;
}
