/*
 * Checks the chain's file functions by writing files into a fresh folder, comparing some byte for
 * byte with stored examples and reading them back. Hand-made ini texts cover what the writers do
 * not produce, such as missing keys, gaps and unusable names. The last test runs the small text
 * helpers over tables without touching a file. The golden comparisons pin section order, line ends
 * and encoding, so a deliberate change of format needs new example files.
 */
#include "autochain/common/ChainFiles.h"

#include "platform/codepage.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace chain;

namespace {

// The bytes are taken unconverted, so a comparison also covers encoding and line ends.
std::string golden(const std::string& name) { return platform::readFileBytes(fs::path(TEST_DATA_DIR) / name); }

class ChainFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so tests may run in parallel. It is
        // emptied first in case a killed run left files under the same name.
        dir = fs::temp_directory_path() / ("chainfiles_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Binary mode keeps the CR LF of the texts as written.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    fs::path dir;
};

// Mixes decimal commas and points, a non-ASCII layer name, a user-defined material and an air row,
// so that one round trip touches each conversion of the writer.
StoredAssignment sampleStored() {
    StoredAssignment s;
    s.rows = {{"ALU", "3", "Aluminium", "160", "0.9", "Feststoff"},
              {"Dämmung", "7", std::string(kUserDefinedMaterial), "0,035", ".9", "Feststoff"},
              {"LUFT", "5", "Luft ruhend", "0.025", "0.9", "Luft"}};
    s.air = {"10", "20", "30,5", "40"};
    s.tempAussen = "-10";
    s.tempInnen = "20,5";
    s.points = {{"1.50", "2.00"}, {"3,25", "4"}};
    return s;
}

// AssignmentRow has no comparison of its own, so a field added to it has to be added here, or the
// tests would not notice its loss.
bool sameRow(const AssignmentRow& a, const AssignmentRow& b) {
    return a.layer == b.layer && a.color == b.color && a.material == b.material && a.lambda == b.lambda &&
           a.emission == b.emission && a.type == b.type;
}

} // namespace

TEST_F(ChainFilesTest, StoredAssignmentRoundTripsGoldenBytes) {
    ASSERT_TRUE(writeStoredAssignment(path("a.ini"), sampleStored()));
    EXPECT_EQ(platform::readFileBytes(dir / "a.ini"), golden("stored.ini"));

    StoredAssignment back;
    ASSERT_TRUE(readStoredAssignment(path("a.ini"), back));
    ASSERT_EQ(back.rows.size(), 3u);
    // stored with a point, the user-defined material shown again as the choice entry
    EXPECT_TRUE(sameRow(back.rows[1], {"Dämmung", "7", std::string(kUserDefinedMaterial), "0.035", ".9", "Feststoff"}));
    // "Luft ruhend" comes back although the type is "Luft", because the stored assignment is
    // written without the air rule.
    EXPECT_TRUE(sameRow(back.rows[2], sampleStored().rows[2]));
    EXPECT_EQ(back.air.innenx, "30.5");
    EXPECT_EQ(back.air.ausseny, "20");
    EXPECT_EQ(back.tempInnen, "20.5");
    ASSERT_EQ(back.points.size(), 2u);
    // Stored as "3.25" after the comma was replaced; the "4" below gains its decimals only on
    // reading.
    EXPECT_EQ(back.points[1].x, "3.25");
    EXPECT_EQ(back.points[1].y, "4.00");

    // a second write of what was read gives the same bytes apart from the reformatted points
    ASSERT_TRUE(writeStoredAssignment(path("b.ini"), back));
    // A separate example, since the points now carry two decimals: the "4" of the first file is
    // "4.00" here.
    EXPECT_EQ(platform::readFileBytes(dir / "b.ini"), golden("stored_reread.ini"));
}

TEST_F(ChainFilesTest, StoredAssignmentReaderDefaultsCaseAndFrames) {
    // written by another hand: lower-case names, frame entries, missing keys, a gap in the points
    put("d.ini", "[layers]\r\n0=TALU_ZRAHMEN\r\n1=Glas\r\n2=TARNIX_DRAWINGFRAME\r\n3=Holz\r\n"
                 "[Material]\r\n1=n\\a\r\n3=Fichte\r\n[luft]\r\nInnenx=5\r\n"
                 "[oft]\r\nx1=1\r\ny1=2\r\nx2=3\r\ny3=4\r\n");
    StoredAssignment s;
    ASSERT_TRUE(readStoredAssignment(path("d.ini"), s));
    // Four LAYERS keys, two of them frames with either spelling, leave the entries "1" and "3".
    ASSERT_EQ(s.rows.size(), 2u);
    // Material "1" is the stored mark and is shown as the choice text; colour, lambda, emission
    // and type are missing and take their defaults.
    EXPECT_TRUE(sameRow(s.rows[0], {"Glas", "1", std::string(kUserDefinedMaterial), "1", "0.8", "feststoff"}));
    EXPECT_TRUE(sameRow(s.rows[1], {"Holz", "1", "Fichte", "1", "0.8", "feststoff"}));
    EXPECT_EQ(s.air.innenx, "5");
    EXPECT_EQ(s.air.aussenx, "");
    EXPECT_EQ(s.tempAussen, "-5");
    EXPECT_EQ(s.tempInnen, "20");
    // x2 lacks its y2, so the list ends there and the lone y3 is not looked at.
    ASSERT_EQ(s.points.size(), 1u);
    EXPECT_EQ(s.points[0].x, "1.00");

    // Filled beforehand, so that a reader that cleared its output before finding no file would
    // fail the check.
    StoredAssignment untouched = sampleStored();
    EXPECT_FALSE(readStoredAssignment(path("missing.ini"), untouched));
    EXPECT_EQ(untouched.rows.size(), 3u);
}

// Stored points the editor cannot take as numbers: each stays a point of its own, the ones after
// it are read, and writing back keeps them all; only a missing coordinate (or -99) ends the list.
TEST_F(ChainFilesTest, StoredPointsThatAreNoNumbersAreKeptAndTheNextOnesRead) {
    struct Case {
        std::string first;  // x1 and y1 as stored
        SurfacePoint shown; // as the editor shows and writes it back
    } cases[] = {
        {"x1=\r\ny1=", {"", ""}},
        {"x1=nan\r\ny1=5", {"nan", "5.00"}},
        {"x1=inf\r\ny1=-inf", {"inf", "-inf"}},
        {"x1=0x10\r\ny1=2", {"0x10", "2.00"}},
        {"x1=12abc\r\ny1=3", {"12abc", "3.00"}},
        {"x1=\r\ny1=7", {"", "7.00"}},
        // beyond a double's range
        {"x1=1e309\r\ny1=-1e999", {"1e309", "-1e999"}},
        {"x1=" + std::string(400, '9') + "\r\ny1=1e-400", {std::string(400, '9'), "0.00"}},
    };
    // Each case sets the first point only; the points behind it show that reading went on. Values
    // too large for a double stay as text, while 1e-400 is taken as a number and shown as "0.00".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        put("p.ini",
            "[LAYERS]\r\n0=A\r\n[OFT]\r\n" + c.first + "\r\nx2=300\r\ny2=50.5\r\nx3=1,5\r\ny3=2\r\nx4=9\r\n");
        StoredAssignment s;
        ASSERT_TRUE(readStoredAssignment(path("p.ini"), s));
        ASSERT_EQ(s.points.size(), 3u); // x4 without y4 ends the list
        EXPECT_EQ(s.points[0].x, c.shown.x);
        EXPECT_EQ(s.points[0].y, c.shown.y);
        EXPECT_EQ(s.points[1].x, "300.00");
        EXPECT_EQ(s.points[1].y, "50.50");
        EXPECT_EQ(s.points[2].x, "1.50");
        // The second pass shows that nothing is lost or altered by saving: the texts that are no
        // numbers go through normalizeDecimal unchanged, and numbers already have two decimals.
        ASSERT_TRUE(writeStoredAssignment(path("back.ini"), s));
        StoredAssignment again;
        ASSERT_TRUE(readStoredAssignment(path("back.ini"), again));
        ASSERT_EQ(again.points.size(), 3u);
        EXPECT_EQ(again.points[0].x, c.shown.x);
        EXPECT_EQ(again.points[0].y, c.shown.y);
    }
    // the end marker of the list
    put("end.ini", "[OFT]\r\nx1=1\r\ny1=2\r\nx2=-99\r\ny2=5\r\nx3=1\r\ny3=2\r\n");
    StoredAssignment s;
    ASSERT_TRUE(readStoredAssignment(path("end.ini"), s));
    // The x2 of -99 drops the second point, and the complete third one behind it is not read.
    EXPECT_EQ(s.points.size(), 1u);
}

// The run reads every point while either coordinate is there, and the missing one as -99.
TEST_F(ChainFilesTest, RunReadsSurfacePointsUntilBothKeysAreMissing) {
    put("z.ini", "[OFT]\r\nx1=\r\ny1=\r\nx2=nan\r\ny2=1\r\nY3=4\r\nx5=1\r\ny5=1\r\n");
    const std::vector<SurfacePoint> p = readRunSurfacePoints(path("z.ini"));
    // The blank first point and the "nan" count, and Y3 alone is enough for the third. Both keys
    // of the fourth are missing, so x5 and y5 are not reached.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].x, "");
    EXPECT_EQ(p[1].x, "nan");
    EXPECT_EQ(p[2].x, "-99");
    EXPECT_EQ(p[2].y, "4");
    EXPECT_TRUE(readRunSurfacePoints(path("none.ini")).empty());
}

TEST_F(ChainFilesTest, AssignmentFileGoldenBytesAndTheRunsReading) {
    AssignmentFile a;
    a.frameColor = "2";
    a.rows = sampleStored().rows;
    // An air type in capitals together with the user-defined material, to test which of the two
    // rules in materialValue goes first.
    a.rows.push_back({"Stahl", "1", std::string(kUserDefinedMaterial), "50", "0.3", "LUFT"});
    a.air = sampleStored().air;
    a.tempAussen = "-5";
    a.tempInnen = "20,5";
    a.rse = "0.04";
    a.rsi1 = "0,13";
    // The blank second point has to survive the writing as two empty keys.
    a.points = {{"1.5", "2"}, {"", ""}};
    ASSERT_TRUE(writeAssignmentFile(path("zuordnung.ini"), a));
    EXPECT_EQ(platform::readFileBytes(dir / "zuordnung.ini"), golden("zuordnung.ini"));

    RunAssignment r;
    ASSERT_TRUE(readRunAssignment(path("zuordnung.ini"), r));
    EXPECT_EQ(r.tempInnen, 20.5); // typed with a comma, read as typed, not as 20
    EXPECT_EQ(r.rsi, 0.13);
    // The frame at "0" and four rows behind it, so rows[i] is found as layers[i + 1].
    ASSERT_EQ(r.layers.size(), 5u);
    EXPECT_EQ(r.layers[0].file, "TARNIX_DRAWINGFRAME2.dxf");
    EXPECT_EQ(r.layers[0].material, "ZRAHMEN");
    // Written as "0" and raised by the reader.
    EXPECT_EQ(r.layers[0].leitf, 0.001);
    EXPECT_EQ(r.layers[2].file, "Dämmung7.dxf");
    EXPECT_EQ(r.layers[2].material, "n\\a");
    EXPECT_EQ(r.layers[2].leitf, 0.035);
    // The same row held "Luft ruhend" in the stored assignment; here the air rule has replaced it.
    EXPECT_EQ(r.layers[3].material, "Luft 10077-2 (Auto)");
    EXPECT_EQ(r.layers[4].material, "n\\a"); // user-defined wins over the air rule
    EXPECT_EQ(r.layers[4].type, "LUFT");
    EXPECT_EQ(r.innenx, 30.5);
    ASSERT_EQ(r.points.size(), 2u);
    // An empty text rather than "-99" shows that the key was there and blank.
    EXPECT_EQ(r.points[1].x, "");
    EXPECT_TRUE(r.badFile.empty());
}

TEST_F(ChainFilesTest, RunReaderDefaultsListEndAndHostileNames) {
    put("z.ini", "[files]\r\n0=a.dxf\r\n1=b.dxf\r\n2=ENDE\r\n3=c.dxf\r\n[Leitf]\r\n1=-3\r\n1=x\r\n"
                 "[OFT]\r\nx1=4\r\nx3=5\r\n");
    RunAssignment r;
    ASSERT_TRUE(readRunAssignment(path("z.ini"), r));
    // The "ENDE" at "2" stops the list, so "c.dxf" behind it is not taken.
    ASSERT_EQ(r.layers.size(), 2u);
    // Raised from a value that is not above 0.
    EXPECT_EQ(r.layers[1].leitf, 0.001);
    EXPECT_EQ(r.layers[1].material, "ENDE");
    EXPECT_EQ(r.layers[1].type, "0");
    EXPECT_EQ(r.tempAussen, -5.0);
    EXPECT_EQ(r.aussenx, -1.0);
    EXPECT_EQ(r.rse, 0.04);
    // x1 without y1 still makes a point. Neither key of the second is there, so x3 is not reached.
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].y, "-99");

    std::string many = "[FILES]\r\n";
    for (int i = 0; i < 60; ++i) many += std::to_string(i) + "=L" + std::to_string(i) + ".dxf\r\n";
    put("many.ini", many);
    ASSERT_TRUE(readRunAssignment(path("many.ini"), r));
    // Sixty entries are offered, and "0" to "49" are taken.
    EXPECT_EQ(r.layers.size(), 50u);

    // Names with a separator of either kind, the parent folder itself and one with a tab. Each
    // stands behind a good entry, to show that the layers before it are kept.
    for (const char* bad : {"..\\..\\etc\\passwd", "../x.dxf", "sub/x.dxf", "..", "a\tb.dxf"}) {
        put("bad.ini", std::string("[FILES]\r\n0=ok.dxf\r\n1=") + bad + "\r\n");
        // The reading itself succeeds; the refusal is left to the caller, who finds the name in
        // badFile. `r` still held fifty layers, so the count of one also shows that the old
        // content is replaced.
        ASSERT_TRUE(readRunAssignment(path("bad.ini"), r));
        EXPECT_EQ(r.badFile, bad);
        EXPECT_EQ(r.layers.size(), 1u);
    }
    EXPECT_FALSE(readRunAssignment(path("none.ini"), r));
}

TEST_F(ChainFilesTest, LayerListRoundTrip) {
    const std::vector<LayerListEntry> entries = {{"TALU_ZRAHMEN", "7"}, {"ALU", "3"}, {"Dämmung", "256"}};
    ASSERT_TRUE(writeLayerList(path("layers.ini"), entries));
    EXPECT_EQ(platform::readFileBytes(dir / "layers.ini"), golden("layers.ini"));
    const auto back = readLayerList(path("layers.ini"));
    // The frame entry comes back too, since readLayerList does not filter.
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].layer, "Dämmung");
    EXPECT_EQ(back[2].color, "256");

    put("short.ini", "[Layers]\r\n0=A\r\n1=B\r\n[colors]\r\n0=1\r\n");
    const auto s = readLayerList(path("short.ini"));
    ASSERT_EQ(s.size(), 2u);
    // LAYERS gives the count of two, and the missing colour reads as empty. The section names in
    // another case are found all the same.
    EXPECT_EQ(s[1].color, "");
    EXPECT_TRUE(readLayerList(path("none.ini")).empty());

    ASSERT_TRUE(writeLayerList(path("empty.ini"), {}));
    // An empty list has to leave a file behind, so that it differs from a list that was not
    // written.
    EXPECT_TRUE(fs::exists(dir / "empty.ini"));
    EXPECT_TRUE(readLayerList(path("empty.ini")).empty());
}

TEST_F(ChainFilesTest, MaterialListDefaultsAndLimit) {
    const auto m = readMaterialList((fs::path(TEST_DATA_DIR) / "isomat.ini").string());
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Name, "Aluminium");
    EXPECT_EQ(m[0].Typ, "feststoff");
    EXPECT_EQ(m[1].Name, "Dämmung 035");
    EXPECT_EQ(m[1].Leitfaehigkeit, "0.035");
    // Name, conductivity and emission equal the reader's defaults, while the type "Luft" differs
    // from its default "feststoff".
    EXPECT_EQ(m[2].Name, "material");
    EXPECT_EQ(m[2].Leitfaehigkeit, "1");
    EXPECT_EQ(m[2].Emission, "0.8");
    EXPECT_EQ(m[2].Typ, "Luft");

    std::string big = "[Materialien]\r\n";
    for (int i = 0; i < 600; ++i) big += std::to_string(i) + "=M" + std::to_string(i) + "\r\n";
    put("big.ini", big);
    // The keys "0" to "500" are read and the other 99 are left.
    EXPECT_EQ(readMaterialList(path("big.ini")).size(), 501u);
    EXPECT_TRUE(readMaterialList(path("none.ini")).empty());
}

TEST(ChainHelpers, Tables) {
    struct { const char* in; const char* out; } decimals[] = {
        {"0,13", "0.13"}, {"-5,5", "-5.5"}, {"0.13", "0.13"}, {"20", "20"}, {",5", ".5"},
        {"1,2,3", "1,2,3"}, {"abc,d", "abc,d"}, {"", ""}, {".", "."}};
    // The input is printed with a failure, since the line alone does not tell which entry of the
    // table it was.
    for (const auto& c : decimals) EXPECT_EQ(normalizeDecimal(c.in), c.out) << c.in;

    struct { const char* in; const char* out; } inis[] = {
        {"C:\\p\\a.dxf", "C:\\p\\a.ini"}, {"/x/a.b/c", "/x/a.b/c.ini"}, {"a.DXF", "a.ini"}, {"", ".ini"},
        {"/x/a.tar.dxf", "/x/a.tar.ini"}};
    // The folder with a dot in its name and the name with two dots check that the cut is made at
    // the last dot of the file name alone.
    for (const auto& c : inis) EXPECT_EQ(drawingIniPath(c.in), c.out) << c.in;

    struct { const char* name; bool ok; } names[] = {
        {"ALU3.dxf", true}, {"a..b.dxf", true}, {"..", false}, {".", false}, {"", false},
        {"a/b.dxf", false}, {"a\\b.dxf", false}, {"a\nb", false}, {"a\x7f", false}};
    // "a..b.dxf" is allowed, because two dots matter only when they are the whole name.
    for (const auto& c : names) EXPECT_EQ(isWorkFolderFileName(c.name), c.ok) << c.name;

    EXPECT_TRUE(isFrameLayer("TALU_ZRAHMEN"));
    // Frame names are compared with case, while the keys below are not; "ärger1" shows that
    // folding goes beyond ASCII.
    EXPECT_FALSE(isFrameLayer("talu_zrahmen"));
    EXPECT_TRUE(layerKeysEqual(layerKey("alu", "3"), "ALU3"));
    EXPECT_TRUE(layerKeysEqual("ärger1", "ÄRGER1"));

    EXPECT_TRUE(isConverterDrawing(converterMarker() + "  0\r\nEOF\r\n"));
    EXPECT_TRUE(isConverterDrawing("999\nTARNIX DXF 1\n"));
    // The text matches as far as it goes, but a "2" follows where the line end has to be.
    EXPECT_FALSE(isConverterDrawing("999\r\nTARNIX DXF 12\r\n"));
    EXPECT_FALSE(isConverterDrawing("  0\r\nSECTION\r\n"));
}
