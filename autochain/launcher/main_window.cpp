// Tfmain's layout, button states and handlers.
#include "autochain/launcher/main_window.h"

#include "platform/host_services.h"
#include "platform/process.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

// Builds the window from top to bottom: header, button row, current drawing, result label,
// information panel. The widgets get a Qt parent, which deletes them, so the member pointers are
// plain pointers and there is no destructor. The launcher is held by reference and must outlive
// the window; main declares it first for that reason.
Tfmain::Tfmain(chain::ChainLauncher& launcher, QWidget* parent) : QWidget(parent), m_launcher(launcher) {
    setWindowTitle(QStringLiteral("TarnixAuto"));
    resize(640, 456);
    auto* outer = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // header would not turn white.
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    header->setPalette(pal);
    auto* headerRow = new QHBoxLayout(header);
    imgHeader = new QLabel(header);
    imgHeader->setObjectName(QStringLiteral("imgHeader"));
    // Folder and file name are joined without a separator, so ProgramFolder() has to end with one.
    // A picture that cannot be loaded leaves a null pixmap, which btInfoClick checks for.
    imgHeader->setPixmap(QPixmap(QString::fromStdString(launcher.ProgramFolder() + kHeaderPicture)));
    headerRow->addWidget(imgHeader);
    auto* headerLayout = new QVBoxLayout;
    headerRow->addLayout(headerLayout, 1);
    auto* LTitle = new QLabel(QStringLiteral("TarnixAuto 2.2"), header);
    QFont big = LTitle->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    LTitle->setFont(big);
    headerLayout->addWidget(LTitle);
    headerLayout->addWidget(new QLabel(
        QString::fromUtf8("Programm zur Darstellung und Berechnung von Wärmeströmen und Isothermen"), header));
    outer->addWidget(header);

    auto* buttons = new QHBoxLayout;
    // Makes one button, ties its click to a member function and appends it to the row, so the
    // order of the calls below is the order on screen. The handler is captured by value because
    // clicks arrive long after this lambda's arguments are gone.
    const auto button = [&](const char* text, void (Tfmain::*handler)(), bool enabled) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setEnabled(enabled);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(b);
        return b;
    };
    // The letter after "&" becomes the Alt shortcut. The window test in chain_run_test.cpp presses
    // Alt+N here and Alt+A for btAuto, so changing these captions breaks it.
    btNeu = button("&Neu", &Tfmain::btNeuClick, true);
    btDXF = button("&DXF Konverter", &Tfmain::btDXFClick, false);
    btEditor = button("E&ditor", &Tfmain::btEditorClick, false);
    btTarnix = button("&Tarnix 2D", &Tfmain::btTarnixClick, false);
    btAuto = button("&Automatisiert", &Tfmain::btAutoClick, false);
    btInfo = button("In&fo", &Tfmain::btInfoClick, true);
    btEnde = button("&Ende", &Tfmain::btEndeClick, true);
    outer->addLayout(buttons);

    auto* group = new QGroupBox(QStringLiteral("Aktuelle DXF-Datei"), this);
    auto* groupLayout = new QVBoxLayout(group);
    memo_dxf = new QPlainTextEdit(group);
    memo_dxf->setReadOnly(true);
    memo_dxf->setFrameShape(QFrame::NoFrame);
    groupLayout->addWidget(memo_dxf);
    outer->addWidget(group);

    lErgebnis = new QLabel(this);
    lErgebnis->setObjectName(QStringLiteral("lErgebnis"));
    lErgebnis->setWordWrap(true);
    lErgebnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(lErgebnis);

    // the maker's contact details
    auto* pnlInfo = new QGroupBox(QStringLiteral("Information"), this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    auto* info = new QVBoxLayout(pnlInfo);
    info->addWidget(new QLabel(QString::fromUtf8(kMakerContact), pnlInfo));
    // The label's text is also the address that lURLClick opens, so it must stay the bare address.
    lURL = new QLabel(QString::fromUtf8(kMakerUrl), pnlInfo);
    lURL->setObjectName(QStringLiteral("lURL"));
    lURL->setCursor(Qt::PointingHandCursor);
    lURL->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    // QLabel has no clicked signal; the mouse release is caught in eventFilter instead.
    lURL->installEventFilter(this);
    info->addWidget(lURL);
    outer->addWidget(pnlInfo);
}

// Returning true ends the handling of a release on lURL; other events go on to the base class, so
// the label still paints and reacts as usual.
bool Tfmain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lURL && event->type() == QEvent::MouseButtonRelease) {
        lURLClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfmain::lURLClick() {
    std::string why;
    if (!platform::openWebAddress(lURL->text().toStdString(), &why))
        platform::hostServices().messageBox(why, "TarnixAuto", platform::MessageButtons::Ok,
                                            platform::MessageIcon::Warning);
}

// `done` is used only on success. On failure the text comes from LastError(), so no other launcher
// call may come between the failed step and this one.
void Tfmain::Report(bool ok, const std::string& done) {
    lErgebnis->setText(QString::fromStdString(ok ? done : "Fehlgeschlagen: " + m_launcher.LastError()));
    if (!ok)
        platform::hostServices().messageBox(m_launcher.LastError(), "TarnixAuto", platform::MessageButtons::Ok,
                                            platform::MessageIcon::Warning);
}

namespace {

// Two files give "Fertig: 2 Ergebnisdatei(en) neben der Zeichnung" followed by two lines, one path
// each.
std::string resultsText(const std::vector<std::string>& written) {
    std::string text = "Fertig: " + std::to_string(written.size()) + " Ergebnisdatei(en) neben der Zeichnung";
    for (const std::string& f : written) text += "\n" + f;
    return text;
}

} // namespace

// The check comes first, so a refused drawing leaves the previous one, the button states and the
// work folder as they were.
void Tfmain::ChooseDrawing(const std::string& file) {
    // emptying the work folder would delete a drawing inside it
    if (!m_launcher.DrawingOutsideWorkFolder(file)) {
        platform::hostServices().messageBox(m_launcher.LastError(), "TarnixAuto",
                                            platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        return;
    }
    m_launcher.DxfFile = file;
    btDXF->setEnabled(true);
    btAuto->setEnabled(true);
    // The later steps need files made from this drawing. After a.dxf was converted, choosing b.dxf
    // greys out the editor again until the converter button has been used for b.dxf.
    btEditor->setEnabled(false);
    btTarnix->setEnabled(false);
    memo_dxf->setPlainText(QString::fromStdString(file));
    m_launcher.ClearDataDir();
}

void Tfmain::btNeuClick() {
    const QString f = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                   QStringLiteral("DXF-Dateien (*.dxf);;Alle Dateien (*)"));
    // A cancelled dialog returns an empty string, and the current drawing stays.
    if (!f.isEmpty()) ChooseDrawing(f.toStdString());
}

void Tfmain::btDXFClick() {
    platform::WaitCursor wait;
    Report(m_launcher.RunConverter(), "DXF-Datei in Layer zerlegt");
    btEditor->setEnabled(true);
}

void Tfmain::btEditorClick() {
    platform::WaitCursor wait;
    // With false the editor does not get its "1", so the planner assigns the materials in its
    // window.
    Report(m_launcher.RunEditor(false), "Materialien zugeordnet");
    btTarnix->setEnabled(true);
}

void Tfmain::btTarnixClick() {
    platform::WaitCursor wait;
    std::vector<std::string> written;
    // The results are converted only after a successful thermal run; otherwise the earlier ones
    // stay and LastError() still tells of the thermal step. Without `wholeRun`, missing sources
    // are skipped rather than failing the step.
    const bool ok = m_launcher.RunThermal() && m_launcher.ConvertResults(&written);
    Report(ok, resultsText(written));
}

void Tfmain::btAutoClick() {
    // The progress window shows once the first step starts: a run that is refused (no stored
    // assignment, the work folder busy) shows its message alone. It closes at the end of the
    // run, before a failure is reported.
    std::unique_ptr<QWidget> progress;
    QProgressBar* ProgressBar1 = nullptr;
    // The callback captures local variables by reference, so it must be removed from the launcher
    // before this method returns.
    m_launcher.progress = [&](int position, const std::string& caption) {
        if (position >= 100) {
            progress.reset();
            return;
        }
        if (!progress) {
            progress = std::make_unique<QWidget>(this, Qt::Window | Qt::WindowStaysOnTopHint);
            progress->setWindowTitle(QStringLiteral("Fortschritt..."));
            auto* layout = new QVBoxLayout(progress.get());
            ProgressBar1 = new QProgressBar(progress.get());
            ProgressBar1->setRange(1, 100);
            layout->addWidget(ProgressBar1);
            progress->show();
        }
        ProgressBar1->setValue(position);
        progress->setWindowTitle(QString::fromStdString(caption));
        // RunAutomated keeps the event loop from running, so the window is painted at once and
        // pending events are handled here; otherwise caption and bar would lag behind the steps.
        progress->repaint();
        QApplication::processEvents();
    };
    platform::WaitCursor wait;
    const int rc = m_launcher.RunAutomated();
    m_launcher.progress = nullptr;
    // Closes the window when the run ended before position 100; after 100 the pointer is already
    // null and this does nothing.
    progress.reset();
    // the run has shown its own message when it failed
    lErgebnis->setText(QString::fromStdString(rc == 0 ? resultsText(m_launcher.Written())
                                                      : "Fehlgeschlagen: " + m_launcher.LastError()));
}

void Tfmain::btInfoClick() {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Info"),
                                QStringLiteral("TarnixAuto 2.2\n\n") + QString::fromUtf8(kMakerContact) +
                                    QLatin1Char('\n') + QString::fromUtf8(kMakerUrl),
                                QMessageBox::Ok, this);
    if (!imgHeader->pixmap().isNull()) box->setIconPixmap(imgHeader->pixmap());
    // open() returns at once and the box outlives this method, so it lives on the heap and deletes
    // itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Tfmain::btEndeClick() {
    // Empties the work folder before the window goes; the results beside the drawing are not
    // touched.
    m_launcher.ClearDataDir();
    close();
}
