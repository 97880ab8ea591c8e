/*
 * Exercises the dialog that settles a clash between a project material and an incoming one of the
 * same name. The tests call the handlers directly, in the order a user would trigger them:
 * OnInitDialog, then a choice, then OnOK or OnCancel. The outcome is read from m_EndResult,
 * m_Auswahl and m_NeuerName. A new name is checked against g_ProjectMaterials, which the fixture
 * fills with "Holz".
 */
#include "thermal/materials/material_conflict.h"

#include "thermal/materials/tests/test_support.h"

#include "thermal/model/ModelErrors.h"

using namespace testing_support;

namespace {

class MaterialConflict : public MaterialTest {
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        CMATERIAL p = Solid("Holz", "Holz", 0.13);
        p.m_Nummer = 1;
        materials::AppendMaterial(g_ProjectMaterials, p);
    }
    // The dialog gets the addresses of these three, so they are fixture members and outlive the
    // local dialogs of a test.
    const MATWERT m_Transport{0.0162, 4}, m_Temp{10.0, 2}, m_Power{0.0, 1};
    CMATINKOMPATIBEL Make() { return CMATINKOMPATIBEL(0, "Holz", "Gase", "EN 673", &m_Transport, &m_Temp, &m_Power,
                                                      {0.0162, 5e-5, 1.699, -0.0062, 519, 2e-5, 6e-8, 0, 0, 90}); }
};

} // namespace

TEST_F(MaterialConflict, ColumnsAndLabels)
{
    CMATINKOMPATIBEL dlg = Make();
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_Controls[398].text, "Holz");
    EXPECT_EQ(dlg.m_Controls[403].text, "    0.130  (L)");
    // Numbers take nine places with three decimals, so 0.0162 shows as 0.016 and 90 as 90.000.
    EXPECT_EQ(dlg.m_Controls[411].text, "    0.016  (EN 673)");
    EXPECT_EQ(dlg.m_Controls[430].text, "   90.000");
    EXPECT_EQ(dlg.m_Controls[439].text, "Winkel");
    EXPECT_EQ(dlg.m_Controls[433].text, "dD/dT");
    EXPECT_EQ(dlg.m_Controls[437].text, "");
    EXPECT_TRUE(dlg.m_Controls[CMATINKOMPATIBEL::kBeibehalten].checked);
    EXPECT_FALSE(dlg.m_Controls[CMATINKOMPATIBEL::kNeuerName].enabled);

    // Construction with these arguments goes through; the exception comes from OnInitDialog.
    CMATINKOMPATIBEL bad(7, "X", "", "", &m_Transport, &m_Temp, &m_Power, {});
    EXPECT_THROW(bad.OnInitDialog(), CInvalidArgException);
}

TEST_F(MaterialConflict, KeepClosesAtOnce)
{
    CMATINKOMPATIBEL dlg = Make();
    dlg.OnInitDialog();
    dlg.OnOK();
    EXPECT_EQ(dlg.m_EndResult, IDOK);
    EXPECT_EQ(dlg.m_Auswahl, 0);
    // Keeping the material leaves a single blank as the new name, not an empty text.
    EXPECT_EQ(dlg.m_NeuerName, " ");
}

TEST_F(MaterialConflict, TakeOverChecksTheNewName)
{
    CMATINKOMPATIBEL dlg = Make();
    dlg.OnInitDialog();
    dlg.OnUebernehmen();
    EXPECT_EQ(dlg.m_Controls[CMATINKOMPATIBEL::kNeuerName].text, "???Holz");
    EXPECT_TRUE(dlg.m_Controls[CMATINKOMPATIBEL::kNeuerName].enabled);
    dlg.OnOK();
    EXPECT_EQ(dlg.m_EndResult, IDOK);
    EXPECT_EQ(dlg.m_Auswahl, 1);
    EXPECT_EQ(dlg.m_NeuerName, "???Holz");

    // the same proposal for a second object once "???Holz" is in the project
    CMATERIAL taken = Solid("???Holz", "Gase", 0.1);
    materials::AppendMaterial(g_ProjectMaterials, taken);
    CMATINKOMPATIBEL second = Make();
    second.OnInitDialog();
    second.OnUebernehmen();
    second.OnOK();
    // 0 means that OnOK refused the name and the dialog is still open, so the same object can be
    // tried again.
    EXPECT_EQ(second.m_EndResult, 0);
    second.m_Controls[CMATINKOMPATIBEL::kNeuerName].text = "";
    second.OnOK();
    // One character over the limit of 31.
    second.m_Controls[CMATINKOMPATIBEL::kNeuerName].text = std::string(32, 'n');
    second.OnOK();
    EXPECT_EQ(second.m_EndResult, 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Material mit diesem Namen existiert bereits.",
                                                    "Kein Materialname definiert.",
                                                    "Please enter no more than 31 characters."}));
    second.OnBeibehalten();
    EXPECT_EQ(second.m_Controls[CMATINKOMPATIBEL::kNeuerName].text, " ");
    EXPECT_FALSE(second.m_Controls[CMATINKOMPATIBEL::kNeuerName].enabled);

    CMATINKOMPATIBEL escaped = Make();
    escaped.OnInitDialog();
    escaped.OnCancel();
    // -1 tells a cancelled dialog from keeping (0) and taking over (1).
    EXPECT_EQ(escaped.m_Auswahl, -1);
}
