/*
 * Translates a dialog built with German texts from the fixture form.lng, then collects its texts
 * back into language files and compares them with the source. Object names and the mlClassName
 * property decide which parts of the form take part. TFormProbe supplies one widget of each kind
 * the tests look at, and langFile carries the texts in both directions. The last test takes the
 * same way through the global ML_ functions.
 */
#include "langupdate/multilang/multilang.h"
#include "langupdate/multilang/qt/qtformstrings.h"

#include "langupdate/tests/lng_test_util.h"
#include "platform/testing/qt/dialog_script.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Has to be called before a form is built, since Qt widgets need an existing application object.
QApplication& app() { return dialog_script::TestApplication(); }

} // namespace

// A form as the designer leaves it, with the German texts it was drawn with.
class TFormProbe : public QDialog {
    Q_OBJECT
public:
    // The texts set here are what must remain wherever the language file has no entry. Object
    // names matter as much as the texts: without one a widget is left out.
    TFormProbe() {
        auto* layout = new QVBoxLayout(this);
        setWindowTitle("Probe");
        // Names the widget and puts it into the layout, which hands ownership to the dialog. It
        // returns the base type, hence the casts at the calls.
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(name);
            layout->addWidget(w);
            return w;
        };
        btOK = static_cast<QPushButton*>(add(new QPushButton("OK"), "BtOK"));
        btOK->setToolTip("Bestätigt die Einstellungen");
        btCancel = static_cast<QPushButton*>(add(new QPushButton("Abbrechen"), "BtCancel"));
        lblInfo = static_cast<QLabel*>(add(new QLabel("Information"), "LblInfo"));
        // Holds a line break, so its text passes through the numbered parts when it is collected
        // and read back.
        lblMulti = static_cast<QLabel*>(add(new QLabel("Zeile 1\r\nZeile 2"), "LblMulti"));
        chkAuto = static_cast<QCheckBox*>(add(new QCheckBox("&Automatisch"), "ChkAuto"));
        grpOptions = static_cast<QGroupBox*>(add(new QGroupBox("Optionen"), "GrpOptions"));
        auto* grpLayout = new QVBoxLayout(grpOptions);
        // Buttons in an ordinary group box have names of their own and are translated one by one.
        rbA = new QRadioButton("Möglichkeit A");
        rbA->setObjectName("RbA");
        rbB = new QRadioButton("Möglichkeit B");
        rbB->setObjectName("RbB");
        grpLayout->addWidget(rbA);
        grpLayout->addWidget(rbB);
        rgSpeed = static_cast<QGroupBox*>(add(new QGroupBox("Tempo"), "RgSpeed"));
        // The property makes this group box count as a radio group. Its two buttons carry no
        // names; their texts belong to the group as a list.
        rgSpeed->setProperty("mlClassName", "TTntRadioGroup");
        auto* rgLayout = new QVBoxLayout(rgSpeed);
        rgLayout->addWidget(new QRadioButton("langsam"));
        rgLayout->addWidget(new QRadioButton("schnell"));
        lstItems = static_cast<QListWidget*>(add(new QListWidget, "LstItems"));
        lstItems->addItems({"erstens", "zweitens", "drittens"});
        lstItems->setToolTip("Eins wählen");
        cbMode = static_cast<QComboBox*>(add(new QComboBox, "CbMode"));
        cbMode->addItems({"Schnell", "Genau", "Beides"});
        edName = static_cast<QLineEdit*>(add(new QLineEdit("Name"), "EdName"));
        edName->setToolTip("Ihr Name");
        lvFiles = static_cast<QTreeWidget*>(add(new QTreeWidget, "LvFiles"));
        lvFiles->setHeaderLabels({"Name", "Größe"});
        tabs = static_cast<QTabWidget*>(add(new QTabWidget, "PageControl1"));
        auto* sheet = new QWidget;
        sheet->setObjectName("TabSheet1");
        tabs->addTab(sheet, "Allgemein");
        // Goes past the helper on purpose of the test: with no object name it must keep its text.
        unnamed = new QPushButton("ohne Namen");
        layout->addWidget(unnamed);
        mine = static_cast<QPushButton*>(add(new QPushButton("eigene Klasse"), "BtMine"));
        // A name alone is not enough. This class is unknown to the language files, so the button
        // stays as designed.
        mine->setProperty("mlClassName", "TMyButton");

        menuBar = new QMenuBar(this);
        menuBar->setObjectName("MainMenu1");
        mnuFile = menuBar->addMenu("&Datei");
        mnuFile->setObjectName("mnuFile");
        mnuOpen = mnuFile->addAction("Ö&ffnen…");
        mnuOpen->setObjectName("mnuOpen");
        mnuOpen->setStatusTip("Öffnet eine Datei");
        mnuFile->addSeparator();
        // A menu inside a menu, so its entry is reached only if submenus are followed.
        QMenu* recent = mnuFile->addMenu("Zuletzt");
        recent->setObjectName("mnuRecent");
        recent->addAction("1 Ω.lng")->setObjectName("mnuRecent1");
        mnuExit = mnuFile->addAction("&Beenden");
        mnuExit->setObjectName("mnuExit");

        popup = new QMenu(this);
        popup->setObjectName("PopupMenu1");
        mnuAutorotate = popup->addAction("Auto - Drehen");
        mnuAutorotate->setObjectName("mnuAutorotate");

        // Stands in no menu and is only a child of the dialog, so it must be found as an action in
        // its own right.
        actHelp = new QAction("Hilfe", this);
        actHelp->setObjectName("actHelp");
        actHelp->setProperty("mlClassName", "TAction");
        actHelp->setStatusTip("Zeigt die Hilfe");
    }

    // Plain pointers without ownership; the objects go with the dialog through their Qt parents.
    QPushButton *btOK, *btCancel, *unnamed, *mine;
    QLabel *lblInfo, *lblMulti;
    QCheckBox* chkAuto;
    QGroupBox *grpOptions, *rgSpeed;
    QRadioButton *rbA, *rbB;
    QListWidget* lstItems;
    QComboBox* cbMode;
    QLineEdit* edName;
    QTreeWidget* lvFiles;
    QTabWidget* tabs;
    QMenuBar* menuBar;
    QMenu *mnuFile, *popup;
    QAction *mnuOpen, *mnuExit, *mnuAutorotate, *actHelp;
};

namespace {

// findChildren returns direct children in the order they were added, so the list follows the
// buttons from first to last.
QStringList radioTexts(QGroupBox* box) {
    QStringList out;
    for (auto* r : box->findChildren<QRadioButton*>())
        out << r->text();
    return out;
}

} // namespace

TEST(QtFormStrings, TranslatesWidgetsListsAndMenus) {
    app();
    TFormProbe form;
    langFile lf(2, lngtest::fixture("form.lng"));
    // Uses the language of the langFile object, 2, for the whole form.
    ASSERT_TRUE(readFormStringsW(lf, &form, ""));

    EXPECT_EQ(form.windowTitle(), "Probe form");
    EXPECT_EQ(form.btOK->toolTip(), "Confirms the \"settings\"");
    EXPECT_EQ(form.btCancel->text(), "Cancel");
    EXPECT_EQ(form.lblInfo->text(), "Info – ΩΣ");
    EXPECT_EQ(form.lblMulti->text(), "Line 1\r\nLine 2");
    EXPECT_EQ(form.chkAuto->text(), "&Automatic");
    EXPECT_EQ(form.chkAuto->toolTip(), "Starts by itself");
    EXPECT_EQ(form.grpOptions->title(), "Options");
    EXPECT_EQ(form.rbB->text(), "Option B");
    EXPECT_EQ(form.rgSpeed->title(), "Speed");
    EXPECT_EQ(radioTexts(form.rgSpeed), QStringList({"slow", "fast"}));
    EXPECT_EQ(form.lstItems->item(2)->text(), "third");
    EXPECT_EQ(form.lstItems->toolTip(), "Pick one");
    EXPECT_EQ(form.cbMode->itemText(1), "Exact");
    // The first item became current when the box was filled. Its translated text shows that the
    // selection survives the change of the item texts.
    EXPECT_EQ(form.cbMode->currentText(), "Fast");
    EXPECT_EQ(form.edName->toolTip(), "Your name");
    EXPECT_EQ(form.lvFiles->headerItem()->text(1), "Size");
    EXPECT_EQ(form.tabs->tabText(0), "General");
    EXPECT_EQ(form.mnuFile->title(), "&File");
    EXPECT_EQ(form.mnuOpen->text(), "&Open…");
    EXPECT_EQ(form.mnuOpen->statusTip(), "Opens a file");
    EXPECT_EQ(form.findChild<QAction*>("mnuRecent1")->text(), "1 Ω.lng");
    EXPECT_EQ(form.mnuExit->text(), "E&xit");
    EXPECT_EQ(form.mnuAutorotate->text(), "Auto - Rotate");
    EXPECT_EQ(form.actHelp->text(), "Help");
    EXPECT_EQ(form.actHelp->statusTip(), "Shows the help");
    // no name, or a class the language files do not know: as designed
    EXPECT_EQ(form.unnamed->text(), "ohne Namen");
    EXPECT_EQ(form.mine->text(), "eigene Klasse");

    // the German section translates only what it holds
    TFormProbe german;
    // Differs from the designed "Abbrechen", so putting any other text in its place would be
    // noticed.
    german.btCancel->setText("Abbruch");
    // This form of the call names the language itself. It must not change the one stored in lf,
    // which is checked at the end.
    ASSERT_TRUE(readFormStrings(lf, &german, 1, ""));
    EXPECT_EQ(german.windowTitle(), "Probe");
    EXPECT_EQ(german.btCancel->text(), "Abbruch");
    EXPECT_EQ(lf.getLanguage(), 2);
}

TEST(QtFormStrings, CollectsTheTranslatedFormIntoAnEqualFile) {
    app();
    lngtest::TempDir dir;
    const std::string copy = dir.file("form.lng");
    // Collecting writes to the file of the langFile object, so the work is done on a copy and the
    // fixture stays as it is.
    std::filesystem::copy_file(lngtest::fixture("form.lng"), copy);

    TFormProbe form;
    langFile lf(2, copy);
    // The form must hold the language 2 texts before they are collected; otherwise German texts
    // would go into section 2.
    ASSERT_TRUE(readFormStringsW(lf, &form, ""));
    lf.setWriteLanguage(2);
    ASSERT_TRUE(writeFormStringsW(lf, &form, ""));
    // every text the form holds was already in the file, unchanged
    EXPECT_EQ(lngtest::readBytes(copy), lngtest::readBytes(lngtest::fixture("form.lng")));

    // collected into a new file, the texts translate a fresh form the same way
    const std::string fresh = dir.file("fresh.lng");
    // No file exists under this path yet; writeFormStrings creates it from the texts of the form
    // alone.
    langFile out(2, fresh);
    out.setWriteLanguage(2);
    ASSERT_TRUE(writeFormStrings(out, &form, ""));
    langFile reference(2, lngtest::fixture("form.lng"));
    langFile collected(2, fresh);
    bool found = false;
    // The constructor reads nothing, and the loop walks over the list as it stands. Without this
    // lookup the list would be empty and the loop would check nothing. The result of the lookup
    // does not matter.
    reference.getWString(u"", found); // reads the file
    for (const auto& e : reference.getVecTextsRef()) {
        // The fixture holds German entries too, while only language 2 was collected.
        if (e.rec->language != 2) continue;
        bool got = false;
        EXPECT_EQ(collected.getWString(2, e.rec->key, got), e.rec->value) << e.ident;
        EXPECT_TRUE(got) << e.ident;
    }
    // The loop proves that no entry is missing; equal counts prove that none was added. The
    // lookups above have already made collected read its file.
    EXPECT_EQ(collected.getVecTextsRef().size(), [&] {
        std::size_t n = 0;
        for (const auto& e : reference.getVecTextsRef())
            n += e.rec->language == 2;
        return n;
    }());
}

TEST(QtFormStrings, GlobalFunctions) {
    app();
    ASSERT_TRUE(ML_StartMultilang(lngtest::fixture("form.lng"), 2));
    TFormProbe form;
    EXPECT_TRUE(ML_ReadComponents(&form));
    EXPECT_EQ(form.btCancel->text(), "Cancel");
    // A null widget is refused even while a language file is loaded.
    EXPECT_FALSE(ML_ReadComponents(static_cast<QWidget*>(nullptr)));
    ML_EndMultilang();
    // The form is still valid; the call fails because the global object is gone.
    EXPECT_FALSE(ML_ReadComponents(&form));
}

#include "qtformstrings_test.moc"
