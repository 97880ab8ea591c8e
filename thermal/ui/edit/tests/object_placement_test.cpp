// Placing an inserted object: moves stop at the edge, two half turns give the first orientation,
// and the user's object file is never written.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/winpath.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/ui/edit/object_placement.h"

namespace fs = std::filesystem;

namespace {

using testing_support::Project;

// Builds a small object project with two materials, saves it, inserts it into a concrete grid and
// then drives the placement through a left step, a right step, two half turns and OK. The cell
// materials live in globals that both projects use, so the object project ends with its own block
// before the second one is built. The checks compare cell rows before and after each action, and
// at the end the bytes of the object file.
TEST(ObjectPlacement, MovesTurnsAndLeavesTheObjectFileAlone) {
    g_bKeinUndo = 0;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const fs::path folder = fs::temp_directory_path() / ("placement_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string objekt = (folder / "objekt.f2d").string();
    int a = 0, b = 0;
    {
        Project o({1, 2}, {1});
        a = o.Solid("Alu", 160.0);
        b = o.Solid("Holz", 0.13);
        o.Paint(0, 0, 0, 0, a);
        o.Paint(0, 1, 0, 1, b);
        ASSERT_TRUE(o.doc.OnSaveDocument(objekt));
    }
    const std::string bytes = platform::readFileBytes(objekt);

    Project p({1, 1, 1, 1}, {1, 1});
    const int beton = p.Solid("Beton", 2.0);
    p.Paint(0, 0, 1, 3, beton);
    // the view's pixel lines: four visible columns, two rows
    for (int v : {24, 34, 44, 54, 64, 802}) p.doc.m_SpaltenPixel.AddSortiert(v);
    for (int v : {24, 34, 44, 602}) p.doc.m_ZeilenPixel.AddSortiert(v);
    // The insertion point is column 0, so the very first step to the left already meets the edge.
    p.doc.m_SelSpalten.Add(0), p.doc.m_SelZeilen.Add(0);
    CDlgObjektEinfuegen dlg(&p.doc, objekt);
    p.doc.SaveUndo();
    ASSERT_EQ(p.doc.ObjektEinfuegen(objekt, false), 1);
    // The numbers a and b belong to the object's own project, so the materials are looked up by
    // name in the current table instead.
    const auto numberOf = [](const char* name) {
        for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
            if (g_ProjectMaterials.GetMaterialName(i) == name) return g_ProjectMaterials.GetMaterialNummer(i);
        return -99;
    };
    const int alu = numberOf("Alu"), holz = numberOf("Holz");
    // the object's columns are 1 mm and 2 mm: the second splits the grid's 1 mm cells
    const auto row0 = [&] {
        std::vector<int> v;
        for (int c = 0; c < p.doc.m_SpaltenKoord.GetZellenAnzahl(); ++c) v.push_back(g_CellMaterial[0][c]);
        return v;
    };
    {
        CObjektPlatzierung platz(dlg, nullptr);
        platz.Links();
        ASSERT_FALSE(p.host.messages.empty());
        EXPECT_EQ(p.host.messages.back(), "Linker Rand erreicht!");
        EXPECT_EQ(g_CellMaterial[0][0], alu) << "the object stays";
        platz.Rechts();
        // One step right gives column 0 its concrete back and shifts Alu from column 0 to 1, with
        // Holz following from column 2.
        EXPECT_EQ(g_CellMaterial[0][0], beton);
        EXPECT_EQ(g_CellMaterial[0][1], alu);
        EXPECT_EQ(g_CellMaterial[0][2], holz);
        const std::vector<int> vorher = row0();
        platz.Drehen(571);
        // Without this check a turn that did nothing would also pass the comparison after the
        // second turn.
        EXPECT_NE(row0(), vorher);
        platz.Drehen(571);
        EXPECT_EQ(row0(), vorher) << "two half turns";
        EXPECT_NE(dlg.m_Pfad, objekt) << "the turns work on a copy";
        EXPECT_TRUE(fs::exists(dlg.m_Pfad));
        platz.OnOK();
        EXPECT_FALSE(fs::exists(platform::processTempFolder() + "tmp.f2d"));
    }
    EXPECT_FALSE(fs::exists(dlg.m_Pfad)) << "the copy is removed afterwards";
    EXPECT_EQ(platform::readFileBytes(objekt), bytes);
    fs::remove_all(folder);
}

} // namespace
