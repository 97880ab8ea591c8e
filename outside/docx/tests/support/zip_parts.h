/*
 * Turns a list of part names and bytes into the bytes of a zip package, by way of a scratch file
 * that is read back and deleted, and reads a folder into the same kind of list.
 */
#pragma once
// Packs parts into a zip package in memory (for .docx fixtures written as plain XML).

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using Parts = std::vector<std::pair<std::string, std::string>>;

inline std::string ZipParts(const Parts& parts, const std::filesystem::path& scratch) {
    int err = 0;
    zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("zip_open");
    for (const auto& [name, bytes] : parts) {
        // The 0 leaves ownership with the caller: libzip copies nothing and reads the bytes only
        // in zip_close, so parts must live until then.
        zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        if (!s || zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE) < 0) throw std::runtime_error("zip_file_add");
    }
    // Nothing is written to the scratch file before this call, so reading it back has to come
    // after.
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
    std::ifstream f(scratch, std::ios::binary);
    std::string out{std::istreambuf_iterator<char>(f), {}};
    std::filesystem::remove(scratch);
    return out;
}

// The parts of a folder (file names relative to it, with '/').
inline Parts ReadFolderParts(const std::filesystem::path& folder) {
    Parts parts;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            std::ifstream f(e.path(), std::ios::binary);
            parts.emplace_back(std::filesystem::relative(e.path(), folder).generic_string(),
                               std::string{std::istreambuf_iterator<char>(f), {}});
        }
    return parts;
}

} // namespace testing_support
