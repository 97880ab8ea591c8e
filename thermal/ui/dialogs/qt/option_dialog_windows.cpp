/*
 * Builds the print-option and line-width windows at run time and runs any option dialog modally.
 * Create adds one control per member, together with a function in m_Exchange that copies the value
 * either way. DoDataExchange(false) fills the controls; accept() runs it with true, then m_Check,
 * and closes only when there is no message. The runner tries this window first, then
 * CreateColourRangeWindow, then the fallback runner.
 */
#include "thermal/ui/dialogs/qt/option_dialog_windows.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "platform/numbers.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/option_dialogs.h"
#include "thermal/ui/dialogs/qt/colour_range_windows.h"

namespace {
QString Id(int control) {
    return QString::number(control);
}
} // namespace

// The functions stored in m_Exchange hold pointers to the dialog's members, so the dialog must
// outlive the window. They capture by value because they run long after the local variables of
// Create are gone.
COptionDialogWindow* COptionDialogWindow::Create(CModelDialog& dialog, QWidget* parent) {
    auto* w = new COptionDialogWindow(parent);
    auto* outer = new QVBoxLayout(w);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    // A hidden or disabled box still takes part in the exchange, so its member survives OK; a
    // nonzero value comes back as 1.
    auto check = [&](int id, const char* text, int* member, bool enabled = true, bool hidden = false) {
        auto* box = new QCheckBox(QString::fromUtf8(text), w);
        box->setObjectName(Id(id));
        box->setEnabled(enabled);
        if (!hidden) form->addRow(box);
        box->setVisible(!hidden);
        w->m_Exchange.push_back([box, member](bool save) {
            if (save)
                *member = box->isChecked() ? 1 : 0;
            else
                box->setChecked(*member != 0);
            return true;
        });
    };
    // An integer field. Blanks around the number are ignored; "1.5" or other text fails, leaves
    // the member unchanged and makes accept() refuse.
    auto edit = [&](int id, const char* text, int* member, const char* unit, bool hidden = false) {
        auto* e = new QLineEdit(w);
        e->setObjectName(Id(id));
        if (!hidden) form->addRow(QString::fromUtf8(text), e);
        e->setVisible(!hidden);
        if (unit) e->setToolTip(QString::fromUtf8(unit));
        w->m_Exchange.push_back([e, member](bool save) {
            if (!save) {
                e->setText(QString::number(*member));
                return true;
            }
            bool ok = false;
            const int v = e->text().trimmed().toInt(&ok);
            if (ok) *member = v;
            return ok;
        });
    };
    // Like `edit`, but for a double. A decimal comma is accepted, so "12,5" gives 12.5. Loading
    // writes at most six significant digits, and OK reads that text back.
    auto number = [&](int id, const char* text, double* member, bool hidden) {
        auto* e = new QLineEdit(w);
        e->setObjectName(Id(id));
        if (!hidden) form->addRow(QString::fromUtf8(text), e);
        e->setVisible(!hidden);
        w->m_Exchange.push_back([e, member](bool save) {
            if (!save) {
                e->setText(QString::fromStdString(platform::formatC("%g", *member)));
                return true;
            }
            bool ok = false;
            const double v = e->text().trimmed().replace(',', '.').toDouble(&ok);
            if (ok) *member = v;
            return ok;
        });
    };
    // The pens of the levels A (red), B (blue), C (black) and their values below "Ausnahmen:".
    auto levels = [&](std::array<int*, 3> widths, std::array<int, 3> valueIds, std::array<int*, 3> values,
                      const char* unit) {
        static const char* const kRows[3] = {"( Rot )", "( Blau )", "( Schwarz )"};
        // The widths have the consecutive ids 361 to 363 in both line-width dialogs; the ids of
        // the values differ and are passed in.
        for (int k = 0; k < 3; ++k)
            edit(361 + k, kRows[k], widths[k], "Pixel");
        for (int k = 0; k < 3; ++k)
            edit(valueIds[k], k == 0 ? "Ausnahmen:" : "", values[k], unit);
    };
    if (auto* d = dynamic_cast<CDRUCKOPTIONEN*>(&dialog)) {
        w->setWindowTitle(QStringLiteral("Druckoptionen..."));
        check(354, "Gitterlinien", &d->m_Gitter);
        check(347, "Maßstab", &d->m_Masstab);
        check(348, "Dateiname", &d->m_Dateiname);
        check(349, "Bearbeiter", &d->m_Bearbeiter, true, true);
        check(350, "Datum", &d->m_Datum);
        check(351, "Zeit", &d->m_Zeit);
        check(355, "Infozeilen", &d->m_Info);
        check(352, "Materialien", &d->m_Materialien, d->MaterialienEnabled());
        check(353, "Skala", &d->m_Skala, d->SkalaEnabled());
        check(356, "Fusszeile", &d->m_Fuss);
        edit(497, "Rand Projekt links", &d->m_ProjektLinks, "mm");
        edit(498, "Rand Projekt oben", &d->m_ProjektOben, "mm");
        edit(499, "Rand Legende links", &d->m_LegendeLinks, "mm");
        edit(501, "Rand Legende oben", &d->m_LegendeOben, "mm");
        auto* one = new QRadioButton(QStringLiteral("Maßstab 1:1"), w);
        auto* wysiwyg = new QRadioButton(QStringLiteral("WYSIWYG"), w);
        one->setObjectName(Id(539));
        wysiwyg->setObjectName(Id(538));
        one->setEnabled(false); // can be left, not chosen
        form->addRow(one);
        form->addRow(wysiwyg);
        // The two radios share a parent and exclude each other, so checking one clears the other
        // and a single test is enough to save.
        w->m_Exchange.push_back([one, wysiwyg, d](bool save) {
            if (save)
                d->m_Mass1zu1 = one->isChecked() ? 1 : 0;
            else
                (d->m_Mass1zu1 ? one : wysiwyg)->setChecked(true);
            return true;
        });
        auto* slider = new QSlider(Qt::Horizontal, w);
        slider->setObjectName(Id(541));
        slider->setRange(1, 100);
        auto* text = new QLabel(w);
        text->setObjectName(Id(228));
        form->addRow(QStringLiteral("Groeße der Grafik"), slider);
        form->addRow(QString(), text);
        // The range 1 to 100 stands for factors 0.1 to 10.0. A factor of 0.75 gives position 7,
        // and m_Faktor keeps 0.75 until the slider is moved.
        slider->setValue(d->SliderPosition());
        text->setText(QString::fromStdString(d->FaktorText()));
        // every scroll action (drag, keys, Page Up/Down, a click in the groove) takes the new position
        const auto scrolled = [d, text, slider] {
            // sliderPosition() is needed here: when actionTriggered is emitted, Qt has moved the
            // position but not yet updated value(). The factor is set at once and is not part of
            // m_Exchange.
            d->OnHScroll(slider->sliderPosition());
            text->setText(QString::fromStdString(d->FaktorText()));
        };
        QObject::connect(slider, &QSlider::actionTriggered, w, scrolled);
        QObject::connect(slider, &QSlider::sliderMoved, w, scrolled);
    } else if (auto* d = dynamic_cast<CLINIENBREITE*>(&dialog)) {
        w->setWindowTitle(QStringLiteral("Linienbreite Isothermen"));
        edit(342, "Fuer alle Isothermen:", &d->m_Breite, "Pixel");
        levels({&d->m_BreiteA, &d->m_BreiteB, &d->m_BreiteC}, {358, 359, 360},
               {&d->m_TempA, &d->m_TempB, &d->m_TempC}, "°C");
        // Runs after the exchange, since Validate reads the members and not the controls.
        w->m_Check = [d] { return d->Validate(); };
    } else if (auto* d = dynamic_cast<CLINIENBREITE_FEUCHTE*>(&dialog)) {
        w->setWindowTitle(QStringLiteral("Linienbreite Isobaren und Isolinien rel. Feuchte"));
        edit(631, "Fuer alle Isobaren:", &d->m_Breite, "Pixel");
        levels({&d->m_BreiteA, &d->m_BreiteB, &d->m_BreiteC}, {632, 633, 634},
               {&d->m_DruckA, &d->m_DruckB, &d->m_DruckC}, "Pa");
        number(636, "%", &d->m_ProzentA, true);
        number(637, "%", &d->m_ProzentB, true);
        number(638, "%", &d->m_ProzentC, true);
        edit(635, "Fuer alle Isolinien:", &d->m_BreiteRel, nullptr, true);
        edit(364, "( Rot )", &d->m_BreiteRelA, nullptr, true);
        edit(365, "( Blau )", &d->m_BreiteRelB, nullptr, true);
        edit(366, "( Schwarz )", &d->m_BreiteRelC, nullptr, true);
        w->m_Check = [d] { return d->Validate(); };
    } else {
        // Not one of the three dialogs: deleting the window also deletes its layouts, and null
        // lets the runner try the next kind.
        delete w;
        return nullptr;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, w);
    outer->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, w, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, w, &QDialog::reject);
    // caption and control texts in the user's language; the values come after, untouched
    TranslateDialog(w);
    w->DoDataExchange(false);
    return w;
}

// Stops at the first control that fails. When saving, the members exchanged before it already hold
// their new values.
bool COptionDialogWindow::DoDataExchange(bool save) {
    for (auto& x : m_Exchange)
        if (!x(save)) return false;
    return true;
}

// Stores first and validates second. An empty message means accepted; otherwise the text stays in
// m_Error and a box appears if the window is visible.
void COptionDialogWindow::accept() {
    if (!DoDataExchange(true)) {
        m_Error = QStringLiteral("Please enter an integer.");
    } else {
        m_Error = m_Check ? QString::fromStdString(m_Check()) : QString();
    }
    if (!m_Error.isEmpty()) {
        if (isVisible()) QMessageBox::warning(this, windowTitle(), m_Error);
        return; // stays open
    }
    QDialog::accept();
}

// The unique_ptr deletes the window after exec(), even when it has a parent, so repeated runs
// leave no windows behind.
int COptionDialogRunner::Run(CModelDialog& dialog) {
    std::unique_ptr<QDialog> window(COptionDialogWindow::Create(dialog, m_Parent));
    if (!window) window.reset(CreateColourRangeWindow(dialog, m_Parent));
    // A dialog without a window here goes to m_Fallback if one is set, otherwise to the headless
    // runner.
    if (!window) return m_Fallback ? m_Fallback->Run(dialog) : GetHeadlessDialogRunner().Run(dialog);
    return window->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
