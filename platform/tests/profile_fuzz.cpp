// Feeds arbitrary bytes to the ini reader as a file and runs every kind of read and one write.
#include "platform/profile.h"
#include "platform/winpath.h"

#include <cstdint>
#include <fstream>
#include <string>

// The values read are dropped; an input fails only by a crash, a hang or a sanitizer's report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process; each input then overwrites the same file.
    static const std::string file = platform::processTempFolder() + "fuzz.ini";
    {
        // The inner block closes the stream, so that the bytes are on disk before the first read.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto sections = platform::profileSectionNames(file);
    // The buffer size comes from the input, 0 to 63, so cut lists are split by items() too.
    platform::getPrivateProfileSectionNames(static_cast<std::uint32_t>(size % 64), file).items();
    for (const auto& s : sections) {
        for (const auto& k : platform::profileKeyNames(s, file)) {
            platform::getPrivateProfileString(s, k, "d", static_cast<std::uint32_t>(k.size() % 7), file);
            platform::getPrivateProfileInt(s, k, 5, file);
            unsigned char buf[4];
            platform::getPrivateProfileStruct(s, k, buf, sizeof buf, file);
        }
        platform::getPrivateProfileSection(s, static_cast<std::uint32_t>(s.size() % 11), file).items();
        // Without a key this asks for the section's key names.
        platform::getPrivateProfileString(s, std::nullopt, "d", 5, file);
    }
    if (!sections.empty()) {
        platform::writePrivateProfileString(sections.front(), "fuzz", "value", file);
        // Without key and value the whole section is deleted.
        platform::writePrivateProfileString(sections.back(), std::nullopt, std::nullopt, file);
    }
    platform::writePrivateProfileString("new", "k", "v", file);
    return 0;
}
