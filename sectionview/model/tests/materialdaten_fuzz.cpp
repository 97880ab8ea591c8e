// Any bytes as a material list image and as a record image: refused or read, never read past.
#include "sectionview/model/Materialdaten.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    MemoryStream stream;
    stream.Write(data, static_cast<int32_t>(size));
    stream.SetPosition(0);
    MATERIALDATEN table;
    table.Read(stream);
    (void)table.FindIdByKey("PVC_OUTSIDE");
    stream.SetPosition(0);
    RSP_MATERIAL record;
    record.Read(stream);
    return 0;
}
