// The main window on a real X display (Xvfb): a screenshot of the tool bars shows a picture on
// every button, not a word.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include "thermal/ui/app/tests/window_fixture.h"

namespace {

TEST_F(WindowFixture, ScreenshotShowsPicturesOnTheToolBarButtons) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb"); // a real display, not the offscreen platform
    Start();
    frame->raise();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    const QImage shot = frame->screen()->grabWindow(frame->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    int buttons = 0;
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
            // on screen the button shows the colours of a picture, not one or two of a word
            const QRect r(button->mapTo(frame, QPoint(0, 0)), button->size());
            const QImage part = shot.copy(r.x() * shot.devicePixelRatio(), r.y() * shot.devicePixelRatio(),
                                          r.width() * shot.devicePixelRatio(), r.height() * shot.devicePixelRatio());
            QSet<QRgb> colours;
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x) colours.insert(part.pixel(x, y));
            EXPECT_GE(colours.size(), 3);
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 22 + 20);
}

} // namespace
