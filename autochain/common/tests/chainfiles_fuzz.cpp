// Every reader of the chain's ini files over one arbitrary file.
#include "autochain/common/ChainFiles.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// Each input overwrites one file, whose name holds the process id so that parallel runs do not mix
// their inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = "/tmp/chainfiles_fuzz_" + std::to_string(::getpid()) + ".ini";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        // Without the file there is nothing to read, so the input is passed over.
        return 0;
    }
    chain::readLayerList(file);
    chain::readMaterialList(file);
    chain::StoredAssignment stored;
    chain::readStoredAssignment(file, stored);
    chain::RunAssignment run;
    chain::readRunAssignment(file, run);
    // Takes the raw bytes with their length, since the input has no terminator.
    chain::isConverterDrawing(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
