/*
 * Runs drawings through the converter and checks what comes out, from small DXF texts held in
 * strings up to the finished program and its exit codes. Tests that need files on disk get a
 * folder of their own and call convertDrawing or the program; the others feed dxf::readDrawing and
 * splitDrawing, or call axisSteps and cleanLayerName directly. Files written to disk are judged
 * through a small imitation of the thermal program's import, which returns the layers and lines
 * that import would see. Expected coordinates are in 1/100 mm and relative to the common origin,
 * so they depend on the frame: a drawing without a frame layer is shifted right by kFrameMargin.
 */
#include "outside/dxfconvert/DxfConvert.h"
#include "outside/dxfreader/curves.h"

#include "autochain/common/ChainFiles.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace dxfconvert;

namespace {

// The thermal program's import: the file is read in pieces of at most 19 characters (the rest of
// a line up to its line feed), every test compares the start of a piece; group codes only in
// their right-aligned form; coordinates with a point or a comma, rounded to 1/100 mm.
struct ImportedLine {
    // Ends in a blank where the line feed stood, so the layer "ALU" appears here as "ALU ".
    std::string layer;
    long x1, y1, x2, y2;
};

struct Import {
    // Stays false when the pieces run out before the end marker, for instance when a LINE lacks
    // one of its coordinates and the search for it consumes the rest of the text.
    bool reachedEof = false;
    std::vector<std::string> layers;
    std::vector<ImportedLine> lines;
};

// Hands out the text in the pieces the import would see. A line of more than 19 characters comes
// back as several pieces, so the tail of a long value can be mistaken for a group code or a
// keyword.
class PieceReader {
public:
    explicit PieceReader(std::string text) {
        // Only a carriage return directly before a line feed is dropped, as reading in text mode
        // does on Windows; a lone one stays part of the text.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) m_text += text[i];
    }
    bool next(std::string& piece) {
        if (m_pos >= m_text.size()) return false;
        std::size_t end = m_text.find('\n', m_pos);
        // The line feed counts as part of the piece, so a line of 18 characters still fits into
        // one piece, while one of 19 leaves its line feed behind as a piece of its own.
        end = end == std::string::npos ? m_text.size() : end + 1;
        const std::size_t len = std::min<std::size_t>(end - m_pos, 19);
        piece = m_text.substr(m_pos, len);
        m_pos += len;
        return true;
    }
    void rewind() { m_pos = 0; }

private:
    std::string m_text;
    std::size_t m_pos = 0;
};

bool starts(const std::string& piece, const char* text) { return piece.rfind(text, 0) == 0; }

// Turns a value into whole 1/100 mm: "12,34" becomes 12.34 and then 1234. Text that is no number
// gives 0, because atof reports no error.
long coordinate(std::string v) {
    for (char& c : v)
        if (c == ',') c = '.';
    const double mm = std::round(std::atof(v.c_str()) * 100.0) / 100.0;
    return static_cast<long>(std::lround(mm * 100.0));
}

Import importLikeTarnix(const std::string& bytes) {
    Import im;
    PieceReader r(bytes);
    std::string piece;
    // Overwrites the last character, normally the line feed, with a blank. The piece must not be
    // empty, which holds because next returns true only with at least one character.
    auto layerName = [](std::string p) {
        p.back() = ' ';
        return p;
    };
    // The first pass collects the layer names, each once and in order of appearance. It looks at
    // the whole text up to the end marker and not only at the entities, so a group 8 in any
    // section would add a layer.
    while (r.next(piece) && !starts(piece, "EOF"))
        if (starts(piece, "  8") && r.next(piece)) {
            const std::string name = layerName(piece);
            if (std::find(im.layers.begin(), im.layers.end(), name) == im.layers.end()) im.layers.push_back(name);
        }
    // The second pass needs the text from its start again, since the first one has read up to the
    // end marker.
    r.rewind();
    while (r.next(piece)) {
        if (starts(piece, "EOF")) {
            im.reachedEof = true;
            break;
        }
        if (!starts(piece, "ENTITIES")) continue;
        while (r.next(piece) && !starts(piece, "ENDSEC")) {
            if (!starts(piece, "LINE")) continue;
            ImportedLine l{};
            // Tests the current piece before it reads on and puts the value into a variable of its
            // own, so piece still holds the group code afterwards. The search runs forward only:
            // the groups must follow in the order 8, 10, 20, 11, 21, and one out of order would be
            // taken from a later entity.
            auto await = [&](const char* code, std::string& value) {
                while (!starts(piece, code))
                    if (!r.next(piece)) return false;
                return r.next(value);
            };
            std::string v;
            // A failed search means that the pieces are used up. The break leaves only the inner
            // loop; the outer one then finds nothing more either, and reachedEof stays false.
            if (!await("  8", v)) break;
            l.layer = layerName(v);
            if (!await(" 10", v)) break;
            l.x1 = coordinate(v);
            if (!await(" 20", v)) break;
            l.y1 = coordinate(v);
            if (!await(" 11", v)) break;
            l.x2 = coordinate(v);
            if (!await(" 21", v)) break;
            l.y2 = coordinate(v);
            im.lines.push_back(l);
        }
    }
    return im;
}

struct Seg {
    long x1, y1, x2, y2;
    bool operator<(const Seg& o) const {
        return std::tie(x1, y1, x2, y2) < std::tie(o.x1, o.y1, o.x2, o.y2);
    }
    bool operator==(const Seg& o) const = default;
};

// Puts the smaller end point first, by x and then by y, so that a line compares equal whichever
// way it was drawn: (5, 0) to (1, 0) becomes (1, 0) to (5, 0).
Seg ordered(long x1, long y1, long x2, long y2) {
    if (std::tie(x2, y2) < std::tie(x1, y1)) return {x2, y2, x1, y1};
    return {x1, y1, x2, y2};
}

// Every end point of a closed outline is shared by an even number of lines.
bool closedChains(const std::vector<ImportedLine>& lines) {
    std::map<std::pair<long, long>, int> ends;
    for (const auto& l : lines) {
        ++ends[{l.x1, l.y1}];
        ++ends[{l.x2, l.y2}];
    }
    // An empty list passes too, so a caller has to check separately that there are lines at all.
    return std::all_of(ends.begin(), ends.end(), [](const auto& e) { return e.second % 2 == 0; });
}

// Gives each test an empty folder. The process number and the test's name are in the folder name
// so that tests running at the same time do not delete each other's files.
class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("dxfconvert_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process number may have left, since the tests
        // compare complete folder listings.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const std::string& name) const { return platform::readFileBytes(dir / "data" / name); }
    fs::path dir;
};

const std::string kFixture = std::string(TEST_DATA_DIR) + "/section.dxf";

} // namespace

TEST_F(ConverterTest, SplitsLayersColoursCurvesAndBlocksIntoImportableDrawings) {
    const SplitResult r = convertDrawing(kFixture, (dir / "data").string());
    ASSERT_TRUE(r.ok) << r.error;

    const auto list = chain::readLayerList((dir / "data" / "layers.ini").string());
    std::vector<std::string> keys;
    for (const auto& e : list) keys.push_back(e.layer + "|" + e.color);
    // The same layer in two colours makes two entries and two drawings. The frame is in the list
    // because the drawing brings its own frame layer.
    EXPECT_EQ(keys, (std::vector<std::string>{"ALU|3", "ALU|4", "DAEMMUNG|5", "BLK|6", "TALU_ZRAHMEN|1"}));

    std::set<std::string> files;
    for (const auto& f : fs::directory_iterator(dir / "data")) files.insert(f.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"layers.ini", "ALU3.dxf", "ALU4.dxf", "DAEMMUNG5.dxf", "BLK6.dxf",
                                             "TALU_ZRAHMEN1.dxf"}));

    // straight lines, the frame giving the common origin (90, 190), the block turned and scaled
    const std::map<std::string, std::set<Seg>> straight = {
        {"ALU3.dxf", {ordered(1000, 1000, 6000, 1000), ordered(10000, 11000, 11000, 11000)}},
        {"ALU4.dxf", {ordered(1000, 1000, 1000, 6000)}},
        {"BLK6.dxf", {ordered(11000, 11000, 11000, 13000)}},
        {"TALU_ZRAHMEN1.dxf", {ordered(0, 0, 12000, 0)}},
    };
    for (const auto& [file, expected] : straight) {
        const std::string bytes = read(file);
        EXPECT_TRUE(chain::isConverterDrawing(bytes)) << file;
        const dxf::ReadResult again = dxf::readDrawing(bytes); // also an ordinary DXF drawing
        ASSERT_TRUE(again.ok()) << file;
        EXPECT_TRUE(again.drawing->warnings.empty()) << file;
        // The set further down swallows duplicates, so the number of entities is compared here to
        // catch a line written twice.
        EXPECT_EQ(again.drawing->entities.size(), expected.size()) << file;
        const Import im = importLikeTarnix(bytes);
        EXPECT_TRUE(im.reachedEof) << file;
        std::set<Seg> got;
        for (const auto& l : im.lines) got.insert(ordered(l.x1, l.y1, l.x2, l.y2));
        EXPECT_EQ(got, expected) << file;
    }

    // the closed polyline with its half circle and the quarter arc
    const Import im = importLikeTarnix(read("DAEMMUNG5.dxf"));
    EXPECT_EQ(im.layers, std::vector<std::string>{"DAEMMUNG "});
    std::vector<ImportedLine> outline, arc;
    // Height tells the two shapes apart: the half circle round (30, 20) mm ends at y = 3000,
    // whereas the quarter arc round (60, 60) mm starts at y = 6000. The comparison is strict so
    // that the top of the half circle stays with the outline.
    for (const auto& l : im.lines) (std::max(l.y1, l.y2) > 3000 ? arc : outline).push_back(l);
    EXPECT_TRUE(closedChains(outline));
    EXPECT_GT(outline.size(), 8u); // the half circle is several chords
    long maxX = 0;
    for (const auto& l : outline) {
        maxX = std::max({maxX, l.x1, l.x2});
        for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
            EXPECT_GE(x, 1000);
            if (x > 3000) { // on the stairs along the half circle round (30, 20) mm, radius 10 mm
                // The allowed distance is one step of the stairs plus 1/100 mm for rounding.
                EXPECT_NEAR(std::hypot(x - 3000.0, y - 2000.0), 1000.0, kStepLength + 1.0);
            }
        }
    }
    // Centre 3000 plus radius 1000: the outermost point of the half circle must be met exactly,
    // not cut off by a chord.
    EXPECT_EQ(maxX, 4000);
    ASSERT_FALSE(arc.empty());
    std::map<std::pair<long, long>, int> arcEnds;
    for (const auto& l : arc) {
        ++arcEnds[{l.x1, l.y1}];
        ++arcEnds[{l.x2, l.y2}];
        // stairs along the axes that keep within a step of the arc
        EXPECT_TRUE(l.x1 == l.x2 || l.y1 == l.y2);
        for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}})
            EXPECT_NEAR(std::hypot(x - 6000.0, y - 6000.0), 1000.0, kStepLength + 1.0);
    }
    // Inside an unbroken chain every point joins two lines, so a count of 1 marks a free end. The
    // arc must end exactly at 0 and 90 degrees; a missing point would read as 0.
    EXPECT_EQ(arcEnds[std::make_pair(7000L, 6000L)], 1);
    EXPECT_EQ(arcEnds[std::make_pair(6000L, 7000L)], 1);

    EXPECT_TRUE(std::any_of(r.notes.begin(), r.notes.end(), [](const std::string& n) { return n.find("TEXT") != std::string::npos; }));
}

// Layer names that hold paths, forbidden characters or look-alikes must each still give one
// drawing in the work folder. File names are layer plus colour, so different pairs can meet: "A1"
// in colour 1 and "A" in colour 11 would both be A11.dxf. The order of the table matters, as the
// checks at the end pick entries by index.
TEST_F(ConverterTest, HostileAndCollidingLayerNamesStayInsideTheWorkFolder) {
    std::string dxf = "  0\nSECTION\n  2\nENTITIES\n";
    const std::vector<std::pair<std::string, int>> layers = {
        {"../../escape", 1}, {"..\\..\\escape", 2}, {"/abs/path", 3}, {"a\tb\x01", 4},
        {" .hidden ", 5},    {"Alu", 3},           {"ALU", 3},        {"A1", 1},
        {"A", 11},           {"TALU_ZRAHMEN", 7},  {"talu_zrahmen", 7}, {"x:y*z?\"<>|", 1},
        {"Umlaut\xc3\xa4\xe2\x82\xac\xe4\xb8\xad", 2}, {"Ein sehr langer Layername mit 10 drin", 9}};
    // Each line runs from x = 0 to 10 mm at the height of its colour number. One of the layers is
    // the frame, so no margin is added and the right end is expected at 1000.
    for (const auto& [name, color] : layers)
        dxf += "  0\nLINE\n  8\n" + name + "\n 62\n" + std::to_string(color) + "\n 10\n0\n 20\n" + std::to_string(color) +
               "\n 11\n10\n 21\n" + std::to_string(color) + "\n";
    dxf += "  0\nENDSEC\n  0\nEOF\n";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the converter opens it.
    std::ofstream(dir / "hostile.dxf", std::ios::binary) << dxf;

    fs::create_directories(dir / "data");
    const SplitResult r = convertDrawing((dir / "hostile.dxf").string(), (dir / "data").string());
    ASSERT_TRUE(r.ok) << r.error;

    // nothing beside the work folder but the drawing itself
    std::set<std::string> outside;
    for (const auto& f : fs::recursive_directory_iterator(dir))
        if (f.path().parent_path() != dir / "data") outside.insert(f.path().filename().string());
    EXPECT_EQ(outside, (std::set<std::string>{"data", "hostile.dxf"}));

    const auto list = chain::readLayerList((dir / "data" / "layers.ini").string());
    // No layer may be lost or merged with another. This has to stop the test on failure, because
    // the code below indexes the list up to entry 12.
    ASSERT_EQ(list.size(), layers.size());
    std::set<std::string> folded;
    for (const auto& e : list) {
        const std::string file = chain::layerKey(e.layer, e.color) + ".dxf";
        EXPECT_TRUE(chain::isWorkFolderFileName(file)) << file;
        EXPECT_EQ(file.find(".."), std::string::npos) << file;
        EXPECT_NE(file.front(), '.');
        ASSERT_TRUE(fs::is_regular_file(dir / "data" / file)) << file;
        const Import im = importLikeTarnix(read(file)); // long names must not spill into pieces
        EXPECT_TRUE(im.reachedEof) << file;
        ASSERT_EQ(im.lines.size(), 1u) << file;
        EXPECT_EQ(im.lines[0].x2, 1000) << file;
        // Names are compared with case folded, since Windows would treat Alu3.dxf and ALU3.dxf as
        // the same file and one drawing would overwrite the other.
        EXPECT_TRUE(folded.insert(platform::foldCaseUtf8(file)).second) << "twice: " << file;
    }
    EXPECT_EQ(list[5].layer, "Alu");
    // The layer that comes first keeps its name and the later one gets the suffix.
    EXPECT_EQ(list[6].layer, "ALU_2");
    EXPECT_EQ(list[8].layer, "A_2");
    EXPECT_EQ(list[9].layer, "TALU_ZRAHMEN");   // the frame keeps its name
    EXPECT_EQ(list[10].layer, "talu_zrahmen_2"); // the look-alike gives way
    // Windows-1252 has the umlaut and the euro sign, so both stay; the Chinese character is not in
    // it and becomes a single underscore, not one for each of its three bytes.
    EXPECT_EQ(list[12].layer, "Umlaut\xc3\xa4\xe2\x82\xac_");
    const auto reported = [&](const std::string& what) {
        return std::any_of(r.notes.begin(), r.notes.end(), [&](const std::string& n) { return n.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(reported("ALU_2"));
    EXPECT_TRUE(reported("../../escape"));
}

// Each forbidden character gives one underscore, so the length is kept: "a...b" becomes "a___b". A
// single dot inside a name stays, a leading one does not, and an empty name becomes "_".
TEST(CleanLayerName, Table) {
    struct { const char* in; const char* out; } cases[] = {
        {"ALU", "ALU"}, {"a/b\\c", "a_b_c"}, {"..", "__"}, {"a...b", "a___b"}, {"a.b", "a.b"}, {".x", "_x"},
        {"", "_"}, {" a b ", "_a b_"}, {"\"q\"", "_q_"}, {"Dämmung 0,035", "Dämmung 0,035"}, {"\x7f", "_"}};
    for (const auto& c : cases) EXPECT_EQ(cleanLayerName(c.in), c.out) << c.in;
    EXPECT_EQ(cleanLayerName(std::string(100, 'x')).size(), 64u);
}

TEST(SplitDrawing, RefusesWhatTheThermalProgramCannotTake) {
    // A text the reader refuses yields a default result with ok false and an empty error. Checks
    // of the error text therefore also show that the refusal came from splitDrawing.
    auto split = [](const std::string& text) {
        const dxf::ReadResult read = dxf::readDrawing(text);
        return read.ok() ? splitDrawing(*read.drawing) : SplitResult{};
    };
    // no geometry at all
    EXPECT_FALSE(split("  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\nA\n  1\nx\n  0\nENDSEC\n  0\nEOF\n").ok);

    // more grid lines than the thermal grid holds
    std::string many = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < 1000; ++i)
        many += "  0\nLINE\n  8\nA\n 10\n" + std::to_string(i) + "\n 20\n0\n 11\n" + std::to_string(i) + "\n 21\n5\n";
    many += "  0\nENDSEC\n  0\nEOF\n";
    const SplitResult tooMany = split(many);
    EXPECT_FALSE(tooMany.ok);
    EXPECT_NE(tooMany.error.find("Gitterlinien"), std::string::npos);

    // coordinates far apart: refused, never wrapped into negative numbers
    const SplitResult huge = split("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nA\n 10\n-1e300\n 20\n0\n 11\n1e300\n 21\n0\n"
                                   "  0\nENDSEC\n  0\nEOF\n");
    EXPECT_FALSE(huge.ok);
    EXPECT_NE(huge.error.find("größer"), std::string::npos);

    // a block that inserts itself ends instead of recursing for ever
    const std::string self =
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nS\n 10\n0\n 20\n0\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
        "  0\nINSERT\n  2\nS\n 10\n1\n 20\n1\n  0\nENDBLK\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\nA\n  2\nS\n 10\n0\n 20\n0\n  0\nENDSEC\n  0\nEOF\n";
    EXPECT_FALSE(split(self).ok);

    // the extrusion (0, 0, -1) mirrors an arc: centre x 10 becomes -10
    const SplitResult mirrored = split("  0\nSECTION\n  2\nENTITIES\n  0\nARC\n  8\nA\n 10\n10\n 20\n0\n 40\n5\n 50\n0\n 51\n180\n"
                                       "230\n-1\n  0\nLINE\n  8\nA\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n  0\nENDSEC\n  0\nEOF\n");
    // The indexing of drawings below relies on a successful result.
    ASSERT_TRUE(mirrored.ok) << mirrored.error;
    // without a frame layer the section moves right by the frame's margin
    const long m = static_cast<long>(kFrameMargin);
    // Starts at 1073741824, above kMaxCoordinate, so that any coordinate written replaces it.
    long minX = 1 << 30;
    for (const auto& s : mirrored.drawings[0].lines) minX = std::min<long>({minX, (long)s.x1, (long)s.x2});
    // The mirrored arc of radius 5 reaches from -15 to -5 and the line from 0 to 1, so the section
    // is 16 mm wide. Without the mirroring it would reach from 0 to 15.
    EXPECT_EQ(minX, m); // -15 .. 1 shifted to m .. m + 16
    long maxX = 0;
    for (const auto& s : mirrored.drawings[0].lines) maxX = std::max<long>({maxX, (long)s.x1, (long)s.x2});
    EXPECT_EQ(maxX, m + 1600);

    // its frame, not named in the layer list, leaves the margin on both sides and lies on the
    // section's lowest and highest points
    ASSERT_EQ(mirrored.drawings.size(), 2u);
    const LayerDrawing& frame = mirrored.drawings[1];
    EXPECT_EQ(frame.fileName, "TARNIX_DRAWINGFRAME.dxf");
    EXPECT_FALSE(frame.listed);
    std::set<Seg> sides;
    for (const auto& s : frame.lines) sides.insert(ordered(s.x1, s.y1, s.x2, s.y2));
    // The height is measured on the lines instead of being set to the radius, since the ends of
    // the chords need not meet the top of the arc exactly.
    long maxY = 0;
    for (const auto& s : mirrored.drawings[0].lines) maxY = std::max<long>({maxY, (long)s.y1, (long)s.y2});
    // Margin, section and margin again: 10000 + 1600 + 10000 = 21600.
    const long w = 2 * m + 1600;
    EXPECT_EQ(sides, (std::set<Seg>{ordered(0, 0, w, 0), ordered(w, 0, w, maxY), ordered(0, maxY, w, maxY),
                                    ordered(0, 0, 0, maxY)}));
}

// Oblique lines become stairs along the axes that start and end exactly where the line does, with
// no step longer than kStepLength, and keep close to the line.
TEST(SplitDrawing, ObliqueLinesBecomeStairs) {
    // Covers an even diagonal, a line falling in both directions, a nearly vertical one that moves
    // a single unit sideways over 1000, and one line along each axis.
    const Segment cases[] = {{0, 0, 300, 300}, {500, 100, 120, 7}, {0, 1000, 1, 0}, {10, 10, 10, 900}, {5, 5, 905, 5}};
    for (const Segment& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " - " + std::to_string(c.x2) + "," + std::to_string(c.y2));
        const std::vector<Segment> steps = axisSteps(c);
        ASSERT_FALSE(steps.empty());
        // A line along an axis must come back as one piece even when it is longer than
        // kStepLength, as both are here, so the step checks below do not apply to it.
        if (c.x1 == c.x2 || c.y1 == c.y2) {
            ASSERT_EQ(steps.size(), 1u);
            continue;
        }
        EXPECT_EQ(steps.front().x1, c.x1);
        EXPECT_EQ(steps.front().y1, c.y1);
        EXPECT_EQ(steps.back().x2, c.x2);
        EXPECT_EQ(steps.back().y2, c.y2);
        const double len = std::hypot(double(c.x2 - c.x1), double(c.y2 - c.y1));
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Segment& s = steps[i];
            EXPECT_TRUE(s.x1 == s.x2 || s.y1 == s.y2);
            EXPECT_LE(std::max(std::llabs(s.x2 - s.x1), std::llabs(s.y2 - s.y1)), kStepLength);
            if (i > 0) {
                EXPECT_TRUE(steps[i - 1].x2 == s.x1 && steps[i - 1].y2 == s.y1); // one unbroken line
            }
            // every corner lies within a step of the line
            const double dist = std::fabs(double(c.x2 - c.x1) * double(s.y2 - c.y1) - double(c.y2 - c.y1) * double(s.x2 - c.x1)) / len;
            EXPECT_LE(dist, double(kStepLength));
        }
    }
}

// Drawings as real CAD programs write them: paper space, ellipses and splines, declared units.
TEST(SplitDrawing, RealDrawingContent) {
    const std::string line = "  0\nLINE\n  8\nA\n 10\n10\n 20\n10\n 11\n20\n 21\n10\n";
    // The half axis along x is 10 mm and the ratio 0.5, so the full ellipse measures 20 by 10 mm.
    const std::string ellipse = "  0\nELLIPSE\n  8\nA\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n 40\n0.5\n 41\n0\n 42\n6.283185307179586\n";
    // With control points (0, 0), (5, 10) and (10, 0) the curve is highest at its middle, 0.5 * 10
    // = 5 mm, which is half the height of the middle control point; hence the expected 500.
    const std::string spline = "  0\nSPLINE\n  8\nA\n 71\n2\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n"
                               " 10\n0\n 20\n0\n 10\n5\n 20\n10\n 10\n10\n 20\n0\n";
    auto drawing = [](const std::string& header, const std::string& entities) {
        return (header.empty() ? std::string() : "  0\nSECTION\n  2\nHEADER\n" + header + "  0\nENDSEC\n") +
               "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
    };
    struct Case {
        const char* name;
        std::string text;
        // The test line is 10 units long: read as inches it gives 254 mm or 25400, as feet 3048 mm
        // or 304800, and 1000 for every other unit.
        std::int64_t width, height; // of layer A, 1/100 mm
        const char* note;           // a note that must be given, or ""
    } cases[] = {
        {"paper space neither joins nor moves the section",
         drawing("", line + "  0\nLINE\n  8\nA\n 67\n1\n 10\n-500\n 20\n-500\n 11\n500\n 21\n-500\n"), 1000, 0,
         "1 Objekt(e) im Papierbereich"},
        {"a full ellipse", drawing("", ellipse), 2000, 1000, ""},
        {"a rational-free quadratic spline", drawing("", spline), 1000, 500, ""},
        {"inches", drawing("  9\n$INSUNITS\n 70\n1\n", line), 25400, 0, "Zoll: in Millimeter"},
        {"feet", drawing("  9\n$INSUNITS\n 70\n2\n", line), 304800, 0, "Fuß: in Millimeter"},
        {"metres are read as millimetres, with a note", drawing("  9\n$INSUNITS\n 70\n6\n", line), 1000, 0,
         "Meter als Einheit an"},
        {"millimetres without a note", drawing("  9\n$INSUNITS\n 70\n4\n", line), 1000, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const dxf::ReadResult read = dxf::readDrawing(c.text);
        ASSERT_TRUE(read.ok());
        const SplitResult r = splitDrawing(*read.drawing);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_FALSE(r.drawings.empty());
        const LayerDrawing& a = r.drawings[0];
        EXPECT_EQ(a.layer, "A");
        // The maxima can start at 0 because no written coordinate is negative.
        std::int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = 0, maxY = 0;
        for (const Segment& s : a.lines) {
            minX = std::min({minX, s.x1, s.x2}), minY = std::min({minY, s.y1, s.y2});
            maxX = std::max({maxX, s.x1, s.x2}), maxY = std::max({maxY, s.y1, s.y2});
        }
        EXPECT_EQ(minX, kFrameMargin); // no frame layer: the made-up frame's margin on the left
        EXPECT_EQ(minY, 0);
        EXPECT_EQ(maxX, kFrameMargin + c.width);
        // Unlike the width, the height may be off by 1/100 mm, since the highest point of a curve
        // is subject to chords and rounding.
        EXPECT_NEAR(static_cast<double>(maxY), static_cast<double>(c.height), 1.0);
        std::string notes;
        for (const std::string& n : r.notes) notes += n + "\n";
        // A case without an expected note must not mention the unit at all; other notes are
        // allowed.
        if (*c.note) EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
        else EXPECT_EQ(notes.find("Einheit"), std::string::npos) << notes;
    }
}

// The order of the runs matters: the first has to succeed and leave a layer list, so that the
// failing run after it can show that the old list is removed.
TEST_F(ConverterTest, ProgramExitCodes) {
    // the program works in "data" beside itself
    fs::copy_file(DXF_PROGRAM, dir / "dxf");
    const std::string program = (dir / "dxf").string();
    auto run = [&](std::vector<std::string> args) { return platform::runProcessAndWait(program, args).exitCode; };
    EXPECT_EQ(run({kFixture, "/auto"}), 0);
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "layers.ini"));
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "DAEMMUNG5.dxf"));
    EXPECT_EQ(run({(dir / "missing.dxf").string(), "/auto"}), 1);
    EXPECT_FALSE(fs::exists(dir / "data" / "layers.ini")); // no list of an earlier drawing stays
    std::ofstream(dir / "junk.dxf") << "this is no drawing\n";
    EXPECT_EQ(run({(dir / "junk.dxf").string(), "/auto"}), 1);
    // Without a drawing the program prints its usage and returns 2, which keeps a wrong call apart
    // from a drawing that failed.
    EXPECT_EQ(run({}), 2);
}
