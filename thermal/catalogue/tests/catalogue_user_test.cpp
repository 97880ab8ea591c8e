// The catalogue user window without its window: the rows filled from the script, the checks of
// the values and the values written into the detail's four scripts.
#include <gtest/gtest.h>

#include <map>

#include "thermal/catalogue/catalogue_user.h"
#include "thermal/catalogue/tests/detail_fixture.h"

using namespace catalogue_testing;

namespace {

// The detail with four scripts, opened in the user window.
struct UserFolder : DetailFolder {
    // The scripts are written here, before Open, because opening the window reads them.
    UserFolder() : DetailFolder("user") { MakeUserDetail(); }
    static std::map<std::string, std::string> Scripts() { return UserDetailScripts(); }
    std::unique_ptr<CEditorZKW_User> Open() {
        auto u = std::make_unique<CEditorZKW_User>(doc.get(), dir + "i_d.f2d");
        // Set before OnInitDialog, so that an end requested during the start is noted too. The
        // lambda holds this folder's address, so the window must be destroyed first; the cases
        // ensure that by declaring the folder before it.
        u->m_Exit = [this](int code) { exitCode = code; };
        u->OnInitDialog();
        return u;
    }
    // -1 means the window has not asked to end; OK and Cancel both report 0.
    int exitCode = -1;
};

} // namespace

TEST(CatalogueUser, FillsBoundariesAndMaterialsFromTheSurfaceScript) {
    UserFolder f;
    auto u = f.Open();
    // From the one i_ name the window finds three more scripts: the w_ twin and the object script
    // of each variant.
    EXPECT_EQ(u->m_strWbDef, f / "w_d.def");
    EXPECT_EQ(u->m_strIsoObjektDef, f / "objekt.def");
    EXPECT_EQ(u->m_strWbObjektDef, f / "objekt2.def");
    EXPECT_EQ(f.doc->GetPathName(), f / "i_d.f2d");
    const auto& r = u->m_Raender;
    EXPECT_TRUE(r[0].sichtbar && r[1].sichtbar && !r[2].sichtbar);
    EXPECT_EQ(r[0].label + " " + r[0].wert1, "aussen -5.00");
    EXPECT_EQ(r[1].label + " " + r[1].wert1, "innen 20.00");
    const auto& m = u->m_Materialien;
    EXPECT_EQ(m[0].label + " " + m[0].wert1 + " " + m[0].wert2, "beton 2.300 240.0");
    EXPECT_EQ(m[1].label + " " + m[1].wert1 + " " + m[1].wert2, "daemm 0.035 80.0");
    EXPECT_FALSE(m[2].sichtbar);
}

TEST(CatalogueUser, ARepeatedKeyPassesOverItsWholeBlock) {
    UserFolder f;
    auto u = f.Open();
    // Emptied so that whatever the rows show afterwards comes from the lines set below, not from
    // the script read on opening.
    for (auto& z : u->m_Materialien)
        z = {};
    for (auto& z : u->m_Raender)
        z = {};
    // The second Innen block (T;5) and the second Daemmung block (D;99 and L;9) must be skipped as
    // a whole, so the first values 20, 80 and 0.035 stay. D may stand before L.
    u->m_pZkw->m_DefZeilen = {"M;Luft innen;Innen;", "T;20;",   "M;Daemmung;Daemmung;", "D;80;;",   "L;0.035;",
                              "M;Luft innen;Innen;", "T;5;",    "M;Daemmung;Daemmung;", "D;99;;",   "L;9;",
                              "M;Beton;beton;",      "L;0.0345;", "T;7;"};
    u->FillFromScript();
    EXPECT_EQ(u->m_Raender[0].label + " " + u->m_Raender[0].wert1, "Innen 20.00");
    // The closing T;7 belongs to the beton block and must not open a second boundary row.
    EXPECT_FALSE(u->m_Raender[1].sichtbar);
    EXPECT_EQ(u->m_Materialien[0].label + " " + u->m_Materialien[0].wert1 + " " + u->m_Materialien[0].wert2,
              "Daemmung 0.035 80.0");
    EXPECT_EQ(u->m_Materialien[1].label + " " + u->m_Materialien[1].wert1, "beton 0.0345");
    // The beton block has no D record, so its row offers no thickness.
    EXPECT_FALSE(u->m_Materialien[1].wert2Sichtbar);
}

TEST(CatalogueUser, OkWritesExactlyTheChangedFieldsIntoAllFourScriptsAndEnds) {
    UserFolder f;
    auto u = f.Open();
    // Four decimals are kept as typed, while the temperature 21 below is written as 21.00.
    u->m_Materialien[1].wert1 = "0.0345";
    u->m_Raender[1].wert1 = "21";
    u->OnOK();
    EXPECT_EQ(f.exitCode, 0);
    for (auto& [name, text] : f.Scripts()) {
        // Makes sure the expected text differs from the starting one, so that the comparison below
        // cannot pass on a script nobody changed.
        EXPECT_NE(UserDetailScriptWith(name, "0.0345", "21.00"), text);
        EXPECT_EQ(ReadBytes(f / name), UserDetailScriptWith(name, "0.0345", "21.00")) << name;
    }
}

// A decimal comma, a negative conductivity and plain text are refused, whereas a negative
// temperature is a valid value.
TEST(CatalogueUser, RefusedValuesWriteNothingAndKeepTheWindow) {
    struct Case {
        const char* lambda;
        const char* temperatur;
        int edit; // the edit that keeps the focus, 0 when accepted
    } cases[] = {{"1,5", "20", 601}, {"-0.5", "20", 601}, {"0.035", "x", 630}, {"0.035", "-10", 0}};
    // A new folder for each case, since the accepted one changes the scripts.
    for (const Case& c : cases) {
        UserFolder f;
        auto u = f.Open();
        std::map<std::string, std::string> vorher; // the build writes the object's records into the script
        for (auto& [name, text] : f.Scripts())
            vorher[name] = ReadBytes(f / name);
        u->m_Materialien[1].wert1 = c.lambda;
        u->m_Raender[1].wert1 = c.temperatur;
        u->OnOK();
        EXPECT_EQ(u->m_FehlerEdit, c.edit) << c.lambda << " " << c.temperatur;
        // After a refusal the window stays open, so no exit code has arrived.
        EXPECT_EQ(f.exitCode, c.edit ? -1 : 0);
        if (c.edit) {
            EXPECT_EQ(f.host.callsOf("messageBox").back().message.text, "Geben Sie einen gültigen Wert ein.");
            for (auto& [name, text] : vorher)
                EXPECT_EQ(ReadBytes(f / name), text) << name;
        } else {
            // The accepted value has reached the object script of the bridge variant, written with
            // two decimals.
            EXPECT_NE(ReadBytes(f / "objekt2.def").find("T;-10.00;"), std::string::npos);
        }
    }
}

TEST(CatalogueUser, AnEmptyThicknessKeepsTheThicknessAndCancelWritesNothing) {
    UserFolder f;
    auto u = f.Open();
    u->m_Materialien[1].wert1 = "0.5";
    u->m_Materialien[1].wert2 = "";
    // Writes the values like OK but leaves the window open, hence the exit code is still -1.
    u->OnUebernehmen();
    EXPECT_EQ(f.exitCode, -1);
    const std::string i = ReadBytes(f / "i_d.def");
    // 0.5 is written as 0.500, and the empty thickness leaves the D record at 80 instead of
    // clearing it.
    EXPECT_NE(i.find("L;0.500;\r\nD;80;;"), std::string::npos) << i;
    EXPECT_EQ(u->m_Materialien[1].wert1, "0.500"); // filled again

    // Read after the values were applied, so the comparison covers only what Cancel does.
    const auto vorher = ReadBytes(f / "w_d.def");
    u->m_Materialien[0].wert1 = "7";
    u->OnAbbrechen();
    EXPECT_EQ(f.exitCode, 0);
    EXPECT_EQ(ReadBytes(f / "w_d.def"), vorher);
}

TEST(CatalogueUser, ResetToTheTemplateRestoresTheScripts) {
    UserFolder f;
    std::filesystem::create_directories(f / "Vorlagen");
    // Differs from the current script in two ways: another outer temperature and no inner air,
    // which shows what happens to a row that loses its record.
    WriteBytes(f / "Vorlagen/i_d.def", Crlf({"M;Luft aussen;aussen;", "T;-10;"}));
    std::filesystem::copy_file(f / "i_d.f2d", f / "Vorlagen/i_d.f2d");
    auto u = f.Open();
    EXPECT_EQ(u->m_Raender[0].wert1, "-5.00");
    u->OnVorlage();
    EXPECT_EQ(ReadBytes(f / "i_d.def"), Crlf({"M;Luft aussen;aussen;", "T;-10;"}));
    EXPECT_EQ(u->m_Raender[0].wert1, "-10.00");
    EXPECT_EQ(u->m_Raender[1].label, ""); // labels emptied, rows keep their visibility
    EXPECT_TRUE(u->m_Raender[1].sichtbar);
}
