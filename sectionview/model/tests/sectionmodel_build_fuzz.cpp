// Any bytes as a drawing image: the build refuses them or builds a model, never crashes or hangs.
#include "sectionview/model/SectionModel.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    static MATERIALDATEN table = [] {
        RSP_MATERIAL glass;
        glass.id = 1;
        glass.layerKeys = "#GLAS_G#PVC_OUTSIDE#";
        glass.transparency = 30;
        MATERIALDATEN t;
        t.Assign({glass});
        return t;
    }();
    CModel model(&table);
    for (uint8_t mitre : {0, 1})
        model.Build("fuzz", data, static_cast<uint32_t>(size), mitre, 0);
    return 0;
}
