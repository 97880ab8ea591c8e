// The result-check window: its two groups, the columns of the original project and of the check
// run with the note under the latter, the verdict, and every text translated by its own key.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <fstream>
#include <string>

#include "platform/codepage.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/tests/support/program_folder.h"
#include "thermal/ui/app/result_check_window.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

namespace {

QGroupBox* Group(QWidget& w, const QString& title) {
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
        if (g->title() == title) return g;
    return nullptr;
}

// The text of the label at (row, column) of the details table; "" when the cell is empty.
std::string Cell(QGroupBox* details, int row, int column) {
    auto* grid = qobject_cast<QGridLayout*>(details->layout());
    if (!grid) return "<no table>";
    QLayoutItem* item = grid->itemAtPosition(row, column);
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label ? label->text().trimmed().toStdString() : std::string();
}

TEST(ResultCheckWindow, ShowsBothGroupsWithTheColumnsOfBothRuns) {
    modal_script::TestApplication();
    struct Case {
        double abweichung;
        const char* prozent;
        const char* urteil;
    };
    for (const Case c : {Case{0.02, "2.00    ", "Ergebnis OK"}, Case{0.0201, "2.01    ", "Projekt sollte überprüft werden"}}) {
        SCOPED_TRACE(c.prozent);
        const CrechnenCheck check(c.abweichung, 10.25, 10.4561, 0.001, 0.0003, 0.0001, 0.00003, 0, 1);
        CrechnenCheckWindow w(check);
        EXPECT_EQ(w.windowTitle(), "Rechnen mit Ergebnis-Check");
        QGroupBox* vergleich = Group(w, "Ergebnis der Vergleichsrechnung");
        QGroupBox* details = Group(w, "Details");
        ASSERT_TRUE(vergleich && details);
        auto* edit = vergleich->findChild<QLineEdit*>("599");
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->text().toStdString(), c.prozent);
        ASSERT_NE(vergleich->findChild<QLabel*>("745"), nullptr);
        EXPECT_EQ(vergleich->findChild<QLabel*>("745")->text().toStdString(), c.urteil);
        EXPECT_EQ(Cell(details, 0, 1), "Originalprojekt");
        EXPECT_EQ(Cell(details, 0, 2), "Ergebnis-Check");
        // the values as "%-8.3f" gives them (a text's padding is trimmed by the translation step)
        const char* rows[4][3] = {{"Waermestrom (W/m)", "10.250", "10.456"},
                                  {"Autorelax", "", "X"},
                                  {"Konvergenzanforderung dT (1/10 ³  °C)", "0.100", "0.030"},
                                  {"Konvergenzanforderung dQ (%)", "0.100", "0.030"}};
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(Cell(details, r + 1, col), rows[r][col]) << r << "," << col;
        EXPECT_EQ(details->findChild<QLabel*>("746")->text().trimmed(), "10.250");
        EXPECT_EQ(details->findChild<QLabel*>("749")->text(), "X");
        // the note says how the check run's grid was made, under its column
        EXPECT_EQ(Cell(details, 5, 2), "Minimalgitter + smart splitten (n=50)");
    }
}

// Each text is its own key of the language file: the column heads and the row labels translate.
TEST(ResultCheckWindow, EveryTextTranslatesByItsOwnKey) {
    modal_script::TestApplication();
    ProgramFolder folder("result_check");
    SetLanguageProgramArgument(folder.dir + "tarnix2");
    std::ofstream(folder.dir + "sprache.ini") << "[Sprachen]\r\naktuelleSprache=English\r\nEnglish=english.lng\r\n";
    std::ofstream(folder.dir + "english.lng", std::ios::binary) << platform::utf8ToCp1252(
        "[Texte]\r\nRechnen mit Ergebnis-Check=Calculation with result check\r\n"
        "Ergebnis der Vergleichsrechnung=Result of the comparison\r\nDetails=Details\r\n"
        "Originalprojekt=Original project\r\nErgebnis-Check=Result check\r\nWaermestrom (W/m)=Heat flow (W/m)\r\n"
        "Abweichung Wärmestrom=Deviation of the heat flow\r\nErgebnis OK=Result OK\r\n");
    const CrechnenCheck check(0.01, 10, 10.1, 0.001, 0.0003, 0.0001, 0.00003, 1, 1);
    CrechnenCheckWindow w(check);
    SetLanguageProgramArgument("");
    EXPECT_EQ(w.windowTitle(), "Calculation with result check");
    QGroupBox* details = Group(w, "Details");
    ASSERT_NE(Group(w, "Result of the comparison"), nullptr);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(Cell(details, 0, 1), "Original project");
    EXPECT_EQ(Cell(details, 0, 2), "Result check");
    EXPECT_EQ(Cell(details, 1, 0), "Heat flow (W/m)");
    EXPECT_EQ(w.findChild<QLabel*>("745")->text(), "Result OK");
    QStringList texts;
    for (QLabel* l : w.findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Deviation of the heat flow")) << texts.join("|").toStdString();
}

} // namespace
