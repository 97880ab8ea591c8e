/*
 * Pins down the helpers for paths, rounding, number texts, file search and date texts by fixed
 * examples, including odd input such as a missing ending or an unusual number of decimals. Only
 * the file search touches the disk, in a temporary folder.
 */
#include <gtest/gtest.h>

#include "thermal/model/Constants.h"
#include "thermal/model/tests/support/temp_folder.h"

TEST(Paths, FolderNameAndEnding) {
    // A bare file name still yields a separator, not an empty folder.
    EXPECT_EQ(GetVerzeichnis("datei.f2d"), "\\");
    EXPECT_EQ(GetVerzeichnis("C:\\Projekte\\a\\datei.f2d"), "C:\\Projekte\\a\\");
    EXPECT_EQ(GetDateiname("Projekte\\a\\datei.f2d"), "datei.f2d");
    EXPECT_EQ(GetDateiname("datei.f2d"), "datei.f2d");
    EXPECT_EQ(GetDateiendung("a\\b.c\\datei.f2d"), ".f2d");
    EXPECT_EQ(GetDateiendung("datei"), "");
    EXPECT_EQ(ChangeDateiendung("Projekte\\datei.f2d", "_Uf.doc"), "Projekte\\datei_Uf.doc");
    EXPECT_EQ(ChangeDateiendung("Pro.jekte\\datei", ".bmp"), "Pro.bmp"); // the dot of the folder counts
    // Without a dot there is nothing to replace, and the new ending is not appended.
    EXPECT_EQ(ChangeDateiendung("datei", ".bmp"), "datei");
    // host paths use slashes
    EXPECT_EQ(GetVerzeichnis("/opt/tarnix/Init.f2d"), "/opt/tarnix/");
}

TEST(Numbers, RundenHalfAwayFromZero) {
    // 1.005 and 0.15 are stored slightly below their decimal value and must still round up. With
    // -1 or 21 decimals the value comes back unchanged.
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {1.26, 1, 1.3},    {-1.26, 1, -1.3}, {2.5, 0, 3.0},          {-2.5, 0, -3.0},
        {1.5, 21, 1.5},    {1.5, -1, 1.5},   {0.00003, 14, 0.00003}, {0.15, 1, 0.2},
        {1.005, 2, 1.01},  {9.996, 2, 10.0}, {0.0004, 3, 0.0},       {123456.789, 20, 123456.789},
        {1e300, 2, 1e300}, {0.0, 5, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Runden(c.x, c.n), c.expected) << c.x << " " << c.n;
    EXPECT_EQ(DoubleToString(2, 3.14159), "3.14");
    // Half goes away from zero here, where printf would usually round 2.5 to the even 2.
    EXPECT_EQ(DoubleToString(0, 2.5), "3");
    EXPECT_EQ(DoubleToString(7, 0.00003), "0.0000300");
    EXPECT_EQ(DoubleToString(14, 1000), "1000.00000000000000");
    EXPECT_EQ(IntToString(-12), "-12");
}

TEST(Files, ExistenceAndEndingSearch) {
    TempFolder f;
    f.Write("b.f2d", "x");
    f.Write("a.f2d", "x");
    f.Write("c.F2D", "x");
    f.Write("d.w2d", "x");
    EXPECT_EQ(DateiExistiert(f.Path() + "a.f2d"), 1);
    EXPECT_EQ(DateiExistiert(f.Path() + "fehlt.f2d"), 0);
    // The old entry must vanish, since the search replaces the list and does not add to it.
    std::vector<std::string> liste{"alt"};
    GetDateienMitEndung(f.Path() + "*.f2d", liste);
    // The result is sorted although b was written first, and c.F2D is left out because the case of
    // the ending counts.
    EXPECT_EQ(liste, (std::vector<std::string>{f.Path() + "a.f2d", f.Path() + "b.f2d"}));
    GetDateienMitEndung(f.Path() + "ohne", liste);
    EXPECT_TRUE(liste.empty());
}

TEST(DateAndTime, Formats) {
    // The clock is not fixed, so the length and the separators are checked, not the digits.
    const std::string datum = GetDatumText();
    ASSERT_EQ(datum.size(), 10u);
    EXPECT_EQ(datum[2], '.');
    EXPECT_EQ(datum[5], '.');
    const std::string zeit = GetUhrzeitText();
    ASSERT_EQ(zeit.size(), 5u);
    EXPECT_EQ(zeit[2], ':');
}
