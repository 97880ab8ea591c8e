#include "shell/qt/win_pos_reg.h"

#include "shell/reg_manager.h"

#include "qt_shell_test.h"

#include <QWidget>

#include <memory>

using apptools::CWinPosReg;

class WinPosRegTest : public QtShellTest {
protected:
    void SetUp() override {
        QtShellTest::SetUp();
        owner = std::make_unique<QWidget>();
        QWidget& form = *owner;
        form.setObjectName(QStringLiteral("Mainframe"));
        form.move(100, 80);
        form.resize(400, 300);
        child = new QWidget(&form);
        child->setGeometry(5, 6, 70, 80);
    }
    void stored(const std::string& text) { reg.writePos("Mainframe", text); }
    std::unique_ptr<QWidget> owner; // made once the application object exists
    QWidget* child = nullptr;
    CWinPosReg reg;
};

TEST_F(WinPosRegTest, SaveAndRestore) {
    QWidget& form = *owner;
    form.show();
    reg.saveWindowPos(&form);
    EXPECT_EQ(reg.readPos("Mainframe"), "100,80,400,300,1,0");
    EXPECT_EQ(reg.formatWindowPos(child), "5,6,70,80,1,0");
    EXPECT_EQ(reg.formatWindowPos(nullptr), "");

    QWidget other;
    other.setObjectName(QStringLiteral("Mainframe"));
    reg.loadWindowPos(&other);
    EXPECT_EQ(other.pos(), QPoint(100, 80));
    EXPECT_EQ(other.size(), QSize(400, 300));

    QWidget unnamed;
    EXPECT_FALSE(reg.writePos("", "1,2,3,4,1,0"));
    reg.saveWindowPos(&unnamed);
    EXPECT_FALSE(
        platform::RegistryStore().getString(std::string(apptools::kProductKey) + "\\DesktopSettings", ""));
}

TEST_F(WinPosRegTest, StoredValuesAreAppliedSafely) {
    const struct {
        const char* text;
        QPoint pos;
        QSize size;
        bool maximised;
    } cases[] = {
        {"10,20,500,400,1,2", {100, 80}, {400, 300}, true},     // maximised with the bounds it had
        {"10,20,500,400,1,x", {10, 20}, {500, 400}, false},     // a state that is no number counts as 0
        {"10,20,500,400,0,0", {10, 20}, {500, 400}, false},     // never restored hidden
        {"10,20,500,400,1,1", {10, 20}, {500, 400}, false},     // nor minimised
        {"10,20,500,400,1", {100, 80}, {400, 300}, false},      // fewer than six fields: ignored
        {"-5000,20,500,400,1,0", {100, 80}, {400, 300}, false}, // off every screen: not applied
        {"10,-400,500,400,1,0", {100, 80}, {400, 300}, false},  // title bar above the screen
    };
    for (const auto& c : cases) {
        QWidget w;
        w.setObjectName(QStringLiteral("Mainframe"));
        w.move(100, 80);
        w.resize(400, 300);
        stored(c.text);
        reg.loadWindowPos(&w);
        EXPECT_EQ(w.pos(), c.pos) << c.text;
        EXPECT_EQ(w.size(), c.size) << c.text;
        EXPECT_EQ(w.windowState().testFlag(Qt::WindowMaximized), c.maximised) << c.text;
        EXPECT_FALSE(w.isHidden() && w.windowState().testFlag(Qt::WindowMinimized)) << c.text;
    }
    // a control inside a form follows the stored visibility
    reg.applyWindowPos("1,2,3,4,0,0", child);
    EXPECT_TRUE(child->isHidden());
    EXPECT_EQ(child->geometry(), QRect(1, 2, 3, 4));
    EXPECT_EQ(CWinPosReg::toWindowState(7), 2);
}
