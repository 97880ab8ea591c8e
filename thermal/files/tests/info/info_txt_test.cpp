/*
 * Fills the material table with three test materials, writes the project's information file
 * through SaveInfoTxt and compares the text with expected lines. The summary file is opened
 * beforehand and closed before it is read back. The two calculation methods are defined empty, so
 * a call to them leaves the heat sum set by the test as it is.
 */
#include "thermal/files/txtfile.h"
#include "thermal/files/tests/project_fixture.h"

using namespace tarnix::files::testing;

// The material sums come from the calculation; here they are set by the test.
void CKelDoc::RechneMaterialFlaechen() {}
void CKelDoc::RechneMaterialQ() {}

namespace {

class InfoTxt : public ProjectTest {};

} // namespace

TEST_F(InfoTxt, InformationFileAndSummaryLine)
{
    MATWERT solid{0.16, 1}, air{0.13, 2}, fixed{20, 1}, power{0, 4}, none{0, 1}, gas{0.025, 4};
    g_ProjectMaterials.AddMaterial("Holz", "", "", &solid, &fixed, &none, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2);
    g_ProjectMaterials.AddMaterial("Luft innen", "", "", &air, &fixed, &power, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   1, 2);
    g_ProjectMaterials.AddMaterial(std::string(31, 'N'), "", "", &gas, &fixed, &none, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 1, 2);
    // Index 3 is "Luft innen": the undefined and adiabatic materials take 0 and 1, "Holz" takes 2.
    // The sum 12.3456 must appear rounded to 12.346 in both files.
    g_ProjectMaterials.GetAt(3)->m_Q = 12.3456;
    g_ProjektInfo = "Notiz";
    doc->SetPathName(dir + "wand.f2d");
    ASSERT_TRUE(g_GesamtTxt.Open(dir + "gesamt.txt", CTxtFile::modeCreate | CTxtFile::modeWrite));
    doc->SaveInfoTxt();
    g_GesamtTxt.Close();

    const std::string text = readBytes(dir + "wand_info.txt");
    const std::string sep(41, '-');
    EXPECT_EQ(text.substr(0, 43), sep + "\r\n");
    EXPECT_NE(text.find("Projekt: wand.f2d\r\n"), std::string::npos);
    EXPECT_NE(text.find("Datei  : " + dir + "wand_info.txt\r\n"), std::string::npos);
    // Name and semicolon are padded to 32 columns: 5 + 27 here, 11 + 21 for "Luft innen;", and the
    // 31-letter name fills them without padding.
    EXPECT_NE(text.find("\r\nHolz;" + std::string(27, ' ') + "L=0.160   \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nLuft innen;" + std::string(21, ' ') + "R = 0.130 ;Q(gesamt):12.346 W/m\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n" + std::string(31, 'N') + ";0.025   \r\n"), std::string::npos);
    EXPECT_EQ(text.find("ND"), std::string::npos);
    EXPECT_EQ(text.find("ADIABAT"), std::string::npos);
    // Counted from the end: line break (2), "Notiz" (5), line break (2), 41 dashes.
    EXPECT_EQ(text.substr(text.size() - 2 - 5 - 2 - 41), sep + "\r\nNotiz\r\n");
    EXPECT_EQ(readBytes(dir + "gesamt.txt"), "wand.f2d; Luft innen; 12.346  \r\n");
}
