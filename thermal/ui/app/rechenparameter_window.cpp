/*
 * Shows the calculation parameters of a CRECHENPARAMETER object as text edits and two pairs of
 * radio buttons, and writes them back on OK. The constructor fills the controls from the object,
 * and Follow() enables or disables three edits whenever a radio button changes. accept() reads the
 * eight edits, puts the numbers into a copy and validates that copy. The object itself changes
 * only at the very end, in one assignment, so cancelling or a refused value leaves it untouched.
 */
#include "thermal/ui/app/rechenparameter_window.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "platform/numbers.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"
#include "thermal/ui/dialogs/edit_dialogs.h"

namespace {

QRadioButton* Radio(QWidget* parent, int id, const char* text) {
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QString::number(id));
    return r;
}

} // namespace

CRechenparameterWindow::CRechenparameterWindow(CRECHENPARAMETER& logic, QWidget* parent)
    : QDialog(parent), m_Logic(logic) {
    setWindowTitle("Rechenparameter einstellen");
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pAutorelax = Radio(this, 204, "Autorelax");
    m_pRelaxfaktor = Radio(this, 203, "Relaxfaktor :");
    m_pJa = Radio(this, 300, "Ja");
    m_pNein = Radio(this, 299, "Nein");
    // All four radio buttons have the same parent and would otherwise exclude one another; the two
    // groups make each pair independent.
    auto* relax = new QButtonGroup(this);
    relax->addButton(m_pAutorelax);
    relax->addButton(m_pRelaxfaktor);
    auto* temp = new QButtonGroup(this);
    temp->addButton(m_pJa);
    temp->addButton(m_pNein);
    // The position in this array is the index used for m_pEdits throughout: index 0 is control
    // 201, index 4 is 205, index 5 is 294. Constructor, Follow() and accept() have to agree on
    // this order.
    const int ids[8] = {201, 200, 202, 295, 205, 294, 207, 206};
    for (int i = 0; i < 8; ++i) {
        m_pEdits[i] = new QLineEdit(this);
        m_pEdits[i]->setObjectName(QString::number(ids[i]));
    }
    // accept() reads these texts back, so a value confirmed with OK has the precision shown here:
    // 0.876 appears as "0.88" and is stored as 0.88.
    m_pEdits[0]->setText(QString::fromStdString(platform::formatC("%4.2f", logic.m_Relax)));
    m_pEdits[1]->setText(QString::fromStdString(platform::formatC("%5.4f", logic.m_Waermestrom)));
    m_pEdits[2]->setText(QString::fromStdString(platform::formatC("%5.4f", logic.m_Temperatur)));
    m_pEdits[3]->setText(QString::fromStdString(platform::formatC("%5.2f", logic.m_DeltaT673)));
    m_pEdits[4]->setText(QString::number(logic.m_Schleifen));
    m_pEdits[5]->setText(QString::number(logic.m_Laeufe));
    m_pEdits[6]->setText(QString::fromStdString(platform::formatC("%5.4f", logic.m_DampfWaermestrom)));
    m_pEdits[7]->setText(QString::fromStdString(platform::formatC("%5.4f", logic.m_Partialdruck)));
    form->addRow(m_pAutorelax);
    form->addRow(m_pRelaxfaktor, m_pEdits[0]);
    form->addRow("( 0 - 1 )", new QWidget(this));
    form->addRow("rel. Waermestromaenderung : (%)", m_pEdits[1]);
    form->addRow("Temperaturaenderung  : (1/10 ³  °C)", m_pEdits[2]);
    form->addRow("Temperaturabhaengige Kennwerte", m_pJa);
    auto* nein = new QHBoxLayout;
    nein->addWidget(m_pNein);
    nein->addWidget(new QLabel("(2 Iterationen)", this));
    form->addRow("", nein);
    form->addRow("deltaT (673) : (°C)", m_pEdits[3]);
    form->addRow("Anzahl der Schleifendurchlaeufe :", m_pEdits[4]);
    form->addRow("Iterationen  :", m_pEdits[5]);
    // This edit is in no layout and stays invisible, but it keeps its text, which accept() parses
    // like the others to carry m_DampfWaermestrom through.
    m_pEdits[6]->hide();
    outer->addLayout(form);
    auto* feuchte = new QGroupBox("Konvergenzforderungen (Feuchte)", this);
    feuchte->setObjectName("637");
    auto* feuchteZeile = new QHBoxLayout(feuchte);
    auto* partialdruck = new QLabel("Partialdruckaenderung  :", feuchte);
    partialdruck->setObjectName("430");
    auto* pa = new QLabel("Pa", feuchte);
    pa->setObjectName("638");
    // As a child of the group the edit disappears together with it. Its text remains, so the
    // partial pressure is still read on OK when the group is hidden.
    m_pEdits[7]->setParent(feuchte);
    feuchteZeile->addWidget(partialdruck);
    feuchteZeile->addWidget(m_pEdits[7]);
    feuchteZeile->addWidget(pa);
    outer->addWidget(feuchte);
    // without the moisture functions the whole group is hidden, its title with it
    feuchte->setVisible(g_moistureEdition != 0);
    outer->addWidget(OkCancelButtons(this));
    (logic.m_Autorelax == 1 ? m_pAutorelax : m_pRelaxfaktor)->setChecked(true);
    (logic.m_TFlag == 1 ? m_pJa : m_pNein)->setChecked(true);
    // Connected only after the initial selection above, so that filling the window doesn't trigger
    // Follow(). Later a change within a pair toggles two buttons and calls it twice, which does no
    // harm because it only derives states from the buttons.
    for (QRadioButton* r : {m_pAutorelax, m_pRelaxfaktor, m_pJa, m_pNein})
        connect(r, &QRadioButton::toggled, this, [this] { Follow(); });
    // Sets the enabled states for the initial selection, for which no signal was received.
    Follow();
    TranslateDialog(this);
}

// The relaxation factor is editable only without Autorelax. With "Ja" the number of iterations is
// open and deltaT is locked; with "Nein" it is the other way round. Disabled edits keep their
// text, and accept() still needs a readable number in them.
void CRechenparameterWindow::Follow() {
    m_pEdits[0]->setEnabled(!m_pAutorelax->isChecked());
    m_pEdits[5]->setEnabled(m_pJa->isChecked());
    m_pEdits[3]->setEnabled(!m_pJa->isChecked());
}

// Works in three stages: parse all edits into `d`, validate a copy, then store. Each failure shows
// a message and returns before QDialog::accept(), which keeps the window open.
void CRechenparameterWindow::accept() {
    double d[8] = {};
    for (int i = 0; i < 8; ++i) {
        // The text with the decimal point goes back into the edit, so the user sees the form that
        // is parsed, even when the entry is refused.
        m_pEdits[i]->setText(m_pEdits[i]->text().replace(',', '.'));
        const std::string text = m_pEdits[i]->text().trimmed().toStdString();
        // the loops (205) and the runs (294) are whole numbers: "1.5" is refused, not cut to 1
        const bool ganz = i == 4 || i == 5;
        // Whole numbers are read with 64 bits and limited to the range of int, because the later
        // cast from double would be undefined beyond it: 3000000000 becomes 2147483647. A double
        // holds every such int exactly, so the detour through `d` loses nothing.
        std::optional<double> v;
        if (!ganz)
            v = platform::parseDouble(text);
        else if (const std::optional<std::int64_t> n = platform::parseInteger(text))
            v = static_cast<double>(std::clamp<std::int64_t>(*n, INT_MIN, INT_MAX)); // the range check refuses it
        // The first unreadable edit ends the loop and gets the focus; the values parsed so far are
        // dropped.
        if (!v) {
            QMessageBox::warning(this, windowTitle(),
                                 ganz ? "Bitte geben Sie eine ganze Zahl ein." : "Bitte geben Sie eine Zahl ein.");
            m_pEdits[i]->setFocus();
            return;
        }
        d[i] = *v;
    }
    // Starting from a copy keeps members that this window does not set.
    CRECHENPARAMETER probe = m_Logic;
    probe.m_Autorelax = m_pAutorelax->isChecked() ? 1 : 0;
    probe.m_TFlag = m_pJa->isChecked() ? 1 : 0;
    probe.m_Relax = d[0];
    probe.m_Waermestrom = d[1];
    probe.m_Temperatur = d[2];
    probe.m_DeltaT673 = d[3];
    probe.m_Schleifen = static_cast<int>(d[4]);
    probe.m_Laeufe = static_cast<int>(d[5]);
    probe.m_DampfWaermestrom = d[6];
    probe.m_Partialdruck = d[7];
    if (const std::string error = probe.Validate(); !error.empty()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
        return;
    }
    // Reached only when Validate() returned no message, so all values change together or none do.
    m_Logic = probe;
    QDialog::accept();
}
