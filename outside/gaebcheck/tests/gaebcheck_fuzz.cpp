// Any bytes as a GAEB 90 and as a GAEB 2000 file: the checks report findings, never crash.
#include "outside/gaebcheck/gaebcheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)gaebcheck::describe(gaebcheck::checkGaeb90(bytes, "fuzz.D81"));
    (void)gaebcheck::describe(gaebcheck::checkGaeb2000(bytes, "fuzz.P81"));
    (void)gaebcheck::checkGaeb2000(bytes, "fuzz.D83", gaebcheck::Options{true});
    return 0;
}
