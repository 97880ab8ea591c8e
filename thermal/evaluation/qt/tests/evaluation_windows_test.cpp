// The evaluation windows offscreen: the information windows show a cell's and a material's
// values, the Uf/psi window computes on Berechnen, the profile paints its curve, the Uw calculator
// runs through the dialog runner.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "platform/numbers.h"
#include "thermal/evaluation/qt/evaluation_windows.h"
#include "thermal/evaluation/tests/support/evaluation_view.h"
#include "thermal/evaluation/word_report.h"
#include "thermal/model/Constants.h"
#include "platform/winpath.h"
#include <filesystem>
#include "thermal/model/Vapour.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

using testing_support::Project;
using testing_support::RecordingEvaluationView;
using modal_script::Child;

namespace {

// Three columns by four rows: row 0 is outside air, rows 1 and 2 are stone and row 3 is inside
// air. The heat calculation runs in SetUp, so each test starts from solved cell temperatures.
struct Wall : ::testing::Test {
    std::unique_ptr<Project> p;
    int out = 0, s = 0, in = 0;
    void SetUp() override {
        // Qt needs the application object before any widget is constructed.
        modal_script::TestApplication();
        p = std::make_unique<Project>(std::vector<double>{10, 20, 10}, std::vector<double>{5, 10, 10, 5});
        out = p->Air("aussen", 0.04, 0.0);
        s = p->Solid("Stein", 0.5, 10.0, 0.9, 12.0);
        in = p->Air("innen", 0.13, 20.0);
        // The arguments are first row, first column, last row, last column, then the material.
        p->Paint(0, 0, 0, 2, out);
        p->Paint(1, 0, 2, 2, s);
        p->Paint(3, 0, 3, 2, in);
        RecordingEvaluationView view(p->doc);
        solver::OnStart(&p->doc, view);
        testing_support::RunHeat();
    }
    // Column and row go into parallel lists. Both are emptied first, so exactly one cell is
    // selected afterwards.
    void Select(int column, int row) {
        p->doc.m_SelSpalten.RemoveAll();
        p->doc.m_SelZeilen.RemoveAll();
        p->doc.m_SelSpalten.Add(static_cast<uint16_t>(column));
        p->doc.m_SelZeilen.Add(static_cast<uint16_t>(row));
    }
    // Tries an edit field first, then a label, since both carry their id in decimal as object
    // name. An id found as neither fails the test but lets it run on with an empty string.
    static QString Text(QWidget* w, int id) {
        if (auto* e = w->findChild<QLineEdit*>(QString::number(id))) return e->text();
        if (auto* l = w->findChild<QLabel*>(QString::number(id))) return l->text();
        ADD_FAILURE() << id;
        return {};
    }
};

TEST_F(Wall, CellInformationWindowShowsTheSelectedCell) {
    Select(1, 2);
    CZELLEINFOWindow w(std::make_unique<CZELLEINFO>(&p->doc));
    w.show();
    EXPECT_EQ(Text(&w, CZELLEINFO::kName), "Stein");
    // The result arrays are indexed by row, then column, the reverse of Select(1, 2).
    EXPECT_EQ(Text(&w, CZELLEINFO::kT).toStdString(), platform::formatC("%-7.3f", g_CellTemperature[2][1]));
    // The format pads on the right to seven characters, so 0.5 becomes "0.500" and two blanks.
    EXPECT_EQ(Text(&w, CZELLEINFO::kLx), "0.500  ");
    EXPECT_EQ(Text(&w, CZELLEINFO::kCaptionX), "Lx");
    EXPECT_EQ(Text(&w, CZELLEINFO::kUnitY), "W/mK");
    EXPECT_TRUE(w.windowTitle().startsWith("S1Z2"));
    // another cell after a selection change
    Select(2, 0);
    w.Refresh();
    EXPECT_EQ(Text(&w, CZELLEINFO::kName), "aussen");
    EXPECT_EQ(Text(&w, CZELLEINFO::kCaptionX), "Rx");
    EXPECT_EQ(Text(&w, CZELLEINFO::kUnitX), "m²K/W");
    // Esc does not close it
    w.reject();
    // QDialog answers Esc with reject(), which by default hides the dialog. The window's empty
    // override keeps it open.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Wall, MoistureCellWindowShowsPressureAndMue) {
    Select(1, 1);
    // Set by hand, as SetUp runs just the heat calculation.
    g_CellPressure[1][1] = 900.0;
    CZELLEINFOWindow w(std::make_unique<CZELLENINFO_FEUCHTE>(&p->doc));
    w.show();
    EXPECT_FALSE(Child<QLineEdit>(&w, CZELLEINFO::kG)->isVisible()); // the vapour flow stays hidden
    EXPECT_EQ(Text(&w, CZELLEINFO::kPi), "  900");
    // The 12 is the last argument given to Solid in SetUp, right-aligned to seven characters.
    EXPECT_EQ(Text(&w, CZELLEINFO::kMue), "     12");
    EXPECT_EQ(Text(&w, CZELLEINFO::kPsat).toStdString(),
              platform::formatC("%5.0f", Saettigungsdampfdruck(g_CellTemperature[1][1])));
}

TEST_F(Wall, MaterialListWindowByNumberAndByName) {
    // Areas and heat flows are stored per material, so both have to be computed before the list is
    // filled.
    p->doc.RechneMaterialFlaechen();
    p->doc.RechneMaterialQ();
    // Declared before the window, which keeps a reference to it, so that the window is destroyed
    // first.
    CMATINFO logic;
    std::unique_ptr<QDialog> w(EvaluationDialogRunner::CreateWindow(logic, nullptr));
    auto* list = Child<QListWidget>(w.get(), CMATINFO::kListe);
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(0)->text().contains("aussen"));
    EXPECT_TRUE(list->item(1)->text().contains("Stein"));
    // The stone is 10 + 20 + 10 = 40 mm wide and 10 + 10 = 20 mm high, which gives 800.00 in the
    // list.
    const std::string area = platform::formatC("%12.2f", 40.0 * 20.0);
    EXPECT_TRUE(list->item(1)->text().toStdString().find(area) != std::string::npos) << list->item(1)->text().toStdString();
    w->show();
    modal_script::Click(w.get(), CMATINFO::kNachNamen);
    ASSERT_EQ(list->count(), 3);
    // Sorted by name, a line begins with the name itself, whereas by number it begins with the
    // number. Hence startsWith here and contains above.
    EXPECT_TRUE(list->item(0)->text().startsWith("aussen"));
    EXPECT_TRUE(list->item(1)->text().startsWith("innen"));
    EXPECT_TRUE(Text(w.get(), CMATINFO::kKopf).startsWith("Materialname"));
}

TEST_F(Wall, UfPsiWindowComputesOnBerechnen) {
    g_UfPsiDialogOffen = 1;
    // Held by a plain pointer because close() disposes of the window; a unique_ptr would delete it
    // a second time. The right line of column 1 lies at 10 + 20 = 30 mm, the 0.030 expected below.
    CUFPSIWindow* w = new CUFPSIWindow(std::make_unique<CUFPSI>(&p->doc, 1, 1, 0.0, 2));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Berechnung von Psi (EN 10077-2)");
    // the cell's material reaches the left edge without air there: the cut is its right line
    EXPECT_EQ(Text(w, CUFPSI::kB1), "0.030");
    // A decimal comma is accepted: "1,5" has to arrive as 1.5.
    modal_script::Type(w, CUFPSI::kU1, "1,5");
    modal_script::Type(w, CUFPSI::kU2, "0");
    modal_script::Click(w, CUFPSI::kBerechnen);
    const CUfPsiWerte& v = w->Logic().Werte();
    EXPECT_EQ(v.U1, 1.5);
    EXPECT_EQ(Text(w, CUFPSI::kPsi).toStdString(), platform::formatC("%-.5f", v.psi));
    // With U2 at 0 the second part drops out, leaving the conductance Q / dT less b1 times U1.
    EXPECT_EQ(v.psi, v.Q / v.dT - v.b1 * 1.5);
    w->close(); // deletes itself
    // The window may no longer be touched here, so the global flag is checked instead.
    EXPECT_EQ(g_UfPsiDialogOffen, 0);
}

TEST_F(Wall, UfPsiReportButtonsWriteTheReportWithTheTypedValues) {
    evaluation::SetReportOpening(false);
    const std::string ordner = platform::resolvePath(GetProgrammPfad());
    // The folder name is appended without a separator, so ordner has to end with one.
    std::filesystem::create_directories(ordner + "Vorlagen");
    docx::Document vorlage = docx::Document::CreateEmpty();
    vorlage.AppendParagraph("U1 = [Uol], Psi = [psi]");
    vorlage.Save(ordner + "Vorlagen/WordExport_Psi.docx");
    p->doc.SetPathName(ordner + "wand.f2d");
    // Removes the report of an earlier run, so that opening it below proves this click wrote it. A
    // file that does not exist is no error.
    std::filesystem::remove(ordner + "wand_Psi.docx");
    CUFPSIWindow* w = new CUFPSIWindow(std::make_unique<CUFPSI>(&p->doc, 1, 1, 0.0, 2));
    w->show();
    modal_script::Type(w, CUFPSI::kU1, "1,5");
    modal_script::Type(w, CUFPSI::kU2, "0");
    // Berechnen is not clicked before, so the report button itself has to take over the typed
    // values.
    modal_script::Click(w, CUFPSI::kWordPsi);
    const std::string text = docx::Document::Open(ordner + "wand_Psi.docx").PartXml("word/document.xml");
    std::string psi = platform::formatC("%.3f", w->Logic().Werte().psi);
    psi.replace(psi.find('.'), 1, ",");
    EXPECT_NE(text.find("U1 = 1,500, Psi = " + psi), std::string::npos) << text;
    // the template of the EN 10077 button is not there
    p->host.messages.clear();
    // The messages were cleared just before, so the single one expected comes from this click.
    modal_script::Click(w, CUFPSI::kWordPsi10077);
    ASSERT_EQ(p->host.messages.size(), 1u);
    EXPECT_NE(p->host.messages[0].find("WordExport_Psi10077.docx not found."), std::string::npos);
    w->close();
}

TEST_F(Wall, ProfileWindowPaintsTheCurve) {
    CTemperaturverlauf logic(1, 1, 1, 2, 1, &p->doc, 1, 1.5);
    std::unique_ptr<QDialog> w(EvaluationDialogRunner::CreateWindow(logic, nullptr));
    auto* win = dynamic_cast<CTemperaturverlaufWindow*>(w.get());
    ASSERT_TRUE(win);
    // The size of the drawing area decides the drawing, so it is fixed before the window is shown
    // and grabbed.
    w->resize(800, 600);
    w->show();
    EXPECT_EQ(Text(w.get(), CTemperaturverlauf::kUWert), QString::fromUtf8("U-Wert : 1.50 W/(m²*K)"));
    const QImage image = win->Zeichenflaeche()->grab().toImage();
    // Counts pure red pixels; blended shades at the edge of a line do not count.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 50);
    EXPECT_TRUE(Child<QRadioButton>(w.get(), CTemperaturverlauf::kDicke)->text().startsWith("Materialdicke"));
}

TEST_F(Wall, UwCalculatorThroughTheRunner) {
    EvaluationDialogRunner runner(nullptr, nullptr);
    // The runner is set globally but lives on this stack, so it is unset again before the test
    // ends.
    SetDialogRunner(&runner);
    QString uw;
    // Registered before DoModal, which blocks until the dialog ends. The script runs inside that
    // call, and its click on IDOK lets it return.
    modal_script::WhenShown([&](QWidget* w) {
        modal_script::Type(w, CFENSTERK::kUg, "1,1");
        modal_script::Type(w, CFENSTERK::kUf, "1.4");
        modal_script::Click(w, CFENSTERK::kBerechnen);
        uw = Text(w, CFENSTERK::kUw);
        modal_script::Click(w, IDOK);
    });
    CFENSTERK dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    SetDialogRunner(nullptr);
    // The result equals Ug, shown as 1.100; the 1.4 typed for Uf leaves no trace in it.
    EXPECT_EQ(uw.toStdString(), platform::formatC("%-.3f", 1.1));
    EXPECT_EQ(dlg.m_Ug, 1.1);
}

} // namespace
