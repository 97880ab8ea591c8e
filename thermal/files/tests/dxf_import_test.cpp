// DXF import: the drawing fixture in both line-end forms, the layer choice and mirroring, the
// group reading that keeps text values and long layer names whole, and the failure paths.
#include "thermal/files/document_files.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/files/tests/project_fixture.h"

#include "thermal/model/EditUtilities.h"
#include "thermal/model/Options.h"

#include "platform/profile.h"

#include <tuple>

namespace tarnix::files::testing {
namespace {

using Linie = std::tuple<int, int, int, int>;

// Copies the global CAD table in its stored order, so the comparisons below also fix the order of
// the lines, not just their presence.
std::vector<Linie> CadLinien()
{
    std::vector<Linie> v;
    for (int i = 0; i < g_CadAnzahl; ++i) v.emplace_back(g_CadLinien[i].x1, g_CadLinien[i].y1, g_CadLinien[i].x2, g_CadLinien[i].y2);
    return v;
}

// The names come back as stored, with the trailing space that DxfLayerName appends.
std::vector<std::string> Layer(const CKelDoc& d)
{
    std::vector<std::string> v;
    for (int i = 0; i < d.m_LayerNamen.GetAnzahl(); ++i) v.push_back(d.m_LayerNamen.GetLayer(i));
    return v;
}

// The values include the closing kGridEndMarker, which is why every expected list ends with it.
std::vector<std::int32_t> Linien(const CGridLineArray& a)
{
    return a.Values();
}

std::string Fixture(const char* name)
{
    return std::string(TEST_DATA_DIR) + "/dxf/" + name;
}

// The dialog runner is shared by all tests, so a step left over from one test would answer a
// dialog of the next. Steps are therefore cleared both before and after each test, and the record
// of shown dialogs before it.
class DxfImport : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        runner().m_Steps.clear();
        runner().m_Shown.clear();
    }
    void TearDown() override
    {
        runner().m_Steps.clear();
        ProjectTest::TearDown();
    }
    static CHeadlessDialogRunner& runner() { return GetHeadlessDialogRunner(); }
};

// Runs each TEST_P below once per file name, so both line-end forms must meet identical
// expectations.
class DxfFixture : public DxfImport, public ::testing::WithParamInterface<const char*> {};

TEST_P(DxfFixture, NamedFileImportsEveryLayerUnmirrored)
{
    ASSERT_EQ(DXFLaden(doc.get(), Fixture(GetParam())), 1);
    EXPECT_EQ(Layer(*doc), (std::vector<std::string>{"RAHMEN ", "GLAS ", "TEXT ", "Hilfslinien mit langem Namen 123 "}));
    // The TEXT entity whose text begins with "LINE" makes no line; 12,34 mm is 1234, not 1233.
    EXPECT_EQ(CadLinien(), (std::vector<Linie>{{0, 0, 0, 5000},
                                               {0, 5000, 10000, 5000},
                                               {1234, 0, 1234, 5000},
                                               {2000, 0, 3000, 1000},
                                               {10000, 0, 10000, 5050}}));
    // Only horizontal and vertical lines feed the grid. The slanted line from 2000,0 to 3000,1000
    // is in the CAD table but adds no column at 2000 or 3000 and no row at 1000.
    EXPECT_EQ(Linien(doc->m_SpaltenKoord), (std::vector<std::int32_t>{0, 1234, 10000, kGridEndMarker}));
    // 5050 is just the upper end of the vertical line at 10000, so line ends make rows as well.
    EXPECT_EQ(Linien(doc->m_ZeilenKoord), (std::vector<std::int32_t>{0, 5000, 5050, kGridEndMarker}));
    // the TEXT entity is named as left out
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("1 Objekt(e) TEXT uebergangen"), std::string::npos);
}

TEST_P(DxfFixture, InteractiveImportTakesTheChosenLayersAndMirrors)
{
    // Steps are used up in the order they are pushed: first the file dialog, then the layer
    // dialog. The static_cast in each step relies on that order.
    runner().Push(IDOK, [&](CModelDialog& d) { static_cast<CFileChooser&>(d).m_Pfad = Fixture(GetParam()); });
    runner().Push(IDOK, [](CModelDialog& d) {
        auto& layer = static_cast<CLAYER&>(d);
        // A failed ASSERT leaves only this lambda, not the test, and then no selection is set.
        ASSERT_EQ(layer.m_Namen.size(), 4u);
        layer.m_Ausgewaehlt = {true, true, false, false};
    });
    ASSERT_EQ(DXFLadenMitAuswahl(doc.get()), 1);
    EXPECT_EQ(runner().m_Shown.size(), 2u);
    EXPECT_EQ(Layer(*doc), (std::vector<std::string>{"RAHMEN ", "GLAS "}));
    // y points down: mirrored about the largest y.
    EXPECT_EQ(CadLinien(), (std::vector<Linie>{{0, 50, 0, 5050}, {0, 50, 10000, 50}, {1234, 50, 1234, 5050},
                                               {10000, 0, 10000, 5050}}));
    EXPECT_EQ(Linien(doc->m_ZeilenKoord), (std::vector<std::int32_t>{0, 50, 5050, kGridEndMarker}));
    // The folder of the chosen file is remembered under index 1, with its closing separator.
    EXPECT_EQ(ReadLastPath(1), std::string(TEST_DATA_DIR) + "/dxf/");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, DxfFixture, ::testing::Values("profil_lf.dxf", "profil_crlf.dxf"));

TEST_F(DxfImport, LayerDialogClosedImportsEveryLayerAndNoChoiceImportsNone)
{
    runner().Push(IDOK, [&](CModelDialog& d) { static_cast<CFileChooser&>(d).m_Pfad = Fixture("profil_lf.dxf"); });
    // Closing the layer dialog does not cancel the import; it takes all layers, here all five
    // lines.
    runner().Push(IDCANCEL);
    ASSERT_EQ(DXFLadenMitAuswahl(doc.get()), 1);
    EXPECT_EQ(g_CadAnzahl, 5);

    tarnix::files::NewProject(*doc);
    runner().Push(IDOK, [&](CModelDialog& d) { static_cast<CFileChooser&>(d).m_Pfad = Fixture("profil_lf.dxf"); });
    runner().Push(IDOK, [](CModelDialog& d) {
        auto& layer = static_cast<CLAYER&>(d);
        // One flag per name, all off: confirming an empty choice differs from closing the dialog.
        layer.m_Ausgewaehlt.assign(layer.m_Namen.size(), false);
    });
    // Finding no line still counts as a successful read, so the return value is 1 and only the
    // message tells the user.
    ASSERT_EQ(DXFLadenMitAuswahl(doc.get()), 1);
    EXPECT_EQ(g_CadAnzahl, 0);
    ASSERT_EQ(messages().size(), 2u); // the first import named its TEXT entity
    EXPECT_NE(messages()[1].find("keine Linie"), std::string::npos);
}

TEST_F(DxfImport, GroupReadingEdgeCases)
{
    struct Fall {
        const char* name;
        std::string text;
        int linien;
        bool gelesen;
        std::string ausgelassen = ""; // the message line of the entities left out
    };
    // One complete LINE entity on layer A from 1,2 to 3,4. The cases repeat it, so the expected
    // count follows from how many copies lie where they are read.
    const std::string linie = "  0\nLINE\n  8\nA\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n";
    const std::string kopf = "  0\nSECTION\n  2\nENTITIES\n";
    const Fall faelle[] = {
        {"no EOF: ends at the end of the bytes", kopf + linie + "  0\nENDSEC\n", 1, true},
        {"no EOF, no ENDSEC, last line without line end", kopf + linie.substr(0, linie.size() - 1), 1, true},
        {"no ENTITIES section", "  0\nSECTION\n  2\nBLOCKS\n" + linie + "  0\nENDSEC\n  0\nEOF\n", 0, true},
        {"text value ENTITIES is no section", "  0\nSECTION\n  2\nBLOCKS\n  1\nENTITIES\n" + linie + "  0\nEOF\n", 0,
         true},
        {"damaged code line stops the read", kopf + linie + "xyz\nLINE\n" + linie, 1, true},
        {"two entity sections", kopf + linie + "  0\nENDSEC\n" + kopf + linie + "  0\nENDSEC\n  0\nEOF\n", 2, true},
        {"paper space (67 = 1) is left out, model space (67 = 0) taken",
         kopf + linie + "  0\nLINE\n  8\nA\n 67\n     1\n 10\n0\n 20\n0\n 11\n420\n 21\n0\n" +
             "  0\nLINE\n  8\nA\n 67\n0\n 10\n5\n 20\n5\n 11\n6\n 21\n6\n  0\nENDSEC\n  0\nEOF\n",
         2, true},
        {"polylines, their vertices and a circle are left out and counted, blocks are not",
         "  0\nSECTION\n  2\nBLOCKS\n  0\nCIRCLE\n  0\nENDSEC\n" + kopf + linie +
             "  0\nLWPOLYLINE\n  8\nA\n 10\n0\n 20\n0\n 10\n5\n 20\n0\n  0\nLWPOLYLINE\n  8\nA\n" +
             "  0\nPOLYLINE\n  8\nA\n  0\nVERTEX\n  8\nA\n  0\nSEQEND\n  0\nCIRCLE\n  8\nA\n 40\n1\n" +
             "  0\nENDSEC\n  0\nEOF\n",
         1, true,
         "1 Objekt(e) CIRCLE uebergangen\n2 Objekt(e) LWPOLYLINE uebergangen\n1 Objekt(e) POLYLINE uebergangen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        tarnix::files::NewProject(*doc);
        // Messages pile up over all cases, so each case is measured from the count before its own
        // import.
        const size_t vorher = messages().size();
        const auto r = tarnix::files::ImportDxf(*doc, f.text, false, false);
        EXPECT_EQ(r.gelesen, f.gelesen);
        EXPECT_EQ(r.linien, f.linien);
        EXPECT_EQ(g_CadAnzahl, f.linien);
        // The text lists one line per entity type in alphabetical order. The VERTEX and SEQEND of
        // a polyline are not counted separately, nor is the CIRCLE in the BLOCKS section.
        EXPECT_EQ(tarnix::files::AusgelasseneObjekte(r), f.ausgelassen);
        // lines were read: a message only names what was left out
        if (f.linien > 0) {
            // With lines read, a case gives exactly one message if something was left out and none
            // otherwise.
            ASSERT_EQ(messages().size(), vorher + (f.ausgelassen.empty() ? 0 : 1));
            if (!f.ausgelassen.empty()) {
                EXPECT_NE(messages().back().find(f.ausgelassen), std::string::npos);
            }
        }
    }
}

TEST(DxfValues, CoordinatesAndLayerNames)
{
    // Millimetres become whole hundredths, and a comma is accepted as decimal separator as well as
    // a point.
    EXPECT_EQ(tarnix::files::DxfKoordinate("12.34"), 1234);
    EXPECT_EQ(tarnix::files::DxfKoordinate("12,5"), 1250);
    // 0.29 * 100 is slightly below 29 in floating point, so plain truncation would give 28; the
    // value has to be rounded.
    EXPECT_EQ(tarnix::files::DxfKoordinate(" 0.29"), 29);
    EXPECT_EQ(tarnix::files::DxfKoordinate("-3.1"), -310);
    // Too large values are held one below the end marker, so that no coordinate can be mistaken
    // for the end of the grid.
    EXPECT_EQ(tarnix::files::DxfKoordinate("1e30"), kGridEndMarker - 1);
    EXPECT_EQ(tarnix::files::DxfKoordinate("abc"), 0);
    EXPECT_EQ(tarnix::files::DxfLayerName("UMRISS"), "UMRISS ");
    // A lone byte E4 is not valid UTF-8, so it is taken as Windows-1252 and stored as the two
    // bytes C3 A4.
    EXPECT_EQ(tarnix::files::DxfLayerName("Gl\xe4ser"), "Gl\xc3\xa4ser ");       // Windows-1252
    EXPECT_EQ(tarnix::files::DxfLayerName("Gl\xc3\xa4ser"), "Gl\xc3\xa4ser "); // UTF-8 kept
}

TEST_F(DxfImport, CancelUnreadableAndLimits)
{
    // Cancelled file dialog: nothing read, an empty new project.
    doc->SetModifiedFlag(FALSE);
    runner().Push(IDCANCEL);
    doc->OnDXFDateiLaden();
    // An empty grid still has two entries, the line at 0 and the end marker.
    EXPECT_EQ(doc->m_SpaltenKoord.GetSize(), 2);

    EXPECT_EQ(DXFLaden(doc.get(), dir + "fehlt.dxf"), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("fehlt.dxf"), std::string::npos);
    std::filesystem::create_directories(dir + "ordner.dxf"); // a folder gives the same message
    EXPECT_EQ(DXFLaden(doc.get(), dir + "ordner.dxf"), 0);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_NE(messages()[1].find("ordner.dxf"), std::string::npos);

    // 1000 vertical lines fill the grid: the limit message ends the import and the command
    // leaves an empty project.
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    // Starting at 1 mm avoids the grid line that already exists at 0, so each of the vertical
    // lines asks for a column of its own.
    for (int i = 0; i < 1000; ++i)
        text += "  0\nLINE\n  8\nA\n 10\n" + std::to_string(i + 1) + "\n 20\n0\n 11\n" + std::to_string(i + 1) +
                "\n 21\n5\n";
    text += "  0\nENDSEC\n  0\nEOF\n";
    writeBytes(dir + "voll.dxf", text);
    runner().Push(IDOK, [&](CModelDialog& d) { static_cast<CFileChooser&>(d).m_Pfad = dir + "voll.dxf"; });
    // Closes the layer dialog, which selects every layer, so the import really runs into the
    // limit.
    runner().Push(IDCANCEL);
    doc->OnDXFDateiLaden();
    EXPECT_NE(messages().back().find("Gitterlinien"), std::string::npos);
    EXPECT_EQ(doc->m_SpaltenKoord.GetSize(), 2);
    EXPECT_EQ(g_CadAnzahl, 0);
    // By path the partial import stays.
    EXPECT_EQ(DXFLaden(doc.get(), dir + "voll.dxf"), 0);
    EXPECT_EQ(g_CadAnzahl, 1000);
}

// Yes to the question keeps the work: an unnamed project asks for a name first, and a save that
// does not happen keeps the project and imports nothing.
TEST_F(DxfImport, ChangedProjectIsSavedBeforeTheImportOrKept)
{
    const std::string zeichnung = Fixture("profil_lf.dxf");
    // Adds one grid line at 500 as a recognisable piece of work and marks the project as changed,
    // which is what triggers the save question.
    const auto aendern = [&] {
        doc->m_SpaltenKoord.AddSortiert(500);
        doc->SetModifiedFlag(TRUE);
    };
    tarnix::files::NewProject(*doc);
    aendern();
    host.answers.push_back(platform::MessageAnswer::Yes);
    runner().Push(IDCANCEL); // no name given
    doc->OnDXFDateiLaden();
    EXPECT_TRUE(doc->IsModified());
    // Index 0 is the line at 0, so the added 500 stands at index 1 if the project survived.
    EXPECT_EQ(doc->m_SpaltenKoord.GetKoordAt(1), 500);
    EXPECT_EQ(g_CadAnzahl, 0);

    // The project is still changed and unnamed from the first half, so aendern is not needed
    // again. The steps now follow as save name, drawing file and layer dialog.
    host.answers.push_back(platform::MessageAnswer::Yes);
    runner().Push(IDOK, [&](CModelDialog& d) { static_cast<CFileChooser&>(d).m_Pfad = dir + "vorher.f2d"; });
    runner().Push(IDOK, [&](CModelDialog& d) { static_cast<CFileChooser&>(d).m_Pfad = zeichnung; });
    runner().Push(IDCANCEL); // the layer dialog: every layer
    doc->OnDXFDateiLaden();
    EXPECT_TRUE(std::filesystem::exists(dir + "vorher.f2d"));
    EXPECT_GT(g_CadAnzahl, 0);
    // the imported drawing is a new project without a name, so Save cannot write it over the old one
    EXPECT_EQ(doc->GetPathName(), "");
}

TEST_F(DxfImport, LastFolders)
{
    // Without the options file a read gives an empty string, and the write below must not create
    // the file.
    std::filesystem::remove(dir + "option.ini");
    EXPECT_EQ(ReadLastPath(1), "");
    WriteLastPath(3, "C:\\x\\y.dxf");
    EXPECT_FALSE(std::filesystem::exists(dir + "option.ini"));
    platform::writePrivateProfileString("Optionen", "Anders", "1", dir + "option.ini");
    // Once the file exists but lacks the entry, the result is a single backslash rather than an
    // empty string.
    EXPECT_EQ(ReadLastPath(2), "\\");
    WriteLastPath(1, "C:\\zeichnungen\\profil.dxf");
    WriteLastPath(2, "D:\\bilder\\a.bmp");
    // Each index keeps its own folder: the file name is cut off and the separator stays. Index 0
    // yields nothing even with both entries present.
    EXPECT_EQ(ReadLastPath(1), "C:\\zeichnungen\\");
    EXPECT_EQ(ReadLastPath(2), "D:\\bilder\\");
    EXPECT_EQ(ReadLastPath(0), "");
    // Paths with forward slashes are cut in the same way, and the new folder replaces the earlier
    // one under index 1.
    WriteLastPath(1, "/home/planer/zeichnungen/profil.dxf");
    EXPECT_EQ(ReadLastPath(1), "/home/planer/zeichnungen/");
}

} // namespace
} // namespace tarnix::files::testing
