// Old binary .iso reader and predecessor reader.
#include "thermal/files/iso_format.h"

#include <cstdint>

// ArchiveError is the expected answer to malformed bytes and ends the run normally; an exception
// of an unrelated type escapes and counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        if (tarnix::files::isOldBinaryIso(bytes)) {
            // A file that parses is also written back, which exercises the writer with unusual
            // values.
            auto p = tarnix::files::readIsoProject(bytes);
            (void)tarnix::files::writeIsoProject(p);
        } else {
            auto v = tarnix::files::readValdrixProject(bytes);
            for (const auto& r : v.records) (void)tarnix::files::oemToAnsi(r.name);
        }
    } catch (const platform::ArchiveError&) {
    }
    return 0;
}
