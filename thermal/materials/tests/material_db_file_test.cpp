/*
 * Checks the binary material database: its byte layout, loading with conversion of the older
 * layout, saving, and the choice of the path. A file is a 10-byte header followed by records of
 * 159 bytes, and an older file has bare records of 157 bytes. The tests place files in the folder
 * m_Dir, call the load or save, and compare the list g_DatabaseMaterials, the file bytes and the
 * recorded messages. The functions share g_MaterialDbPath and the global list, so cases in a loop
 * empty the list and, where messages are checked, clear the host before each load.
 */
#include "thermal/materials/material_db_file.h"

#include "thermal/materials/tests/test_support.h"

#include <cmath>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The three materials of golden_db.dat as the program holds them.
void FillGoldenDatabase()
{
    auto add = [](const char* name, const char* group, const char* remark, MATWERT t, MATWERT temp, MATWERT p,
                  COLORREF colour, std::array<double, 10> w, int aenderbar, int hatch) {
        g_DatabaseMaterials.AddMaterial(name, group, remark, &t, &temp, &p, colour, 5, 1.5, 2.5, w[0], w[1], w[2], w[3],
                                        w[4], w[5], w[6], w[7], w[8], w[9], aenderbar, hatch);
    };
    add("Holz Fichte", "Holz", "DIN 4108-4", {0.13, 1}, {20.0, 2}, {0.0, 1}, 0x00112233,
        {0.13, 0.0001, 500, 0, 1600, 50, 20, 0.9, 0, 0}, 1, 7);
    add("Luft außen 0,04", "Übergänge", "", {0.04, 2}, {-10.0, 1}, {0.0, 4}, 0x00FFFF00, {1.0, 80.0, 0, 0, 0, 0, 0, 0, 0, 0},
        0, 0);
    add("Argon 90%", "2_EN ISO 10077-2", "EN 673", {0.017, 4}, {10.0, 2}, {5.5, 3}, 0x000000FF,
        {0.017, 5e-5, 1.699, -0.0062, 519, 2.164e-5, 6e-8, 0, 0, 90}, 1, 20);
}

// The pointers still belong to g_DatabaseMaterials and are good only while the list is unchanged.
std::vector<const CMATERIAL*> DatabasePointers()
{
    std::vector<const CMATERIAL*> p;
    for (int i = 0; i < g_DatabaseMaterials.GetSize(); ++i)
        p.push_back(g_DatabaseMaterials.GetAt(i));
    return p;
}

class MaterialDbFile : public MaterialTest {};

} // namespace

TEST_F(MaterialDbFile, GoldenRecordBytes)
{
    FillGoldenDatabase();
    const std::string golden = ReadBytes(DataFile("golden_db.dat"));
    EXPECT_EQ(materials::SerializeDb(DatabasePointers()), golden);

    // one record alone: the texts, the colour bytes and the hatch at their offsets
    const auto rec = materials::EncodeMaterialRecord(*g_DatabaseMaterials.GetAt(0));
    // The first record starts at offset 10, right after the header.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data()), 159), golden.substr(10, 159));
    // The colour is stored low byte first: 0x00112233 gives 33 22 11 00, which is red, green, blue
    // and a zero.
    EXPECT_EQ(rec[111], 0x33);
    EXPECT_EQ(rec[112], 0x22);
    EXPECT_EQ(rec[113], 0x11);
    EXPECT_EQ(rec[114], 0x00);
}

TEST_F(MaterialDbFile, LoadsGoldenFileInOrderWithFloatPrecision)
{
    fs::copy_file(DataFile("golden_db.dat"), m_Dir / "MATERIAL.DAT");
    ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
    ASSERT_EQ(g_DatabaseMaterials.GetSize(), 3);
    const CMATERIAL& holz = *g_DatabaseMaterials.GetAt(0);
    EXPECT_EQ(holz.m_Name, "Holz Fichte");
    // The file holds floats, so the value to expect is 0.13f widened to double, not 0.13.
    EXPECT_EQ(holz.m_Waermetransport.m_Wert, static_cast<double>(0.13f));
    EXPECT_EQ(holz.m_Nummer, 0);
    EXPECT_EQ(holz.m_Flaeche, 0.0);
    EXPECT_EQ(holz.m_Schraffur, 7);
    EXPECT_EQ(g_DatabaseMaterials.GetAt(1)->m_Name, "Luft außen 0,04");
    EXPECT_EQ(g_DatabaseMaterials.GetAt(1)->m_Gruppe, "Übergänge");
    // The changeable flag is part of the record, so the 0 survives the load.
    EXPECT_EQ(g_DatabaseMaterials.GetAt(1)->m_Aenderbar, 0);
    EXPECT_EQ(g_DatabaseMaterials.GetAt(2)->m_WTK10, 90.0);
    EXPECT_TRUE(Messages().empty());

    // and writes the same bytes back
    ASSERT_EQ(SaveMaterialDatabase(), 1);
    EXPECT_EQ(ReadBytes(m_Dir / "MATERIAL.DAT"), ReadBytes(DataFile("golden_db.dat")));
}

TEST_F(MaterialDbFile, RecordCountFromLength)
{
    const std::string golden = ReadBytes(DataFile("golden_db.dat"));
    struct Case {
        std::size_t length;
        int records;
    };
    // The count is the length after the header divided by 159 and rounded up: 329 - 10 = 319 bytes
    // are two records and one byte, which makes three. That case comes last because the checks
    // after the loop look at its third record, whose only byte is the A of "Argon 90%".
    for (const Case c : {Case{10, 0}, Case{10 + 159, 1}, Case{10 + 159 * 3, 3}, Case{10 + 159 * 2 + 1, 3}}) {
        g_DatabaseMaterials.RemoveAll();
        WriteBytes(m_Dir / "MATERIAL.DAT", golden.substr(0, c.length));
        ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
        EXPECT_EQ(g_DatabaseMaterials.GetSize(), c.records) << c.length;
    }
    // the partial record reads the missing bytes as zero
    EXPECT_EQ(g_DatabaseMaterials.GetAt(2)->m_Name, "A");
    EXPECT_EQ(g_DatabaseMaterials.GetAt(2)->m_Farbe, 0u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaterialDbFile, UpgradesOldLayoutAndKeepsTheOriginal)
{
    // The old layout has neither header nor hatch, so the file is just 21 times 157 bytes.
    const std::string old = ReadBytes(DataFile("old_layout.dat"));
    WriteBytes(m_Dir / "MATERIAL.DAT", old);
    ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"DB wird angepasst"});
    ASSERT_EQ(g_DatabaseMaterials.GetSize(), 21);
    for (int i = 0; i < 21; ++i) {
        // The conversion hands out the 19 hatches from 2 to 20 in turn: record 18 gets 20 and
        // record 19 starts again at 2.
        const int hatch = i < 19 ? i + 2 : i - 17; // 2 .. 20, then 2, 3
        EXPECT_EQ(g_DatabaseMaterials.GetAt(i)->m_Schraffur, hatch) << i;
    }
    EXPECT_EQ(g_DatabaseMaterials.GetAt(1)->m_Name, "Stoff 01 ä");
    EXPECT_EQ(g_DatabaseMaterials.GetAt(1)->m_Gruppe, "Gruppe ß");

    const std::string converted = ReadBytes(m_Dir / "MATERIAL.DAT");
    ASSERT_EQ(converted.size(), 10u + 159u * 21u);
    // The length is given because the header ends with a zero byte, which a plain C string would
    // lose.
    EXPECT_EQ(converted.substr(0, 10), std::string("$$*DB1*$$\0", 10));
    for (int i = 0; i < 21; ++i) {
        // The first 157 bytes of a record are carried over unchanged; the conversion only appends
        // two bytes, the hatch and a zero.
        EXPECT_EQ(converted.substr(10 + 159 * i, 157), old.substr(157 * i, 157)) << i;
        EXPECT_EQ(static_cast<unsigned char>(converted[10 + 159 * i + 157]), g_DatabaseMaterials.GetAt(i)->m_Schraffur);
        EXPECT_EQ(converted[10 + 159 * i + 158], 0);
    }
    EXPECT_EQ(ReadBytes(m_Dir / "MATERIAL.DAT.old"), old);
    // The working file of the conversion must be gone once the new database is in place.
    EXPECT_FALSE(fs::exists(m_Dir / "material.$$$"));

    // the converted file loads without a second conversion
    g_DatabaseMaterials.RemoveAll();
    // Without this the conversion message of the first load would still be there and hide whether
    // a second one came.
    m_Host.clear();
    ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 21);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaterialDbFile, EmptyFileBecomesHeaderOnly)
{
    // A file of length 0 has no header and so counts as the old layout with no records: the
    // message appears and only the header is written.
    WriteBytes(m_Dir / "MATERIAL.DAT", "");
    ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"DB wird angepasst"});
    EXPECT_EQ(ReadBytes(m_Dir / "MATERIAL.DAT"), std::string("$$*DB1*$$\0", 10));
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 0);
}

TEST_F(MaterialDbFile, RefusesFileThatIsNoDatabase)
{
    // The second text is the header cut to 8 bytes. The third is 314 bytes long, exactly two old
    // records, so a fitting length alone must not pass for an old database.
    for (const std::string& bytes :
         {ReadBytes(DataFile("not_a_database.dat")), std::string("$$*DB1*$"), std::string(157 * 2, 'x')}) {
        g_DatabaseMaterials.RemoveAll();
        m_Host.clear();
        WriteBytes(m_Dir / "MATERIAL.DAT", bytes);
        EXPECT_EQ(materials::LoadMaterialDatabase(m_Folder), 0);
        EXPECT_EQ(ReadBytes(m_Dir / "MATERIAL.DAT"), bytes); // untouched, not deleted
        EXPECT_FALSE(fs::exists(m_Dir / "MATERIAL.DAT.old"));
        EXPECT_EQ(g_DatabaseMaterials.GetSize(), 0);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("keine Materialdatenbank"), std::string::npos);
    }
}

TEST_F(MaterialDbFile, MissingFileIsCreatedEmpty)
{
    ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
    EXPECT_TRUE(fs::exists(m_Dir / "MATERIAL.DAT"));
    // The new file has no header yet; a later load or save writes it.
    EXPECT_EQ(fs::file_size(m_Dir / "MATERIAL.DAT"), 0u);
    EXPECT_TRUE(Messages().empty());
}

// A database that cannot be created is a failed load; the message names the path tried, that its
// folder is gone, the mat.ini that names it and the database the program takes without that file.
// The path stays as mat.ini gave it.
TEST_F(MaterialDbFile, MissingFileInAMissingFolderFailsAndNamesThePath)
{
    const std::string gone = (m_Dir / "removed" / "MATERIAL.DAT").string();
    g_MaterialDbPath = gone;
    EXPECT_EQ(materials::LoadMaterialDatabase(m_Folder), 0);
    EXPECT_EQ(g_MaterialDbPath, gone);
    // The load does not create the missing folder.
    EXPECT_FALSE(fs::exists(m_Dir / "removed"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("kann nicht angelegt werden:\n" + gone), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("Der Ordner ist nicht vorhanden."), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find((m_Dir / "mat.ini").string()), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("Wird die mat.ini entfernt, nimmt das Programm seine eigene Datenbank: " +
                                 (m_Dir / "MATERIAL.DAT").string()),
              std::string::npos)
        << Messages()[0];
}

// A mat_db.dat in the folder is offered as the new database. Yes keeps the present one with its
// single record, No takes the three records of the replacement, and in both cases mat_db.dat is
// gone afterwards. With no present database there is nothing to ask and the replacement is taken.
TEST_F(MaterialDbFile, ReplacementDatabase)
{
    const std::string golden = ReadBytes(DataFile("golden_db.dat"));
    const std::string one = golden.substr(0, 10 + 159);
    struct Case {
        bool dbExists;
        std::optional<platform::MessageAnswer> answer; // nothing: no question
        int expectedRecords;
    };
    for (const Case c : {Case{true, platform::MessageAnswer::No, 3}, Case{true, platform::MessageAnswer::Yes, 1},
                         Case{false, std::nullopt, 3}}) {
        g_DatabaseMaterials.RemoveAll();
        m_Host.clear();
        // The case before leaves a database behind, which would bring up the question in the case
        // that expects none.
        fs::remove(m_Dir / "MATERIAL.DAT");
        if (c.dbExists)
            WriteBytes(m_Dir / "MATERIAL.DAT", one);
        WriteBytes(m_Dir / "mat_db.dat", golden);
        // The answer has to be queued before the load, which asks the question while it runs.
        if (c.answer)
            m_Host.answers.push_back(*c.answer);
        ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
        EXPECT_FALSE(fs::exists(m_Dir / "mat_db.dat"));
        EXPECT_EQ(g_DatabaseMaterials.GetSize(), c.expectedRecords);
        const auto boxes = m_Host.callsOf("messageBox");
        ASSERT_EQ(boxes.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes[0].message.text, "Alte Materialdatenbank beibehalten?");
            EXPECT_EQ(boxes[0].message.caption, "Tarnix");
            EXPECT_EQ(boxes[0].message.buttons, platform::MessageButtons::YesNo);
        }
    }
}

// With nobody there to answer, the load must not decide: both files stay as they are, the present
// database is loaded and the log names the replacement.
TEST_F(MaterialDbFile, UnattendedRunsKeepTheReplacementDatabase)
{
    const std::string golden = ReadBytes(DataFile("golden_db.dat"));
    const std::string one = golden.substr(0, 10 + 159);
    WriteBytes(m_Dir / "MATERIAL.DAT", one);
    WriteBytes(m_Dir / "mat_db.dat", golden);
    std::ostringstream log;
    platform::HeadlessHostServices headless(&log);
    platform::setHostServices(&headless);
    const int loaded = materials::LoadMaterialDatabase(m_Folder);
    // Comes before the ASSERT because a failed one leaves the test at once, and the global would
    // then point to the destroyed local headless host.
    platform::setHostServices(&m_Host);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(ReadBytes(m_Dir / "mat_db.dat"), golden);
    EXPECT_EQ(ReadBytes(m_Dir / "MATERIAL.DAT"), one);
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 1);
    EXPECT_NE(log.str().find("mat_db.dat"), std::string::npos) << log.str();
}

TEST_F(MaterialDbFile, SaveCutsTextsAndNarrowsToFloat)
{
    // Each text is longer than its field: 31 characters for the name are cut to 30, and 25 for the
    // group to 20.
    CMATERIAL m = Solid(std::string(31, 'N'), std::string(25, 'G'), 0.1);
    materials::AppendMaterial(g_DatabaseMaterials, m);
    WriteBytes(m_Dir / "MATERIAL.DAT", "");
    ASSERT_EQ(SaveMaterialDatabase(), 1);
    g_DatabaseMaterials.RemoveAll();
    ASSERT_EQ(materials::LoadMaterialDatabase(m_Folder), 1);
    ASSERT_EQ(g_DatabaseMaterials.GetSize(), 1);
    EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_Name, std::string(30, 'N'));
    EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_Gruppe, std::string(20, 'G'));
    EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_WTK1, static_cast<double>(0.1f));
    // Shows that the value really went through the file: 0.1f widened to double is about
    // 0.1000000015.
    EXPECT_NE(g_DatabaseMaterials.GetAt(0)->m_WTK1, 0.1);
}

TEST_F(MaterialDbFile, SaveCreatesMissingFileAndReportsFailure)
{
    FillGoldenDatabase();
    ASSERT_EQ(SaveMaterialDatabase(), 1); // no file yet: written all the same
    EXPECT_EQ(ReadBytes(m_Dir / "MATERIAL.DAT"), ReadBytes(DataFile("golden_db.dat")));

    // The path is joined as plain text, which works because m_Folder ends with a separator. The
    // folder is missing, so the file can't be created.
    g_MaterialDbPath = m_Folder + "no such folder/MATERIAL.DAT";
    EXPECT_EQ(SaveMaterialDatabase(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Fehler beim Schreiben"), std::string::npos);
}

// ReadMatIni only returns the path it finds and leaves g_MaterialDbPath alone;
// ChooseMaterialDbPath is what sets it.
TEST_F(MaterialDbFile, MatIniAndPathChoice)
{
    g_MaterialDbPath = "unchanged";
    EXPECT_EQ(materials::ReadMatIni(m_Folder), ""); // no mat.ini
    EXPECT_EQ(g_MaterialDbPath, "unchanged");

    materials::ChooseMaterialDbPath(m_Folder, false);
    EXPECT_EQ(g_MaterialDbPath, "unchanged"); // no mat.ini and a path already set: kept

    // With neither a mat.ini nor a path set, the default in the folder is chosen and also written
    // to a new mat.ini.
    g_MaterialDbPath.clear();
    materials::ChooseMaterialDbPath(m_Folder, false);
    EXPECT_EQ(g_MaterialDbPath, m_Folder + "MATERIAL.DAT");
    EXPECT_EQ(ReadBytes(m_Dir / "mat.ini"), m_Folder + "MATERIAL.DAT"); // no line end

    // the first line without its line end, Windows-1252 read as such
    WriteBytes(m_Dir / "mat.ini", "D:\\Daten\\M\xFCller.dat\r\nzweite Zeile");
    EXPECT_EQ(materials::ReadMatIni(m_Folder), "D:\\Daten\\Müller.dat");
    WriteBytes(m_Dir / "mat.ini", std::string(300, 'p'));
    // A longer first line is cut to 249 bytes without an error.
    EXPECT_EQ(materials::ReadMatIni(m_Folder).size(), 249u);
    // a folder in its place is no mat.ini
    fs::remove(m_Dir / "mat.ini");
    fs::create_directories(m_Dir / "mat.ini");
    EXPECT_EQ(materials::ReadMatIni(m_Folder), "");
}

// With true as the second argument the choice ignores mat.ini, neither following nor rewriting it.
// It takes the database in the folder and puts the backup in its place.
TEST_F(MaterialDbFile, AutoStartRestoresBackup)
{
    const std::string golden = ReadBytes(DataFile("golden_db.dat"));
    WriteBytes(m_Dir / "MATERIAL.DAT", "changed");
    WriteBytes(m_Dir / "MATERIAL.DAT.bak", golden);
    WriteBytes(m_Dir / "mat.ini", "elsewhere.dat");
    materials::ChooseMaterialDbPath(m_Folder, true);
    EXPECT_EQ(g_MaterialDbPath, m_Folder + "MATERIAL.DAT");
    EXPECT_EQ(ReadBytes(m_Dir / "MATERIAL.DAT"), golden);
    EXPECT_EQ(ReadBytes(m_Dir / "mat.ini"), "elsewhere.dat");

    fs::remove(m_Dir / "MATERIAL.DAT.bak");
    // With no backup left the present database is removed all the same, so its restored content
    // does not carry over to the next start.
    materials::ChooseMaterialDbPath(m_Folder, true);
    EXPECT_FALSE(fs::exists(m_Dir / "MATERIAL.DAT")); // the load then creates an empty one
}
