#pragma once
// The calculation logs: Windows-1252 text with CR LF line ends, in the current folder.

#include <cstdio>
#include <string>

namespace solver {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Creates the file, or opens it truncated (append false) or positioned at its end (append true).
    bool Open(const std::string& path, bool append);
    // Writes UTF-8 text; "\n" becomes CR LF.
    void Put(const std::string& text);

private:
    std::FILE* m_file = nullptr;
};

} // namespace solver
