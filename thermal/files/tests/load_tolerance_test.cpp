#include "thermal/files/archive_codec.h"
#include "thermal/files/document_files.h"
#include "thermal/files/tests/project_fixture.h"

#include "platform/profile.h"

using namespace tarnix::files;
using namespace tarnix::files::testing;

namespace {

class LoadTolerance : public ProjectTest {
protected:
    // A small project saved under the name, with a material whose hatch is easy to find.
    std::string sample(const std::string& name)
    {
        CKelDoc& d = *doc;
        d.m_SpaltenKoord.AddSortiert(1000);
        d.m_ZeilenKoord.AddSortiert(500);
        MATWERT wt{1.5, 1}, te{20, 2}, wl{0, 1};
        g_ProjectMaterials.AddMaterial("Stahl", "", "", &wt, &te, &wl, 0x808080, 1, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       1, 12);
        g_CellMaterial[0][0] = 1;
        d.m_Texte.AddText(0, 0, 10, 10, 1, 1, "Stahl", 0, d.m_pLogFontBeschriftung.get(), 0, 1, 0, "Stahl");
        g_RFisoSchritt = 2.5;
        return saved(d, name);
    }

    // The project that is open before the load under test, and its bytes.
    void openProject(const std::string& name)
    {
        sample(name);
        ASSERT_TRUE(OpenProjectFile(*doc, dir + name));
        before = saved(*doc, "vorher.f2d");
        beforePath = doc->GetPathName();
        host.clear();
    }

    std::size_t offsetOf(const std::string& bytes, const std::string& what)
    {
        auto at = bytes.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return at;
    }

    std::string before, beforePath;
};

std::string le32(std::int32_t v)
{
    std::string s(4, '\0');
    for (int k = 0; k < 4; ++k) s[k] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
    return s;
}

} // namespace

TEST_F(LoadTolerance, DamagedFilesLeaveTheOpenProjectUntouched)
{
    openProject("offen.f2d");
    const std::string good = readBytes(dir + "offen.f2d");
    const std::size_t materials = offsetOf(good, std::string("\x0C**** ND ****"));
    const std::size_t moisture = good.size() - (236 + 15 + 16); // 236 bytes, the face, two doubles
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // part of the message shown
    } cases[] = {
        {"wrong tag", std::string("\x07Tarnix2", 8) + good.substr(8), "Keine Tarnix-Datei!"},
        {"another program", "GIF89a........", "Keine Tarnix-Datei!"},
        {"empty file", "", "Keine Tarnix-Datei!"},
        {"cut in the head", good.substr(0, 200), "beschädigt"},
        {"cut in the materials", good.substr(0, materials + 20), "beschädigt"},
        {"cut before the label font", good.substr(0, moisture - 40), "beschädigt"},
        {"too many columns", good.substr(0, 396) + le32(1000) + good.substr(400), "beschädigt"},
        {"negative rows", good.substr(0, 396 + 12) + le32(-1) + good.substr(396 + 16), "beschädigt"},
        {"line beyond the marker", good.substr(0, 400) + le32(2000000001) + good.substr(404), "beschädigt"},
        {"huge material count", good.substr(0, materials - 4) + le32(0x7FFFFFF0) + good.substr(materials), "beschädigt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        writeBytes(dir + "kaputt.f2d", c.bytes);
        EXPECT_FALSE(OpenProjectFile(*doc, dir + "kaputt.f2d"));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_NE(messages()[0].find(c.message), std::string::npos) << messages()[0];
        EXPECT_EQ(doc->GetPathName(), beforePath);
        EXPECT_EQ(saved(*doc, "nachher.f2d"), before);
        // a following save goes to the project's own file, never the foreign one
        EXPECT_EQ(readBytes(dir + "kaputt.f2d"), c.bytes);
    }
}

TEST_F(LoadTolerance, OptionalMoistureBlockMayBeMissingOrCut)
{
    const std::string good = sample("voll.f2d");
    const std::size_t moistureStart = good.size() - (236 + 15 + 16); // print font "Times New Roman"
    struct Case {
        const char* name;
        std::size_t length;
        double rfIsoSchritt; // read only when the file holds it
    } cases[] = {
        {"ends after block 20", moistureStart, 10.0},
        {"ends inside the toggles", moistureStart + 10, 10.0},
        {"ends inside the doubles", moistureStart + 92 + 8 * 11 + 3, 10.0},
        {"ends before epsilon_g", good.size() - 8, 2.5},
        {"whole", good.size(), 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        writeBytes(dir + "teil.f2d", good.substr(0, c.length));
        CKelDoc other;
        ASSERT_TRUE(other.OnOpenDocument(dir + "teil.f2d"));
        EXPECT_TRUE(messages().empty());
        EXPECT_DOUBLE_EQ(g_RFisoSchritt, c.rfIsoSchritt);
        EXPECT_EQ(g_ProjectMaterials.GetMaterialName(g_ProjectMaterials.FindMaterialNummer(1)), "Stahl");
    }
}

TEST_F(LoadTolerance, WideStringsHatchesAndHeatOnlyNames)
{
    std::string bytes = sample("probe.f2d");
    // "Stahl" as a wide string with an umlaut: 0xFF, 0xFFFE, then the UTF-16 length and units
    const std::string narrow = std::string("\x05Stahl", 6);
    const std::size_t at = offsetOf(bytes, narrow);
    std::string wide = std::string("\xFF\xFE\xFF\x05", 4) + std::string("S\0t\0\xE4\0h\0l\0", 10);
    bytes = bytes.substr(0, at) + wide + bytes.substr(at + narrow.size());
    // the hatch of "St\xE4hl" (82 bytes into its fields, after two empty strings) becomes 25
    const std::size_t hatch = at + wide.size() + 2 + 78;
    ASSERT_EQ(bytes.substr(hatch, 4), le32(12));
    for (std::int32_t stored : {25, -3, 20}) {
        SCOPED_TRACE(stored);
        bytes.replace(hatch, 4, le32(stored));
        writeBytes(dir + "breit.f2d", bytes);
        CKelDoc other;
        ASSERT_TRUE(other.OnOpenDocument(dir + "breit.f2d"));
        const int i = g_ProjectMaterials.FindMaterialNummer(1);
        EXPECT_EQ(g_ProjectMaterials.GetMaterialName(i), "Stähl");
        EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(i), stored == 20 ? 20 : 2);
        EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(g_ProjectMaterials.FindMaterialNummer(-1)), 1);
    }

    // A heat-only name, in any case, switches the moisture functions off for the load only.
    for (const char* name : {"haus.w2d", "HAUS.W2D", "haus.w2d.bak"}) {
        SCOPED_TRACE(name);
        writeBytes(dir + name, readBytes(dir + "probe.f2d"));
        g_moistureEdition = 1;
        CKelDoc other;
        ASSERT_TRUE(other.OnOpenDocument(dir + name));
        EXPECT_EQ(g_moistureEdition, 1);
        EXPECT_EQ(other.m_Texte.GetTextString(0), "Stahl");
    }
}

// A project named relative to the current folder (on the command line, say) is kept by its full
// name: the document's path, the autosave copy beside it and the last-file entry.
TEST_F(LoadTolerance, RelativeNamesBecomeFullNames)
{
    std::filesystem::create_directories(dir + "unter");
    sample("rel.f2d");
    sample("unter/rel.f2d");
    {
        // back in the folder it started in however the block ends: TearDown removes this one
        struct BackToTheFolder {
            std::filesystem::path folder = std::filesystem::current_path();
            ~BackToTheFolder() { std::filesystem::current_path(folder); }
        } backToTheFolder;
        std::filesystem::current_path(dir + "unter");
        const struct {
            const char* name;
            std::string folder; // the project's
        } cases[] = {
            {"rel.f2d", dir + "unter/"},
            {"../rel.f2d", dir},
            {"..\\rel.f2d", dir},
            {"./../unter/../rel.f2d", dir},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(OpenProjectFile(*doc, c.name));
            EXPECT_EQ(doc->GetPathName(), c.folder + "rel.f2d");
            EXPECT_EQ(doc->m_AutosaveDatei, c.folder + "~rel.f2d");
            EXPECT_EQ(platform::readProfileString("DIR", "LastFile", "", GetProfilePath()), c.folder + "rel.f2d");
        }
        doc->SetPathName("neu.f2d");
    }
    EXPECT_EQ(doc->GetPathName(), dir + "unter/neu.f2d");
}

TEST_F(LoadTolerance, OpenKeepsAutosaveAndLastFileWithTheProject)
{
    sample("a.f2d");
    sample("b.f2d");
    ASSERT_TRUE(OpenProjectFile(*doc, dir + "a.f2d"));
    EXPECT_EQ(doc->m_AutosaveDatei, dir + "~a.f2d");
    EXPECT_EQ(platform::readProfileString("DIR", "LastFile", "", GetProfilePath()), dir + "a.f2d");
    writeBytes(dir + "~a.f2d", "autosave");

    writeBytes(dir + "kaputt.f2d", "kaputt");
    EXPECT_FALSE(OpenProjectFile(*doc, dir + "kaputt.f2d"));
    EXPECT_TRUE(std::filesystem::exists(dir + "~a.f2d")); // still the project's copy
    EXPECT_EQ(doc->m_AutosaveDatei, dir + "~a.f2d");

    ASSERT_TRUE(OpenProjectFile(*doc, dir + "b.f2d"));
    EXPECT_FALSE(std::filesystem::exists(dir + "~a.f2d"));
    EXPECT_EQ(doc->m_AutosaveDatei, dir + "~b.f2d");
    EXPECT_EQ(doc->GetPathName(), dir + "b.f2d");
    EXPECT_EQ(AutosavePath("Haus.f2d"), "");
    EXPECT_EQ(IstIsoDatei("x.ISO"), 1);
    EXPECT_EQ(IstIsoDatei("x.iso.f2d"), 0);
    EXPECT_EQ(IstIsoDatei("x.isotherm"), 1);
    EXPECT_EQ(IstIsoDatei("iso"), 0);
}
