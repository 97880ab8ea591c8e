// A window program with the installed library: the library's own save dialog and message boxes
// appear (answered here by a script, as a user would), and the export does what they were told.
#include "fixtures.h"

#include "tenderexport/gaebaufb.h"
#include "tenderexport/ungaeb_fnc.h"
#include "tenderexport/zus_fnc.h"

#include "platform/testing/qt/dialog_script.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using namespace lvexport;

namespace {

QApplication& App() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return dialog_script::TestApplication();
}

// Answers the next shown dialog of type T with `answer`, again while it stays open, with a deadline.
template <typename T> void WhenShown(std::function<void(T*)> answer) { dialog_script::WhenShown<T>(std::move(answer)); }

class WindowHost : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        work = fs::temp_directory_path() / ("lvexport_window_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work / "ziel");
    }
    void TearDown() override { fs::remove_all(work); }
    fs::path work;
};

TEST_F(WindowHost, TheLibraryIsTheInstalledOne) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&StartGaeb), &info), 0);
    EXPECT_EQ(fs::canonical(info.dli_fname), fs::canonical(fs::path(SUITE_DIR) / "liblvexport.so"));
}

// An empty target: the save dialog asks for it (with the text tender's filter) and the file is
// written where the user said.
TEST_F(WindowHost, AnEmptyTargetIsAskedForInTheSaveDialog) {
    tendertest::Bill bill = tendertest::sampleBill();
    const fs::path target = work / "ziel" / "Angebot.TXT";
    QStringList filters;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        dialog_script::ChooseFile(d, QString::fromStdString(target.string()));
    });
    EXPECT_EQ(StartGaeb(0, 3, bill.gaeb.get(), "", "", work.c_str()), 0);
    EXPECT_EQ(filters, (QStringList{"Text (*.TXT)", "Alle Dateien (*.*)"}));
    ASSERT_TRUE(fs::is_regular_file(target));
    EXPECT_NE(tendertest::readFile(target).find("Dreh-Kipp-Fenster"), std::string::npos);

    // cancelled: nothing is written and the export answers -1
    tendertest::Bill again = tendertest::sampleBill();
    WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(StartGaeb(0, 3, again.gaeb.get(), "", "", work.c_str()), -1);
}

// An error is shown in a message box of the window program, and the export returns its code.
TEST_F(WindowHost, AnErrorIsShownInAMessageBox) {
    tendertest::Bill bill = tendertest::sampleBill();
    bill.add(artNormal, 10000, "zu groß");
    QString text;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(StartGaeb(0, 3, bill.gaeb.get(), "", (work / "ziel" / "a.TXT").c_str(), work.c_str()), -1);
    EXPECT_TRUE(text.contains("Positionsnummer 10000")) << text.toStdString();
    EXPECT_FALSE(fs::exists(work / "ziel" / "a.TXT"));
}

// The log's question box has the buttons OK and "Alle"; "Alle" stops the later boxes.
TEST_F(WindowHost, TheLogBoxHasOkAndAll) {
    sLogFileName = (work / "log.txt").string();
    bAnzeigen = true;
    QStringList buttons;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(QLatin1Char('&'));
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QLatin1String("Alle")) b->click();
    });
    EXPECT_EQ(AddMessageToLOG("Titel 3 ohne Positionen", 1), mrAll);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Alle", "OK"}));
    EXPECT_FALSE(bAnzeigen);
    EXPECT_EQ(AddMessageToLOG("noch einer", 1), 0); // logged only
    EXPECT_NE(tendertest::readFile(work / "log.txt").find("> noch einer\r\n"), std::string::npos);
    bAnzeigen = true;
    sLogFileName = DefaultLogFileName();
}

} // namespace
