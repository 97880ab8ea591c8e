/*
 * Checks the option globals and the table of option keys. The options are plain globals that
 * outlive a test, so the two tests of defaults first put in differing values, then call the
 * function under test and compare. Both set values back at their end for whatever runs next in the
 * process. The table test only reads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "thermal/model/Options.h"

TEST(Options, DefaultsOfANewProject) {
    // Values other than the defaults, so that the later checks of g_relax and g_showOutline prove
    // an assignment by the call and not a start value.
    g_relax = 0.1;
    g_showOutline = 0;
    g_FeuchteRechnen = 0;
    SetProjectOptionDefaults();
    EXPECT_EQ(g_autorelax, 1);
    EXPECT_EQ(g_relax, 0.8);
    EXPECT_EQ(g_epsilon_t, 0.00003);
    EXPECT_EQ(g_epsilon_q, 0.0003);
    EXPECT_EQ(g_deltaT_673, 15.0);
    EXPECT_EQ(g_TFlag, 0);
    EXPECT_EQ(g_calc_laufAnz, 2);
    EXPECT_EQ(g_tempschleif, 5);
    EXPECT_EQ(g_epsilon_p, 0.0075);
    EXPECT_EQ(g_epsilon_g, 0.0003);
    EXPECT_EQ(g_isoFlag, 1);
    EXPECT_EQ(g_TisoSchritt, 5.0);
    EXPECT_EQ(g_PisoSchritt, 100.0);
    EXPECT_EQ(g_RFisoSchritt, 10.0);
    EXPECT_EQ(g_Farbe_lineal, 0xB4FFFFu);
    EXPECT_EQ(g_Farbe_selzellen, 0x0000FFu);
    EXPECT_EQ(g_Farbe_gitterbemassen, 0xFF0000u);
    EXPECT_EQ(g_breite_iso, 1);
    EXPECT_EQ(g_breite_isobaren, 1);
    EXPECT_EQ(g_breite_reliso, 1);
    EXPECT_EQ(g_breite_isoA, 0);
    EXPECT_EQ(g_Drucken_gitter, 1);
    EXPECT_EQ(g_Drucken_fuss, 1);
    EXPECT_EQ(g_Drucken_projekt_links, 0);
    EXPECT_EQ(g_Drucken_mass1zu1, 0);
    EXPECT_EQ(g_abfrage_fuellen, 0);
    EXPECT_EQ(g_showMaterialFields, 1);
    EXPECT_EQ(g_showOutline, 1);
    EXPECT_EQ(g_useColours, 1);
    EXPECT_EQ(g_showIsotherms, 0);
    EXPECT_EQ(g_writeCalcLogs, 0);
    EXPECT_EQ(g_FeuchteRechnen, 0); // an application switch, not a project option
    // The 0 put in above would otherwise carry over into later tests.
    g_FeuchteRechnen = 1;
}

TEST(Options, ColourPresetRestoresTwelveValues) {
    g_Farbe_isothermen = 0x123456;
    g_Farbe_zoomfenster = 0x654321;
    g_Farbe_temperaturfelder = 1;
    // Not a colour: 0.5 has to survive the preset.
    g_relax = 0.5;
    SetColourDefaults();
    EXPECT_EQ(g_Farbe_isothermen, 0u);
    EXPECT_EQ(g_Farbe_zoomfenster, 0u);
    EXPECT_EQ(g_Farbe_temperaturfelder, 0);
    EXPECT_EQ(g_relax, 0.5);
    // Brings g_relax back from 0.5 to 0.8.
    SetProjectOptionDefaults();
}

TEST(Options, KeyTableInWritingOrder) {
    const auto keys = GetOptionKeys();
    std::vector<std::string> sektionen;
    std::set<std::string> gesehen;
    for (const OptionKey& k : keys) {
        // A section is noted when it differs from the one before, so a section split into two runs
        // appears twice and breaks the comparison below.
        if (sektionen.empty() || sektionen.back() != k.section) sektionen.push_back(k.section);
        const bool dokument = k.kind == OptionKind::DocRaster || k.kind == OptionKind::DocPrintFaktor ||
                              k.kind == OptionKind::DocFontDrucken ||
                              k.kind == OptionKind::DocFontBeschriftung;
        // The four document kinds must have no holder and every other kind must have one. A key
        // may be null, which must not be streamed as a C string.
        EXPECT_EQ(k.holder == nullptr, dokument) << k.section << " " << (k.key ? k.key : "");
        if (k.key) {
            // insert reports false for a pair already present. With the section in front, two
            // sections may share a key name.
            EXPECT_TRUE(gesehen.insert(std::string(k.section) + "/" + k.key).second) << k.key;
        }
    }
    EXPECT_EQ(sektionen, (std::vector<std::string>{"Rechnen", "WBisothermen", "WBtemperatur", "WBwaermestrom",
                                                   "WBisobaren", "WBdampfstrom", "Farben", "LBisothermen",
                                                   "LBisobaren", "Raster", "Drucken", "SchriftDrucken",
                                                   "AbfrageFuellen", "Beschriftung"}));
    EXPECT_EQ(keys.size(), 80u);
    EXPECT_EQ(GetLogFontKeys().size(), 14u);
    EXPECT_EQ(keys[2].decimals, 7); // epsilon_t
}
