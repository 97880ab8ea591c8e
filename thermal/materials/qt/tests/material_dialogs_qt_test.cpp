// The material dialogs offscreen: widgets over the logic classes, clicked and typed into.
#include "thermal/materials/material_browser.h"
#include "thermal/materials/material_conflict.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/materials/material_editor.h"
#include "thermal/materials/material_path_dialog.h"
#include "thermal/materials/qt/material_browser_dialog.h"
#include "thermal/materials/qt/material_dialog_runner.h"
#include "thermal/materials/qt/material_editor_dialog.h"
#include "thermal/materials/qt/material_small_dialogs.h"
#include "thermal/materials/qt/swatch.h"
#include "thermal/materials/tests/test_support.h"
#include "platform/testing/qt/dialog_script.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace testing_support;
using namespace editor_ids;

namespace {

// QApplication keeps references to argc and argv, so both live at file scope, as long as the
// application itself.
int argc = 1;
char arg0[] = "materials_qt_tests";
char* argv[] = {arg0, nullptr};

// Adds to MaterialTest the one application object and helpers that work the widgets as a user
// would, by mouse and keys. The expectations then read both the widgets and the global tables
// behind them, so a test covers the whole way from click to stored record.
class MaterialDialogsQt : public MaterialTest {
protected:
    void SetUp() override
    {
        // A process may hold only one QApplication and widgets need it, so the first test creates
        // it and the others share it.
        static QApplication* app = new QApplication(argc, argv); // never destroyed: Qt tears itself down at exit
        (void)app;
        MaterialTest::SetUp();
    }
    // Clicks near the left edge: a radio button reacts on its indicator and text, and in a wide
    // one the centre can lie beyond both.
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }
    static void Type(QWidget* w, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(w);
        edit->selectAll();
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text); // the key simulation knows ASCII only
    }
    static QString Text(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        return qobject_cast<QLabel*>(w)->text();
    }
};

} // namespace

TEST_F(MaterialDialogsQt, EditorNewGasByClicks)
{
    CMATERIALHINZUFUEGEN logic;
    materials_qt::MaterialEditorDialog dlg(logic);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "MATERIALDATENBANK          *** NEU ***");
    EXPECT_FALSE(dlg.control(Aenderbar)->isVisible());
    EXPECT_FALSE(dlg.control(Loeschen)->isEnabled());
    EXPECT_EQ(Text(dlg.control(WtkLabel[0])), QString::fromUtf8("Leitf. (0°C)"));

    // Choosing gas changes the heading and turns the tenth coefficient into an angle, so the 90
    // typed below ends up in m_WTK10.
    Click(dlg.control(Gas));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dlg.control(Gas))->isChecked());
    EXPECT_EQ(Text(dlg.control(Ueberschrift)), "Gaseigenschaften");
    EXPECT_EQ(Text(dlg.control(WtkLabel[9])), "Winkel");
    Type(dlg.control(Name), QString::fromUtf8("Argon 90 % ä"));
    // A decimal comma is accepted: "0,0162" is stored as 0.0162, and "12,5" further down as 12.5.
    Type(dlg.control(WtkEdit[0]), "0,0162");
    Type(dlg.control(WtkEdit[9]), "90");
    // A constant temperature also switches the power choice to variable, without a click on it;
    // the stored types are then 1 and 4.
    Click(dlg.control(TempKonstant));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dlg.control(LeistungVariabel))->isChecked());
    Type(dlg.control(TempKonstantEdit), "12,5");
    Click(dlg.control(Ok));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(g_DatabaseMaterials.GetSize(), 1);
    const CMATERIAL& m = *g_DatabaseMaterials.GetAt(0);
    EXPECT_EQ(m.m_Name, "Argon 90 % ä");
    EXPECT_EQ(m.m_Waermetransport.m_Typ, 4);
    EXPECT_EQ(m.m_Waermetransport.m_Wert, 0.0162);
    EXPECT_EQ(m.m_WTK10, 90.0);
    EXPECT_EQ(m.m_Temperatur.m_Typ, 1);
    EXPECT_EQ(m.m_Temperatur.m_Wert, 12.5);
    EXPECT_EQ(m.m_Waermeleistung.m_Typ, 4);
}

// Two runs over the same record: the first edits a field and leaves by Escape, the second presses
// OK without touching anything. Neither may alter the stored values, although the edit shows only
// four digits of the conductivity.
TEST_F(MaterialDialogsQt, EditorChangeUntouchedKeepsValuesAndEscapeCancels)
{
    CMATERIAL m = Solid("Holz", "Holz", 0.123456789);
    materials::AppendMaterial(g_DatabaseMaterials, m);
    // Names the record being edited. The browser's OnAendern() sets it otherwise; here no browser
    // runs.
    g_EditAlterName = "Holz";
    {
        CMATERIALAENDERN logic(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur,
                               &m.m_Waermeleistung, m.m_Farbe, materials::WtkArray(m), 1, 4);
        materials_qt::MaterialEditorDialog dlg(logic);
        dlg.show();
        // 0.123456789 is shown as 1.235e-001. If OK read that text back, the record would become
        // 0.1235, which is why the exact value is compared after the second run.
        EXPECT_EQ(Text(dlg.control(WtkEdit[0])), "1.235e-001");
        EXPECT_TRUE(dlg.control(Loeschen)->isEnabled());
        Type(dlg.control(Gruppe), "Nadelholz");
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_Gruppe, "Holz");
    }
    CMATERIALAENDERN logic(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur,
                           &m.m_Waermeleistung, m.m_Farbe, materials::WtkArray(m), 1, 4);
    materials_qt::MaterialEditorDialog dlg(logic);
    dlg.show();
    Click(dlg.control(Ok));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_Waermetransport.m_Wert, 0.123456789);
    EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_WTK2, 0.0001);
}

TEST_F(MaterialDialogsQt, EditorSwatchesPaint)
{
    // The colour is given both here and as an argument, so the test holds whichever of the two the
    // editor reads. RGB(0, 0, 255) is 0x00FF0000 as a COLORREF; a swatch that mixed up the byte
    // order would paint red.
    g_EditFarbe = RGB(0, 0, 255);
    const MATWERT t{0.5, 1}, temp{0, 2}, p{0, 1};
    CMATERIALINFO logic("Blau", "G", "", &t, &temp, &p, RGB(0, 0, 255), {0.5}, 1, 1);
    materials_qt::MaterialEditorDialog dlg(logic);
    dlg.resize(900, 700);
    dlg.show();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dlg.control(Name))->isReadOnly());
    const QImage colour = dlg.colourSwatch()->grab().toImage();
    EXPECT_EQ(colour.pixel(colour.width() / 2, colour.height() / 2), qRgb(0, 0, 255));
    const QImage hatch = dlg.hatchSwatch()->grab().toImage(); // hatch 1: solid black
    EXPECT_EQ(hatch.pixel(hatch.width() / 2, hatch.height() / 2), qRgb(0, 0, 0));
}

TEST_F(MaterialDialogsQt, BrowserTreeCopyAndCancel)
{
    MakeDocument(2, 2);
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Holz", "Holz", 0.13));
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Alu", "Metall", 160));
    CMATERIALAUSWAHL logic(m_Doc.get(), &m_Frame);
    materials_qt::MaterialBrowserDialog dlg(logic, m_Folder);
    dlg.show();
    QTreeWidget* tree = dlg.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Holz");
    QTreeWidgetItem* holz = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(holz->child(0)->text(0), "Feststoff, Leitf. = 0.130 W/mK");
    tree->setCurrentItem(holz->child(1)); // a description line stands for its material
    // 0 is Holz's index in g_DatabaseMaterials, though the current tree item is one level below
    // the material.
    EXPECT_EQ(logic.GetSelectedDbMaterial(), 0);
    Click(dlg.button(browser_ids::Kopieren));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
    // The copy sorts in front of its source, so child 0 is now "*Holz" and the group has two
    // children.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "*Holz");

    // into the project by double-click
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    emit tree->itemDoubleClicked(tree->currentItem(), 0);
    // Two reserved materials of the new document plus Alu make three.
    EXPECT_EQ(dlg.projectList()->count(), 3);
    EXPECT_TRUE(materials::ContainsName(g_ProjectMaterials, "Alu"));
    EXPECT_EQ(dlg.projectList()->currentItem()->text(), "Alu");

    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 2); // the copy is gone again
}

TEST_F(MaterialDialogsQt, BrowserExportButtons)
{
    MakeDocument(2, 2);
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Holz", "Holz", 0.13));
    CMATERIALAUSWAHL logic(m_Doc.get(), &m_Frame);
    materials_qt::MaterialBrowserDialog dlg(logic, m_Folder);
    const std::string csv = (m_Dir / "m.csv").string();
    dlg.m_AskCsvFile = [csv](bool) { return csv; };
    dlg.m_AskTextFile = [this] { return (m_Dir / "m.txt").string(); };
    dlg.show();
    Click(dlg.button(browser_ids::ExportExcel));
    Click(dlg.button(browser_ids::ExportTxt));
    EXPECT_TRUE(std::filesystem::exists(m_Dir / "m.txt"));
    // With the table emptied, the one entry found after the import must come from the CSV file.
    g_DatabaseMaterials.RemoveAll();
    Click(dlg.button(browser_ids::ImportExcel));
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 1);
    // The list is compared whole, so the text export between the two must stay silent.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"1 Material exportiert", "1 Material importiert"}));
    EXPECT_EQ(m_Host.callsOf("messageBox")[0].message.caption, "Excel Import");
    Click(dlg.button(browser_ids::Ok));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(std::filesystem::exists(m_Dir / "MATERIAL.DAT"));
}

TEST_F(MaterialDialogsQt, ConflictAndPathDialogs)
{
    CMATERIAL p = Solid("Holz", "Holz", 0.13);
    materials::AppendMaterial(g_ProjectMaterials, p);
    const MATWERT t{0.2, 1}, temp{20, 2}, pw{0, 1};
    CMATINKOMPATIBEL conflict(0, "Holz", "Import", "", &t, &temp, &pw, {0.2});
    materials_qt::MaterialConflictDialog cdlg(conflict);
    cdlg.show();
    EXPECT_EQ(Text(cdlg.control(403)), "    0.130  (L)");
    EXPECT_FALSE(cdlg.control(CMATINKOMPATIBEL::kNeuerName)->isEnabled());
    Click(cdlg.control(CMATINKOMPATIBEL::kUebernehmen));
    EXPECT_EQ(Text(cdlg.control(CMATINKOMPATIBEL::kNeuerName)), "???Holz");
    Type(cdlg.control(CMATINKOMPATIBEL::kNeuerName), "Holz importiert");
    // accept() runs Command(1), which pushes the typed name into the controls before OnOK() is
    // called.
    cdlg.accept();
    EXPECT_EQ(cdlg.result(), QDialog::Accepted);
    EXPECT_EQ(conflict.m_Auswahl, 1);
    EXPECT_EQ(conflict.m_NeuerName, "Holz importiert");

    const std::string running = g_MaterialDbPath;
    CMatDBPfad path;
    materials_qt::MaterialPathDialog pdlg(path);
    pdlg.m_AskFile = [] { return std::string("/daten/neu.dat"); };
    pdlg.show();
    EXPECT_EQ(pdlg.pathEdit()->text().toStdString(), running);
    Click(pdlg.changeButton());
    EXPECT_EQ(pdlg.pathEdit()->text(), "/daten/neu.dat");
    EXPECT_EQ(g_MaterialDbPath, "/daten/neu.dat"); // at once, before the dialog closes
    pdlg.accept();
    EXPECT_EQ(path.m_Pfad, "/daten/neu.dat");
}

TEST_F(MaterialDialogsQt, RunnerShowsTheHatchSelectionFromTheEditor)
{
    // The real Qt runner replaces the fixture's scripted one, so OnSchraffur() opens a window.
    materials_qt::MaterialDialogRunner runner(m_Folder, nullptr);
    SetDialogRunner(&runner);
    CMATERIALHINZUFUEGEN logic;
    // There is no editor window here, so the test itself makes the call that fills the controls.
    logic.OnInitDialog();
    logic.m_Controls[Schraffur].text = "5";
    // Registered beforehand because OnSchraffur() does not return until the hatch dialog has
    // closed; the callback answers it from inside.
    dialog_script::WhenShown([](QWidget* w) {
        auto* dlg = qobject_cast<QDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        auto radios = dlg->findChildren<QRadioButton*>();
        for (QRadioButton* r : radios)
            if (r->text() == "9")
                r->setChecked(true);
        dlg->accept();
    });
    logic.OnSchraffur();
    EXPECT_EQ(logic.m_Controls[Schraffur].text, "9");
    // runner dies with this test, so the global pointer must not keep its address.
    SetDialogRunner(&m_Runner);
}

TEST_F(MaterialDialogsQt, BrowserRenamesAGroupInItsOwnWindow)
{
    MakeDocument(2, 2);
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Holz", "Holz", 0.13));
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Fichte", "Holz", 0.13));
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Alu", "Metall", 160));
    materials_qt::MaterialDialogRunner runner(m_Folder, nullptr);
    SetDialogRunner(&runner);
    CMATERIALAUSWAHL logic(m_Doc.get(), &m_Frame);
    materials_qt::MaterialBrowserDialog dlg(logic, m_Folder);
    dlg.show();
    dlg.tree()->setCurrentItem(dlg.tree()->topLevelItem(0)); // the group "Holz"
    QString shownTitle, preset;
    // Title and preset are copied out while the dialog is open, for the comparisons made after
    // OnUmbenennen() has returned.
    dialog_script::WhenShown([&](QWidget* w) {
        auto* rename = qobject_cast<QDialog*>(w);
        ASSERT_NE(rename, nullptr);
        shownTitle = rename->windowTitle();
        // Found by object name: "490" is the edit and "1" the OK button of GroupRenameDialog.
        auto* edit = rename->findChild<QLineEdit*>("490");
        ASSERT_NE(edit, nullptr);
        preset = edit->text();
        Type(edit, "Nadelholz");
        Click(rename->findChild<QPushButton*>("1"));
    });
    Click(dlg.button(browser_ids::Umbenennen));
    SetDialogRunner(&m_Runner);
    EXPECT_EQ(shownTitle, "Gruppenname Aendern");
    EXPECT_EQ(preset, "Holz");
    EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_Gruppe, "Nadelholz");
    // Fichte was not selected itself but shares the group, so it moves along; Alu in Metall stays.
    EXPECT_EQ(g_DatabaseMaterials.GetAt(1)->m_Gruppe, "Nadelholz");
    EXPECT_EQ(g_DatabaseMaterials.GetAt(2)->m_Gruppe, "Metall");
    dlg.reject();
}
