/*
 * Builds a tender file in memory as fixed 80-character records and writes it out only when the
 * export is closed. A successful open lays down the header records; after that, level changes,
 * positions and texts append to the same record list while a small state value decides where long
 * text may go. The calls that add body records run through a wrapper that takes them back if the
 * finished file would exceed the record limit. Closing ends the open sections, adds the end
 * record, numbers the records and moves a temporary file into place.
 */
#include "outside/gaeb90/gaeb90_writer.h"

#include "platform/codepage.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace gaeb90 {
namespace {

// Record text: Windows-1252 in, code page 850 out, control characters as blanks.
std::string fieldText(const std::string& cp1252) {
    // Code page 850 uses one byte per character, so the column widths used later count characters.
    // Control characters become blanks one for one, which keeps a line break in a caller's text
    // from splitting a record.
    std::string out = platform::utf8ToCp850(platform::cp1252ToUtf8(cp1252));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

// Empty text counts as not numeric, so callers that trim first also refuse blank input here.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Text already as wide as the field comes back uncut, so callers check the length beforehand.
std::string rightAlign(const std::string& s, std::size_t width, char fill) {
    return s.size() >= width ? s : std::string(width - s.size(), fill) + s;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", tm.tm_mday % 100, (tm.tm_mon + 1) % 100, tm.tm_year % 100);
    return buf;
}

} // namespace

// The extension includes its dot, hence four characters: ".d83" gives 80 + 3 = 83, while ".D87" or
// ".txt" gives 81.
int phaseFromPath(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext.size() == 4 && (ext[1] == 'D' || ext[1] == 'd') && ext[2] == '8' && ext[3] >= '1' && ext[3] <= '6')
        return 80 + (ext[3] - '0');
    return 81;
}

// Shrinking the record list is enough to undo a call because the wrapped functions only append to
// it. Sections need a full copy, since a level change also removes some. The limit counts one 31
// record per open section plus the end record: with two sections open, 999996 records still pass
// (999999 in total), and one more is undone. Only a successful call is rolled back, so a wrapped
// function must refuse before it changes anything.
template <class F> int32_t Export::bounded(F f) {
    const std::size_t records = records_.size();
    const std::vector<std::string> sections = sections_;
    const State state = state_;
    const int positions = positions_;
    const int32_t r = f();
    if (r == kOk && records_.size() + sections_.size() + 1 > kMaxRecords) {
        records_.resize(records);
        sections_ = sections;
        state_ = state;
        positions_ = positions;
        return kTooMany;
    }
    return r;
}

std::string Export::newRecord(const char* type) const {
    std::string rec(80, ' ');
    rec[0] = type[0];
    rec[1] = type[1];
    return rec;
}

// Columns count from 1. Longer text is cut to the width and shorter text leaves the blanks behind
// it, so the record keeps its length as long as the field lies inside it.
void Export::put(std::string& rec, int col, int width, const std::string& text) const {
    const std::string t = text.substr(0, static_cast<std::size_t>(width));
    rec.replace(static_cast<std::size_t>(col - 1), t.size(), t);
}

int32_t Export::open(const OpenData& data) {
    if (open_ || data.path.empty()) return kBadArgument;
    // The mask is only counted, not checked for order: "1122PPPPI" gives widths 2, 2, 4 and 1.
    // Their sum may not exceed 9, the width of the ordinal number field, and '0' is accepted as
    // filler.
    int w1 = 0, w2 = 0, wp = 0, wi = 0;
    for (const char c : data.mask) {
        if (c == '1') ++w1;
        else if (c == '2') ++w2;
        else if (c == 'P') ++wp;
        else if (c == 'I') ++wi;
        else if (c != '0') return kBadArgument;
    }
    if (w1 == 0 || w2 == 0 || wp == 0 || w1 + w2 + wp + wi > 9) return kBadArgument;
    // A bare file name has an empty parent and passes; otherwise the folder must already exist.
    // Nothing has been stored up to here, so a refused opening leaves the object as it was.
    const auto dir = std::filesystem::path(data.path).parent_path();
    std::error_code ec;
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) return kBadArgument;
    data_ = data;
    w1_ = w1, w2_ = w2, wp_ = wp, wi_ = wi;
    open_ = true;

    char phase[8];
    std::snprintf(phase, sizeof phase, "%d", phaseFromPath(data.path));
    std::string mask = data.mask;
    mask.resize(9, '0');
    std::string r = newRecord("00");
    put(r, 11, 2, phase);
    put(r, 63, 9, mask);
    put(r, 72, 2, "90");
    records_.push_back(r);
    r = newRecord("01");
    put(r, 3, 40, fieldText(data.billName));
    put(r, 43, 8, data.date.empty() ? today() : data.date);
    records_.push_back(r);
    r = newRecord("02");
    put(r, 3, 72, fieldText(data.billName));
    records_.push_back(r);
    records_.push_back(newRecord("03")); // the client is not known to the export
    r = newRecord("08");
    put(r, 3, 6, fieldText(data.currencyCode));
    put(r, 9, 66, fieldText(data.currencyName));
    records_.push_back(r);
    state_ = State::Header;
    return kOk;
}

// Ends sections from the innermost outwards until the given number remain, so each 31 record
// carries the number of the section it closes.
void Export::closeSections(std::size_t keep) {
    while (sections_.size() > keep) {
        std::string r = newRecord("31");
        put(r, 3, 9, sections_.back());
        records_.push_back(r);
        sections_.pop_back();
    }
}

int32_t Export::changeLevel(const std::string& ozText, int32_t level, const std::string& title) {
    return bounded([&] { return changeLevelUnbounded(ozText, level, title); });
}

int32_t Export::changeLevelUnbounded(const std::string& ozText, int32_t level, const std::string& title) {
    if (!open_) return kBadArgument;
    const std::string oz = trimmed(ozText);
    std::string full;
    if (level == 1) {
        if (oz.empty() || oz.size() > static_cast<std::size_t>(w1_) || !allDigits(oz)) return kBadArgument;
        // Level 1 ends all open sections, but only after its number has passed the checks.
        full = rightAlign(oz, w1_, ' ');
        closeSections(0);
    } else if (level == 2) {
        if (sections_.empty()) return kNoSection;
        if (!allDigits(oz)) return kBadArgument;
        // Level 2 accepts the full number or just its own part. With widths 2 and 2 under section
        // " 1", "0102" becomes " 102", its first half matching either zero-filled or blank-filled,
        // while "2" becomes " 1 2".
        if (oz.size() == static_cast<std::size_t>(w1_ + w2_)) {
            if (oz.compare(0, w1_, rightAlign(trimmed(sections_.front()), w1_, '0')) != 0 &&
                oz.compare(0, w1_, sections_.front()) != 0)
                return kBadArgument;
            full = sections_.front() + oz.substr(w1_);
        } else if (oz.size() <= static_cast<std::size_t>(w2_)) {
            full = sections_.front() + rightAlign(oz, w2_, ' ');
        } else {
            return kBadArgument;
        }
        closeSections(1);
    } else {
        return kBadArgument;
    }
    std::string r = newRecord("11");
    put(r, 3, 9, full);
    put(r, 12, 1, "N");
    put(r, 17, 58, fieldText(level == 1 ? data_.level1Name : data_.level2Name));
    records_.push_back(r);
    const std::string text = fieldText(title);
    std::size_t pos = 0;
    // The body runs at least once, so an empty title still gets one 12 record; 150 characters give
    // three, of 72, 72 and 6.
    do {
        std::string t = newRecord("12");
        put(t, 3, 72, text.substr(pos, 72));
        records_.push_back(t);
        pos += 72;
    } while (pos < text.size());
    sections_.push_back(full);
    state_ = State::Section;
    return kOk;
}

int32_t Export::position(const std::string& stufe1, const std::string& stufe2, const std::string& posNr,
                         int32_t kind, const std::string& unit, const std::string& quantity,
                         const std::string& shortText) {
    return bounded([&] { return positionUnbounded(stufe1, stufe2, posNr, kind, unit, quantity, shortText); });
}

int32_t Export::positionUnbounded(const std::string& /*stufe1*/, const std::string& stufe2, const std::string& posNr,
                                  int32_t kind, const std::string& unit, const std::string& quantity,
                                  const std::string& shortText) {
    if (!open_) return kBadArgument;
    if (positions_ >= kMaxPositions) return kTooMany;
    // Positions are accepted only below an open level 2 section. The first level argument is
    // ignored, and a second level that isn't blank must equal the whole number of the open
    // section, not just its last part.
    if (sections_.size() < 2) return kNoSection;
    const std::string nr = trimmed(posNr);
    if (!allDigits(nr) || nr.size() > static_cast<std::size_t>(wp_)) return kBadPosition;
    const std::string level2 = trimmed(stufe2);
    if (!level2.empty() && level2 != trimmed(sections_.back())) return kBadPosition;
    const std::string qty = trimmed(quantity);
    if (!allDigits(qty) || qty.size() > 11) return kBadQuantity;
    const char* flags = nullptr;
    switch (kind) {
    case 1: flags = "NNN"; break;
    case 2: flags = "ANN"; break;
    case 4: flags = "NEN"; break;
    case 8: flags = "GNN"; break;
    default: return kBadKind;
    }
    std::string r = newRecord("21");
    // With section " 1 2" and a position width of 4, number "10" gives " 1 20010". The quantity is
    // filled the same way, "1500" becoming "00000001500".
    put(r, 3, 9, sections_.back() + rightAlign(nr, wp_, '0'));
    put(r, 12, 3, flags);
    put(r, 24, 11, rightAlign(qty, 11, '0'));
    put(r, 35, 4, fieldText(unit));
    records_.push_back(r);
    r = newRecord("25");
    put(r, 3, 70, fieldText(shortText));
    records_.push_back(r);
    ++positions_;
    state_ = State::Position;
    return kOk;
}

int32_t Export::longText(const std::string& text) {
    return bounded([&] { return longTextUnbounded(text); });
}

int32_t Export::longTextUnbounded(const std::string& text) {
    if (!open_) return kBadArgument;
    // The first text after a remark writes the delayed 20 record; the new state lets further calls
    // add lines without another one. Directly after a header or a section, text is refused.
    if (state_ == State::Remark) {
        records_.push_back(newRecord("20"));
        state_ = State::RemarkText;
    }
    if (state_ != State::Position && state_ != State::RemarkText) return kNoText;
    const std::string t = fieldText(text);
    std::size_t pos = 0;
    do {
        std::string r = newRecord("26");
        put(r, 6, 55, t.substr(pos, 55));
        records_.push_back(r);
        pos += 55;
    } while (pos < t.size());
    return kOk;
}

// Repeated calls before any text still lead to a single 20 record.
int32_t Export::remark() {
    if (!open_) return kBadArgument;
    // the 20 record waits for its first line: a remark without text leaves no record
    state_ = State::Remark;
    return kOk;
}

int32_t Export::close() {
    if (!open_) return kBadArgument;
    // Cleared first, so whatever the outcome, later calls on this object are refused.
    open_ = false;
    closeSections(0);
    // the calls keep both counts in their fields; a file whose numbers wrapped is never written
    if (positions_ > kMaxPositions || records_.size() + 1 > kMaxRecords) return kTooMany;
    std::string r = newRecord("99");
    char count[8];
    std::snprintf(count, sizeof count, "%05d", positions_);
    put(r, 70, 5, count);
    records_.push_back(r);

    std::string out;
    out.reserve(records_.size() * 82);
    int number = 0;
    // Each record is copied before its number goes into columns 75-80, so the stored records stay
    // unnumbered.
    for (std::string rec : records_) {
        char nr[8];
        std::snprintf(nr, sizeof nr, "%06d", ++number);
        rec.replace(74, 6, nr);
        out += rec;
        out += "\r\n";
    }
    // The target is replaced only after the whole text has been written and flushed beside it. The
    // inner block closes the stream before the rename.
    const std::string tmp = data_.path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return kWriteFailed;
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!f.flush()) return kWriteFailed;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, data_.path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return kWriteFailed;
    }
    return kOk;
}

} // namespace gaeb90
