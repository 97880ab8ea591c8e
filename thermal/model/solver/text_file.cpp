/*
 * Writes log text through a C file handle that the object closes when it is destroyed.
 */
#include "thermal/model/solver/text_file.h"

#include "platform/codepage.h"

namespace solver {

TextFile::~TextFile() {
    if (m_file) std::fclose(m_file);
}

bool TextFile::Open(const std::string& path, bool append) {
    // Binary mode, because Put adds the CR itself.
    m_file = std::fopen(path.c_str(), append ? "ab" : "wb");
    return m_file != nullptr;
}

void TextFile::Put(const std::string& text) {
    // Without an open file the text is dropped silently.
    if (!m_file) return;
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : platform::utf8ToCp1252(text)) {
        if (c == '\n') out += '\r';
        out += c;
    }
    std::fwrite(out.data(), 1, out.size(), m_file);
}

} // namespace solver
