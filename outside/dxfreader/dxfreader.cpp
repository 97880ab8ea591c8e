/*
 * Turns the bytes of a text DXF drawing into a Drawing of layers, blocks and entities, and answers
 * later questions about its colours, axes and units. readDrawingFile loads the bytes for
 * readDrawing, which runs a Parser over a Drawing of its own. The Parser takes code/value pairs
 * from its PairReader; a record ends at the next code 0 pair, which is pushed back so that the
 * loop above finds the start of the next record. Text is decoded while it is read, using the
 * version and code page stored so far, so HEADER has to precede the text it governs. Damage inside
 * a drawing mostly leaves a warning and a partial result, while an unreadable file, the binary
 * form or data without a single pair gives an error.
 */
#include "outside/dxfreader/dxfreader.h"

#include "platform/codepage.h"
#include "platform/winpath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <unordered_set>

namespace dxf {

namespace {

// Bounds Drawing::warnings: warn() drops the 101st and later messages, so a file with millions of
// bad numbers cannot fill memory with text.
constexpr std::size_t kMaxWarnings = 100;

enum class Encoding { Guess, Utf8, Cp1252, Dos437, Dos850, MacRoman };

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Folds only a-z, so names that differ in the case of an umlaut or another non-ASCII letter stay
// different.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

// The decoder yields U+FFFD for malformed input, but that character may also stand in the text
// itself. Its own three-byte form EF BF BD is therefore accepted, and any other way of arriving at
// U+FFFD counts as invalid.
bool isValidUtf8(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t before = pos;
        const char32_t cp = platform::decodeUtf8(s, pos);
        if (cp == 0xFFFD && !(pos - before == 3 && s.compare(before, 3, "\xEF\xBF\xBD") == 0))
            return false;
    }
    return true;
}

// The version outranks the code page: from AC1021 on, DXF text is UTF-8 whatever $DWGCODEPAGE
// says. Without a version or code page the result is Guess, and decodeText then judges each string
// by its bytes.
Encoding encodingOf(const Drawing& d) {
    // The four digits are compared as text, which orders them like numbers because their length is
    // equal: AC1032 gives UTF-8, while AC1015 falls through to the code page. The size test keeps
    // a shorter version string from being compared.
    if (!d.version.empty() && d.version.size() >= 6 && d.version.compare(0, 2, "AC") == 0 &&
        d.version.compare(2, 4, "1021") >= 0)
        return Encoding::Utf8;
    const std::string cp = upper(trim(d.codePage));
    if (cp.empty())
        return Encoding::Guess;
    if (cp == "ANSI_1252")
        return Encoding::Cp1252;
    if (cp == "DOS850")
        return Encoding::Dos850;
    if (cp == "DOS437")
        return Encoding::Dos437;
    if (cp == "MAC-ROMAN")
        return Encoding::MacRoman;
    if (cp == "UTF-8" || cp == "UTF8")
        return Encoding::Utf8;
    // A code page that is named but not listed above is read as Windows-1252, not guessed.
    return Encoding::Cp1252;
}


int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// \U+XXXX escapes of R12 writers; everything else stays as it is.
std::string unescape(std::string_view s) {
    if (s.find("\\U+") == std::string_view::npos && s.find("\\u+") == std::string_view::npos)
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // An escape is seven characters long, so i + 7 may equal the size but not exceed it; that
        // also covers the reads of s[i + 1] to s[i + 6]. A shorter tail or a bad hex digit is
        // copied through character by character.
        if (s[i] == '\\' && i + 7 <= s.size() && (s[i + 1] == 'U' || s[i + 1] == 'u') && s[i + 2] == '+') {
            char32_t cp = 0;
            bool good = true;
            for (std::size_t k = 0; k < 4; ++k) {
                const int h = hexDigit(s[i + 3 + k]);
                if (h < 0) {
                    good = false;
                    break;
                }
                // For \U+00C4 the digits 0, 0, 12 and 4 give 12 * 16 + 4 = 196, the letter Ä.
                cp = cp * 16 + static_cast<char32_t>(h);
            }
            if (good) {
                // A surrogate is no character on its own and has no valid UTF-8 form, so it
                // becomes U+FFFD.
                platform::appendUtf8(out, (cp >= 0xD800 && cp <= 0xDFFF) ? char32_t(0xFFFD) : cp);
                i += 7;
                continue;
            }
        }
        out.push_back(s[i]);
        ++i;
    }
    return out;
}

// Reads the file's lines as group code / value pairs, one pair of look-ahead.
class PairReader {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader. The values handed out in pairs
    // are copied from it.
    explicit PairReader(std::string_view bytes) : m_bytes(bytes) {}

    // False at the end of the data or at a line that is no group code (a warning then).
    bool next(Pair& p) {
        if (m_hasPending) {
            p = std::move(m_pending);
            m_hasPending = false;
            return true;
        }
        if (m_stopped)
            return false;
        std::string_view codeLine;
        if (!line(codeLine)) {
            m_stopped = true;
            return false;
        }
        const std::string_view token = trim(codeLine);
        int code = 0;
        const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), code);
        // The whole trimmed line has to be a number; "10abc" is refused. Reading ends here for
        // good instead of searching for the next number, because after a lost line codes and
        // values would have changed places and coordinates could pass for codes.
        if (token.empty() || ec != std::errc() || ptr != token.data() + token.size()) {
            m_stopped = true;
            // One blank line at the very end, as in a file that closes with an extra line break,
            // is a normal end and not a bad code.
            if (!(token.empty() && atEnd()))
                m_badCode = true;
            return false;
        }
        std::string_view valueLine;
        if (!line(valueLine)) {
            m_stopped = true;
            m_badCode = true;
            return false;
        }
        // Only the carriage return of a CRLF ending is removed. Other blanks stay because they can
        // belong to a text; callers that want a number or keyword trim for themselves.
        if (!valueLine.empty() && valueLine.back() == '\r')
            valueLine.remove_suffix(1);
        p.code = code;
        p.value.assign(valueLine.data(), valueLine.size());
        // Counted when read from the bytes, so a pair that was pushed back and fetched again
        // counts once.
        ++m_pairs;
        return true;
    }

    // There is a single slot: a second pushBack before the next call of next() would overwrite the
    // first pair. Callers push back only the pair they have just taken, which leaves the slot
    // free.
    void pushBack(Pair p) {
        m_pending = std::move(p);
        m_hasPending = true;
    }

    bool badCode() const { return m_badCode; }
    std::size_t pairsRead() const { return m_pairs; }
    std::size_t lineNumber() const { return m_line; }

private:
    bool atEnd() const { return m_pos >= m_bytes.size(); }

    // A last line without a line break still counts as a line, while a break at the end of the
    // data does not open another empty one. m_line grows with every line handed out, so in a
    // warning it is the number of the line read last, starting from 1.
    bool line(std::string_view& out) {
        if (m_pos >= m_bytes.size())
            return false;
        const std::size_t end = m_bytes.find('\n', m_pos);
        if (end == std::string_view::npos) {
            out = m_bytes.substr(m_pos);
            m_pos = m_bytes.size();
        } else {
            out = m_bytes.substr(m_pos, end - m_pos);
            m_pos = end + 1;
        }
        ++m_line;
        return true;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
    std::size_t m_pairs = 0;
    bool m_stopped = false;
    bool m_badCode = false;
    bool m_hasPending = false;
    Pair m_pending;
};

class Parser {
public:
    // Fills the caller's Drawing in place; both the bytes and the Drawing must live as long as the
    // parser.
    Parser(std::string_view bytes, Drawing& d) : m_in(bytes), m_d(d) {}

    // Pairs outside a section are passed over until the next SECTION or EOF, and nothing after EOF
    // is read. A single readable pair is enough for success, so true can also mean an empty
    // drawing with warnings.
    bool run(std::string& error) {
        Pair p;
        bool sawEof = false;
        while (m_in.next(p)) {
            if (p.code != 0)
                continue;
            const std::string_view v = trim(p.value);
            if (v == "EOF") {
                sawEof = true;
                break;
            }
            if (v != "SECTION")
                continue;
            readSection();
        }
        if (m_in.pairsRead() == 0) {
            error = "no DXF group codes found";
            return false;
        }
        // Tested before the missing EOF, since a bad code stops reading and would make the second
        // message a mere consequence of the first.
        if (m_in.badCode())
            warn("reading stopped at line " + std::to_string(m_in.lineNumber()) + ": no group code");
        else if (!sawEof)
            warn("the drawing ends without EOF");
        // Has to come last: it gathers the layer names of the entities and blocks that the
        // sections above have stored.
        addMissingLayers();
        return true;
    }

private:
    void warn(std::string text) {
        if (m_d.warnings.size() < kMaxWarnings)
            m_d.warnings.push_back(std::move(text));
    }

    std::string text(std::string_view raw) const { return decodeText(raw, m_d); }

    // An unreadable, overflowing or infinite value becomes 0.0 with a warning and the record goes
    // on, so stored coordinates are finite. The number must fill the trimmed value: "1.5x" also
    // gives 0.0.
    double real(const Pair& p) {
        const std::string_view t = trim(p.value);
        double v = 0.0;
        const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(v)) {
            warn("unreadable number for group code " + std::to_string(p.code));
            return 0.0;
        }
        return v;
    }

    int integer(const Pair& p) {
        const std::string_view t = trim(p.value);
        int v = 0;
        const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc() && ptr == t.data() + t.size())
            return v;
        // some writers put reals where integers belong
        const double d = real(p);
        // For "70.0" the integer parse stops at the point, real() gives 70.0 and the result is 70.
        // The range is tested first because converting a double that does not fit an int is
        // undefined; 99999999999 gives 0.
        if (d > -2147483648.0 && d < 2147483648.0)
            return static_cast<int>(d);
        return 0;
    }

    // Entity records end at the next code 0; true when the record's own pairs were read.
    bool nextIsZero(Pair& p) {
        if (!m_in.next(p))
            return false;
        if (p.code == 0) {
            // The start of the next record goes back to the reader, so whoever called the record's
            // reader gets it from its own next(). Without this every second record would be lost.
            m_in.pushBack(std::move(p));
            return false;
        }
        return true;
    }

    // The section's name pair, then its content. Ends at ENDSEC; gives back a SECTION or EOF that
    // starts while a section is still open, so that a section without end loses nothing after it.
    void readSection() {
        Pair p;
        if (!m_in.next(p))
            return;
        // The pair goes back because it may itself open a record or section. run() then passes
        // over the nameless content up to the next SECTION or EOF.
        if (p.code != 2) {
            m_in.pushBack(std::move(p));
            warn("section without name skipped");
            return;
        }
        const std::string name = upper(trim(p.value));
        if (name == "HEADER")
            readHeader();
        else if (name == "TABLES")
            readRecords(false);
        else if (name == "BLOCKS")
            readRecords(true);
        else if (name == "ENTITIES")
            readEntities(m_d.entities, nullptr);
        else
            skipSection();
    }

    // True at ENDSEC (consumed); false at SECTION/EOF (left for the caller) or the end of data.
    bool sectionEnds(const Pair& p) {
        if (p.code != 0)
            return false;
        const std::string_view v = trim(p.value);
        if (v == "ENDSEC")
            return true;
        // The caller stops in this case as it does at ENDSEC, but the pair is put back, so run()
        // reads it next and opens the new section or notes the EOF.
        if (v == "SECTION" || v == "EOF") {
            warn("section without ENDSEC");
            m_in.pushBack(p);
            return true;
        }
        return false;
    }

    void skipSection() {
        Pair p;
        while (m_in.next(p))
            if (sectionEnds(p))
                return;
        warn("section without ENDSEC");
    }

    void readHeader() {
        Pair p;
        std::string var;
        while (m_in.next(p)) {
            if (sectionEnds(p))
                return;
            if (p.code == 9) {
                var = upper(trim(p.value));
                continue;
            }
            // The name from the last code 9 stays in force until the next one, and the group code
            // is checked along with it, so other pairs of the same variable are ignored. The
            // version is stored in capitals because encodingOf compares it with "AC".
            if (var == "$ACADVER" && p.code == 1)
                m_d.version = upper(trim(p.value));
            else if (var == "$DWGCODEPAGE" && p.code == 3)
                m_d.codePage = std::string(trim(p.value));
            else if (var == "$INSUNITS" && p.code == 70)
                m_d.insUnits = integer(p);
            else if (var == "$MEASUREMENT" && p.code == 70)
                m_d.measurement = integer(p);
        }
        warn("section without ENDSEC");
    }

    // TABLES (layers only) and BLOCKS.
    void readRecords(bool blocks) {
        Pair p;
        while (m_in.next(p)) {
            if (sectionEnds(p))
                return;
            // Only code 0 starts a record. The head of the layer table carries the word LAYER too,
            // but under code 2, so it is not taken for a layer.
            if (p.code != 0)
                continue;
            const std::string type = upper(trim(p.value));
            if (!blocks && type == "LAYER")
                readLayer();
            else if (blocks && type == "BLOCK")
                readBlock();
        }
        warn("section without ENDSEC");
    }

    void readLayer() {
        Layer layer;
        Pair p;
        while (nextIsZero(p)) {
            switch (p.code) {
            case 2: layer.name = text(p.value); break;
            case 6: layer.linetype = text(p.value); break;
            case 62: {
                const int c = integer(p);
                // The sign of a layer's colour is its switch: -7 means colour 7 and switched off.
                // Storing the positive number lets resolveColor return it as it is.
                layer.off = c < 0;
                layer.color = c < 0 ? -c : c;
                break;
            }
            case 70: layer.flags = integer(p); break;
            // Keeps the low 24 bits, eight each for red, green and blue: 16711680 is 0xFF0000,
            // pure red.
            case 420: layer.trueColor = static_cast<uint32_t>(integer(p)) & 0xFFFFFFu; break;
            default: break;
            }
        }
        // The first record of a name wins and later ones are dropped. The set takes its own copy
        // of the name before the layer is moved away.
        if (m_layerNames.insert(layer.name).second)
            m_d.layers.push_back(std::move(layer));
    }

    void readBlock() {
        Block block;
        Pair p;
        while (nextIsZero(p)) {
            switch (p.code) {
            case 2: block.name = text(p.value); break;
            case 8: block.layer = text(p.value); break;
            case 10: block.basePoint.x = real(p); break;
            case 20: block.basePoint.y = real(p); break;
            case 30: block.basePoint.z = real(p); break;
            case 70: block.flags = integer(p); break;
            default: break;
            }
        }
        // The loop above has left the first code 0 pair after the block's head pending, so
        // readEntities starts with the first entity, or directly with ENDBLK for an empty block.
        readEntities(block.entities, &block);
        m_d.blocks.push_back(std::move(block));
    }

    // Entities up to ENDSEC, or for a block up to its ENDBLK (or the next BLOCK or section end).
    void readEntities(std::vector<Entity>& out, Block* block) {
        Pair p;
        while (m_in.next(p)) {
            if (p.code != 0)
                continue;
            const std::string type = upper(trim(p.value));
            if (block) {
                if (type == "ENDBLK") {
                    // ENDBLK has pairs of its own, such as a handle and a layer; they are consumed
                    // here so that the caller goes on at the next record.
                    skipRecord();
                    return;
                }
                // The pair belongs to readRecords, which opens the next block with it or ends the
                // section. The entities gathered so far stay in the block.
                if (type == "BLOCK" || type == "ENDSEC" || type == "SECTION" || type == "EOF") {
                    warn("block " + block->name + " without ENDBLK");
                    m_in.pushBack(std::move(p));
                    return;
                }
            } else if (sectionEnds(p)) {
                return;
            }
            if (type == "VERTEX" || type == "SEQEND" || type == "ATTRIB") {
                skipRecord(); // without its POLYLINE or INSERT
                continue;
            }
            Entity e;
            e.type = type;
            // The type has been copied out of p before this move. The code 0 pair thus stands
            // first in e.pairs, and the record's other pairs follow in file order.
            e.pairs.push_back(std::move(p));
            readEntity(e);
            // Tested only after the whole entity was read, including its vertices or attributes,
            // so the reader already stands at the next record. Paper space entities are counted
            // and not stored, inside blocks as well.
            if (e.paperSpace) {
                ++m_d.paperSpaceEntities;
                continue;
            }
            out.push_back(std::move(e));
        }
        if (block)
            warn("block " + block->name + " without ENDBLK");
        else
            warn("section without ENDSEC");
    }

    void skipRecord() {
        Pair p;
        while (nextIsZero(p)) {
        }
    }

    static EntityKind kindOf(const std::string& type) {
        if (type == "LINE")
            return EntityKind::Line;
        if (type == "ARC")
            return EntityKind::Arc;
        if (type == "CIRCLE")
            return EntityKind::Circle;
        if (type == "LWPOLYLINE")
            return EntityKind::LwPolyline;
        if (type == "POLYLINE")
            return EntityKind::Polyline;
        if (type == "ELLIPSE")
            return EntityKind::Ellipse;
        if (type == "SPLINE")
            return EntityKind::Spline;
        if (type == "INSERT")
            return EntityKind::Insert;
        if (type == "TEXT")
            return EntityKind::Text;
        if (type == "MTEXT")
            return EntityKind::MText;
        // Reached through readAttribs, which reads the attributes behind an INSERT; readEntities
        // skips a loose ATTRIB before it comes to this.
        if (type == "ATTRIB")
            return EntityKind::Attrib;
        return EntityKind::Other;
    }

    // Pairs every entity shares; false when the code is not one of them.
    bool commonPair(Entity& e, const Pair& p) {
        switch (p.code) {
        case 5: e.handle = std::string(trim(p.value)); return true;
        case 8: e.layer = text(p.value); return true;
        case 39: e.thickness = real(p); return true;
        case 62: e.color = integer(p); return true;
        case 67: e.paperSpace = integer(p) == 1; return true;
        case 420: e.trueColor = static_cast<uint32_t>(integer(p)) & 0xFFFFFFu; return true;
        case 210: e.extrusion.x = real(p); return true;
        case 220: e.extrusion.y = real(p); return true;
        case 230: e.extrusion.z = real(p); return true;
        default: return false;
        }
    }

    void readEntity(Entity& e) {
        e.kind = kindOf(e.type);
        bool attribsFollow = false;
        std::string mtext;
        Pair p;
        while (nextIsZero(p)) {
            const Pair& q = p;
            // For a type this reader does not know, the codes may have other meanings, so just
            // handle, layer, colours and paper space are interpreted. Every pair is kept in
            // e.pairs all the same.
            if (e.kind == EntityKind::Other) {
                if (q.code == 8 || q.code == 62 || q.code == 420 || q.code == 5 || q.code == 67)
                    commonPair(e, q);
                e.pairs.push_back(std::move(p));
                continue;
            }
            // Shared codes are taken first and never reach the switch, so a case for 5, 8, 39, 62,
            // 67, 210, 220, 230 or 420 added to a kind below would not run.
            if (!commonPair(e, q)) {
                switch (e.kind) {
                case EntityKind::Line:
                    setPoint(e, q);
                    break;
                case EntityKind::Arc:
                case EntityKind::Circle:
                    setPoint(e, q);
                    if (q.code == 40)
                        e.radius = real(q);
                    else if (q.code == 50)
                        e.startAngle = real(q);
                    else if (q.code == 51)
                        e.endAngle = real(q);
                    break;
                case EntityKind::LwPolyline:
                    // Code 10 opens a vertex and the following 20 and 42 belong to it. The pairs
                    // 10=0, 20=5, 42=1, 10=3 give a vertex (0, 5) with bulge 1 and start a second
                    // one at x = 3. A 20 or 42 before the first 10 is dropped.
                    if (q.code == 10) {
                        e.vertices.emplace_back();
                        e.vertices.back().point.x = real(q);
                    } else if (q.code == 20 && !e.vertices.empty()) {
                        e.vertices.back().point.y = real(q);
                    } else if (q.code == 42 && !e.vertices.empty()) {
                        e.vertices.back().bulge = real(q);
                    } else if (q.code == 38) {
                        e.elevation = real(q);
                    } else if (q.code == 70) {
                        e.polylineFlags = integer(q);
                        e.closed = (e.polylineFlags & 1) != 0;
                    }
                    break;
                case EntityKind::Polyline:
                    // The head of a POLYLINE gives just its elevation and flags; the outline comes
                    // from the VERTEX records that readVertices collects afterwards.
                    if (q.code == 30)
                        e.elevation = real(q);
                    else if (q.code == 70) {
                        e.polylineFlags = integer(q);
                        e.closed = (e.polylineFlags & 1) != 0;
                    }
                    break;
                case EntityKind::Ellipse:
                    // p0 becomes the centre and p1 the major axis as a vector from that centre,
                    // not a second point; flattenCurve relies on this. The parameters are radians.
                    setPoint(e, q);
                    if (q.code == 40)
                        e.axisRatio = real(q);
                    else if (q.code == 41)
                        e.startParam = real(q);
                    else if (q.code == 42)
                        e.endParam = real(q);
                    break;
                case EntityKind::Spline:
                    readSplinePair(e, q);
                    break;
                case EntityKind::Insert:
                    setPoint(e, q);
                    switch (q.code) {
                    case 2: e.blockName = text(q.value); break;
                    case 41: e.scale.x = real(q); break;
                    case 42: e.scale.y = real(q); break;
                    case 43: e.scale.z = real(q); break;
                    case 50: e.rotation = real(q); break;
                    // Decides whether the ATTRIB records behind this one are attached to it.
                    // Without the flag they are not read here, and readEntities skips them.
                    case 66: attribsFollow = integer(q) != 0; break;
                    case 70: e.columnCount = integer(q); break;
                    case 71: e.rowCount = integer(q); break;
                    case 44: e.columnSpacing = real(q); break;
                    case 45: e.rowSpacing = real(q); break;
                    default: break;
                    }
                    break;
                case EntityKind::Text:
                case EntityKind::Attrib:
                    setPoint(e, q);
                    if (q.code == 1)
                        e.text = text(q.value);
                    break;
                case EntityKind::MText:
                    setPoint(e, q);
                    // Chunks are joined as raw bytes and decoded once after the loop, because a
                    // multi-byte character or a \U+XXXX escape may be cut in two at a chunk
                    // border.
                    if (q.code == 3)
                        mtext += q.value;
                    else if (q.code == 1)
                        mtext += q.value; // the last chunk
                    break;
                case EntityKind::Other:
                    break;
                }
            }
            e.pairs.push_back(std::move(p));
        }
        if (e.kind == EntityKind::MText)
            e.text = text(mtext);
        // The record's own pairs are used up at this point and the next code 0 pair is pending,
        // which is where the VERTEX or ATTRIB records begin.
        if (e.kind == EntityKind::Polyline)
            readVertices(e);
        else if (e.kind == EntityKind::Insert && attribsFollow)
            readAttribs(e);
    }

    void setPoint(Entity& e, const Pair& q) {
        switch (q.code) {
        case 10: e.p0.x = real(q); break;
        case 20: e.p0.y = real(q); break;
        case 30: e.p0.z = real(q); break;
        case 11: e.p1.x = real(q); break;
        case 21: e.p1.y = real(q); break;
        case 31: e.p1.z = real(q); break;
        default: break;
        }
    }

    // Control and fit points come as runs of 10/20/30 and 11/21/31 pairs; a y or z before any x
    // is dropped. Damaged files may hold millions of values: a spline keeps at most
    // kMaxSplineData of each kind, and its data is no curve then (see flattenCurve).
    void readSplinePair(Entity& e, const Pair& q) {
        constexpr std::size_t kMaxSplineData = 100000;
        // Asked before each point, knot or weight is stored. Once one list has reached the limit
        // the degree is -1, and from then on none of the four lists grows.
        auto room = [&](std::size_t size) {
            if (size < kMaxSplineData && e.degree >= 0)
                return true;
            e.degree = -1; // marks the data as cut
            return false;
        };
        switch (q.code) {
        case 10:
            if (room(e.vertices.size()))
                e.vertices.push_back(Vertex{Vec3{real(q), 0.0, 0.0}});
            break;
        case 20:
            if (!e.vertices.empty())
                e.vertices.back().point.y = real(q);
            break;
        case 30:
            if (!e.vertices.empty())
                e.vertices.back().point.z = real(q);
            break;
        case 11:
            if (room(e.fitPoints.size()))
                e.fitPoints.push_back(Vec3{real(q), 0.0, 0.0});
            break;
        case 21:
            if (!e.fitPoints.empty())
                e.fitPoints.back().y = real(q);
            break;
        case 31:
            if (!e.fitPoints.empty())
                e.fitPoints.back().z = real(q);
            break;
        case 40:
            if (room(e.knots.size()))
                e.knots.push_back(real(q));
            break;
        case 41:
            if (room(e.weights.size()))
                e.weights.push_back(real(q));
            break;
        case 70:
            e.polylineFlags = integer(q);
            e.closed = (e.polylineFlags & 1) != 0;
            break;
        case 71:
            // A degree that arrives after the cut must not replace the -1, since that mark is what
            // makes flattenCurve refuse the shortened control points.
            if (e.degree >= 0)
                e.degree = integer(q);
            break;
        default: break;
        }
    }

    // VERTEX records up to SEQEND; a missing SEQEND ends the polyline at the next other entity.
    void readVertices(Entity& e) {
        Pair p;
        while (m_in.next(p)) {
            const std::string type = p.code == 0 ? upper(trim(p.value)) : std::string();
            if (type == "SEQEND") {
                skipRecord();
                return;
            }
            if (type != "VERTEX") {
                if (p.code == 0)
                    warn("POLYLINE without SEQEND");
                m_in.pushBack(std::move(p));
                return;
            }
            // A fresh vertex for each record, so a missing coordinate or bulge keeps its default
            // instead of the previous vertex's value.
            Vertex v;
            Pair q;
            while (nextIsZero(q)) {
                switch (q.code) {
                case 10: v.point.x = real(q); break;
                case 20: v.point.y = real(q); break;
                case 30: v.point.z = real(q); break;
                case 42: v.bulge = real(q); break;
                case 70: v.flags = integer(q); break;
                default: break;
                }
            }
            // spline frame points are no part of the outline
            if ((v.flags & 16) == 0)
                e.vertices.push_back(v);
        }
    }

    // Attributes run up to SEQEND. Another record or the end of the data closes the list without a
    // warning, and that record is given back to the entity loop.
    void readAttribs(Entity& e) {
        Pair p;
        while (m_in.next(p)) {
            const std::string type = p.code == 0 ? upper(trim(p.value)) : std::string();
            if (type == "SEQEND") {
                skipRecord();
                return;
            }
            if (type != "ATTRIB") {
                m_in.pushBack(std::move(p));
                return;
            }
            Entity a;
            a.type = type;
            a.pairs.push_back(std::move(p));
            // Goes one level deep at most: an ATTRIB is neither a POLYLINE nor an INSERT, so this
            // call reads no further records below it.
            readEntity(a);
            e.attribs.push_back(std::move(a));
        }
    }

    // Byte-exact: a differently spelt name is listed as a layer of its own.
    void addMissingLayers() {
        // Starts with the table's names, and each added name joins the set, so a layer used by
        // thousands of entities is listed once. With "Wand" in the table and an entity on "WAND",
        // a second layer "WAND" appears with inTable false.
        std::unordered_set<std::string> known;
        for (const Layer& l : m_d.layers)
            known.insert(l.name);
        auto add = [&](const std::string& name) {
            if (known.insert(name).second) {
                Layer l;
                l.name = name;
                l.inTable = false;
                m_d.layers.push_back(std::move(l));
            }
        };
        add("0");
        for (const Entity& e : m_d.entities)
            add(e.layer);
        for (const Block& b : m_d.blocks)
            for (const Entity& e : b.entities)
                add(e.layer);
    }

    PairReader m_in;
    Drawing& m_d;
    // Names of the layers already taken from the table, so that finding a duplicate does not need
    // a search through the whole list.
    std::unordered_set<std::string> m_layerNames;
};

// Two passes, so that an exact match wins even if a name in other case stands earlier in the list;
// among equals the first wins. The pointer leads into the vector and is good only until that
// vector changes. Null when nothing matches.
template <class T>
const T* findByName(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.name == name)
            return &item;
    for (const T& item : items)
        if (equalsNoCase(item.name, name))
            return &item;
    return nullptr;
}

} // namespace

const Layer* Drawing::findLayer(std::string_view name) const { return findByName(layers, name); }

const Block* Drawing::findBlock(std::string_view name) const { return findByName(blocks, name); }

// Parser::text calls this while the drawing is still being filled, so the result depends on the
// header values known at that moment.
std::string decodeText(std::string_view raw, const Drawing& drawing) {
    std::string utf8;
    switch (encodingOf(drawing)) {
    case Encoding::Utf8: utf8 = std::string(raw); break;
    case Encoding::Cp1252: utf8 = platform::cp1252ToUtf8(raw); break;
    case Encoding::Dos437: utf8 = platform::cp437ToUtf8(raw); break;
    case Encoding::Dos850: utf8 = platform::cp850ToUtf8(raw); break;
    case Encoding::MacRoman: utf8 = platform::macRomanToUtf8(raw); break;
    case Encoding::Guess:
        // Judged string by string: the bytes C3 A4 are valid UTF-8 and stay, while a lone E4 is
        // not and is converted from Windows-1252; both end as ä.
        utf8 = isValidUtf8(raw) ? std::string(raw) : platform::cp1252ToUtf8(raw);
        break;
    }
    // Escapes are resolved after the conversion, because unescape appends UTF-8, which a code page
    // conversion would garble.
    return unescape(utf8);
}

ReadResult readDrawing(std::string_view bytes) {
    ReadResult result;
    static constexpr std::string_view kBinary = "AutoCAD Binary DXF";
    // The binary form opens with this text and has no lines to split. substr shortens its count
    // for short input, so a file of a few bytes is no special case.
    if (bytes.substr(0, kBinary.size()) == kBinary) {
        result.error = "binary DXF drawings are not supported";
        return result;
    }
    // a UTF-8 byte-order mark before the first group code
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    Drawing d;
    Parser parser(bytes, d);
    // On failure only the error is passed on; the half-filled drawing and its warnings are
    // dropped.
    if (!parser.run(result.error))
        return result;
    result.drawing = std::move(d);
    return result;
}

ReadResult readDrawingFile(const std::string& path) {
    std::string bytes;
    try { // regular files only: a folder, a FIFO or a device is no drawing
        bytes = platform::readFileBytes(path);
    } catch (const platform::FileError&) {
        ReadResult r;
        r.error = "cannot open " + path;
        return r;
    }
    return readDrawing(bytes);
}

// Follows the colour one step: by block gives insertColor, the colour the caller passes for the
// surrounding INSERT; by layer gives the layer's colour, or 7 if the layer is not found. Any other
// number up to 256 is returned without its sign.
int resolveColor(const Entity& entity, const Drawing& drawing, int insertColor) {
    int c = entity.color < 0 ? -entity.color : entity.color;
    if (c == kColorByBlock)
        return insertColor;
    if (c == kColorByLayer || c > 256) {
        const Layer* layer = drawing.findLayer(entity.layer);
        return layer ? layer->color : 7;
    }
    return c;
}

// The arbitrary axis rule of DXF: it derives the x and y axes of an entity's own coordinate system
// from its normal alone. For the normal (0, 0, -1) it gives ax = (-1, 0, 0) and ay = (0, 1, 0), so
// such an entity appears mirrored in x. A normal of length zero counts as (0, 0, 1).
void objectAxes(const Vec3& n, Vec3& ax, Vec3& ay, Vec3& az) {
    auto unit = [](Vec3 v) {
        const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return len > 0.0 ? Vec3{v.x / len, v.y / len, v.z / len} : Vec3{0.0, 0.0, 1.0};
    };
    auto cross = [](const Vec3& a, const Vec3& b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    az = unit(n);
    // Near the Z axis the cross product with Z shrinks towards zero and loses its direction, so Y
    // takes its place. The limit is part of the DXF rule: coordinates in the file were written
    // with it, and another value would turn entities whose normal lies close to it.
    constexpr double kLimit = 1.0 / 64.0;
    if (std::fabs(az.x) < kLimit && std::fabs(az.y) < kLimit)
        ax = unit(cross(Vec3{0.0, 1.0, 0.0}, az));
    else
        ax = unit(cross(Vec3{0.0, 0.0, 1.0}, az));
    ay = unit(cross(az, ax));
}

} // namespace dxf

namespace dxf {

// The codes are those of unitName: 1 is Zoll and 2 is Fuß, so a length of 2 in a drawing with code
// 2 is 609.6 mm.
double millimetresPerUnit(const Drawing& drawing) {
    switch (drawing.insUnits) {
    case 1: return 25.4;
    case 2: return 304.8;
    default: return 1.0;
    }
}

// The code is the index into the table, so the order of the names must not change. 0 and negative
// codes give an empty name; a code behind the last entry, 20, is shown by number, as in "Einheit
// 21".
std::string unitName(int insUnits) {
    static constexpr const char* kNames[] = {"",           "Zoll",        "Fuß",          "Meilen",       "Millimeter",
                                             "Zentimeter", "Meter",       "Kilometer",    "Mikrozoll",    "Mil",
                                             "Yard",       "Ångström",    "Nanometer",    "Mikrometer",   "Dezimeter",
                                             "Dekameter",  "Hektometer",  "Gigameter",    "Astronomische Einheiten",
                                             "Lichtjahre", "Parsec"};
    if (insUnits < 0 || insUnits >= static_cast<int>(std::size(kNames)))
        return insUnits < 0 ? std::string() : "Einheit " + std::to_string(insUnits);
    return kNames[insUnits];
}

} // namespace dxf
