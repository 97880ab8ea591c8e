// The helpers for hosts on the component library's objects: path forms, pictures, the choice box,
// the colour check, freeing, and the datasets on a real SQLite database in a folder.
#include "fixtures.h"

#include "tenderexport/zus_fnc_host.h"

using namespace lvexport;
using namespace tendertest;

namespace {

namespace fs = std::filesystem;

// GoogleTest takes the suite name from the class and does not allow TEST and TEST_F under one
// name, so this must differ from the HostHelpers suite.
class HostHelpersTest : public TenderTest {};

// The picture test expects this image to be 2 wide and 1 high, so data and expectations have to
// change together.
std::string TinyBmp() {
    const unsigned char b[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    // The length is passed explicitly because the data holds zero bytes; a string built from the
    // pointer alone would end at the first one.
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

} // namespace

// Existing parts of a path take the spelling found on disk, while the separators keep the form
// they came in. Trailing backslashes are dropped, a bare drive becomes an upper-case letter with a
// colon, and a relative path is left alone.
TEST_F(HostHelpersTest, PathForms) {
    fs::create_directories(work / "Ordner Lang");
    writeFile(work / "Ordner Lang" / "Datei.TXT", "x");
    const std::string w = workDir();
    std::string wb = w; // the folder in the Windows form
    std::replace(wb.begin(), wb.end(), '/', '\\');
    struct Case {
        std::string path, expected;
    } cases[] = {
        {w + "/ordner lang/datei.txt", w + "/Ordner Lang/Datei.TXT"}, // as the file system spells them
        {wb + "\\ORDNER LANG\\fehlt.txt\\\\", wb + "\\Ordner Lang\\fehlt.txt"}, // missing stays as written
        {"c:\\", "C:"},
        {"d:", "D:"},
        {"relativ\\teil", "relativ\\teil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileNameLong(c.path), c.expected);
        EXPECT_EQ(GetFileNameShort(c.path), c.expected); // no 8.3 names on this file system
    }
}

TEST_F(HostHelpersTest, PicturesBoxColourCheckAndFreeing) {
    writeFile(work / "bild.bmp", TinyBmp());
    writeFile(work / "kaputt.bmp", "BMnot really");
    writeFile(work / "foto.png", "png");
    TBitmap bmp;
    LoadBmpFromFileXX(&bmp, (work / "bild.bmp").string());
    EXPECT_EQ(bmp.Width, 2);
    EXPECT_EQ(bmp.Height, 1);
    // A null target is accepted silently; the empty message list below covers this call and the
    // next.
    LoadBmpFromFileXX(nullptr, (work / "bild.bmp").string());
    LoadBmpFromFileXX(&bmp, (work / "fehlt.bmp").string()); // missing: nothing, no report
    EXPECT_TRUE(messages.empty());
    // A new object is needed here: `bmp` already has a width of 2, so it couldn't show that a
    // failed load leaves the size at 0.
    TBitmap broken;
    LoadBmpFromFileXX(&broken, (work / "kaputt.bmp").string());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("keine Bitmap"), std::string::npos) << messages[0];
    EXPECT_EQ(broken.Width, 0);
    messages.clear();
    TPicture picture;
    LoadImageFromFileXX(&picture, (work / "bild.bmp").string());
    EXPECT_EQ(picture.Bitmap.Width, 2);
    LoadImageFromFileXX(&picture, (work / "foto.png").string());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Unbekanntes Bildformat"), std::string::npos) << messages[0];

    messages.clear();
    writeFile(work / "A.DB", "");
    writeFile(work / "b.db", "");
    writeFile(work / "c.txt", "");
    // The old entry must be gone afterwards, so the helper replaces the list rather than adding to
    // it.
    TComboBox box{{"alt"}};
    EXPECT_EQ(GetAllFiles(workDir(), &box), 0);
    // Sorting keeps the comparison independent of the order in which the folder is read.
    std::sort(box.Items.begin(), box.Items.end());
    EXPECT_EQ(box.Items, (std::vector<std::string>{"A.DB", "b.db"}));
    EXPECT_EQ(GetAllFiles(workDir(), nullptr), -1);
    EXPECT_EQ(messages.size(), 1u);

    // Planes times bits gives the colour depth: 1 x 8 is 8 bits, or 256 colours, and passes
    // unasked, while 4 x 1 is 4 bits, or 16 colours, and brings up the question. The answer then
    // decides the result, but the folder is set even after No.
    struct Depth {
        int32_t planes, bits;
        int answer;
        bool result;
        const char* folder;
        bool asked;
    } depths[] = {{1, 32, mrNo, true, "256Opt\\", false}, {1, 8, mrNo, true, "256Win\\", false},
                  {4, 1, mrYes, true, "256Win\\", true},  {1, 4, mrNo, false, "256Win\\", true}};
    for (const Depth& d : depths) {
        SCOPED_TRACE(d.bits);
        int asked = 0;
        onMessage([&](const platform::MessageRequest& r) {
            ++asked;
            EXPECT_EQ(r.buttons, platform::MessageButtons::YesNo);
            EXPECT_NE(r.text.find("mindestens 256 Farben"), std::string::npos);
            return d.answer;
        });
        std::string folder;
        const TForm form{d.planes, d.bits};
        EXPECT_EQ(Col256Test(folder, &form), d.result);
        EXPECT_EQ(folder, d.folder);
        EXPECT_EQ(asked, d.asked ? 1 : 0);
    }

    // The helper takes the pointer by reference and sets it to null after freeing, so a second
    // call finds nothing to free twice.
    TIniFile* ini = new TIniFile("x.ini");
    DoFreeINIFile(ini);
    EXPECT_EQ(ini, nullptr);
    DoFreeINIFile(ini); // none: nothing happens
    auto* list = new std::vector<std::string>{"a"};
    DoFreeStrLst(list);
    EXPECT_EQ(list, nullptr);
}

TEST_F(HostHelpersTest, DatasetsOnARealDatabase) {
    const fs::path db = work / "Daten";
    fs::create_directories(db);
    fs::create_directories(work / "tmp");
    // DoExecSqlQuery and DoOpenQuery leave the text of their statement in this folder, in
    // SQLExec.SQL and SQL.SQL, which the test reads back.
    sZusTempPfad = (work / "tmp").string();
    TQuery q;
    SetOneDatabaseNameQu(&q, (work / "daten").string()); // the folder as the file system spells it
    EXPECT_EQ(q.DatabaseName, db.string());
    // The quotes are needed because the table name contains a point; without them SQL would read
    // it as a schema and a table.
    q.SQL = "CREATE TABLE \"PROJEKT.DB\" (NR INTEGER, NAME TEXT)";
    ASSERT_TRUE(DoExecSqlQuery(&q)) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(readFile(work / "tmp" / "SQLExec.SQL"), q.SQL);
    EXPECT_TRUE(fs::is_regular_file(db / kDatabaseFile));

    TTable t;
    SetOneDatabaseNameTbl(&t, db.string());
    t.TableName = "PROJEKT.DB";
    EXPECT_EQ(GetMaxNrFromTbl(&t, "NR"), 0); // empty table
    for (const char* row : {"(7, 'a')", "(12, 'b')", "(3, 'c')"}) {
        q.SQL = std::string("INSERT INTO \"PROJEKT.DB\" VALUES ") + row;
        ASSERT_TRUE(DoExecSqlQuery(&q));
    }
    // The previous call left the table open with no rows. Closing it makes the next call read the
    // inserted ones.
    t.Close();
    // The largest number was inserted second of three, so taking the first or last row would not
    // give 12.
    EXPECT_EQ(GetMaxNrFromTbl(&t, "nr"), 12); // field names without regard to case
    EXPECT_TRUE(t.Active());
    SetOneDatabaseNameTbl(&t, db.string()); // closes an open table
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(GetMaxNrFromTbl(nullptr, "NR"), 0);
    EXPECT_TRUE(messages.empty());
    // An unknown field also gives 0, like an empty table or a null pointer, but it is reported;
    // the return value alone doesn't tell these apart.
    EXPECT_EQ(GetMaxNrFromTbl(&t, "FEHLT"), 0);
    EXPECT_EQ(messages.size(), 1u);

    messages.clear();
    q.SQL = "SELECT NAME FROM \"PROJEKT.DB\" ORDER BY NR";
    ASSERT_TRUE(DoOpenQuery(&q));
    EXPECT_EQ(readFile(work / "tmp" / "SQL.SQL"), q.SQL);
    ASSERT_EQ(q.Records.size(), 3u);
    // Sorted by NR the rows are 3, 7, 12, so the name belonging to 3 comes first.
    EXPECT_EQ(q.Records[0][0], "c");
    q.SQL = "SELECT * FROM \"FEHLT.DB\"";
    EXPECT_FALSE(DoOpenQuery(&q));
    EXPECT_EQ(messages.size(), 1u);

    // the field test: present (without regard to case), added, and refused type texts
    messages.clear();
    const std::string tableFile = (db / "projekt.db").string();
    // The result is 0 for a field that is present, 1 for one just added and -1 for a refusal.
    // Repeating a call that returned 1 must give 0, which proves that the column was really
    // created.
    EXPECT_EQ(TestAndAddFeldQu(&q, tableFile, "name", 0, "TEXT"), 0);
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(TestAndAddFeldQu(&q, tableFile, "BREITE", 1, "INTEGER"), 1);
    EXPECT_EQ(TestAndAddFeldQu(&q, tableFile, "BREITE", 0, "INTEGER"), 0);
    EXPECT_EQ(TestAndAddFeldQu(&q, tableFile, "B\"x", 0, "TEXT"), 1); // a quote in the name stays a name
    EXPECT_EQ(TestAndAddFeldQu(&q, tableFile, "B\"x", 2, "TEXT"), 0);
    EXPECT_TRUE(messages.empty());
    // The type text becomes part of a statement, so one that carries a second statement must be
    // refused as a whole. The row count and field list below show that neither the DROP nor the
    // column Z took effect.
    EXPECT_EQ(TestAndAddFeldQu(&q, tableFile, "Z", 0, "TEXT; DROP TABLE \"PROJEKT.DB\""), -1);
    EXPECT_EQ(messages.size(), 1u);
    t.Open();
    EXPECT_EQ(t.Records.size(), 3u); // the table is still there
    EXPECT_EQ(t.FieldNames, (std::vector<std::string>{"NR", "NAME", "BREITE", "B\"x"}));
    EXPECT_EQ(TestAndAddFeldQu(nullptr, tableFile, "X", 0, "TEXT"), -1);
    // This global outlives the test; it is reset so that later statements are not written to this
    // test's folder.
    sZusTempPfad.clear();
}
