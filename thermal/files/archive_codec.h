// Reading and writing the project archive image; the primitive encodings of the framework's archive.
#pragma once

#include "thermal/files/archive_image.h"

#include "platform/archive.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnix::files {

using ByteReader = platform::ArchiveReader;
using ByteWriter = platform::ArchiveWriter;
using platform::ArchiveError; // base of ArchiveTruncated (the file ended early) and ArchiveFormatError

// A count that announces records of at least minBytes each must lie in 0..limit and fit the rest
// of the file; otherwise the file is damaged (ArchiveFormatError).
std::int32_t readCount32(ByteReader& in, std::int32_t limit, std::size_t minBytes, const char* what);

inline constexpr std::string_view kArchiveTag = "Tarnix1";

// The head that object insertion shares: tag, then blocks 2 to 10, then the grid.
std::string readArchiveTag(ByteReader& in);
void readHeadFields(ByteReader& in, std::array<FieldValue, kHeadFields.size()>& head);
GridRecord readArchiveGrid(ByteReader& in);
std::vector<CellRecord> readArchiveCells(ByteReader& in, const GridRecord& grid);
std::vector<MaterialRecord> readArchiveMaterials(ByteReader& in);

// What object insertion reads of a project file: the tag and blocks 11 to 13 (the head of
// blocks 2 to 10 is skipped). An empty tag or another one than kArchiveTag means no project file;
// damage throws as for the whole file.
struct ArchiveObject {
    std::string tag;
    GridRecord grid;
    std::vector<CellRecord> cells;
    std::vector<MaterialRecord> materials;
};
ArchiveObject readArchiveObject(std::string_view bytes);

FontRecord readFont(ByteReader& in);
// A face name longer than the 31 characters of the LOGFONT field is cut.
std::string cutFaceName(const std::string& face);
void writeFont(ByteWriter& out, const FontRecord& f);

// Whole file. The tag is read first; a wrong tag is reported by the result's tag (nothing else is
// read). Throws ArchiveError for damage before the moisture block; the moisture block may be cut.
ProjectArchive readProjectArchive(std::string_view bytes);
std::string writeProjectArchive(const ProjectArchive& a);

} // namespace tarnix::files
