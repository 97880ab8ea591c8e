// A host widget drives embedded 3D views through the library's entry points, on a real X display
// with OpenGL: load a section, turn and zoom, save a JPEG, print to PDF, settings and about.
#include "sectionview/qt/orvane3d.h"

#include "platform/registry.h"
#include "sectionview/qt/form_about.h"
#include "sectionview/qt/form_main.h"
#include "sectionview/qt/form_settings.h"
#include "sectionview/qt/view_dialogs.h"
#include "sectionview/qt/view_widget.h"
#include "sectionview/view/tests/jpeg_decode.h"
#include "sectionview/view/tests/section_fixture.h"
#include "platform/testing/qt/text_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QOpenGLContext>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>

namespace {

// Every test gets a shown host window with a panel inside it and a registry file in a temporary
// folder of its own. embed() puts a view into the panel and load() feeds it a section; the tests
// then call the exports or the form's handlers. Hooks stand in for the file, printer, colour and
// message dialogs and for modal runs, so nothing waits for a user. Results are read from the
// model, the camera, the registry store, the decoded JPEG and the rendered PDF page. The
// application object is made once and shared by all tests.
QApplication& app() {
    static int argc = 1;
    static char name[] = "orvane3d_tests";
    // QApplication keeps referring to argc and argv for its whole life, so both must be static.
    static char* argv[] = {name, nullptr};
    // kept to the end of the process, with its display connection and the OpenGL driver
    static QApplication* a = new QApplication(argc, argv);
    // This has to follow the constructor: on Unix, QApplication takes the locale from the
    // environment, which could bring in a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    return *a;
}

std::vector<RSP_MATERIAL> redPvc() {
    return {redPvcRecord()};
}

// Loads a section the way a host does: its own vector and bytes, freed right after the call.
void load(TFormMain* view, const std::string& dxf, int16_t mitre = 0, uint8_t reserved = 0) {
    auto materials = std::make_unique<std::vector<RSP_MATERIAL>>(redPvc());
    auto image = std::make_unique<std::string>(dxf);
    LoadModel(view, materials.get(), reinterpret_cast<const uint8_t*>(image->data()),
              static_cast<uint32_t>(image->size()), mitre, reserved);
}

constexpr uint32_t kBlue = 0xFF0000; // 0x00BBGGRR
constexpr uint32_t kGreen = 0x00FF00;

struct Rgb {
    int r, g, b;
};
// The three colour tests exclude each other, as each wants its own channel above 120 or 180 and
// the other two below 70 or 60. The order in which they are asked therefore does not matter.
bool isRed(Rgb p) {
    return p.r > 120 && p.g < 70 && p.b < 70;
}
bool isBlue(Rgb p) {
    return p.b > 180 && p.r < 60 && p.g < 60;
}
bool isGreen(Rgb p) {
    return p.g > 180 && p.r < 60 && p.b < 60;
}

// The JPEG file's pixels; none when the file is missing or empty.
std::vector<unsigned char> decodeJpegFile(const std::string& path, int& width, int& height) {
    // A file that cannot be opened reads as no bytes. In that case width and height are left as
    // the caller set them.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return {};
    return decodeJpeg(bytes, width, height);
}

// The panel belongs to host, so a view that a failed test leaves behind is still deleted with the
// window. The order of the members matters, as they are built from top to bottom and destroyed in
// reverse.
class HostTest : public ::testing::Test {
protected:
    HostTest() {
        EXPECT_TRUE(dir.isValid());
        // Set before the first view is made, so each test starts without stored settings and
        // leaves the user's own alone.
        setenv("TARNIX_REGISTRY_FILE", dir.filePath("registry").toLocal8Bit().constData(), 1);
        host.resize(320, 240);
        panel = new QWidget(&host);
        panel->setGeometry(0, 0, 320, 240);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        InitializeOrvane(&host);
    }
    ~HostTest() override {
        // The hooks capture locals of the finished test by reference; left in place, they would be
        // called with dangling references by the next one.
        orvane::setViewDialogHooks({});
        unsetenv("TARNIX_REGISTRY_FILE");
    }
    void setColors(uint32_t a, uint32_t b) {
        // Call this before embed(), so that the new form finds the colours already in the store.
        platform::RegistryStore store;
        store.setDWord(MakeSettingsKeyPath(), "colorA", a);
        store.setDWord(MakeSettingsKeyPath(), "colorB", b);
    }
    TFormMain* embed() {
        // Language 2 is the English one, which the expected menu texts rely on.
        TFormMain* view = EmbedOrvane3D(panel, "section", 2);
        // Runs the event loop for a moment, so that the events of showing and painting are handled
        // before the test goes on.
        QTest::qWait(50);
        return view;
    }

    // Must stay the first member: host is a QWidget, and Qt aborts when a widget is built before
    // the application.
    QApplication& application = app(); // before any widget
    QTemporaryDir dir;
    QWidget host;
    QWidget* panel = nullptr;
};

TEST_F(HostTest, EmbedsLoadsSavesAndPrints) {
    // Two different colours make a gradient, blue at the top and green at the bottom, which lets
    // the checks on the JPEG and the PDF tell which way up the picture is.
    setColors(kBlue, kGreen);
    TFormMain* view = embed();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), panel);
    EXPECT_EQ(view->geometry(), panel->rect());
    ASSERT_NE(view->ViewWidget(), nullptr);
    ASSERT_TRUE(view->ViewWidget()->HasContext()) << "no OpenGL on this display";
    EXPECT_EQ(view->mnuAutorotate->text(), "Auto rotate");
    EXPECT_EQ(view->mnuBackground->text(), "Settings...");
    EXPECT_EQ(view->mnuAlsImageSpeichern->text(), "Save as picture...");
    // An embedded view starts with no faces, so those found after load() come from the section.
    EXPECT_TRUE(view->Model().m_faces.empty());

    load(view, chamberSection());
    EXPECT_FALSE(view->Model().m_faces.empty());
    EXPECT_EQ(view->View().Camera().rotY, 25.0);
    panel->resize(300, 200); // the view follows its parent
    QTest::qWait(50);
    EXPECT_EQ(view->size(), QSize(300, 200));

    const QString jpeg = dir.filePath("section.jpg");
    // The hooks write to and read from these locals, so they have to live until the last export
    // call of the test.
    orvane::SaveFileRequest asked;
    orvane::ViewDialogHooks hooks;
    hooks.chooseSaveFile = [&](QWidget*, const orvane::SaveFileRequest& r) -> std::optional<QString> {
        asked = r;
        return jpeg;
    };
    const QString pdf = dir.filePath("section.pdf");
    hooks.choosePrinter = [&](QWidget*, QPrinter& printer) {
        // Printing to a PDF file needs no printer and leaves a page that can be rendered and
        // measured.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    orvane::setViewDialogHooks(hooks);

    SaveImage(view);
    EXPECT_EQ(asked.filter, "JPEG Image (*.jpg)|*.jpg");
    EXPECT_EQ(asked.fileName, "3DProfil");
    EXPECT_EQ(asked.defaultSuffix, "jpg");
    int w = 0, h = 0;
    const auto rgb = decodeJpegFile(jpeg.toStdString(), w, h);
    ASSERT_FALSE(rgb.empty());
    // The picture has the size after the resize, 300 by 200, not the 320 by 240 the view was made
    // with.
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    auto px = [&](int x, int y) {
        // Three bytes per pixel, row after row from the top: in a picture 300 wide, pixel (5, 1)
        // starts at (1 * 300 + 5) * 3 = 915.
        const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 3;
        return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
    };
    // Column 5 lies beside the section, so these two points show plain background near the upper
    // and lower edge.
    EXPECT_TRUE(isBlue(px(5, 1)));
    EXPECT_TRUE(isGreen(px(5, h - 2)));
    const Rgb middle = px(w / 2, h / 2);
    EXPECT_TRUE(isRed(middle)) << middle.r << " " << middle.g << " " << middle.b;

    PrintImage(view);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess render;
    // Renders only the first page at 40 dots per inch. With -singlefile the output is named
    // page.ppm, without a page number, which is the name read below.
    render.start("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(60000)) << "pdftoppm (poppler-utils) missing?";
    ASSERT_EQ(render.exitCode(), 0);
    QImage page(dir.filePath("page.ppm"));
    ASSERT_FALSE(page.isNull());
    // the picture across the top of the page: blue above, the section in the middle, green below
    double sumY[3] = {0, 0, 0};
    int count[3] = {0, 0, 0};
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            const Rgb p{c.red(), c.green(), c.blue()};
            // White paper and blended pixels match none of the three and are left out with -1.
            const int kind = isBlue(p) ? 0 : isRed(p) ? 1 : isGreen(p) ? 2 : -1;
            if (kind >= 0) {
                sumY[kind] += y;
                ++count[kind];
            }
        }
    // This must be an assertion that ends the test: it keeps the averages below from dividing by
    // zero and from resting on a few stray pixels.
    for (int k = 0; k < 3; ++k)
        ASSERT_GT(count[k], 20) << k;
    // Compares the average height of each colour, with y growing downwards. A picture printed
    // upside down would swap blue and green and fail here.
    EXPECT_LT(sumY[0] / count[0], sumY[1] / count[1]);
    EXPECT_LT(sumY[1] / count[1], sumY[2] / count[2]);
    EXPECT_LT(sumY[2] / count[2], page.height() / 2.0); // the picture is page-wide, so it ends high up

    // destroying takes the form, its window, menu and timer along (the sanitizer build also
    // checks that nothing else is left behind)
    const QPointer<TFormMain> form(view);
    // A QPointer turns null when its object is deleted, so it can be asked after the destroy call,
    // when the plain pointer may no longer be used.
    const QPointer<C3dViewWidget> window(view->ViewWidget());
    const QPointer<QMenu> menu(view->PopupMenuRechteMouse);
    DestroyEmbeddedOrvane(view);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(panel->findChildren<QWidget*>().isEmpty());
}

TEST_F(HostTest, RotationAndZoomExports) {
    TFormMain* view = embed();
    load(view, chamberSection());
    // A copy taken after loading, since loading puts the camera back to its default; the rotation
    // and zoom checks below compare with it.
    const ViewCamera start = view->View().Camera();

    SetRotMode(view, true);
    EXPECT_TRUE(GetRotMode(view));
    EXPECT_FALSE(view->mnuAutorotate->isChecked()); // only the timer
    // the first tick applies the step left from before (none), the next ones the measured time
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->View().Camera().rotY != start.rotY; }, 5000))
        << "the timer turns the model";

    // Zooming also stops the rotation, so the camera stays still while the offsets are compared.
    ZoomIn(view);
    EXPECT_FALSE(GetRotMode(view));
    const QV_C_Bound& b = view->Model().m_bound;
    // One zoom step is a tenth of the diagonal of the model's bounding box: a diagonal of 500
    // gives steps of 50.
    const double step = 0.1 * b.GetMin().GetDistance(b.GetMax());
    EXPECT_NEAR(view->View().Camera().offset.z, start.offset.z + step, 1e-9);
    // The first call takes back the step of ZoomIn, the second goes one step beyond the start,
    // hence minus one step in all.
    ZoomOut(view);
    ZoomOut(view);
    EXPECT_NEAR(view->View().Camera().offset.z, start.offset.z - step, 1e-9);
    // Switched on again so that the next check shows ZoomAll stopping it as well as resetting the
    // camera.
    SetRotMode(view, true);
    ZoomAll(view);
    EXPECT_FALSE(GetRotMode(view));
    EXPECT_EQ(view->View().Camera().offset, DefaultViewOffset);
    EXPECT_EQ(view->View().Camera().rotY, 25.0);

    // the popup entry and a left press in the view
    view->mnuAutorotate->trigger();
    // The menu entry sets its check mark and the timer together, while SetRotMode above left the
    // mark alone.
    EXPECT_TRUE(view->mnuAutorotate->isChecked());
    EXPECT_TRUE(GetRotMode(view));
    QTest::mousePress(view->ViewWidget(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(GetRotMode(view)); // the right button leaves it turning
    QTest::mouseRelease(view->ViewWidget(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(view->PopupMenuRechteMouse->isVisible()); // a click without a move
    // Closed first, so that the open popup does not get in the way of the left press that follows.
    view->PopupMenuRechteMouse->hide();
    QTest::mousePress(view->ViewWidget(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(GetRotMode(view));
    EXPECT_FALSE(view->mnuAutorotate->isChecked());
    QTest::mouseRelease(view->ViewWidget(), Qt::LeftButton, {}, QPoint(50, 50));

    // each wheel message is one step, whatever its size; a negative delta zooms away
    auto wheel = [&](int delta) {
        // The delta goes in as the angle, where 120 is one notch of a common wheel. The pixel
        // delta stays empty.
        QWheelEvent e(QPointF(50, 50), view->ViewWidget()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->ViewWidget(), &e);
    };
    const double z = view->View().Camera().offset.z;
    wheel(1200);
    EXPECT_NEAR(view->View().Camera().offset.z, z + step, 1e-9);
    // From one step above z, the two negative messages of -1 and -120 each take a full step back,
    // ending one step below z.
    wheel(-1);
    wheel(-120);
    EXPECT_NEAR(view->View().Camera().offset.z, z - step, 1e-9);

    // null handles do nothing
    EXPECT_FALSE(GetRotMode(nullptr));
    // There is nothing to compare here; the calls pass if they return without a crash.
    ZoomAll(nullptr), ZoomIn(nullptr), ZoomOut(nullptr), SetRotMode(nullptr, true), SaveImage(nullptr);
    PrintImage(nullptr), DestroyEmbeddedOrvane(nullptr);
    // The materials are real, so LoadModel gets past its first check and has to stop at the null
    // handle.
    load(nullptr, chamberSection());
    DestroyEmbeddedOrvane(view);
}

TEST_F(HostTest, LoadModelVariantsAndShowingAgain) {
    TFormMain* view = embed();
    load(view, chamberSection());
    // The face count and the upper y bound of the plain corner, against which the later loads are
    // compared.
    const std::size_t square = view->Model().m_faces.size();
    const double squareY = view->Model().m_bound.GetMax().y;

    // Null materials end the call before the handle is used, so the old model remains although no
    // image is given either.
    LoadModel(view, nullptr, nullptr, 0, 0, 0); // no materials: nothing changes
    EXPECT_EQ(view->Model().m_faces.size(), square);

    load(view, chamberSection(), 256); // the whole 16-bit value counts
    // The mitred corner reaches more than 200 units further up in y than the square one, which
    // shows that 256 was taken as set.
    EXPECT_GT(view->Model().m_bound.GetMax().y, squareY + 200);
    // Turned away from the default, so that the next load visibly has something to put back.
    view->View().Camera().rotX = 40;
    // With mitre 0 and the last argument at 1, the face count and upper bound are those of the
    // first load, so that argument changes neither.
    load(view, chamberSection(), 0, 1);
    EXPECT_EQ(view->Model().m_faces.size(), square);
    EXPECT_EQ(view->Model().m_bound.GetMax().y, squareY);
    EXPECT_EQ(view->View().Camera().rotX, 0.0); // back at the default view

    // Bytes that are no drawing empty the model; the previous section is not kept.
    load(view, "not a drawing");
    EXPECT_TRUE(view->Model().m_faces.empty());

    // hiding and showing the parent keeps the context and the model
    load(view, chamberSection());
    // Loaded anew because the model was just emptied. The context is remembered by its address,
    // and the same address after hiding and showing means it was kept.
    QOpenGLContext* context = view->ViewWidget()->context();
    panel->hide();
    QTest::qWait(20);
    panel->show();
    QTest::qWait(50);
    EXPECT_EQ(view->ViewWidget()->context(), context);
    EXPECT_EQ(view->Model().m_faces.size(), square);
    // A second showing must not add another view widget beside the first.
    EXPECT_EQ(view->findChildren<C3dViewWidget*>().size(), 1);
    DestroyEmbeddedOrvane(view);
}

// A host that builds its window before showing it: the model loaded into the hidden view is the
// one shown, with its faces drawn.
TEST_F(HostTest, AModelLoadedBeforeTheFirstShowIsKept) {
    // This window is not yet shown, so the form inside it has had no showing either when the model
    // is loaded.
    QWidget hidden;
    hidden.resize(320, 240);
    TFormMain* view = EmbedOrvane3D(&hidden, "section", 2);
    load(view, chamberSection());
    const std::size_t faces = view->Model().m_faces.size();
    // Without faces here, the comparison after the showing would pass with zero on both sides.
    ASSERT_GT(faces, 0u);
    hidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
    QTest::qWait(50);
    ASSERT_NE(view->ViewWidget(), nullptr);
    ASSERT_TRUE(view->ViewWidget()->HasContext()) << "no OpenGL on this display";
    EXPECT_EQ(view->Model().m_faces.size(), faces);
    // the section is drawn: the middle of the view is not the background
    const QImage shot = view->ViewWidget()->grabFramebuffer();
    const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    // No colours are stored in this test, so the background is a single colour and a different
    // middle can only come from the section.
    const QColor corner = shot.pixelColor(1, 1);
    EXPECT_NE(middle, corner);
    DestroyEmbeddedOrvane(view);
}

TEST_F(HostTest, SettingsDialogStoresOnOkOnly) {
    TFormMain* view = embed();
    platform::RegistryStore store;
    const std::string key = MakeSettingsKeyPath();
    EXPECT_FALSE(store.keyExists(key)); // nothing written until OK

    std::vector<QString> messages;
    QString groupTitle;
    orvane::ViewDialogHooks hooks;
    // A real message box would wait for a click; the hook only collects the text.
    hooks.showMessage = [&](QWidget*, const QString& text, QMessageBox::Icon) { messages.push_back(text); };
    hooks.chooseColor = [](QWidget*, uint32_t) -> std::optional<uint32_t> { return 0x0000FF; };
    // Runs in place of the dialog's event loop: it works the controls directly, and its return
    // value is what the form sees as the dialog's result.
    hooks.runModal = [&](QDialog& d) {
        auto& s = dynamic_cast<TFormSettings&>(d);
        groupTitle = s.GroupBox2->title();
        EXPECT_TRUE(s.RadioButtonMono->isChecked());
        // The dialog is never shown, so isVisible would be false for every control. isVisibleTo
        // tells whether the panel would appear along with the dialog.
        EXPECT_FALSE(s.Panel2->isVisibleTo(&s));
        s.Panel1Click();
        // 1001 is the first whole number above the allowed range of 1 to 1000.
        s.EditTime360->setText("1001");
        s.accept(); // refused: stays open
        EXPECT_EQ(s.result(), QDialog::Rejected);
        s.EditTime360->setText("45");
        s.accept();
        return s.result();
    };
    orvane::setViewDialogHooks(hooks);
    view->mnuBackgroundClick();
    EXPECT_EQ(groupTitle, "Background:"); // translated from "Hintergrund:"
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter a time from 1 to 1000 seconds.");
    EXPECT_EQ(store.getDWord(key, "colorA"), 0x0000FFu);
    // Only the first colour was picked, but with a single background colour it is stored for both.
    EXPECT_EQ(store.getDWord(key, "colorB"), 0x0000FFu);
    EXPECT_EQ(store.getDWord(key, "timeinsecfor360"), 45u);
    EXPECT_EQ(store.getDWord(key, "useHardware"), 1u);
    // The open view takes the new colours at once, without another load.
    EXPECT_EQ(view->View().ColorA(), 0x0000FFu);
    EXPECT_EQ(view->View().ColorB(), 0x0000FFu);

    hooks.runModal = [](QDialog& d) {
        auto& s = dynamic_cast<TFormSettings&>(d);
        // click() runs the handler as a user would, so the change does reach the edited settings;
        // the cancel must then keep it from the view and the store.
        s.CheckBoxUseHardware->click();
        s.EditTime360->setText("7");
        s.reject();
        return s.result();
    };
    orvane::setViewDialogHooks(hooks);
    view->mnuBackgroundClick();
    // Still the 45 from the first dialog, not the 7 typed before the cancel.
    EXPECT_EQ(store.getDWord(key, "timeinsecfor360"), 45u);
    EXPECT_EQ(view->Settings().timeinsecfor360, 45);
    EXPECT_TRUE(view->Settings().useHardware);
    DestroyEmbeddedOrvane(view);
}

// Every text of the settings dialog is whole in the faces of this desktop, in German (the designed
// texts), in English (the language file's) and with colour labels longer than any other row (the
// file's language 3), with the rows in their designed order and every group holding its controls.
TEST_F(HostTest, SettingsDialogShowsEveryTextWhole) {
    for (int language : {1, 2, 3}) {
        // Adds the language number to the message of any failure inside the loop.
        SCOPED_TRACE(language);
        ViewSettings settings;
        settings.colorB = 0x00FF00; // a gradient: both colour rows shown
        // The constructor already fits the texts, so the layout can be measured without showing
        // the dialog.
        TFormSettings s(nullptr, &settings, language);
        // Comparing the joined list with an empty text makes a failure print which texts are cut.
        EXPECT_EQ(dialog_script::ClippedTexts(&s).join("; ").toStdString(), "");
        EXPECT_LT(s.Label2->geometry().right(), s.EditTime360->x());
        EXPECT_LT(s.EditTime360->geometry().right(), s.Label3->x());
        EXPECT_LT(s.Label4->geometry().right(), s.Panel1->x());
        EXPECT_LT(s.Button2->geometry().right(), s.Button1->x());
        EXPECT_EQ(s.RadioButtonMono->pos(), QPoint(25, 24));
        for (const QGroupBox* g : {s.GroupBox1, s.GroupBox2, s.GroupBox3})
            for (const QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(g->rect().contains(c->geometry())) << c->objectName().toStdString();
        // Makes sure the long label really came from the file; with short texts the checks above
        // would prove little for this language.
        if (language == 3) {
            EXPECT_EQ(s.Label4->text(), "Farbe am oberen Rand des Hintergrunds:");
        }
    }
}

TEST_F(HostTest, SavingToAnUnwritableFolderSaysSoAndResumesTheRotation) {
    TFormMain* view = embed();
    load(view, chamberSection());
    std::vector<std::pair<QString, QMessageBox::Icon>> messages;
    orvane::ViewDialogHooks hooks;
    hooks.chooseSaveFile = [](QWidget*, const orvane::SaveFileRequest&) -> std::optional<QString> {
        // The folder does not exist, so writing fails after a file name was properly chosen.
        return QString("/nonexistent-folder/x.jpg");
    };
    hooks.showMessage = [&](QWidget*, const QString& t, QMessageBox::Icon i) { messages.emplace_back(t, i); };
    orvane::setViewDialogHooks(hooks);
    // Turned on beforehand, so that the check after the failed save can tell a resumed rotation
    // from one that never ran.
    SetRotMode(view, true);
    SaveImage(view);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Cannot Save Image");
    EXPECT_EQ(messages[0].second, QMessageBox::Warning);
    EXPECT_TRUE(GetRotMode(view));

    // a cancelled dialog saves nothing and says nothing
    hooks.chooseSaveFile = [](QWidget*, const orvane::SaveFileRequest&) -> std::optional<QString> {
        // An empty optional is the answer of a cancelled dialog. The message count then stays at
        // the one from the failed save.
        return {};
    };
    orvane::setViewDialogHooks(hooks);
    SaveImage(view);
    EXPECT_EQ(messages.size(), 1u);
    DestroyEmbeddedOrvane(view);
}

TEST_F(HostTest, AboutBoxAndPrintedHeight) {
    TFormMain* view = embed();
    QString version, notice, opened;
    orvane::ViewDialogHooks hooks;
    // Takes the address that a click on the label would open, so no browser is started.
    hooks.openWebAddress = [&](const QString& address) { opened = address; };
    hooks.runModal = [&](QDialog& d) {
        auto& about = dynamic_cast<TFormAbout&>(d);
        version = about.VersionLabel->text();
        notice = about.Label3->text();
        QTest::mouseClick(about.Label2, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    orvane::setViewDialogHooks(hooks);
    view->mnuAboutClick();
    EXPECT_TRUE(version.startsWith("1,0,0,39, ")) << version.toStdString();
    // Only the length is compared: 10 characters of version and 11 of date, 21 in all, whatever
    // the date is.
    EXPECT_EQ(version.size(), QString("1,0,0,39, Feb 28 2011").size());
    EXPECT_EQ(notice, QString::fromUtf8("3D section view – ΩΣ"));
    EXPECT_TRUE(opened.startsWith("https://"));
    DestroyEmbeddedOrvane(view);

    // The page is 12 times as wide as the picture, so 300 rows become 3600. With half the
    // resolution down the page, the same height on paper takes 1800 rows. A picture of width 0
    // gives height 0 and no division by zero.
    EXPECT_EQ(PrintedPictureHeight(400, 300, 4800, 600, 600), 3600);
    EXPECT_EQ(PrintedPictureHeight(400, 300, 4800, 600, 300), 1800);
    EXPECT_EQ(PrintedPictureHeight(0, 300, 4800, 600, 600), 0);
}

TEST_F(HostTest, TwoViewsAtOnce) {
    QWidget* second = new QWidget(&host);
    second->setGeometry(0, 0, 160, 120);
    second->show();
    TFormMain* a = embed();
    TFormMain* b = EmbedOrvane3D(second, "other", 1);
    QTest::qWait(50);
    load(a, chamberSection());
    // A plain square of 40 by 40 gives another face count than the chamber section, so two views
    // sharing one model would be noticed.
    load(b, sectionDrawing({{"PVC_OUTSIDE", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}}}));
    EXPECT_NE(a->ViewWidget()->context(), b->ViewWidget()->context());
    EXPECT_NE(a->Model().m_faces.size(), b->Model().m_faces.size());
    EXPECT_EQ(b->mnuAutorotate->text(), "Automatisch drehen"); // language 1
    // Without a parent the form is a window of its own. For a language the file lacks, the menu
    // texts end up blank.
    TFormMain* c = EmbedOrvane3D(nullptr, "none", 7);          // a language the file lacks
    EXPECT_TRUE(c->mnuAutorotate->text().isEmpty());
    EXPECT_TRUE(c->mnuBackground->text().isEmpty());
    EXPECT_TRUE(c->mnuAlsImageSpeichern->text().isEmpty());
    EXPECT_EQ(c->windowTitle(), "Orvane 3D");
    DestroyEmbeddedOrvane(c);
    // The first view goes while the second lives on, to show that neither its context nor its
    // drawing depends on the other.
    DestroyEmbeddedOrvane(a);
    // the other view still draws
    const auto bitmap = b->View().CaptureBitmap();
    ASSERT_NE(bitmap, nullptr);
    // The width of the second panel, so the picture was taken from the right view.
    EXPECT_EQ(bitmap->width, 160);
    DestroyEmbeddedOrvane(b);
}

} // namespace
