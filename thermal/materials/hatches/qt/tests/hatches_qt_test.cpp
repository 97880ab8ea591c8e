/*
 * Runs the hatch dialog and the hatch painting on real Qt widgets without user input: buttons are
 * checked and accept is called directly. Each test calls app() first, because Qt widgets need an
 * existing QApplication.
 */
#include "thermal/materials/hatches/qt/hatch_selection_dialog.h"
#include "thermal/materials/hatches/qt/hatch_brush.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// QApplication refers to argc and argv for its whole life, so they are kept for as long as the
// program runs.
int argc = 1;
char arg0[] = "hatches_qt_test";
char* argv[] = {arg0, nullptr};
QApplication& app()
{
    static QApplication* a = new QApplication(argc, argv); // never destroyed: Qt tears itself down at exit
    return *a;
}
} // namespace

TEST(HatchSelectionDialog, PreselectsAndReturnsIndex)
{
    app();
    int data = 7 - 1;
    hatches::HatchSelectionDialog dlg(data);
    EXPECT_TRUE(dlg.radio(6)->isChecked());
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(data, 6);

    int other = 7 - 1;
    hatches::HatchSelectionDialog otherDlg(other);
    // The group is exclusive again after the preselection, so checking 11 unchecks 6.
    otherDlg.radio(11)->setChecked(true);
    otherDlg.accept();
    EXPECT_EQ(other, 11);
}

TEST(HatchSelectionDialog, OutOfRangeNumberChecksNothing)
{
    app();
    // These become the selections -1, 20 and -4, none of them a button; accept stores -1 for each.
    for (int n : {0, 21, -3}) {
        int data = n - 1;
        hatches::HatchSelectionDialog dlg(data);
        for (int k = 0; k < 20; ++k)
            EXPECT_FALSE(dlg.radio(k)->isChecked());
        dlg.accept();
        EXPECT_EQ(data, -1);
    }
}

TEST(HatchSelectionDialog, PreviewDrawsThePattern)
{
    app();
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter p(&img);
        hatches::DrawHatchPreview(p, QRect(0, 0, 16, 16), 7); // checkerboard, row 0 = 0x55
    }
    // 0x55 is 01010101 with the leftmost pixel in bit 7: black, white, black and so on; x = 8
    // repeats x = 0.
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(8, 0), qRgb(0, 0, 0));
    QPainter p(&img);
    EXPECT_THROW(hatches::DrawHatchPreview(p, QRect(0, 0, 4, 4), 21), std::invalid_argument);
}

TEST(HatchSelectionDialog, RendersOffscreen)
{
    app();
    int data = 3 - 1;
    hatches::HatchSelectionDialog dlg(data);
    dlg.show();
    QImage shot = dlg.preview(0)->grab().toImage(); // hatch 1: solid black
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(0, 0, 0));
    EXPECT_THROW(hatches::HatchBrush(999), std::invalid_argument);
}
