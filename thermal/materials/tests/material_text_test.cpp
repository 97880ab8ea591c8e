/*
 * Checks the text written for materials, first as a whole export compared with a stored file and
 * then piece by piece for single entries. The tests fill the global database table through add and
 * name a material by its index, so the order of the calls matters. The last test writes its own
 * language files to the temporary folder to check translated text.
 */
#include "thermal/materials/material_text.h"

#include "thermal/materials/material_browser.h"
#include "thermal/materials/tests/test_support.h"

#include "thermal/model/Localisation.h"

#include "platform/codepage.h"

using namespace testing_support;

namespace {

class MaterialText : public MaterialTest {
protected:
    // Takes the value and type pairs for transport, temperature and power, followed by the ten
    // properties. An empty list for w sets all ten to 0.
    void add(const char* name, const char* group, MATWERT t, MATWERT temp, MATWERT p, std::array<double, 10> w)
    {
        g_DatabaseMaterials.AddMaterial(name, group, "", &t, &temp, &p, 0, 0, 0, 0, w[0], w[1], w[2], w[3], w[4], w[5],
                                        w[6], w[7], w[8], w[9], 1, 1);
    }
    // Covers transport types 1 to 5, power types 1 to 4 and both temperature types. Fichte must
    // stay at index 0 and the cavity at index 3, as the tests below address them that way.
    void FillDatabase()
    {
        add("Fichte", "Holz", {0.16, 1}, {20.0, 1}, {0.0, 1}, {0.16, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        add("Luft außen 0,04", "Übergänge", {0.04, 2}, {-5.0, 1}, {12.5, 3}, {1.0, 80, 0, 0, 0, 0, 0, 0, 0, 0});
        add("Argon", "Gase", {0.0162, 4}, {10.0, 2}, {2.5, 2}, {0.0162, 5.1e-5, 1.699, -0.0062, 519, 2.164e-5, 6e-8, 0, 0, 90});
        add("Nut 4 mm", "hohlräume", {0.11, 5}, {5.0, 2}, {0.0, 4},
            {0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.19, 9.99});
        add("Luft 10077-2 (Auto)", "Gase", {1e-10, 3}, {0.0, 2}, {0.0, 1}, {});
    }
};

} // namespace

TEST_F(MaterialText, ExportMatchesGoldenFile)
{
    FillDatabase();
    MakeDocument(2, 2);
    CMATERIALAUSWAHL browser(m_Doc.get(), &m_Frame);
    browser.OnInitDialog();
    ASSERT_TRUE(browser.OnExportTxt((m_Dir / "materialien.txt").string()));
    // The comparison is byte for byte, so encoding, line ends and the order of the entries all
    // count.
    EXPECT_EQ(ReadBytes(m_Dir / "materialien.txt"), ReadBytes(DataFile("material_text_golden.txt")));
}

TEST_F(MaterialText, DescriptionOfOneSolid)
{
    FillDatabase();
    std::string out;
    WriteMaterialDescription(out, 0);
    EXPECT_EQ(out, "\tWAermetransporteigenschaften\n"
                   "\t\t- FestStoff\n"
                   "\t\tLeitf(0°C): 0.160 WmK, dL/dT: 0.000 WmK², Dichte: 0.000 kg/m³, KapazitAet: 0.000 J/kgK, Mue tr.: "
                   "0.000, Mue feucht: 0.000, Emiss: 0.000\n"
                   "\tTemperatur konstant: 20.000 °C\n"
                   "\tWaermeleistung:\n"
                   "\t\t- keine\n\n");
    // a user-defined cavity prints nine resistances, never the tenth
    out.clear();
    WriteMaterialDescription(out, 3);
    EXPECT_NE(out.find("30 mm: 0.190 m²K/W\n"), std::string::npos);
    // The tenth value is 9.99, unlike all the others, so finding it in the text could only mean
    // that it was printed.
    EXPECT_EQ(out.find("9.990"), std::string::npos);
}

// Unknown types of transport (9) and power (7) are written as "Undefined", and temperature type 0
// is written as variable, so the description keeps its layout.
TEST_F(MaterialText, UnknownTypeStillWritesFourPieces)
{
    add("Seltsam", "X", {1.0, 9}, {3.0, 0}, {0.0, 7}, {});
    std::string out;
    WriteMaterialDescription(out, 0);
    EXPECT_EQ(out, "\tWAermetransporteigenschaften\n\t\t- Undefined\n\tTemperatur variabel: 3.000 °C\n"
                   "\tWaermeleistung:\n\t\t- Undefined\n\n");
}

TEST_F(MaterialText, TranslatedPiecesKeepTabsAndLineFeeds)
{
    SetLanguageProgramArgument(m_Folder + "tarnix2");
    // The language files are looked up in the folder of the program path set above, so they go to
    // the test folder.
    WriteBytes(m_Dir / "sprache.ini", "[Sprachen]\r\naktuelleSprache=English\r\nEnglish=english.lng\r\n");
    // a translation with conversions of its own must not upset the formatting
    WriteBytes(m_Dir / "english.lng", platform::utf8ToCp1252("[Texte]\r\n"
                                                              "WAermetransporteigenschaften=Heat transport\r\n"
                                                              "- FestStoff=- Solid %s %n\r\n"
                                                              "Temperatur konstant: %.3f °C=Fixed temperature %.1f °C, %d %.3f\r\n"
                                                              "Waermeleistung:=Heat power:\r\n"
                                                              "- keine=- none\r\n"));
    FillDatabase();
    std::string out;
    WriteMaterialDescription(out, 0);
    SetLanguageProgramArgument("");
    // The tabs and line feeds come from the writer, not from the translation. "Leitf" has no entry
    // in the language file and therefore appears untranslated.
    EXPECT_EQ(out.substr(0, out.find("Leitf")), "\tHeat transport\n\t\t- Solid %s %n\n\t\t");
    // Only the first conversion takes the number, here as 20.0 with the translation's own one
    // decimal. The "%d %.3f" after it stays as plain text.
    EXPECT_NE(out.find("\tFixed temperature 20.0 °C, %d %.3f\n\tHeat power:\n\t\t- none\n\n"), std::string::npos);
}
