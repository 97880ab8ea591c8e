// Project archive reader: any bytes give an image or an ArchiveError, and a read image writes back.
#include "thermal/files/archive_codec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto image = tarnix::files::readProjectArchive(bytes);
        if (image.tag == tarnix::files::kArchiveTag) (void)tarnix::files::writeProjectArchive(image);
    } catch (const platform::ArchiveError&) {
    }
    return 0;
}
