// The picture helpers read files a host names: any bytes there are refused or loaded without
// harm, with Qt's readers for the formats beyond BMP as the library has them.
#include "tenderexport/zus_fnc.h"
#include "tenderexport/zus_fnc_host.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = "/tmp/picture_fuzz_" + std::to_string(::getpid());
    {
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    lvexport::PictureFormatOf(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0) lvexport::TPicture().LoadFromFile(file);
            else lvexport::TBitmap().LoadFromFile(file);
        } catch (const lvexport::Exception&) {
            // refused: what the reader is for
        }
    }
    std::remove(file.c_str());
    return 0;
}
