/*
 * Feeds arbitrary bytes to the reader and its lines to the writer, looking for crashes; no output
 * is compared.
 */
#include "tenderexport/rtf/rtf.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = rtf::readLines(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)rtf::writeLines(lines);
    return 0;
}
