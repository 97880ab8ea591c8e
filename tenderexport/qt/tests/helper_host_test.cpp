// A host without windows that loads the installed library and calls the export and its helpers
// as the hosts do: long paths, the statement dumps, the log file, the datasets, field types and
// pictures. The host sees the library's messages through the dialogs it may install.
#include "fixtures.h"

#include "platform/testing/environment_variable.h"
#include "tenderexport/gaebaufb.h"
#include "tenderexport/ungaeb_fnc.h"
#include "tenderexport/zus_fnc.h"
#include "tenderexport/zus_fnc_host.h"

#include <gtest/gtest.h>

#include <QImage>

#include <dlfcn.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using namespace lvexport;
using tendertest::readFile;
using tendertest::writeFile;

namespace {

// Gives each test an empty folder of its own and a host that records every message box instead of
// showing it. Tests then check both the files left behind and the texts in messages.
class HelperHost : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name keep runs side by side and tests within one run out of each
        // other's folders.
        work = fs::temp_directory_path() / ("lvexport_host_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same number may have left its folder behind.
        fs::remove_all(work);
        fs::create_directories(work);
        // Answers at once, so no test waits for a user: Yes to a yes/no box, OK to any other.
        // Tests that expect mrYes as a result rely on this.
        host.handler = [this](const platform::MessageRequest& r) {
            messages.push_back(r.text);
            return r.buttons == platform::MessageButtons::YesNo ? mrYes : mrOk;
        };
        // the host's own boxes, as a window program has them
        SetWindowDialogs({[this] { return static_cast<platform::HostServices*>(&host); },
                          [](const std::string&, std::string&) { return false; }});
    }
    void TearDown() override {
        // The dialogs hold pointers into this fixture, so they are taken out before it is
        // destroyed.
        SetWindowDialogs({});
        // A global that outlives the test; a folder left in it would lead the next test into a
        // deleted path.
        sZusTempPfad.clear();
        std::error_code ec;
        // The form with an error code does not throw, so a failed clean-up does not fail the test.
        fs::remove_all(work, ec);
    }

    // A folder whose path has exactly `length` characters, made below `parent`.
    static std::string folderOfLength(const fs::path& parent, std::size_t length) {
        // length must exceed that of parent plus the slash; otherwise the subtraction wraps round.
        // With a parent of 80 characters and a length of 230 the last part is 149 times "w".
        const std::string base = parent.string() + "/";
        const std::string path = base + std::string(length - base.size(), 'w');
        fs::create_directories(path);
        return path;
    }
    // A user's file at the first 200 characters of `path`: where a path cut to 200 would write.
    static std::string userFileAtCut(const std::string& path) {
        // path must be longer than 200 characters with its last slash before the cut. The
        // shortened name then lies beside the long one, in a folder that already exists.
        const std::string cut = path.substr(0, 200);
        writeFile(cut, "Datei des Benutzers");
        return cut;
    }

    // The sample bill with a long text on its last item too: its work file stays in the work folder.
    static tendertest::Bill withLastLongText() {
        // Starts from the shared sample bill and adds only the text of the last item, so the rest
        // matches the tests that use the sample directly.
        tendertest::Bill bill = tendertest::sampleBill();
        bill.items.back()->Langtext = tendertest::stream("{\\rtf1\\ansi Profil aus Aluminium.\\par}");
        return bill;
    }

    fs::path work;
    tendertest::TestHost host;
    // Texts of the boxes in the order they came; tests with several cases clear it before each
    // one.
    std::vector<std::string> messages;
};

// The other tests mean something only when their calls reach the installed library. The loader is
// asked which file holds AddMessageToLOG, and both paths are made canonical so that links and
// relative parts do not matter.
TEST_F(HelperHost, TheLibraryIsTheInstalledOne) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&AddMessageToLOG), &info), 0);
    EXPECT_EQ(fs::canonical(info.dli_fname), fs::canonical(fs::path(SUITE_DIR) / "liblvexport.so"));
}

// ---- long paths are carried whole: every file lands where it was named, no user file at the
// 200-character cut is touched

TEST_F(HelperHost, LongPathsNameTheirOwnFiles) {
    // Each case works in its own base folder and returns the path of the waiting user file, or an
    // empty text when it planted none.
    struct Case {
        const char* what;
        // runs the operation; returns the path at whose cut a user file waits
        std::function<std::string(const fs::path& base)> run;
    } cases[] = {
        {"mode 3 with a work folder of 230 characters",
         [](const fs::path& base) {
             // Only the work folder is long here; the target has a short path, so a failure points
             // to how the work folder is handled.
             const std::string w = folderOfLength(base, 230), cut = userFileAtCut(w);
             tendertest::Bill bill = withLastLongText();
             const fs::path target = base / "Angebot.TXT";
             EXPECT_EQ(StartGaeb(0, 3, bill.gaeb.get(), "", target.c_str(), w.c_str()), 0);
             // The work files must lie in the long folder itself, under their full path.
             for (const char* f : {"LPOSFILE.$$$", "PRINTFIL.$$$", "@@@@TEXT.RTF"}) EXPECT_TRUE(fs::exists(w + "/" + f)) << f;
             EXPECT_TRUE(fs::is_regular_file(target));
             return cut;
         }},
        {"mode 30 with a work folder of 230 characters",
         [](const fs::path& base) {
             const std::string w = folderOfLength(base, 230), cut = userFileAtCut(w);
             tendertest::Bill bill = withLastLongText();
             // The same long work folder as in the case before, but through mode 30 with its other
             // target form.
             const fs::path target = base / "Angebot.P81";
             EXPECT_EQ(StartGaeb(0, 30, bill.gaeb.get(), "", target.c_str(), w.c_str()), 0);
             EXPECT_TRUE(fs::exists(w + "/@@@@TEXT.RTF"));
             EXPECT_TRUE(fs::is_regular_file(target));
             return cut;
         }},
        {"mode 3 with a target of 230 characters",
         [](const fs::path& base) {
             fs::create_directories(base / "arbeit");
             // The name is reckoned so that the whole path has 230 characters: base, a slash, 230
             // - base - 5 times "t", and the four of ".TXT".
             const std::string target = (base / "").string() + std::string(230 - base.string().size() - 5, 't') + ".TXT";
             const std::string cut = userFileAtCut(target);
             tendertest::Bill bill = tendertest::sampleBill();
             EXPECT_EQ(StartGaeb(0, 3, bill.gaeb.get(), "", target.c_str(), (base / "arbeit").c_str()), 0);
             // Existence alone would not do: the text of the sample bill must have arrived in the
             // long-named file.
             EXPECT_NE(readFile(target).find("Dreh-Kipp-Fenster"), std::string::npos);
             return cut;
         }},
        {"the statement dump in a temporary folder of 230 characters",
         [](const fs::path& base) {
             // The dump takes its folder from this global; the loop below clears it after each
             // case.
             sZusTempPfad = folderOfLength(base, 230);
             const std::string cut = userFileAtCut(sZusTempPfad);
             fs::create_directories(base / "db");
             TQuery q;
             q.DatabaseName = (base / "db").string();
             q.SQL = "CREATE TABLE \"A.DB\" (NR INTEGER)";
             EXPECT_TRUE(DoExecSqlQuery(&q));
             // The dump must hold the statement exactly as it was given.
             EXPECT_EQ(readFile(sZusTempPfad + "/SQLExec.SQL"), q.SQL);
             return cut;
         }},
        {"the table files of a folder of 197 characters",
         [](const fs::path& base) {
             // The folder itself is below 200 characters, but with "/PROJEKT.DB" the path has 208,
             // so only the joined path crosses the limit.
             const std::string folder = folderOfLength(base, 197);
             writeFile(folder + "/PROJEKT.DB", "");
             TComboBox box;
             EXPECT_EQ(GetAllFiles(folder, &box), 0);
             EXPECT_EQ(box.Items, std::vector<std::string>{"PROJEKT.DB"});
             return std::string();
         }},
        {"the largest number of a field of 85 characters",
         [](const fs::path& base) {
             // The two names agree in their first 80 characters and differ only in the last five.
             // Cut to 80 they would be one and the same field.
             const std::string common(80, 'F'), a = common + "_EINS", b = common + "_ZWEI";
             fs::create_directories(base / "db");
             TQuery q;
             q.DatabaseName = (base / "db").string();
             q.SQL = "CREATE TABLE \"T.DB\" (\"" + a + "\" INTEGER, \"" + b + "\" INTEGER);"
                     "INSERT INTO \"T.DB\" VALUES (3, 40), (9, 20)";
             // The largest values stand in different rows, 40 in the first and 9 in the second, so
             // mixing up the fields gives a wrong number in both checks.
             EXPECT_TRUE(DoExecSqlQuery(&q));
             TTable t;
             t.DatabaseName = q.DatabaseName;
             t.TableName = "T.DB";
             EXPECT_EQ(GetMaxNrFromTbl(&t, b), 40);
             EXPECT_EQ(GetMaxNrFromTbl(&t, a), 9);
             return std::string();
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // A numbered folder for each case, so that files of one case cannot satisfy or disturb the
        // next.
        const fs::path base = work / std::to_string(++n);
        fs::create_directories(base);
        const std::string cut = c.run(base);
        if (!cut.empty()) {
            // Had any write gone to the shortened path, the user's text would be gone.
            EXPECT_EQ(readFile(cut), "Datei des Benutzers");
        }
        // The streamed front() is evaluated only when the check fails, that is, when there is a
        // message.
        EXPECT_TRUE(messages.empty()) << messages.front();
        sZusTempPfad.clear();
    }
}

// The GAEB libraries take the tender file's path in 255 characters: a longer one is refused, not cut.
TEST_F(HelperHost, ATenderFileNameTooLongForTheGaebLibraryIsRefused) {
    // Both modes must refuse the path in the same way, with -1 and a single message.
    for (const int mode : {1, 30}) {
        SCOPED_TRACE(mode);
        messages.clear();
        tendertest::Bill bill = tendertest::sampleBill();
        // The name has 254 characters, which common file systems still accept. Together with the
        // folder the path goes beyond 255, so the refusal must come from the export and not from
        // the system.
        const fs::path target = work / (std::string(250, 'a') + ".D81");
        EXPECT_EQ(StartGaeb(0, mode, bill.gaeb.get(), "", target.c_str(), work.c_str()), -1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("zu lang"), std::string::npos) << messages[0];
        // Neither the full name nor an empty file under it may remain after the refusal.
        EXPECT_FALSE(fs::exists(target));
    }
}

// ---- no statement dump without a temporary folder (it went into the root folder)

TEST_F(HelperHost, NoStatementDumpWithoutATemporaryFolder) {
    fs::create_directories(work / "db");
    // file is the path the dump would get when an empty folder is put before its name. The cases
    // run in order, since the SELECT reads the table that the first statement creates.
    struct Case {
        const char* file;
        bool (*run)(TQuery*);
        const char* sql;
    } cases[] = {{"/SQLExec.SQL", &DoExecSqlQuery, "CREATE TABLE \"A.DB\" (NR INTEGER)"},
                 {"/SQL.SQL", &DoOpenQuery, "SELECT * FROM \"A.DB\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The root folder belongs to the machine, so a file of this name may exist already. It is
        // then compared with its former content instead of being expected to be absent.
        const bool there = fs::exists(c.file);
        const std::string before = there ? readFile(c.file) : std::string();
        // Cleared anew for each case: the empty folder is the very condition under test.
        sZusTempPfad.clear();
        TQuery q;
        q.DatabaseName = (work / "db").string();
        q.SQL = c.sql;
        // The statement itself must still succeed; only the dump is left out.
        EXPECT_TRUE(c.run(&q));
        EXPECT_EQ(fs::exists(c.file), there);
        if (there) {
            EXPECT_EQ(readFile(c.file), before);
        } else if (fs::exists(c.file)) {
            fs::remove(c.file); // left by the fault itself
        }
    }
    EXPECT_TRUE(messages.empty());
}

// ---- the log file

TEST_F(HelperHost, WithoutHomeTheLogIsInTheHomeOfThePasswordDatabase) {
    const platform::testing::EnvironmentVariable home("HOME"), data("XDG_DATA_HOME");
    // Both variables are removed, so that neither can supply the folder and the password database
    // has to.
    home.unset();
    data.unset();
    // Looked up by the effective user, which differs from the real one when a program runs with
    // another user's rights.
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(DefaultLogFileName(), std::string(pw->pw_dir) + "/.local/share/tarnix/TALU_LOG.TXT");
}

TEST_F(HelperHost, TheLogIsRefusedWhereAnotherCouldPlantOrChangeIt) {
    constexpr uid_t other = 65534;
    const bool root = ::geteuid() == 0; // only root can give a file to another user
    struct Case {
        const char* what;
        // Prepares the folder and, where the case needs it, the log file before the export sees
        // them. The written field tells whether the log may be used in that state.
        std::function<void(const fs::path& folder, const fs::path& log)> plant;
        bool written;
        bool needsRoot;
    } cases[] = {
        {"a folder of the user's own", [](const fs::path&, const fs::path&) {}, true, false},
        {"a log that is a link to another file",
         [](const fs::path& folder, const fs::path& log) {
             // The link's target gets known content, so that a write through the link shows up
             // below.
             writeFile(folder / "anderes.txt", "fremd");
             fs::create_symlink(folder / "anderes.txt", log);
         },
         false, false},
        {"a folder anyone may write", [](const fs::path& folder, const fs::path&) { ::chmod(folder.c_str(), 01777); },
         false, false},
        {"a log file anyone may write",
         [](const fs::path&, const fs::path& log) {
             // The file has to exist before its mode can be changed. It stays empty, so a single
             // written byte would be noticed.
             writeFile(log, "");
             ::chmod(log.c_str(), 0666);
         },
         false, false},
        {"a folder of another user", [](const fs::path& folder, const fs::path&) { (void)!::chown(folder.c_str(), other, other); },
         false, true},
        {"a log file of another user",
         [](const fs::path&, const fs::path& log) {
             // Private by its mode, so the foreign owner is the only ground left for the refusal.
             writeFile(log, "");
             ::chmod(log.c_str(), 0600);
             (void)!::chown(log.c_str(), other, other);
         },
         false, true},
    };
    // Both settings are globals of the library and are put back at the end. The loop uses only
    // EXPECT checks, which do not leave the function, so the lines that restore them are reached
    // after a failed check too.
    const std::string saved = sLogFileName;
    const bool savedShow = bMitLOGInfo;
    bMitLOGInfo = true;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Skipped for ordinary users, for whom the chown would fail and leave the file in their
        // own hands.
        if (c.needsRoot && !root) continue;
        messages.clear();
        const fs::path folder = work / ("log" + std::to_string(++n));
        fs::create_directories(folder);
        ::chmod(folder.c_str(), 0700);
        const fs::path log = folder / "TALU_LOG.TXT";
        // Runs before the library is given the path, so the first call already meets the prepared
        // state.
        c.plant(folder, log);
        sLogFileName = log.string();
        const int32_t result = AddMessageToLOG("Titel 3 ohne Positionen", 0);
        if (c.written) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(messages.empty());
            EXPECT_NE(readFile(log).find("> Titel 3 ohne Positionen\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(result, mrYes); // the failure box's answer
            EXPECT_EQ(messages, std::vector<std::string>{"FehlerBeimSchreibenVon"});
            // Only the link case has this file, and it must still say "fremd". In the others it is
            // missing and readFile is expected to give an empty text.
            EXPECT_EQ(readFile(folder / "anderes.txt"), fs::exists(folder / "anderes.txt") ? "fremd" : "");
            // symlink_status does not follow links, so the link case is left out here. The check
            // is for cases that planted an empty log, which must still be empty.
            if (fs::is_regular_file(fs::symlink_status(log))) {
                EXPECT_EQ(readFile(log), "");
            }
        }
    }
    sLogFileName = saved;
    bMitLOGInfo = savedShow;
}

// A message may carry line breaks and even text shaped like the start of a log line. It must still
// fill exactly one line, or a reader of the log would take its second half for an entry of its
// own.
TEST_F(HelperHost, ALogLineCannotBeForgedByTheMessage) {
    const std::string saved = sLogFileName;
    fs::create_directories(work / "log");
    ::chmod((work / "log").c_str(), 0700);
    sLogFileName = (work / "log" / "TALU_LOG.TXT").string();
    EXPECT_EQ(AddMessageToLOG("eins\r\n<01.01.2020:00:00:00> gefälscht\nzwei", 0), 0);
    const std::string text = readFile(sLogFileName);
    // One line feed in the whole file means one entry, whatever the message held.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // The breaks appear as a backslash and a letter, so nothing of the message is lost and the
    // made-up time stands visibly inside the entry.
    EXPECT_NE(text.find("> eins\\r\\n<01.01.2020:00:00:00> gefälscht\\nzwei\r\n"), std::string::npos) << text;
    sLogFileName = saved;
}

// ---- datasets: opening never makes a database, and finds it whatever its case

TEST_F(HelperHost, OpeningATableNeverMakesADatabase) {
    // Looking for the largest number opens the table. Without a database that must give 0 and one
    // message and leave the folder empty; with one, the value is found under each spelling of the
    // file name.
    struct Case {
        const char* databaseFile; // made beforehand with one table, or none
        int32_t largest;
        std::size_t reports;
    } cases[] = {{nullptr, 0, 1}, {"database.sqlite", 12, 0}, {"Database.Sqlite", 12, 0}, {"DATABASE.SQLITE", 12, 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.databaseFile ? c.databaseFile : "none");
        messages.clear();
        const fs::path folder = work / ("db" + std::to_string(++n));
        fs::create_directories(folder);
        if (c.databaseFile) {
            // Made with SQLite directly and not through the export, so that the spelling of the
            // file name is exactly the one in the case.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((folder / c.databaseFile).c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE \"PROJEKT.DB\" (NR INTEGER); INSERT INTO \"PROJEKT.DB\" VALUES (12)",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        TTable t;
        t.DatabaseName = folder.string();
        t.TableName = "PROJEKT.DB";
        EXPECT_EQ(GetMaxNrFromTbl(&t, "NR"), c.largest);
        EXPECT_EQ(messages.size(), c.reports);
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
        // The complete list is compared: a second database in another spelling would show up
        // beside the first.
        EXPECT_EQ(files, c.databaseFile ? std::vector<std::string>{c.databaseFile} : std::vector<std::string>{});
    }
}

// ---- field types: a type name with (n) or (n, m), nothing that adds to the field

TEST_F(HelperHost, AFieldTypeIsATypeNameOnly) {
    // The type is the one part of the call that could carry more SQL into the statement. The first
    // nine cases hold constraints, defaults, expressions, an open bracket or nothing and must be
    // refused; the last four are plain types and must be added.
    const fs::path db = work / "db";
    fs::create_directories(db);
    TQuery q;
    q.DatabaseName = db.string();
    q.SQL = "CREATE TABLE \"PROJEKT.DB\" (NR INTEGER); INSERT INTO \"PROJEKT.DB\" VALUES (2)";
    ASSERT_TRUE(DoExecSqlQuery(&q));
    // Passed in lower case although the table was created as "PROJEKT.DB", so the call must find
    // it whatever its case.
    const std::string table = (db / "projekt.db").string();
    struct Case {
        const char* type;
        int32_t result;
    } cases[] = {
        {"TEXT AS (hex(zeroblob(999999)))", -1},
        {"INTEGER CHECK (NR IN (1))", -1},
        {"INTEGER REFERENCES ZIEL(NR) ON DELETE CASCADE", -1},
        {"INTEGER DEFAULT (1)", -1},
        {"INTEGER NOT NULL DEFAULT 0", -1},
        {"TEXT COLLATE NOCASE", -1},
        {"TEXT PRIMARY KEY", -1},
        {"VARCHAR(20", -1},
        {"", -1},
        {"INTEGER", 1},
        {"varchar(20)", 1},
        {"NUMERIC ( 10 , 2 )", 1},
        {"DOUBLE PRECISION", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        messages.clear();
        // Counts on through refused cases as well, so the four accepted types become F10 to F13,
        // the names expected at the end.
        const std::string field = "F" + std::to_string(++n);
        EXPECT_EQ(TestAndAddFeldQu(&q, table, field, 0, c.type), c.result);
        // One message for each refusal, and none for a field that was added.
        EXPECT_EQ(messages.size(), c.result < 0 ? 1u : 0u);
    }
    // the table takes the records it took before, and a refused field is not there
    q.SQL = "INSERT INTO \"PROJEKT.DB\" (NR) VALUES (5)";
    // Names only NR: an added field that demanded a value or checked NR would make this insert
    // fail.
    EXPECT_TRUE(DoExecSqlQuery(&q));
    TTable t;
    t.DatabaseName = db.string();
    t.TableName = "PROJEKT.DB";
    t.Open();
    // The full list in order proves both halves: F1 to F9 are absent and the accepted four are
    // there.
    EXPECT_EQ(t.FieldNames, (std::vector<std::string>{"NR", "F10", "F11", "F12", "F13"}));
    // The record with 2 from the start and the one with 5 just inserted.
    EXPECT_EQ(t.Records.size(), 2u);
}

// ---- pictures: the formats Qt's readers read, the header first, a limit before decoding

std::string TinyBmp() {
    const unsigned char b[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    // The length is passed along because the bytes contain zeros, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

// A GIF of 3 x 2 pixels of one colour.
std::string TinyGif() {
    const unsigned char b[] = {'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0x80, 0, 0, 255, 0, 0, 0, 0, 0,
                               ',', 0, 0, 0, 0, 3, 0, 2, 0, 0, 2, 2, 0x84, 0x51, 0, ';'};
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

// The checksum that PNG puts behind each chunk, reckoned bit by bit without a table; speed does
// not matter for so few bytes.
uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (const unsigned char b : bytes) {
        c ^= b;
        // 0 - (c & 1) is all ones when the lowest bit is set and 0 otherwise, so the polynomial is
        // mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string Be32(uint32_t v) {
    // Highest byte first, as PNG stores its numbers: 100000 is 0x000186A0 and gives 00 01 86 A0.
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string PngChunk(const std::string& typeAndData) {
    // The length leaves out the four letters of the type, while the checksum covers them, hence
    // the - 4. "IEND" alone gives length 0, and the header's 17 characters give 13. The argument
    // must have at least the four letters.
    return Be32(static_cast<uint32_t>(typeAndData.size() - 4)) + typeAndData + Be32(Crc32(typeAndData));
}

// A PNG whose header claims width x height pixels (and holds next to none of them).
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    // The checksums are right, so a reader accepts the header and learns the size. The explicit
    // lengths keep the zero bytes in the strings.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           PngChunk("IHDR" + Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           PngChunk(std::string("IDAT\x78\x9c", 6)) + PngChunk("IEND");
}

// Bytes this process has read from files so far.
uint64_t BytesRead() {
    // The Linux kernel's own count for this process, given as pairs of name and number. It takes
    // in every read call, this one included, so only differences between two calls tell anything.
    // Without such a file the result is 0.
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// Three formats go through the Qt reader and come back top-down with a negative height. The two
// files with BMP content keep a positive height, also the one named ".PNG".
TEST_F(HelperHost, PicturesOfEveryFormatQtReads) {
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(image.save(QString::fromStdString((work / "bild.png").string()), "PNG"));
    ASSERT_TRUE(image.save(QString::fromStdString((work / "bild.jpg").string()), "JPEG"));
    writeFile(work / "bild.gif", TinyGif());
    writeFile(work / "bild.bmp", TinyBmp());
    writeFile(work / "foto.PNG", TinyBmp()); // the content decides, not the name
    struct Case {
        const char* file;
        int32_t width, height;
    } cases[] = {{"bild.png", 5, -4}, {"bild.jpg", 5, -4}, {"bild.gif", 3, -2}, {"bild.bmp", 2, 1}, {"foto.PNG", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        TPicture picture;
        LoadImageFromFileXX(&picture, (work / c.file).string());
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(picture.Bitmap.Width, c.width);
        EXPECT_EQ(picture.Bitmap.Height, c.height);
        // Three bytes a pixel is the lower bound that fits both 24 and 32 bits: for 5 x 4 pixels
        // 60, where a 32-bit bitmap has 80.
        EXPECT_EQ(picture.Bitmap.Bits.size() >= static_cast<std::size_t>(c.width) * std::abs(c.height) * 3, true);
    }
    TPicture png;
    LoadImageFromFileXX(&png, (work / "bild.png").string()); // rows top-down, B G R A
    ASSERT_EQ(png.Bitmap.Bits.size(), 5u * 4u * 4u);
    // The fill colour 10, 200, 30 read backwards: blue 0x1e, green 0xc8, red 0x0a, then a full
    // alpha of 0xff.
    EXPECT_EQ(png.Bitmap.Bits.substr(0, 4), std::string("\x1e\xc8\x0a\xff", 4));
}

TEST_F(HelperHost, APictureIsRefusedFromItsHeader) {
    // a file of 1 GiB that is no picture; sparse, so it costs no disk
    const fs::path huge = work / "gross.bmp";
    {
        // The inner block closes the stream, so the text is in the file before it is resized.
        std::ofstream f(huge, std::ios::binary);
        f << "no picture";
    }
    fs::resize_file(huge, 1ull << 30);
    writeFile(work / "text.png", "plain text, no picture");
    // At four bytes a pixel this size would need 40,000,000,000 bytes, more than 32 bits can
    // count, while the file itself is tiny. It is refused for its pixels, not for its length.
    writeFile(work / "riesig.png", PngHeaderOnly(100000, 100000));
    struct Case {
        const char* file;
        const char* why;
    } cases[] = {{"gross.bmp", "größer als"}, {"text.png", "Unbekanntes Bildformat"}, {"riesig.png", "Bildpunkte"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        // Taken anew for each file, so the reads of earlier cases do not count.
        const uint64_t before = BytesRead();
        TPicture picture;
        LoadImageFromFileXX(&picture, (work / c.file).string());
        EXPECT_LT(BytesRead() - before, 1u << 20); // the header, not the file
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.why), std::string::npos) << messages[0];
        // A refused picture leaves the bitmap as it was created, with no size set from the header.
        EXPECT_EQ(picture.Bitmap.Width, 0);
        TBitmap bitmap;
        // The second way in must hold back too. The count still runs from before the first call,
        // so both loads together must stay below 1 MiB.
        LoadBmpFromFileXX(&bitmap, (work / c.file).string());
        EXPECT_LT(BytesRead() - before, 1u << 20);
    }
}

} // namespace
