// The text tender and the record dump read a record pre-file from disk: any bytes there must
// convert without harm.
#include "tenderexport/lvtexta.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = "/tmp/prefile_fuzz_" + std::to_string(::getpid());
    {
        std::ofstream f(base + ".$$$", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    int32_t errors = 0;
    lvexport::PrintFileToTextFileX(base + ".$$$", base + ".txt", true, errors);
    lvexport::LPosFileToTextFileX(base + ".$$$", base + ".txt");
    std::remove((base + ".$$$").c_str());
    std::remove((base + ".txt").c_str());
    return 0;
}
