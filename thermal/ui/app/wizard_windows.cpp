/*
 * Builds the two wizard dialogs in code and connects their buttons to logic objects that hold the
 * actual state. Each click calls the logic first and then Refresh, which copies the logic's values
 * back into the widgets. OK goes through the overridden accept, where a non-empty message from the
 * logic's OnOK is shown and keeps the dialog open. Widgets belong to their Qt parent, while the
 * logic objects are only referenced.
 */
#include "thermal/ui/app/wizard_windows.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/host_services.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"
#include "thermal/ui/edit/wall_wizard.h"

namespace {

QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    // The control id becomes the object name, so a widget can be found by its number. Ids repeat
    // between the two dialogs (599 and 600), so a search must start at the right window.
    b->setObjectName(QString::number(id));
    // Without this, Enter on a focused button would press it as the dialog's default.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* ReadOnly(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setReadOnly(true);
    return e;
}

// An empty message means accepted; any other text is translated, shown as a warning and reported
// as true.
bool Refused(const std::string& message) {
    if (message.empty()) return false;
    platform::hostServices().messageBox(TranslateCompound(message), "Tarnix", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Warning);
    return true;
}

} // namespace

CAssistentWindow::CAssistentWindow(CAssistent& logic, QWidget* parent) : QDialog(parent), m_Logic(logic) {
    setWindowTitle("Wandanschluss Assistent ...");
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pWand = ReadOnly(this, 599);
    m_pFenster = ReadOnly(this, 600);
    form->addRow("Wand:", m_pWand);
    form->addRow("Anschluss und Fenster:", m_pFenster);
    outer->addLayout(form);
    QPushButton* wand = Button(this, 601, "Wand...");
    QPushButton* fenster = Button(this, 602, "Anschluss und Fenster...");
    outer->addWidget(wand);
    outer->addWidget(fenster);
    outer->addWidget(OkCancelButtons(this));
    connect(wand, &QPushButton::clicked, this, [this] {
        m_Logic.OnWand();
        Refresh();
    });
    connect(fenster, &QPushButton::clicked, this, [this] {
        // A true result closes the dialog at once, but through accept, so OnOK still has its say.
        // The fields are refreshed first, so they are current if it refuses.
        const bool beide = m_Logic.OnFenster();
        Refresh();
        if (beide) accept();
    });
    Refresh();
    // Runs after every label, button and title has been set, so that it has the complete dialog to
    // work on.
    TranslateDialog(this);
}

void CAssistentWindow::Refresh() {
    m_pWand->setText(QString::fromStdString(m_Logic.m_Wand));
    m_pFenster->setText(QString::fromStdString(m_Logic.m_Fenster));
}

void CAssistentWindow::accept() {
    if (!Refused(m_Logic.OnOK())) QDialog::accept();
}

CAssistent2Window::CAssistent2Window(CAssistent2& logic, QWidget* parent) : QDialog(parent), m_Logic(logic) {
    setWindowTitle("Position wAehlen...");
    auto* outer = new QVBoxLayout(this);
    auto* pfeile = new QGridLayout;
    QPushButton* oben = Button(this, 606, "▲");
    QPushButton* links = Button(this, 598, "◀");
    QPushButton* rechts = Button(this, 599, "▶");
    QPushButton* unten = Button(this, 600, "▼");
    pfeile->addWidget(oben, 0, 1);
    pfeile->addWidget(links, 1, 0);
    pfeile->addWidget(rechts, 1, 2);
    pfeile->addWidget(unten, 2, 1);
    outer->addLayout(pfeile);
    auto* form = new QFormLayout;
    m_pSchritt = new QSpinBox(this);
    m_pSchritt->setObjectName("607");
    // The range must be set before Refresh: setValue clamps to it, so a stored step of 0 would
    // show as 1.
    m_pSchritt->setRange(1, 50);
    m_pSchritt->setSuffix(" mm");
    m_pVonLinks = ReadOnly(this, 618);
    m_pVonAussen = ReadOnly(this, 617);
    form->addRow("Schritt:", m_pSchritt);
    form->addRow("von links:", m_pVonLinks);
    form->addRow("von außen:", m_pVonAussen);
    outer->addLayout(form);
    outer->addWidget(OkCancelButtons(this));
    // Makes one click handler per arrow from a member function pointer. The handler copies the
    // pointer and this, so it stays valid after the constructor's locals are gone. The spin box
    // value goes into the logic before the move, so the move uses the step on display; Refresh
    // then shows the new distances.
    const auto step = [this](void (CAssistent2::*move)()) {
        return [this, move] {
            m_Logic.m_Schritt = m_pSchritt->value();
            (m_Logic.*move)();
            Refresh();
        };
    };
    connect(oben, &QPushButton::clicked, this, step(&CAssistent2::OnOben));
    connect(unten, &QPushButton::clicked, this, step(&CAssistent2::OnUnten));
    connect(links, &QPushButton::clicked, this, step(&CAssistent2::OnLinks));
    connect(rechts, &QPushButton::clicked, this, step(&CAssistent2::OnRechts));
    Refresh();
    TranslateDialog(this);
}

void CAssistent2Window::Refresh() {
    m_pSchritt->setValue(m_Logic.m_Schritt);
    m_pVonLinks->setText(QString::number(m_Logic.m_VonLinks));
    m_pVonAussen->setText(QString::number(m_Logic.m_VonAussen));
}

void CAssistent2Window::accept() {
    // The step may have been edited without pressing an arrow afterwards, so it is taken over
    // again before OnOK runs.
    m_Logic.m_Schritt = m_pSchritt->value();
    if (!Refused(m_Logic.OnOK())) QDialog::accept();
}
