// The host form of an embedded view: construction with settings and texts, the first showing,
// the model rebuild, popup commands, auto-rotation, JPEG saving and printing.
#include "sectionview/qt/form_main.h"

#include "langupdate/multilang/qt/qtformstrings.h"
#include "platform/winpath.h"
#include "sectionview/qt/form_about.h"
#include "sectionview/qt/form_settings.h"
#include "sectionview/qt/view_dialogs.h"
#include "sectionview/qt/view_widget.h"
#include "sectionview/view/jpeg_file.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include <cmath>
#include <exception>
#include <memory>

namespace {

// Hosts one 3D view and ties its model, settings, popup menu and rotation timer together. The
// constructor reads settings and texts but only notes the model image; the first showing creates
// the drawing surface and then builds the model, or just the view's lists if RebuildModel ran
// earlier. The view reports back through static functions that get the form as a void pointer.
// m_settings supplies both the background colours and the rotation speed, and saving and printing
// hold the rotation while their dialogs are open.
const char* const kCaption = "Orvane 3D";

// Draws bitmaps onto a painter, for the print.
class PainterDevice : public QV_C_Device {
public:
    explicit PainterDevice(QPainter& painter) : m_painter(painter) {}
    bool StretchBitmap(const QV_Bitmap& b, int x, int y, int width, int height) override {
        // Wraps the bitmap's own bytes without copying them, so b must stay alive until the draw
        // below is done; mirrored() then makes the flipped copy.
        const QImage rows(b.bits.data(), b.width, b.height, b.stride, QImage::Format_BGR888);
        m_painter.drawImage(QRect(x, y, width, height), rows.mirrored()); // bottom row first
        return true;
    }

private:
    QPainter& m_painter;
};

// Pauses the auto-rotation for the lifetime of the object.
class PausedTimer {
public:
    // The running state is read before the stop, so the destructor restarts only a timer that was
    // active. The timer is held by reference and must outlive this object.
    explicit PausedTimer(QTimer& timer) : m_timer(timer), m_wasRunning(timer.isActive()) { m_timer.stop(); }
    ~PausedTimer() {
        if (m_wasRunning) m_timer.start();
    }
    PausedTimer(const PausedTimer&) = delete;
    PausedTimer& operator=(const PausedTimer&) = delete;

private:
    QTimer& m_timer;
    bool m_wasRunning;
};

} // namespace

// Fits the picture to the page width and keeps its proportions even if the two resolutions differ.
// A picture of 800 x 600 on a width of 4800 pixels gives 3600 at 600 x 600 dpi, but 1800 at 600 x
// 300 dpi. The product is formed in double because 600 * 9600 * 1200 would already overflow an
// int. A width or horizontal resolution of zero or less returns 0 instead of dividing by it.
int PrintedPictureHeight(int pictureWidth, int pictureHeight, int pageWidth, int dpiX, int dpiY) {
    if (pictureWidth <= 0 || dpiX <= 0) return 0;
    return static_cast<int>(std::trunc(static_cast<double>(pictureHeight) * pageWidth * dpiY /
                                       (static_cast<double>(pictureWidth) * dpiX)));
}

std::string ViewLanguageFile() {
    return platform::programFolder() + "Localization\\orvane3d.lng";
}

// The image pointer is stored, not copied: the caller's bytes must stay valid until the first
// showing, where FormShow may build from them. The materials are copied, and a null pointer leaves
// m_materials as it was constructed. The model receives the address of m_materials, which
// therefore has to remain the same object.
TFormMain::TFormMain(const char* drawingName, const uint8_t* image, uint32_t imageSize, bool mitre,
                     uint8_t reserved, const std::string& title, int language, const MATERIALDATEN* materials)
    : QWidget(nullptr), m_langfile(1, std::string()), m_model(&m_materials), m_image(nullptr), m_imageSize(0),
      m_mitre(false), m_reserved(0), m_language(language),
      m_view(&m_model, &TFormMain::ShowPopupAt, this, &TFormMain::OnViewMouse, this) {
    setObjectName("TFormMain");
    TimerRotation = new QTimer(this);
    TimerRotation->setObjectName("TimerRotation");
    TimerRotation->setInterval(10);
    connect(TimerRotation, &QTimer::timeout, this, &TFormMain::TimerRotationTimer);

    PopupMenuRechteMouse = new QMenu(this);
    PopupMenuRechteMouse->setObjectName("PopupMenuRechteMouse");
    mnuAutorotate = PopupMenuRechteMouse->addAction("Auto - Rotate");
    mnuAutorotate->setObjectName("mnuAutorotate");
    mnuAutorotate->setCheckable(true);
    N1 = PopupMenuRechteMouse->addSeparator();
    N1->setObjectName("N1");
    mnuBackground = PopupMenuRechteMouse->addAction("Einstellungen...");
    mnuBackground->setObjectName("mnuBackground");
    N4 = PopupMenuRechteMouse->addSeparator();
    N4->setObjectName("N4");
    mnuAlsImageSpeichern = PopupMenuRechteMouse->addAction("Als Image Speichern...");
    mnuAlsImageSpeichern->setObjectName("mnuAlsImageSpeichern");
    // Qt has turned the check mark over already when it reports the click
    connect(mnuAutorotate, &QAction::triggered, this, [this] {
        // Undoes Qt's change, because mnuAutorotateClick flips the mark itself. From off: Qt sets
        // it on, this line sets it off, the handler sets it on and starts the timer. setChecked
        // does not emit triggered, so there is no recursion.
        mnuAutorotate->setChecked(!mnuAutorotate->isChecked());
        mnuAutorotateClick();
    });
    connect(mnuBackground, &QAction::triggered, this, &TFormMain::mnuBackgroundClick);
    connect(mnuAlsImageSpeichern, &QAction::triggered, this, &TFormMain::mnuAlsImageSpeichernClick);

    if (materials != nullptr) m_materials = *materials;
    // Needed before the settings are read below, and kept for writing them back when the settings
    // dialog is accepted.
    SettingsKeyPath = MakeSettingsKeyPath();
    resize(800, 600);
    setWindowTitle(kCaption);
    m_settings = ReadViewSettings(SettingsKeyPath);

    m_drawingName = QV_C_String(drawingName);
    m_image = image;
    m_imageSize = imageSize;
    m_mitre = mitre;
    m_reserved = reserved;
    m_title = title;

    m_langfile.setData(language, ViewLanguageFile());
    m_langfile.readFormStrings(this, m_langfile.getLanguage(), "");
    mnuAutorotate->setText(QString::fromStdString(m_langfile.getString("2")));
    mnuBackground->setText(QString::fromStdString(m_langfile.getString("3")));
    mnuAlsImageSpeichern->setText(QString::fromStdString(m_langfile.getString("4")));
}

TFormMain::~TFormMain() {
    // Has to happen here, while m_view still exists: the base class would delete the child widget
    // only after the members are gone.
    FormDestroy();
}

void TFormMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    // embedded: the form covers its parent's whole client area
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// Runs at every showing. The caption is renewed each time, while everything after the m_shown
// check happens once.
void TFormMain::FormShow() {
    setWindowTitle(m_title.empty() ? QString(kCaption)
                                   : QString(kCaption) + " - " + QString::fromStdString(m_title));
    if (m_shown) return; // the view, its context and the model stay as they are
    m_shown = true;
    if (parentWidget() != nullptr) parentWidget()->installEventFilter(this);
    m_viewWidget = new C3dViewWidget(m_view, this);
    m_viewWidget->setGeometry(0, 0, width(), height());
    m_viewWidget->show();
    // The context comes first; if it cannot be had, CreateView is not tried and no model is built
    // here.
    if (!m_viewWidget->EnsureContext() || !m_view.CreateView(m_viewWidget)) return;
    m_view.SetBackgroundColors(m_settings.colorA, m_settings.colorB);
    // A model the host loaded before the first show is kept: the creation image is older (and
    // empty for an embedded view); only the view's lists are made for it now.
    if (m_modelLoaded) {
        m_view.RebuildLists();
        m_viewWidget->update();
        FocusView();
    } else {
        RebuildModel(m_image, m_imageSize, m_mitre, m_reserved);
    }
}

void TFormMain::FormResize() {
    // Resize events can arrive before the first showing, when there is no surface yet.
    if (m_view.Surface() != nullptr) m_view.Resize(width(), height());
}

void TFormMain::FormDestroy() {
    // Stopped first, so that no further tick renders into a view that is being taken down.
    TimerRotation->stop();
    m_view.DestroyView();
    delete m_viewWidget; // its context goes with it, after the lists
    m_viewWidget = nullptr;
}

void TFormMain::FocusView() {
    if (m_viewWidget != nullptr) m_viewWidget->setFocus();
}

// May be called before the first showing. There is no widget to update then, and m_modelLoaded
// tells FormShow to keep this model instead of building from the constructor's image.
void TFormMain::RebuildModel(const uint8_t* image, uint32_t imageSize, bool mitre, uint8_t reserved) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model.Build(m_drawingName, image, imageSize, mitre ? 1 : 0, reserved);
    QApplication::restoreOverrideCursor();
    m_modelLoaded = true;
    m_view.RebuildLists();
    // Bad caps are only logged; the rebuild carries on.
    for (const CapError& bad : m_view.Pumper().BadCaps())
        qWarning("orvane3d: %s cap %zu left out: %s", bad.steel ? "steel" : "profile", bad.index,
                 bad.text.c_str());
    if (m_viewWidget != nullptr) m_viewWidget->update();
    FocusView();
}

void TFormMain::ShowPopupAt(void* form, int x, int y) {
    // QMenu::popup expects screen coordinates and returns at once, without waiting for a choice.
    static_cast<TFormMain*>(form)->PopupMenuRechteMouse->popup(QPoint(x, y));
}

int TFormMain::OnViewMouse(void* data, int event, int button, int, int) {
    auto* form = static_cast<TFormMain*>(data);
    // A left or middle press ends the auto-rotation and clears its check mark. Other buttons leave
    // it running, so opening the menu with the right button does not stop it.
    if (event == kMousePress && (button == kButtonLeft || button == kButtonMiddle)) {
        form->TimerRotation->stop();
        form->mnuAutorotate->setChecked(false);
    }
    return 0;
}

void TFormMain::ViewAll() {
    // Stopped before the reset, otherwise the next tick would turn the view away again.
    TimerRotation->stop();
    m_view.ResetView();
    m_view.Render();
}

void TFormMain::ZoomCloser(bool closer) {
    TimerRotation->stop();
    m_view.ZoomStep(closer);
}

void TFormMain::SetTimerEnabled(bool on) {
    if (on)
        TimerRotation->start();
    else
        TimerRotation->stop();
}

bool TFormMain::TimerEnabled() const {
    return TimerRotation->isActive();
}

void TFormMain::ReplaceMaterials(const MATERIALDATEN& materials) {
    // Overwrites the object whose address the model was given. Nothing is rebuilt or drawn here.
    m_materials = materials;
}

// Turns by the step worked out on the previous tick, then derives the next one from the time since
// the stopwatch was last started. That time includes this drawing, so slow frames enter into the
// speed.
void TFormMain::TimerRotationTimer() {
    m_view.RotateStep(m_rotationStep);
    m_view.Render();
    const float elapsed = static_cast<float>(m_stopwatch.ElapsedMs());
    m_rotationStep = RotationStepFor(elapsed, m_settings.timeinsecfor360);
    m_stopwatch.Start();
}

void TFormMain::mnuAutorotateClick() {
    mnuAutorotate->setChecked(!mnuAutorotate->isChecked());
    SetTimerEnabled(mnuAutorotate->isChecked());
    // Without this restart the first tick would measure all the time since the rotation last ran.
    if (TimerRotation->isActive()) m_stopwatch.Start();
    m_view.Render();
}

void TFormMain::mnuBackgroundClick() {
    TFormSettings dialog(this, &m_settings, m_language);
    // Colours are applied and settings stored only on acceptance. The rotation time needs no step
    // here, since each tick reads it from m_settings.
    if (orvane::runModal(dialog) == QDialog::Accepted) {
        m_view.SetBackgroundColors(m_settings.colorA, m_settings.colorB);
        WriteViewSettings(SettingsKeyPath, m_settings);
        m_view.Render();
    }
    FocusView();
}

void TFormMain::mnuAlsImageSpeichernClick() {
    {
        // The modal dialog runs its own event loop, in which the timer would go on ticking. The
        // block ends before FocusView, so the rotation resumes first.
        PausedTimer paused(*TimerRotation);
        m_view.Render();
        const std::optional<QString> file =
            orvane::chooseSaveFile(this, {"JPEG Image (*.jpg)|*.jpg", "3DProfil", "jpg"});
        if (file) {
            if (std::unique_ptr<QV_Bitmap> bitmap = m_view.CaptureBitmap()) {
                try {
                    WriteJpegFile(*bitmap, file->toStdString(), 90);
                } catch (const std::exception&) {
                    orvane::showMessage(this, "Cannot Save Image", QMessageBox::Warning);
                }
            }
        }
    }
    FocusView();
}

void TFormMain::PrintPicture() {
    {
        PausedTimer paused(*TimerRotation);
        m_view.Render();
        QPrinter printer(QPrinter::HighResolution);
        if (orvane::choosePrinter(this, printer)) {
            if (std::unique_ptr<QV_Bitmap> bitmap = m_view.CaptureBitmap()) {
                const QV_C_Dib dib(*bitmap);
                printer.setDocName("3DControl Printjob");
                QPainter painter;
                // Fails if the printer cannot be opened, and then nothing is drawn.
                if (painter.begin(&printer)) {
                    const int w = printer.width(); // printable width, device pixels
                    const int h = PrintedPictureHeight(dib.GetWidth(), dib.GetHeight(), w,
                                                       printer.logicalDpiX(), printer.logicalDpiY());
                    PainterDevice device(painter);
                    dib.StretchBlt(device, 0, 0, w, h, 0);
                    painter.end();
                }
            }
        }
    }
    FocusView();
}

void TFormMain::mnuAboutClick() {
    ShowAboutBox(m_language);
    FocusView();
}
