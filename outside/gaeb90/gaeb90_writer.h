// The GAEB 90 tender file as the library builds it: records of 80 characters in code page 850,
// record type in columns 1-2 and running number in 75-80, written when the export is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gaeb90 {

// Results below zero are refusals; the file is untouched by a refused call.
enum : int32_t {
    kOk = 0,
    kBadArgument = -2,
    kNoSection = -3,
    kBadPosition = -4,
    kBadQuantity = -5,
    kBadKind = -6,
    kNoText = -7,
    kTooMany = -8, // the end record counts positions in 5 figures, the running number records in 6
    kWriteFailed = -10,
};

inline constexpr int kMaxPositions = 99999;
inline constexpr std::size_t kMaxRecords = 999999;

struct OpenData {
    std::string path; // tender file, native path
    std::string mask; // ordinal-number mask such as "1122PPPPI"
    std::string billName, currencyCode, currencyName, level1Name, level2Name; // Windows-1252
    int32_t charSetId = 0;
    std::string date; // TT.MM.JJ; today when empty
};

class Export {
public:
    int32_t open(const OpenData& data);
    int32_t changeLevel(const std::string& oz, int32_t level, const std::string& title);
    int32_t position(const std::string& stufe1, const std::string& stufe2, const std::string& posNr,
                     int32_t kind, const std::string& unit, const std::string& quantity,
                     const std::string& shortText);
    int32_t longText(const std::string& text);
    int32_t remark();
    // Closes open sections, adds the end record and writes the file.
    int32_t close();

    // The records so far, each 80 characters without the running number filled in.
    const std::vector<std::string>& records() const { return records_; }

private:
    // Runs one call; a call after which the file could no longer be closed within kMaxRecords
    // (the sections still open and the end record counted) is undone and refused.
    template <class F> int32_t bounded(F f);
    std::string newRecord(const char* type) const;
    void put(std::string& rec, int col, int width, const std::string& text) const;
    void closeSections(std::size_t keep);
    int32_t changeLevelUnbounded(const std::string& oz, int32_t level, const std::string& title);
    int32_t positionUnbounded(const std::string& stufe1, const std::string& stufe2, const std::string& posNr,
                              int32_t kind, const std::string& unit, const std::string& quantity,
                              const std::string& shortText);
    int32_t longTextUnbounded(const std::string& text);

    OpenData data_;
    int w1_ = 2, w2_ = 2, wp_ = 4, wi_ = 1;
    std::vector<std::string> records_;
    std::vector<std::string> sections_; // ordinal numbers of the open 11 records
    enum class State { Header, Section, Position, Remark, RemarkText } state_ = State::Header;
    int positions_ = 0;
    bool open_ = false;
};

// Phase number from an extension such as ".D81" (81 to 86); 81 for any other name.
int phaseFromPath(const std::string& path);

} // namespace gaeb90
