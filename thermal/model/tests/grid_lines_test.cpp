/*
 * Pins down the containers under the grid: the sorted line array with its end marker, the index
 * list, the zoom rectangle, the layer names and the global CAD table. The cases concentrate on
 * borders, such as empty and full arrays, indices past either end and duplicates, because callers
 * depend on whether a bad call raises, returns a neutral value or does nothing. The line array and
 * the CAD table are linked: removing a line from the array empties the table. Since that table is
 * global, tests that use it set its count first.
 */
#include <gtest/gtest.h>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/GridLines.h"

namespace {
// Adds no end marker; a caller that needs one lists it, and a few cases leave it out on purpose.
CGridLineArray Lines(std::initializer_list<int32_t> values) {
    CGridLineArray a;
    for (int32_t v : values)
        a.AddSortiert(v);
    return a;
}
} // namespace

// A coordinate belongs to cell i if it is above line i and not above line i + 1, so 100 is in cell
// 0 and 101 in cell 1. The origin, negative values and the marker give -1.
TEST(GridLineArray, FindeZelleBelongsALineToTheCellBeforeIt) {
    const CGridLineArray leer = Lines({0, kGridEndMarker});
    EXPECT_EQ(leer.GetZellenAnzahl(), 0);
    EXPECT_EQ(leer.FindeZelle(1), 0);
    EXPECT_EQ(leer.FindeZelle(1999999999), 0);
    EXPECT_EQ(leer.FindeZelle(0), -1);
    EXPECT_EQ(leer.FindeZelle(kGridEndMarker), -1);

    const CGridLineArray a = Lines({0, 100, 200, kGridEndMarker});
    // 250 lies past the last line and gives 2, although the array has only cells 0 and 1. A caller
    // must compare the result with the cell count before using it as an index.
    const std::pair<int32_t, int> cases[] = {{100, 0}, {101, 1}, {200, 1}, {250, 2},
                                             {0, -1},  {-5, -1}, {1, 0}};
    for (auto [c, zelle] : cases)
        EXPECT_EQ(a.FindeZelle(c), zelle) << c;

    EXPECT_THROW(CGridLineArray().FindeZelle(5), CInvalidArgException);
}

// Four entries, so index 4 is one past the end. GetKoordAt answers it with 0 but raises on -1;
// GetAbstandMM gives 0.0 for both, while GetAbstand raises.
TEST(GridLineArray, BadIndicesGiveNeutralValuesOrRaise) {
    CGridLineArray a = Lines({0, 100, 300, kGridEndMarker});
    EXPECT_EQ(a.GetKoordAt(4), 0);
    EXPECT_THROW(a.GetKoordAt(-1), CInvalidArgException);
    EXPECT_DOUBLE_EQ(a.GetAbstandMM(0, 4), 0.0);
    EXPECT_DOUBLE_EQ(a.GetAbstandMM(-1, 2), 0.0);
    EXPECT_DOUBLE_EQ(a.GetAbstandMM(2, 0), 3.0);
    // The order of the two lines does not matter. 300 - 100 is 200 units, that is 2 mm or 0.002 m.
    EXPECT_DOUBLE_EQ(a.GetAbstand(2, 1), 0.002);
    EXPECT_DOUBLE_EQ(a.GetZellbreite(1), 0.002);
    EXPECT_THROW(a.GetZellbreite(3), CInvalidArgException);
    EXPECT_THROW(a.GetAbstand(0, 4), CInvalidArgException);
    EXPECT_THROW(a.SetKoordAt(4, 5), CInvalidArgException);
    EXPECT_THROW(a.RemoveKoordAt(9), CInvalidArgException);
    // The marker is stored in the array but does not count as a line.
    EXPECT_EQ(a.IstKoord(kGridEndMarker), 0);
    EXPECT_EQ(a.IstKoord(300), 1);
}

TEST(GridLineArray, CapacityStopsAt1001Entries) {
    CGridLineArray a;
    for (int i = 0; i < 1000; ++i)
        a.AddSortiert(i * 10);
    ASSERT_EQ(a.GetSize(), 1000);
    a.AddSortiert(kGridEndMarker); // the 1001st entry is taken
    ASSERT_EQ(a.GetSize(), 1001);
    EXPECT_EQ(a.GetZellenAnzahl(), 999);
    a.AddSortiert(5);
    EXPECT_EQ(a.GetSize(), 1001);
    // On the full array this changes nothing either, and without raising: entry 1 stays 10.
    a.SetKoordAt(1, 7);
    EXPECT_EQ(a.GetKoordAt(1), 10);
    EXPECT_EQ(a.GetKoordAt(1000), kGridEndMarker);
}

TEST(GridLineArray, RemovingALineEmptiesTheCadTable) {
    CGridLineArray a = Lines({0, 100, 200, kGridEndMarker});
    g_CadAnzahl = 0;
    CadLinieAnhaengen({0, 0, 100, 0});
    // There is no line at 150, so nothing is removed and the CAD table survives. Only a real
    // removal, by value or by index, empties it.
    EXPECT_EQ(a.RemoveKoord(150), 0);
    EXPECT_EQ(g_CadAnzahl, 1);
    EXPECT_EQ(a.RemoveKoord(100), 1);
    EXPECT_EQ(g_CadAnzahl, 0);
    EXPECT_EQ(a, Lines({0, 200, kGridEndMarker}));
    CadLinieAnhaengen({0, 0, 100, 0});
    a.RemoveKoordAt(1);
    EXPECT_EQ(g_CadAnzahl, 0);
    EXPECT_EQ(a, Lines({0, kGridEndMarker}));
}

// Each line moves to the last line minus itself: 300 - 100 = 200. The widths 100 and 200 change
// places and the marker stays last.
TEST(GridLineArray, MirrorAndCopy) {
    CGridLineArray a = Lines({0, 100, 300, kGridEndMarker});
    a.SpiegelKoord();
    EXPECT_EQ(a, Lines({0, 200, 300, kGridEndMarker}));
    EXPECT_THROW(Lines({0}).SpiegelKoord(), CInvalidArgException);

    CGridLineArray b;
    b.CopySortiert(a);
    EXPECT_EQ(b, Lines({0, 200, 300}));
    b.CopySortiert(b);
    EXPECT_EQ(b, Lines({0, 200}));
}

// A value already present is inserted again, but 0 is not inserted at all.
TEST(IndexList, SortedInsertAndRemoval) {
    struct Case {
        std::vector<uint16_t> vorher;
        int wert;
        std::vector<uint16_t> nachher;
    } cases[] = {
        {{3, 9}, 7, {3, 7, 9}}, {{3, 5}, 7, {3, 5, 7}}, {{}, 7, {7}},
        {{3, 5}, 0, {3, 5}},    {{3, 5}, 5, {3, 5, 5}},
    };
    for (const auto& c : cases) {
        CIndexList l;
        for (uint16_t v : c.vorher)
            l.Add(v);
        l.InsertIndexSortiert(c.wert);
        EXPECT_EQ(l.Values(), c.nachher);
    }
    CIndexList l;
    l.Add(4);
    l.Add(8);
    EXPECT_EQ(l.RemoveErstenIndex(), 4);
    EXPECT_EQ(l.Values(), std::vector<uint16_t>{8});
    // Past the end the answer is 0, which looks the same as a stored index 0, so the size has to
    // be checked first.
    EXPECT_EQ(l.GetIndexAt(1), 0);
    EXPECT_THROW(l.GetIndexAt(-1), CInvalidArgException);
    EXPECT_THROW(l.RemoveIndexAt(1), CInvalidArgException);
    l.RemoveIndexAt(0);
    EXPECT_THROW(l.RemoveErstenIndex(), CInvalidArgException);
}

TEST(ZoomRect, CornersAreSetSeparately) {
    CZOOMRECT r;
    EXPECT_FALSE(r.IstAnfangGesetzt());
    r.SetAnfang(2, 3);
    EXPECT_TRUE(r.IstAnfangGesetzt());
    EXPECT_FALSE(r.IstEndeGesetzt());
    EXPECT_FALSE(r.IstGesetzt());
    r.SetEnde(1, 0); // kept as given, not ordered
    EXPECT_TRUE(r.IstGesetzt());
    EXPECT_EQ(r.GetAnfang(), (CPoint{2, 3}));
    EXPECT_EQ(r.GetEnde(), (CPoint{1, 0}));
    r.Reset();
    EXPECT_EQ(r.GetLetzteZeile(), -1);
}

// Names are compared with case, and a repeated name takes a second place in the list.
TEST(LayerNames, ExactNamesInOrder) {
    CLAYERNAME l;
    l.AddLayer("Rahmen");
    l.AddLayer("Rahmen");
    EXPECT_EQ(l.GetAnzahl(), 2);
    EXPECT_EQ(l.IsLayer("Rahmen"), 1);
    EXPECT_EQ(l.IsLayer("rahmen"), 0);
    EXPECT_EQ(l.GetLayer(1), "Rahmen");
    EXPECT_THROW(l.GetLayer(2), CInvalidArgException);
    l.RemoveAll();
    EXPECT_EQ(l.GetAnzahl(), 0);
}

TEST(CadTable, RefusesEntriesBeyondTheLimitAndMirrors) {
    g_CadAnzahl = kMaxCadLinien - 1;
    EXPECT_TRUE(CadLinieAnhaengen({1, 2, 3, 4}));
    EXPECT_FALSE(CadLinieAnhaengen({1, 2, 3, 4}));
    EXPECT_EQ(g_CadAnzahl, kMaxCadLinien);
    g_CadAnzahl = 40000; // a damaged count never lets a write past the table
    EXPECT_FALSE(CadLinieAnhaengen({1, 2, 3, 4}));

    g_CadAnzahl = 0;
    CadLinieAnhaengen({0, 100, 500, 100});
    CadLinieAnhaengen({200, 0, 200, 300});
    // Mirrors y at the largest y in the table, 300: the line at 100 moves to 200. The second
    // line's ends change places and are stored in ascending order again, so it looks unchanged.
    SpiegelCadLinien();
    EXPECT_EQ(g_CadLinien[0].y1, 200);
    EXPECT_EQ(g_CadLinien[0].y2, 200);
    EXPECT_EQ(g_CadLinien[1].y1, 0);
    EXPECT_EQ(g_CadLinien[1].y2, 300);
    g_CadAnzahl = 0;
}
