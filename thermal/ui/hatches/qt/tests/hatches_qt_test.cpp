/*
 * Checks the hatch dialog without user input: it is built with a hatch number, its radios are read
 * or set, and accept() has to leave the 0-based choice in m_Auswahl. The preview is tested by
 * reading back painted pixels. Each test calls app() first, because Qt widgets need a living
 * QApplication.
 */
#include "thermal/ui/hatches/qt/CSCHRAFFUREN.h"
#include "thermal/ui/hatches/qt/hatch_brush.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// QApplication keeps a reference to argc, so it and argv must outlive the application object.
int argc = 1;
char arg0[] = "hatches_qt_test";
char* argv[] = {arg0, nullptr};
QApplication& app()
{
    static QApplication a(argc, argv);
    return a;
}
} // namespace

TEST(CSCHRAFFUREN, PreselectsAndReturnsIndex)
{
    app();
    CSCHRAFFUREN dlg(nullptr, 7);
    EXPECT_TRUE(dlg.radio(6)->isChecked());
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_Auswahl, 6);

    CSCHRAFFUREN other(nullptr, 7);
    other.radio(11)->setChecked(true);
    other.accept();
    EXPECT_EQ(other.m_Auswahl, 11);
}

TEST(CSCHRAFFUREN, OutOfRangeNumberChecksNothing)
{
    app();
    for (int n : {0, 21, -3}) {
        CSCHRAFFUREN dlg(nullptr, n);
        for (int k = 0; k < 20; ++k)
            EXPECT_FALSE(dlg.radio(k)->isChecked());
        dlg.accept();
        EXPECT_EQ(dlg.m_Auswahl, -1);
    }
}

TEST(CSCHRAFFUREN, PreviewDrawsThePattern)
{
    app();
    QImage img(16, 16, QImage::Format_RGB32);
    // Red is neither pattern colour, so a pixel left unpainted fails the checks below.
    img.fill(Qt::red);
    {
        QPainter p(&img);
        CSCHRAFFUREN::DrawHatchPreview(p, QRect(0, 0, 16, 16), 7); // checkerboard, row 0 = 0x55
    }
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 255, 255));
    // Column 8 matches column 0: the pattern carries on beyond its first eight pixels.
    EXPECT_EQ(img.pixel(8, 0), qRgb(0, 0, 0));
    QPainter p(&img);
    EXPECT_THROW(CSCHRAFFUREN::DrawHatchPreview(p, QRect(0, 0, 4, 4), 21), std::invalid_argument);
}

TEST(CSCHRAFFUREN, RendersOffscreen)
{
    app();
    CSCHRAFFUREN dlg(nullptr, 3);
    dlg.show();
    QImage shot = dlg.preview(0)->grab().toImage(); // hatch 1: solid black
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(0, 0, 0));
    EXPECT_THROW(hatches::HatchBrush(999), std::invalid_argument);
}
