// Tfmain's layout, button states and handlers.
#include "autochain/launcher/main_window.h"

#include "platform/host_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

Tfmain::Tfmain(chain::ChainLauncher& launcher, QWidget* parent) : QWidget(parent), m_launcher(launcher) {
    setWindowTitle(QStringLiteral("TarnixAuto"));
    resize(640, 456);
    auto* outer = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    header->setPalette(pal);
    auto* headerLayout = new QVBoxLayout(header);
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
    const auto button = [&](const char* text, void (Tfmain::*handler)(), bool enabled) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setEnabled(enabled);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(b);
        return b;
    };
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
}

void Tfmain::Report(bool ok) {
    if (!ok)
        platform::hostServices().messageBox(m_launcher.LastError(), "TarnixAuto", platform::MessageButtons::Ok,
                                            platform::MessageIcon::Warning);
}

void Tfmain::ChooseDrawing(const std::string& file) {
    m_launcher.DxfFile = file;
    btDXF->setEnabled(true);
    btAuto->setEnabled(true);
    btEditor->setEnabled(false);
    btTarnix->setEnabled(false);
    memo_dxf->setPlainText(QString::fromStdString(file));
    m_launcher.ClearDataDir();
}

void Tfmain::btNeuClick() {
    const QString f = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                   QStringLiteral("DXF-Dateien (*.dxf);;Alle Dateien (*)"));
    if (!f.isEmpty()) ChooseDrawing(f.toStdString());
}

void Tfmain::btDXFClick() {
    platform::WaitCursor wait;
    Report(m_launcher.RunConverter());
    btEditor->setEnabled(true);
}

void Tfmain::btEditorClick() {
    platform::WaitCursor wait;
    Report(m_launcher.RunEditor(false));
    btTarnix->setEnabled(true);
}

void Tfmain::btTarnixClick() {
    platform::WaitCursor wait;
    const bool ok = m_launcher.RunThermal();
    if (ok) Report(m_launcher.ConvertResults());
    else Report(false);
}

void Tfmain::btAutoClick() {
    QWidget progress(this, Qt::Window | Qt::WindowStaysOnTopHint);
    progress.setWindowTitle(QStringLiteral("Fortschritt..."));
    auto* layout = new QVBoxLayout(&progress);
    auto* ProgressBar1 = new QProgressBar(&progress);
    ProgressBar1->setRange(1, 100);
    layout->addWidget(ProgressBar1);
    progress.show();
    m_launcher.progress = [&](int position, const std::string& caption) {
        ProgressBar1->setValue(position);
        progress.setWindowTitle(QString::fromStdString(caption));
        progress.repaint();
        QApplication::processEvents();
    };
    platform::WaitCursor wait;
    m_launcher.RunAutomated();
    m_launcher.progress = nullptr;
}

void Tfmain::btInfoClick() {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Info"),
                                QStringLiteral("TarnixAuto 2.2"), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Tfmain::btEndeClick() {
    m_launcher.ClearDataDir();
    close();
}
