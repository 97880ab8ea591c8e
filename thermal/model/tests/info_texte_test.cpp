/*
 * Checks how label texts are brought up to date with the cells they point at. ErsetzeText is tried
 * alone on plain strings; UpdateTextInhalte then runs over four labels, reading the global cell
 * matrices and g_ProjectMaterials, which the test has to fill first.
 */
#include "thermal/model/InfoTexte.h"

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/Text.h"

#include <gtest/gtest.h>

TEST(InfoTexte, ErsetzeTextCases)
{
    // With trim the blanks at the end of both search and new text are dropped, so "20.00" is found
    // before " °C"; without it nothing matches. Only the first hit is replaced, and an empty
    // search text puts the new one in front.
    struct Case {
        const char *text, *alt, *neu;
        bool trim;
        const char* result;
    } cases[] = {
        {"T = 20.00 °C", "20.00  ", "21.50  ", true, "T = 21.50 °C"},
        {"T = 20.00 °C", "20.00  ", "21.50  ", false, "T = 20.00 °C"},
        {"Beton;Holz", "Holz", "Stahl", false, "Beton;Stahl"},
        {"Holz;Holz", "Holz", "Stahl", false, "Stahl;Holz"},
        {"Text", "", "vorn ", false, "vorn Text"},
        {"Text", "fehlt", "x", false, "Text"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErsetzeText(c.text, c.alt, c.neu, c.trim), c.result) << c.text;
}

TEST(InfoTexte, LabelsFollowTheirCells)
{
    AllocateCellMatrices();
    g_ProjectMaterials.RemoveAll();
    MATWERT wt{1, 1}, te{0, 2}, wl{0, 1};
    g_ProjectMaterials.AddMaterial("Beton", "", "", &wt, &te, &wl, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2);
    // The matrices take row before column, AddText column before row: both mean column 3, row 2.
    g_CellMaterial[2][3] = 4;
    g_CellTemperature[2][3] = 21.5;
    g_CellMaterial[0][0] = 99; // no such material
    g_CellTemperature[0][0] = 5;
    CTextArray texte;
    LOGFONT f = DefaultLogFont("Arial");
    f.lfWidth = 7;
    texte.AddText(3, 2, 100, 200, 1, 0, "Wand: Ziegel 20.00°C", 0xFF0000, &f, 1, 1, 20.0, "Ziegel");
    // Same cell, but both flags are 0, so the text stays although it contains the old temperature.
    texte.AddText(3, 2, 0, 0, 0, 0, "nur Text 20.00", 0, &f, 0, 0, 20.0, "Ziegel");
    texte.AddText(0, 0, 0, 0, 0, 0, "Ziegel", 0, &f, 0, 1, 0, "Ziegel");
    texte.AddText(5000, -1, 0, 0, 0, 0, "draussen", 0, &f, 1, 1, 0, "x");
    UpdateTextInhalte(texte);
    EXPECT_EQ(texte.GetTextString(0), "Wand: Beton 21.50°C");
    // Name and temperature stored with the label are renewed along with its text.
    EXPECT_EQ(texte.GetTextName(0), "Beton");
    EXPECT_DOUBLE_EQ(texte.GetTextTemperatur(0), 21.5);
    EXPECT_EQ(texte.GetTextFarbe(0), 0xFF0000);
    EXPECT_EQ(texte.GetTextPosY(0), 200);
    EXPECT_EQ(texte.GetTextFont(0)->lfWidth, 7);
    EXPECT_EQ(texte.GetTextString(1), "nur Text 20.00");
    EXPECT_EQ(texte.GetTextString(2), "Ziegel"); // the cell's number is not in the table
    EXPECT_EQ(texte.GetTextString(3), "draussen");
}
