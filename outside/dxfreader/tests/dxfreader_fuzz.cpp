// Any bytes: the reader either refuses them or returns a drawing; it never reads past them, and
// every curve it returns flattens into a bounded chain.
#include "outside/dxfreader/curves.h"
#include "outside/dxfreader/dxfreader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const dxf::ReadResult r = dxf::readDrawing(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.ok()) {
        for (const dxf::Entity& e : r.drawing->entities) {
            (void)dxf::resolveColor(e, *r.drawing);
            (void)dxf::flattenCurve(e);
        }
        for (const dxf::Block& b : r.drawing->blocks)
            for (const dxf::Entity& e : b.entities)
                (void)dxf::flattenCurve(e);
    }
    return 0;
}
