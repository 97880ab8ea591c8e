// Any bytes the reader takes as a drawing: the section made from it is a drawing the 3D view's
// model build reads.
#include "outside/advertisement/section_drawing.h"
#include "sectionview/model/SectionModel.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const dxf::ReadResult r = dxf::readDrawing(bytes);
    if (!r.ok()) return 0;
    const cutgen::SectionImage section = cutgen::MakeSectionImage(*r.drawing, bytes);
    if (!section.converted) return 0;
    MATERIALDATEN table;
    table.Assign(section.materials);
    CModel model(&table);
    if (!model.Build(QV_C_String(""), reinterpret_cast<const uint8_t*>(section.image.data()),
                     static_cast<uint32_t>(section.image.size()), 0, 0) &&
        !model.m_tooManySegments)
        __builtin_trap(); // what the module writes, the view must read (up to its size limit)
    return 0;
}
