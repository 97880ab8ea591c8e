#include "thermal/ui/app/autosplit_window.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <optional>

#include "platform/numbers.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"
#include "thermal/ui/dialogs/edit_dialogs.h"

namespace {

QLineEdit* Edit(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    return e;
}

QRadioButton* Radio(QWidget* parent, int id, const char* text) {
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QString::number(id));
    r->setAutoExclusive(false); // the dialog checks and unchecks the mode radios itself
    return r;
}

} // namespace

CAutosplittenWindow::CAutosplittenWindow(CDlgAutosplitten& logic, QWidget* parent) : QDialog(parent), m_Logic(logic) {
    setWindowTitle("Autosplitten...");
    auto* outer = new QVBoxLayout(this);
    m_pFaktorRadio = Radio(this, 623, "smart splitten mit Faktor n");
    m_pFaktor = Edit(this, 555);
    m_pGroesseRadio = Radio(this, 622, "splitten moeglichst auf");
    m_pGroesse = Edit(this, 599);
    m_pProzentRadio = Radio(this, 621, "splitten auf Prozentsatz der maximal möglichen Zellen");
    m_pSlider = new QSlider(Qt::Horizontal, this);
    m_pSlider->setObjectName("572");
    m_pSlider->setRange(0, 100);
    m_pSlider->setTickPosition(QSlider::TicksAbove);
    m_pProzent = Edit(this, 573);
    auto* form = new QFormLayout;
    form->addRow(m_pFaktorRadio, m_pFaktor);
    form->addRow("", new QLabel("( 1 - 100 )  Zellen größer als max. Projektabmessung / n werden halbiert", this));
    form->addRow(m_pGroesseRadio, m_pGroesse);
    form->addRow(m_pProzentRadio, m_pSlider);
    form->addRow("%", m_pProzent);
    outer->addLayout(form);
    auto* bereich = new QGroupBox("Bereich", this);
    auto* bereichLayout = new QVBoxLayout(bereich);
    m_pAlles = new QRadioButton("Alles", bereich);
    m_pAlles->setObjectName("574");
    m_pAuswahl = new QRadioButton("Auswahl", bereich);
    m_pAuswahl->setObjectName("204");
    bereichLayout->addWidget(m_pAlles);
    bereichLayout->addWidget(m_pAuswahl);
    outer->addWidget(bereich);
    outer->addWidget(OkCancelButtons(this));
    for (QLineEdit* e : {m_pFaktor, m_pGroesse, m_pProzent}) e->installEventFilter(this);
    connect(m_pSlider, &QSlider::valueChanged, this, [this](int v) { OnSlider(v); });
    for (QRadioButton* r : {m_pFaktorRadio, m_pGroesseRadio, m_pProzentRadio})
        connect(r, &QRadioButton::clicked, this, [this, r] { ChooseMode(r->objectName().toInt()); });
    // the start values: factor 50, 15 %, 50 mm, smart splitting over everything
    m_Logic.m_Faktor = 50;
    m_Logic.m_Prozent = 15;
    m_Logic.m_Groesse = 50;
    m_Logic.m_Bereich = 0;
    m_pSlider->blockSignals(true);
    m_pSlider->setValue(m_Logic.m_Prozent);
    m_pSlider->blockSignals(false);
    ChooseMode(623);
    WriteMembers();
    TranslateDialog(this);
}

void CAutosplittenWindow::ChooseMode(int radio) {
    m_pFaktorRadio->setChecked(radio == 623);
    m_pGroesseRadio->setChecked(radio == 622);
    m_pProzentRadio->setChecked(radio == 621);
}

void CAutosplittenWindow::WriteMembers() {
    m_pFaktor->setText(QString::number(m_Logic.m_Faktor));
    m_pGroesse->setText(QString::fromStdString(platform::formatC("%g", m_Logic.m_Groesse)));
    m_pProzent->setText(QString::number(m_Logic.m_Prozent));
    m_pAlles->setChecked(m_Logic.m_Bereich == 0);
    m_pAuswahl->setChecked(m_Logic.m_Bereich == 1);
}

void CAutosplittenWindow::OnSlider(int position) {
    // text typed into the other edits and not yet taken over gives way to the members
    m_Logic.m_Prozent = position;
    WriteMembers();
    if (!m_pProzentRadio->isChecked()) ChooseMode(621);
}

bool CAutosplittenWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pFaktor) ChooseMode(623);
        if (watched == m_pGroesse) ChooseMode(622);
        if (watched == m_pProzent) ChooseMode(621);
    }
    return QDialog::eventFilter(watched, event);
}

void CAutosplittenWindow::accept() {
    bool okF = false, okP = false;
    const int faktor = m_pFaktor->text().trimmed().toInt(&okF);
    const int prozent = m_pProzent->text().trimmed().toInt(&okP);
    const std::optional<double> groesse = platform::parseDouble(m_pGroesse->text().trimmed().replace(',', '.').toStdString());
    if (!okF || !okP || !groesse) {
        QMessageBox::warning(this, windowTitle(), "Bitte geben Sie eine Zahl ein.");
        return;
    }
    CDlgAutosplitten probe = m_Logic;
    probe.m_Faktor = faktor;
    if (const std::string error = ValidateEditDialog(probe); !error.empty()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
        return;
    }
    m_Logic.m_Faktor = faktor;
    m_Logic.m_Prozent = prozent;
    m_Logic.m_Groesse = *groesse;
    m_Logic.m_Bereich = m_pAuswahl->isChecked() ? 1 : 0;
    m_Logic.m_Modus = 0;
    if (m_pGroesseRadio->isChecked()) m_Logic.m_Modus = 1;
    if (m_pFaktorRadio->isChecked()) m_Logic.m_Modus = 2;
    QDialog::accept();
}
