/*
 * Drives the main form through start, module switching, closing and its dialogs, against modules
 * and a database layer that write their calls to a trace. installShell() prepares the installation
 * and start() builds the form on it; a test typically notes the trace length, acts, and compares
 * the lines added since. Message boxes go to a host object that returns the answers queued
 * beforehand and keeps the texts. The last tests look at the pixels of the start page and at how
 * often the registry file is read.
 */
#include "shell/qt/main_frame.h"

#include "shell/qt/localization.h"
#include "shell/reg_manager.h"

#include "qt_shell_test.h"
#include "platform/testing/qt/dialog_script.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

using platform::MessageAnswer;

class MainFrameTest : public QtShellTest {
protected:
    std::unique_ptr<TMainframe> start(std::vector<std::string> args = {}) {
        auto form = std::make_unique<TMainframe>(std::move(args));
        // The length is taken after construction, so traceFrom(startTrace) leaves out the start-up
        // lines.
        startTrace = trace().size();
        return form;
    }
    static std::vector<std::string> menuTitles(TMainframe& f) {
        std::vector<std::string> out;
        for (QAction* a : f.menuBar()->actions())
            out.push_back(a->text().toStdString());
        return out;
    }
    static bool shown(TMainframe& f, int module) {
        // IModule is not a widget type, so this casts across to the QWidget side of the object;
        // at() throws for a module that was not created. isVisibleTo() answers as if the form were
        // shown, which the callers here do not do.
        auto* w = dynamic_cast<QWidget*>(f.modules().at(module));
        return w && w->isVisibleTo(&f);
    }
    std::size_t startTrace = 0;
};

TEST_F(MainFrameTest, StartUpOrder) {
    installShell();
    auto form = start();
    const auto calls = trace();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "Init_ProfworkLocalization");
    EXPECT_EQ(calls[1], "Init_ProfworkEditLocalization");
    EXPECT_EQ(calls[2].rfind("createServer kind=2", 0), 0u);
    EXPECT_EQ(calls[3].rfind("ar_loadDatabase", 0), 0u);
    EXPECT_EQ(calls[4].rfind("InitializeAdvert Mainframe pnlTX ", 0), 0u);
    // The streamed front() is evaluated on failure, when the list is not empty.
    EXPECT_TRUE(host.callsOf("messageBox").empty()) << messageTexts().front();
    EXPECT_TRUE(fs::exists(userDir() / "solvanq_user.mdb"));

    EXPECT_TRUE(form->pnlCaption->isHidden());
    EXPECT_FALSE(form->pnlStart->isHidden());
    EXPECT_EQ(form->width(), 1024);
    ASSERT_EQ(form->cbModuleSelect->count(), 7);
    EXPECT_EQ(form->cbModuleSelect->itemText(0).toStdString(), "Bitte wählen Sie ein Modul");
    EXPECT_EQ(form->cbModuleSelect->itemText(1), QStringLiteral("------------"));
    EXPECT_EQ(form->cbModuleSelect->itemText(2), QStringLiteral("Produkte"));
    // Row 6 is the tender module with number 2: the rows follow the display order, so the item
    // data, not the row, names the module.
    EXPECT_EQ(form->cbModuleSelect->itemData(6).toInt(), 2);
    EXPECT_EQ(form->font().family(), QStringLiteral("Arial"));
    for (QAction* a : form->menuBar()->actions())
        EXPECT_EQ(a->property("groupIndex").toInt(), 50);
    EXPECT_EQ(form->Beenden->property("groupIndex").toInt(), 50);

    // No module was opened, so the destructor logs no release, just the two localization frees and
    // then the database layer.
    form.reset();
    const auto end = traceFrom(startTrace);
    EXPECT_EQ(end, (std::vector<std::string>{"Free_ProfworkLocalization", "Free_ProfworkEditLocalization",
                                             "layer destroyed"}));
}

TEST_F(MainFrameTest, SwitchingModules) {
    installShell();
    auto form = start();
    EXPECT_TRUE(form->Beenden->isVisible() || !form->Beenden->property("visible").isValid());
    // Nothing is open yet, so nothing is hidden: creation, parent, menu, arrangement, show. In
    // arrange 1 162 172 5 the first button starts at x 162, the next one stands 172 further on,
    // and there are five.
    form->RunModuleById(1);
    EXPECT_EQ(traceFrom(startTrace),
              (std::vector<std::string>{"create 1", "setParent 1 pnlContainer",
                                        "mergeMenu 1 1 &Produkte (Produkt suchen...|Datenblatt anzeigen)",
                                        "arrange 1 162 172 5", "show 1 1"}));
    EXPECT_FALSE(form->pnlCaption->isHidden());
    EXPECT_TRUE(form->pnlStart->isHidden());
    EXPECT_FALSE(form->Beenden->isVisible());
    EXPECT_EQ(form->activeModule(), 1);
    EXPECT_EQ(menuTitles(*form), (std::vector<std::string>{"Inhalte", "Update", "?", "&Produkte"}));

    std::size_t mark = trace().size();
    // Module 2 is created inside the hiding loop, so its create and setParent lines come before
    // show 1 0. Going back to 1 finds both in the map and logs no creation.
    form->RunModuleById(2);
    form->RunModuleById(1);
    EXPECT_EQ(traceFrom(mark), (std::vector<std::string>{
                                   "create 2", "setParent 2 pnlContainer", "show 1 0", "unmergeMenu 1",
                                   "mergeMenu 2 2 &Ausschreibung (Neues Leistungsverzeichnis|Exportieren...)",
                                   "arrange 2 162 172 5", "show 2 1", "show 2 0", "unmergeMenu 2",
                                   "mergeMenu 1 1 &Produkte (Produkt suchen...|Datenblatt anzeigen)",
                                   "arrange 1 162 172 5", "show 1 1"}))
        << "no factory is called a second time";

    mark = trace().size();
    form->RunModuleById(1);
    EXPECT_EQ(traceFrom(mark),
              (std::vector<std::string>{"show 2 0", "unmergeMenu 2",
                                        "mergeMenu 1 1 &Produkte (Produkt suchen...|Datenblatt anzeigen)",
                                        "arrange 1 162 172 5", "show 1 1"}))
        << "the active module again: only the others are hidden; it is merged and shown again";
    EXPECT_EQ(menuTitles(*form).size(), 4u) << "a repeated merge puts the menu in once";

    // two grouped modules stay side by side; a module outside the group hides both
    form->RunModuleById(3);
    // 3 and 4 are both grouped, so neither the window nor the menu of 3 is taken away, while 1,
    // outside the group, stays hidden.
    form->RunModuleById(4);
    EXPECT_TRUE(shown(*form, 3));
    EXPECT_TRUE(shown(*form, 4));
    EXPECT_FALSE(shown(*form, 1));
    EXPECT_EQ(menuTitles(*form),
              (std::vector<std::string>{"Inhalte", "Update", "?", "&Rechner", "&Schnitt"}));
    mark = trace().size();
    form->RunModuleById(5);
    const auto calls = traceFrom(mark);
    // Modules hidden earlier are hidden again too, so the trace holds more than these lines; each
    // is looked for by itself, whatever its place.
    for (const char* line : {"show 3 0", "unmergeMenu 3", "show 4 0", "unmergeMenu 4", "show 5 1"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), line), calls.end()) << line;
    EXPECT_EQ(menuTitles(*form), (std::vector<std::string>{"Inhalte", "Update", "?", "&Wandanschluss"}));
    EXPECT_EQ(form->activeModule(), 5);

    mark = trace().size();
    form.reset();
    const auto end = traceFrom(mark);
    EXPECT_EQ(end, (std::vector<std::string>{"Free_ProfworkLocalization", "Free_ProfworkEditLocalization",
                                             "release 1", "release 2", "release 3", "release 4", "release 5",
                                             "layer destroyed"}))
        << "every module released once, in number order, before the database layer goes";
}

TEST_F(MainFrameTest, ChooserButtonsAndCommandLine) {
    installShell();
    // Arguments of several shapes: upper case counts, while an unknown letter, a missing slash and
    // a doubled letter are ignored. The form opens nothing from them until ParseCommandLine()
    // runs.
    auto form = start({"/DC:P", "/dc:x", "dc:p", "/dc:pp", "/dc:a", "/dc:w"});
    form->cbModuleSelect->setCurrentIndex(0);
    form->pnlButtonClick(form->cbModuleSelect);
    form->cbModuleSelect->setCurrentIndex(1);
    form->pnlButtonClick(form->cbModuleSelect);
    EXPECT_EQ(form->activeModule(), 0) << "the prompt and the hyphen line choose nothing";

    form->cbModuleSelect->setCurrentIndex(5); // wall connection
    QTest::keyClick(form->cbModuleSelect, Qt::Key_Return);
    EXPECT_EQ(form->activeModule(), 5);
    form->pnlButtonClick(form->lblButtonUWert);
    EXPECT_EQ(form->activeModule(), 3);
    form->pnlButtonClick(form->pnlButtonSchnittgen);
    EXPECT_EQ(form->activeModule(), 4);

    const std::size_t mark = trace().size();
    form->ParseCommandLine();
    std::vector<std::string> shownModules;
    // Just the showing lines are wanted: show 1 1 has eight characters and ends in 1, while show 3
    // 0 is a hide.
    for (const std::string& line : traceFrom(mark))
        if (line.size() == 8 && line.rfind("show ", 0) == 0 && line.back() == '1')
            shownModules.push_back(line);
    EXPECT_EQ(shownModules, (std::vector<std::string>{"show 1 1", "show 2 1", "show 5 1"}));
    EXPECT_EQ(form->activeModule(), 5) << "the last switch decides";
}

TEST_F(MainFrameTest, ClosingAsksAndSavesThePlacement) {
    installShell();
    auto form = start();
    form->show();
    QApplication::processEvents();
    form->RunModuleById(2);
    host.answers = {MessageAnswer::No};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->activeModule(), 2);
    const auto question = host.callsOf("messageBox").back().message;
    EXPECT_EQ(question.text, "Möchten Sie das Programm beenden?");
    EXPECT_EQ(question.caption, "Programm beenden");
    EXPECT_FALSE(platform::RegistryStore().getString(std::string(apptools::kProductKey) + "\\DesktopSettings",
                                                     "Mainframe"));

    // The saved text starts with what is set here: left 30, top 40, width 900, height 600. The
    // fifth field, 1, stands for a window that was shown.
    form->move(30, 40);
    form->resize(900, 600);
    host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(platform::RegistryStore().getString(std::string(apptools::kProductKey) + "\\DesktopSettings",
                                                  "Mainframe"),
              std::string("30,40,900,600,1,0"));

    // the next start puts the window back there
    form.reset();
    auto again = start();
    EXPECT_EQ(again->pos(), QPoint(30, 40));
    EXPECT_EQ(again->size(), QSize(900, 600));
}

TEST_F(MainFrameTest, UnregisteredTextControl) {
    // false leaves the text control unregistered, so start-up asks. No leads to the second message
    // and a request to end; Yes registers it, which the third start proves by staying silent.
    installShell(false);
    host.answers = {MessageAnswer::No};
    auto refused = start();
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  "Das Text-Steuerelement ist noch nicht registriert. Soll es jetzt registriert werden?",
                  "Das Text-Steuerelement ist nicht registriert. Das Programm wird beendet."}));
    EXPECT_TRUE(refused->terminateRequested());
    refused.reset();

    host.clear();
    host.answers = {MessageAnswer::Yes};
    auto registered = start();
    EXPECT_EQ(messageTexts().size(), 1u) << "asked once, then registered";
    EXPECT_FALSE(registered->terminateRequested());
    registered.reset();
    host.clear();
    start();
    EXPECT_TRUE(messageTexts().empty()) << "once registered, the test is silent";
}

TEST_F(MainFrameTest, WithoutDatabaseTheModulesStillWork) {
    installShell();
    fs::remove(databaseDir() / "connect.ini");
    auto form = start();
    EXPECT_EQ(form->databaseLayer(), nullptr);
    ASSERT_EQ(host.callsOf("messageBox").size(), 1u) << "shown once";
    EXPECT_NE(messageTexts()[0].find("connect.ini"), std::string::npos);
    for (const std::string& line : trace())
        EXPECT_EQ(line.find("InitializeAdvert"), std::string::npos);
    form->RunModuleById(4);
    EXPECT_EQ(form->activeModule(), 4);
    EXPECT_TRUE(shown(*form, 4));
}

TEST_F(MainFrameTest, ImprintAndManual) {
    installShell();
    auto form = start();
    // The handler is set up before trigger(), which blocks in the modal dialog until the handler
    // closes it.
    dialog_script::WhenShown([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("cbUpdateAtProgStart"))->setChecked(false);
        dialog->close(); // by the system menu: the check box is written back all the same
    });
    form->Infober1->trigger();
    EXPECT_FALSE(apptools::CRegManager().getUpdateAtProgStart());

    const std::size_t mark = trace().size();
    bool manualShown = false;
    dialog_script::WhenShown([&manualShown](QWidget* dialog) {
        manualShown = true;
        dialog->close();
    });
    form->Hilfe1->trigger();
    EXPECT_TRUE(manualShown);
    // The manual is shown and released within one trigger. It stays out of the module map, so
    // ReleaseModules() does not release it a second time.
    EXPECT_EQ(traceFrom(mark), (std::vector<std::string>{"show manual 1", "release manual"}));
    EXPECT_TRUE(form->modules().empty()) << "the manual is not kept";
}

TEST_F(MainFrameTest, UpdateItemShowsTheResultAndOffersTheSettings) {
    installShell(); // no update address in this installation: the check fails
    auto form = start();
    // Two dialogs appear one after the other inside a single trigger() call. The repeating timer
    // keeps firing in their event loops, notes the class of whichever is active and closes it, so
    // that the second can open.
    QTimer closer;
    std::vector<std::string> dialogs;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogs.push_back(dialog->metaObject()->className());
            dialog->close();
        }
    });
    closer.start(10);
    host.answers = {MessageAnswer::Yes};
    form->update1->trigger();
    closer.stop();
    EXPECT_EQ(
        messageTexts(),
        (std::vector<std::string>{
            "Die Suche nach Updates ist fehlgeschlagen. Möchten Sie die Verbindungseinstellungen prüfen?"}));
    ASSERT_EQ(dialogs.size(), 2u) << "the result form, then the connection settings";
    EXPECT_EQ(dialogs[0], "TTntFormUpdateMessage");
    EXPECT_EQ(dialogs[1], "TFormInetSettings");
}

namespace {

// WCAG contrast ratio of two colours.
double contrast(QColor a, QColor b) {
    // Relative luminance: each channel is made linear first, near black by a division, otherwise
    // by a power curve, and then weighted. The weights add up to 1, so white has 1 and black 0.
    const auto luminance = [](QColor c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    double la = luminance(a), lb = luminance(b);
    // The brighter colour goes on top, so the order of the arguments does not matter and the ratio
    // runs from 1 to 1.05 / 0.05 = 21.
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The strongest contrast between the colour at the widget's corner (its ground) and any pixel.
double strongestContrast(QWidget* w) {
    const QImage img = w->grab().toImage();
    // One pixel in from the left edge at half height is taken as the ground; text must not reach
    // that point.
    const QColor ground = img.pixelColor(1, img.height() / 2);
    // 1.0 is the ratio of equal colours, the least possible. Softened glyph edges contrast less
    // than full strokes, so the maximum stands for the strokes.
    double best = 1.0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            best = std::max(best, contrast(ground, img.pixelColor(x, y)));
    return best;
}

} // namespace

// The start page on its dark ground: the logos are the installation's pictures, and the module
// chooser's text stands out from its ground.
TEST_F(MainFrameTest, StartPageShowsTheLogosAndReadableText) {
    installShell();
    for (const char* f : {"logo.png", "startlogo.png"})
        fs::copy_file(fs::path(SHELL_DATA_DIR) / "program" / f, prog() / f);
    auto form = start();
    form->show();
    for (QLabel* l : {form->imgStartLogo, form->imgFlashLogo, form->imgInetLink}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_TRUE(l->text().isEmpty());
        ASSERT_FALSE(l->pixmap().isNull());
        EXPECT_GT(l->pixmap().width(), 100);
    }
    // 4.5 is the WCAG minimum (level AA) for text of normal size.
    EXPECT_GE(strongestContrast(form->cbModuleSelect), 4.5);
    // without the pictures the firm's name stands in, readable on the dark page
    fs::remove(prog() / "logo.png");
    auto bare = start();
    bare->show();
    EXPECT_EQ(bare->imgStartLogo->text(), QStringLiteral("SOLVANQ"));
    EXPECT_GE(strongestContrast(bare->imgStartLogo), 4.5);
}

// A start reads the registry file once, however many settings it looks at, when another program
// has changed the file just before (here: replaced it with a copy, as every writer does).
TEST_F(MainFrameTest, AStartReadsTheRegistryOnce) {
    installShell();
    const fs::path copy = root / "registry.copy";
    fs::copy_file(registryFile(), copy);
    // The rename puts a different file under the old name, so anything remembered about the former
    // one no longer fits and a fresh read is due.
    fs::rename(copy, registryFile());
    // The counter is not reset here, so the difference is compared; it spans the start, the first
    // events and a module switch.
    const std::size_t before = platform::registryFileReads();
    auto form = start();
    form->show();
    QApplication::processEvents();
    form->RunModuleById(1);
    EXPECT_EQ(platform::registryFileReads() - before, 1u);
}
