// Feeds arbitrary bytes as the server's answer to the update check: saved as the download is,
// read back as the update-info file and copied into buffers of the sizes callers use.
#include "langupdate/revprobe/updateinfo.h"
#include "platform/winpath.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = platform::processTempFolder() + "update.info";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto id = revprobe::readUpdateInfoId(file);
    if (!id) return 0;
    if (id->size() > 4 * (revprobe::kUpdateInfoIdBuffer - 1)) std::abort(); // 259 characters, UTF-8
    for (int bufferSize : {0, 1, 2, 5, 27, 300}) {
        char buffer[300];
        std::memset(buffer, 'x', sizeof buffer);
        revprobe::copyVersionToBuffer(*id, buffer, bufferSize);
        if (bufferSize > 0 && std::strlen(buffer) >= static_cast<std::size_t>(bufferSize)) std::abort();
    }
    return 0;
}
