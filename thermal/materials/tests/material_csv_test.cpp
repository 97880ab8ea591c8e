/*
 * Checks the exchange of the material database with semicolon-separated Windows-1252 text, from
 * single numbers and type words up to whole files. Most tests fill g_DatabaseMaterials or a byte
 * string, run an export or import, and look at the list, the counts and the message texts. The
 * import adds to the global list and skips materials that are already there, so a round trip has
 * to empty the list between export and import. The tests also fix the tolerant reading of rows and
 * the behaviour when a file can't be opened.
 */
#include "thermal/materials/material_csv.h"

#include "thermal/materials/material_db_file.h"
#include "thermal/materials/tests/test_support.h"

#include "platform/codepage.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

using namespace testing_support;

namespace {

class MaterialCsv : public MaterialTest {};

// The database holds single precision: records are the same when their floats are.
bool SameFloat(double a, double b)
{
    const float fa = static_cast<float>(a), fb = static_cast<float>(b);
    return std::memcmp(&fa, &fb, sizeof fa) == 0;
}

// Compares in list order, so a changed order fails as well. The size check has to be an ASSERT
// because the loop indexes b by the size of a; it leaves only this helper, and the calling test
// goes on.
void ExpectSameRecords(const std::vector<CMATERIAL>& a, const std::vector<CMATERIAL>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].m_Name);
        EXPECT_EQ(a[i].m_Name, b[i].m_Name);
        EXPECT_EQ(a[i].m_Gruppe, b[i].m_Gruppe);
        EXPECT_EQ(a[i].m_Bemerkung, b[i].m_Bemerkung);
        // Pointers to members let one loop body check the value and type of all three pairs.
        for (auto pair : {&CMATERIAL::m_Waermetransport, &CMATERIAL::m_Temperatur, &CMATERIAL::m_Waermeleistung}) {
            EXPECT_TRUE(SameFloat((a[i].*pair).m_Wert, (b[i].*pair).m_Wert)) << (a[i].*pair).m_Wert;
            EXPECT_EQ((a[i].*pair).m_Typ, (b[i].*pair).m_Typ);
        }
        for (int k = 1; k <= 10; ++k)
            EXPECT_TRUE(SameFloat(materials::Wtk(a[i], k), materials::Wtk(b[i], k))) << k;
        EXPECT_EQ(a[i].m_Farbe, b[i].m_Farbe);
        EXPECT_EQ(a[i].m_Schraffur, b[i].m_Schraffur);
    }
}

} // namespace

TEST(FormatCsvNumber, CommaThreeDigitExponentAndExactDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    // Positive zero has a short text of its own, while negative zero takes the normal format and
    // so keeps its sign. Other values get at least six decimals and more only when the value would
    // not read back the same: 0.123456789f needs seven, the double 0.123456789 needs eight.
    const Case cases[] = {
        {0.16, "1,600000e-001"},
        {0.0, "0,00E+00"},
        {-0.0, "-0,000000e+000"},
        {20.0, "2,000000e+001"},
        {1e-10, "1,000000e-010"},
        {-1234.5, "-1,234500e+003"},
        {static_cast<double>(0.1f), "1,000000e-001"},     // a float from the file: six decimals are enough
        {static_cast<double>(0.123456789f), "1,2345679e-001"}, // a float that needs one more
        {0.123456789, "1,23456789e-001"},                // a double keeps all its digits
        {1e30, "1,000000e+030"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCsvNumber(c.value), c.text) << c.value;
}

TEST(CsvTypeTexts, BothDirections)
{
    EXPECT_EQ(TransportTypeText(3), "Hohl 10077");
    EXPECT_EQ(TransportTypeText(0), "Undefined");
    EXPECT_EQ(PowerTypeText(4), "variable Leistung");
    EXPECT_EQ(PowerTypeText(-1), "Undefined");
    EXPECT_EQ(TemperatureModeText(2), "variable");
    EXPECT_EQ(TemperatureModeText(7), "Undefined");
    EXPECT_EQ(TransportTypeFromText("Userdef."), 5);
    EXPECT_EQ(TransportTypeFromText("feststoff"), 1); // any unknown text is a solid
    EXPECT_EQ(TransportTypeFromText("Uebergangswiderstand"), 2);
    // The words are case-sensitive: "Keine" is unknown and gives -1, while the lower-case "keine"
    // in the import rows gives 1.
    EXPECT_EQ(PowerTypeFromText("Keine"), -1);
    EXPECT_EQ(TemperatureModeFromText("konstant"), 1);
    // An unknown temperature word gives -1, unlike an unknown transport word, which falls back to
    // 1.
    EXPECT_EQ(TemperatureModeFromText("variabel"), -1);
}

TEST_F(MaterialCsv, ExportImportRoundTrip)
{
    // a database as loaded from the file: umlauts, a group that begins with a digit, negative zero
    CMATERIAL a = Solid("Kältebrücke ä", "Dämmstoffe", 0.035);
    a.m_Bemerkung = "Größe ±5 %";
    CMATERIAL b = Solid("Alu", "2_EN ISO 10077-2", 160.0);
    b.m_WTK4 = -0.0;
    b.m_Temperatur = {-0.0, 1};
    CMATERIAL c = Solid("Luft außen 0,04", "2_EN ISO 10077-2", 0.04);
    c.m_Waermetransport = {0.04, 2};
    c.m_Waermeleistung = {12.5, 3};
    c.m_Farbe = RGB(255, 128, 1);
    c.m_Schraffur = 20;
    CMATERIAL d = Solid("Zeta", "Übergänge", 0.0);
    d.m_Waermetransport = {1e-10, 5};
    d.m_Waermeleistung = {0.0, 4};
    for (CMATERIAL* m : {&a, &b, &c, &d})
        materials::AppendMaterial(g_DatabaseMaterials, *m);
    // through the file, so every value has the float precision of the database
    WriteBytes(m_Dir / "MATERIAL.DAT", "");
    ASSERT_EQ(SaveMaterialDatabase(), 1);
    g_DatabaseMaterials.RemoveAll();
    ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
    // Taken after the reload, so the expected values are already rounded to float; the doubles set
    // at the start would not match what the file holds.
    const std::vector<CMATERIAL> before = materials::Snapshot(g_DatabaseMaterials);
    const std::string fileBefore = ReadBytes(m_Dir / "MATERIAL.DAT");

    const std::string csv = materials::MaterialsCsvBytes();
    EXPECT_EQ(csv.substr(0, csv.find('\n')), platform::utf8ToCp1252(materials::kCsvHeader));
    // The literal is split after \xFC because a hex escape takes in all hex digits that follow,
    // and the c of "cke" is one.
    EXPECT_NE(csv.find("K\xE4ltebr\xFC" "cke \xE4;"), std::string::npos); // Windows-1252 bytes
    EXPECT_NE(csv.find(";-0,000000e+000;"), std::string::npos);
    EXPECT_EQ(csv.find('\r'), std::string::npos);

    g_DatabaseMaterials.RemoveAll();
    // The list is empty here; with the materials still in it the import would skip them and report
    // 0 added.
    const materials::CsvImportResult result = materials::ImportMaterialsCsvBytes(csv);
    EXPECT_EQ(result.added, 4);
    EXPECT_EQ(result.incompleteRows, 0);
    ExpectSameRecords(before, materials::Snapshot(g_DatabaseMaterials));

    // the database file they make is the same file, and exporting again gives the same text
    ASSERT_EQ(SaveMaterialDatabase(), 1);
    EXPECT_EQ(ReadBytes(m_Dir / "MATERIAL.DAT"), fileBefore);
    EXPECT_EQ(materials::MaterialsCsvBytes(), csv);
}

TEST_F(MaterialCsv, ImportReadsToTheEndOfTheFile)
{
    // The 21 fields after group and name: an empty remark, type and value for transport,
    // temperature and power, ten coefficients, the hatch and then red, green, blue. A complete row
    // therefore has 23 fields.
    const std::string row = ";Feststoff;1,3e-001;konstant;2,0e+001;keine;0;0;0;0;0;0;0;0;0;0;0;0;255;0;0\n";
    // no header; groups that begin with a digit, a space or an umlaut; an empty line; CR LF; no final line end
    const std::string file = "Holz;Holz;" + row + "2_EN ISO 10077-2;Alu;" + row + "\n \xC4pfel;Apfel;" + row +
                             "1;Eins;" + row.substr(0, row.size() - 1) + "\r\n" + "9;Neun;" +
                             row.substr(0, row.size() - 1);
    const materials::CsvImportResult result = materials::ImportMaterialsCsvBytes(file);
    // The first row counts as a material because it is no header line, and the empty line is
    // neither added nor an error.
    EXPECT_EQ(result.added, 5);
    ASSERT_EQ(g_DatabaseMaterials.GetSize(), 5);
    const CMATERIAL& holz = *g_DatabaseMaterials.GetAt(0);
    EXPECT_EQ(holz.m_Name, "Holz");
    EXPECT_EQ(holz.m_Bemerkung, "");
    EXPECT_EQ(holz.m_Waermetransport.m_Typ, 1);
    EXPECT_DOUBLE_EQ(holz.m_Waermetransport.m_Wert, 0.13);
    EXPECT_EQ(holz.m_Temperatur.m_Typ, 1);
    EXPECT_DOUBLE_EQ(holz.m_Temperatur.m_Wert, 20.0);
    EXPECT_EQ(holz.m_Waermeleistung.m_Typ, 1);
    EXPECT_EQ(holz.m_Farbe, RGB(255, 0, 0));
    // The row has no field for the changeable flag or the number; the import sets them to 1 and 0.
    EXPECT_EQ(holz.m_Aenderbar, 1);
    EXPECT_EQ(holz.m_Nummer, 0);
    EXPECT_EQ(g_DatabaseMaterials.GetAt(1)->m_Gruppe, "2_EN ISO 10077-2");
    // The leading space belongs to the group name and is not trimmed.
    EXPECT_EQ(g_DatabaseMaterials.GetAt(2)->m_Gruppe, " Äpfel");
    EXPECT_EQ(g_DatabaseMaterials.GetAt(3)->m_Farbe, RGB(255, 0, 0)); // CR before the line end ignored
    EXPECT_EQ(g_DatabaseMaterials.GetAt(4)->m_Name, "Neun");

    // the same file again adds nothing
    EXPECT_EQ(materials::CsvImportMessage(materials::ImportMaterialsCsvBytes(file)), "0 Materialien importiert");
}

TEST_F(MaterialCsv, ImportFieldRules)
{
    const std::string header = "Gruppe;MaterialName;rest of the header\n";
    // point and comma as decimal mark, trailing separators, colour components modulo 256, a wild hatch,
    // unknown type texts, a long field
    const std::string longName(500, 'x');
    const std::string file = header + "G;" + longName +
                             ";r;Hohl 673;1.5e+000;variable;abc;Keine;7,25;1;2;3;4;5;6;7;8;9;10;33;300;-1;258;;;\n" +
                             "G;Kurz;zu wenige Felder\n" + "G;Holz;;Feststoff\n";
    const materials::CsvImportResult result = materials::ImportMaterialsCsvBytes(file);
    // The header is recognised although its third field is made up, and it doesn't count as an
    // incomplete row.
    EXPECT_EQ(result.added, 1);
    // The two short rows have 3 and 4 fields instead of 23.
    EXPECT_EQ(result.incompleteRows, 2);
    ASSERT_EQ(g_DatabaseMaterials.GetSize(), 1);
    const CMATERIAL& m = *g_DatabaseMaterials.GetAt(0);
    EXPECT_EQ(m.m_Name, longName);
    EXPECT_EQ(m.m_Waermetransport.m_Typ, 4);
    EXPECT_DOUBLE_EQ(m.m_Waermetransport.m_Wert, 1.5);
    EXPECT_EQ(m.m_Temperatur.m_Typ, 2);
    // A text that is no number reads as 0 and does not reject the row.
    EXPECT_EQ(m.m_Temperatur.m_Wert, 0.0);
    EXPECT_EQ(m.m_Waermeleistung.m_Typ, -1);
    EXPECT_DOUBLE_EQ(m.m_Waermeleistung.m_Wert, 7.25);
    EXPECT_EQ(m.m_WTK10, 10.0);
    // The hatch is taken as it stands, without a limit or wrap-around.
    EXPECT_EQ(m.m_Schraffur, 33);
    // Each component keeps its low eight bits: 300 gives 44, -1 gives 255 and 258 gives 2.
    EXPECT_EQ(m.m_Farbe, RGB(300 % 256, 255, 2));
    // The second line appears only when rows were left out; the repeated import in the test before
    // has just the first.
    EXPECT_EQ(materials::CsvImportMessage(result),
              "1 Material importiert\n2 unvollständige Zeilen nicht importiert");
}

TEST_F(MaterialCsv, CountMessages)
{
    EXPECT_EQ(materials::CsvExportMessage(0), "0 Materialien exportiert");
    EXPECT_EQ(materials::CsvExportMessage(1), "1 Material exportiert");
    EXPECT_EQ(materials::CsvExportMessage(2), "2 Materialien exportiert");
    // an empty database exports the header line only
    EXPECT_EQ(materials::MaterialsCsvBytes(), platform::utf8ToCp1252(materials::kCsvHeader) + "\n");
}

TEST_F(MaterialCsv, FileCommandsReportFailuresAndChangeNothing)
{
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Holz", "Holz", 0.13));
    EXPECT_FALSE(materials::ExportMaterialsCsvFile((m_Dir / "kein Ordner" / "m.csv").string()));
    EXPECT_FALSE(materials::ImportMaterialsCsvFile((m_Dir / "fehlt.csv").string()));
    // A folder with a file's name exists, so a mere test for existence would let it through.
    std::filesystem::create_directories(m_Dir / "ordner.csv");
    EXPECT_FALSE(materials::ImportMaterialsCsvFile((m_Dir / "ordner.csv").string()));
    ASSERT_EQ(::mkfifo((m_Dir / "fifo.csv").c_str(), 0600), 0); // no wait for a writer
    EXPECT_FALSE(materials::ImportMaterialsCsvFile((m_Dir / "fifo.csv").string()));
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 1);
    // The loop below indexes up to 3, so the count has to be settled first. Message 0 comes from
    // the export, 1 to 3 from the imports.
    ASSERT_EQ(Messages().size(), 4u);
    EXPECT_NE(Messages()[0].find("kann nicht geschrieben werden"), std::string::npos);
    for (int k = 1; k < 4; ++k)
        EXPECT_NE(Messages()[k].find("kann nicht gelesen werden"), std::string::npos);

    // Drops the four failure messages so that the comparison below sees only the two success
    // messages.
    m_Host.clear();
    const std::string path = (m_Dir / "m.csv").string();
    ASSERT_TRUE(materials::ExportMaterialsCsvFile(path));
    ASSERT_TRUE(materials::ImportMaterialsCsvFile(path));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"1 Material exportiert", "0 Materialien importiert"}));
    EXPECT_EQ(ReadBytes(path), materials::MaterialsCsvBytes());
}

TEST_F(MaterialCsv, NoRowOrFieldLimit)
{
    std::string file;
    const std::string remark(300, 'r');
    // The running number keeps the names distinct; rows with the same group and name could be
    // skipped as duplicates and spoil the count.
    for (int i = 0; i < 3500; ++i)
        file += "G;M" + std::to_string(i) + ";" + remark + ";Feststoff;1;konstant;0;keine;0;0;0;0;0;0;0;0;0;0;0;1;0;0;0\n";
    EXPECT_EQ(materials::ImportMaterialsCsvBytes(file).added, 3500);
    // The last row is checked with its full remark, so neither a late row nor a long field was
    // cut.
    EXPECT_EQ(g_DatabaseMaterials.GetAt(3499)->m_Bemerkung, remark);
}
