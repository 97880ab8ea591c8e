// Drives the archive reader with the input itself: each step reads an operation byte and then
// what that operation reads, until the data ends or is refused.
#include "platform/archive.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ArchiveReader r(std::string_view(reinterpret_cast<const char*>(data), size));
    int dummy = 0;
    try {
        while (!r.atEnd()) {
            switch (r.readUInt8() % 8) {
            case 0: r.readString(); break;
            case 1: r.readCount(); break;
            case 2: r.readDouble(); break;
            case 3: r.readInt32(); break;
            case 4: r.readFloat(); break;
            case 5: {
                const platform::ArchiveObjectTag t = r.readObjectTag();
                if (t.kind == platform::ArchiveObjectTag::Kind::New) r.setObject(t.index, &dummy);
                if (t.kind == platform::ArchiveObjectTag::Kind::Reference) (void)r.object(t.index);
                break;
            }
            case 6: r.readView(r.readUInt8()); break;
            default: r.readInt64(); break;
            }
        }
    } catch (const platform::ArchiveError&) {
    }
    return 0;
}
