// A day of grid editing undone step by step: every undo brings back the project archive of the
// state before its edit, byte for byte, down to the original.
#include "thermal/model/tests/files/project_folder_fixture.h"

#include <functional>
#include <vector>

#include "thermal/model/Doc2.h"
#include "thermal/model/Options.h"

namespace {

class GridEditUndoTest : public ProjectFolderTest {
protected:
    // Type 2 is the air of this test and gets 0.13 and 20 degrees; other types get 1.5 and 0
    // degrees.
    void Material(int nummer, short typ, const char* name) {
        const MATWERT w{typ == 2 ? 0.13 : 1.5, typ}, t{typ == 2 ? 20.0 : 0.0, 1}, l{0.0, 1};
        g_ProjectMaterials.AddMaterial(name, "Gruppe", "", &w, &t, &l, RGB(10 * nummer, 0, 0), nummer, 0, 0,
                                       1.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
    }
    // A small upright frame with glass between inside and outside air, two labels, a CAD line.
    void Section() {
        Material(1, 1, "Rahmen");
        Material(2, 1, "Glas");
        Material(3, 2, "Innenluft");
        Material(4, 2, "Aussenluft");
        // The lines are unevenly spaced: columns at 260, 520, 750 and so on, rows at 260, 600, 860
        // up to 1800.
        for (int k = 1; k <= 8; ++k)
            m_Doc->m_SpaltenKoord.AddSortiert(k * 250 + (k % 3) * 10);
        for (int k = 1; k <= 6; ++k)
            m_Doc->m_ZeilenKoord.AddSortiert(k * 300 - (k % 2) * 40);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c) {
                // Outside air fills the top row and inside air the bottom row; between them
                // columns 3 and 4 are glass and the rest is frame.
                g_CellMaterial[r][c] = r == 0 ? 4 : r == 5 ? 3 : (c >= 3 && c <= 4 ? 2 : 1);
                g_CellTemperature[r][c] = 0.5 * r + c;
            }
        m_Doc->m_Texte.AddText(1, 2, 400, 700, 1, 1, "Rahmen", 0x0000FF, m_Doc->m_pLogFontBeschriftung.get(),
                               0, 1, 12.5, "Rahmen");
        m_Doc->m_Texte.AddText(4, 3, 1100, 1000, 0, 0, "Glas", 0, m_Doc->m_pLogFontBeschriftung.get(), 0, 1,
                               8.0, "Glas");
        AddCadLinie(500, 500, 0, 1800, m_Doc.get());
        m_Doc->m_SelSpalten.Add(2);
        m_Doc->m_SelZeilen.Add(1);
    }
    // Replaces the whole selection by one cell, since the edits below act on what is selected.
    void Auswahl(int spalte, int zeile) {
        m_Doc->m_SelSpalten.RemoveAll();
        m_Doc->m_SelZeilen.RemoveAll();
        m_Doc->m_SelSpalten.Add(static_cast<uint16_t>(spalte));
        m_Doc->m_SelZeilen.Add(static_cast<uint16_t>(zeile));
    }
};

TEST_F(GridEditUndoTest, EveryUndoRestoresTheArchiveBeforeItsEdit) {
    Section();
    CKelDoc* doc = m_Doc.get();
    // Each edit as the view runs it: with the view's snapshot unless the operation takes its own.
    struct Edit {
        const char* name;
        // True when the operation calls for its snapshot itself. A second one taken by the test
        // would leave an extra undo step and shift the later comparisons.
        bool eigenerSchnappschuss;
        std::function<void()> run;
    };
    // The edits build on one another: each runs on the grid the previous one left, so moving an
    // entry changes what the later ones work on.
    const std::vector<Edit> edits = {
        {"Spalte einfuegen", false,
         [&] {
             Auswahl(2, 1);
             // The answer is queued before the edit runs, because the edit opens its dialog and
             // takes the next answer from the queue.
             m_Dialoge.Push(IDOK, [](CModelDialog& d) { static_cast<CSPALTEEINFUEGEN&>(d).m_Breite = 1.25; });
             doc->SpalteEinfuegen();
         }},
        {"Zeile loeschen", true,
         [&] {
             Auswahl(0, 2);
             doc->ZeilenLoeschen();
         }},
        {"Spaltenbreite", false,
         [&] {
             Auswahl(5, 0);
             m_Dialoge.Push(IDOK, [](CModelDialog& d) { static_cast<CSPALTENBREITE&>(d).m_Breite = 4.5; });
             doc->SpaltenbreiteAendern();
         }},
        {"Spalte splitten", false,
         [&] {
             Auswahl(1, 0);
             m_Dialoge.Push(IDOK);
             std::vector<int32_t> neu;
             doc->SpalteSplitten(1, neu);
         }},
        {"Minimalgitter", true, [&] { doc->Minimalgitter(); }},
        {"Drehen 90", false, [&] { Doc2::Drehen90(doc); }},
        {"Spiegeln horizontal", false, [&] { Doc2::SpiegelnHorizontal(doc); }},
        {"Gitter bereinigen", true,
         [&] {
             m_Dialoge.Push(IDOK, [](CModelDialog& d) {
                 auto& m = static_cast<CMINIMALGITTER&>(d);
                 m.m_Spaltenbreite = 2.6;
                 m.m_Zeilenhoehe = 2.9;
             });
             doc->GitterBereinigen();
         }},
        {"Autosplitten", false, [&] { doc->Autosplitten(1, 0, 1); }},
        {"Material ersetzen", false,
         [&] {
             int spalte = 0, zeile = 0;
             double dicke = 0;
             doc->MaterialBereichErsetzen(2, 2, 1, spalte, zeile, dicke);
         }},
        {"Drehen 270", false, [&] { Doc2::Drehen270(doc); }},
    };
    std::vector<std::string> vorher;
    for (const Edit& e : edits) {
        // Taken before any snapshot or change, this is the state the matching undo has to bring
        // back.
        vorher.push_back(Archiv());
        if (!e.eigenerSchnappschuss) doc->SaveUndo();
        // Read after the test's own SaveUndo, so an edit that takes its own snapshot must add one
        // and the others must add none.
        const int ring = g_UndoAnzahl;
        e.run();
        // If an edit did nothing, its undo would pass without proving anything.
        EXPECT_FALSE(GleicheBytes(Archiv(), vorher.back())) << e.name << " changed nothing";
        EXPECT_EQ(g_UndoAnzahl, e.eigenerSchnappschuss ? ring + 1 : ring) << e.name;
    }
    // Eleven edits must have left eleven snapshots; with a different count the undo steps and the
    // stored archives would not pair up.
    ASSERT_EQ(g_UndoAnzahl, static_cast<int>(edits.size()));
    // Undo returns the newest state first, so the archives are compared from the last to the
    // first, ending at the original section.
    for (int k = static_cast<int>(edits.size()) - 1; k >= 0; --k) {
        doc->Undo();
        EXPECT_TRUE(GleicheBytes(Archiv(), vorher[static_cast<size_t>(k)]))
            << "undo of " << edits[static_cast<size_t>(k)].name;
    }
    // No edit or undo raised a message along the way.
    EXPECT_TRUE(m_Host.callsOf("messageBox").empty());
}

} // namespace
