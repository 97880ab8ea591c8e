/*
 * Tests the menu and dialog walkers and the language dialog against a small dictionary in a
 * temporary folder. The fixture writes sprache.ini and english.lng, points the language lookup at
 * them and installs a recording host that answers message boxes from a queue. The dialog tests
 * call OnInitDialog and OnOK directly and do not enter a modal loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "platform/host_services.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/model/qt/Sprache.h"
#include "thermal/model/tests/support/temp_folder.h"
#include "platform/testing/qt/dialog_script.h"

namespace {

QApplication& App() { return dialog_script::TestApplication(); }

class QtLocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Widgets cannot be created before a QApplication exists.
        App();
        SetLanguageProgramArgument(m_Folder.Path() + "tarnix2");
        m_Folder.Write("sprache.ini", "[Sprachen]\r\naktuelleSprache=English\r\nDeutsch=deutsch.lng\r\n"
                                      "English=english.lng\r\nFrancais=francais.lng\r\n");
        // The dictionary is stored in code page 1252, so the UTF-8 literal is converted before it
        // is written.
        m_Folder.Write("english.lng",
                       platform::utf8ToCp1252(
                           "[Texte]\r\nDatei=File\r\nOeffnen...=Open...\r\nZuletzt=Recent\r\nLeer=Empty\r\n"
                           "Gitter definieren=Define grid\r\nSpalten=Columns\r\nGitter voll=Full grid\r\n"
                           "Abstand=Spacing\r\nU-wert=U value\r\n20=twenty\r\nSprache:=Language:\r\n"
                           "Abbrechen=Cancel\r\nSprachauwahl=Language selection\r\n"
                           "Nach Durchfuehrung der Aenderung muessen Sie die Anwendung neu starten? Soll die "
                           "Aenderung durchgefuehrt werden?=Restart?\r\n"));
        platform::setHostServices(&m_Host);
    }
    // Both settings are global. The host pointer must be cleared here because m_Host is destroyed
    // with the fixture.
    void TearDown() override {
        platform::setHostServices(nullptr);
        SetLanguageProgramArgument("");
    }

    TempFolder m_Folder;
    platform::RecordingHostServices m_Host;
};

} // namespace

TEST_F(QtLocalisationTest, MenuTreeIsTranslatedInPlace) {
    QMenuBar bar;
    QMenu* datei = bar.addMenu(QStringLiteral("&Datei"));
    // The dictionary key is "Oeffnen..." without the ampersand. The expected result has the
    // ampersand in front of the translation and the shortcut after the tab unchanged.
    QAction* oeffnen = datei->addAction(QStringLiteral("Oe&ffnen...\tStrg+O"));
    datei->addSeparator();
    QMenu* zuletzt = datei->addMenu(QStringLiteral("&Zuletzt"));
    QAction* leer = zuletzt->addAction(QStringLiteral("Leer"));
    // "Leer" has a translation and is translated under "Zuletzt", so an unchanged text here shows
    // that the walk did not enter this submenu.
    QMenu* ohneText = datei->addMenu(QString());
    QAction* versteckt = ohneText->addAction(QStringLiteral("Leer"));

    TranslateMenu(&bar);
    EXPECT_EQ(datei->title(), QStringLiteral("&File"));
    EXPECT_EQ(oeffnen->text(), QStringLiteral("&Open...\tStrg+O"));
    EXPECT_EQ(zuletzt->title(), QStringLiteral("&Recent"));
    EXPECT_EQ(leer->text(), QStringLiteral("Empty"));
    EXPECT_EQ(versteckt->text(), QStringLiteral("Leer")); // below an item without text
}

TEST_F(QtLocalisationTest, DialogCaptionAndControlsButNotUserData) {
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Gitter definieren"));
    auto* layout = new QVBoxLayout(&dlg);
    // The tabs and the colon are not part of the key "Spalten" and must survive the translation.
    auto* label = new QLabel(QStringLiteral("Spalten\t\t:"), &dlg);
    // "20" is deliberately a key of the dictionary (20=twenty), and so is "Abstand" in the combo
    // box: both would change if the walker touched user data.
    auto* edit = new QLineEdit(QStringLiteral("20"), &dlg);
    auto* combo = new QComboBox(&dlg);
    combo->addItem(QStringLiteral("Abstand"));
    combo->setEditable(true);
    auto* voll = new QCheckBox(QStringLiteral("&Gitter voll"), &dlg);
    auto* gruppe = new QGroupBox(QStringLiteral("Abstand"), &dlg);
    // A child of the group box, not of the dialog, so it is reached only through the recursion.
    // The expected text loses the blank before the equals sign.
    auto* innen = new QLabel(QStringLiteral("U-wert = 1,00 W/(m²K)"), gruppe);
    auto* leer = new QPushButton(QString(), &dlg);
    for (QWidget* w : std::initializer_list<QWidget*>{label, edit, combo, voll, gruppe, leer})
        layout->addWidget(w);

    TranslateDialog(&dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Define grid"));
    EXPECT_EQ(label->text(), QStringLiteral("Columns\t\t:"));
    EXPECT_EQ(edit->text(), QStringLiteral("20"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Abstand"));
    EXPECT_EQ(voll->text(), QStringLiteral("&Full grid"));
    EXPECT_EQ(gruppe->title(), QStringLiteral("Spacing"));
    EXPECT_EQ(innen->text(), QString::fromUtf8("U value= 1,00 W/(m²K)"));
    EXPECT_EQ(leer->text(), QString());
}

TEST_F(QtLocalisationTest, LanguageDialogSelectsAndWritesTheChoice) {
    // The dialog is not shown, so OnOK leaves the widgets unread and the m_Auswahl values assigned
    // below take effect.
    CSPRACHE dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_Sprachen, (std::vector<std::string>{"Deutsch", "English", "Francais"}));
    EXPECT_EQ(dlg.m_Auswahl, 1);
    EXPECT_EQ(dlg.m_pCombo->currentText(), QStringLiteral("English"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Language selection"));

    // the current language again: nothing asked, nothing written
    dlg.OnOK();
    EXPECT_TRUE(m_Host.calls().empty());
    EXPECT_EQ(ReadCurrentLanguage(), "English");

    // another language, the restart notice cancelled
    dlg.m_Auswahl = 2;
    // The answer must be queued before OnOK, which asks for it within the call.
    m_Host.answers.push_back(platform::MessageAnswer::Cancel);
    dlg.OnOK();
    // Exactly one call also proves that the first OnOK, with the language unchanged, asked
    // nothing.
    ASSERT_EQ(m_Host.calls().size(), 1u);
    EXPECT_EQ(m_Host.calls()[0].message.text, "Restart?");
    EXPECT_EQ(m_Host.calls()[0].message.buttons, platform::MessageButtons::OkCancel);
    EXPECT_EQ(ReadCurrentLanguage(), "English");

    // confirmed
    dlg.m_Auswahl = 0;
    // The cancelled attempt left g_CurrentLanguage at English, so Deutsch still counts as a change
    // and the question comes again.
    m_Host.answers.push_back(platform::MessageAnswer::Ok);
    dlg.OnOK();
    EXPECT_EQ(g_ChosenLanguage, "Deutsch");
    EXPECT_EQ(ReadCurrentLanguage(), "Deutsch");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(QtLocalisationTest, LanguageDialogWithoutChoiceWritesNothing) {
    // Replaces the fixture's file by one that has a current language but no language entries. The
    // list stays empty, which shows that aktuelleSprache itself is not taken as an entry.
    m_Folder.Write("sprache.ini", "[Sprachen]\r\naktuelleSprache=Klingonisch\r\n");
    CSPRACHE dlg;
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.m_Sprachen.empty());
    EXPECT_EQ(dlg.m_Auswahl, -1);
    dlg.OnOK();
    EXPECT_TRUE(m_Host.calls().empty());
    EXPECT_EQ(ReadCurrentLanguage(), "Klingonisch");
}
