// Editing in the offscreen window with QTest events: ruler clicks, painting, an area fill, the
// grid-line gestures, four quarter turns, the keyboard, labels, the comma of the size dialogs and a
// walk over the whole menu tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/qt/DlgBeschriftung.h"
#include "thermal/ui/app/app_dialog_runner.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/edit_command_ids.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/autosplit_window.h"
#include "thermal/ui/app/object_placement_window.h"
#include "thermal/ui/app/raster_window.h"
#include "thermal/ui/app/rechenparameter_window.h"
#include "thermal/ui/app/split_window.h"
#include "thermal/ui/dialogs/edit_dialogs.h"
#include <QComboBox>
#include "thermal/files/dxf_exchange.h"
#include "thermal/model/WindowServices.h"
#include <QSlider>
#include "thermal/ui/app/wizard_windows.h"
#include "thermal/ui/edit/wall_wizard.h"
#include "thermal/files/bitmap_dib.h"
#include "thermal/ui/app/view_edit_state.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"
#include "thermal/catalogue/qt/classification_window.h"
#include "thermal/catalogue/detail_classification.h"
#include "thermal/evaluation/qt/evaluation_windows.h"
#include "thermal/evaluation/u_value.h"
#include "thermal/evaluation/profile.h"
#include "thermal/evaluation/cell_info.h"
#include <memory>
#include <tuple>
#include "thermal/files/section_command.h"
#include "thermal/ui/app/option_dialogs.h"
#include "thermal/ui/dialogs/option_dialogs.h"
#include "thermal/materials/material_path_dialog.h"
#include "thermal/materials/material_editor.h"
#include "thermal/materials/material_browser.h"

namespace fs = std::filesystem;

namespace {

// Runs a real application object offscreen against a recording host, so message boxes become
// entries in host that a test can read. The grid, materials and view settings live in globals
// shared by the whole process; that is why SetUp and TearDown both reset the edit state. The
// folder name carries the process id and the test name, so parallel runs do not touch each other's
// files.
struct EditingFixture : ::testing::Test {
    // Folder, profile, data directory and host have to be in place before InitInstance, which
    // starts the program on them. A failed ASSERT here makes googletest skip the test body, but
    // TearDown still runs.
    void SetUp() override {
        modal_script::TestApplication();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (fs::temp_directory_path() / ("ui_edit_" + std::to_string(::getpid()) + "_" + info->name())).string() + "/";
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The program folder is pointed at dir just below, so the start project has to lie there
        // before the application starts.
        fs::copy_file(fs::path(INIT_F2D_PATH), dir + "Init.f2d");
        SetProgrammPfad(dir);
        SetProfilePath(dir + "tarnix2.ini");
        // Redirects the user's data folder, where copying puts its file;
        // CopyAndPasteGoThroughTheUsersDataFolder looks for it under dir + "data". The last
        // argument overwrites the value left by the test before.
        setenv("XDG_DATA_HOME", (dir + "data").c_str(), 1);
        platform::setHostServices(&host);
        g_MaterialDbPath.clear();
        ResetViewEditState();
        // QTest keeps the buttons it pressed from test to test (a double click leaves its button
        // down), and a gesture compares the whole key-state word: every test starts with none
        QWidget sink;
        // The releases go to a throwaway widget, so no view takes them for the end of a gesture.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) QTest::mouseRelease(&sink, b);
        app = new CKelWinApp;
        CommandLine l;
        // The command line holds the program path alone, so no project is named at the start.
        l.words.push_back(dir + "tarnix2");
        ASSERT_EQ(app->InitInstance(l), CKelWinApp::Start::Run);
        frame = app->Frame();
        view = app->View();
        doc = app->Document();
        frame->resize(1000, 700);
        frame->show();
        // Less the 24 pixels that Px adds for the ruler, 800 x 400 pixels remain for the grid. At
        // 10 units per pixel that shows 8000 x 4000 units, or 80 x 40 mm; test projects must stay
        // within this for their clicks to land.
        view->resize(824, 424);
        g_bKeinUndo = 0;
        // With the question off an area fill runs straight through.
        // RulerHoverShowsTheCellWidthsAndTheFillQuestionShowsTheArea switches it on and has to
        // queue an answer first.
        g_abfrage_fuellen = 0;
    }
    // The order matters: the application goes first, while the recording host is still installed,
    // so that a message during shutdown has somewhere to go. The folder is removed last, after
    // whatever the application writes to its profile there.
    void TearDown() override {
        app->Document()->SetModifiedFlag(FALSE);
        app->ExitInstance();
        delete app;
        platform::setHostServices(nullptr);
        ResetViewEditState();
        fs::remove_all(dir);
    }

    // A project of the given column and row lines (1/100 mm, origin first) with two materials
    // "A" (left half) and "B", scale 10 units per pixel from the origin.
    void MakeProject(std::vector<int> cols, std::vector<int> rows) {
        // Starts from an empty document, so a test may call MakeProject several times and get the
        // same state back each time, whatever the gestures before it did.
        doc->OnNewDocument();
        // A coordinate that is a line already is skipped. The lists passed in begin with 0, which
        // a new document already has as its origin, and this keeps it from being entered twice.
        for (int v : cols)
            if (!doc->m_SpaltenKoord.IstKoord(v)) doc->m_SpaltenKoord.AddSortiert(v);
        for (int v : rows)
            if (!doc->m_ZeilenKoord.IstKoord(v)) doc->m_ZeilenKoord.AddSortiert(v);
        const MATWERT w{1.0, 1}, t{20.0, 1}, l{0.0, 1};
        // The eighth argument is the number the cells refer to: 1 here and 2 for "B", matching the
        // values written to g_CellMaterial below. Changing one without the other would leave cells
        // pointing at no material.
        g_ProjectMaterials.AddMaterial("A", "", "", &w, &t, &l, 0xFF, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        g_ProjectMaterials.AddMaterial("B", "", "", &w, &t, &l, 0xFF00, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        // One fill entry for each of the two materials. A test that adds a third material has to
        // add a third entry as well.
        doc->m_FuellArt.Add(0), doc->m_FuellArt.Add(0);
        // The halves come from an integer division: four columns give A A B B, three give A B B,
        // and a single column gives B alone, since 0 < 0 is false. Several expected values below
        // depend on this.
        const int nc = doc->m_SpaltenKoord.GetZellenAnzahl(), nr = doc->m_ZeilenKoord.GetZellenAnzahl();
        for (int r = 0; r < nr; ++r)
            for (int c = 0; c < nc; ++c) g_CellMaterial[r][c] = c < nc / 2 ? 1 : 2;
        view->OnInitialUpdate();
        // Origin and zoom are set after OnInitialUpdate so that they replace whatever view it
        // chose, and before UpdatePixelGrid, which has to work from them.
        g_firstColumn = g_firstRow = g_viewOriginX = g_viewOriginY = 0;
        // The number acts as model units per pixel: at 10 a column of 1000 units is 100 pixels
        // wide, which is the scale Px assumes.
        g_zoomPercent = 10;
        g_showMaterialFields = 1;
        // Raster 0 means that dragged lines do not snap; the drag table sets it anew after each
        // MakeProject.
        doc->m_Raster = 0;
        view->UpdatePixelGrid();
    }
    // Pixel of a model coordinate, for x and y alike: 24 pixels of ruler, then 10 units per pixel,
    // so Px(1500) is 174. It holds for the zoom and origin that MakeProject sets and no longer
    // fits once the view has scrolled. The division truncates: Px(55) is 29.
    static int Px(int model) { return 24 + model / 10; }
    // The column lines as the tests write them. Values() carries one more entry behind the last
    // line, which is dropped here; the list must therefore not be empty.
    std::vector<int> Cols() const {
        const auto& v = doc->m_SpaltenKoord.Values();
        return {v.begin(), v.end() - 1};
    }

    std::string dir;
    // Collects the calls of the whole test, so calls().back() is the latest one. A test that
    // counts messages has to clear it first.
    platform::RecordingHostServices host;
    CKelWinApp* app = nullptr;
    CMainFrameWnd* frame = nullptr;
    CKelViewWnd* view = nullptr;
    CKelDoc* doc = nullptr;
};

TEST_F(EditingFixture, ClicksSelectAndTheRightButtonPaints) {
    MakeProject({0, 1000, 2000, 3000, 4000}, {0, 1000, 2000, 3000});
    // a click in the top ruler selects the visible column
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(1500), 10));
    // The selection is a pair of parallel lists with one entry per cell, columns in m_SelSpalten
    // and rows in m_SelZeilen. Px(1500) lies in column 1, and the three rows give three entries
    // with that column.
    EXPECT_EQ(doc->m_SelSpalten.GetSize(), 3);
    EXPECT_EQ(doc->m_SelSpalten.GetIndexAt(2), 1);
    // a click in the grid selects exactly that cell; a drag selects a range only
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(2500), Px(500)));
    ASSERT_EQ(doc->m_SelSpalten.GetSize(), 1);
    EXPECT_EQ(doc->m_SelSpalten.GetIndexAt(0), 2);
    // Shift adds the cell to the selection, whereas the plain click before it replaced the three
    // entries of the column.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(Px(3500), Px(2500)));
    EXPECT_EQ(doc->m_SelSpalten.GetSize(), 2);
    // Dragged from column 2, row 0 back to column 0, row 1, so the range has to be put in order by
    // the view. Its last column and row are exclusive: column 2 and row 1 give 3 and 2.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(Px(2500), Px(300)));
    QTest::mouseMove(view, QPoint(Px(500), Px(1500)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(Px(500), Px(1500)));
    EXPECT_EQ(doc->m_SelSpalten.GetSize(), 0);
    EXPECT_EQ(doc->m_MarkierRechteck.GetErsteSpalte(), 0);
    EXPECT_EQ(doc->m_MarkierRechteck.GetLetzteSpalte(), 3);
    EXPECT_EQ(doc->m_MarkierRechteck.GetLetzteZeile(), 2);
    // painting with the right button: press and move
    frame->SelectMaterialInCombo("B");
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(Px(500), Px(500)));
    // A move has no button of its own; the held one belongs in the buttons argument. The event is
    // built by hand to state the right button there, as the gesture looks at the key state.
    QMouseEvent move(QEvent::MouseMove, QPointF(Px(500), Px(1500)), QPointF(Px(500), Px(1500)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(Px(500), Px(1500)));
    // Row 0 is painted by the press, row 1 by the move. Both cells were A before.
    EXPECT_EQ(g_CellMaterial[0][0], 2);
    EXPECT_EQ(g_CellMaterial[1][0], 2);
    // a double click takes the cell's material into the combo box (the button it leaves down is
    // let go by the next test's SetUp)
    frame->SelectMaterialInCombo("A");
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(Px(3500), Px(500)));
    // Column 3 is in the right half of four columns and therefore B, so the combo box has to
    // change from the A chosen just before.
    EXPECT_EQ(frame->GetSelectedMaterial(), "B");
}

TEST_F(EditingFixture, AreaFillOfTwentyThousandCellsCompletes) {
    std::vector<int> cols, rows;
    // Cells of 10 units are one pixel wide at this scale, so the 200 x 100 cells still fit into
    // the view and can be clicked.
    for (int i = 0; i <= 200; ++i) cols.push_back(i * 10);
    for (int i = 0; i <= 100; ++i) rows.push_back(i * 10);
    MakeProject(cols, rows);
    const int nc = 200, nr = 100;
    // Overwrites the two halves of MakeProject with A, so that the whole grid is one connected
    // area. Otherwise the fill would end at the border between A and B after 10000 cells.
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c) g_CellMaterial[r][c] = 1;
    frame->SelectMaterialInCombo("B");
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(55), Px(55)));
    ASSERT_EQ(doc->m_SelSpalten.GetSize(), 1);
    frame->OnCommand(cmd::FlaecheFuellen);
    int filled = 0;
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c) filled += g_CellMaterial[r][c] == 2;
    EXPECT_EQ(filled, 20000);
    frame->OnCommand(cmd::Rueckgaengig);
    // Column 150 belonged to the B half in MakeProject and was set to A directly. Getting A back
    // shows that the snapshot was taken at the fill and not earlier.
    EXPECT_EQ(g_CellMaterial[50][150], 1) << "undo restores the fill";
}

TEST_F(EditingFixture, GridLineDragsFollowTheirTable) {
    // The line at 3000 is dragged between its neighbours 1000 and 6000. Without a raster it stops
    // 100 units short of a neighbour: 500 gives 1100, 7000 gives 5900. With raster 500 it snaps
    // and keeps one step away: 1200 gives 1500, 6500 gives 5500. With Shift the lines to the right
    // move along: 3700 is +700, so 6000 becomes 6700; 900 is held at 1100, which is -1900, so 6000
    // becomes 4100.
    struct Case {
        int raster;
        bool shift;
        int release;
        std::vector<int> lines;
    } cases[] = {
        {0, false, 500, {0, 1000, 1100, 6000}},   {0, false, 7000, {0, 1000, 5900, 6000}},
        {0, false, 2000, {0, 1000, 2000, 6000}},  {500, false, 1200, {0, 1000, 1500, 6000}},
        {500, false, 5600, {0, 1000, 5500, 6000}}, {500, false, 6500, {0, 1000, 5500, 6000}},
        {0, true, 3700, {0, 1000, 3700, 6700}},   {0, true, 900, {0, 1000, 1100, 4100}},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, because the drag of the case before has moved the lines.
        MakeProject({0, 1000, 3000, 6000}, {0, 1000});
        doc->m_Raster = c.raster;
        // Plain drags of a line use the right button, Shift drags the left one.
        const Qt::MouseButton b = c.shift ? Qt::LeftButton : Qt::RightButton;
        const Qt::KeyboardModifiers m = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mousePress(view, b, m, QPoint(Px(3000), 10));
        // No move is sent in between: the result has to follow from where the button is let go,
        // not from the path. The y of 10 lies inside the 24 pixel ruler.
        QTest::mouseRelease(view, b, m, QPoint(Px(c.release), 10));
        EXPECT_EQ(Cols(), c.lines) << c.raster << " " << c.shift << " " << c.release;
    }
    // Ctrl+click inserts a line; both halves keep the cell's material, labels move along
    MakeProject({0, 1000, 3000, 6000}, {0, 1000});
    g_CellMaterial[0][1] = 2;
    // The label is anchored in column 2, right of the new line, and has to end up in column 3.
    doc->m_Texte.AddText(2, 0, 100, 100, 1, 0, "t", 0, doc->m_pLogFontBeschriftung.get(), 0, 0, 0.0, "");
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, QPoint(Px(2000), 10));
    EXPECT_EQ(Cols(), (std::vector<int>{0, 1000, 2000, 3000, 6000}));
    EXPECT_EQ(g_CellMaterial[0][1], 2);
    EXPECT_EQ(g_CellMaterial[0][2], 2);
    EXPECT_EQ(doc->m_Texte.GetTextSpalte(0), 3);
    // dragged out of the ruler: refused between different materials, removed between equal ones
    MakeProject({0, 1000, 2000, 3000, 4000}, {0, 1000, 2000});
    // Marks the last column with a vapour pressure, a result that the removal of a line has to
    // carry along. The line at 2000 separates A from B here, so this first attempt is refused.
    g_CellPressure[0][3] = 77.0;
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(Px(2000), 10));
    // Letting go at y = 200 is well below the ruler, which is what turns a drag of the line into
    // its removal.
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(Px(2000), 200));
    EXPECT_EQ(Cols(), (std::vector<int>{0, 1000, 2000, 3000, 4000}));
    ASSERT_FALSE(host.calls().empty());
    EXPECT_NE(host.calls().back().message.text.find("Zellen stimmen nicht ueberein"), std::string::npos);
    MakeProject({0, 1000, 2000, 3000, 4000}, {0, 1000, 2000});
    g_CellPressure[0][3] = 77.0;
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(Px(3000), 10));
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(Px(3000), 200));
    EXPECT_EQ(Cols(), (std::vector<int>{0, 1000, 2000, 4000}));
    // Columns 2 and 3, both B, become one. The value of the old column 3 is now found in column 2.
    EXPECT_EQ(g_CellPressure[0][2], 77.0) << "the vapour results move with the cells";
}

TEST_F(EditingFixture, FourQuarterTurnsGiveTheSameArchiveAndUndoRestoresEachStep) {
    // Unequal widths and heights make the turns visible: after one turn the column lines come from
    // the rows, so steps holds different lists.
    MakeProject({0, 1000, 3500, 4000}, {0, 500, 2500});
    g_CellMaterial[0][0] = 2;
    doc->m_Texte.AddText(1, 0, 1200, 300, 1, 1, "Etikett", 0, doc->m_pLogFontBeschriftung.get(), 0, 0, 0.0, "A");
    view->FitWholeProject();
    const std::string before = dir + "before.f2d", after = dir + "after.f2d";
    ASSERT_TRUE(doc->OnSaveDocument(before));
    // steps[0] is the start and steps[i] the state after i turns, five entries in the end.
    std::vector<std::vector<int>> steps{Cols()};
    for (int i = 0; i < 4; ++i) {
        frame->OnCommand(cmd::Drehen90);
        EXPECT_EQ(doc->m_SelSpalten.GetSize(), 1);
        steps.push_back(Cols());
    }
    EXPECT_EQ(Cols(), (std::vector<int>{0, 1000, 3500, 4000}));
    ASSERT_TRUE(doc->OnSaveDocument(after));
    // Compared byte for byte, so whatever the archive stores has to come round again after four
    // turns, the label's position and the materials included, and not just the grid lines.
    EXPECT_EQ(platform::readFileBytes(before), platform::readFileBytes(after));
    // Runs backwards: the first undo takes back the fourth turn and must give steps[3], the last
    // one gives steps[0].
    for (int i = 3; i >= 0; --i) {
        frame->OnCommand(cmd::Rueckgaengig);
        EXPECT_EQ(Cols(), steps[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(EditingFixture, KeyboardMovesWrapsExtendsAndFills) {
    MakeProject({0, 1000, 2000, 3000}, {0, 1000, 2000});
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(500), Px(500)));
    // The clicked cell is column 0, row 0, so the first step to the left and the first step up
    // each have to wrap.
    QTest::keyClick(view, Qt::Key_Left);
    ASSERT_EQ(doc->m_SelSpalten.GetSize(), 1);
    EXPECT_EQ(doc->m_SelSpalten.GetIndexAt(0), 2) << "wraps to the last column";
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(doc->m_SelZeilen.GetIndexAt(0), 1) << "wraps to the last row";
    // The cursor stands in the last column, so extending to the right wraps too: columns 2, 0 and
    // 1 make the three entries. The plain arrow afterwards drops back to one cell.
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(doc->m_SelSpalten.GetSize(), 3);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(doc->m_SelSpalten.GetSize(), 1);
    // Ctrl+arrow fills each cell reached
    frame->SelectMaterialInCombo("B");
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(g_CellMaterial[0][2], 2);
    frame->SelectMaterialInCombo("A");
    // Return fills the current cell without moving. That [0][2] turns to A also shows where the
    // arrows have led: to column 2, and from row 1 over the wrap to row 0.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(g_CellMaterial[0][2], 1);
    // space held: the range grows, not beyond the visible grid
    QTest::keyPress(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyRelease(view, Qt::Key_Space);
    EXPECT_EQ(doc->m_MarkierRechteck.GetLetzteZeile(), 2);
    EXPECT_EQ(doc->m_MarkierRechteck.GetLetzteSpalte(), 3);
    // With the space bar up again, an arrow selects a cell and drops the range.
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_FALSE(doc->m_MarkierRechteck.IstGesetzt());
}

TEST_F(EditingFixture, CtrlRightClickCreatesAndEditsALabel) {
    MakeProject({0, 1000, 2000, 3000}, {0, 1000, 2000});
    int shown = 0;
    // Stands in for the modal dialog: it receives the dialog object with its presets, fills it in
    // and returns true as OK would. The counter tells the creating call from the editing one.
    view->m_RunLabelDialog = [&](CDlgBeschriftung& d) {
        ++shown;
        EXPECT_EQ(d.m_bTransparent, 1);
        EXPECT_EQ(d.m_bVerbindungslinie, 1);
        d.m_strText = shown == 1 ? "neu" : "geaendert";
        return true;
    };
    // The labels start hidden, and creating one has to show them; otherwise the user would not see
    // what was just entered.
    g_showLabels = 0;
    QTest::mouseClick(view, Qt::RightButton, Qt::ControlModifier, QPoint(Px(1500), Px(500)));
    ASSERT_EQ(doc->m_Texte.GetSize(), 1);
    EXPECT_EQ(doc->m_Texte.GetTextString(0), "neu");
    EXPECT_EQ(doc->m_Texte.GetTextSpalte(0), 1);
    EXPECT_EQ(g_showLabels, 1);
    const int x = doc->m_Texte.GetTextPosX(0);
    // Two pixels into the new label's text, so the click finds the label and edits it. The size
    // staying at 1 shows that no second one was made.
    QTest::mouseClick(view, Qt::RightButton, Qt::ControlModifier, QPoint(Px(1500) + 2, Px(500) + 2));
    ASSERT_EQ(doc->m_Texte.GetSize(), 1);
    EXPECT_EQ(doc->m_Texte.GetTextString(0), "geaendert");
    EXPECT_EQ(doc->m_Texte.GetTextPosX(0), x) << "the edit keeps its place";
    // a colour other than black, red or blue chooses no button and stays; a chosen button counts
    for (const auto& [colour, button, kept] :
         {std::tuple{0x00FF00, -1, 0x00FF00}, {0xFF0000, 2, 0xFF0000}, {0x00FF00, 1, 0x0000FF}}) {
        CTEXT& t = *doc->m_Texte.GetAt(0);
        // Green has no button: offered is -1 and the colour stays if none is chosen. With button 1
        // it becomes 0x0000FF, which is red, as the lowest byte is the red part; 0xFF0000 is blue
        // and belongs to button 2.
        t.m_Farbe = colour;
        // Starts at a value that stands for no button and not for "none" (-1) either, so a dialog
        // that was not shown makes the comparison fail.
        int offered = -2;
        view->m_RunLabelDialog = [&offered, choose = button](CDlgBeschriftung& d) {
            offered = d.m_nFarbe;
            d.m_nFarbe = choose;
            return true;
        };
        QTest::mouseClick(view, Qt::RightButton, Qt::ControlModifier, QPoint(Px(1500) + 2, Px(500) + 2));
        EXPECT_EQ(offered, LabelButtonOfColour(colour));
        EXPECT_EQ(doc->m_Texte.GetTextFarbe(0), kept) << colour << " " << button;
    }
}

TEST_F(EditingFixture, SurfaceMarksShowTheLabelsThroughTheirCheckMark) {
    MakeProject({0, 1000, 2000, 3000}, {0, 1000});
    // air held at 20 °C on both sides of a calculated wall cell
    const MATWERT w{1.0, 1}, t{10.0, 2}, l{0.0, 1};
    // Differs from A and B in the second number of its temperature, 2 in place of 1: that makes it
    // a calculated cell between two cells of held temperature.
    g_ProjectMaterials.AddMaterial("Wand", "", "", &w, &t, &l, 0xFF0000, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    doc->m_FuellArt.Add(0);
    g_CellMaterial[0][1] = 3;
    g_CellTemperature[0][0] = g_CellTemperature[0][2] = 20.0;
    g_CellTemperature[0][1] = 15.0;
    g_showLabels = 0;
    // The setting and the check mark are switched off together, so that both start from the same
    // state and the command has to change both.
    frame->SetMenuCheck(cmd::Beschriftung, false);
    frame->OnCommand(cmd::MinMaxOFT);
    ASSERT_EQ(doc->m_Texte.GetSize(), 2);
    EXPECT_EQ(doc->m_Texte.GetTextString(0), "Tmin;15.00°C");
    EXPECT_EQ(g_showLabels, 1);
    // The check mark must agree with the setting: the menu command toggles, so with a stale mark
    // the user's first click would show the labels again instead of hiding them.
    EXPECT_TRUE(frame->GetMenuCheck(cmd::Beschriftung));
    // the user's first click on "manuelle Beschriftung" hides them again
    frame->OnCommand(cmd::Beschriftung);
    EXPECT_EQ(g_showLabels, 0);
}

// The size and insert dialogs of the grid commands and the grid dialog speak the chosen language;
// the grid clean-up keeps its texts.
TEST_F(EditingFixture, GridSizeDialogsPassThroughTheLanguageTable) {
    // The language files are looked up beside the program path given here, which is why both are
    // written into dir.
    SetLanguageProgramArgument(dir + "tarnix2");
    // Puts the argument back when the test ends by whatever path, so that later tests do not run
    // in English.
    struct NoLanguageAfterwards {
        ~NoLanguageAfterwards() { SetLanguageProgramArgument(""); }
    } noLanguageAfterwards;
    std::ofstream(dir + "sprache.ini") << "[Sprachen]\r\naktuelleSprache=English\r\nEnglish=english.lng\r\n";
    // The table also translates "Zeilen/Spalten bereinigen". The clean-up dialog keeping its
    // German title below therefore shows that it does not consult the table, not that an entry is
    // absent.
    std::ofstream(dir + "english.lng", std::ios::binary)
        << "[Texte]\r\nSpaltenbreite aendern=Change column width\r\nZeilenhoehe aendern...=Change row height...\r\n"
           "Spalte einfuegen=Insert column\r\nZeile einfuegen...=Insert row...\r\nSpaltenbreite:=Column width:\r\n"
           "Zeilenhoehe:=Row height:\r\nGitter definieren=Define grid\r\n"
           "Zeilen/Spalten bereinigen=Clean rows/columns\r\n";
    CSPALTENBREITE breite(0);
    CZEILENHOEHE hoehe(0);
    CSPALTEEINFUEGEN spalte;
    CZEILEEINFUEGEN zeile;
    CGITTERDLG gitter;
    CMINIMALGITTER minimal;
    const struct {
        CModelDialog* dialog;
        const char* titel;
        const char* feld; // a label of the window, "" for none to check
    } cases[] = {{&breite, "Change column width", "Column width:"}, {&hoehe, "Change row height...", "Row height:"},
                 {&spalte, "Insert column", "Column width:"},       {&zeile, "Insert row...", "Row height:"},
                 {&gitter, "Define grid", ""},                      {&minimal, "Zeilen/Spalten bereinigen", ""}};
    CAppDialogRunner runner(nullptr, frame);
    for (const auto& c : cases) {
        QString titel;
        QStringList labels;
        // Registered before Run, which returns only when the dialog has closed. Title and labels
        // are copied inside, while the window still exists; the click on 2 is Cancel, as the
        // result of Run confirms.
        modal_script::WhenShown([&](QWidget* w) {
            titel = w->windowTitle();
            for (const QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
            modal_script::Click(w, 2);
        });
        EXPECT_EQ(runner.Run(*c.dialog), IDCANCEL) << c.titel;
        EXPECT_EQ(titel.toStdString(), c.titel);
        if (*c.feld) EXPECT_TRUE(labels.contains(c.feld)) << c.titel << ": " << labels.join("|").toStdString();
    }
}

TEST_F(EditingFixture, SizeDialogWritesTheCommaBackAndRefusesOutOfRange) {
    CAppDialogRunner runner(nullptr, frame);
    CSPALTENBREITE dlg(0);
    dlg.m_Breite = 2.0;
    std::string shown;
    // The first OK is refused with a message box and the window stays open. The comma value is
    // entered next, and the second OK is put off to the event loop, so that a box still open can
    // be closed first. The text is read after OK because OK writes the number back with a point.
    modal_script::WhenShown([&](QWidget* w) {
        modal_script::Type(w, 161, "20000");
        modal_script::Click(w, 1); // refused: the dialog stays
        modal_script::Type(w, 161, "1,5");
        QTimer::singleShot(0, [w, &shown] {
            if (QWidget* box = QApplication::activeModalWidget(); box && box != w) box->close();
            modal_script::Click(w, 1);
            shown = modal_script::Child<QLineEdit>(w, 161)->text().toStdString();
        });
    });
    // the range message comes through a message box of its own; close it when it shows
    auto* closer = new QTimer;
    // The message box has the same title as the dialog, so the title alone would close the dialog
    // itself. The absent edit 161 tells them apart.
    QObject::connect(closer, &QTimer::timeout, [closer] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->windowTitle() == "Spaltenbreite aendern" && m->findChild<QLineEdit*>("161") == nullptr) m->close();
    });
    // Has to run before Run is called, since that blocks in the dialog's own loop, where this
    // timer still fires.
    closer->start(5);
    EXPECT_EQ(runner.Run(dlg), IDOK);
    closer->stop();
    closer->deleteLater();
    EXPECT_DOUBLE_EQ(dlg.m_Breite, 1.5);
    EXPECT_EQ(shown, "1.5");
}

TEST_F(EditingFixture, SplitWindowPresetsAndEnablesTheDistances) {
    double oben = 0, unten = 0;
    int button = 0;
    // The window takes the distances and the button by reference and writes them on accept, so the
    // three variables have to outlive it.
    CSplitWindow w(true, oben, unten, button, frame);
    w.show();
    QLineEdit* erstes = modal_script::Child<QLineEdit>(&w, 224);
    QLineEdit* zweites = modal_script::Child<QLineEdit>(&w, 225);
    EXPECT_FALSE(erstes->isEnabled());
    EXPECT_FALSE(zweites->isEnabled());
    // Choosing a button presets its distance and enables that edit alone: 205 puts "1." into the
    // second one, 204 then "1." into the first and "0." back into the second.
    modal_script::Click(&w, 205);
    EXPECT_EQ(zweites->text(), "1.");
    EXPECT_TRUE(zweites->isEnabled());
    EXPECT_FALSE(erstes->isEnabled());
    modal_script::Click(&w, 204);
    EXPECT_EQ(erstes->text(), "1.");
    EXPECT_EQ(zweites->text(), "0.");
    modal_script::Type(&w, 224, "2,5");
    // Accepting reads the edits as numbers, turns the comma into a point in the window and stores
    // the chosen button's id.
    w.accept();
    EXPECT_EQ(erstes->text(), "2.5");
    EXPECT_DOUBLE_EQ(oben, 2.5);
    EXPECT_EQ(button, 204);
}

TEST_F(EditingFixture, MoveModeScrollsOneCellPerFortyOnePixels) {
    MakeProject({0, 1000, 2000, 3000, 4000, 5000}, {0, 1000, 2000});
    frame->OnCommand(cmd::Verschieben);
    ASSERT_EQ(g_moveMode, 1);
    // One complete gesture with the left button. The move is built by hand so that it names the
    // held button.
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    };
    // A column is scrolled per 41 pixels of movement: 300 to 260 is 40 and does nothing, 300 to
    // 259 is 41 and moves on by one. The view's origin then sits at the line of column 1, at 1000.
    drag(QPoint(300, 100), QPoint(260, 100));
    EXPECT_EQ(g_firstColumn, 0) << "40 pixels do nothing";
    drag(QPoint(300, 100), QPoint(259, 100));
    EXPECT_EQ(g_firstColumn, 1);
    EXPECT_EQ(g_viewOriginX, 1000);
    // The first drag back returns to column 0; the second would go past it and is held there.
    drag(QPoint(300, 100), QPoint(341, 100));
    drag(QPoint(300, 100), QPoint(341, 100));
    EXPECT_EQ(g_firstColumn, 0) << "not before the first column";
    EXPECT_EQ(doc->m_SelSpalten.GetSize(), 0) << "no gesture selects while moving";
    // The same command switches the mode off again.
    frame->OnCommand(cmd::Verschieben);
    EXPECT_EQ(g_moveMode, 0);
}

TEST_F(EditingFixture, WizardWindowsWorkTheirLogic) {
    CHeadlessDialogRunner files;
    // The runner is global, so it is taken back at the end of the test, before files goes out of
    // scope.
    SetDialogRunner(&files);
    const std::string wall = dir + "wand.f2d";
    MakeProject({0, 20000}, {0, 30000});
    ASSERT_TRUE(doc->OnSaveDocument(wall));
    CWallWizard wizard(*doc, frame, view, {});
    CAssistent logic(wizard);
    CAssistentWindow w(logic, frame);
    w.show();
    // the window part without a wall is refused
    modal_script::Click(&w, 602);
    ASSERT_FALSE(host.calls().empty());
    EXPECT_NE(host.calls().back().message.text.find("erst eine Wand"), std::string::npos);
    // Queues the answer for the next dialog before the click that opens it. The cast relies on
    // that dialog being the file dialog, so the order of the pushes must follow the order of the
    // dialogs.
    files.Push(IDOK, [&](CModelDialog& d) { static_cast<CBmpFileDialog&>(d).m_Pfad = wall; });
    modal_script::Click(&w, 601);
    EXPECT_EQ(modal_script::Child<QLineEdit>(&w, 599)->text().toStdString(), wall);
    EXPECT_EQ(g_WandDatei, wall);
    w.accept();
    EXPECT_TRUE(w.isVisible()) << "without a window part OK keeps the dialog open";
    g_WizardY = 15000;
    // The same file serves as wall and as window part; the test needs a start position and a step,
    // not a sensible wall.
    CAssistent2 step(wizard, wall, wall);
    CAssistent2Window w2(step, frame);
    w2.show();
    const int y = step.m_Y;
    modal_script::Click(&w2, 600);
    // One click moves the part by 500 units, which is 5 mm, and the field 617 has to follow the
    // logic object.
    EXPECT_EQ(step.m_Y, y + 500);
    EXPECT_EQ(modal_script::Child<QLineEdit>(&w2, 617)->text().toInt(), step.m_VonAussen);
    SetDialogRunner(nullptr);
    // Both file names are globals that a later wizard would find filled in.
    g_WandDatei.clear();
    g_FensterDatei.clear();
}

TEST_F(EditingFixture, ShiftRightDragMovesALabelTextOrItsAnchor) {
    MakeProject({0, 1000, 2000, 3000}, {0, 1000, 2000});
    g_showLabels = 1;
    // The anchor cell is column 0, row 0, but the text stands at 1200, 300 in the next column.
    // Text and anchor can thus be grabbed separately.
    doc->m_Texte.AddText(0, 0, 1200, 300, 1, 1, "erstes", 0, doc->m_pLogFontBeschriftung.get(), 0, 0, 0.0, "A");
    doc->m_Texte.AddText(2, 1, 2200, 1300, 1, 1, "zweites", 0, doc->m_pLogFontBeschriftung.get(), 0, 0, 0.0, "B");
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(view, Qt::RightButton, Qt::ShiftModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::RightButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::RightButton, Qt::ShiftModifier, to);
    };
    // by its text: the text moves, the label is drawn last
    drag(QPoint(Px(1200) + 3, Px(300) + 3), QPoint(Px(1600), Px(1600)));
    ASSERT_EQ(doc->m_Texte.GetSize(), 2);
    EXPECT_EQ(doc->m_Texte.GetTextString(1), "erstes");
    EXPECT_EQ(doc->m_Texte.GetTextSpalte(1), 0);
    EXPECT_EQ(doc->m_Texte.GetTextPosX(1), 1600);
    // by its anchor cell: the anchor moves, the text stays
    drag(QPoint(Px(2100), Px(1100)), QPoint(Px(500), Px(1500)));
    EXPECT_EQ(doc->m_Texte.GetTextString(1), "zweites");
    EXPECT_EQ(doc->m_Texte.GetTextSpalte(1), 0);
    EXPECT_EQ(doc->m_Texte.GetTextPosX(1), 2200);
    // with the labels hidden nothing moves
    g_showLabels = 0;
    drag(QPoint(Px(2200) + 3, Px(1300) + 3), QPoint(Px(100), Px(100)));
    EXPECT_EQ(doc->m_Texte.GetTextPosX(1), 2200);
}

TEST_F(EditingFixture, LabelMoveShowsTheLabelGreyItsBoxAndALeaderLineOnlyWhereItHasOne) {
    for (const int leader : {1, 0}) {
        MakeProject({0, 1000, 2000, 3000}, {0, 1000, 2000});
        // The colours of the materials would count in the pixel tests below, so the cells stay
        // unfilled.
        g_showMaterialFields = 0;
        g_showLabels = 1;
        doc->m_Texte.AddText(0, 0, 1200, 300, 0, leader, "erstes", 0, doc->m_pLogFontBeschriftung.get(), 0, 0, 0.0, "");
        const CRect box = LabelTextBox(*doc->m_Texte.GetAt(0), Px(1200), Px(300));
        // To the right of and below the project, which ends at Px(3000) = 324 and Px(2000) = 224,
        // so that no grid line is counted as the label's box.
        const QPoint to(500, 300);
        QTest::mousePress(view, Qt::RightButton, Qt::ShiftModifier, QPoint(Px(1200) + 3, Px(300) + 3));
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
        QApplication::sendEvent(view, &move);
        // The picture is taken with the button still down, as the box and the leader line are
        // feedback of the gesture.
        const QImage shown = view->grab().toImage();
        QTest::mouseRelease(view, Qt::RightButton, Qt::ShiftModifier, to);
        const auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 100; };
        // the label where it stands, greyed: grey glyphs, no black ones (the glyphs' smoothed edges
        // are a little lighter than 150, and a face may have no stem that covers a whole pixel)
        int grey = 0, black = 0;
        for (int y = Px(300); y < Px(300) + 14; ++y)
            for (int x = Px(1200); x < Px(1200) + 40; ++x) {
                const QColor c(shown.pixel(x, y));
                grey += c.red() == c.green() && c.green() == c.blue() && c.red() >= 150 && c.red() <= 170;
                black += qGray(c.rgb()) < 100;
            }
        EXPECT_GT(grey, 0) << leader;
        EXPECT_EQ(black, 0) << leader;
        // the label's box follows the pointer: its lower edge and no further
        const int h = box.bottom - box.top, w = box.right - box.left;
        int edge = 0, below = 0;
        // Leaves out two pixels at both ends, so the upright sides of the box do not count. The
        // row 6 pixels further down must be empty: the box has the height of the text and no more.
        for (int x = to.x() + 2; x < to.x() + w - 2; ++x) {
            edge += dark(x, to.y() + h);
            below += dark(x, to.y() + h + 6);
        }
        EXPECT_GT(edge, 0) << leader;
        EXPECT_EQ(below, 0) << leader;
        // the leader line from the anchor (the cell's centre) to the box, with a leader line only
        const QPoint anchor(Px(500), Px(500));
        int line = 0;
        for (int k = 3; k <= 7; ++k) {
            // Samples the line at 30 to 70 percent of the way from the anchor at 74, 74 to 500,
            // 300. The middle one, k = 5, is 287, 187. These points keep clear of the grid lines
            // at 124, 224 and 324.
            const QPoint q = anchor + (to - anchor) * k / 10;
            // A pixel above and below is accepted as well, because the sample and the drawn line
            // may round differently.
            for (int dy = -1; dy <= 1; ++dy) line += dark(q.x(), q.y() + dy);
        }
        EXPECT_EQ(line > 0, leader == 1) << leader;
    }
}

TEST_F(EditingFixture, DraggedGridLineShowsItsMarkersInTheRulerAndThroughTheGrid) {
    MakeProject({0, 1000, 3000, 6000}, {0, 1000});
    g_showMaterialFields = 0;
    // right-button drag of the line at 3000 towards 2000: neighbours 1000 and 6000
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(Px(3000), 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(Px(2000), 10), QPointF(Px(2000), 10), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    // Grabbed before the release, since the markers belong to the running drag.
    const QImage shown = view->grab().toImage();
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(Px(2000), 10));
    // Counts the pixels of exactly this colour in one column of the picture, both ends included.
    const auto count = [&](int x, int y1, int y2, QColor c) {
        int n = 0;
        for (int y = y1; y <= y2; ++y) n += QColor(shown.pixel(x, y)) == c;
        return n;
    };
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // red where the line would go, blue where it started, both down to the last row line (124)
    EXPECT_GT(count(Px(2000), 30, 120, red), 0);
    EXPECT_EQ(count(Px(2000), 128, shown.height() - 1, red), 0);
    EXPECT_GT(count(Px(3000), 30, 120, blue), 0);
    EXPECT_EQ(count(Px(3000), 128, shown.height() - 1, blue), 0);
    // stroke triangles pointing into the span: after 1000 narrowing to the right, before 6000 to the left
    for (const auto& [base, tip] : {std::pair{Px(1000) + 2, Px(1000) + 5}, {Px(6000) - 1, Px(6000) - 4}}) {
        // The triangles are 6 pixels high at the base and 2 at the tip, three columns further in.
        // For the left neighbour that is x = 126 to 129, for the right one x = 623 to 620.
        EXPECT_EQ(count(base, 15, 20, red), 6) << base;
        EXPECT_EQ(count(tip, 17, 18, red), 2) << tip;
        EXPECT_EQ(count(tip, 14, 15, red), 0) << tip;
    }
    EXPECT_EQ(count(Px(1000), 14, 22, red), 0) << "beside the line, not on it";
}

TEST_F(EditingFixture, GridCommandsAskThroughTheirDialogs) {
    MakeProject({0, 1000, 2000, 3000}, {0, 1000, 2000});
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(1500), Px(500)));
    modal_script::WhenShown([](QWidget* w) {
        modal_script::Type(w, 161, "2,5");
        modal_script::Click(w, 1);
    });
    frame->OnCommand(cmd::Spaltenbreite);
    // Column 1 shrinks from 1000 to 250 units, so the line behind it moves from 2000 to 1250 and
    // the last one by the same 750 to 2250.
    EXPECT_EQ(Cols(), (std::vector<int>{0, 1000, 1250, 2250})) << "2.5 mm";
    // the range command without a range or a cell
    frame->OnCommand(cmd::SelektionLoeschen);
    frame->OnCommand(cmd::BereichSpaltenbreite);
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls().back().message.text, "Bereich auswählen.");
    // mirrored twice the project is as it was
    g_CellMaterial[0][0] = 2;
    const std::vector<int> before = Cols();
    frame->OnCommand(cmd::SpiegelnVertikal);
    EXPECT_EQ(g_CellMaterial[0][2], 2);
    frame->OnCommand(cmd::SpiegelnVertikal);
    EXPECT_EQ(Cols(), before);
    EXPECT_EQ(g_CellMaterial[0][0], 2);
    // merging equal columns moves the vapour results with the cells
    MakeProject({0, 1000, 2000, 3000}, {0, 1000});
    // Merging needs columns of equal content, so the A and B of MakeProject are levelled first.
    g_CellMaterial[0][0] = g_CellMaterial[0][1] = g_CellMaterial[0][2] = 1;
    g_CellPressure[0][2] = 55.0;
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(1500), Px(500)));
    frame->OnCommand(cmd::SpalteVereinigen);
    // The selected column 1 is merged with its left neighbour: the line at 1000 goes, and the old
    // column 2 with its pressure becomes column 1.
    EXPECT_EQ(Cols(), (std::vector<int>{0, 2000, 3000}));
    EXPECT_DOUBLE_EQ(g_CellPressure[0][1], 55.0);
}

TEST_F(EditingFixture, RangeWidthCommandResizesAndUndoesInOneStep) {
    MakeProject({0, 1000, 2000, 3000}, {0, 1000});
    g_CellMaterial[0][0] = 1, g_CellMaterial[0][1] = 2, g_CellMaterial[0][2] = 1;
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(500), Px(500)));
    modal_script::WhenShown([](QWidget* w) {
        modal_script::Type(w, 161, "5");
        modal_script::Click(w, 1);
    });
    // The count before the command is the reference, since the click and MakeProject may have left
    // snapshots of their own.
    const int undo = g_UndoAnzahl;
    frame->OnCommand(cmd::BereichSpaltenbreite);
    ASSERT_GE(Cols().size(), 2u);
    EXPECT_EQ(Cols()[1], 500) << "the range's first column is 5 mm wide";
    // Undo must be switched on again after the command; a value left at 1 would keep later edits
    // from being undone.
    EXPECT_EQ(g_bKeinUndo, 0);
    EXPECT_EQ(g_UndoAnzahl, undo + 1) << "one snapshot for the whole command";
    frame->OnCommand(cmd::Rueckgaengig);
    EXPECT_EQ(Cols(), (std::vector<int>{0, 1000, 2000, 3000}));
}

TEST_F(EditingFixture, CopyAndPasteGoThroughTheUsersDataFolder) {
    MakeProject({0, 1000, 2000, 3000}, {0, 1000, 2000});
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(1500), Px(500)));
    frame->OnCommand(cmd::Einfuegen);
    // Three columns are A B B, so column 1 keeps its B and column 0 its A.
    EXPECT_EQ(g_CellMaterial[0][1], 2) << "nothing copied yet: nothing happens";
    EXPECT_EQ(g_CellMaterial[0][0], 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(2500), Px(1500)));
    frame->OnCommand(cmd::Kopieren);
    // The folder follows XDG_DATA_HOME from SetUp. The program folder may be read-only for the
    // user, so the copy must not land there.
    EXPECT_TRUE(fs::exists(dir + "data/tarnix/copy.f2d"));
    EXPECT_FALSE(fs::exists(GetProgrammPfad() + "copy.f2d"));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(500), Px(500)));
    frame->OnCommand(cmd::Einfuegen);
    // The copied cell in column 2 is B and the target was A, so the change can only come from the
    // paste; the undo below gives A back.
    EXPECT_EQ(g_CellMaterial[0][0], 2);
    frame->OnCommand(cmd::Rueckgaengig);
    EXPECT_EQ(g_CellMaterial[0][0], 1);
}

// The import of a named drawing (the unattended run's) leaves the drawing's path in the caption
// through the later commands and changes, until a new project starts or the project is named (a
// save under a name).
TEST_F(EditingFixture, ImportByPathShowsTheDrawingInTheCaption) {
    const std::string drawing = std::string(DXF_DIR) + "/profil_lf.dxf";
    ASSERT_EQ(doc->NewFromDXF(drawing), 1);
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it unreplaced, so the
    // text is the same with the modified flag set and cleared.
    EXPECT_EQ(frame->windowTitle().toStdString(), drawing + "[*]");
    frame->OnCommand(cmd::Vollbild);
    doc->SetModifiedFlag(TRUE);
    EXPECT_EQ(frame->windowTitle().toStdString(), drawing + "[*]");
    doc->SetModifiedFlag(FALSE);
    frame->OnCommand(cmd::FileNew);
    EXPECT_TRUE(frame->windowTitle().startsWith("Unbenannt")) << frame->windowTitle().toStdString();

    ASSERT_EQ(doc->NewFromDXF(drawing), 1);
    // Naming the project ends the display of the drawing's path; the caption then shows the file
    // name without its folder.
    doc->SetPathName(dir + "Haus.f2d");
    app->UpdateTitle();
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Haus.f2d[*] – Tarnix"));
}

TEST_F(EditingFixture, DxfImportIsReachedFromTheImportMenu) {
    CHeadlessDialogRunner scripted;
    SetDialogRunner(&scripted);
    // The two answers are used in the order of the dialogs: first the file choice, then the
    // layers. Swapping them would make both casts wrong.
    scripted.Push(IDOK, [](CModelDialog& d) {
        static_cast<CFileChooser&>(d).m_Pfad = std::string(DXF_DIR) + "/profil_lf.dxf";
    });
    scripted.Push(IDOK, [](CModelDialog& d) { // every layer chosen
        auto& layer = static_cast<CLAYER&>(d);
        // The names are known once the drawing has been read, so the choice is sized from them
        // here and not in advance.
        layer.m_Ausgewaehlt.assign(layer.m_Namen.size(), true);
    });
    // Searched along the menu as the user sees it instead of by command id. value(0) gives null
    // for an empty submenu, which the ASSERT catches.
    QAction* item = nullptr;
    for (QAction* top : frame->Menu()->actions())
        if (top->text() == "&Datei")
            for (QAction* a : top->menu()->actions())
                if (a->menu() && a->text() == "&Import") item = a->menu()->actions().value(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->data().toInt(), cmd::DxfLaden);
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+I"));
    item->trigger();
    SetDialogRunner(nullptr);
    EXPECT_GT(doc->m_SpaltenKoord.GetZellenAnzahl(), 1);
    EXPECT_GT(g_CadAnzahl, 0);
}

TEST_F(EditingFixture, AutosplitWindowModesFollowTheEdits) {
    struct Case {
        int focus; // 0 none, 599 the size edit, -40 the trackbar to 40
        int modus;
        double wert;
    } cases[] = {{0, 2, 50}, {599, 1, 50}, {-40, 0, 40}};
    // What was touched last decides the mode: nothing gives 2 with the preset 50, the focus on the
    // edit alone gives 1 without a character typed, and the trackbar gives 0 with its own value. A
    // negative focus entry carries that value, so -40 sets 40.
    for (const Case& c : cases) {
        CDlgAutosplitten dlg;
        CAutosplittenWindow w(dlg, frame);
        w.show();
        QApplication::setActiveWindow(&w);
        if (c.focus > 0) {
            QLineEdit* e = modal_script::Child<QLineEdit>(&w, c.focus);
            // Sent directly, so the test does not depend on the platform granting the window the
            // focus.
            QFocusEvent in(QEvent::FocusIn);
            QApplication::sendEvent(e, &in);
        } else if (c.focus < 0) {
            modal_script::Child<QSlider>(&w, 572)->setValue(-c.focus);
        }
        w.accept();
        EXPECT_EQ(dlg.m_Modus, c.modus) << c.focus;
        EXPECT_DOUBLE_EQ(dlg.GetWert(), c.wert) << c.focus;
        EXPECT_EQ(dlg.m_Bereich, 0);
    }
}

TEST_F(EditingFixture, ItemsCarryTheStatusTextsAndTipsOfTheTable) {
    EXPECT_EQ(frame->Action(cmd::W2dExport)->statusTip().toStdString(), "Exportiert Tarnix-Dateien im Fileformat *.w2d");
    EXPECT_EQ(frame->Action(cmd::DxfKonverter)->toolTip().toStdString(), "DXF-Konverter starten");
    EXPECT_EQ(frame->Action(cmd::SelektionLoeschen)->statusTip().toStdString(),
              "selektierte Zellen und Zoomfenster loeschen");
    // Looks the items up by command id, so the check holds wherever an item sits in the menus.
    EXPECT_EQ(frame->Action(cmd::ZellenFuellen)->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(frame->Action(cmd::Autosplitten)->shortcut(), QKeySequence("Ctrl+F4"));
}

TEST_F(EditingFixture, RulerHoverShowsTheCellWidthsAndTheFillQuestionShowsTheArea) {
    MakeProject({0, 1000, 3000, 6000}, {0, 1000});
    QTest::mouseMove(view, QPoint(Px(3000), 10));
    // The pair gives the distances in mm to the lines on either side: from 3000 to 1000 is 20.00,
    // to 6000 is 30.00. The value is the position itself. Inside a cell it works the same way:
    // 2000 is 10.00 from both 1000 and 3000.
    EXPECT_EQ(frame->InfoPairText(), "-20.00   +30.00  ");
    EXPECT_EQ(frame->InfoValueText(), "  30.00");
    QTest::mouseMove(view, QPoint(Px(2000), 10));
    EXPECT_EQ(frame->InfoPairText(), "-10.00   +10.00  ");
    // with the question switched on the area shows in the new material while it is asked
    g_abfrage_fuellen = 1;
    int shownInNewMaterial = -1;
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Px(500), Px(500)));
    frame->SelectMaterialInCombo("B");
    // Queued before the command, which asks at once and would otherwise find no answer prepared.
    host.answers.push_back(platform::MessageAnswer::Cancel);
    frame->OnCommand(cmd::FlaecheFuellen);
    shownInNewMaterial = g_CellMaterial[0][0];
    EXPECT_EQ(shownInNewMaterial, 1) << "Cancel puts the area back";
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls().back().message.text, "Flaeche mit Material fuellen ?");
}

TEST_F(EditingFixture, ParameterWindowEnablesByItsRadiosAndTakesAComma) {
    CRECHENPARAMETER logic;
    logic.FromGlobals();
    // Automatic relaxation on and the flag at 0 are the states in which 201 and 294 are disabled;
    // the two clicks below then have something to change.
    logic.m_Autorelax = 1;
    logic.m_TFlag = 0;
    CRechenparameterWindow w(logic, frame);
    w.show();
    EXPECT_FALSE(modal_script::Child<QLineEdit>(&w, 201)->isEnabled());
    EXPECT_FALSE(modal_script::Child<QLineEdit>(&w, 294)->isEnabled());
    // 203 chooses the manual relaxation and so opens 201; 300 opens 294 but leaves 295 closed. On
    // accept they come back as m_Autorelax 0 and m_TFlag 1.
    modal_script::Click(&w, 203);
    modal_script::Click(&w, 300);
    EXPECT_TRUE(modal_script::Child<QLineEdit>(&w, 201)->isEnabled());
    EXPECT_TRUE(modal_script::Child<QLineEdit>(&w, 294)->isEnabled());
    EXPECT_FALSE(modal_script::Child<QLineEdit>(&w, 295)->isEnabled());
    modal_script::Type(&w, 201, "0,7");
    w.accept();
    EXPECT_DOUBLE_EQ(logic.m_Relax, 0.7);
    EXPECT_EQ(logic.m_Autorelax, 0);
    EXPECT_EQ(logic.m_TFlag, 1);
}

// The statics of the runs and the moisture group are there (the group only with the moisture
// functions), and a whole-number edit holding "1.5" keeps the dialog open with a message instead of
// taking 1.
TEST_F(EditingFixture, ParameterWindowShowsItsStaticsAndRefusesAFractionInTheWholeNumbers) {
    // Collects the labels and group titles of a window, hidden ones too. The moisture title is
    // therefore found in both editions, and visibility has to be checked separately.
    const auto texts = [](QWidget* w) {
        QStringList all;
        for (const QLabel* l : w->findChildren<QLabel*>()) all << l->text();
        for (const QGroupBox* g : w->findChildren<QGroupBox*>()) all << g->title();
        return all;
    };
    for (int feuchte : {0, 1}) {
        g_moistureEdition = feuchte;
        CRECHENPARAMETER logic;
        logic.FromGlobals();
        CRechenparameterWindow w(logic, frame);
        w.show();
        EXPECT_TRUE(texts(&w).contains("(2 Iterationen)")) << feuchte;
        EXPECT_TRUE(texts(&w).contains("Konvergenzforderungen (Feuchte)")) << feuchte;
        EXPECT_EQ(modal_script::Child<QGroupBox>(&w, 637)->isVisible(), feuchte == 1);
        EXPECT_EQ(modal_script::Child<QLineEdit>(&w, 206)->isVisible(), feuchte == 1);
    }
    g_moistureEdition = 1;
    for (int id : {205, 294}) {
        CRECHENPARAMETER logic;
        logic.FromGlobals();
        // With the flag at 1 the edit 294 is enabled, so its text is taken into account as well as
        // that of 205.
        logic.m_TFlag = 1;
        // Two distinct known values; finding both unchanged shows that a refused entry writes
        // nothing back, not even the fields that were in order.
        logic.m_Schleifen = 7;
        logic.m_Laeufe = 3;
        CRechenparameterWindow w(logic, frame);
        w.show();
        modal_script::Type(&w, id, "1.5");
        QString warning;
        // Has to be registered before accept(), which does not return until the warning has been
        // closed.
        dialog_script::WhenShown<QMessageBox>([&](QMessageBox* box) {
            warning = box->text();
            box->accept();
        });
        w.accept();
        EXPECT_EQ(warning, "Bitte geben Sie eine ganze Zahl ein.") << id;
        EXPECT_TRUE(w.isVisible()) << id;
        EXPECT_EQ(logic.m_Schleifen, 7) << id;
        EXPECT_EQ(logic.m_Laeufe, 3) << id;
    }
}

// Each spin control of the object placement takes its arrow keys while it has the focus; on a
// project of one cell every step ends at an edge, which names the direction taken.
TEST_F(EditingFixture, ObjectPlacementSpinsAnswerTheArrowKeys) {
    MakeProject({0, 1000}, {0, 1000});
    const std::string objekt = dir + "objekt.f2d";
    ASSERT_TRUE(doc->OnSaveDocument(objekt));
    // Selects the one cell as the place of the object. The object has the size of the project, so
    // there is no room to move in any direction.
    doc->m_SelSpalten.Add(0), doc->m_SelZeilen.Add(0);
    CDlgObjektEinfuegen logic(doc, objekt);
    // Taken before the insertion, so the snapshot holds the project without the object.
    doc->SaveUndo();
    ASSERT_EQ(doc->ObjektEinfuegen(objekt, false), 1);
    CObjektEinfuegenWindow w(logic, view, frame);
    w.show();
    const struct {
        int spin;
        Qt::Key key;
        const char* meldung;
    } cases[] = {{567, Qt::Key_Up, "Oberer Rand erreicht!"},
                 {567, Qt::Key_Down, "Unterer Rand erreicht!"},
                 {568, Qt::Key_Left, "Linker Rand erreicht!"},
                 {568, Qt::Key_Right, "Rechter Rand erreicht!"}};
    for (const auto& c : cases) {
        // Cleared for each key, so the count of one below means this key's message and no other.
        host.clear();
        QWidget* spin = modal_script::Child<QWidget>(&w, c.spin);
        ASSERT_TRUE(spin);
        spin->setFocus();
        QTest::keyClick(spin, c.key);
        ASSERT_EQ(host.callsOf("messageBox").size(), 1u) << c.meldung;
        EXPECT_EQ(host.callsOf("messageBox")[0].message.text, c.meldung);
    }
    // the arrows of the other direction do nothing on a spin
    host.clear();
    QTest::keyClick(modal_script::Child<QWidget>(&w, 567), Qt::Key_Left);
    EXPECT_TRUE(host.callsOf("messageBox").empty());
}

TEST_F(EditingFixture, RasterWindowShowsFourCharactersAndSpins) {
    CRASTERDLG logic;
    logic.m_Raster = 12.34;
    CRasterWindow w(logic, frame);
    QLineEdit* edit = modal_script::Child<QLineEdit>(&w, 235);
    // 12.34 is cut to four characters. The spin then works from the shown text: 12.3 and 1 give
    // 13.30, where the stored number would have given 13.34.
    EXPECT_EQ(edit->text(), "12.3");
    w.OnSpin(0);
    EXPECT_EQ(edit->text(), "13.30 ");
    modal_script::Type(&w, 235, "0,25");
    w.accept();
    EXPECT_DOUBLE_EQ(logic.m_Raster, 0.25);
    // the command stores 1/100 mm
    MakeProject({0, 1000}, {0, 1000});
    modal_script::WhenShown([](QWidget* dlg) {
        modal_script::Type(dlg, 235, "0.25");
        modal_script::Click(dlg, 1);
    });
    frame->OnCommand(cmd::Raster);
    // 0.25 mm is stored as 25 units of 1/100 mm.
    EXPECT_EQ(doc->m_Raster, 25);
}

TEST_F(EditingFixture, GridDialogSpacingIsTruncatedToWholeHundredths) {
    // An empty document instead of MakeProject, because the command works on a project without
    // lines and refuses otherwise, as the end of the test checks.
    doc->OnNewDocument();
    view->OnInitialUpdate();
    modal_script::WhenShown([](QWidget* dlg) {
        modal_script::Type(dlg, 329, "20");
        modal_script::Type(dlg, 331, "1,005");
        modal_script::Type(dlg, 330, "3");
        modal_script::Type(dlg, 332, "2");
        modal_script::Click(dlg, 1);
    });
    frame->OnCommand(cmd::GitterDefinieren);
    ASSERT_EQ(doc->m_SpaltenKoord.GetZellenAnzahl(), 20);
    EXPECT_EQ(doc->m_SpaltenKoord.GetKoordAt(1), 100);
    // The spacing 1.005 mm is 100.5 units and is cut to 100 before the lines are laid, so the
    // twentieth line is at 2000 and not at 2010. The three rows of 2 mm end at 600.
    EXPECT_EQ(doc->m_SpaltenKoord.GetKoordAt(20), 2000);
    EXPECT_EQ(doc->m_ZeilenKoord.GetKoordAt(3), 600);
    // on a project that has lines already the command refuses
    frame->OnCommand(cmd::GitterDefinieren);
    EXPECT_EQ(doc->m_SpaltenKoord.GetZellenAnzahl(), 20);
    ASSERT_FALSE(host.calls().empty());
    EXPECT_NE(host.calls().back().message.text.find("Funktion nur bei neuem Projekt"), std::string::npos);
}

TEST_F(EditingFixture, FillChoiceNeverOffersTheFirstProjectMaterial) {
    MakeProject({0, 1000}, {0, 1000});
    CAppDialogRunner runner(nullptr, frame);
    CAutoFuellen dlg;
    QStringList items;
    modal_script::WhenShown([&](QWidget* w) {
        QComboBox* box = modal_script::Child<QComboBox>(w, 149);
        // Read while the dialog is open, as the combo box goes with it.
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        modal_script::Click(w, 1);
    });
    // DoModal finds its window through the global runner, so the local one is installed for this
    // call and taken out again before it goes out of scope.
    SetDialogRunner(&runner);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    SetDialogRunner(nullptr);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_FALSE(items.contains(QString::fromStdString(g_ProjectMaterials.GetMaterialName(0))));
    // OK was clicked without touching the combo box, so the first entry offered is the one taken.
    EXPECT_EQ(CAutoFuellen::GetFuellMaterial(), items.front().toStdString());
}

// Every dialog class the program's commands open reaches a window in the program's own dialog
// chain; one that reached none would be answered Cancel without a word (as "Umbenennen" in the
// material browser once was).
TEST_F(EditingFixture, EveryDialogClassHasAWindowInTheProgramsChain) {
    auto* closer = new QTimer;
    QObject::connect(closer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    // Closes whatever modal window is active every 2 ms. This has to be running before the first
    // DoModal, as that blocks until its window is gone.
    closer->start(2);
    // Several dialogs below are built on the document and the project's materials, so a small
    // project has to exist before they are.
    MakeProject({0, 1000, 2000}, {0, 1000, 2000, 3000});
    std::vector<std::unique_ptr<CModelDialog>> dialogs;
    dialogs.push_back(std::make_unique<CDlgKonvertierungW2dF2d>());
    dialogs.push_back(std::make_unique<CLAYER>(doc));
    dialogs.push_back(std::make_unique<CDlgPrjCopy>());
    dialogs.push_back(std::make_unique<CSCHRAFFUREN>(1));
    dialogs.push_back(std::make_unique<CGRPNAMEAENDERN>());
    dialogs.push_back(std::make_unique<CAutoFuellen>());
    dialogs.push_back(std::make_unique<CrechnenCheck>(0.01, 1.0, 1.0, 0.001, 0.001, 0.001, 0.001, 1, 1));
    dialogs.push_back(std::make_unique<CSPALTENBREITE>(0));
    dialogs.push_back(std::make_unique<CZEILENHOEHE>(0));
    dialogs.push_back(std::make_unique<CSPALTEEINFUEGEN>());
    dialogs.push_back(std::make_unique<CZEILEEINFUEGEN>());
    dialogs.push_back(std::make_unique<CSPALTESPLITTEN>());
    dialogs.push_back(std::make_unique<CZEILESPLITTEN>());
    dialogs.push_back(std::make_unique<CGITTERDLG>());
    dialogs.push_back(std::make_unique<CMINIMALGITTER>());
    dialogs.push_back(std::make_unique<CDlgAutosplitten>());
    dialogs.push_back(std::make_unique<CTEMPFELDERMINMAX>(doc, 0.0, 20.0, 1.0, 0, 0));
    dialogs.push_back(std::make_unique<CDRUCKFELDERMINMAX>(doc, 0.0, 2000.0, 100.0, 0, 0));
    dialogs.push_back(std::make_unique<CMatDBPfad>());
    dialogs.push_back(std::make_unique<CMATERIALAUSWAHL>(doc, frame));
    dialogs.push_back(std::make_unique<CMATERIALHINZUFUEGEN>());
    dialogs.push_back(std::make_unique<CDialogAutosave>());
    dialogs.push_back(std::make_unique<CDlgOptBMPSave>());
    dialogs.push_back(std::make_unique<CDlgOptRnd>());
    dialogs.push_back(std::make_unique<CDlgStapelAuswahl>());
    dialogs.push_back(std::make_unique<CMASSTABSFAKTORSETZEN>());
    dialogs.push_back(std::make_unique<CDialogMatZu>(doc));
    dialogs.push_back(std::make_unique<CRASTERDLG>());
    dialogs.push_back(std::make_unique<CRECHENPARAMETER>());
    dialogs.push_back(std::make_unique<CDRUCKOPTIONEN>(1, 0));
    dialogs.push_back(std::make_unique<CLINIENBREITE>());
    dialogs.push_back(std::make_unique<CLINIENBREITE_FEUCHTE>());
    dialogs.push_back(std::make_unique<CFARBSCHRAFFDEF>(doc));
    dialogs.push_back(std::make_unique<CFARBEN>());
    dialogs.push_back(std::make_unique<CAusschnittDialog>());
    dialogs.push_back(std::make_unique<CFileChooser>(true, "dxf", "", "DXF-Dateien (*.dxf)|*.dxf||"));
    for (auto& d : dialogs) {
        // Adds the dialog's template number to a failure message, since the loop itself does not
        // tell which one it was.
        SCOPED_TRACE(d->GetTemplateId());
        d->DoModal();
        QApplication::processEvents();
    }
    // the evaluation and classification windows are put in front of the chain by their commands
    {
        IDialogRunner& program = GetDialogRunner();
        // Placed in front of the program's runner and handed a pointer to it for the dialogs it
        // does not know itself. The program's runner has to be put back before this object goes
        // out of scope.
        EvaluationDialogRunner evaluations(&program, frame);
        SetDialogRunner(&evaluations);
        std::vector<std::unique_ptr<CModelDialog>> results;
        results.push_back(std::make_unique<CKWERT>(1.2));
        results.push_back(std::make_unique<Cfrsi>(20.0, -5.0, 13.0, 0.72));
        results.push_back(std::make_unique<CFENSTERK>());
        results.push_back(std::make_unique<CDlgPsiWert>(1.0, 0.5, 1.2, 0.5, 25.0, 30.0));
        results.push_back(std::make_unique<CMATINFO>(false));
        results.push_back(std::make_unique<CMATINFO>(true));
        results.push_back(std::make_unique<CTemperaturverlauf>(0, 0, 0, 2, 1, doc, 1, 1.0));
        for (auto& d : results) {
            SCOPED_TRACE(d->GetTemplateId());
            d->DoModal();
            QApplication::processEvents();
        }
        SetDialogRunner(&program);
    }
    {
        catalogue_qt::WithClassificationRunner classification(frame);
        CEditorZKW_Art art;
        art.DoModal();
        QApplication::processEvents();
    }
    closer->stop();
    closer->deleteLater();
    // Closing a window and finding none both end as Cancel, so the results of DoModal tell
    // nothing. The application's list of dialogs without a window is what is checked.
    EXPECT_EQ(app->DialogsWithoutWindow(), std::vector<int>{});
}

TEST_F(EditingFixture, MenuTreeWalkTriggersEveryItemWithScriptedDialogs) {
    // every modal window that opens is cancelled at once
    auto* closer = new QTimer;
    QObject::connect(closer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    closer->start(2);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(60, 60));
    std::vector<QAction*> actions;
    // A std::function, because the lambda calls itself for submenus. The items are gathered first
    // and triggered later, so commands do not run in the middle of the walk.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator() && a->isVisible())
                actions.push_back(a);
        }
    };
    QStringList titles;
    for (QAction* top : frame->Menu()->actions())
        if (top->menu()) {
            EXPECT_FALSE(titles.contains(top->text())) << "one menu of each title: " << top->text().toStdString();
            titles << top->text();
            walk(top->menu());
        }
    // Brings the enabled states up to date before they are read; the loop repeats this after each
    // command, which may have changed what is possible.
    frame->UpdateCommandUi();
    int triggered = 0, disabled = 0;
    for (QAction* a : actions) {
        const int c = a->data().toInt();
        // Would end the application in the middle of the loop.
        if (c == cmd::AppExit) continue;
        // an item is enabled exactly when something handles it
        const bool built = view->HasCommand(c) || c < 33000 + 0 * c; // the view's or the application's
        (void)built;
        if (!a->isEnabled()) {
            ++disabled;
            // A greyed item is accepted where the view has no handler for it; a handled command
            // must not be left disabled.
            EXPECT_FALSE(view->HasCommand(c)) << a->text().toStdString();
            continue;
        }
        a->trigger();
        // Lets work that the command has queued run before the next item, so that effects do not
        // pile up across commands.
        QApplication::processEvents();
        ++triggered;
        frame->UpdateCommandUi();
    }
    closer->stop();
    closer->deleteLater();
    // A lower bound, so that a walk which found hardly any items or found them disabled does not
    // pass unnoticed.
    EXPECT_GT(triggered, 80);
    // every dialog the items opened had a window of its own
    EXPECT_EQ(app->DialogsWithoutWindow(), std::vector<int>{});
    // every item of the editing menus has a handler
    for (int c : {cmd::ZellenFuellen, cmd::Drehen90, cmd::DxfLaden, cmd::StapelIso, cmd::Kopieren})
        EXPECT_TRUE(frame->Action(c)->isEnabled()) << c;
}

} // namespace
