/*
 * Runs the solver's user commands without a window and checks the calls, messages and global state
 * they leave behind. A test builds a Project, hands its document and a FakeView to OnStart,
 * OnProjektZuruecksetzen or CheckGridIndependence, then reads the view's counters and the messages
 * and beeps recorded by the project's host. Dialog answers are queued in the headless dialog
 * runner before the command is called. Run state lives in globals such as g_heatRunFlag,
 * g_monitorOpen and g_pKontrolle, so several tests put them back by hand before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "thermal/model/solver/commands.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/tests/support/project_builder.h"

using testing_support::Project;
using testing_support::TestMonitor;

namespace {

struct FakeView : solver::CalcViewHooks {
    void ClearSelection() override { ++cleared; }
    int ClientWidth() const override { return 824; }
    int ClientHeight() const override { return 624; }
    void FillArea(int mode) override { fills.push_back(mode); }
    // The solver gets a bare pointer while the vector keeps ownership, so a test can still read a
    // monitor's counters after g_pKontrolle has gone back to null.
    solver::CalcMonitor* CreateMonitor() override {
        monitors.push_back(std::make_unique<TestMonitor>());
        return monitors.back().get();
    }
    void Repaint() override { ++repaints; }
    void Refine() override { ++refines; }
    void FitWholeProject() override { ++fits; }
    void SaveUndo() override { ++saves; }
    void Undo() override { ++undos; }
    // Null until a command has created a monitor; callbacks that can run earlier must test for
    // that.
    TestMonitor* Monitor() const { return monitors.empty() ? nullptr : monitors.back().get(); }

    int cleared = 0, repaints = 0, refines = 0, fits = 0, saves = 0, undos = 0;
    std::vector<int> fills;
    std::vector<std::unique_ptr<TestMonitor>> monitors;
};

// What the result-check dialog was given, read from the dialog by the headless runner.
struct ShownCheck {
    // The dialog exists only while the command runs, so the queued step copies it out for later
    // checks. The step captures this, so the object must stay where it is until the step has run
    // or been cleared.
    ShownCheck() {
        GetHeadlessDialogRunner().m_Steps.clear();
        GetHeadlessDialogRunner().Push(IDOK, [this](CModelDialog& d) {
            shown = d.GetTemplateId() == 329;
            dialog = static_cast<CrechnenCheck&>(d);
        });
    }
    // In a test where the dialog never appears, the step is still queued here; left behind, it
    // would point to a dead object.
    ~ShownCheck() { GetHeadlessDialogRunner().m_Steps.clear(); }
    bool shown = false;
    CrechnenCheck dialog{0, 0, 0, 0, 0, 0, 0, 0, 0};
};

// One-dimensional wall, 50 mm high, with 40 mm of λ 0.5 between two air layers. The resistances
// add up to 0.13 + 0.08 + 0.04 = 0.25, so 30 K drive 30 · 0.05 / 0.25 = 6 W/m.
struct WallProject : Project {
    WallProject() : Project({10, 20, 20, 10}, {50}) {
        in = Air("innen", 0.13, 20.0);
        out = Air("aussen", 0.04, -10.0);
        Paint(0, 0, 0, 0, in);
        Paint(0, 1, 0, 2, Solid("Beton", 0.5));
        Paint(0, 3, 0, 3, out);
        g_epsilon_q = 1e-6;
        g_epsilon_t = 1e-6;
        g_autorelax = 0;
    }
    int in, out;
};

TEST(Commands, StartRefusesAnEmptyCellAndOffersToFillIt) {
    struct Case {
        int column;
        int answer;
    };
    for (const Case& c : {Case{2, IDCANCEL}, Case{0, IDOK}}) {
        WallProject p;
        if (c.column == 0) p.Paint(0, 1, 0, 1, p.in); // keeps an inside air cell
        // Material number 0 marks a cell as empty.
        g_CellMaterial[0][c.column] = 0;
        FakeView view;
        CHeadlessMainFrame frame;
        frame.AddMaterialToCombo("Beton");
        frame.AddMaterialToCombo("Holz");
        g_pMainFrame = &frame;
        // The fill material set here must end up selected in the main frame's combo once the
        // dialog is confirmed.
        CAutoFuellen::SetFuellMaterial("Beton");
        GetHeadlessDialogRunner().m_Steps.clear();
        GetHeadlessDialogRunner().m_Shown.clear();
        GetHeadlessDialogRunner().Push(c.answer);
        g_zoomPercent = 100;
        solver::OnStart(&p.doc, view);
        EXPECT_EQ(g_heatRunFlag, 0);
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0], c.column == 2 ? "Zelle (2,0) ist mit keinem Material gefuellt!"
                                                    : "Zelle (0,0) ist mit keinem Material gefuellt!");
        // The grid scrolls so that the column before the empty cell comes first: an empty cell in
        // column 2 gives 1.
        EXPECT_EQ(g_firstColumn, c.column == 0 ? 0 : c.column - 1); // column 0 stays the first
        EXPECT_EQ(g_firstRow, 0);
        ASSERT_EQ(GetHeadlessDialogRunner().m_Shown.size(), 1u);
        EXPECT_EQ(GetHeadlessDialogRunner().m_Shown[0], 296);
        EXPECT_EQ(view.repaints, 1);
        EXPECT_TRUE(view.monitors.empty());
        if (c.answer == IDOK) {
            EXPECT_EQ(view.fits, 1);
            EXPECT_EQ(view.fills, std::vector<int>{1});
            EXPECT_EQ(frame.GetMaterialComboText(frame.m_ComboSelection), "Beton");
            // The selection counts from the first visible column, so the sum is the absolute
            // column of the empty cell.
            EXPECT_EQ(p.doc.m_SelSpalten.GetIndexAt(0) + g_firstColumn, 0);
        } else {
            EXPECT_TRUE(view.fills.empty());
        }
        // The frame is local to the loop body, so the global pointer must not outlive it.
        g_pMainFrame = nullptr;
        g_firstColumn = g_firstRow = 0;
    }
}

TEST(Commands, StartCreatesTheMonitorOnceAndReusesIt) {
    WallProject p;
    FakeView view;
    solver::OnStart(&p.doc, view);
    EXPECT_EQ(g_heatRunFlag, 1);
    ASSERT_EQ(view.monitors.size(), 1u);
    EXPECT_EQ(g_pKontrolle, view.Monitor());
    EXPECT_EQ(g_monitorOpen, 1);
    EXPECT_TRUE(p.doc.IsModified());
    testing_support::RunHeat();
    solver::OnStart(&p.doc, view); // F12 again: the open monitor starts over
    EXPECT_EQ(view.monitors.size(), 1u);
    EXPECT_EQ(view.Monitor()->inits, 1 + 1); // the second run of the first start, then the restart
    // The restart leaves a run active on a document that is about to be destroyed.
    g_heatRunFlag = 0;
}

TEST(Commands, ResetWhileTheMonitorIsOpenOnlyBeeps) {
    WallProject p;
    FakeView view;
    g_CellTemperature[0][1] = 99.0;
    g_monitorOpen = 1;
    solver::OnProjektZuruecksetzen(&p.doc, view);
    EXPECT_EQ(p.host.beeps, 1);
    EXPECT_TRUE(p.host.messages.empty());
    EXPECT_EQ(g_CellTemperature[0][1], 99.0);
    g_monitorOpen = 0;
    // With the monitor closed the command asks first; Cancel must leave the 99 degrees in place.
    p.host.answers.push_back(platform::MessageAnswer::Cancel);
    solver::OnProjektZuruecksetzen(&p.doc, view);
    EXPECT_EQ(g_CellTemperature[0][1], 99.0);
    g_showTemperatureFields = 1;
    // No answer is queued this time and the reset goes ahead. The single repaint counted below
    // belongs to this call, so the two earlier ones drew nothing.
    solver::OnProjektZuruecksetzen(&p.doc, view);
    EXPECT_EQ(g_CellTemperature[0][1], 10.0);
    EXPECT_EQ(view.repaints, 1);
    g_showTemperatureFields = 0;
}

TEST(Commands, ResultCheckNeedsAFileName) {
    WallProject p;
    FakeView view;
    g_FeuchteRechnen = 1;
    solver::CheckGridIndependence(&p.doc, view);
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_NE(p.host.messages[0].find("keinen Dateinamen"), std::string::npos);
    // The moisture switch is turned off even though the check is refused.
    EXPECT_EQ(g_FeuchteRechnen, 0);
    EXPECT_TRUE(view.monitors.empty());
}

TEST(Commands, ResultCheckComparesBothRunsAndRestoresTheProject) {
    WallProject p;
    p.doc.SetPathName("wand.f2d");
    FakeView view;
    ShownCheck check;
    g_epsilon_q = 0.001;
    g_epsilon_t = 0.0001;
    solver::CheckGridIndependence(&p.doc, view);
    ASSERT_TRUE(check.shown);
    const CrechnenCheck& d = check.dialog;
    ASSERT_EQ(view.monitors.size(), 1u); // the second run reuses the monitor, closed at the end
    EXPECT_TRUE(view.monitors[0]->cancelled);
    EXPECT_EQ(g_pKontrolle, nullptr);
    // By hand 30 · 0.05 / 0.25 = 6 W/m; refining the grid must not change it, because the
    // temperature is linear within each layer.
    EXPECT_NEAR(d.m_QUser, 30.0 * 0.05 / (0.13 + 0.04 / 0.5 + 0.04), 1e-3);
    EXPECT_NEAR(d.m_QCheck, d.m_QUser, 1e-3);
    EXPECT_DOUBLE_EQ(d.m_Abweichung, std::fabs(1.0 - d.m_QUser / d.m_QCheck));
    EXPECT_LT(d.m_Abweichung, 0.001);
    EXPECT_EQ(d.m_EpsQUser, 0.001);
    // The check run tightens both limits to three tenths of the user's: 0.001 becomes 0.0003 and
    // 0.0001 becomes 0.00003.
    EXPECT_EQ(d.m_EpsQCheck, 0.0003);
    EXPECT_EQ(d.m_EpsTUser, 0.0001);
    EXPECT_EQ(d.m_EpsTCheck, 0.00003);
    EXPECT_EQ(d.m_AutorelaxUser, 0);
    EXPECT_EQ(d.m_AutorelaxCheck, 1);
    EXPECT_EQ(g_autorelax, 1); // the check's settings; the undo snapshot brings the project's back
    EXPECT_EQ(view.saves, 1);
    EXPECT_EQ(view.refines, 1);
    EXPECT_EQ(view.undos, 1);
    // The limit is inclusive: a deviation of 0.02 still passes, 0.021 does not.
    EXPECT_EQ(solver::ResultCheckVerdict(d.m_Abweichung), "Ergebnis OK");
    // The literal is split because b and f are hex digits: written in one piece, the escape before
    // them would swallow them.
    EXPECT_EQ(solver::ResultCheckVerdict(0.021), "Projekt sollte \xC3\xBC"
                                                 "berpr\xC3\xBC"
                                                 "ft werden");
    EXPECT_EQ(solver::ResultCheckVerdict(0.02), "Ergebnis OK");
}

TEST(Commands, ResultCheckEndsWhenItsRunIsInterruptedOrItsMonitorClosed) {
    for (bool close : {false, true}) {
        WallProject p;
        p.doc.SetPathName("wand.f2d");
        FakeView view;
        ShownCheck check;
        int pumps = 0;
        // The counter advances only once the monitor has been initialised twice, which is when the
        // check run is under way. Comparing with exactly 2 makes the click happen a single time.
        p.host.onPump = [&] {
            // A pending click in the check run (the monitor was started over for it).
            if (view.Monitor() && view.Monitor()->inits >= 2 && ++pumps == 2) {
                // Closing goes through the dialog's cancel handler, interrupting through the run
                // state; both must end the check in the same way.
                if (close)
                    view.Monitor()->OnCancel();
                else
                    view.Monitor()->state.Unterbrechen();
            }
        };
        solver::CheckGridIndependence(&p.doc, view);
        // No result is shown for an incomplete comparison, yet the refined grid still has to be
        // undone.
        EXPECT_FALSE(check.shown);
        EXPECT_EQ(view.undos, 1);
        EXPECT_EQ(view.fits, 1);
        EXPECT_EQ(g_pKontrolle, nullptr);
        EXPECT_EQ(g_heatRunFlag, 0);
    }
}

} // namespace

// A start needs two cells that keep different temperatures: a constant temperature alone holds no
// cell when the material has no variable power, and the run would relax to one uniform field.
TEST(Commands, StartRefusesWhenNoTwoHeldCellsDiffer) {
    // The two numbers are the power types given to the inside and outside air. Type 4 lets a cell
    // hold its temperature, type 1 does not, so one held side alone is refused as well.
    struct Case {
        const char* what;
        short innerPower, outerPower;
        bool refused;
    };
    for (const Case& c : {Case{"both held", 4, 4, false}, Case{"inside not held", 1, 4, true},
                          Case{"neither held", 1, 1, true}}) {
        SCOPED_TRACE(c.what);
        WallProject p;
        p.Material(p.in)->m_Waermeleistung.m_Typ = c.innerPower;
        p.Material(p.out)->m_Waermeleistung.m_Typ = c.outerPower;
        FakeView view;
        solver::OnStart(&p.doc, view);
        if (c.refused) {
            EXPECT_EQ(g_heatRunFlag, 0);
            ASSERT_EQ(p.host.messages.size(), 1u);
            EXPECT_EQ(p.host.messages[0], "Fehlende Temperaturdifferenz! Berechnung nicht möglich.");
            EXPECT_TRUE(view.monitors.empty());
        } else {
            EXPECT_TRUE(p.host.messages.empty());
            EXPECT_EQ(g_heatRunFlag, 1);
        }
        // The accepted case leaves its run active; cleared here, it cannot leak into the next
        // case.
        g_heatRunFlag = 0;
    }
}
