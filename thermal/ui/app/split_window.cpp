/*
 * Builds a modal form for splitting a row or a column, and hands the result back through
 * references to the caller's variables. Each radio button's id runs through Choose, which presets
 * and enables the two distance edits. Only accept writes to the caller, so those variables must
 * outlive the window.
 */
#include "thermal/ui/app/split_window.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"
#include "thermal/ui/dialogs/edit_dialogs.h"

CSplitWindow::CSplitWindow(bool rows, double& erstes, double& zweites, int& button, QWidget* parent)
    : QDialog(parent), m_Erstes(erstes), m_Zweites(zweites), m_Button(button) {
    setWindowTitle(rows ? "Zeile splitten" : "Spalte splitten");
    auto* outer = new QVBoxLayout(this);
    const char* texte[3] = {"Mitte", rows ? "oben" : "links", rows ? "unten" : "rechts"};
    for (int i = 0; i < 3; ++i) {
        m_pRadio[i] = new QRadioButton(texte[i], this);
        m_pRadio[i]->setObjectName(QString::number(203 + i));
        outer->addWidget(m_pRadio[i]);
        const int id = 203 + i;
        connect(m_pRadio[i], &QRadioButton::clicked, this, [this, id] { Choose(id); });
    }
    auto* form = new QFormLayout;
    m_pErstes = new QLineEdit(this);
    m_pZweites = new QLineEdit(this);
    m_pErstes->setObjectName(rows ? "224" : "226");
    m_pZweites->setObjectName(rows ? "225" : "227");
    form->addRow(rows ? "von oben (mm):" : "von links (mm):", m_pErstes);
    form->addRow(rows ? "von unten (mm):" : "von rechts (mm):", m_pZweites);
    outer->addLayout(form);
    outer->addWidget(OkCancelButtons(this));
    // setChecked does not emit clicked, so Choose is called by hand; it needs both edits to exist
    // already.
    m_pRadio[0]->setChecked(true);
    Choose(203);
    TranslateDialog(this);
}

// Clicking the button that is already checked also lands here and replaces typed distances with
// the presets.
void CSplitWindow::Choose(int button) {
    const SplitEdits e = SplitChoice(button);
    m_pErstes->setText(e.erstes);
    m_pZweites->setText(e.zweites);
    m_pErstes->setEnabled(e.erstesAktiv);
    m_pZweites->setEnabled(e.zweitesAktiv);
}

void CSplitWindow::accept() {
    // a decimal comma is written back as a point, then read; the distances have no range check
    for (QLineEdit* e : {m_pErstes, m_pZweites}) e->setText(e->text().replace(',', '.'));
    // A disabled edit is read too, and text that does not start with a number gives 0.
    m_Erstes = std::atof(m_pErstes->text().toStdString().c_str());
    m_Zweites = std::atof(m_pZweites->text().toStdString().c_str());
    // Index maps back to id: the third button, i = 2, gives 205.
    for (int i = 0; i < 3; ++i)
        if (m_pRadio[i]->isChecked()) m_Button = 203 + i;
    QDialog::accept();
}
