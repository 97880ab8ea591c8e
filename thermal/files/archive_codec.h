// Reading and writing the project archive image; the primitive encodings of the framework's archive.
#pragma once

#include "thermal/files/archive_image.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnix::files {

// A damaged, truncated or hostile file. endOfFile: the file ended inside a field; invalid: a count,
// length or value beyond what the program can hold.
class ArchiveError : public std::runtime_error {
public:
    enum Kind { endOfFile, invalid };
    ArchiveError(Kind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}
    Kind kind;
};

// Bounds-checked little-endian reader over the bytes of a file.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}
    explicit ByteReader(std::string&&) = delete; // would dangle
    std::int32_t i32();
    std::int16_t i16();
    std::uint16_t u16();
    std::uint8_t u8();
    float f32();
    double f64();
    std::string raw(std::size_t n);
    void skip(std::size_t n);
    // The framework's string, as UTF-8: Windows-1252 bytes with their length prefix, or the wide
    // form (UTF-16LE).
    std::string cstring();
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos == m_bytes.size(); }
    // A count that announces records of at least minBytes each must fit the rest of the file.
    std::int32_t count(std::int32_t limit, std::size_t minBytes, const char* what);

private:
    const char* take(std::size_t n);
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

class ByteWriter {
public:
    void i32(std::int32_t v);
    void i16(std::int16_t v);
    void u16(std::uint16_t v);
    void u8(std::uint8_t v);
    void f32(float v);
    void f64(double v);
    void raw(std::string_view bytes);
    void cstring(std::string_view text); // UTF-8, written as Windows-1252 in the 8-bit form
    const std::string& bytes() const { return m_out; }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
};

inline constexpr std::string_view kArchiveTag = "Tarnix1";

// The head that object insertion shares: tag, then blocks 2 to 10, then the grid.
std::string readArchiveTag(ByteReader& in);
void readHeadFields(ByteReader& in, std::array<FieldValue, kHeadFields.size()>& head);
GridRecord readArchiveGrid(ByteReader& in);
std::vector<CellRecord> readArchiveCells(ByteReader& in, const GridRecord& grid);
std::vector<MaterialRecord> readArchiveMaterials(ByteReader& in);

FontRecord readFont(ByteReader& in);
// A face name longer than the 31 characters of the LOGFONT field is cut.
std::string cutFaceName(const std::string& face);
void writeFont(ByteWriter& out, const FontRecord& f);

// Whole file. The tag is read first; a wrong tag is reported by the result's tag (nothing else is
// read). Throws ArchiveError for damage before the moisture block; the moisture block may be cut.
ProjectArchive readProjectArchive(std::string_view bytes);
std::string writeProjectArchive(const ProjectArchive& a);

} // namespace tarnix::files
