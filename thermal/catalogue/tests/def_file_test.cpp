// Fields, records, line builders, variant names and the definition files themselves.
#include <gtest/gtest.h>

#include "thermal/catalogue/czkw.h"
#include "thermal/catalogue/tests/detail_fixture.h"

using namespace catalogue_testing;

// Checks the script format from single fields up to whole files: reading and replacing fields,
// finding and removing records, building lines, variant names, file access and rounded results.
// The lower cases work on plain strings and line lists; only the file case needs a folder and an
// engine, whose log it reads for the messages. Much of it is tables of input and expected text, so
// a new edge case is usually one more entry.
TEST(DefFields, FieldsAreTheTrimmedTextsBetweenSeparators) {
    // Fields count from 1, and a field exists only when a separator closes it: "M;Beton" has no
    // field 2 and the unclosed "rest" is no field 6. Number 0 and numbers past the end give an
    // empty text.
    struct Case {
        const char* zeile;
        int n;
        const char* feld;
    } cases[] = {
        {"M;Beton;;", 1, "M"}, {"M;Beton;;", 2, "Beton"}, {"M;Beton;;", 3, ""},
        {"M;Beton", 2, ""},    {" L ;0.04;", 1, "L"},     {"L;0.04;", 3, ""},
        {"L;0.04;", 0, ""},    {"D;80;;4;", 4, "4"},      {"Q;1;2;3;4;rest", 6, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDefField(c.zeile, c.n), c.feld) << c.zeile << " field " << c.n;
}

TEST(DefFields, SetFieldReplacesOnlyThatField) {
    EXPECT_EQ(SetDefField("D;80;;", 2, "100.00"), "D;100.00;;");
    // The blanks around 80 stay: reading trims a field, but replacing one leaves its neighbours as
    // they are.
    EXPECT_EQ(SetDefField("D; 80 ;-100;1;", 3, "5"), "D; 80 ;5;1;");
    // a field past the end is appended with its separators
    EXPECT_EQ(SetDefField("L;", 3, "x"), "L;;x;");
    // Field 1 names the kind of record and cannot be replaced; the line comes back unchanged.
    EXPECT_EQ(SetDefField("L;1;", 1, "x"), "L;1;");
}

TEST(DefRecords, FindAndRemoveKeepTheOrderOfTheRest) {
    CDefLines z = {"M;A;a;",           "",         "PSI;0.1;",    "U;1;0;0.00;",
                   "M;B;b;eingefügt;", "TI;20.0;", "U;2;0;0.00;", " "};
    EXPECT_EQ(FindRecord(z, "U", 2), "U;2;0;0.00;");
    EXPECT_EQ(FindRecord(z, "U", 3), "");
    // The number is the position among records of the same kind, not a field value: this is the
    // second M line.
    EXPECT_EQ(FindRecord(z, "M", 2), "M;B;b;eingefügt;");
    // The three calls remove different lines: first PSI and TI, then the M line marked eingefügt,
    // last the empty line and the one holding a blank.
    RemoveResultLines(z);
    RemoveInsertedLines(z);
    RemoveEmptyLines(z);
    EXPECT_EQ(z, (CDefLines{"M;A;a;", "U;1;0;0.00;", "U;2;0;0.00;"}));
    // The name is field 4 of the O record with .f2d exchanged for .def; without an O record it is
    // empty.
    EXPECT_EQ(GetObjectDefName({"M;A;", "O;1;2;teil.f2d;"}), "teil.def");
    EXPECT_EQ(GetObjectDefName({"M;A;"}), "");
}

TEST(DefRecords, LineBuildersWriteTheFieldsInOrder) {
    EXPECT_EQ(MakeWidthDefLine(0, 3, 5, 3, "12.5", 0), "B;0;3;5;3;12.5;0;");
    EXPECT_EQ(MakeHeightDefLine(1, 0, 1, 4, "0", 1), "H;1;0;1;4;0;1;");
    // The split size is a number and gets two decimals, while the width and height above are texts
    // and pass through unchanged.
    EXPECT_EQ(MakeSplitDefLine(0, 0, 2, 2, 50), "S;0;0;2;2;50.00;");
    EXPECT_EQ(MakePictureDefLine(0, 1, 2, 3), "P;0;1;2;3;");
    EXPECT_EQ(MakeFrsiDefLine(0, 1, 2, 3), "F;0;1;2;3;");
    EXPECT_EQ(MakeQgesDefLine(0, 1, 2, 3), "Q;0;1;2;3;");
    EXPECT_EQ(MakeMaterialQgesDefLine("A", "", ""), "QM;A;;;");
    EXPECT_EQ(MakeUPointDefLine(2, 5, 45, false), "U;2;5;45.00;");
    EXPECT_EQ(MakeUPointDefLine(200, 500, 0, true), "U;200;500;0.00;eingefügt;");
    // Negative indices are written as letters: l for the first pair, a for the second.
    EXPECT_EQ(MakeLengthDefLine(-1, -1, -1, -1, 0, false), "V;l;l;a;a;0.00;");
    EXPECT_EQ(MakeLengthDefLine(1, 2, 3, 4, 30, true), "V;1;2;3;4;30.00;eingefügt;");
    EXPECT_EQ(MakeObjectDefLine(2, 5, "teil.f2d"), "O;2;5;teil.f2d;");
    EXPECT_EQ(MakeReiterDefLine(true, 3), "E;X;3;");
    EXPECT_EQ(MakeReiterDefLine(false, 0), "E;Y;0;");
}

// Only the part after the last slash or backslash counts, so a folder called i_details or w_kat
// decides nothing. A name without prefix is its own twin and no bridge variant.
TEST(DefNames, TheVariantComesFromTheFileNamePrefixOnly) {
    struct Case {
        const char* pfad;
        const char* zwilling;
        bool bruecke;
    } cases[] = {
        {"/k/i_wand.f2d", "/k/w_wand.f2d", false},
        {"/k/i_wand_i_1.def", "/k/w_wand_i_1.def", false},
        {"/kat/i_details/wand.f2d", "/kat/i_details/wand.f2d", false},
        {"/w_kat/i_wand.f2d", "/w_kat/w_wand.f2d", false},
        {"/w_kat/wand.f2d", "/w_kat/wand.f2d", false},
        {"/kat/w_wand.f2d", "/kat/w_wand.f2d", true},
        {"C:\\kat\\i_wand.f2d", "C:\\kat\\w_wand.f2d", false},
        {"wandi_x.f2d", "wandi_x.f2d", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToBridgeVariantName(c.pfad), c.zwilling) << c.pfad;
        EXPECT_EQ(IsBridgeVariantName(c.pfad), c.bruecke) << c.pfad;
    }
}

TEST(DefFiles, ReadGivesTheLinesAndOneEmptyLineAndWriteKeepsWindows1252) {
    DetailFolder f("def");
    Czkw zkw(f.doc.get());
    // Windows-1252 bytes, LF and CR LF mixed
    WriteBytes(f / "a.def", "M;Beton;;\r\nU;1;2;0.00;eingef\xfcgt;\nL;0.04;\r\n");
    CDefLines z;
    ASSERT_EQ(zkw.ReadDefFile(f / "a.def", z), 1);
    // The last line also ends with a line break, and the nothing after it counts as one empty
    // line.
    EXPECT_EQ(z, (CDefLines{"M;Beton;;", "U;1;2;0.00;eingefügt;", "L;0.04;", ""}));
    ASSERT_EQ(zkw.WriteDefFile(f / "b.def", z), 1);
    // Each line gets CR LF, the one read with LF alone included, and the empty last line adds one
    // more pair, so the file is not identical to a.def.
    EXPECT_EQ(ReadBytes(f / "b.def"), "M;Beton;;\r\nU;1;2;0.00;eingef\xfcgt;\r\nL;0.04;\r\n\r\n");
    EXPECT_TRUE(zkw.m_Protokoll.empty());

    EXPECT_EQ(zkw.ReadDefFile(f / "fehlt.def", z), -1);
    EXPECT_EQ(zkw.m_Protokoll.back(), "Def-Datei " + (f / "fehlt.def") + " nicht gefunden.");
    // a write that cannot be done leaves the old file as it was
    std::filesystem::create_directories(f / "ordner.def");
    // A folder already has the target's name, so the finished file cannot take its place.
    EXPECT_EQ(zkw.WriteDefFile(f / "ordner.def", z), -1);
    EXPECT_EQ(zkw.m_Protokoll.back(), (f / "ordner.def") + " konnte nicht gespeichert werden.");
    // Without write permission on the folder no temporary file can be created in it, which makes
    // the write fail before b.def is touched.
    std::filesystem::permissions(f.dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root is not bound by permission bits and the write would succeed, so the check is left out
    // there.
    if (::access((f / "b.def").c_str(), W_OK) != 0 || ::geteuid() != 0) {
        EXPECT_EQ(zkw.WriteDefFile(f / "b.def", {"neu;"}), -1);
        EXPECT_EQ(ReadBytes(f / "b.def"), "M;Beton;;\r\nU;1;2;0.00;eingef\xfcgt;\r\nL;0.04;\r\n\r\n");
    }
    // Restored so that files in the folder can be created and deleted again.
    std::filesystem::permissions(f.dir, std::filesystem::perms::owner_all);
}

// Halves go away from zero by their decimal value: 12.25 becomes 12.3 and -5.05 becomes -5.1,
// though its binary value lies just short of the half. A tiny negative value such as -0.0004 loses
// its sign and reads 0.000.
TEST(DefResults, ResultRecordsAreRoundedToTheirKeysDecimals) {
    struct Case {
        const char* key;
        double wert;
        const char* zeile;
    } cases[] = {
        {"PSI", 0.12345, "PSI;0.123;"}, {"TSI", 12.25, "TSI;12.3;"}, {"PB", 123.5, "PB;124;"},
        {"FRSI", 0.745, "FRSI;0.75;"},  {"DT1", 25.0, "DT1;25.0;"},  {"QGES", -0.0004, "QGES;0.000;"},
        {"TE", -5.05, "TE;-5.1;"},
    };
    for (const auto& c : cases) {
        CDefLines z;
        Czkw::AddResultLine(z, c.key, c.wert);
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0], c.zeile);
    }
}
