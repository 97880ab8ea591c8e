/*
 * Drives the assignment editor through its real widgets in a throwaway folder and compares the
 * files it writes byte for byte with expected ones. The fixture lays out a program folder and a
 * drawing folder and puts a recorder in place of the message boxes, so a test can read the texts a
 * user would have seen. A test first writes the layer list and stored assignment it needs, then
 * builds the form and calls FormShow, which loads them and in automatic mode has already written
 * or refused on return. Later tests exercise the cell mask alone, the built program as a process,
 * and real converter output.
 */
#include "autochain/editor/CellEditors.h"
#include "autochain/editor/TFrAuswahl.h"

#include "autochain/common/AssignmentEditing.h"
#include "autochain/common/ChainFiles.h"
#include "outside/dxfconvert/DxfConvert.h"
#include "platform/host_services.h"
#include "platform/process.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using chain::AssignmentRow;

namespace {

// QApplication keeps a reference to argc and uses argv for its whole life, so these stand at
// namespace scope and not in a function.
int argc = 1;
char arg0[] = "editor_tests";
char* argv[] = {arg0, nullptr};

// Qt allows one application object per process. It is made on first use and never deleted, so it
// outlives the widgets of the tests that share it.
QApplication& app() {
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Read as raw bytes, so line ends and encoding count in the comparison too.
std::string golden(const std::string& name) { return platform::readFileBytes(fs::path(TEST_DATA_DIR) / name); }

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;
    // Returning false passes the event on, so counting does not change how the watched widget
    // behaves.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shows;
        return false;
    }
};

class EditorTest : public ::testing::Test {
protected:
    // The application must exist before a test builds a widget, hence app() comes first.
    void SetUp() override {
        app();
        // Process id and test name keep test programs running side by side out of each other's
        // folders.
        root = fs::temp_directory_path() / ("editor_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an aborted run with the same process id would make copy_file below throw,
        // since it does not overwrite.
        fs::remove_all(root);
        fs::create_directories(root / "prog" / "data");
        fs::create_directories(root / "draw");
        fs::copy_file(fs::path(TEST_DATA_DIR) / "isomat.ini", root / "prog" / "isomat.ini");
        // Not a real drawing: the tests need only its path, from which the name of the INI file
        // beside it follows.
        std::ofstream(root / "draw" / "Schnitt.dxf") << "drawing\n";
        platform::setHostServices(&host);
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, so it is taken out of service
        // first; otherwise the global pointer would dangle.
        platform::setHostServices(nullptr);
        fs::remove_all(root);
    }
    std::string prog() const { return (root / "prog").string() + "/"; }
    std::string dxf() const { return (root / "draw" / "Schnitt.dxf").string(); }
    std::string storedIni() const { return (root / "draw" / "Schnitt.ini").string(); }
    // One file per program folder, whichever drawing is edited, while storedIni() lies beside its
    // drawing.
    fs::path assignIni() const { return root / "prog" / "data" / "zuordnung.ini"; }

    // A failing ASSERT leaves only this helper, not the calling test, which then goes on without
    // the file. The same holds for stored().
    void layerList(const std::vector<chain::LayerListEntry>& entries) const {
        ASSERT_TRUE(chain::writeLayerList((root / "prog" / "data" / "layers.ini").string(), entries));
    }
    // Air points, temperatures and the single extra point are the same in every test; only the
    // rows vary.
    void stored(const std::vector<AssignmentRow>& rows) const {
        chain::StoredAssignment s;
        s.rows = rows;
        s.air = {"10", "0", "200", "150"};
        s.tempAussen = "-10";
        s.tempInnen = "20";
        s.points = {{"12.5", "30"}};
        ASSERT_TRUE(chain::writeStoredAssignment(storedIni(), s));
    }
    // Texts come in the order they were raised and pile up until host.clear(), so a test that
    // checks a second batch clears first.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& c : host.callsOf("messageBox")) out.push_back(c.message.text);
        return out;
    }

    fs::path root;
    platform::RecordingHostServices host;
};

// Opens the cell's editor, lets `edit` work on it and commits it with the Return key.
template <typename Editor, typename Fn>
void editCell(QTableWidget* grid, int row, int col, Fn edit) {
    grid->setCurrentCell(row, col);
    grid->editItem(grid->item(row, col));
    Editor* editor = nullptr; // closed editors linger hidden until their deferred deletion
    // The visible editor is the one just opened. An editor of another type than Editor is not
    // found, and the check below then fails.
    for (Editor* e : grid->viewport()->findChildren<Editor*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    edit(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's delegates commit on Return through a queued call, so the cell holds its new text only
    // after the events have run.
    QApplication::processEvents();
}

// Emptying the field and putting the caret at 0 makes the keys fill the mask from its first place,
// whatever the cell held before.
void typeDecimal(QTableWidget* grid, int row, int col, const char* keys) {
    editCell<QLineEdit>(grid, row, col, [&](QLineEdit* e) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
        QTest::keyClicks(e, keys);
    });
}

void choose(QTableWidget* grid, int row, int col, const char* text) {
    editCell<QComboBox>(grid, row, col, [&](QComboBox* box) {
        // The text must match an entry exactly. If it is missing, the assertion leaves only this
        // lambda, and editCell still sends Return with the old choice.
        const int i = box->findText(QString::fromUtf8(text));
        ASSERT_GE(i, 0) << text;
        box->setCurrentIndex(i);
    });
}

std::vector<std::string> column(const TFrAuswahl& f, int c) {
    std::vector<std::string> out;
    // Row 0 is skipped, so index i of the result is grid row i + 1: column(form, 3)[3] is the cell
    // in row 4. Every row read needs an item in that column.
    for (int r = 1; r < f.Grid->rowCount(); ++r) out.push_back(f.Grid->item(r, c)->text().toStdString());
    return out;
}

using Strings = std::vector<std::string>;

} // namespace

TEST_F(EditorTest, InteractiveEditingThroughTheGridWritesTheExactFiles) {
    // Covers each way of merging: ALU is in both lists, OLD is only stored, GLAS meets the stored
    // "glas" in spite of its case, and NEU is only in the layer list. TALU_ZRAHMEN gives the frame
    // colour and gets no row.
    layerList({{"TALU_ZRAHMEN", "7"}, {"ALU", "3"}, {"GLAS", "5"}, {"NEU", "2"}});
    stored({{"ALU", "3", "Aluminium", "160", "0.9", "Feststoff"},
            {"OLD", "1", "Holz", "0.13", "0.9", "Feststoff"},
            {"glas", "5", std::string(chain::kUserDefinedMaterial), "1", "0.8", "Gas"}});

    TFrAuswahl form({QString::fromStdString(dxf())}, prog());
    form.FormShow();
    form.show();
    EXPECT_FALSE(form.FAutoMode);
    EXPECT_EQ(form.FDrawingIni, storedIni());
    EXPECT_EQ(form.FFrameColor, "7");
    // Counts the listed layers without the frame, 4 - 1 = 3, and not the grid rows, of which there
    // are four because OLD is kept.
    EXPECT_EQ(form.FLayerCount, 3);
    // stored rows first (the stale one included), then the new layer with empty cells
    EXPECT_EQ(column(form, 0), (Strings{"ALU", "OLD", "glas", "NEU"}));
    EXPECT_EQ(column(form, 2), (Strings{"Aluminium", "Holz", "benutzerdefiniert..", ""}));
    EXPECT_EQ(form.Grid->currentRow(), 1);
    // The caption row and the one stored point; its 12.5 is shown with two decimals.
    EXPECT_EQ(form.SGoft->rowCount(), 2);
    EXPECT_EQ(form.SGoft->item(1, 0)->text().toStdString(), "12.50");

    // The empty cells of NEU stop the writing, and the form stays open for another try.
    form.BtOK->click();
    EXPECT_EQ(messages(), Strings{"Es sind noch nicht alle Layer/Farb-Kombinationen mit korrekten Werten gefüllt!"});
    EXPECT_FALSE(fs::exists(assignIni()));
    EXPECT_EQ(form.outcome(), TFrAuswahl::Outcome::Running);

    choose(form.Grid, 4, 2, "Dämmung 035");
    typeDecimal(form.Grid, 4, 3, "0,035"); // the comma typed goes to the decimal point
    typeDecimal(form.Grid, 4, 4, "0,9");
    choose(form.Grid, 4, 5, "Luft");
    EXPECT_EQ(column(form, 3)[3], "0.035");
    EXPECT_EQ(column(form, 4)[3], "0.9");

    // move the new row above glas; the files follow the table order
    form.Grid->setCurrentCell(4, 0);
    // Called directly to bring the two move buttons in line with the selected row: the last row
    // can go up but not down.
    form.GridClick();
    EXPECT_TRUE(form.btNachOben->isEnabled());
    EXPECT_FALSE(form.btNachUnten->isEnabled());
    form.btNachObenClick();
    // The selection moves along with the row, so a further click would move the same row again.
    EXPECT_EQ(form.Grid->currentRow(), 3);
    EXPECT_EQ(column(form, 0), (Strings{"ALU", "OLD", "NEU", "glas"}));

    // Decimal commas outside the masked cells pass the check too; how they are written is settled
    // by the file comparison below.
    form.EinnenLuftTemp->setText("20,5");
    form.SGoft->setItem(1, 1, new QTableWidgetItem("30,25"));
    form.BtOK->click();
    EXPECT_EQ(form.outcome(), TFrAuswahl::Outcome::Written);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(platform::readFileBytes(assignIni()), golden("interactive_zuordnung.ini"));
    EXPECT_EQ(platform::readFileBytes(storedIni()), golden("interactive_stored.ini"));
}

TEST_F(EditorTest, AutomaticModeWritesWithoutShowingAnythingAndRenamesTheFrame) {
    layerList({{"TALU_ZRAHMEN", "3"}, {"ALU", "3"}, {"GLAS", "5"}});
    // The lower-case "feststoff" passes the check as well, since the outcome below is Written.
    stored({{"ALU", "3", "Aluminium", "160", "0.9", "Feststoff"}, {"GLAS", "5", "Glas", "1", "0.837", "feststoff"}});
    // Two frame drawings: 3 has a free target name and is renamed, 9 meets an existing target and
    // stays.
    std::ofstream(root / "prog" / "data" / "TALU_ZRAHMEN3.dxf") << "frame";
    std::ofstream(root / "prog" / "data" / "TALU_ZRAHMEN9.dxf") << "old";
    std::ofstream(root / "prog" / "data" / "TARNIX_DRAWINGFRAME9.dxf") << "keep";

    TFrAuswahl form({QString::fromStdString(dxf()), "1"}, prog());
    // Installed before FormShow, so that even a brief showing of the window would be counted.
    ShowCounter shows;
    form.installEventFilter(&shows);
    form.FormShow();
    EXPECT_TRUE(form.FAutoMode);
    EXPECT_EQ(form.outcome(), TFrAuswahl::Outcome::Written);
    EXPECT_EQ(shows.shows, 0);
    // Other calls to the host are allowed here, a message box is not.
    EXPECT_TRUE(host.calls().empty() || messages().empty());
    EXPECT_EQ(platform::readFileBytes(assignIni()), golden("auto_zuordnung.ini"));
    EXPECT_EQ(platform::readFileBytes(storedIni()), golden("auto_stored.ini")); // points as shown
    EXPECT_TRUE(fs::exists(root / "prog" / "data" / "TARNIX_DRAWINGFRAME3.dxf"));
    EXPECT_FALSE(fs::exists(root / "prog" / "data" / "TALU_ZRAHMEN3.dxf"));
    // as on Windows, an existing target is not replaced
    EXPECT_EQ(platform::readFileBytes(root / "prog" / "data" / "TARNIX_DRAWINGFRAME9.dxf"), "keep");
    EXPECT_TRUE(fs::exists(root / "prog" / "data" / "TALU_ZRAHMEN9.dxf"));
}

TEST_F(EditorTest, AutomaticModeWithAFaultWritesNothingAndWaitsForTheUser) {
    layerList({{"ALU", "3"}, {"GLAS", "5"}});
    stored({{"ALU", "3", "Aluminium", "", "0.9", "Feststoff"}, {"GLAS", "5", "Glas", "1", "0.837", "feststoff"}});
    TFrAuswahl form({QString::fromStdString(dxf()), "1"}, prog());
    form.FormShow();
    EXPECT_EQ(form.outcome(), TFrAuswahl::Outcome::Running);
    EXPECT_TRUE(form.autoCheckFailed());
    EXPECT_EQ(messages(), Strings{"Es sind noch nicht alle Layer/Farb-Kombinationen mit korrekten Werten gefüllt!"});
    EXPECT_FALSE(fs::exists(assignIni()));

    // a negative or unreadable air point is refused as well
    host.clear();
    // Fills the gap that stopped the first check, so that the check of the air points is reached.
    form.Grid->item(1, 3)->setText("160");
    form.aussenx->setText("-1");
    form.BtOKClick();
    // The second character is the letter O, not a zero, so the text is no number.
    form.aussenx->setText("1O");
    form.BtOKClick();
    EXPECT_EQ(messages(), (Strings{"Die Koordinaten für Innen-/Aussenluft dürfen nicht negativ sein !",
                                   "'1O' ist kein gültiger Gleitkommawert"}));
    EXPECT_FALSE(fs::exists(assignIni()));
}

TEST_F(EditorTest, WithoutALayerListTheStoredAssignmentIsNeverShortened) {
    stored({{"ALU", "3", "Aluminium", "160", "0.9", "Feststoff"}, {"GLAS", "5", "Glas", "1", "0.837", "feststoff"}});
    const std::string before = platform::readFileBytes(storedIni());
    TFrAuswahl form({QString::fromStdString(dxf()), "1"}, prog());
    form.FormShow();
    EXPECT_EQ(form.FLayerCount, 0);
    EXPECT_EQ(form.outcome(), TFrAuswahl::Outcome::Running);
    // An assertion and not an expectation, because the next check reads messages()[0].
    ASSERT_EQ(messages().size(), 1u);
    // the path as the user's system writes it
    EXPECT_NE(messages()[0].find("data/layers.ini fehlt oder ist leer"), std::string::npos) << messages()[0];
    EXPECT_EQ(platform::readFileBytes(storedIni()), before);
    EXPECT_FALSE(fs::exists(assignIni()));
}

TEST_F(EditorTest, ModesMaterialsAndUpdateFromTheMaterialList) {
    layerList({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    // Only "1" switches to automatic mode; with "2" the form stays interactive.
    TFrAuswahl form({QString::fromStdString(dxf()), "2"}, prog());
    form.FormShow();
    EXPECT_FALSE(form.FAutoMode);
    EXPECT_EQ(form.outcome(), TFrAuswahl::Outcome::Running);
    EXPECT_EQ(column(form, 0), (Strings{"A", "B", "C"}));
    // one of two names that differ in case only; the user-defined entry first
    EXPECT_EQ(form.CMaterial->items(),
              (QStringList{"benutzerdefiniert..", "Aluminium", "Dämmung 035", "Glas", "Luft ruhend"}));

    form.Grid->item(1, 2)->setText("Aluminium");
    form.Grid->item(2, 2)->setText("benutzerdefiniert..");
    form.Grid->item(3, 2)->setText("aluminium"); // the look-up keeps case
    // Row 1 is found in the material list and filled. Row 2 is user-defined and row 3 differs in
    // case, so both keep their empty values.
    form.BtAktualisierenClick();
    EXPECT_EQ(column(form, 3), (Strings{"160", "", ""}));
    EXPECT_EQ(column(form, 4), (Strings{"0.3", "", ""}));
    EXPECT_EQ(column(form, 5), (Strings{"Feststoff", "", ""}));

    form.BtAbbrechenClick();
    EXPECT_EQ(form.outcome(), TFrAuswahl::Outcome::Aborted);
    EXPECT_FALSE(fs::exists(assignIni()));
}

// Runs without the fixture, so it has to create the application itself.
TEST(MaskCellEditor, MasksAndEmptyCell) {
    app();
    QTableWidget grid(2, 1);
    // Three places before and three after the point, as the display "12_.5__" below shows.
    MaskCellEditor mask(3, 3);
    grid.setItemDelegateForColumn(0, &mask);
    grid.setItem(0, 0, new QTableWidgetItem("0.9"));
    grid.setItem(1, 0, new QTableWidgetItem("12.5"));
    grid.show();
    // an edit left without figures keeps just the point
    editCell<QLineEdit>(&grid, 0, 0, [](QLineEdit* e) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    });
    EXPECT_EQ(grid.item(0, 0)->text().toStdString(), ".");
    // the stored figures stand in their places; letters are not taken
    editCell<QLineEdit>(&grid, 1, 0, [](QLineEdit* e) {
        EXPECT_EQ(e->displayText().toStdString(), "12_.5__");
        // Position 5 is the first blank after the 5 in "12_.5__". The x is refused, the 7 lands
        // there, and the unused blanks drop out of the text: "12.57".
        e->setCursorPosition(5);
        QTest::keyClicks(e, "x7");
    });
    EXPECT_EQ(grid.item(1, 0)->text().toStdString(), "12.57");
}

// Without a display the program ends by itself in both outcomes: written (0), or a failed check
// on the error stream (1) in place of a window nobody can answer.
TEST_F(EditorTest, ProgramInAutomaticModeEndsByItself) {
    layerList({{"ALU", "3"}});
    // The program is given no program folder on its command line; run from this copy, it works on
    // the test's data.
    fs::copy_file(EDITOR_PROGRAM, root / "prog" / "TarnixAutoEditor");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path err = root / "err.txt";
    // sh hands the words after the script over as $0, $1 and $2, so the paths need no quoting of
    // their own. The lone 1 asks for automatic mode, and the error stream goes to err.txt.
    const std::vector<std::string> args{"-c", "\"$0\" \"$1\" 1 2> \"$2\"", (root / "prog" / "TarnixAutoEditor").string(),
                                        dxf(), err.string()};

    stored({{"ALU", "3", "Aluminium", "", "0.9", "Feststoff"}});
    // A program waiting at its window would run into the 60 s limit and show up as timedOut.
    platform::ProcessRun run = platform::runProcessAndWait("sh", args, {}, 60 * 1000);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1) << run.error;
    const std::string message = platform::readFileBytes(err);
    EXPECT_NE(message.find("Es sind noch nicht alle Layer/Farb-Kombinationen mit korrekten Werten gefüllt!"),
              std::string::npos) << message;
    EXPECT_FALSE(fs::exists(assignIni()));

    // Only the missing value 160 is added, so the different exit code comes from the check alone.
    stored({{"ALU", "3", "Aluminium", "160", "0.9", "Feststoff"}});
    run = platform::runProcessAndWait("sh", args, {}, 60 * 1000);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(fs::exists(assignIni()));
}

// The converter's output through the editor: every drawing the assignment names is in the work
// folder and is one the thermal program's run accepts.
TEST_F(EditorTest, ConverterOutputThroughTheAutomaticEditor) {
    // The converter also leaves the layer list in the data folder, so layerList() is not called
    // here.
    const dxfconvert::SplitResult split = dxfconvert::convertDrawing(CONVERTER_FIXTURE, (root / "prog" / "data").string());
    ASSERT_TRUE(split.ok) << split.error;
    // A row stands for a pair of layer and colour: ALU occurs twice, with colours 3 and 4.
    stored({{"ALU", "3", "Aluminium", "160", "0.9", "Feststoff"},
            {"ALU", "4", "Aluminium", "160", "0.9", "Feststoff"},
            {"DAEMMUNG", "5", "Dämmung 035", "0.035", "0.9", "Feststoff"},
            {"BLK", "6", std::string(chain::kUserDefinedMaterial), "50", "0.3", "Feststoff"}});
    TFrAuswahl form({QString::fromStdString(dxf()), "1"}, prog());
    form.FormShow();
    ASSERT_EQ(form.outcome(), TFrAuswahl::Outcome::Written) << form.lastMessage();

    chain::RunAssignment run;
    ASSERT_TRUE(chain::readRunAssignment(assignIni().string(), run));
    // The four rows and the frame, which comes first.
    ASSERT_EQ(run.layers.size(), 5u);
    EXPECT_EQ(run.layers[0].file, "TARNIX_DRAWINGFRAME1.dxf");
    for (const chain::RunLayer& layer : run.layers) {
        // Joined with a backslash as the launcher does for its work folder; resolvePath turns it
        // into a native path.
        const fs::path file = platform::resolvePath((root / "prog" / "data").string() + "\\" + layer.file);
        ASSERT_TRUE(fs::is_regular_file(file)) << layer.file;
        EXPECT_TRUE(chain::isConverterDrawing(platform::readFileBytes(file))) << layer.file;
    }
}
