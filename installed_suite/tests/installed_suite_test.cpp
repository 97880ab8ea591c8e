// The installed suite as a user meets it: the programs are started from the installed folder with
// a private HOME and XDG folders, and the installed data (material database, wizard parts,
// catalogue) is read with the thermal program's own code. Nothing here brings a file of its own
// into the installation.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "autochain/common/ChainFiles.h"
#include "installed_suite/private_home.h"
#include "autochain/launcher/chain_launcher.h"
#include "langupdate/tests/revprobe/http_test_server.h"
#include "outside/gaebcheck/gaebcheck.h"
#include "platform/codepage.h"
#include "platform/host_services.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "thermal/catalogue/catalogue_user.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/catalogue/detail_classification.h"
#include "thermal/data/catalogue_details.h"
#include "thermal/data/validation_examples.h"
#include "thermal/data/wizard_parts.h"
#include "thermal/files/bitmap_dib.h"
#include "thermal/materials/material_access.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"
#include "thermal/ui/app/dxf_automation.h"
#include "thermal/ui/edit/wall_wizard.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSuite = INSTALLED_SUITE;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A private home with the XDG folders below it, removed afterwards.
class Home : public installed_suite::PrivateHome {
public:
    Home()
        : PrivateHome("installed_suite_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
    // The environment of a program started by a user of this home, and nothing else.
    std::vector<std::string> environment() const { return Environment("offscreen"); }
    // Runs an installed program to its end; its exit code (-1 when it could not run or hung).
    int run(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd) const {
        std::vector<std::string> words = {"-i"};
        for (const std::string& e : environment()) words.push_back(e);
        words.push_back(program.string());
        words.insert(words.end(), args.begin(), args.end());
        const platform::ProcessRun r = platform::runProcessAndWait("/usr/bin/env", words, cwd.string(), 240000);
        return r.started && !r.timedOut ? r.exitCode : -1;
    }
    // The same, with the program's error stream kept in `errors`.
    int run(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd,
            std::string& errors) const {
        const fs::path log = dir / "errors.log";
        std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" 2>\"" + log.string() + "\"", program.string()};
        words.insert(words.end(), args.begin(), args.end());
        const int code = run("/bin/sh", words, cwd);
        errors = readFile(log);
        return code;
    }
    // The "key=value" lines of a probe host (args: its name, then its arguments), the last of each key.
    // On a display: the host runs on an X server of its own (Xvfb), as a user's desktop has it.
    std::map<std::string, std::string> probe(const std::vector<std::string>& args, bool onDisplay = false) const {
        const fs::path out = dir / "probe.out";
        std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" >\"" + out.string() + "\"",
                                          (kSuite / args.front()).string()};
        words.insert(words.end(), args.begin() + 1, args.end());
        std::vector<std::string> all = {"-i"};
        for (const std::string& e : environment())
            all.push_back(onDisplay && e.starts_with("QT_QPA_PLATFORM=") ? "QT_QPA_PLATFORM=xcb" : e);
        if (onDisplay)
            all.insert(all.end(), {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp"});
        all.push_back("/bin/sh");
        all.insert(all.end(), words.begin(), words.end());
        const platform::ProcessRun r = platform::runProcessAndWait("/usr/bin/env", all, dir.string(), 120000);
        EXPECT_TRUE(r.started && !r.timedOut && r.exitCode == 0) << r.error << " exit " << r.exitCode;
        std::map<std::string, std::string> values;
        std::istringstream lines(readFile(out));
        for (std::string line; std::getline(lines, line);)
            if (const auto eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        return values;
    }
};

// The thermal program's state on the installed folder as its program folder, with a private
// profile and recorded host services.
class InstalledProgram {
public:
    InstalledProgram() {
        AllocateCellMatrices();
        g_maxGridLines = 1000;
        SetProgrammPfad(kSuite.string());
        SetProfilePath((home.dir / "tarnix2.ini").string());
        platform::setHostServices(&host);
    }
    ~InstalledProgram() {
        platform::setHostServices(nullptr);
        DropUndoRing();
    }
    Home home;
    platform::RecordingHostServices host;
};

// The installed database, as the thermal program loads it.
std::vector<CMATERIAL> InstalledDatabase() {
    return materials::ParseCurrentDb(readFile(kSuite / "MATERIAL.DAT"));
}

void LoadInstalledDatabase() {
    g_DatabaseMaterials.RemoveAll();
    for (const CMATERIAL& m : InstalledDatabase()) g_DatabaseMaterials.Add(std::make_unique<CMATERIAL>(m));
}

// The files of a folder tree, relative to it.
std::set<std::string> FilesBelow(const fs::path& root) {
    std::set<std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.insert(fs::relative(e.path(), root).string());
    return files;
}

// A copy of the installed suite of its own, for a test that changes files the programs keep
// beside themselves.
fs::path CopyOfSuite(const fs::path& target) { return installed_suite::CopyOfInstalledSuite(kSuite, target); }

} // namespace

// Every material a program takes from the database by name is there, with sound values: solids
// with a conductivity of a real building material, boundary air with a surface resistance of
// the standards and a held temperature.
TEST(InstalledSuite, DatabaseHoldsEveryMaterialTheProgramsTakeByName) {
    std::map<std::string, const CMATERIAL*> byName;
    const std::vector<CMATERIAL> db = InstalledDatabase();
    for (const CMATERIAL& m : db) byName[m.m_Name] = &m;
    ASSERT_FALSE(byName.empty());

    std::set<std::string> named = {kLuftAussen, kLuftInnen025, kLuftInnen013, kAussenluft, kInnenluft,
                                   kLueckenluft, kRandluft, std::string(chain::kAutoAirMaterial)};
    for (const shipped::Example& e : shipped::ValidationExamples())
        for (const shipped::Shape& s : e.shapes) named.insert(s.material);
    for (const shipped::WizardPart& p : shipped::WizardParts())
        for (const shipped::Shape& s : p.section.shapes) named.insert(s.material);
    for (const std::string& name : named) EXPECT_TRUE(byName.count(name)) << name;
    // the chain's material list offers database materials only
    std::istringstream iso(platform::cp1252ToUtf8(readFile(kSuite / "isomat.ini")));
    std::string section;
    int offered = 0;
    for (std::string line; std::getline(iso, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') section = line;
        else if (section == "[Materialien]" && line.find('=') != std::string::npos) {
            ++offered;
            EXPECT_TRUE(byName.count(line.substr(line.find('=') + 1))) << "isomat.ini: " << line;
        }
    }
    EXPECT_GT(offered, 10);

    for (const CMATERIAL& m : db) {
        SCOPED_TRACE(m.m_Name);
        switch (m.m_Waermetransport.m_Typ) {
        case 1: // conductivity, W/(m K): from insulation to aluminium
            EXPECT_GE(m.m_Waermetransport.m_Wert, 0.02);
            EXPECT_LE(m.m_Waermetransport.m_Wert, 250.0);
            break;
        case 2: // surface resistance, m² K/W (kept in single precision), with the air's temperature held
            EXPECT_GE(m.m_Waermetransport.m_Wert, 0.0399);
            EXPECT_LE(m.m_Waermetransport.m_Wert, 0.2501);
            EXPECT_EQ(m.m_Temperatur.m_Typ, 1);
            break;
        case 3: // cavity after the standard's rules
            break;
        default:
            ADD_FAILURE() << "kind " << m.m_Waermetransport.m_Typ;
        }
    }
    EXPECT_NEAR(byName.at(kLuftInnen025)->m_Waermetransport.m_Wert, 0.25, 1e-6);
    EXPECT_NEAR(byName.at(kLuftAussen)->m_Waermetransport.m_Wert, 0.04, 1e-6);
}

// The wall-connection wizard on the installed parts: the first wall and the first window part,
// placed where the wizard puts them, give a finished section whose calculation starts.
TEST(InstalledSuite, WizardBuildsItsFirstSectionFromTheInstalledParts) {
    InstalledProgram program;
    LoadInstalledDatabase();
    g_WandDatei.clear();
    g_FensterDatei.clear();
    g_WizardX = 0;
    g_WizardY = 0;
    g_bKeinUndo = 0;
    g_abfrage_fuellen = 0;

    const auto first = [](const char* folder) {
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(kSuite / folder))
            if (e.path().extension() == ".f2d") files.insert(e.path().string());
        return files.empty() ? std::string() : *files.begin();
    };
    const std::string wand = first("wand"), fenster = first("fenster");
    ASSERT_FALSE(wand.empty());
    ASSERT_FALSE(fenster.empty());

    CHeadlessDialogRunner runner;
    SetDialogRunner(&runner);
    CHeadlessMainFrame frame;
    CKelDoc doc;
    doc.OnNewDocument();
    doc.SetModifiedFlag(FALSE);
    int started = 0;
    WizardHooks hooks;
    hooks.start = [&] { ++started; };
    hooks.projectReplaced = [&] {
        frame.ClearMaterialCombo();
        for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) frame.AddMaterialToCombo(g_ProjectMaterials.GetMaterialName(i));
    };
    CWallWizard wizard(doc, &frame, nullptr, hooks);
    std::string startFolders[2];
    const auto choose = [&](const std::string& path, int n) {
        runner.m_Steps.push_front({IDOK, [&, path, n](CModelDialog& d) {
                                       startFolders[n] = static_cast<CBmpFileDialog&>(d).m_InitialOrdner;
                                       static_cast<CBmpFileDialog&>(d).m_Pfad = path;
                                   }});
    };
    runner.Push(IDOK, [&](CModelDialog& d) {
        auto& a = static_cast<CAssistent&>(d);
        choose(wand, 0);
        a.OnWand();
        choose(fenster, 1);
        EXPECT_TRUE(a.OnFenster());
    });
    int vonAussen = -1;
    runner.Push(IDOK, [&](CModelDialog& d) { vonAussen = static_cast<CAssistent2&>(d).m_VonAussen; });
    EXPECT_EQ(wizard.Run(), 1);
    SetDialogRunner(nullptr);

    EXPECT_EQ(started, 1) << "the calculation starts";
    EXPECT_EQ(doc.FindeLeereZelle().x, -1) << "no cell stays undefined";
    EXPECT_GT(vonAussen, 0) << "the window part sits inside the wall's depth";
    EXPECT_EQ(fs::path(startFolders[0]).filename(), "wand");
    EXPECT_EQ(fs::path(startFolders[1]).filename(), "fenster");
    for (const char* air : {kLuftAussen, kLuftInnen025, kLuftInnen013})
        EXPECT_GE(materials::FindName(g_ProjectMaterials, air), 0) << air;
}

// The classification dialog lists every installed detail, each reached through its levels.
TEST(InstalledSuite, ClassificationDialogListsTheInstalledDetails) {
    InstalledProgram program;
    CEditorZKW_Art dlg;
    dlg.OnInitDialog();
    EXPECT_TRUE(program.host.callsOf("messageBox").empty());
    std::set<std::string> reached;
    const CEditorZKW_Art::Ebene& typen = dlg.m_Ebenen[1];
    ASSERT_FALSE(dlg.m_Ebenen[0].eintraege.empty());
    for (int p = 0; p < static_cast<int>(dlg.m_Ebenen[0].eintraege.size()); ++p) {
        dlg.OnSelChange(0, p);
        for (int t = 0; t < static_cast<int>(typen.eintraege.size()); ++t) {
            dlg.OnSelChange(1, t);
            reached.insert(dlg.GetDetailDateiname());
        }
    }
    std::set<std::string> shipped;
    for (const shipped::CatalogueDetail& d : shipped::CatalogueDetails()) {
        shipped.insert(d.fileName);
        for (const char* prefix : {"i_", "w_"}) {
            EXPECT_TRUE(fs::exists(kSuite / "Katalog" / (prefix + d.fileName))) << d.fileName;
            EXPECT_TRUE(fs::exists(kSuite / "Vorlagen" / (prefix + d.fileName))) << d.fileName;
        }
    }
    EXPECT_EQ(reached, shipped);
    EXPECT_GE(shipped.size(), 3u);
}

// "tarnix2 ZKW 4" on the installed catalogue calculates every detail: each surface-temperature
// variant gets its fRsi and its pictures, each thermal-bridge variant its psi.
TEST(InstalledSuite, CatalogueRunCalculatesEveryInstalledDetail) {
    Home home;
    const fs::path katalog = kSuite / "Katalog";
    const fs::path first = katalog / ("i_" + shipped::CatalogueDetails().front().fileName);
    ASSERT_EQ(home.run(kSuite / "tarnix2", {"ZKW", "4", first.string()}, kSuite), 0);
    const std::string protokoll = platform::cp1252ToUtf8(readFile(katalog / "Protokoll_ZKW.txt"));
    EXPECT_NE(protokoll.find("Automatisierung ZKW, Art = 4, MIT Rechnen"), std::string::npos);
    EXPECT_EQ(protokoll.find("Fehler"), std::string::npos) << protokoll;
    EXPECT_EQ(protokoll.find("nicht"), std::string::npos) << protokoll;

    const auto records = [](const fs::path& def) {
        Czkw zkw(nullptr);
        CDefLines lines;
        EXPECT_EQ(zkw.ReadDefFile(def.string(), lines), 1);
        std::map<std::string, double> r;
        for (const std::string& l : lines) r[GetDefField(l, 1)] = std::atof(GetDefField(l, 2).c_str());
        return r;
    };
    for (const shipped::CatalogueDetail& d : shipped::CatalogueDetails()) {
        SCOPED_TRACE(d.fileName);
        const fs::path i = katalog / ("i_" + d.fileName), w = katalog / ("w_" + d.fileName);
        auto fr = records(fs::path(i).replace_extension(".def"));
        EXPECT_EQ(fr["TI"], 20.0);
        EXPECT_EQ(fr["TE"], -5.0);
        EXPECT_GT(fr["FRSI"], 0.5) << "a window connection in an insulated wall";
        EXPECT_LT(fr["FRSI"], 1.0);
        for (const char* ending : {"_m.bmp", "_i.bmp", "_t.bmp", "_tSkala.bmp", "_w.bmp", "_wSkala.bmp", "_i.dxf"}) {
            const fs::path picture = fs::path(i).replace_extension("").string() + ending;
            EXPECT_TRUE(fs::exists(picture) && fs::file_size(picture) > 100) << picture;
        }
        auto psi = records(fs::path(w).replace_extension(".def"));
        EXPECT_GT(psi["U1"], 0.1) << "the insulated wall";
        EXPECT_LT(psi["U1"], 0.5);
        // the glazing 4-20-4 between the standard surface resistances
        EXPECT_NEAR(psi["U2"], 1.0 / (0.04 + 2 * 0.004 / 1.0 + 0.020 / 0.034 + 0.13), 0.0015);
        // the wall from the reveal to the cut edge, the glazing from its middle to the reveal
        EXPECT_EQ(psi["L1"], 1.0);
        EXPECT_EQ(psi["L2"], 0.3);
        EXPECT_EQ(psi["DT1"], 25.0);
        EXPECT_GT(psi["QGES"], 0.0);
        EXPECT_GT(psi["PSI"], -0.1);
        EXPECT_LT(psi["PSI"], 0.3);
    }
}

// The catalogue user window on an installed detail (a copy of its template): it shows the
// detail's boundary conditions and materials and takes a changed insulation into both scripts.
TEST(InstalledSuite, UserWindowEditsAnInstalledDetail) {
    InstalledProgram program;
    g_bKeinUndo = 1;
    const std::string name = shipped::CatalogueDetails().front().fileName;
    const fs::path work = program.home.dir / "work";
    for (const char* prefix : {"i_", "w_"})
        for (const char* ext : {".f2d", ".def"}) {
            const std::string file = fs::path(prefix + name).replace_extension(ext).string();
            fs::copy_file(kSuite / "Vorlagen" / file, work / file);
        }
    CKelDoc doc;
    doc.OnNewDocument();
    CEditorZKW_User user(&doc, (work / ("i_" + name)).string());
    user.m_Exit = [](int) {};
    user.OnInitDialog();
    std::map<std::string, CEditorZKW_User::Zeile> rows;
    for (const auto& r : user.m_Raender)
        if (r.sichtbar) rows[r.label] = r;
    for (const auto& r : user.m_Materialien)
        if (r.sichtbar) rows[r.label] = r;
    ASSERT_TRUE(rows.count("aussen") && rows.count("innen") && rows.count("daemmung")) << rows.size();
    EXPECT_EQ(rows["aussen"].wert1, "-5.00");
    EXPECT_EQ(rows["innen"].wert1, "20.00");
    EXPECT_EQ(rows["daemmung"].wert1, "0.035");
    EXPECT_EQ(rows["daemmung"].wert2, "120.0");

    for (auto& r : user.m_Materialien)
        if (r.label == "daemmung") r.wert2 = "160";
    EXPECT_EQ(user.TakeValues(), 1);
    for (const char* prefix : {"i_", "w_"}) {
        const std::string script = readFile(work / fs::path(prefix + name).replace_extension(".def"));
        EXPECT_NE(script.find("M;EPS 035;daemmung;\r\nL;0.035;\r\nD;160.0;"), std::string::npos) << prefix;
    }
}

// The update check from a host in the installed folder, against a local server: the message
// form shows the installed language file's text.
TEST(InstalledSuite, UpdateCheckShowsItsMessage) {
    Home home;
    updtest::HttpTestServer server({200, "[updateinfo]\r\nid=2.0.18\r\n"});
    const auto out = home.probe({"suite_probe_update", server.url(), "2.0.17"});
    EXPECT_EQ(out.count("result") ? out.at("result") : "", "1");
    ASSERT_TRUE(out.count("message"));
    EXPECT_EQ(out.at("message"), "Eine neuere Version ist verfügbar.");
}

// The 3D view embedded in a host of the installed folder: its popup entries carry the installed
// language file's captions.
TEST(InstalledSuite, SectionViewPopupHasItsCaptions) {
    Home home;
    const auto out = home.probe({"suite_probe_view"});
    const std::map<std::string, std::string> expected = {{"mnuAutorotate", "Automatisch drehen"},
                                                         {"mnuBackground", "Einstellungen..."},
                                                         {"mnuAlsImageSpeichern", "Als Bild speichern..."}};
    for (const auto& [entry, caption] : expected) {
        ASSERT_TRUE(out.count(entry)) << entry;
        EXPECT_EQ(out.at(entry), caption);
    }
}

// The section module of the installed shell ("solvanq /dc:s"), on an X display: menu "Schnitt" ->
// "3D-Ansicht", a drawing picked in the open dialog, then a drag, the wheel and a right click in
// the view, each judged on a grab of the screen. Drawings as CAD users draw them (lines and arcs
// on layer 0 in model space; the chain's window drawing) show their solid; a drawing that gives
// none says so instead of a white area. The view fills the module's free area and follows the
// window's size.
TEST(InstalledSuite, ShellShowsADrawingInThe3DViewOfTheSectionModule) {
    Home home;
    const fs::path open = home.dir / "work" / "offen.dxf"; // two lines that close nothing
    std::ofstream(open, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n50\n21\n0\n"
                                             "0\nLINE\n8\n0\n10\n50\n20\n0\n11\n50\n21\n30\n0\nENDSEC\n0\nEOF\n";
    const struct {
        fs::path drawing;
        bool solid;
    } cases[] = {
        {fs::path(SOURCE_ROOT) / "outside/advertisement/tests/data/nutprofil.dxf", true},
        {fs::path(SOURCE_ROOT) / "autochain/launcher/tests/data/fenster_cad.dxf", true},
        {open, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing.filename().string());
        // the screens are kept beside the installation for whoever looks into a failure
        const fs::path shot = kSuite.parent_path() / ("screen_3d_" + c.drawing.stem().string() + ".png");
        auto out = home.probe({"solvanq/suite_probe_shell", c.drawing.string(), shot.string()}, true);
        EXPECT_EQ(out["failure"], "");
        const int drawn = std::atoi(out["drawn"].c_str());
        if (!c.solid) {
            EXPECT_NE(out["message"].find("keinen geschlossenen Umriss"), std::string::npos) << out["message"];
            EXPECT_EQ(drawn, 0);
            continue;
        }
        EXPECT_GT(drawn, 1000) << "the view's area stays white; see " << shot;
        EXPECT_GT(std::atoi(out["turned"].c_str()), 500) << "a drag does not turn the model";
        EXPECT_GT(std::atoi(out["zoomed"].c_str()), 0) << "the wheel does not bring the model closer";
        EXPECT_EQ(out["popup"], "Automatisch drehen|Einstellungen...|Als Bild speichern...");
        EXPECT_GT(std::atoi(out["popupDrawn"].c_str()), 100) << "the popup's captions are not on the screen";
        EXPECT_TRUE(fs::exists(shot));
        // the view reaches the module's right and bottom edges (up to the layout's margin), also
        // once the main window is smaller (each run starts at the size the last one left)
        for (const char* key : {"viewGaps", "resizedViewGaps"}) {
            int width = 0, height = 0, right = -1, bottom = -1;
            ASSERT_EQ(std::sscanf(out[key].c_str(), "%dx%d %d %d", &width, &height, &right, &bottom), 4)
                << key << "=" << out[key];
            EXPECT_LE(right, 12) << key << "=" << out[key];
            EXPECT_LE(bottom, 12) << key << "=" << out[key];
        }
        EXPECT_NE(out["viewGaps"], out["resizedViewGaps"]) << "the view keeps its size in a smaller window";
    }
}

// Both GAEB exports from a host linked to the installed liblvexport.so, which loads the GAEB
// libraries beside itself: the files pass the format checker.
TEST(InstalledSuite, GaebExportsFromTheInstalledLibraryPassTheChecker) {
    Home home;
    const fs::path folder = home.dir / "work";
    const auto out = home.probe({"suite_probe_gaeb", folder.string()});
    for (const char* file : {"Angebot.D81", "Angebot.P81"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(out.count(file) ? out.at(file) : "", "0");
        ASSERT_TRUE(fs::exists(folder / file));
        gaebcheck::Options o;
        o.decimalComma = true;
        const auto findings = gaebcheck::checkFile((folder / file).string(), o);
        EXPECT_TRUE(findings.empty()) << gaebcheck::describe(findings);
    }
}

// The shell started from its installed folder, as a user starts it: it copies its automation
// folder into the user's folder and ends when the session ends.
TEST(InstalledSuite, ShellStartsAndDeploysItsAutomationFolder) {
    Home home;
    const fs::path program = kSuite / "solvanq" / "solvanq";
    const fs::path source = kSuite / "solvanq" / "TarnixAuto";
    const fs::path target = home.dir / "data" / "solvanq" / "Fenolux 2.0" / "TarnixAuto";
    const std::set<std::string> files = FilesBelow(source);
    ASSERT_TRUE(files.count("TarnixAuto") && files.count("tarnix2") && files.count("MATERIAL.DAT"));

    std::vector<std::string> env = home.environment();
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string prog = program.string();
    argv = {prog.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors = (home.dir / "solvanq.err").string();
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    // the copy is made before the main form shows; wait until every file is there in full
    const auto complete = [&] {
        for (const std::string& f : files) {
            std::error_code ec;
            if (fs::file_size(target / f, ec) != fs::file_size(source / f) || ec) return false;
        }
        return true;
    };
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 3000 && !complete(); ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(ended) << "the shell ended by itself: " << readFile(errors);
    if (!ended) {
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 1500 && !ended; ++i) {
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(ended);
        // closed as the session's end closes it, or, when the window was not shown yet, ended at once
        EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM))
            << readFile(errors);
    }
    EXPECT_EQ(FilesBelow(target), files);
    for (const std::string& f : files) {
        EXPECT_EQ(readFile(target / f), readFile(source / f)) << f;
        EXPECT_EQ(fs::status(target / f).permissions() & fs::perms::owner_exec,
                  fs::status(source / f).permissions() & fs::perms::owner_exec)
            << f;
    }
    // its start page found its pictures: no stand-in text was needed
    EXPECT_EQ(readFile(errors).find("nicht gefunden"), std::string::npos) << readFile(errors);
}

// The chain folder that the shell copies for each user holds what the launcher and the programs
// it starts look for beside themselves, as the suite's own folder does: the launcher's header
// picture (TarnixAuto.png) and work folder, the three programs, the editor's material list, and
// the thermal program's start project, material database with the backup its unattended run
// starts from, and bundled font.
TEST(InstalledSuite, ShellsChainFolderCarriesWhatTheLauncherLooksFor) {
    const fs::path chainFolder = kSuite / "solvanq" / "TarnixAuto";
    std::vector<std::string> files = {"TarnixAuto.png", chain::kConverterProgram, chain::kEditorProgram,
                                      chain::kThermalProgram, "isomat.ini", "Init.f2d", "MATERIAL.DAT",
                                      "MATERIAL.DAT.bak"};
    for (const std::string& font : FilesBelow(kSuite / "fonts")) files.push_back("fonts/" + font);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(fs::is_regular_file(kSuite / f));
        ASSERT_TRUE(fs::is_regular_file(chainFolder / f));
        EXPECT_EQ(readFile(chainFolder / f), readFile(kSuite / f));
    }
    EXPECT_TRUE(fs::is_directory(chainFolder / "data"));
}

// The two calculation options of option.ini are the user's: only the end of the program (here the
// end of the "/AUTO" run) writes them back; the immediate exits of "-rechnen", "-bitmap" and the
// catalogue arts leave the file byte for byte as it was, although the catalogue run switches the
// moisture run off for itself.
TEST(InstalledSuite, OnlyTheEndOfTheProgramWritesTheCalculationOptionsBack) {
    Home home;
    const fs::path suite = CopyOfSuite(home.dir / "suite");
    const std::string detail = (suite / "Katalog" / ("i_" + shipped::CatalogueDetails().front().fileName)).string();
    const std::string init = (suite / "Init.f2d").string();
    // "ja" is read as 0: a write back shows as "0"
    const std::string options = "[Optionen]\r\nFeuchteRechnen=1\r\nRechnenAlt=ja\r\n";
    const struct {
        std::vector<std::string> args;
        int exitCode;
        bool writes;
    } cases[] = {
        {{"ZKW", "1", detail}, 0, false},
        {{"ZKW", "2", detail}, 0, false},
        {{"ZKW", "3", detail}, 0, false},
        {{"ZKW", "4", detail}, 0, false},
        {{"ZKW", "7", detail}, 0, false},
        {{"ZKW"}, 0, false},
        {{"-rechnen", init}, 0, false},
        {{"-bitmap", init, (home.dir / "work" / "x.bmp").string()}, 0, false},
        // no assignment of the chain in data/: the run ends with 1, through the normal exit
        {{"/AUTO"}, 1, true},
    };
    for (const auto& c : cases) {
        const std::string name = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        SCOPED_TRACE(name);
        {
            std::ofstream out(suite / "option.ini", std::ios::binary);
            out << options;
        }
        EXPECT_EQ(home.run(suite / "tarnix2", c.args, suite), c.exitCode);
        const std::string after = readFile(suite / "option.ini");
        if (!c.writes) {
            EXPECT_EQ(after, options);
            continue;
        }
        EXPECT_EQ(platform::readProfileString("Optionen", "FeuchteRechnen", "", (suite / "option.ini").string()), "1");
        EXPECT_EQ(platform::readProfileString("Optionen", "RechnenAlt", "", (suite / "option.ini").string()), "0");
    }
}

// A project named on the command line relative to the current folder is kept by its full name:
// the profile's last file names it wherever the program starts next.
TEST(InstalledSuite, ProjectNamedRelativelyIsKeptByItsFullName) {
    Home home;
    const fs::path suite = CopyOfSuite(home.dir / "suite");
    const fs::path work = home.dir / "work";
    fs::copy_file(suite / "Init.f2d", work / "rel.f2d");
    ASSERT_EQ(home.run(suite / "tarnix2", {"-rechnen", "rel.f2d"}, work), 0);
    const std::string profile = (home.dir / "config" / "tarnix" / "tarnix2.ini").string();
    EXPECT_EQ(platform::readProfileString("DIR", "LastFile", "", profile), (work / "rel.f2d").string());
}

// A used installation copied to another folder, the first one removed: mat.ini still names the
// first folder's database. The path is the user's and stays; every start fails with a message that
// names the path tried, the mat.ini that holds it and the copy's own database that the program
// takes once that file is removed, and ends with a non-zero code.
TEST(InstalledSuite, MovedInstallationRefusesToRunWithoutItsDatabase) {
    Home home;
    const fs::path first = CopyOfSuite(home.dir / "first");
    // started from its folder as "./tarnix2": mat.ini names the database without a "." part
    ASSERT_EQ(home.run("./tarnix2", {"-rechnen", "Init.f2d"}, first), 0);
    const std::string named = (first / "MATERIAL.DAT").string();
    ASSERT_EQ(readFile(first / "mat.ini"), named);

    const fs::path moved = home.dir / "moved";
    fs::copy(first, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(first);
    const std::string init = (moved / "Init.f2d").string();
    const std::string detail = (moved / "Katalog" / ("i_" + shipped::CatalogueDetails().front().fileName)).string();
    const std::vector<std::string> modes[] = {
        {"-rechnen", init}, {"-bitmap", init, (home.dir / "work" / "x.bmp").string()}, {"ZKW", "1", detail}};
    for (const auto& args : modes) {
        SCOPED_TRACE(args.front());
        std::string errors;
        const int code = home.run(moved / "tarnix2", args, moved, errors);
        EXPECT_NE(code, 0);
        EXPECT_NE(code, -1) << "the program hung";
        EXPECT_NE(errors.find("kann nicht angelegt werden:\n" + named), std::string::npos) << errors;
        EXPECT_NE(errors.find((moved / "mat.ini").string()), std::string::npos) << errors;
        EXPECT_NE(errors.find("Wird die mat.ini entfernt, nimmt das Programm seine eigene Datenbank: " +
                              (moved / "MATERIAL.DAT").string()),
                  std::string::npos)
            << errors;
        EXPECT_NE(errors.find("Fehler beim Lesen der Materialdatenbank! Programm wird beendet."), std::string::npos)
            << errors;
        EXPECT_EQ(readFile(moved / "mat.ini"), named) << "the user's path stays";
        EXPECT_FALSE(fs::exists(first));
    }
}
