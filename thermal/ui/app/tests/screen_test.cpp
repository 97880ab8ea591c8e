// The main window on a real X display (Xvfb): a screenshot of the tool bars shows a picture on
// every button, not a word.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "thermal/ui/app/tests/window_fixture.h"

namespace {

TEST_F(WindowFixture, ScreenshotShowsPicturesOnTheToolBarButtons) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb"); // a real display, not the offscreen platform
    Start();
    frame->raise();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    std::vector<QToolButton*> buttons;
    for (QToolBar* bar : {frame->Standardleiste(), frame->Werkzeugleiste()}) {
        ASSERT_TRUE(bar->isVisible());
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            SCOPED_TRACE(a->data().toInt());
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(button->icon().isNull());
            // a word would make the button wider than its picture
            EXPECT_LE(button->sizeHint().width(), bar->iconSize().width() + 16);
            buttons.push_back(button);
        }
    }
    EXPECT_EQ(buttons.size(), 22u + 20u);
    // On screen every button shows the colours of a picture, not one or two of a word. Exposed is
    // not yet painted on a busy machine: the screen is taken again until the bars are drawn.
    const auto colours = [&](const QImage& shot, QToolButton* button) {
        const QRect r(button->mapTo(frame, QPoint(0, 0)), button->size());
        const qreal d = shot.devicePixelRatio();
        const QImage part = shot.copy(r.x() * d, r.y() * d, r.width() * d, r.height() * d);
        QSet<QRgb> seen;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) seen.insert(part.pixel(x, y));
        return seen.size();
    };
    QImage shot;
    for (int attempt = 0; attempt < 100; ++attempt) {
        shot = frame->screen()->grabWindow(frame->winId()).toImage();
        ASSERT_FALSE(shot.isNull());
        if (std::all_of(buttons.begin(), buttons.end(), [&](QToolButton* b) { return colours(shot, b) >= 3; })) break;
        QTest::qWait(50);
    }
    for (QToolButton* button : buttons) EXPECT_GE(colours(shot, button), 3) << button->toolTip().toStdString();
}

} // namespace
