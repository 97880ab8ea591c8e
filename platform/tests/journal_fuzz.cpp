// Feeds arbitrary bytes to the reader of a replace's journal; what it takes, written again, reads
// back the same, and names only plain file names.
#include "platform/staged_files.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto j = platform::parseJournal(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!j) return 0;
    const auto back = platform::parseJournal(platform::journalText(*j));
    if (!back || back->begun != j->begun || back->replaced != j->replaced || back->removed != j->removed) std::abort();
    for (const auto* names : {&j->replaced, &j->removed})
        for (const std::string& n : *names)
            if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos) std::abort();
    return 0;
}
