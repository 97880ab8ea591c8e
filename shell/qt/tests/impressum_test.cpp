/*
 * Tests the imprint dialog in two states: with a version file and a localization, and with
 * neither. The first test reads the composed version line, fonts and colours, then ends the dialog
 * by key and by mouse; the second checks which widgets disappear and which text remains.
 */
#include "shell/qt/impressum.h"

#include "shell/qt/localization.h"

#include "qt_shell_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

class ImpressumTest : public QtShellTest {};

TEST_F(ImpressumTest, VersionLineAndClosing) {
    writeFile(prog() / "version.cfg", "[VERSINFO]\r\nversid=2.1.4\r\nreldate=01.02.2027\r\n");
    CLocalization l("Mainframe");
    TImpressum dialog(nullptr, &l);
    EXPECT_EQ(dialog.lblVersion->text(), QStringLiteral("Version: 2.1.4 / 01.02.2027"));
    EXPECT_EQ(dialog.lblFirmName->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(dialog.lblQuorva7->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(dialog.lblVersion->palette().color(QPalette::WindowText), QColor(0x66, 0x66, 0x66));

    // exec() blocks, so the key press is queued first and arrives once the dialog's event loop
    // runs. Escape rejects a plain QDialog, hence the check for Accepted.
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted) << "Escape closes with OK";
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.pnlClose, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

// Without a version file, contact lines or the maker's logo those lines are left out; the
// suite's own imprint text is there.
TEST_F(ImpressumTest, NoVersionFile) {
    TImpressum dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.lblVersion->text(), QString());
    // isHidden() reports a widget's own state, so it works although the dialog is not shown here;
    // isVisible() would be false for all of them.
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.lblVersion, dialog.Image2, dialog.lblQuorva2,
                                                      dialog.lblQuorva3, dialog.lblQuorva4, dialog.lblQuorva5,
                                                      dialog.lblQuorva6, dialog.lblQuorva7})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(dialog.lblQuorva1->isHidden());
    EXPECT_TRUE(dialog.memText->toPlainText().startsWith(QStringLiteral("Fenolux 2.0 ist die Planungssuite")));
    EXPECT_TRUE(dialog.memText->toPlainText().contains(QStringLiteral("Lizenz:")));
}
