// The wall-connection wizard end to end on small wall and window projects, with scripted dialogs:
// the finished project, Cancel with and without a project to go back to, the missing air
// materials, the second run and the arrow steps.
#include <gtest/gtest.h>

#include <filesystem>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/files/bitmap_dib.h"
#include "platform/winpath.h"
#include "thermal/ui/edit/wall_wizard.h"

namespace fs = std::filesystem;

namespace {

using testing_support::Project;

// Runs the whole wizard without windows: a scripted runner answers the dialogs in the order they
// open, and each step can carry an action that presses the dialog's buttons. The wizard keeps its
// file paths and position in globals between runs, so the setup puts them back to their start
// values and fills the material database before a test begins. Wall and window files are written
// fresh into a folder of this process. The hooks count calculation starts and refill the material
// box, and the tests then check globals, cells and the recorded messages.
struct WizardTest : ::testing::Test {
    void SetUp() override {
        folder = fs::temp_directory_path() / ("wizard_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        g_WandDatei.clear();
        g_FensterDatei.clear();
        g_WizardX = 0;
        g_WizardY = 15000;
        g_bKeinUndo = 0;
        g_abfrage_fuellen = 0;
        g_showMaterialFields = 1;
        g_showCadLines = 0;
        SetDialogRunner(&runner);
        const MATWERT luft{0.04, 2}, t{-5.0, 1}, l{0.0, 1};
        // Run refuses to start unless the database holds these three names, so every test begins
        // with all of them present.
        g_DatabaseMaterials.RemoveAll();
        for (const char* name : {kLuftAussen, kLuftInnen025, kLuftInnen013})
            g_DatabaseMaterials.AddMaterial(name, "Luft", "", &luft, &t, &l, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            1, 0);
        // the wall: 200 mm of concrete, 300 mm high; the window part: 100 mm of wood
        wall = Save({200}, {300}, "wand.f2d");
        window = Save({100}, {100}, "fenster.f2d");
    }
    void TearDown() override {
        // The runner is a member of the fixture, so the global pointer is cleared before the
        // fixture goes away.
        SetDialogRunner(nullptr);
        g_DatabaseMaterials.RemoveAll();
        fs::remove_all(folder);
    }
    std::string Save(std::vector<double> cols, std::vector<double> rows, const char* name) {
        // The project exists only inside this call and works on the shared globals, which is why
        // files are saved before a test builds its own project. The material name contains the
        // file name, so wall and window part stay distinct in one material table.
        Project p(cols, rows);
        const int m = p.Solid(std::string("Stoff ") + name, 1.0);
        p.Paint(0, 0, static_cast<int>(rows.size()) - 1, static_cast<int>(cols.size()) - 1, m);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(p.doc.OnSaveDocument(path));
        return path;
    }
    // The file dialog that opens next (inside the step of another dialog) answers with this path.
    void ChooseFile(const std::string& path) {
        // The step goes to the front because the file dialog opens while another dialog's action
        // is still running, ahead of the dialogs already queued. Call it directly before OnWand or
        // OnFenster. The path is captured by value since the action runs after this function has
        // returned.
        runner.m_Steps.push_front({IDOK, [path](CModelDialog& d) { static_cast<CBmpFileDialog&>(d).m_Pfad = path; }});
    }
    // CWallWizard can't be copied; the return works because the object is constructed directly in
    // the caller's variable. It keeps references to the project's document and the fixture's
    // frame, so p must outlive it. The redraw hook stays empty, which the wizard tests for before
    // calling.
    CWallWizard Wizard(Project& p) {
        WizardHooks hooks;
        hooks.start = [this] { ++started; };
        // the window fills its material box from the project again
        hooks.projectReplaced = [this] {
            frame.ClearMaterialCombo();
            for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) frame.AddMaterialToCombo(g_ProjectMaterials.GetMaterialName(i));
        };
        return CWallWizard(p.doc, &frame, nullptr, hooks);
    }

    fs::path folder;
    std::string wall, window;
    CHeadlessDialogRunner runner;
    CHeadlessMainFrame frame;
    int started = 0;
};

TEST_F(WizardTest, BuildsTheProjectAndStartsTheCalculation) {
    Project p({10, 10}, {10});
    p.doc.SetModifiedFlag(FALSE);
    CWallWizard w = Wizard(p);
    runner.Push(IDOK, [this](CModelDialog& d) {
        auto& a = static_cast<CAssistent&>(d);
        ChooseFile(wall);
        a.OnWand();
        ChooseFile(window);
        EXPECT_TRUE(a.OnFenster());
    });
    runner.Push(IDOK, [](CModelDialog& d) {
        auto& b = static_cast<CAssistent2&>(d);
        // Steps of 50 mm: ten moves down take y from 15000 to 65000 and raise the distance by 500
        // mm, and ten moves up bring it back. The wall has a single column starting at 0, so x is
        // 0 and a step left would give -5000.
        b.m_Schritt = 50;
        const int vorher = b.m_VonAussen;
        for (int i = 0; i < 10; ++i) b.OnUnten();
        EXPECT_EQ(b.m_VonAussen, vorher + 500);
        for (int i = 0; i < 10; ++i) b.OnOben();
        b.OnLinks(); // at x 0: refused
        EXPECT_EQ(b.m_X, 0);
    });
    EXPECT_EQ(w.Run(), 1);
    EXPECT_EQ(started, 1);
    // Fertigstellen sets the isotherm values only in the branch that also starts the calculation.
    EXPECT_EQ(g_isoFlag, 2);
    EXPECT_DOUBLE_EQ(g_TisoMin, 13.0);
    EXPECT_EQ(g_WandDatei, wall);
    EXPECT_EQ(g_FensterDatei, window);
    // The wizard object still exists here, so the marker was cleared by finishing and not by the
    // destructor.
    EXPECT_EQ(g_WizardMarkeX, 0);
    // no cell stays undefined; the outside air lies above the wall
    const CPoint leer = p.doc.FindeLeereZelle();
    EXPECT_EQ(leer.x, -1);
    int aussen = -99;
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == kLuftAussen) aussen = g_ProjectMaterials.GetMaterialNummer(i);
    EXPECT_EQ(g_CellMaterial[0][0], aussen);
}

TEST_F(WizardTest, WithoutAnInsideCavityTheOutsideAirGivesWayAndNothingStarts) {
    // the window part moved below a narrower wall: the outside air reaches round both to every cell
    const std::string wide = Save({300}, {100}, "breit.f2d");
    Project p({10}, {10});
    p.doc.SetModifiedFlag(FALSE);
    CWallWizard w = Wizard(p);
    runner.Push(IDOK, [&](CModelDialog& d) {
        auto& a = static_cast<CAssistent&>(d);
        ChooseFile(wall);
        a.OnWand();
        ChooseFile(wide);
        a.OnFenster();
    });
    runner.Push(IDOK, [](CModelDialog& d) {
        auto& b = static_cast<CAssistent2&>(d);
        // Four steps of 50 mm move y from 15000 to 35000, which is 350 mm and so below the 300 mm
        // high wall.
        b.m_Schritt = 50;
        for (int i = 0; i < 4; ++i) b.OnUnten();
    });
    // The run still counts as finished and returns 1, although no calculation starts.
    EXPECT_EQ(w.Run(), 1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(g_CellMaterial[0][0], 0) << "the outside air is undefined again";
}

TEST_F(WizardTest, CancelPutsTheOldProjectBack) {
    Project p({10, 10, 10}, {10});
    p.doc.SetPathName((folder / "alt.f2d").string());
    p.doc.SetModifiedFlag(FALSE);
    const auto before = p.doc.m_SpaltenKoord.Values();
    CWallWizard w = Wizard(p);
    // The action runs even though the answer is Cancel, so the wall has already replaced the
    // project and there is something to restore.
    runner.Push(IDCANCEL, [this](CModelDialog& d) {
        ChooseFile(wall);
        static_cast<CAssistent&>(d).OnWand();
    });
    EXPECT_EQ(w.Run(), 0);
    EXPECT_EQ(p.doc.m_SpaltenKoord.Values(), before);
    // The project gets its own path name back, not that of the backup it was reopened from.
    EXPECT_EQ(p.doc.GetPathName(), (folder / "alt.f2d").string());
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(fs::exists(platform::processTempFolder() + "wizard_backup.f2d"));
}

TEST_F(WizardTest, CancelOnAnEmptyProjectKeepsTheWall) {
    // A project without columns gets no backup, so cancelling has nothing to reopen.
    Project p({}, {});
    p.doc.SetModifiedFlag(FALSE);
    CWallWizard w = Wizard(p);
    runner.Push(IDOK, [this](CModelDialog& d) {
        ChooseFile(wall);
        static_cast<CAssistent&>(d).OnWand();
        ChooseFile(window);
        static_cast<CAssistent&>(d).OnFenster();
    });
    runner.Push(IDCANCEL);
    EXPECT_EQ(w.Run(), 0);
    EXPECT_GT(p.doc.m_SpaltenKoord.GetZellenAnzahl(), 0) << "the placed parts stay";
}

TEST_F(WizardTest, RefusedWithoutAnyOfTheThreeAirMaterials) {
    Project p({10}, {10});
    const int i = [] {
        for (int k = 0; k < g_DatabaseMaterials.GetSize(); ++k)
            if (g_DatabaseMaterials.GetMaterialName(k) == kLuftInnen013) return k;
        return -1;
    }();
    // This is the name Run checks last, so the refusal shows that the check goes through the whole
    // list.
    g_DatabaseMaterials.RemoveAt(i);
    const int tables = g_ProjectMaterials.GetSize();
    CWallWizard w = Wizard(p);
    EXPECT_EQ(w.Run(), 0);
    EXPECT_TRUE(runner.m_Shown.empty()) << "no dialog opens";
    // The refusal comes before any air material is copied, so the project's table keeps its size.
    EXPECT_EQ(g_ProjectMaterials.GetSize(), tables);
    ASSERT_FALSE(p.host.messages.empty());
    EXPECT_NE(p.host.messages.back().find("Luft innen 0,13"), std::string::npos);
}

TEST_F(WizardTest, AChangedProjectIsOfferedForSavingAndCancelEndsTheWizard) {
    Project p({10}, {10});
    p.doc.SetModifiedFlag(TRUE);
    p.host.answers.push_back(platform::MessageAnswer::Cancel);
    CWallWizard w = Wizard(p);
    EXPECT_EQ(w.Run(), 0);
    EXPECT_TRUE(runner.m_Shown.empty());
}

TEST_F(WizardTest, SecondRunPlacesBothPartsAtOnce) {
    g_WandDatei = wall;
    g_FensterDatei = window;
    // An x of 0 makes the dialog take x from the wall's last column, while y is used as kept.
    g_WizardX = 0;
    g_WizardY = 20000;
    Project p({}, {});
    p.doc.SetModifiedFlag(FALSE);
    CWallWizard w = Wizard(p);
    int rows = 0;
    runner.Push(IDCANCEL, [&](CModelDialog& d) {
        auto& a = static_cast<CAssistent&>(d);
        EXPECT_EQ(a.m_Wand, wall);
        EXPECT_EQ(a.m_Fenster, window);
        EXPECT_EQ(a.m_Y, 20000);
        // The wall consists of one 300 mm high row, so a grid line at 200 mm can only come from
        // placing the window part.
        rows = p.doc.m_ZeilenKoord.IstKoord(20000);
    });
    w.Run();
    EXPECT_EQ(rows, 1) << "the window part was placed at its y";
}

} // namespace
