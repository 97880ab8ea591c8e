// "tarnix2 ZKW art file" started as a process on test-made details: each case has a private
// program folder (a link to the program, the start project, the details), a private HOME and no
// display.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/codepage.h"
#include "platform/process.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/catalogue/tests/detail_fixture.h"

using namespace catalogue_testing;
namespace fs = std::filesystem;

namespace {

// Starts the real program as a child process and judges it only by its exit code, its log and the
// files it leaves. A case fills a new folder through the inherited fixture, starts the program
// with Run, then compares raw bytes or the records parsed back from the scripts. Files that must
// stay unchanged are read before the start, since the program writes results into the same folder.
// The three cases cover a detail with its bridge twin, a whole folder of projects, and details
// that must fail.
class ProcessFolder : public DetailFolder {
public:
    ProcessFolder() : DetailFolder("process") {
        fs::create_directories(dir + "home");
        fs::create_symlink(TARNIX2_PATH, dir + "tarnix2");
        // Copied rather than linked, so that whatever a run writes to its start project cannot
        // reach the one beside the built program.
        fs::copy_file(fs::path(TARNIX2_PATH).parent_path() / "Init.f2d", dir + "Init.f2d");
    }

    // Exit code of the program (-1 when it had to be ended). It gets only the environment named
    // here (env -i), so nothing of the caller's display or home leaks in.
    int Run(const std::vector<std::string>& args) const {
        // The order matters to env: its own option first, then the assignments, then the command
        // to start.
        std::vector<std::string> words = {"-i", "HOME=" + dir + "home", "XDG_CONFIG_HOME=" + dir + "home/.config",
                                          "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen", dir + "tarnix2"};
        // Appended after the program's path, so env hands them to the program instead of reading
        // them as its own options or assignments.
        words.insert(words.end(), args.begin(), args.end());
        const platform::ProcessRun run = platform::runProcessAndWait("/usr/bin/env", words, dir, 120000);
        // A failed start of env gives -1 too, while a program that env cannot find ends with env's
        // own 127. Neither can be mistaken for the 0 or 1 the cases expect.
        return run.started && !run.timedOut ? run.exitCode : -1;
    }

    // The bytes are still Windows-1252, so a comparison with umlauts needs a conversion first. The
    // folder case reads the log inside stapel/ instead.
    std::string Protokoll() const { return ReadBytes(dir + "Protokoll_ZKW.txt"); }
};

// The records of a script (field 1 -> field 2).
std::map<std::string, double> Records(const std::string& def) {
    // Keyed by field 1 alone, so of several records with the same key the last one wins, and text
    // that is no number becomes 0.
    std::map<std::string, double> r;
    Czkw zkw(nullptr);
    CDefLines z;
    zkw.ReadDefFile(def, z);
    for (const auto& l : z)
        r[GetDefField(l, 1)] = std::atof(GetDefField(l, 2).c_str());
    return r;
}

// A case-sensitive search for plain ASCII words, so the log needs no conversion from Windows-1252
// here.
bool HasErrorLine(const std::string& protokoll) {
    return protokoll.find("Fehler") != std::string::npos || protokoll.find("nicht") != std::string::npos ||
           protokoll.find("abgelehnt") != std::string::npos;
}

} // namespace

TEST(CatalogueProcess, Art2OnTheSlabWritesRecordsPicturesAndDrawingAndRunsAgainAlike) {
    ProcessFolder f;
    f.MakeSlabPair();
    // Read before the first run, because the run replaces i_slab.f2d in place and these bytes are
    // the measure for the copy in Vorlagen.
    const std::string template_i = ReadBytes(f / "i_slab.f2d"), objekt = ReadBytes(f / "objekt.f2d"),
                      objektDef = ReadBytes(f / "objekt.def");
    ASSERT_EQ(f.Run({"ZKW", "2", f / "i_slab.f2d"}), 0);
    const std::string protokoll = f.Protokoll();
    EXPECT_NE(protokoll.find("Automatisierung ZKW, Art = 2, MIT Rechnen\r\n"), std::string::npos);
    EXPECT_FALSE(HasErrorLine(protokoll)) << protokoll;

    auto i = Records(f / "i_slab.def");
    EXPECT_EQ(i["TI"], 20.0);
    EXPECT_EQ(i["TE"], -5.0);
    // The tolerances follow the written decimals: TSI has one, so rounding alone can shift it by
    // 0.05, and FRSI has two, which can shift it by 0.005.
    EXPECT_NEAR(i["TSI"], Slab::Tsi(), 0.051);
    EXPECT_NEAR(i["FRSI"], Slab::FRsi(), 0.006);
    EXPECT_EQ(i["PB"], 500);
    auto w = Records(f / "w_slab.def");
    EXPECT_NEAR(w["U1"], Slab::U(), 0.0006);
    // The difference of the two air temperatures: 20 - (-5) = 25.
    EXPECT_EQ(w["DT1"], 25.0);
    EXPECT_EQ(w["L1"], 0.5);
    EXPECT_NEAR(w["PSI"], 0.0, 0.0011);
    // Asked with count, because w["FRSI"] would insert the missing key and return 0.
    EXPECT_EQ(w.count("FRSI"), 0u);

    for (const char* bild : {"_m.bmp", "_i.bmp", "_t.bmp", "_tSkala.bmp", "_w.bmp", "_wSkala.bmp"}) {
        const std::string b = ReadBytes(f / (std::string("i_slab") + bild));
        // A bitmap's file header (14 bytes) and info header (40 bytes) make 54, so a larger file
        // also holds data after them.
        EXPECT_GT(b.size(), 54u) << bild;
        EXPECT_EQ(b.substr(0, 2), "BM") << bild;
    }
    const std::string dxf = ReadBytes(f / "i_slab_i.dxf");
    EXPECT_NE(dxf.find("ENTITIES"), std::string::npos);
    // EOF is the closing entry of a DXF file, so a drawing cut off while being written would lack
    // it.
    EXPECT_NE(dxf.find("EOF"), std::string::npos);
    EXPECT_FALSE(fs::exists(f / "w_slab_m.bmp"));

    // the templates are kept, the object is never written
    EXPECT_EQ(ReadBytes(f / "Vorlagen/i_slab.f2d"), template_i);
    EXPECT_EQ(ReadBytes(f / "objekt.f2d"), objekt);
    EXPECT_EQ(ReadBytes(f / "objekt.def"), objektDef);

    const std::string defI = ReadBytes(f / "i_slab.def"), defW = ReadBytes(f / "w_slab.def");
    // Taken after the first run: the second run starts from its output and has to arrive at the
    // same scripts byte for byte, while the project is compared by size only.
    const std::string projektI = ReadBytes(f / "i_slab.f2d");
    ASSERT_EQ(f.Run({"ZKW", "2", f / "i_slab.f2d"}), 0);
    EXPECT_EQ(ReadBytes(f / "i_slab.def"), defI);
    EXPECT_EQ(ReadBytes(f / "w_slab.def"), defW);
    EXPECT_EQ(ReadBytes(f / "i_slab.f2d").size(), projektI.size());
    // Still the original template: the second run must not replace it with the project the first
    // run produced.
    EXPECT_EQ(ReadBytes(f / "Vorlagen/i_slab.f2d"), template_i);
    EXPECT_EQ(ReadBytes(f / "objekt.f2d"), objekt);
}

TEST(CatalogueProcess, Art4CalculatesEveryProjectOfTheFolderAndReportsTheOneThatCannotBe) {
    ProcessFolder f;
    fs::create_directories(f / "stapel");
    f.MakeSlab("stapel/a.f2d");
    WriteBytes(f / "stapel/a.def", Crlf({"M;Luft aussen;aussen;", "T;-5;", "M;Luft innen;innen;", "T;20;"}));
    f.MakeSlab("stapel/w_c.f2d");
    // The w_ prefix makes this one a bridge project, so its script carries U, V and Q records and
    // it is checked for PSI, where a.f2d is checked for FRSI.
    WriteBytes(f / "stapel/w_c.def",
               Crlf({"M;Luft innen;innen;", "T;20;", "U;1;0;0.00;", "V;0;0;0;1;0.00;", "Q;0;0;3;1;"}));
    // both airs at -10 degC: the calculation is refused
    f.MakeSlab("stapel/b.f2d", false, -10.0);
    WriteBytes(f / "stapel/b.def", Crlf({"M;Beton;beton;", "L;2.3;"}));
    const std::string a = ReadBytes(f / "stapel/a.f2d"), b = ReadBytes(f / "stapel/b.f2d"),
                      bDef = ReadBytes(f / "stapel/b.def");

    // Only a.f2d is named, yet w_c.f2d and b.f2d beside it are processed as well. The refused
    // b.f2d makes the exit code 1 without keeping the other two from being calculated.
    EXPECT_EQ(f.Run({"ZKW", "4", f / "stapel/a.f2d"}), 1);
    const std::string protokoll = ReadBytes(f / "stapel/Protokoll_ZKW.txt");
    EXPECT_NE(protokoll.find("Berechnung von " + (f / "stapel/b.f2d") + " abgelehnt"), std::string::npos)
        << protokoll;
    EXPECT_NE(protokoll.find("Fehler in CKelView::RechneZKW()"), std::string::npos);
    // the calculated projects are saved with their results
    EXPECT_NE(ReadBytes(f / "stapel/a.f2d"), a);
    EXPECT_GT(Records(f / "stapel/a.def").count("FRSI"), 0u);
    EXPECT_NEAR(Records(f / "stapel/w_c.def")["PSI"], 0.0, 0.0011);
    // the refused one keeps its files
    EXPECT_EQ(ReadBytes(f / "stapel/b.f2d"), b);
    EXPECT_EQ(ReadBytes(f / "stapel/b.def"), bDef);
}

TEST(CatalogueProcess, FailedDetailsExitNonZeroAndLeaveTemplateAndScriptsAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(ProcessFolder&)> make;
        // UTF-8 text that the log must contain. {dir} stands for the case's folder, whose path is
        // known only once its fixture exists.
        std::string protokoll;
    } cases[] = {
        {"missing template",
         [](ProcessFolder& f) {
             f.MakeSlabPair();
             fs::remove(f / "i_slab.f2d");
         },
         "Datei {dir}i_slab.f2d nicht gefunden"},
        {"unknown material",
         [](ProcessFolder& f) {
             f.MakeSlabPair();
             WriteBytes(f / "i_slab.def", SlabScript() + "M;Unbekannt;x;\r\n");
         },
         "Satzart M: Material 'Unbekannt' nicht in UsedMatArray gefunden."},
        {"grid marker axis missing",
         [](ProcessFolder& f) {
             f.MakeSlabPair();
             WriteBytes(f / "i_slab.def", SlabScript() + "E;Q;1;\r\n");
         },
         "Satzart E: Es fehlt Angabe ob X- oder Y-Reiter"},
        {"object missing",
         [](ProcessFolder& f) {
             f.MakeSlabPair();
             fs::remove(f / "objekt.f2d");
         },
         "Satzart O: einzufügende f2d-Datei {dir}objekt.f2d nicht gefunden."},
        {"refused calculation",
         [](ProcessFolder& f) {
             f.MakeSlabPair();
             // The appended records set the inner air to -5 as well, the same as the outer air, so
             // no temperature difference is left to calculate with.
             WriteBytes(f / "i_slab.def", SlabScript() + "M;Luft innen;innen;\r\nT;-5;\r\n");
         },
         "Berechnung von {dir}i_slab.f2d abgelehnt"},
    };
    for (const Case& c : cases) {
        ProcessFolder f;
        c.make(f);
        // Taken after make, so the damage a case does on purpose belongs to the state that must
        // survive. A file that make removed is not in the map and is not compared.
        std::map<std::string, std::string> vorher;
        for (const auto& e : fs::directory_iterator(f.dir))
            if (e.is_regular_file()) vorher[e.path().filename().string()] = ReadBytes(e.path().string());
        EXPECT_EQ(f.Run({"ZKW", "2", f / "i_slab.f2d"}), 1) << c.name;
        std::string erwartet = c.protokoll;
        // Replaces the 5 characters of {dir} once, which is enough as no text holds it twice. The
        // check before it is needed because replace throws when given npos as position.
        if (erwartet.find("{dir}") != std::string::npos) erwartet.replace(erwartet.find("{dir}"), 5, f.dir);
        // The log is Windows-1252 and the expected text UTF-8, so without the conversion
        // "einzufügende" would not be found.
        EXPECT_NE(platform::cp1252ToUtf8(f.Protokoll()).find(erwartet), std::string::npos) << c.name << "\n"
                                                                                           << f.Protokoll();
        for (const auto& [name, bytes] : vorher) {
            // rfind with position 0 tests for a prefix. Only the surface detail and the object are
            // compared.
            if (name.rfind("i_slab.", 0) == 0 || name.rfind("objekt.", 0) == 0) {
                EXPECT_EQ(ReadBytes(f / name), bytes) << c.name << ": " << name;
            }
        }
        // A successful run keeps a template copy here; a failed one must not leave any.
        EXPECT_FALSE(fs::exists(f / "Vorlagen/i_slab.f2d")) << c.name;
    }
}
