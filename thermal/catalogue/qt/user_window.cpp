/*
 * Lays out one row of widgets per boundary and per material and carries the values between these
 * widgets and CEditorZKW_User, which holds the state and does the work. The constructor creates
 * the widgets hidden, lets the logic fill its rows and then shows them through Sync. From then on
 * every button and Esc go through Run, which reads the edits into the logic, calls the handler and
 * writes the resulting state back.
 */
#include "thermal/catalogue/qt/user_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "thermal/model/qt/QtLocalisation.h"

namespace catalogue_qt {

namespace {

QString Text(const char* t) {
    return QString::fromUtf8(t);
}

// Ids of the unit labels, in the order of the boundaries; the array's size ties it to kRaender.
constexpr std::array<int, CEditorZKW_User::kRaender> kEinheit = {708, 709, 725};

// Created hidden, since Sync decides which rows are seen. The object name is the control's id, by
// which Run finds the edit to focus.
QLineEdit* Edit(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setAlignment(Qt::AlignRight);
    e->hide();
    return e;
}

QLabel* Label(QWidget* parent, int id, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::number(id));
    l->hide();
    return l;
}

} // namespace

UserWindow::UserWindow(CKelDoc* doc, const std::string& projekt, QWidget* parent)
    : QDialog(parent), m_pLogic(std::make_unique<CEditorZKW_User>(doc, projekt)) {
    setModal(false);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* grid = new QGridLayout(this);
    int zeile = 0;
    auto* rand = new QLabel(
        Text("Randbedingungen für die Ermittlung der Isothermen, Oberflächentemperaturen und Temperaturfaktor"), this);
    rand->setWordWrap(true);
    grid->addWidget(rand, zeile++, 0, 1, 3);
    for (int i = 0; i < CEditorZKW_User::kRaender; ++i, ++zeile) {
        // A boundary has no second edit, so wert2 stays null here; for a material it is einheit
        // that stays null. Sync tests both before using them.
        Widgets& w = m_Raender[i];
        w.label = Label(this, CEditorZKW_User::kRandLabel[i], Text("Rand") + QString::number(i + 1));
        w.wert1 = Edit(this, CEditorZKW_User::kRandEdit[i]);
        w.einheit = Label(this, kEinheit[i], Text("°C"));
        grid->addWidget(w.label, zeile, 0);
        grid->addWidget(w.wert1, zeile, 1);
        grid->addWidget(w.einheit, zeile, 2);
    }
    grid->addWidget(new QLabel(Text("Materialien"), this), zeile, 0);
    auto* lambda = new QLabel(Text("Wärmeleitfähigkeit (W/mK)"), this);
    lambda->setObjectName("701");
    auto* dicke = new QLabel(Text("Dicke (mm)"), this);
    dicke->setObjectName("703");
    grid->addWidget(lambda, zeile, 1);
    grid->addWidget(dicke, zeile++, 2);
    for (int i = 0; i < CEditorZKW_User::kMaterialien; ++i, ++zeile) {
        Widgets& w = m_Materialien[i];
        w.label = Label(this, CEditorZKW_User::kMaterialLabel[i], Text("Material") + QString::number(i + 1));
        w.wert1 = Edit(this, CEditorZKW_User::LambdaEdit(i));
        w.wert2 = Edit(this, CEditorZKW_User::DickeEdit(i));
        grid->addWidget(w.label, zeile, 0);
        grid->addWidget(w.wert1, zeile, 1);
        grid->addWidget(w.wert2, zeile, 2);
    }
    auto* knoepfe = new QHBoxLayout;
    const struct {
        int id;
        const char* text;
        void (CEditorZKW_User::*handler)();
    } buttons[] = {{1, "&OK", &CEditorZKW_User::OnOK},
                   {715, "&Übernehmen", &CEditorZKW_User::OnUebernehmen},
                   {2, "&Abbrechen", &CEditorZKW_User::OnAbbrechen},
                   {3, "Zurücksetzen auf &Vorlage", &CEditorZKW_User::OnVorlage},
                   {4, "Zurücksetzen auf &Projekt", &CEditorZKW_User::OnProjekt}};
    for (const auto& b : buttons) {
        auto* knopf = new QPushButton(Text(b.text), this);
        knopf->setObjectName(QString::number(b.id));
        // In a QDialog push buttons are auto-default, and Enter in an edit would otherwise press
        // one of them.
        knopf->setAutoDefault(false);
        // The handler is copied into the lambda because the table is gone once the constructor
        // returns.
        connect(knopf, &QPushButton::clicked, this, [this, h = b.handler] { Run(h); });
        knoepfe->addWidget(knopf);
    }
    grid->addLayout(knoepfe, zeile, 0, 1, 3);
    // The logic has to fill its rows before Sync copies them, and Sync needs the widgets of both
    // loops above.
    m_pLogic->OnInitDialog();
    Sync();
    TranslateDialog(this);
}

// QDialog::reject is not called, so Esc does not hide the window by itself; the handler decides
// what happens.
void UserWindow::reject() {
    Run(&CEditorZKW_User::OnAbbrechen);
}

void UserWindow::Run(void (CEditorZKW_User::*handler)()) {
    // Typed text has to reach the logic before the handler uses it, and Sync then overwrites the
    // edits with what the handler left. The focus comes last, when the visibility of the rows is
    // settled; m_FehlerEdit 0 leaves it where it is.
    Read();
    (m_pLogic.get()->*handler)();
    Sync();
    if (m_pLogic->m_FehlerEdit)
        if (auto* e = findChild<QLineEdit*>(QString::number(m_pLogic->m_FehlerEdit))) e->setFocus();
}

// Hidden edits are read too. They still hold what Sync put there, so their values return
// unchanged. Labels and visibility travel only from the logic to the window.
void UserWindow::Read() {
    for (int i = 0; i < CEditorZKW_User::kRaender; ++i)
        m_pLogic->m_Raender[i].wert1 = m_Raender[i].wert1->text().toStdString();
    for (int i = 0; i < CEditorZKW_User::kMaterialien; ++i) {
        m_pLogic->m_Materialien[i].wert1 = m_Materialien[i].wert1->text().toStdString();
        m_pLogic->m_Materialien[i].wert2 = m_Materialien[i].wert2->text().toStdString();
    }
}

void UserWindow::Sync() {
    const auto zeige = [](Widgets& w, const CEditorZKW_User::Zeile& z) {
        w.label->setVisible(z.sichtbar);
        w.label->setText(QString::fromStdString(z.label));
        if (w.einheit) w.einheit->setVisible(z.sichtbar);
        w.wert1->setVisible(z.wert1Sichtbar);
        w.wert1->setText(QString::fromStdString(z.wert1));
        if (w.wert2) {
            w.wert2->setVisible(z.wert2Sichtbar);
            w.wert2->setText(QString::fromStdString(z.wert2));
        }
    };
    for (int i = 0; i < CEditorZKW_User::kRaender; ++i)
        zeige(m_Raender[i], m_pLogic->m_Raender[i]);
    for (int i = 0; i < CEditorZKW_User::kMaterialien; ++i)
        zeige(m_Materialien[i], m_pLogic->m_Materialien[i]);
}

} // namespace catalogue_qt
