/*
 * Drives CMATERIALAUSWAHL without widgets: a test sets the tree or project selection by hand,
 * calls a handler and checks the global material tables, the document and the browser's lists. A
 * dialog that a handler opens is answered by the function stored under its id in
 * m_Runner.handlers. Tests start from four database materials at indices 0 to 3, in the order
 * Holz, Kiefer, Alu, beton, and from two reserved project materials, which explains the counts and
 * positions expected below.
 */
#include "thermal/materials/material_browser.h"

#include "thermal/materials/material_csv.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/materials/material_editor.h"
#include "thermal/materials/material_path_dialog.h"
#include "thermal/materials/tests/test_support.h"

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"

using namespace testing_support;

namespace {

class MaterialBrowser : public MaterialTest {
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        // The document must exist before the browser, which receives its address; the materials go
        // in before the browser is opened, so that its tree lists them.
        MakeDocument(4, 3);
        for (const char* name : {"Holz", "Kiefer"})
            materials::AppendMaterial(g_DatabaseMaterials, Solid(name, "Holz", 0.13));
        materials::AppendMaterial(g_DatabaseMaterials, Solid("Alu", "2_EN ISO 10077-2", 160));
        materials::AppendMaterial(g_DatabaseMaterials, Solid("beton", "Mauerwerk", 2.1));
        m_Browser = std::make_unique<CMATERIALAUSWAHL>(m_Doc.get(), &m_Frame);
        m_Browser->OnInitDialog();
    }

    // Selects the tree node of a database material (line -1) or one of its description lines.
    void Select(const std::string& name, int line = -1)
    {
        // Selection is by position in the tree: Select("Kiefer", 2) gives {1, 1, 2}, the second
        // material of the second group, third line.
        for (std::size_t g = 0; g < m_Browser->m_Tree.size(); ++g)
            for (std::size_t m = 0; m < m_Browser->m_Tree[g].materials.size(); ++m)
                if (m_Browser->m_Tree[g].materials[m].name == name) {
                    m_Browser->m_TreeSelection = {static_cast<int>(g), static_cast<int>(m), line};
                    return;
                }
        FAIL() << name;
    }
    void SelectProject(std::initializer_list<std::string> names)
    {
        // Replaces the earlier selection; a name that is not in the list is passed over.
        m_Browser->m_ProjectSelection.clear();
        for (const std::string& n : names)
            for (std::size_t i = 0; i < m_Browser->m_ProjectList.size(); ++i)
                if (m_Browser->m_ProjectList[i] == n)
                    m_Browser->m_ProjectSelection.insert(static_cast<int>(i));
    }
    std::vector<std::string> DbNames() const
    {
        std::vector<std::string> n;
        for (int i = 0; i < g_DatabaseMaterials.GetSize(); ++i)
            n.push_back(g_DatabaseMaterials.GetAt(i)->m_Name);
        return n;
    }
    // The editor (dialog 103) answers with a handler that sees the dialog object.
    template <typename Dialog>
    void OnEditor(std::function<void(Dialog&)> edit)
    {
        m_Runner.handlers[103] = [edit](CModelDialog& d) {
            auto* dlg = dynamic_cast<Dialog*>(&d);
            // dynamic_cast lets derived editor modes through, so typeid checks that exactly this
            // class was opened. Otherwise -1 goes back and edit never runs.
            if (!dlg || typeid(*dlg) != typeid(Dialog))
                return -1;
            dlg->OnInitDialog();
            edit(*dlg);
            // An end result of 0 means no handler closed the dialog; it counts as Cancel.
            return dlg->m_EndResult == 0 ? IDCANCEL : dlg->m_EndResult;
        };
    }

    std::unique_ptr<CMATERIALAUSWAHL> m_Browser;
};

} // namespace

TEST_F(MaterialBrowser, TreeGroupsMaterialsAndDescriptionLines)
{
    const auto& tree = m_Browser->m_Tree;
    ASSERT_EQ(tree.size(), 3u);
    // Groups are sorted, not kept in table order: Alu was added third, yet its group leads.
    EXPECT_EQ(tree[0].text, "2_EN ISO 10077-2");
    EXPECT_EQ(tree[1].text, "Holz");
    EXPECT_EQ(tree[2].text, "Mauerwerk");
    EXPECT_EQ(tree[1].materials[0].name, "Holz");
    EXPECT_EQ(tree[1].materials[1].name, "Kiefer");
    EXPECT_EQ(tree[1].materials[0].lines[0], "Feststoff, Leitf. = 0.130 W/mK");
    EXPECT_EQ(tree[1].materials[0].lines[1], "Temperatur variabel = 20.00°C");
    EXPECT_EQ(tree[1].materials[0].lines[2], "keine Wärmeleistung");
    EXPECT_EQ(m_Browser->m_GroupList, (std::vector<std::string>{"2_EN ISO 10077-2", "Holz", "Mauerwerk"}));
    // Umlauts compare as their base letters and ß as ss, ignoring case: "Maß" counts as "mass" and
    // precedes "mast". Plain byte order would put "Übergänge" behind "Verglasung".
    EXPECT_TRUE(ListTextLess("Übergänge", "Verglasung"));
    EXPECT_TRUE(ListTextLess("holz", "Hölzer"));
    EXPECT_TRUE(ListTextLess("Maß", "Mast"));

    // The three indices are group, material and line, with -1 for none.
    m_Browser->m_TreeSelection = {1, -1, -1}; // a group node
    EXPECT_EQ(m_Browser->GetSelectedDbMaterial(), -1);
    EXPECT_EQ(m_Browser->GetSelectedGroup(), "Holz");
    Select("Kiefer", 2); // a description line stands for its material
    EXPECT_EQ(m_Browser->GetSelectedDbMaterial(), 1);
    EXPECT_EQ(m_Browser->DbSwatch().hatch, 4);
    m_Browser->m_TreeSelection = {};
    EXPECT_EQ(m_Browser->DbSwatch().colour, 0xFFFFFFu);
}

TEST_F(MaterialBrowser, NewAddsTheEditorsMaterial)
{
    OnEditor<CMATERIALHINZUFUEGEN>([](CMATERIALHINZUFUEGEN& dlg) {
        dlg.m_Controls[editor_ids::Name].text = "Eiche";
        dlg.m_Controls[editor_ids::Gruppe].text = "Laubholz";
        dlg.m_Controls[editor_ids::WtkEdit[0]].text = "0,18";
        dlg.OnOK();
    });
    // A leftover colour, so that the 0 expected afterwards proves the reset.
    g_EditFarbe = 77;
    m_Browser->OnNeu();
    EXPECT_EQ(g_EditFarbe, 0u);
    ASSERT_EQ(DbNames().back(), "Eiche");
    EXPECT_EQ(g_DatabaseMaterials.GetAt(4)->m_Waermetransport.m_Wert, 0.18);
    // The group list moves to the new material's group, and the tree grows from three groups to
    // four.
    EXPECT_EQ(m_Browser->m_GroupList[static_cast<std::size_t>(m_Browser->m_GroupSelection)], "Laubholz");
    EXPECT_EQ(m_Browser->m_GroupMaterialList, std::vector<std::string>{"Eiche"});
    EXPECT_EQ(m_Browser->m_Tree.size(), 4u);
}

TEST_F(MaterialBrowser, CopyOnceUnderAStarName)
{
    // Holz is the current group for the first two copies and Mauerwerk for the third. The copy's
    // name is already taken in each repeat, so the table stays at 4 + 1 = 5 entries.
    m_Browser->FillGroupList("Holz");
    m_Browser->FillGroupMaterialList();
    Select("Holz");
    m_Browser->OnKopieren();
    ASSERT_EQ(DbNames().back(), "*Holz");
    const CMATERIAL& copy = *g_DatabaseMaterials.GetAt(4);
    EXPECT_EQ(copy.m_Gruppe, "Holz");
    EXPECT_EQ(copy.m_Schraffur, 4);
    EXPECT_EQ(copy.m_Aenderbar, 1);
    EXPECT_EQ(m_Browser->m_Tree[1].materials[0].name, "*Holz");

    Select("Holz");
    m_Browser->OnKopieren();
    // also while another group is current: the name would not be unique
    m_Browser->FillGroupList("Mauerwerk");
    m_Browser->FillGroupMaterialList();
    Select("Holz");
    m_Browser->OnKopieren();
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 5);

    m_Browser->m_TreeSelection = {};
    m_Browser->OnKopieren(); // nothing selected
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 5);
}

TEST_F(MaterialBrowser, ChangeMovesTheMaterialLastAndProtectsTheReferenceGroup)
{
    OnEditor<CMATERIALAENDERN>([](CMATERIALAENDERN& dlg) {
        dlg.m_Controls[editor_ids::Gruppe].text = "Nadelholz";
        dlg.OnOK();
    });
    Select("Holz");
    m_Browser->OnAendern();
    // The edited record leaves index 0 and is appended at the end, so indices taken before the
    // change no longer fit.
    EXPECT_EQ(DbNames(), (std::vector<std::string>{"Kiefer", "Alu", "beton", "Holz"}));
    EXPECT_EQ(g_DatabaseMaterials.GetAt(3)->m_Gruppe, "Nadelholz");
    EXPECT_EQ(g_EditAlterName, "Holz");
    // untouched values come back exactly
    EXPECT_EQ(g_DatabaseMaterials.GetAt(3)->m_WTK2, 0.0001);
    EXPECT_EQ(m_Browser->m_GroupList[static_cast<std::size_t>(m_Browser->m_GroupSelection)], "Nadelholz");

    m_Runner.shown.clear();
    bool infoShown = false;
    // Alu's group is the protected one: the browser must open CMATERIALINFO in place of the
    // changing editor, and the IDOK answered here must change nothing.
    m_Runner.handlers[103] = [&](CModelDialog& d) {
        infoShown = typeid(d) == typeid(CMATERIALINFO);
        return IDOK;
    };
    Select("Alu");
    m_Browser->OnAendern();
    EXPECT_TRUE(infoShown);
    EXPECT_EQ(DbNames()[1], "Alu");
}

TEST_F(MaterialBrowser, IntoTheProject)
{
    Select("Kiefer");
    m_Browser->OnInsProjekt();
    const int p = materials::FindName(g_ProjectMaterials, "Kiefer");
    ASSERT_GE(p, 0);
    // Numbers come from the document's free list: Kiefer takes 1, and 2 becomes the first free
    // one. m_FuellArt keeps one entry per project material, here 2 + 1 = 3.
    EXPECT_EQ(g_ProjectMaterials.GetAt(p)->m_Nummer, 1);
    EXPECT_EQ(m_Doc->m_FreieNummern.GetIndexAt(0), 2);
    EXPECT_EQ(m_Doc->m_FuellArt.GetSize(), 3);
    EXPECT_EQ(m_Doc->m_FuellArt.GetIndexAt(2), 0);
    EXPECT_EQ(m_Frame.m_Combo, std::vector<std::string>{"Kiefer"});
    EXPECT_TRUE(m_Doc->IsModified());
    EXPECT_EQ(m_Browser->m_ProjectList[static_cast<std::size_t>(m_Browser->m_ProjectFocus)], "Kiefer");

    // a second time: nothing added, the entry selected
    m_Doc->SetModifiedFlag(FALSE);
    m_Browser->FillProjectList("");
    m_Browser->OnInsProjekt();
    EXPECT_EQ(g_ProjectMaterials.GetSize(), 3);
    // The flag was cleared before the second call, so it shows that a refused insert leaves the
    // document unmodified.
    EXPECT_FALSE(m_Doc->IsModified());
    EXPECT_EQ(m_Browser->m_ProjectList[static_cast<std::size_t>(m_Browser->m_ProjectFocus)], "Kiefer");
}

TEST_F(MaterialBrowser, IntoTheDatabase)
{
    const MATWERT t{0.5, 1}, temp{20, 2}, p{0, 1};
    // Four-digit names from P1000 to P1149 sort as text in the same order as by number, which
    // makes the first 100 predictable.
    for (int i = 0; i < 150; ++i)
        g_ProjectMaterials.AddMaterial("P" + std::to_string(1000 + i), "Projekt", "", &t, &temp, &p, 0, i + 1, 3.0, 4.0,
                                       0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2);
    g_ProjectMaterials.AddMaterial("Holz", "Holz", "", &t, &temp, &p, 0, 151, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2);
    m_Browser->FillProjectList("");
    std::set<int> all;
    for (int i = 0; i < static_cast<int>(m_Browser->m_ProjectList.size()); ++i)
        all.insert(i);
    m_Browser->m_ProjectSelection = all; // the two reserved materials, Holz and the 150
    m_Browser->OnInDatenbank();

    // the first 100 of the list: "**** ND ****", "****ADIABAT****", "Holz" and P1000 .. P1096
    EXPECT_EQ(m_Host.callsOf("beep").size(), 2u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Material mit diesem Namen existiert bereits."});
    // Of 100 entries taken, the two reserved ones beep and Holz is refused by message; 97 remain,
    // P1000 to P1096.
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 4 + 97);
    const CMATERIAL& last = *g_DatabaseMaterials.GetAt(g_DatabaseMaterials.GetSize() - 1);
    EXPECT_EQ(last.m_Name, "P1096");
    EXPECT_EQ(last.m_Nummer, 0);
    EXPECT_EQ(last.m_Flaeche, 0.0);
    EXPECT_EQ(last.m_Aenderbar, 0);
    EXPECT_FALSE(materials::ContainsName(g_DatabaseMaterials, g_strND));
}

TEST_F(MaterialBrowser, ChangeProjectMaterial)
{
    // Puts Holz at index 2 with number 1; the change must keep both, since cells refer to a
    // material by number.
    Select("Holz");
    m_Browser->OnInsProjekt();
    OnEditor<CPROJEKTMATERIALAENDERN>([](CPROJEKTMATERIALAENDERN& dlg) {
        dlg.m_Controls[editor_ids::Name].text = "Holz neu";
        dlg.OnOK();
    });
    SelectProject({"Holz"});
    m_Browser->OnProjektAendern();
    EXPECT_EQ(g_EditNummer, 1);
    EXPECT_EQ(g_ProjectMaterials.GetAt(2)->m_Name, "Holz neu");
    EXPECT_EQ(g_ProjectMaterials.GetAt(2)->m_Nummer, 1);
    EXPECT_EQ(m_Frame.m_Combo.size(), 3u); // refilled from the whole table
    EXPECT_EQ(m_Browser->m_ProjectList[static_cast<std::size_t>(m_Browser->m_ProjectFocus)], "Holz neu");

    // the reserved materials open nothing
    m_Runner.shown.clear();
    SelectProject({g_strND});
    m_Browser->OnProjektAendern();
    m_Browser->OnProjektInfo();
    EXPECT_TRUE(m_Runner.shown.empty());
}

TEST_F(MaterialBrowser, RefreshRemovesUnusedProjectMaterials)
{
    for (const char* name : {"Holz", "Kiefer", "beton"}) {
        Select(name);
        m_Browser->OnInsProjekt();
    }
    // Cells store the material number, not the table index: the loop gave out 1, 2 and 3, so beton
    // has number 3 but index 4.
    g_CellMaterial[1][2] = 3; // only beton (number 3) is used
    m_Browser->OnAktualisieren();
    std::vector<std::string> names;
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        names.push_back(g_ProjectMaterials.GetAt(i)->m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{g_strND, g_strAdiabat, "beton"}));
    EXPECT_EQ(m_Doc->m_FuellArt.GetSize(), 3);
    // The numbers of the two removed materials return to the front of the free list, so Alu below
    // gets number 1 while standing last at index 3.
    EXPECT_EQ(m_Doc->m_FreieNummern.GetIndexAt(0), 1);
    EXPECT_EQ(m_Doc->m_FreieNummern.GetIndexAt(1), 2);
    EXPECT_EQ(m_Frame.m_Combo.size(), 3u);

    // the next material into the project takes number 1 again
    Select("Alu");
    m_Browser->OnInsProjekt();
    EXPECT_EQ(g_ProjectMaterials.GetAt(3)->m_Nummer, 1);
}

TEST_F(MaterialBrowser, RenameMergesGroups)
{
    m_Runner.handlers[196] = [](CModelDialog& d) {
        auto& dlg = dynamic_cast<CGRPNAMEAENDERN&>(d);
        EXPECT_EQ(dlg.m_Name, "Mauerwerk");
        // Naming an existing group merges the two: three groups become two, and Holz then holds
        // three materials.
        dlg.m_Name = "Holz";
        return IDOK;
    };
    Select("beton");
    m_Browser->OnUmbenennen();
    EXPECT_EQ(g_DatabaseMaterials.GetAt(3)->m_Gruppe, "Holz");
    ASSERT_EQ(m_Browser->m_Tree.size(), 2u);
    EXPECT_EQ(m_Browser->m_Tree[1].materials.size(), 3u);
    EXPECT_EQ(m_Browser->m_GroupMaterialList, (std::vector<std::string>{"Holz", "Kiefer", "beton"}));

    m_Runner.shown.clear();
    m_Browser->m_TreeSelection = {};
    m_Browser->OnUmbenennen(); // no group: no dialog
    EXPECT_TRUE(m_Runner.shown.empty());
}

TEST_F(MaterialBrowser, PathIsStoredForTheNextStart)
{
    const std::string running = g_MaterialDbPath;
    m_Runner.handlers[287] = [](CModelDialog& d) {
        auto& dlg = dynamic_cast<CMatDBPfad&>(d);
        // This call switches g_MaterialDbPath at once, so OnPfad() has to put the running path
        // back and only note the new one in mat.ini for the next start.
        dlg.OnDatenbankWechseln("/daten/andere.dat");
        EXPECT_EQ(dlg.m_Pfad, "/daten/andere.dat");
        return IDOK;
    };
    m_Browser->OnPfad(m_Folder);
    EXPECT_EQ(g_MaterialDbPath, running);
    EXPECT_EQ(ReadBytes(m_Dir / "mat.ini"), "/daten/andere.dat");
    ASSERT_EQ(Messages().size(), 1u);

    // choosing a file and then cancelling writes nothing and says nothing
    std::filesystem::remove(m_Dir / "mat.ini");
    // The messages and mat.ini of the first run are cleared, so that finding neither afterwards
    // shows the cancelled run left no trace.
    m_Host.clear();
    m_Runner.handlers[287] = [](CModelDialog& d) {
        dynamic_cast<CMatDBPfad&>(d).OnDatenbankWechseln("/daten/dritte.dat");
        return IDCANCEL;
    };
    m_Browser->OnPfad(m_Folder);
    EXPECT_EQ(g_MaterialDbPath, running);
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "mat.ini"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaterialBrowser, CancelCancelsAndOkWrites)
{
    Select("Holz");
    m_Browser->OnKopieren();
    // Goes straight into the table, past the browser's own handlers; Cancel must undo this too,
    // along with the copy and the renamed group. There are 4 + 1 + 1 = 6 entries before it, the
    // original four after.
    materials::ImportMaterialsCsvBytes("Neu;Importiert;;Feststoff;1;konstant;0;keine;0;0;0;0;0;0;0;0;0;0;0;1;0;0;0\n");
    m_Runner.handlers[196] = [](CModelDialog& d) {
        dynamic_cast<CGRPNAMEAENDERN&>(d).m_Name = "Anders";
        return IDOK;
    };
    m_Browser->OnUmbenennen();
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 6);
    m_Browser->OnCancel();
    EXPECT_EQ(m_Browser->m_EndResult, IDCANCEL);
    EXPECT_EQ(DbNames(), (std::vector<std::string>{"Holz", "Kiefer", "Alu", "beton"}));
    EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_Gruppe, "Holz");
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "MATERIAL.DAT"));

    CMATERIALAUSWAHL again(m_Doc.get(), &m_Frame);
    again.OnInitDialog();
    again.OnOK();
    EXPECT_EQ(again.m_EndResult, IDOK);
    // Emptied so that the names compared below can only come from the file just written.
    g_DatabaseMaterials.RemoveAll();
    ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
    EXPECT_EQ(DbNames(), (std::vector<std::string>{"Holz", "Kiefer", "Alu", "beton"}));
}

TEST_F(MaterialBrowser, OkStaysOpenWhenTheFileCannotBeWritten)
{
    // The folder does not exist, so the write fails. The result must stay 0, which keeps the
    // browser open, and one message tells the user.
    g_MaterialDbPath = m_Folder + "missing folder/MATERIAL.DAT";
    m_Browser->OnOK();
    EXPECT_EQ(m_Browser->m_EndResult, 0);
    EXPECT_EQ(Messages().size(), 1u);
}
