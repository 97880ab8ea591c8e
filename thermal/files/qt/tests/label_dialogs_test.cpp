/*
 * Drives the manual label dialog and the label list through their real widgets. Two tests build a
 * CDlgBeschriftung from a temperature, a pressure and a name, run OnInitDialog and compare what
 * the fields show. The third fills the document's label table and works through the list, with the
 * m_RunEditDialog callback taking the place of the modal edit window so that nothing blocks. The
 * fixture calls app() first, since widgets need an application.
 */
#include "thermal/model/qt/DlgBeschriftung.h"

#include "thermal/files/tests/project_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace tarnix::files::testing;

namespace {

void app()
{
    // Static because QApplication holds on to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "files_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Clicks a content box as the user would, so that its handler sees the new state.
void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

class LabelDialogs : public ProjectTest {
protected:
    void SetUp() override
    {
        app();
        ProjectTest::SetUp();
    }
};

} // namespace

TEST_F(LabelDialogs, ContentBoxesComposeTheText)
{
    CDlgBeschriftung dlg(20.0, 1234.4, "Beton", doc->m_pLogFontBeschriftung.get());
    dlg.OnInitDialog();
    // The title depends on the label text: it is empty here, while the next test presets one and
    // gets the title for changing.
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Manuelle Beschriftung einfuegen");
    // The displays are padded: the temperature has two decimals and two trailing blanks, and the
    // pressure is right-aligned to eight characters, so 1234.4 shows as four blanks and "1234".
    EXPECT_EQ(dlg.m_pTempAnzeige->text().toStdString(), "20.00  ");
    EXPECT_EQ(dlg.m_pDruckAnzeige->text().toStdString(), "    1234");
    // Shown before the clicks so that the boxes are laid out and click() can aim by their height.
    dlg.show();
    click(dlg.m_pTemperatur);
    EXPECT_EQ(dlg.m_pText->text().toStdString(), "20.00°C");
    click(dlg.m_pNameBox);
    EXPECT_EQ(dlg.m_pText->text().toStdString(), "20.00°C;Beton");
    // Parts are appended in the order of the clicks, not in the order of the boxes, so the
    // pressure follows the name.
    click(dlg.m_pPartialdruck);
    EXPECT_EQ(dlg.m_pText->text().toStdString(), "20.00°C;Beton;1234Pa");
    // The second click unticks the box, and the name goes together with the semicolon before it.
    click(dlg.m_pNameBox);
    EXPECT_EQ(dlg.m_pText->text().toStdString(), "20.00°C;1234Pa");
    // The first part has no semicolon before it, so the one behind it stays in the text.
    click(dlg.m_pTemperatur);
    EXPECT_EQ(dlg.m_pText->text().toStdString(), ";1234Pa");

    // A part already in the text (also inside a word) is not added again.
    dlg.m_pText->setText("Betonwand");
    // The box was unticked above, so this click ticks it again and the handler looks for "Beton"
    // in the replaced text.
    click(dlg.m_pNameBox);
    EXPECT_EQ(dlg.m_pText->text().toStdString(), "Betonwand");
    EXPECT_EQ(CDlgBeschriftung::OhneLeerzeichen("20.00  "), "20.00");
}

TEST_F(LabelDialogs, SmallPressuresAndTheHeatOnlyEdition)
{
    CDlgBeschriftung dlg(-3.456, 0.5, "Luft", nullptr);
    dlg.m_strText = "vorhanden";
    // Set before OnInitDialog, so that the dialog is initialised for the heat-only edition.
    g_moistureEdition = 0;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Manuelle Beschriftung Aendern");
    EXPECT_EQ(dlg.m_pDruckAnzeige->text().toStdString(), "       0");
    EXPECT_EQ(dlg.m_pTempAnzeige->text().toStdString(), "-3.46  ");
    // isVisible() is false for any child of a hidden window, so the checks below mean something
    // only after show().
    dlg.show();
    EXPECT_FALSE(dlg.m_pPartialdruck->isVisible());
    EXPECT_FALSE(dlg.m_pDruckAnzeige->isVisible());
    EXPECT_TRUE(dlg.m_pTemperatur->isVisible());

    // With an empty name the temperature display stays empty too, although 20 degrees are passed.
    CDlgBeschriftung leer(20, 0, "", nullptr);
    leer.OnInitDialog();
    EXPECT_TRUE(leer.m_pTempAnzeige->text().isEmpty());
    EXPECT_TRUE(leer.m_pName->text().isEmpty());
}

TEST_F(LabelDialogs, ListEditsDeletesAndIgnoresEscape)
{
    LOGFONT f = DefaultLogFont("Arial");
    // Colours are COLORREF values with blue in the high byte: 0xFF0000 is blue here, and 0x00FF00
    // below is green.
    doc->m_Texte.AddText(2, 3, 500, 600, 1, 0, "eins", 0xFF0000, &f, 0, 1, 18.5, "Holz");
    doc->m_Texte.AddText(4, 5, 700, 800, 0, 1, "zwei", 0, &f, 0, 0, 0, "");
    doc->m_Texte.AddText(6, 7, 900, 100, 0, 0, "drei", 0x00FF00, &f, 0, 0, 0, "");
    CBESCHRIFTUNGLOESCHEN list(nullptr, doc.get());
    list.OnInitDialog();
    ASSERT_EQ(list.m_pListe->count(), 3);
    EXPECT_EQ(list.m_pListe->currentRow(), 0);

    // Edit the first label: position and anchor stay, blue stays blue.
    list.m_RunEditDialog = [](CDlgBeschriftung& d) {
        // The callback does what the modal run would do: fill the controls, change them, and move
        // them back into the members with DoDataExchange(true). Accepted then makes OnAendern
        // store the result.
        d.OnInitDialog();
        EXPECT_EQ(d.m_pName->text().toStdString(), "Holz");
        EXPECT_TRUE(d.m_pFarbe[2]->isChecked());
        d.m_pText->setText("eins neu");
        d.DoDataExchange(true);
        return int(QDialog::Accepted);
    };
    list.OnAendern();
    EXPECT_EQ(doc->m_Texte.GetTextString(0), "eins neu");
    EXPECT_EQ(doc->m_Texte.GetTextFarbe(0), 0xFF0000);
    EXPECT_EQ(doc->m_Texte.GetTextSpalte(0), 2);
    EXPECT_EQ(doc->m_Texte.GetTextPosY(0), 600);
    EXPECT_EQ(list.m_pListe->item(0)->text().toStdString(), "eins neu");

    // A colour none of the buttons stands for is kept.
    list.m_pListe->setCurrentRow(2);
    list.m_RunEditDialog = [](CDlgBeschriftung& d) {
        d.OnInitDialog();
        // Nothing is edited, so any change of the green would come from the exchange with the
        // colour buttons.
        d.DoDataExchange(true);
        return int(QDialog::Accepted);
    };
    list.OnAendern();
    EXPECT_EQ(doc->m_Texte.GetTextFarbe(2), 0x00FF00);
    EXPECT_EQ(list.m_pListe->currentRow(), 2);

    list.m_pListe->setCurrentRow(1);
    // Deleting the middle label moves "drei" from index 1... to keep in step, the list selects its
    // first row again.
    list.OnLoeschen();
    EXPECT_EQ(doc->m_Texte.GetSize(), 2);
    EXPECT_EQ(doc->m_Texte.GetTextString(1), "drei");
    EXPECT_EQ(list.m_pListe->currentRow(), 0);

    list.show();
    // Esc would close an ordinary QDialog; this list must stay open.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_TRUE(list.isVisible());
    list.OnAlleLoeschen();
    EXPECT_EQ(doc->m_Texte.GetSize(), 0);
    EXPECT_EQ(list.m_pListe->count(), 0);
}
