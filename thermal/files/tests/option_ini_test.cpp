/*
 * Checks how the document's options are written to and read from the option .ini file, down to the
 * exact bytes. WriteOptionIni takes values from the process-wide options and from the document's
 * raster, print factor and two fonts; ReadOptionIni puts them back and leaves alone what the file
 * does not supply. The tests therefore set values, write, reset or spoil them, and read again. The
 * options are shared by the whole process, so a test must set the ones it depends on before it
 * writes or reads.
 */
#include "thermal/files/document_files.h"
#include "thermal/files/option_ini.h"
#include "thermal/files/tests/project_fixture.h"

#include "platform/profile.h"

using namespace tarnix::files;
using namespace tarnix::files::testing;

namespace {

class OptionIni : public ProjectTest {};

// Builds one expected section with the CR LF line ends of a Windows profile. There is no blank
// line between sections, so the results can simply be joined.
std::string section(const char* name, std::initializer_list<const char*> lines)
{
    std::string s = std::string("[") + name + "]\r\n";
    for (const char* l : lines) s += std::string(l) + "\r\n";
    return s;
}

// Expected text of a font section, with the numeric fields in LOGFONT order. The face name is the
// last key, so it can be added behind the finished section.
std::string fontLines(const char* name, const char* face)
{
    return section(name, {"lfHeight=-12", "lfWidth=0", "lfEscapement=0", "lfOrientation=0", "lfWeight=400", "lfItalic=0",
                          "lfUnderline=0", "lfStrikeOut=0", "lfCharSet=0", "lfOutPrecision=0", "lfClipPrecision=0",
                          "lfQuality=0", "lfPitchAndFamily=0"}) + "lfFaceName=" + face + "\r\n";
}

} // namespace

// Compares the whole file, so order, spelling and number of decimals all count. Each key has its
// own precision: relax has two places (0.80), epsilon_t seven (0.0000300).
TEST_F(OptionIni, WrittenFromDefaultsInTheLayoutOrder)
{
    ASSERT_EQ(doc->WriteOptionIni(), 1);
    const std::string sections[] = {
        section("Rechnen", {"autorelax=1", "relax=0.80", "epsilon_t=0.0000300", "epsilon_q=0.000300", "deltaT_673=15.00",
                            "TFlag=0", "calc_laufAnz=2", "tempschleif=5", "epsilon_p=0.0075", "epsilon_g=0.0003000"}),
        section("WBisothermen", {"isoFlag=1", "TisoMin=0.000", "TisoMax=0.000", "TisoSchritt=5.000"}),
        section("WBtemperatur", {"tempFlag=1", "TprojektMin=0.0000", "TprojektMax=0.0000"}),
        section("WBwaermestrom", {"stromFlag=1", "stromMin=0.0000", "stromMax=0.0000"}),
        section("WBisobaren", {"isobarenFlag=1", "PisoMin=0.0000", "PisoMax=0.0000", "PisoSchritt=100.00"}),
        section("WBdampfstrom",
                {"stromFlag_Feuchte=1", "stromMin_Feuchte=0.00000000000000", "stromMax_Feuchte=0.00000000000000"}),
        section("Farben", {"isothermen=0", "umrandung=0", "selzellen=255", "cadlinien=255", "matnamen=255", "tempfelder=0",
                           "isothermenbemassen=16711680", "gitterbemassen=16711680", "lineal=11862015", "zoomfenster=0",
                           "temperaturfelder=0", "waermestromfelder=0"}),
        section("LBisothermen", {"breite_iso=1", "breite_isoA=0", "breite_isoB=0", "breite_isoC=0", "temp_isoA=0",
                                 "temp_isoB=0", "temp_isoC=0"}),
        section("LBisobaren", {"breite_isobaren=1", "breite_isobarenA=0", "breite_isobarenB=0", "breite_isobarenC=0",
                               "druck_isobarenA=0", "druck_isobarenB=0", "druck_isobarenC=0", "breite_reliso=1",
                               "breite_relisoA=0", "breite_relisoB=0", "breite_relisoC=0", "prozent_relisoA=0",
                               "prozent_relisoB=0", "prozent_relisoC=0"}),
        section("Raster", {"m_raster=100"}),
        section("Drucken", {"gitter=1", "masstab=1", "datei=1", "bearbeiter=1", "datum=1", "zeit=1", "materialien=1",
                            "skala=1", "info=1", "fuss=1", "projekt_links=0", "projekt_oben=0", "legende_links=0",
                            "legende_oben=0", "mass1zu1=0", "m_PrintFaktor=1.0"}),
        fontLines("SchriftDrucken", "Times New Roman"),
        section("AbfrageFuellen", {"abfrage_fuellen=0"}),
        fontLines("Beschriftung", "Arial"),
    };
    std::string expected;
    for (const auto& s : sections) expected += s; // each new section follows the last line, as Windows writes it
    EXPECT_EQ(readBytes(OptionIniPath()), expected);
}

TEST_F(OptionIni, UpdateKeepsCommentsAndForeignKeys)
{
    // A file as a user may have edited it: a comment at the top, a section the writer does not
    // use, and in [Rechnen] a comment, a known key and an unknown one.
    writeBytes(OptionIniPath(), "; Einstellungen von Hand\r\n[Optionen]\r\nFeuchteRechnen=0\r\nPfadDXF=C:\\Zeichnungen\r\n"
                                "[Rechnen]\r\n; Relaxation\r\nrelax=0.5\r\neigener=5\r\n");
    g_relax = 0.65;
    doc->WriteOptionIni();
    const std::string text = readBytes(OptionIniPath());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test and
    // the sections added later are left open. relax changes in its own line, while the missing
    // autorelax goes behind the last line of its section, although a new file has it first.
    EXPECT_EQ(text.rfind("; Einstellungen von Hand\r\n[Optionen]\r\nFeuchteRechnen=0\r\nPfadDXF=C:\\Zeichnungen\r\n"
                         "[Rechnen]\r\n; Relaxation\r\nrelax=0.65\r\neigener=5\r\nautorelax=1\r\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(platform::readProfileString("Optionen", "FeuchteRechnen", "", OptionIniPath()), "0");
}

TEST_F(OptionIni, ReadingOverlaysOnlyWhatTheFileHolds)
{
    g_relax = 0.5;
    g_PisoSchritt = 33;
    g_stromMax_Feuchte = 1000;
    // Small enough to vanish if epsilon_g had too few places: seven give 0.0000120, while four
    // would give 0.0000.
    g_epsilon_g = 0.000012;
    doc->m_PrintFaktor = 0.5;
    doc->m_pLogFontDrucken->lfCharSet = 161;
    // Both font sections use the key lfHeight. Changing only this font shows whether the reader
    // keeps the sections apart.
    doc->m_pLogFontBeschriftung->lfHeight = -20;
    doc->WriteOptionIni();
    EXPECT_EQ(platform::readProfileString("WBdampfstrom", "stromMax_Feuchte", "", OptionIniPath()),
              "1000.00000000000000");
    EXPECT_EQ(platform::readProfileString("Drucken", "m_PrintFaktor", "", OptionIniPath()), "0.5");

    // Resets the global options so that the values below can only come from the file. Print factor
    // and fonts belong to the document and are put back by hand.
    SetProjectOptionDefaults();
    doc->m_PrintFaktor = 1.0;
    doc->m_pLogFontDrucken->lfCharSet = 0;
    doc->m_pLogFontBeschriftung->lfHeight = -12;
    doc->ReadOptionIni();
    EXPECT_DOUBLE_EQ(g_relax, 0.5);
    EXPECT_DOUBLE_EQ(g_PisoSchritt, 33);
    EXPECT_DOUBLE_EQ(g_epsilon_g, 0.000012); // written with enough decimals to come back
    EXPECT_DOUBLE_EQ(doc->m_PrintFaktor, 0.5);
    EXPECT_EQ(doc->m_pLogFontDrucken->lfCharSet, 161);
    EXPECT_EQ(doc->m_pLogFontBeschriftung->lfHeight, -20);
    EXPECT_EQ(doc->m_pLogFontDrucken->lfHeight, -12); // each lfHeight reaches only its own font

    // One case per key: a valid number, -99, a word, blanks only, -99 for a decimal value, and a
    // face name with spaces around it. Most other keys are absent.
    writeBytes(OptionIniPath(), "[Rechnen]\r\nrelax=0.25\r\nautorelax=-99\r\ntempschleif=abc\r\nepsilon_t=  \r\n"
                                "epsilon_q=-99\r\n[Beschriftung]\r\nlfFaceName=  Tahoma  \r\n");
    SetProjectOptionDefaults();
    // The default is 1. Setting 0 after the reset shows that a missing value leaves the current
    // one in place and does not bring the default back.
    g_autorelax = 0;
    doc->ReadOptionIni();
    EXPECT_DOUBLE_EQ(g_relax, 0.25);
    EXPECT_EQ(g_autorelax, 0);   // -99 counts as missing
    // Unlike a blank or -99, a word counts as present, so the default of 5 is replaced by 0.
    EXPECT_EQ(g_tempschleif, 0); // not a number reads as 0
    EXPECT_DOUBLE_EQ(g_epsilon_t, 0.00003);
    EXPECT_DOUBLE_EQ(g_epsilon_q, 0.0003);
    EXPECT_EQ(g_isoFlag, 1);
    EXPECT_STREQ(doc->m_pLogFontBeschriftung->lfFaceName, "Tahoma");
}

// The fallback 7 occurs nowhere in the file, so it shows when the value was treated as missing:
// blank, no such key, or no such file. Otherwise the leading number is used, 2.5 from "2.5abc",
// and 0 if there is none.
TEST_F(OptionIni, LeseIniDouble)
{
    writeBytes(dir + "werte.ini", "[A]\r\nx=  2.5abc \r\nleer=   \r\nwort=abc\r\n");
    EXPECT_DOUBLE_EQ(LeseIniDouble("A", "x", 7, dir + "werte.ini"), 2.5);
    EXPECT_DOUBLE_EQ(LeseIniDouble("A", "leer", 7, dir + "werte.ini"), 7);
    EXPECT_DOUBLE_EQ(LeseIniDouble("A", "fehlt", 7, dir + "werte.ini"), 7);
    EXPECT_DOUBLE_EQ(LeseIniDouble("A", "wort", 7, dir + "werte.ini"), 0);
    EXPECT_DOUBLE_EQ(LeseIniDouble("A", "x", 7, dir + "gibtsnicht.ini"), 7);
}

// Covers rounding at the last written place. 0.125 is exact in binary, and rounding half to even
// would give 0.12 where 0.13 is wanted; for -2.0005 away from zero means -2.001, and 99.995 has to
// carry over to 100.00.
TEST_F(OptionIni, DoubleTextsRoundHalfAwayWithTheKeysDecimals)
{
    // holder points at the global option itself, so one table serves both to set the values and to
    // check the texts.
    struct Case {
        double* holder;
        double value;
        const char* section;
        const char* key;
        const char* text;
    } cases[] = {
        {&g_relax, 0.125, "Rechnen", "relax", "0.13"},
        {&g_TisoMin, -2.0005, "WBisothermen", "TisoMin", "-2.001"},
        {&g_TprojektMax, 1234567.5, "WBtemperatur", "TprojektMax", "1234567.5000"},
        {&g_stromMin_Feuchte, 0.000000012345, "WBdampfstrom", "stromMin_Feuchte", "0.00000001234500"},
        {&g_PisoSchritt, 99.995, "WBisobaren", "PisoSchritt", "100.00"},
        {&g_deltaT_673, 15, "Rechnen", "deltaT_673", "15.00"},
    };
    // All values are set before the single write. The holders must differ, or a later case would
    // overwrite an earlier one.
    for (const auto& c : cases) *c.holder = c.value;
    doc->m_PrintFaktor = 2.45;
    doc->WriteOptionIni();
    for (const auto& c : cases)
        EXPECT_EQ(platform::readProfileString(c.section, c.key, "", OptionIniPath()), c.text) << c.key;
    // The print factor is a member of the document and so has no row in the table. It is written
    // with one decimal: 2.45 becomes 2.5.
    EXPECT_EQ(platform::readProfileString("Drucken", "m_PrintFaktor", "", OptionIniPath()), "2.5");
}
