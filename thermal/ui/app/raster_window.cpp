/*
 * Lets the user type a raster width in millimetres or step it with the arrows of a scroll bar.
 * Stepping works on the text of the edit through CRASTERDLG::Spin; the logic object is not touched
 * by it. accept() parses the text, validates it on a scratch object and only then writes to
 * m_Logic, so a refused entry leaves the window open and the old value in place.
 */
#include "thermal/ui/app/raster_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

#include "platform/numbers.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/edit_dialogs.h"

CRasterWindow::CRasterWindow(CRASTERDLG& logic, QWidget* parent) : QDialog(parent), m_Logic(logic) {
    setWindowTitle("Raster Aendern");
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName("235");
    m_pEdit->setText(QString::fromStdString(logic.InitialText()));
    m_pSpin = new QScrollBar(Qt::Vertical, this);
    m_pSpin->setObjectName("313");
    // a scroll bar used as spin buttons: its arrows step, its position means nothing
    m_pSpin->setRange(-1, 1);
    // The middle of the range leaves room for one step in either direction.
    m_pSpin->setValue(0);
    m_pSpin->setFixedHeight(m_pEdit->sizeHint().height());
    // Qt emits this signal after moving the slider position but before taking it over as the
    // value. Setting the position back to 0 here cancels the movement, so the next click starts
    // from the middle again. Page steps and dragging are reset too, without changing the text.
    connect(m_pSpin, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepSub) OnSpin(0);
        if (action == QAbstractSlider::SliderSingleStepAdd) OnSpin(1);
        m_pSpin->setSliderPosition(0);
    });
    row->addWidget(m_pEdit);
    row->addWidget(m_pSpin);
    row->addWidget(new QLabel("mm", this));
    outer->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("1");
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    TranslateDialog(this);
}

// Starts from what is in the edit now, including typing that has not been confirmed yet.
void CRasterWindow::OnSpin(int code) {
    m_pEdit->setText(QString::fromStdString(CRASTERDLG::Spin(m_pEdit->text().toStdString(), code)));
}

// A decimal comma is accepted: "12,5" is read as 12.5.
void CRasterWindow::accept() {
    const std::optional<double> v = platform::parseDouble(m_pEdit->text().trimmed().replace(',', '.').toStdString());
    if (!v) {
        QMessageBox::warning(this, windowTitle(), "Bitte geben Sie eine Zahl ein.");
        return;
    }
    // Validate() runs on a separate object, so m_Logic never holds a refused value.
    CRASTERDLG probe;
    probe.m_Raster = *v;
    if (const std::string error = probe.Validate(); !error.empty()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
        return;
    }
    m_Logic.m_Raster = *v;
    QDialog::accept();
}
