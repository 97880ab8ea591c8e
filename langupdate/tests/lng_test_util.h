// Helpers of the language-file tests: UTF-16LE bytes, files in a private temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace lngtest {

// Splits each UTF-16 unit into low byte, then high byte, whatever the byte order of the machine.
// Pass false for pieces that are appended to or searched for inside other bytes.
inline std::string le16(std::u16string_view text, bool bom = true) {
    std::string out;
    if (bom) out += "\xFF\xFE";
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string fixture(const char* name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

// Owns a new folder for one test and removes it with its content at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lngtestXXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable string.
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // With an error code the removal does not report failure by an exception, which must not
        // leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace lngtest
