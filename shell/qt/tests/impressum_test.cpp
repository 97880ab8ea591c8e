#include "shell/qt/impressum.h"

#include "shell/qt/localization.h"

#include "qt_shell_test.h"

#include <QCheckBox>
#include <QLabel>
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

    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted) << "Escape closes with OK";
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.pnlClose, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(ImpressumTest, NoVersionFile) {
    TImpressum dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.lblVersion->text(), QString());
}
