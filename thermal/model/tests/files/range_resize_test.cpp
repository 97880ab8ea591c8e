// Resizing a range through its section file, with the object insertion stood in by a plain
// insertion of the section's grid and cells (same materials, no questions).
#include "thermal/model/tests/files/project_folder_fixture.h"

#include <fstream>
#include <vector>

#include "thermal/files/archive_codec.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/ZkwRecorder.h"

namespace {

using V = std::vector<int>;

// The section's lines merged at the selected cell, its cells copied over the ones it covers.
int EinfacheEinfuegung(CKelDoc& doc, const std::string& pfad) {
    const auto a = tarnix::files::readProjectArchive(platform::readFileBytes(pfad));
    const int rc = doc.m_SelSpalten.GetIndexAt(doc.m_SelSpalten.GetSize() - 1) + g_firstColumn;
    const int rr = doc.m_SelZeilen.GetIndexAt(doc.m_SelZeilen.GetSize() - 1) + g_firstRow;
    const int x0 = doc.m_SpaltenKoord.GetKoordAt(rc), y0 = doc.m_ZeilenKoord.GetKoordAt(rr);
    const int nC = a.grid.cellColumns(), nR = a.grid.cellRows();
    for (int i = 1; i <= nC; ++i)
        if (!doc.m_SpaltenKoord.IstKoord(x0 + a.grid.columns[i]))
            doc.SpaltenlinieEinfuegen(x0 + a.grid.columns[i]);
    for (int i = 1; i <= nR; ++i)
        if (!doc.m_ZeilenKoord.IstKoord(y0 + a.grid.rows[i])) doc.ZeilenlinieEinfuegen(y0 + a.grid.rows[i]);
    for (int r = 0; r < doc.m_ZeilenKoord.GetZellenAnzahl(); ++r)
        for (int c = 0; c < doc.m_SpaltenKoord.GetZellenAnzahl(); ++c) {
            const int x = doc.m_SpaltenKoord.GetKoordAt(c) - x0, y = doc.m_ZeilenKoord.GetKoordAt(r) - y0;
            if (x < 0 || y < 0 || x >= a.grid.columns[nC] || y >= a.grid.rows[nR]) continue;
            int oc = 0, orow = 0;
            while (a.grid.columns[oc + 1] <= x)
                ++oc;
            while (a.grid.rows[orow + 1] <= y)
                ++orow;
            const auto& zelle = a.cells[static_cast<size_t>(orow) * (nC + 1) + oc];
            g_CellMaterial[r][c] = zelle.material;
            g_CellTemperature[r][c] = zelle.temperature;
        }
    doc.SetModifiedFlag(TRUE);
    return 1;
}

class ReiterFake : public IZkwReiter {
public:
    void ShiftReiterArray(int index, int spalte) override { m_Aufrufe.push_back({index, spalte}); }
    std::vector<V> m_Aufrufe;
};

class RangeResizeTest : public ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        SetBereichEinfuegen(EinfacheEinfuegung);
        // Columns of 10, 20, 30 and 40 mm, rows of 5 mm: materials 1 to 4 and 4 to 1; a label.
        for (int x : {1000, 3000, 6000, 10000})
            m_Doc->m_SpaltenKoord.AddSortiert(x);
        for (int y : {500, 1000})
            m_Doc->m_ZeilenKoord.AddSortiert(y);
        for (int n = 1; n <= 4; ++n) {
            const MATWERT w{1.0, 1}, t{0.0, 1}, l{0.0, 1};
            g_ProjectMaterials.AddMaterial("M" + std::to_string(n), "", "", &w, &t, &l, 0, n, 0, 0, 1, 0, 0,
                                           0, 0, 1, 0, 0, 0, 0, 1, 0);
            g_CellMaterial[0][n - 1] = n;
            g_CellMaterial[1][n - 1] = 5 - n;
        }
        m_Doc->m_Texte.AddText(2, 1, 4500, 700, 1, 0, "Beschriftung", 0, m_Doc->m_pLogFontBeschriftung.get(),
                               0, 0, 0.0, "");
        // The user's file holds something the command must leave alone.
        m_Projekt = m_Dir + "haus.f2d";
        std::ofstream(m_Projekt, std::ios::binary) << "Nutzerdatei";
        m_Doc->SetPathName(m_Projekt);
        m_Doc->SetModifiedFlag(FALSE);
        g_firstColumn = 1; // a scrolled view
        m_Doc->m_SelSpalten.Add(0);
        m_Doc->m_SelZeilen.Add(0);
    }
    void TearDown() override {
        SetBereichEinfuegen(nullptr);
        ProjectFolderTest::TearDown();
    }
    V Spalten() const {
        return V(m_Doc->m_SpaltenKoord.Values().begin(), m_Doc->m_SpaltenKoord.Values().end() - 1);
    }
    V Materialien(int r = 0) const {
        V v;
        for (int c = 0; c < m_Doc->m_SpaltenKoord.GetZellenAnzahl(); ++c)
            v.push_back(g_CellMaterial[r][c]);
        return v;
    }
    void UserFileUntouched() const {
        EXPECT_EQ(platform::readFileBytes(m_Projekt), "Nutzerdatei");
        EXPECT_EQ(m_Doc->GetPathName(), m_Projekt);
    }

    std::string m_Projekt;
};

TEST_F(RangeResizeTest, WiderRangeMovesItsEndAndCutsTheStripBeyondTheEdge) {
    ReiterFake reiter;
    EXPECT_EQ(m_Doc->BereichSkalieren(0, 1, 2, 3, 25.0, 0, &reiter, 0), 1);
    EXPECT_EQ(Spalten(), (V{0, 1000, 3500, 6500, 10000}));
    EXPECT_EQ(Materialien(0), (V{1, 2, 3, 4}));
    EXPECT_EQ(Materialien(1), (V{4, 3, 2, 1}));
    // Every line that is not an old one; the old last line does not count as one.
    EXPECT_EQ(reiter.m_Aufrufe, (std::vector<V>{{2, 1}, {3, 1}, {4, 1}, {2, 0}}));
    ASSERT_EQ(m_Doc->m_Texte.GetSize(), 1); // the rest of the project is the project's own
    EXPECT_EQ(g_firstColumn, 1);
    EXPECT_TRUE(m_Doc->IsModified());
    UserFileUntouched();
}

TEST_F(RangeResizeTest, NarrowerRangeAndGrowingTowardsTheStart) {
    // The last column takes up what the narrower one gives.
    EXPECT_EQ(m_Doc->BereichSkalieren(0, 2, 2, 3, 10.0, 0, nullptr, 0), 1);
    EXPECT_EQ(Spalten(), (V{0, 1000, 3000, 4000, 10000}));
    EXPECT_EQ(Materialien(), (V{1, 2, 3, 4}));
    EXPECT_EQ(Materialien(1), (V{4, 3, 2, 1}));

    // Column 1 grows by 5 mm to the left: column 0 gives them up.
    EXPECT_EQ(m_Doc->BereichSkalieren(0, 1, 2, 2, 25.0, 0, nullptr, 1), 1);
    EXPECT_EQ(Spalten(), (V{0, 500, 3000, 4000, 10000}));
    EXPECT_EQ(Materialien(), (V{1, 2, 3, 4}));
    EXPECT_EQ(Materialien(1), (V{4, 3, 2, 1}));
    UserFileUntouched();
}

TEST_F(RangeResizeTest, RowsOfARange) {
    EXPECT_EQ(m_Doc->BereichSkalieren(0, 0, 1, 4, 2.0, 1, nullptr, 0), 1);
    EXPECT_EQ(V(m_Doc->m_ZeilenKoord.Values().begin(), m_Doc->m_ZeilenKoord.Values().end() - 1),
              (V{0, 200, 1000}));
    EXPECT_EQ(g_CellMaterial[1][0], 4);
    UserFileUntouched();
}

TEST_F(RangeResizeTest, AFailedInsertionLeavesTheProjectAsItWas) {
    const std::string vorher = Archiv();
    int aufrufe = 0;
    SetBereichEinfuegen([&](CKelDoc& doc, const std::string&) {
        ++aufrufe;
        g_CellMaterial[0][0] = 99; // half done
        doc.m_SpaltenKoord.AddSortiert(1234);
        return 0;
    });
    EXPECT_EQ(m_Doc->BereichAendern(0, 1, 2, 4, 25.0, 0), 0);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_TRUE(GleicheBytes(Archiv(), vorher));
    EXPECT_FALSE(m_Doc->IsModified());
    EXPECT_EQ(m_Doc->m_SelSpalten.Values(), std::vector<uint16_t>{0});
    UserFileUntouched();

    // Without an insertion the command does not start.
    SetBereichEinfuegen(nullptr);
    EXPECT_EQ(m_Doc->BereichSkalieren(0, 1, 2, 4, 25.0, 0, nullptr, 1), 0);
    EXPECT_TRUE(GleicheBytes(Archiv(), vorher));
}

} // namespace
