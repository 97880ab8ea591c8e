// The plain-text tender made from the record pre-file, and a record dump of the pre-file.
#pragma once

#include <cstdint>
#include <string>

namespace lvexport {

// Record of the pre-file "LPOSFILE.$$$": 48 bytes, little-endian.
struct LPosFileRecord {
    int32_t iTyp = 0;      // 0 in "P", "G" and "I" records, 1 in all others
    char cArt = 0;         // kind letter
    char szText[41] = {};  // text, zero-terminated, zero-filled
    char cReserve[2] = {};
};
static_assert(sizeof(LPosFileRecord) == 48);

// Results besides 0 and positive input/output error codes.
enum : int32_t {
    kVorDateiFehlt = -1001,     // the pre-file does not exist
    kZielOhneName = -1002,      // the target path has no file name
    kSatzNichtLesbar = -1003,   // a record cannot be read
    kZeileNichtSchreibbar = -1004, // the text file cannot be written
};

int32_t PrintFileToTextFileX(const std::string& preFile, const std::string& target, bool errorLines,
                             int32_t& errorCount);
int32_t LPosFileToTextFileX(const std::string& preFile, const std::string& textFile);

} // namespace lvexport
