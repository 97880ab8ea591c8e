// Coordinates of a DXF file as text: any bytes must read as a number or 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "thermal/model/EditUtilities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const double v = ParseDecimalComma(std::string(reinterpret_cast<const char*>(data), size));
    if (std::isnan(v)) std::abort();
    return 0;
}
