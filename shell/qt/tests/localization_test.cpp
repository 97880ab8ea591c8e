/*
 * Tests how the language file Mainframe.lng reaches the shell's texts: when it is present, when it
 * is absent, and when its folder cannot be made. The main form is built after file and language
 * are in place, and its captions, menu items, hints and chooser rows are compared with the
 * expected words. The other tests ask the localization object for its file name and for messages,
 * and check that designed texts survive when no translation is found.
 */
#include "shell/qt/localization.h"
#include "shell/qt/main_frame.h"

#include "shell/reg_manager.h"

#include "qt_shell_test.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

class LocalizationTest : public QtShellTest {};

TEST_F(LocalizationTest, LanguageFileSwitchesEveryCaptionOfTheMainForm) {
    installShell();
    // The file and the language number come before the form, which takes its texts while it is
    // built; language 2 gives the English ones.
    fs::copy_file(fs::path(TEST_DATA_DIR) / "Mainframe.lng", prog() / "Localization" / "Mainframe.lng",
                  fs::copy_options::overwrite_existing);
    apptools::CRegManager().setLanguage(2);
    TMainframe form;

    EXPECT_EQ(form.windowTitle().toStdString(), "SOLVANQ – Fenolux 2.0 (English)");
    const std::pair<QLabel*, const char*> labels[] = {{form.lblButtonProdukte, "PRODUCTS"},
                                                      {form.lblButtonSchnitt, "SECTION GENERATION"},
                                                      {form.lblButtonUWert, "U-VALUE / STATICS"},
                                                      {form.lblButtonWandanschl, "WALL CONNECTION"},
                                                      {form.lblButtonAusschreibung, "TENDER"}};
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text().toStdString(), text);
    const std::pair<QAction*, const char*> items[] = {{form.Profilserien1, "Products"},
                                                      {form.Schnittgenerierung1, "Section generation"},
                                                      {form.UWertBerechnung1, "U-value / statics calculator"},
                                                      {form.Wandanschluss1, "Wall connection"},
                                                      {form.Ausscheibung1, "Tender"},
                                                      {form.Beenden, "Exit"},
                                                      {form.update1, "Update"},
                                                      {form.Infober1, "About..."},
                                                      {form.Hilfe1, "Manual..."}};
    for (const auto& [item, text] : items)
        EXPECT_EQ(item->text().toStdString(), text) << text;
    EXPECT_EQ(form.Module1->title(), QStringLiteral("Contents"));
    EXPECT_EQ(form.N2->title(), QStringLiteral("Help"));
    EXPECT_EQ(form.actProdukte->statusTip(), QStringLiteral("Opens the products module"));
    EXPECT_EQ(form.pnlButtonWandanschl->toolTip(), QStringLiteral("Opens the wall connection module"))
        << "the button's hint is the translated action's";
    EXPECT_EQ(form.imgInetLink->toolTip(), QStringLiteral("To the SOLVANQ home page"));
    const char* chooser[] = {
        "Choose a module", "------------", "Products", "Section generation", "U-value / statics calculator",
        "Wall connection", "Tender"};
    // The rows are a prompt, a hyphen line and five modules. The count is asserted first, because
    // the loop below reads exactly seven rows.
    ASSERT_EQ(form.cbModuleSelect->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(form.cbModuleSelect->itemText(i).toStdString(), chooser[i]);
    EXPECT_EQ(form.localization()->getText(19), "Do you want to end the program?");
}

TEST_F(LocalizationTest, MissingFileIsCreatedAndMessagesAreEmpty) {
    {
        // A name without an extension gains .lng. The constructor alone creates the file, zero
        // bytes long, and a message asked from it is an empty string.
        CLocalization l("Mainframe");
        EXPECT_EQ(l.file(), (prog() / "Localization" / "Mainframe.lng").string());
        EXPECT_TRUE(fs::is_regular_file(l.file()));
        EXPECT_EQ(fs::file_size(l.file()), 0u);
        EXPECT_EQ(l.getText(4), "");
        CLocalization other("Liste.txt");
        EXPECT_TRUE(fs::exists(prog() / "Localization" / "Liste.txt")) << "a name with an extension keeps it";
    }
    // a key only in another language is a missing key
    writeFile(prog() / "Localization" / "Mainframe.lng",
              std::string("\xFF\xFE", 2) + std::string("[\0"
                                                       "2\0"
                                                       "]\0\r\0\n\0"
                                                       "4\0=\0\"\0x\0\"\0\r\0\n\0",
                                                       24));
    // The file now holds UTF-16 little-endian text after its byte order mark: a section [2] with
    // 4="x". Its 12 characters take 24 bytes, given as a length because the zero bytes would end a
    // C string early.
    CLocalization l("Mainframe");
    EXPECT_EQ(l.getText(4), "");

    // without a language file the designed texts stay, in Arial and black
    TMainframe form;
    EXPECT_EQ(form.lblButtonProdukte->text(), QStringLiteral("PRODUKTE"));
    EXPECT_EQ(form.lblButtonProdukte->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(form.cbModuleSelect->itemText(0), QString()) << "message 8 is empty";
    EXPECT_EQ(form.pnlStart->palette().color(QPalette::Window), QColor(2, 20, 34));
}

TEST_F(LocalizationTest, FolderThatCannotBeMadeGivesNoFile) {
    // A regular file with the folder's name keeps the folder from being made, so the object has no
    // file to name, and messages come back empty.
    writeFile(prog() / "Localization", "a file in the folder's place");
    CLocalization l("Mainframe");
    EXPECT_EQ(l.file(), "");
    EXPECT_EQ(l.getText(4), "");
    // A widget translated without a file must keep the text it had.
    QLabel label("text");
    l.translateForm(&label, false);
    EXPECT_EQ(label.text(), QStringLiteral("text"));
}
