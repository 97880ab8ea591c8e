/*
 * Turns the 48-byte records of the pre-file into the plain-text tender and, separately, into a raw
 * record dump. Both entry points pull records through one small reader; the tender walks them in a
 * state machine keyed on the kind letter. Trade, title and position number are carried over from
 * their own records into later line heads, and blocks of two records read one record ahead,
 * handing back what does not belong to them. The tender gathers in memory and goes to the target
 * in one step at the end, so every early return leaves the target untouched.
 */
#include "tenderexport/lvtexta.h"

#include "platform/winpath.h"
#include "tenderexport/numfmt.h"
#include "tenderexport/zus_fnc.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace lvexport {
namespace {

// One record as the conversion uses it: the text has a fixed 40 characters, so substr at the
// offsets used below cannot run past its end.
struct Rec {
    int32_t typ = 0;
    char kind = 0;
    std::string text; // 40 characters, zero bytes as blanks
};

// Holds only a reference to the stream, which must outlive the reader.
class RecordReader {
public:
    explicit RecordReader(std::ifstream& f) : f_(f) {}
    // Peeking takes nothing from the stream. It also reports the end once a read has failed, so a
    // loop on more() stops after a short record.
    bool more() { return f_.peek() != std::char_traits<char>::eof(); }
    bool read(Rec& r) {
        char b[48];
        // A tail of fewer than 48 bytes fails here before r is touched, so the caller keeps its
        // earlier record.
        if (!f_.read(b, 48)) return false;
        // Puts the number together byte by byte, lowest first, whatever the byte order of the
        // machine: 01 00 00 00 gives 1. The step through unsigned char keeps a byte of 0x80 or
        // more from spreading its sign into the higher bits.
        r.typ = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(b[0])) |
                                     static_cast<uint32_t>(static_cast<unsigned char>(b[1])) << 8 |
                                     static_cast<uint32_t>(static_cast<unsigned char>(b[2])) << 16 |
                                     static_cast<uint32_t>(static_cast<unsigned char>(b[3])) << 24);
        r.kind = b[4];
        // Takes bytes 5 to 44; the last three of the 48, the terminator and the reserve, are left
        // out.
        r.text.assign(b + 5, 40);
        for (char& c : r.text)
            if (c == '\0') c = ' ';
        return true;
    }

private:
    std::ifstream& f_;
};

std::string cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Fills up with blanks but never shortens; where a column must not grow, cut is applied first.
std::string pad(const std::string& s, std::size_t n) { return s.size() >= n ? s : s + std::string(n - s.size(), ' '); }

// An errno of 0 would read as success to the caller, so anything not positive becomes 5. Positive
// results thus stay apart from the negative kVorDateiFehlt group.
int ioCode(int err) { return err > 0 ? err : 5; }

} // namespace

int32_t PrintFileToTextFileX(const std::string& preFileIn, const std::string& targetIn, bool errorLines,
                             int32_t& errorCount) {
    int32_t result = 0;
    errorCount = 0;
    const std::string preFile = NativePath(preFileIn), target = NativePath(targetIn);
    std::error_code ec;
    // With the error code argument this does not throw; a folder or an unreadable path counts as a
    // missing pre-file too.
    if (!std::filesystem::is_regular_file(preFile, ec)) return kVorDateiFehlt;
    if (target.empty() || target.back() == '/' || std::filesystem::path(target).filename().empty())
        return kZielOhneName;
    std::ifstream in(preFile, std::ios::binary);
    if (!in) return ioCode(errno);
    // The text is made in memory and replaces the target only when complete: a conversion that
    // fails leaves an earlier tender as it was and no partial one.
    const std::filesystem::path folder =
        std::filesystem::path(target).has_parent_path() ? std::filesystem::path(target).parent_path() : ".";
    // Asked before any record is read, so that a folder which takes no files is reported with its
    // own errno instead of after the whole conversion. A bare file name is checked against the
    // current folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return ioCode(errno);
    std::string out;
    RecordReader reader(in);

    const std::string separator = ReadersDecimalSeparator(); // the text is read by people
    std::string prefix = "-----------  ", text;
    std::string trade, title, posNr, unit, quantity;
    // pending means that two blank lines are owed after a run of "L" lines; lookBack means that
    // cur already holds a record the next turn must handle without reading.
    bool pending = false, lookBack = false;
    Rec cur;

    auto writeLine = [&](const std::string& line) {
        out += line;
        out += "\r\n";
    };
    // Called by every kind except "L", so consecutive "L" lines stay together and the gap comes
    // once, before whatever follows them. A run at the very end of the file gets no gap.
    auto writePending = [&] {
        if (!pending) return;
        writeLine("");
        writeLine("");
        pending = false;
    };
    // Without errorLines the message is neither written nor counted, so errorCount then stays 0.
    auto error = [&](const std::string& message) {
        if (!errorLines) return;
        ++errorCount;
        writeLine("##Fehler: " + message);
    };
    // The next record of a block; when none can be read the block goes on with the one it has,
    // which is then not handled a second time (that would never end).
    bool fresh = false;
    auto takeNext = [&] {
        Rec r;
        fresh = reader.more() && reader.read(r);
        if (fresh) cur = r;
    };
    // Example: trade "01", title "02" and number "0010" give "01 02 0010" and five blanks, 15
    // characters, after which the quantity starts.
    auto positionHead = [&] {
        return pad(cut(trade, 4), 2) + " " + pad(cut(title, 4), 2) + " " + pad(cut(posNr, 8), 4) + "     ";
    };

    // lookBack is asked first because the record read ahead may have been the last one; more()
    // alone would drop it.
    while (lookBack || reader.more()) {
        if (lookBack) {
            lookBack = false;
        } else if (!reader.read(cur)) {
            // Bytes are left but do not make a whole record. The code set here makes the function
            // return before the target is written.
            if (result == 0) result = kSatzNichtLesbar;
            break;
        }
        bool lineFlag = true;
        text = cur.text;
        switch (cur.kind) {
        case 'P':
            writePending();
            prefix = trade + " " + title + " " + posNr;
            lineFlag = false;
            break;
        // A trade takes two "G" records: the first brings the number in its first two characters,
        // the second the name. Two characters and 16 blanks put "Gewerk" at offset 18, where the
        // long text lines start as well.
        case 'G':
            writePending();
            trade = cur.text.substr(0, 2);
            takeNext();
            if (cur.kind == 'G') {
                prefix = pad(trade, 2) + std::string(16, ' ') + "Gewerk  ";
            } else {
                error("2.Zeile vom Gewerk fehlt");
                lookBack = fresh;
            }
            writeLine(prefix + cur.text);
            prefix.clear();
            text.clear();
            break;
        case 'I':
            writePending();
            title = cur.text.substr(0, 2);
            takeNext();
            if (cur.kind == 'I') {
                // 2 + 1 + 2 + 13 characters again make 18, in line with the trade heading and the
                // text lines.
                prefix = pad(trade, 2) + " " + pad(title, 2) + std::string(13, ' ') + "Titel  ";
            } else {
                error("2.Zeile vom Titel fehlt");
                lookBack = fresh;
            }
            writeLine(prefix + cur.text);
            prefix.clear();
            text.clear();
            break;
        // The first character of the text is the position type, the next four are the number. An
        // "E" record with unit and quantity is expected to follow.
        case 'T': {
            writePending();
            const char type = cur.text[0];
            posNr = cur.text.substr(1, 4);
            if (type == 'H') {
                takeNext();
                // For type "H" a following "E" record is swallowed, since this head shows no
                // quantity; any other record goes back to the loop.
                if (cur.kind != 'E') lookBack = fresh;
                prefix = positionHead();
                writeLine(prefix);
            } else {
                // An unknown type is only reported; the position is then written like type "N".
                if (type != 'N') error(std::string("Positonstyp ") + type + " noch nicht korrekt bearbeitet.");
                takeNext();
                if (cur.kind == 'E') {
                    unit = cur.text.substr(0, 4);
                    // The field holds thousandths: a text read as 2063 becomes 2.063,
                    // right-aligned in nine characters, and with a comma as separator "    2,063".
                    // The separator goes in last because the formatting yields a point.
                    quantity = ForReaders(FormatFixedWidth(StrToFloatYY(cur.text.substr(6, 11)) / 1000.0, 9, 3),
                                          separator);
                    prefix = positionHead();
                    // With a quantity of nine characters "EP" stands at offset 33 (15 + 9 + 1 + 4
                    // + 4). A longer quantity pushes the rest to the right.
                    writeLine(prefix + cut(quantity, 15) + " " + pad(cut(unit, 4), 4) + "    " + "EP " +
                              std::string(10, '.') + " GP " + std::string(10, '.'));
                } else {
                    error("Zeile \"Menge plus Einheit\" fehlt");
                    unit.clear();
                    quantity.clear();
                    prefix = positionHead();
                    lookBack = fresh;
                    writeLine(prefix);
                }
            }
            prefix.clear();
            text.clear();
            break;
        }
        case 'K':
            writePending();
            prefix = std::string(18, ' ');
            writeLine(prefix + cur.text);
            takeNext();
            if (cur.kind != 'K') lookBack = fresh;
            writeLine(prefix + cur.text);
            prefix.clear();
            text.clear();
            break;
        // Only notes the gap as owed; writing it here would tear the lines of one text apart.
        case 'L':
            prefix = std::string(18, ' ');
            pending = true;
            break;
        // Reached only when no "T" record took this one as its quantity line; its raw text is
        // still written after the message.
        case 'E':
            writePending();
            error("Zeile \"Menge plus Einheit\" ohne Positionszeile (T)");
            prefix = std::string(18, ' ');
            break;
        // Closes a run of "L" lines but puts no line of its own into the text.
        case 'Z':
            writePending();
            prefix = std::string(18, ' ');
            lineFlag = false;
            break;
        default: // "M" and unknown kinds
            writePending();
            prefix = std::string(18, ' ');
            break;
        }
        // After "G", "I", "T" and "K" prefix and text are both empty, so this writes the blank
        // line that closes the block.
        if (lineFlag) writeLine(prefix + text);
    }
    if (result != 0) return result;
    try {
        platform::writeFileReplacing(target, out);
    } catch (const platform::FileWriteError&) {
        return kZeileNichtSchreibbar; // made, but its lines did not all fit
    } catch (const platform::FileError& e) {
        return ioCode(e.code()); // the text file could not be made
    }
    return 0;
}

// Returns 0 in every case, also when a file cannot be opened.
int32_t LPosFileToTextFileX(const std::string& preFile, const std::string& textFile) {
    try {
        std::ifstream in(NativePath(preFile), std::ios::binary);
        if (!in) return 0;
        // Opened after the source, so a missing pre-file does not empty an existing dump.
        std::ofstream out(NativePath(textFile), std::ios::binary | std::ios::trunc);
        RecordReader reader(in);
        Rec r;
        while (reader.more() && reader.read(r)) {
            char head[32];
            // A record with typ 1 and kind "T" starts "  1 | T | ". Even an 11-character number
            // needs only 18 characters, well within head.
            std::snprintf(head, sizeof head, "%3d | %c | ", r.typ, r.kind);
            out << head << r.text << "\r\n";
        }
    } catch (...) {
        // the dump reports nothing
    }
    return 0;
}

} // namespace lvexport
