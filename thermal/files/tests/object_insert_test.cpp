// Object insertion: a saved project inserted at the selected cell merges its grid, maps its
// materials (with the conflict dialog), tiles its cells and can be undone; limits and damaged files
// leave the project untouched.
#include "thermal/files/bitmap_dib.h"
#include "thermal/files/document_files.h"
#include "thermal/files/object_insert.h"
#include "thermal/files/tests/project_fixture.h"
#include "thermal/materials/material_conflict.h"
#include "thermal/model/Doc2.h"

namespace tarnix::files::testing {
namespace {

// Each test starts with two things: objekt.f2d on disk, and a different target project open in the
// same document. Dialogs are answered by steps queued in the shared headless runner, which records
// the template ids it has shown.
class ObjectInsert : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        runner().m_Steps.clear();
        runner().m_Shown.clear();
        g_firstColumn = g_firstRow = 0;
        // The object must be saved before the target is built, because both use the same document,
        // cell tables and material table.
        ObjektSpeichern();
        Zielprojekt();
    }
    void TearDown() override
    {
        // Answers a test left unused would otherwise be given to dialogs of the next test.
        runner().m_Steps.clear();
        ProjectTest::TearDown();
    }
    static CHeadlessDialogRunner& runner() { return GetHeadlessDialogRunner(); }

    // Takes a number from the document's free pool and adds the material under it. The fill list
    // gets one entry per material, in step with the two that Zielprojekt puts in for the undefined
    // and adiabatic ones.
    int Material(const std::string& name, double lambda)
    {
        const int n = doc->m_FreieNummern.RemoveErstenIndex();
        doc->m_FuellArt.Add(0);
        MATWERT wt{lambda, 1}, temp{0.0, 1}, leistung{0.0, 1};
        g_ProjectMaterials.AddMaterial(name, "Baustoffe", "", &wt, &temp, &leistung, 0x808080, n, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 1, 3);
        return n;
    }
    int Nummer(const std::string& name) const
    {
        for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
            if (g_ProjectMaterials.GetMaterialName(i) == name) return g_ProjectMaterials.GetMaterialNummer(i);
        // Material numbers 0 and -1 are in use for undefined and adiabatic, so a missing name
        // needs another value; the checks for a number above 0 then catch it.
        return -99;
    }
    // Columns of 10, 20 and 5 mm, one row of 20 mm: wood, steel, undefined.
    void ObjektSpeichern()
    {
        // Coordinates are in hundredths of a millimetre: the gaps 1000, 2000 and 500 give the 10,
        // 20 and 5 mm columns.
        for (int x : {1000, 3000, 3500}) doc->m_SpaltenKoord.AddSortiert(x);
        doc->m_ZeilenKoord.AddSortiert(2000);
        const int holz = Material("Holz", 0.13), stahl = Material("Stahl", 50.0);
        const int mat[3] = {holz, stahl, 0};
        for (int c = 0; c < 3; ++c) {
            g_CellMaterial[0][c] = mat[c];
            // Temperatures 5, 7, 9 and heat sources 0, 0.5, 1 differ by column, so a target cell
            // shows which object column it was filled from.
            g_CellTemperature[0][c] = 5.0 + 2 * c;
            g_CellHeatSource[0][c] = 0.5 * c;
        }
        ASSERT_TRUE(doc->OnSaveDocument(dir + "objekt.f2d"));
    }
    // Columns at 0, 5, 15, 25 and 50 mm, rows at 0, 10 and 30 mm, all concrete; "Holz" with the
    // double 0.13, which the object's single-precision 0.13 is not.
    void Zielprojekt()
    {
        // The material table and number pool are the program's, not the new project's.
        g_ProjectMaterials.RemoveAll();
        tarnix::files::NewProject(*doc);
        doc->m_FreieNummern.RemoveAll();
        for (int n = 1; n <= 1000; ++n) doc->m_FreieNummern.Add(static_cast<uint16_t>(n));
        doc->m_FuellArt.RemoveAll();
        doc->m_FuellArt.Add(3); // undefined
        doc->m_FuellArt.Add(2); // adiabatic
        for (int x : {500, 1500, 2500, 5000}) doc->m_SpaltenKoord.AddSortiert(x);
        for (int y : {1000, 3000}) doc->m_ZeilenKoord.AddSortiert(y);
        m_Beton = Material("Beton", 2.0);
        m_Holz = Material("Holz", 0.13);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                g_CellMaterial[r][c] = m_Beton;
                // No object cell has -99, so this value marks cells that the insertion did not
                // touch.
                g_CellTemperature[r][c] = -99.0;
            }
        // Building the project changes the document; the flag is cleared so that IsModified
        // reports just what the insertion does.
        doc->SetModifiedFlag(FALSE);
    }
    void Markiere(int spalte, int zeile)
    {
        doc->m_SelSpalten.RemoveAll();
        doc->m_SelZeilen.RemoveAll();
        doc->m_SelSpalten.Add(static_cast<uint16_t>(spalte));
        doc->m_SelZeilen.Add(static_cast<uint16_t>(zeile));
    }
    int m_Beton = 0, m_Holz = 0;
};

TEST_F(ObjectInsert, ConflictTakenOverMergesTilesAndUndoes)
{
    const std::string vorher = saved(*doc);
    Markiere(1, 0);
    // ObjektEinfuegen is called directly here, so the test itself stores the state that Undo
    // returns to below.
    doc->SaveUndo();
    runner().Push(IDOK, [](CModelDialog& d) {
        auto& konflikt = dynamic_cast<CMATINKOMPATIBEL&>(d);
        EXPECT_EQ(konflikt.m_Name, "Holz");
        // Choice 1 takes the object's wood over as a new material under the name given; choice 0
        // keeps the project's wood.
        konflikt.m_Auswahl = 1;
        konflikt.m_NeuerName = "Holz (Objekt)";
    });
    ASSERT_EQ(doc->ObjektEinfuegen(dir + "objekt.f2d", true), 1);
    // One dialog for two materials: the project has no "Stahl", so steel is added without a
    // question.
    EXPECT_EQ(runner().m_Shown, (std::vector<int>{193}));
    EXPECT_TRUE(doc->IsModified());

    EXPECT_EQ(doc->m_SpaltenKoord.Values(),
              (std::vector<std::int32_t>{0, 500, 1500, 2500, 3500, 4000, 5000, kGridEndMarker}));
    EXPECT_EQ(doc->m_ZeilenKoord.Values(), (std::vector<std::int32_t>{0, 1000, 2000, 3000, kGridEndMarker}));
    const int holzNeu = Nummer("Holz (Objekt)"), stahl = Nummer("Stahl");
    ASSERT_GT(holzNeu, 0);
    ASSERT_GT(stahl, 0);
    EXPECT_NE(holzNeu, m_Holz);
    // Rows 0 and 1 (the object's 20 mm row), columns 1 .. 4 (10, 20 = 10 + 10, 5 mm).
    const int erwartet[3][6] = {{m_Beton, holzNeu, stahl, stahl, m_Beton, m_Beton},
                                {m_Beton, holzNeu, stahl, stahl, m_Beton, m_Beton},
                                {m_Beton, m_Beton, m_Beton, m_Beton, m_Beton, m_Beton}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(g_CellMaterial[r][c], erwartet[r][c]) << r << "," << c;
    // Column 3 runs from 2500 to 3500 and is the second half of the steel column, hence 5 + 2 * 1
    // = 7. Row 1 has it too because the object's single row covers both target rows.
    EXPECT_DOUBLE_EQ(g_CellTemperature[1][3], 7.0);
    EXPECT_DOUBLE_EQ(g_CellTemperature[0][4], 9.0); // material 0 keeps the cell's material
    EXPECT_DOUBLE_EQ(g_CellHeatSource[0][4], 1.0);
    // Row 2 starts at 2000, just below the object, and keeps the value of the split cell.
    EXPECT_DOUBLE_EQ(g_CellTemperature[2][1], -99.0);

    doc->Undo();
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
    EXPECT_TRUE(saved(*doc) == vorher);
}

TEST_F(ObjectInsert, KeptOrUnaskedConflictsUseTheProjectMaterial)
{
    for (bool frage : {true, false}) {
        SCOPED_TRACE(frage);
        // The insertion changes grid and materials, so each pass needs a fresh target.
        Zielprojekt();
        runner().m_Shown.clear();
        Markiere(1, 0);
        runner().Push(IDOK, [](CModelDialog& d) { dynamic_cast<CMATINKOMPATIBEL&>(d).m_Auswahl = 0; });
        ASSERT_EQ(doc->ObjektEinfuegen(dir + "objekt.f2d", frage), 1);
        EXPECT_EQ(runner().m_Shown.size(), frage ? 1u : 0u);
        EXPECT_EQ(g_CellMaterial[0][1], m_Holz);
        EXPECT_EQ(g_ProjectMaterials.GetSize(), 5); // ND, adiabatic, concrete, wood, and steel added
        // With frage false no dialog takes the queued answer, and it must not stay in the queue.
        runner().m_Steps.clear();
    }
    // Inserting the same object again: its lines exist, its materials are found equal.
    const auto spalten = doc->m_SpaltenKoord.Values();
    ASSERT_EQ(doc->ObjektEinfuegen(dir + "objekt.f2d", false), 1);
    EXPECT_EQ(doc->m_SpaltenKoord.Values(), spalten);
    EXPECT_EQ(g_ProjectMaterials.GetSize(), 5);
}

TEST_F(ObjectInsert, FailuresLeaveTheProjectAsItWas)
{
    const std::string vorher = saved(*doc);
    // Checks both the modified flag and the saved bytes, so a change that is made without setting
    // the flag is found as well.
    auto unveraendert = [&](const char* fall) {
        SCOPED_TRACE(fall);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(saved(*doc) == vorher);
    };
    Markiere(1, 0);
    writeBytes(dir + "fremd.f2d", std::string("\x05" "Other", 6) + std::string(400, '\0'));
    EXPECT_EQ(doc->ObjektEinfuegen(dir + "fremd.f2d", true), 0);
    EXPECT_EQ(messages().back(), "Keine Tarnix-Datei!");
    unveraendert("other program");

    Markiere(1, 0);
    writeBytes(dir + "kurz.f2d", readBytes(dir + "objekt.f2d").substr(0, 500));
    EXPECT_EQ(doc->ObjektEinfuegen(dir + "kurz.f2d", true), 0);
    EXPECT_NE(messages().back().find("kurz.f2d"), std::string::npos);
    unveraendert("cut off");

    // The merged grid would exceed the line limit: refused before anything changes.
    Markiere(1, 0);
    // The target has six column entries with the end marker and the merged grid would have eight,
    // so a limit of 7 admits the project but not the result. The limit is global and is set back
    // at once for the cases that follow.
    g_maxGridLines = 7;
    EXPECT_EQ(doc->ObjektEinfuegen(dir + "objekt.f2d", true), 0);
    g_maxGridLines = 1000;
    unveraendert("grid limit");

    // No free material number for the new steel: the material table is put back by itself.
    Markiere(1, 0);
    const CIndexList frei = doc->m_FreieNummern;
    doc->m_FreieNummern.RemoveAll();
    EXPECT_EQ(doc->ObjektEinfuegen(dir + "objekt.f2d", false), 0);
    EXPECT_EQ(doc->m_FreieNummern.GetSize(), 0);
    // The pool is put back before the comparison, because the reference bytes were saved while it
    // was full.
    doc->m_FreieNummern = frei;
    EXPECT_EQ(g_ProjectMaterials.GetSize(), 4);
    unveraendert("no free number");
}

TEST_F(ObjectInsert, MenuCommandAsksForAFileAndUndoesWhenThePlacingIsCancelled)
{
    // Nothing is selected in the new project, so the command stops with a message; the list of
    // shown dialogs below confirms that none was opened.
    doc->OnObjektEinfuegen();
    EXPECT_EQ(messages().back(), "Bitte markieren Sie eine Zelle!");

    const std::string vorher = saved(*doc);
    Markiere(0, 1);
    // The answers are used in the order they are queued: first the file dialog, then the placing
    // dialog.
    runner().Push(IDOK, [&](CModelDialog& d) {
        auto& datei = dynamic_cast<CBmpFileDialog&>(d);
        EXPECT_EQ(datei.m_Titel, "Datei einfuegen");
        datei.m_Pfad = dir + "objekt.f2d";
    });
    runner().Push(IDCANCEL, [](CModelDialog& d) {
        // The object is in place while the placing dialog runs.
        EXPECT_EQ(dynamic_cast<CDlgObjektEinfuegen&>(d).m_pDoc->m_SpaltenKoord.GetSize(), 9);
    });
    doc->OnObjektEinfuegen();
    EXPECT_EQ(runner().m_Shown, (std::vector<int>{CBmpFileDialog::kTemplateId, 253}));
    // Cancelling the placing must take back the finished insertion, and the command does so
    // without the test calling SaveUndo or Undo.
    EXPECT_TRUE(saved(*doc) == vorher);
}

TEST_F(ObjectInsert, RangeResizeInsertsTheResizedRangeThroughTheObjectInsertion)
{
    // Columns of 10, 20, 30 and 40 mm, two rows of 5 mm; materials differ in every cell column.
    tarnix::files::NewProject(*doc);
    for (int x : {1000, 3000, 6000, 10000}) doc->m_SpaltenKoord.AddSortiert(x);
    for (int y : {500, 1000}) doc->m_ZeilenKoord.AddSortiert(y);
    std::vector<int> n;
    for (const char* name : {"M1", "M2", "M3", "M4"}) n.push_back(Material(name, 1.0));
    for (int c = 0; c < 4; ++c) {
        g_CellMaterial[0][c] = n[static_cast<std::size_t>(c)];
        // The second row holds the materials in reverse order, so swapped rows or shifted columns
        // would show.
        g_CellMaterial[1][c] = n[static_cast<std::size_t>(3 - c)];
    }
    doc->SetPathName(dir + "haus.f2d");
    // The project's own file gets recognisable content, which must still be there after the
    // resize: the range may not be written under the project's name.
    writeBytes(dir + "haus.f2d", "Nutzerdatei");
    const int materialien = g_ProjectMaterials.GetSize();
    tarnix::files::InstallBereichEinfuegen();
    EXPECT_EQ(doc->BereichSkalieren(0, 1, 2, 3, 25.0, 0, nullptr, 0), 1);
    // The hook is global and is removed again so that it does not reach other tests.
    SetBereichEinfuegen(nullptr);
    // The second column grows from 20 to 25 mm and the third keeps its 30 mm. The last gives up
    // the difference, 40 to 35 mm, so the outer edge stays at 10000.
    EXPECT_EQ(doc->m_SpaltenKoord.Values(), (std::vector<std::int32_t>{0, 1000, 3500, 6500, 10000, kGridEndMarker}));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g_CellMaterial[0][c], n[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(g_CellMaterial[1][c], n[static_cast<std::size_t>(3 - c)]) << c;
    }
    EXPECT_EQ(readBytes(dir + "haus.f2d"), "Nutzerdatei");
    EXPECT_EQ(g_ProjectMaterials.GetSize(), materialien); // the range's materials are the project's own
}

} // namespace
} // namespace tarnix::files::testing
