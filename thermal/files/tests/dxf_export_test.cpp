// DXF export: a small calculated project against its golden drawing, the re-import of that
// drawing, the untouched project, and the level and crossing rules.
#include "thermal/files/document_files.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/files/tests/project_fixture.h"

#include <cstdlib>
#include <map>
#include <set>

namespace tarnix::files::testing {
namespace {

class DxfExport : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        GetHeadlessDialogRunner().m_Steps.clear();
    }
    void TearDown() override
    {
        GetHeadlessDialogRunner().m_Steps.clear();
        ProjectTest::TearDown();
    }

    void Material(const std::string& name, int nummer, double lambda, short temperaturTyp)
    {
        MATWERT wt{lambda, 1}, temp{0.0, temperaturTyp}, leistung{0.0, 1};
        g_ProjectMaterials.AddMaterial(name, "", "", &wt, &temp, &leistung, 0, nummer, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 1, 0);
    }
    // Columns of 10, 10, 20 and 5 mm, rows of 10, 5 and 10 mm; concrete with an insulation strip in
    // the last column, the temperature falling from 20 at the left to -5 at the right.
    void Rechenprojekt()
    {
        for (int x : {1000, 2000, 4000, 4500}) doc->m_SpaltenKoord.AddSortiert(x);
        for (int y : {1000, 1500, 2500}) doc->m_ZeilenKoord.AddSortiert(y);
        Material("Beton", 1, 2.0, 2);
        Material("Daemmung", 2, 0.04, 2);
        const double t[4] = {20.0, 17.5, 12.25, -5.0};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                g_CellMaterial[r][c] = c == 3 ? 2 : 1;
                g_CellTemperature[r][c] = t[c] - 0.5 * r;
            }
        // A drawing line of the project; the export writes the outline instead.
        CadLinieAnhaengen({0, 0, 4500, 2500});
    }
    std::string Golden() const { return std::string(TEST_DATA_DIR) + "/dxf/export_golden.dxf"; }
};

TEST_F(DxfExport, CalculatedProjectMatchesGoldenReimportsAndStaysUnchanged)
{
    Rechenprojekt();
    const std::string vorher = saved(*doc);
    ASSERT_EQ(doc->DXFExport(0, dir + "iso.dxf"), 1);
    const std::string bytes = readBytes(dir + "iso.dxf");
    if (std::getenv("TARNIX_REGENERATE_GOLDEN")) writeBytes(Golden(), bytes);
    EXPECT_EQ(bytes, readBytes(Golden()));
    EXPECT_TRUE(saved(*doc) == vorher);
    EXPECT_EQ(g_CadAnzahl, 1);

    // Mode 0 steps through every whole level from the lowest to the highest temperature.
    std::set<std::string> layer;
    CDxfReader reader(bytes);
    DxfGroup g;
    while (reader.Next(g))
        if (g.code == 8) layer.insert(g.value);
    EXPECT_TRUE(layer.count("UMRISS"));
    EXPECT_TRUE(layer.count("ISO-5") && layer.count("ISO19"));
    EXPECT_FALSE(layer.count("ISO-6")); // the lowest level touches a single edge
    EXPECT_FALSE(layer.count("ISO20"));
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(0, 8), "  0\r\nSEC");

    // The drawing reads back into a new project: the outline gives the grid's edges.
    tarnix::files::NewProject(*doc);
    ASSERT_EQ(DXFLaden(doc.get(), dir + "iso.dxf"), 1);
    EXPECT_GT(g_CadAnzahl, 6);
    EXPECT_TRUE(doc->m_SpaltenKoord.IstKoord(4500));
    EXPECT_TRUE(doc->m_ZeilenKoord.IstKoord(2500));
    EXPECT_TRUE(doc->m_LayerNamen.IsLayer("UMRISS "));
}

TEST_F(DxfExport, SingleBlockLevelsLayersAndTheDialogs)
{
    // 2 x 2 cells of one material: edges from the outline and one segment per crossing level.
    for (int x : {1000, 3000}) doc->m_SpaltenKoord.AddSortiert(x);
    for (int y : {1000, 2000}) doc->m_ZeilenKoord.AddSortiert(y);
    Material("Holz", 1, 0.13, 2);
    const double t[2][2] = {{-0.5, 1.0}, {-2.7, 2.0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            g_CellMaterial[r][c] = 1;
            g_CellTemperature[r][c] = t[r][c];
        }
    GetHeadlessDialogRunner().Push(IDOK, [&](CModelDialog& d) { static_cast<CFileChooser&>(d).m_Pfad = dir + "a.dxf"; });
    GetHeadlessDialogRunner().Push(IDOK, [](CModelDialog& d) {
        auto& b = static_cast<CTEMPFELDERMINMAX&>(d);
        EXPECT_DOUBLE_EQ(b.m_Min, -2.7);
        EXPECT_DOUBLE_EQ(b.m_Schritt, 5.0);
        b.m_Min = -2.7;
        b.m_Max = 0.0;
        b.m_Schritt = 2.2;
    });
    ASSERT_EQ(doc->DXFExport(1, ""), 1);
    std::map<std::string, int> proLayer;
    const std::string a = readBytes(dir + "a.dxf");
    CDxfReader reader(a);
    DxfGroup g;
    while (reader.Next(g))
        if (g.code == 8) ++proLayer[g.value];
    // Levels -2.7 and -0.5: ISO-2 and ISO0 (cut toward zero). -2.7 touches only the corner cell.
    EXPECT_EQ(proLayer, (std::map<std::string, int>{{"UMRISS", 4}, {"ISO0", 1}}));
    EXPECT_EQ(ReadLastPath(1), dir);

    // Value range dialog cancelled: the outline only. File dialog cancelled: nothing written.
    GetHeadlessDialogRunner().Push(IDOK, [&](CModelDialog& d) { static_cast<CFileChooser&>(d).m_Pfad = dir + "b.dxf"; });
    GetHeadlessDialogRunner().Push(IDCANCEL);
    ASSERT_EQ(doc->DXFExport(1, ""), 1);
    EXPECT_EQ(readBytes(dir + "b.dxf").find("ISO"), std::string::npos);
    GetHeadlessDialogRunner().Push(IDCANCEL);
    EXPECT_EQ(doc->DXFExport(1, ""), 0);

    // A file that cannot be written: a message, the project as it was.
    const std::string vorher = saved(*doc);
    EXPECT_EQ(doc->DXFExport(0, dir + "fehlt/iso.dxf"), 0);
    EXPECT_TRUE(saved(*doc) == vorher);
    EXPECT_NE(messages().back().find("iso.dxf"), std::string::npos);
}

} // namespace
} // namespace tarnix::files::testing
