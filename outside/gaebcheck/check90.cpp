/*
 * Checks a GAEB 90 file record by record in one forward pass and collects the breaches as
 * findings. Each record is judged by itself, for length, characters, type and running number, and
 * then against state carried from earlier records: the T block, the header, the previous type and
 * a stack of open sections. Mask and phase come from record 00 and serve the records after it and
 * the extension check at the end. A finding does not stop the pass, so one wrong record can lead
 * to several.
 */
#include "outside/gaebcheck/common.h"

#include <algorithm>
#include <array>
#include <set>

namespace gaebcheck {
using namespace detail;

namespace {

constexpr std::array<std::string_view, 20> kTypes = {"00", "01", "02", "03", "04", "06", "08", "10", "11", "12",
                                                     "20", "21", "25", "26", "31", "33", "99", "T0", "T1", "T9"};
constexpr std::array<std::string_view, 6> kHeader = {"01", "02", "03", "04", "06", "08"};

// Columns are 1-based and inclusive, so field(r, 75, 80) gives the last six of 80 characters. A
// record too short for the range gives an empty string, which callers must expect.
std::string field(const std::string& rec, int from, int to) {
    if (static_cast<int>(rec.size()) < to) return {};
    return rec.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Blanks are allowed and an empty string passes, so the callers test for an empty number
// themselves.
bool ozChars(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

bool isDateShort(const std::string& s) {
    return s.size() == 8 && s[2] == '.' && s[5] == '.' && digits(s.substr(0, 2)) && digits(s.substr(3, 2)) &&
           digits(s.substr(6, 2));
}

} // namespace

std::vector<Finding> checkGaeb90(std::string_view bytesIn, const std::string& fileName) {
    std::vector<Finding> out;
    auto add = [&](const char* rule, int line, std::string msg) { out.push_back({rule, line, std::move(msg)}); };
    std::string_view bytes = bytesIn;
    // One closing 0x1A, the DOS end-of-file mark, is dropped; after a final line end it would
    // otherwise become a record of its own.
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") add("G90-ENC", 0, "byte-order mark");
    if (isValidUtf8WithHighBytes(bytes)) add("G90-ENC", 0, "UTF-8 text, not code page 850");
    const std::vector<std::string> recs = splitLines(bytes, "G90-EOL", out);
    if (recs.empty()) {
        add("FMT", 0, "empty file");
        return out;
    }

    // These widths hold until a 00 record with a well-formed mask replaces them.
    int maskLevels[2] = {2, 2};
    int maskTotal = 9;
    int phase = 0;
    bool seen00 = false, body = false, tblockDone = false, inT = false;
    std::set<std::string> headers;
    std::string lastHeader;
    std::vector<std::string> open; // OZ of open 11 records
    int positions = 0, ends = 0;
    std::string prev;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string& r = recs[i];
        if (r.size() != 80) add("G90-LEN", n, "record of " + std::to_string(r.size()) + " characters");
        for (const char c : r)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                add("G90-CHARS", n, "control character");
                break;
            }
        const std::string type = r.substr(0, std::min<std::size_t>(2, r.size()));
        if (std::find(kTypes.begin(), kTypes.end(), type) == kTypes.end()) add("G90-TYPE", n, "type '" + type + "'");
        char num[8];
        // Six digits with leading zeros, so record 17 must carry 000017; the remainder keeps the
        // text within six digits.
        std::snprintf(num, sizeof num, "%06d", n % 1000000);
        if (field(r, 75, 80) != num) add("G90-NUM", n, "running number '" + field(r, 75, 80) + "'");
        if (ends > 0) add("G90-END", n, "record after 99");

        // For an empty record type[0] reads the string's terminating null, so the record goes on
        // to the body tests.
        if (type[0] == 'T') {
            // The T records form one block ahead of 00. T0 opens it and is wrong while the block
            // is open; the other T types are wrong while it is not.
            if (seen00 || tblockDone || (type == "T0") == inT) add("G90-TBLOCK", n, "T record out of its block");
            inT = type != "T9";
            if (type == "T9") tblockDone = true;
            prev = type;
            continue;
        }
        if (inT) add("G90-TBLOCK", n, "T block not closed");
        inT = false;

        if (type == "00") {
            if (seen00) add("G90-HEAD", n, "second 00");
            seen00 = true;
            const std::string p = field(r, 11, 12), mask = field(r, 63, 71);
            phase = digits(p) ? std::stoi(p) : 0;
            if (phase < 81 || phase > 86) add("G90-00", n, "phase '" + p + "'");
            if (field(r, 72, 73) != "90") add("G90-00", n, "no 90 in columns 72-73");
            if (mask.size() != 9 ||
                !std::all_of(mask.begin(), mask.end(), [](char c) { return (c >= '0' && c <= '9') || c == 'P' || c == 'I'; }))
                add("G90-00", n, "mask '" + mask + "'");
            else {
                // The mask 1122PPPPI gives 2 and 2 for the two levels and 9 in total; a 0 adds
                // nothing to the total.
                maskLevels[0] = static_cast<int>(std::count(mask.begin(), mask.end(), '1'));
                maskLevels[1] = static_cast<int>(std::count(mask.begin(), mask.end(), '2'));
                maskTotal = static_cast<int>(std::count_if(mask.begin(), mask.end(), [](char c) { return c != '0'; }));
            }
        } else if (std::find(kHeader.begin(), kHeader.end(), type) != kHeader.end()) {
            if (!seen00 || body) add("G90-HEAD", n, "header record " + type + " outside the header");
            // Two-digit types sort as text in numeric order, and the equal case refuses a repeated
            // header record.
            if (!lastHeader.empty() && type <= lastHeader) add("G90-HEAD", n, "header order");
            lastHeader = type;
            headers.insert(type);
            if (type == "01" && !isDateShort(field(r, 43, 50))) add("G90-01", n, "date '" + field(r, 43, 50) + "'");
            if (type == "08" && rtrim(field(r, 3, 8)).empty()) add("G90-08", n, "no currency code");
        } else {
            if (!seen00) add("G90-HEAD", n, "body before 00");
            // body is still false at the first record after the header, so missing header records
            // are reported there and not again.
            if (!body)
                for (const char* h : {"01", "02", "03", "08"})
                    if (!headers.count(h)) add("G90-HEAD", n, std::string("header record ") + h + " missing");
            body = true;
        }

        // sequence
        if (prev == "11" && type != "12") add("G90-SEQ", n, "11 not followed by 12");
        if (prev == "21" && type != "25") add("G90-SEQ", n, "21 not followed by 25");
        if (prev == "20" && type != "26") add("G90-SEQ", n, "20 not followed by 26");
        if (type == "25" && prev != "21") add("G90-SEQ", n, "25 without 21");
        if (type == "26" && prev != "25" && prev != "26" && prev != "20") add("G90-SEQ", n, "26 out of place");
        if (type == "12" && prev != "11" && prev != "12") add("G90-SEQ", n, "12 out of place");

        if (type == "11") {
            const std::string oz = rtrim(field(r, 3, 11));
            const std::string parent = open.empty() ? std::string() : open.back();
            if (oz.empty() || !ozChars(oz)) add("G90-11", n, "ordinal number '" + oz + "'");
            // A section number extends that of its parent: 2701 fits inside 27, but 27 again or
            // 2801 does not. At the top level parent is empty and matches as a prefix.
            if (oz.compare(0, parent.size(), parent) != 0 || oz.size() <= parent.size())
                add("G90-OZ", n, "section " + oz + " not inside " + parent);
            const int depth = static_cast<int>(open.size());
            // With the mask 1122PPPPI depth 0 allows 2 characters and depth 1 allows 4. A third
            // level is refused whatever its width.
            const int width = depth == 0 ? maskLevels[0] : maskLevels[0] + maskLevels[1];
            if (depth > 1 || static_cast<int>(oz.size()) > width) add("G90-OZ", n, "section deeper than the mask");
            open.push_back(oz);
        } else if (type == "31") {
            const std::string oz = rtrim(field(r, 3, 11));
            // A 31 must name the innermost open section. On a mismatch nothing is popped, so the
            // section still counts as open for the records that follow and at 99.
            if (open.empty() || open.back() != oz) add("G90-NEST", n, "31 " + oz + " closes no open 11");
            else open.pop_back();
        } else if (type == "21") {
            ++positions;
            const std::string oz = rtrim(field(r, 3, 11));
            if (!ozChars(field(r, 3, 11)) || oz.empty()) add("G90-21", n, "ordinal number '" + oz + "'");
            // The empty test has to come first, since back() on an empty vector is undefined.
            if (open.empty() || oz.compare(0, open.back().size(), open.back()) != 0)
                add("G90-OZ", n, "position " + oz + " outside its section");
            if (static_cast<int>(oz.size()) > maskTotal) add("G90-OZ", n, "position wider than the mask");
            const std::string flags = field(r, 12, 14);
            // all_of is true for an empty string, so the length test is what catches a record too
            // short to hold the flags.
            if (!std::all_of(flags.begin(), flags.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) || flags.size() != 3)
                add("G90-21", n, "flags '" + flags + "'");
            if (!digits(field(r, 24, 34))) add("G90-21", n, "quantity '" + field(r, 24, 34) + "'");
        } else if (type == "25") {
            if (field(r, 73, 74) != "  ") add("G90-25", n, "text beyond column 72");
        } else if (type == "26") {
            const std::string m = field(r, 3, 5);
            // m has three characters or none. digits is false for none, so m[2] is not read then.
            if (m != "   " && !(digits(m.substr(0, 2)) && m[2] == 'B')) add("G90-26", n, "columns 3-5 '" + m + "'");
        } else if (type == "99") {
            ++ends;
            if (!open.empty()) add("G90-NEST", n, "section " + open.back() + " still open at 99");
            const std::string c = field(r, 70, 74);
            // digits is tested first because stoi throws on text without a number; five digits fit
            // an int.
            if (!digits(c) || std::stoi(c) != positions)
                add("G90-99", n, "position count '" + c + "' for " + std::to_string(positions) + " positions");
        }
        prev = type;
    }
    if (recs.back().substr(0, 2) != "99") add("G90-END", static_cast<int>(recs.size()), "last record is not 99");
    if (ends > 1) add("G90-END", 0, "more than one 99");

    const std::string ext = extensionOf(fileName);
    // substr(2) is reached only with a four-character extension such as .D81; on an empty one it
    // would throw.
    if (ext.size() != 4 || (ext[1] != 'D' && ext[1] != 'd') || ext.substr(2) != std::to_string(phase))
        add("G90-EXT", 0, "extension '" + ext + "' for phase " + std::to_string(phase));
    return out;
}

} // namespace gaebcheck
