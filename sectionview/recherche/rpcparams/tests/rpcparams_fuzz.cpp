// Any bytes as a parameter image: refused or read, never read past.
#include "sectionview/recherche/rpcparams/Rpc_Params.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    MemoryStream stream;
    stream.Write(data, static_cast<int32_t>(size));
    stream.SetPosition(0);
    // This loop ends for every input: an accepted image moves the stream past at least its 20
    // fixed bytes, and a refused one leaves the position unchanged, so without the break it would
    // be tried forever.
    while (stream.Remaining() > 0) {
        CRpcParams params;
        if (!params.Deserialize(stream))
            break;
        for (int32_t i = 0; i < params.GetCount(); ++i) {
            const CParam& p = params.GetAt(static_cast<uint32_t>(i));
            (void)p.GetString();
            (void)p.GetWString();
        }
    }
    return 0;
}
