// The shell's main window and imprint on a real X display (Xvfb), from a private copy of the
// installed shell folder and its databases, at the window's default size: screenshots show every
// text of the header whole, the logo free of the module buttons, no stub of a sixth button, the
// module chooser's prompt in full, the database path in one form, and an imprint with the suite's
// own text and no empty lines.
#include "shell/file_utils.h"
#include "shell/qt/impressum.h"
#include "shell/qt/main_frame.h"
#include "platform/testing/qt/dialog_script.h"
#include "shell/qt/module_contract.h"

#include "platform/host_services.h"
#include "platform/registry.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

const fs::path kSuite = INSTALLED_SUITE;

QApplication& App() { return dialog_script::TestApplication(); }

// A colour of the form design: 0x00BBGGRR.
QColor designColour(int c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The columns of `r` in `image` that hold a pixel other than `ground`: first and last, or (-1, -1).
std::pair<int, int> inkColumns(const QImage& image, const QRect& r, QColor ground) {
    int first = -1, last = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (!near(image.pixelColor(x, y), ground, 40)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// How wide the label's text is when drawn alone on `ground`, in its colour, with nothing to cut it.
int inkWidthAlone(const QLabel* label, QColor ground) {
    const QFontMetrics m(label->font());
    QImage alone(m.horizontalAdvance(label->text()) + 20, m.height() + 4, QImage::Format_RGB32);
    alone.fill(ground);
    QPainter p(&alone);
    p.setFont(label->font());
    p.setPen(label->palette().color(QPalette::WindowText));
    p.drawText(10, m.ascent() + 2, label->text());
    p.end();
    const auto [first, last] = inkColumns(alone, alone.rect(), ground);
    return first < 0 ? 0 : last - first + 1;
}

// The window as the screen shows it, taken again until `painted` holds or the deadline passes.
QImage screenshotOf(QWidget* window, const std::function<bool(const QImage&)>& painted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    QImage shot;
    do {
        QApplication::processEvents();
        shot = window->screen()->grabWindow(window->winId()).toImage();
        if (!shot.isNull() && painted(shot)) break;
        QTest::qWait(50);
    } while (std::chrono::steady_clock::now() < deadline);
    return shot;
}

QRect rectIn(QWidget* window, QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Where a picture label draws its picture, in the window.
QRect pictureRect(QWidget* window, QLabel* label) {
    const QRect inLabel = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                              label->pixmap().size(), label->contentsRect());
    return inLabel.translated(label->mapTo(window, QPoint(0, 0)));
}

// Of the picture's own pixels (those that differ from the ground beside it), the share that the
// screen shows at `r` as the picture has them.
double sameAsPicture(const QImage& shot, const QRect& r, const QImage& picture) {
    if (r.left() < 1 || !shot.rect().contains(r)) return 0;
    const QColor ground = shot.pixelColor(r.left() - 1, r.top());
    QImage laid(picture.size(), QImage::Format_RGB32);
    laid.fill(ground);
    QPainter(&laid).drawImage(0, 0, picture);
    int own = 0, same = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            if (near(laid.pixelColor(x, y), ground, 8)) continue;
            ++own;
            same += near(shot.pixelColor(r.x() + x, r.y() + y), laid.pixelColor(x, y), 8);
        }
    return own ? double(same) / own : 0;
}

class InstalledShellScreen : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb"); // a real display, not the offscreen platform
        root = fs::temp_directory_path() / ("installed_shell_screen_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "suite");
        // the installation as it was installed, in a folder of its own (the databases are opened
        // exclusively)
        for (const char* folder : {"solvanq", "DataBase"})
            fs::copy(kSuite.parent_path() / "pristine" / folder, root / "suite" / folder, fs::copy_options::recursive);
        fs::permissions(root / "suite" / "DataBase" / "connect.ini", fs::perms(0640),
                        fs::perm_options::replace);
        const fs::path home = root / "home";
        fs::create_directories(home / "runtime");
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
        setenv("TARNIX_REGISTRY_FILE", (home / "registry").c_str(), 1);
        unsetenv("TARNIX_OUTSIDE_TRACE");
        shellutil::SetProgramDirOverride((root / "suite" / "solvanq").string());
        // the text control was registered at an earlier start
        platform::RegistryStore().setString("\\Software\\Classes\\TIS.TX.TextControl.12\\CLSID", "",
                                            "{5E6C5B11-7A2F-4C1D-9B0E-3D2A1F7C8E40}");
        platform::setHostServices(&host);
    }
    void TearDown() override {
        platform::setHostServices(nullptr);
        shellutil::SetProgramDirOverride({});
        if (!HasFailure()) fs::remove_all(root);
    }
    // Saves a screenshot beside the test's folder when the test failed, for a look.
    void keep(const QImage& shot, const char* name) {
        if (HasFailure()) shot.save(QString::fromStdString((root / name).string()));
    }

    fs::path root;
    platform::RecordingHostServices host;
};

TEST_F(InstalledShellScreen, HeaderShowsEveryTextWholeAtTheDefaultSize) {
    TMainframe form;
    EXPECT_TRUE(host.callsOf("messageBox").empty()) << host.callsOf("messageBox").front().message.text;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.width(), 1024) << "the default size";

    // the start page: the chooser's prompt in full
    const QImage start = screenshotOf(&form, [&](const QImage& shot) {
        const QRect r = pictureRect(&form, form.imgStartLogo);
        return sameAsPicture(shot, r, form.imgStartLogo->pixmap().toImage()) > 0.98;
    });
    keep(start, "start.png");
    {
        QComboBox* chooser = form.cbModuleSelect;
        QStyleOptionComboBox option;
        option.initFrom(chooser);
        option.frame = chooser->hasFrame();
        const QRect field = chooser->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, chooser);
        EXPECT_LE(chooser->fontMetrics().horizontalAdvance(chooser->currentText()), field.width())
            << chooser->currentText().toStdString();
        EXPECT_GE(chooser->x() + chooser->width(), 154 + 145) << "at least the designed width";
    }

    // a module chosen: the caption bar with the logo and the module buttons
    form.RunModuleById(1);
    const QColor buttonColour = designColour(2890250);
    const std::vector<QFrame*> panels = {form.pnlButtonProdukte, form.pnlButtonSchnittgen,
                                         form.pnlButtonUWertRechn, form.pnlButtonWandanschl,
                                         form.pnlButtonAusschreib};
    const std::vector<QLabel*> labels = {form.lblButtonProdukte, form.lblButtonSchnitt, form.lblButtonUWert,
                                         form.lblButtonWandanschl, form.lblButtonAusschreibung};
    const QImage shot = screenshotOf(&form, [&](const QImage& s) {
        const QRect last = rectIn(&form, panels.back());
        return near(s.pixelColor(last.right() - 1, last.center().y()), buttonColour);
    });
    keep(shot, "header.png");
    ASSERT_TRUE(form.pnlCaption->isVisible());

    // the logo is drawn whole: no button, nothing else covers it
    ASSERT_FALSE(form.imgInetLink->pixmap().isNull());
    const QRect logo = pictureRect(&form, form.imgInetLink);
    for (QFrame* p : panels)
        EXPECT_FALSE(logo.intersects(rectIn(&form, p))) << p->objectName().toStdString();
    EXPECT_GT(sameAsPicture(shot, logo, form.imgInetLink->pixmap().toImage()), 0.98);

    // every caption as wide on screen as drawn alone, inside its button
    for (std::size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(labels[i]->text().toStdString());
        const QRect panel = rectIn(&form, panels[i]);
        const QColor ground = shot.pixelColor(panel.left() + 1, panel.top() + 1);
        const auto [first, last] = inkColumns(shot, panel.adjusted(1, 1, -1, -1), ground);
        ASSERT_GE(first, 0) << "no caption drawn";
        EXPECT_GE(last - first + 1, inkWidthAlone(labels[i], ground) - 1) << "the caption is cut";
        EXPECT_LE(last, panel.right() - 3) << "the caption runs to the button's edge";
    }

    // right of the last button the caption bar stays white: no stub of a sixth button
    const QRect lastPanel = rectIn(&form, panels.back());
    for (int x = lastPanel.right() + 1; x < form.width(); ++x)
        EXPECT_TRUE(near(shot.pixelColor(x, lastPanel.center().y()), Qt::white, 8)) << "column " << x;

    // the module shows the database in the form of the file system
    auto* module = dynamic_cast<QWidget*>(form.modules().at(1));
    ASSERT_NE(module, nullptr);
    auto* database = module->findChild<QLabel*>(QStringLiteral("lblDatabase"));
    ASSERT_NE(database, nullptr);
    const fs::path expected = root / "suite" / "DataBase" / "solvanq.mdb";
    EXPECT_EQ(database->text().toStdString(), expected.string());
    form.closeWithoutQuestion();
}

// The imprint from the menu "?" -> "Info über...": the suite's own text, its logo, and only the
// lines that have something to say.
TEST_F(InstalledShellScreen, ImprintShowsTheSuiteAndNoEmptyLines) {
    TMainframe form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QImage shot;
    bool looked = false, late = false, logoShown = false;
    QString text;
    std::vector<std::string> emptyLines;
    // looks at the dialog once it is painted, then closes it, again until it has closed; after
    // the deadline it closes it unseen
    QTimer answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TImpressum*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (!looked && std::chrono::steady_clock::now() > deadline) late = true;
        if (looked || late) {
            dialog->done(QDialog::Rejected); // ends its loop whatever the dialog makes of a close
            return;
        }
        if (!dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
        shot = dialog->screen()->grabWindow(dialog->winId()).toImage();
        logoShown =
            !dialog->Image1->pixmap().isNull() && sameAsPicture(shot, pictureRect(dialog, dialog->Image1),
                                                                dialog->Image1->pixmap().toImage()) > 0.98;
        if (!logoShown) return; // not painted yet
        text = dialog->memText->toPlainText();
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->isVisible() && l->text().trimmed().isEmpty() && l->pixmap().isNull())
                emptyLines.push_back(l->objectName().toStdString());
        looked = true;
        dialog->close(); // as a user closes it; the next turns end it should this not take
    });
    answer.start(50);
    form.Infober1->trigger();
    answer.stop();
    keep(shot, "imprint.png");
    ASSERT_FALSE(late) << "the imprint with its logo was not on screen within 30 s";
    ASSERT_TRUE(looked);
    EXPECT_TRUE(text.contains(QStringLiteral("Fenolux 2.0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lizenz"))) << text.toStdString();
    EXPECT_TRUE(emptyLines.empty()) << emptyLines.front();
    form.closeWithoutQuestion();
}

} // namespace
