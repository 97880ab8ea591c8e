/*
 * Builds the windows for the colour, print-pattern and value-range dialogs and picks the matching
 * one from the runtime type of the dialog object. The windows keep a reference to that object and
 * write into its members while they are open, so it must outlive them. Radio group ids equal the
 * control numbers, and the handlers turn them into an index, scheme, pattern or mode by
 * subtraction or a small table. The value-range window also keeps its own copy of the user's
 * numbers and checks the typed texts before it closes with OK.
 */
#include "thermal/ui/dialogs/qt/colour_range_windows.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/numbers.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/option_dialogs.h"
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"
#include "thermal/ui/dialogs/value_ranges.h"

namespace {

// The control number as object name; findChild looks up the scheme boxes 429 and 431 and the step
// labels 629 and 630 by it.
QString Id(int control) {
    return QString::number(control);
}
QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// The control number is also the button's id in the group, so checkedId() and idClicked deliver
// control numbers that the handlers can calculate with.
QRadioButton* Radio(QButtonGroup* group, int id, const char* text, QWidget* parent, QLayout* layout) {
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(Id(id));
    group->addButton(r, id);
    layout->addWidget(r);
    return r;
}

QPushButton* Button(int id, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(Id(id));
    // Push buttons in a QDialog are auto-default unless told otherwise; switching that off leaves
    // the Enter key to OK.
    b->setAutoDefault(false);
    return b;
}

// A modal box would wait for a click, so it is shown only for a visible window. The range window
// keeps the text in m_Error as well, where LastError() finds it.
void Warn(QWidget* w, const QString& text) {
    if (w->isVisible()) QMessageBox::warning(w, w->windowTitle(), text);
}

} // namespace

// ---- colours ----

CFARBENWindow::CFARBENWindow(CFARBEN& dialog, QWidget* parent) : QDialog(parent), m_Dialog(dialog) {
    setWindowTitle(QStringLiteral("Farben definieren"));
    m_ChooseColour = [this]() -> std::optional<COLORREF> {
        // Qt keeps the custom colours for the process, as the framework does.
        const QColor c = QColorDialog::getColor(Qt::black, this);
        // Qt reports Cancel as an invalid colour; the empty optional makes OnNeuDefinieren leave
        // the stored colour as it is.
        if (!c.isValid()) return std::nullopt;
        return RGB(c.red(), c.green(), c.blue());
    };
    static const char* const kElemente[10] = {
        "   Isothermen",          "   Umrandung",         "   selektierte Zellen",
        "   CAD-Linien   (DXF)",  "   Anzeige der Materialnamen",
        "   Anzeige der Temperaturen",                    "   Beschriftung der Isothermen",
        "   Bemaßung der Gitterlinien",                   "   Lineal",
        "   Zoomfenster"};
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    auto* elemente = new QVBoxLayout;
    row->addLayout(elemente);
    m_Elemente = new QButtonGroup(this);
    // The order of kElemente is the order of m_Farben: id 166 stands for m_Farben[0] and id 175
    // for m_Farben[9].
    for (int k = 0; k < 10; ++k)
        Radio(m_Elemente, 166 + k, kElemente[k], this, elemente);
    // One element is selected from the start, so "Neu definieren" has a target before the user
    // picks one.
    m_Elemente->button(166)->setChecked(true);
    auto* rechts = new QVBoxLayout;
    row->addLayout(rechts);
    QPushButton* neu = Button(116, "&Neu definieren", this);
    rechts->addWidget(neu);
    connect(neu, &QPushButton::clicked, this, [this] { OnNeuDefinieren(); });
    // Builds one scheme group from two consecutive ids. A click stores id - first, so 520 in the
    // group starting at 519 gives 1. The click handler outlives this call: it copies `first`,
    // while `member` refers to the dialog object's own field, not to a local.
    auto scheme = [&](int box, const char* title, int first, QButtonGroup*& group, int& member) {
        auto* g = new QGroupBox(QString::fromUtf8(title), this);
        g->setObjectName(Id(box));
        auto* l = new QVBoxLayout(g);
        group = new QButtonGroup(this);
        Radio(group, first, "Fehlfarben", g, l);
        Radio(group, first + 1, "Blau-Weiß-Rot", g, l);
        connect(group, &QButtonGroup::idClicked, this, [first, &member](int id) { member = id - first; });
        rechts->addWidget(g);
    };
    scheme(429, "Temperaturfelder", 519, m_SchemaTemp, m_Dialog.m_SchemaTemp);
    scheme(431, "Waermestromfelder", 521, m_SchemaStrom, m_Dialog.m_SchemaStrom);
    QPushButton* vor = Button(312, "Voreinstellung", this);
    rechts->addWidget(vor);
    rechts->addStretch();
    connect(vor, &QPushButton::clicked, this, [this] { OnVoreinstellung(); });
    outer->addWidget(OkCancelButtons(this));
    // The schemes as the dialog opens: 0 "Fehlfarben", anything else "Blau-Weiß-Rot".
    m_Dialog.m_SchemaTemp = m_Dialog.m_SchemaTemp ? 1 : 0;
    m_Dialog.m_SchemaStrom = m_Dialog.m_SchemaStrom ? 1 : 0;
    // Both schemes must be 0 or 1 here, because ShowSchemes adds them to the first id of the group
    // and a larger number would find no button. A stored 3 has become 1 and selects 520.
    ShowSchemes();
    // The moisture edition shows the same controls with wider captions. The ids stay the same, so
    // the handlers do not depend on the edition.
    if (g_moistureEdition) {
        m_Elemente->button(166)->setText(Text(TranslateCompound("   Isothermen/Isobaren")));
        m_Elemente->button(171)->setText(Text(TranslateCompound("   Anzeige der Temperaturen/Partialdruecke")));
        m_Elemente->button(172)->setText(Text(TranslateCompound("   Beschriftung der Isothermen/Isobaren")));
        findChild<QGroupBox*>(Id(429))->setTitle(Text(TranslateCompound("   Temperatur-/Dampfdruckfelder")));
        findChild<QGroupBox*>(Id(431))->setTitle(Text(TranslateCompound("   Waerme-/Dampfdiffusionsstromfelder")));
    }
    TranslateDialog(this);
}

// Checks the radios from the dialog's members. setChecked does not emit idClicked, so nothing is
// written back.
void CFARBENWindow::ShowSchemes() {
    m_SchemaTemp->button(519 + m_Dialog.m_SchemaTemp)->setChecked(true);
    m_SchemaStrom->button(521 + m_Dialog.m_SchemaStrom)->setChecked(true);
}

// Replaces the working colour of the selected element. With "Lineal" selected the id is 174, k
// becomes 9 and m_Farben[8] changes. If no radio were checked, checkedId() would be -1 and the
// range test ends the call.
void CFARBENWindow::OnNeuDefinieren() {
    const int k = m_Elemente->checkedId() - 166 + 1;
    if (k < 1 || k > 10) return;
    if (const std::optional<COLORREF> c = m_ChooseColour()) m_Dialog.m_Farben[k - 1] = *c;
}

// The dialog class resets its own members; the scheme radios must then be read again, since they
// do not follow the members by themselves.
void CFARBENWindow::OnVoreinstellung() {
    m_Dialog.OnVoreinstellung();
    ShowSchemes();
}

// ---- print patterns ----

CFARBSCHRAFFDEFWindow::CFARBSCHRAFFDEFWindow(CFARBSCHRAFFDEF& dialog, QWidget* parent)
    : QDialog(parent), m_Dialog(dialog) {
    setWindowTitle(QStringLiteral("Benutzerdefinierte Anzeige fuer Ausdruck"));
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    auto* links = new QVBoxLayout;
    row->addLayout(links);
    links->addWidget(new QLabel(QStringLiteral("Projektmaterialien:"), this));
    m_Liste = new QListWidget(this);
    m_Liste->setObjectName(Id(103));
    links->addWidget(m_Liste);
    // A sorted list box orders its entries without regard to case.
    std::vector<QString> namen;
    // After sorting, a list row no longer matches the index in g_ProjectMaterials, so the handlers
    // identify a material by its name and not by its row.
    for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k)
        namen.push_back(Text(g_ProjectMaterials.GetMaterialName(k)));
    // The stable sort keeps names that differ only in case in project order.
    std::stable_sort(namen.begin(), namen.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& n : namen)
        m_Liste->addItem(n);

    auto* rechts = new QVBoxLayout;
    row->addLayout(rechts);
    auto* g = new QGroupBox(QStringLiteral("Ausdruck in:"), this);
    auto* l = new QVBoxLayout(g);
    m_Muster = new QButtonGroup(this);
    // pattern 0 colour, 1 hatch, 2 black, 3 white
    Radio(m_Muster, 513, " Farbe", g, l);
    Radio(m_Muster, 516, " Schraffur", g, l);
    Radio(m_Muster, 367, " Schwarz", g, l);
    Radio(m_Muster, 517, " Weiß", g, l);
    rechts->addWidget(g);
    QPushButton* farbe = Button(514, "Alles Farbe", this);
    QPushButton* schraffur = Button(515, "Alles Schraffur", this);
    rechts->addWidget(farbe);
    rechts->addWidget(schraffur);
    rechts->addStretch();
    // The pattern ids are not consecutive, so they are translated one by one: 516 is 1, 367 is 2,
    // 517 is 3 and 513 falls through to 0. kRadios in ShowMuster is the reverse table; a new
    // pattern needs an entry in both.
    connect(m_Muster, &QButtonGroup::idClicked, this, [this](int id) {
        SetMuster(id == 516 ? 1 : id == 367 ? 2 : id == 517 ? 3 : 0);
    });
    connect(farbe, &QPushButton::clicked, this, [this] { SetAlle(0); });
    connect(schraffur, &QPushButton::clicked, this, [this] { SetAlle(1); });
    connect(m_Liste, &QListWidget::currentRowChanged, this, [this] { ShowMuster(); });
    outer->addWidget(OkCancelButtons(this, nullptr));
    SelectFirst();
    TranslateDialog(this);
}

// Selects the first material and shows its pattern. ShowMuster is called explicitly because
// setCurrentRow emits no signal when row 0 is already current, as can happen after SetAlle, and
// the radios would then show the old pattern.
void CFARBSCHRAFFDEFWindow::SelectFirst() {
    if (m_Liste->count() > 0) m_Liste->setCurrentRow(0);
    ShowMuster();
}

// Shows the pattern of the current material without storing anything, as setChecked does not emit
// idClicked. With no current item, or with -1 for an unknown name, the colour radio 513 is
// checked.
void CFARBSCHRAFFDEFWindow::ShowMuster() {
    const QListWidgetItem* item = m_Liste->currentItem();
    const int muster = item ? m_Dialog.GetMuster(item->text().toStdString()) : 0;
    static const int kRadios[4] = {513, 516, 367, 517};
    m_Muster->button(muster >= 0 && muster <= 3 ? kRadios[muster] : 513)->setChecked(true);
}

// Stores the pattern for the current material. The clicked radio is already checked by then, so a
// refusal, or an empty list, has to restore the display through ShowMuster.
void CFARBSCHRAFFDEFWindow::SetMuster(int muster) {
    const QListWidgetItem* item = m_Liste->currentItem();
    // refused for the reserved materials: the radios go back to the stored pattern
    if (!item || !m_Dialog.SetMuster(item->text().toStdString(), muster)) ShowMuster();
}

// Changes the patterns through the dialog class, then moves the selection back to the first row so
// that the radios show a value read afresh.
void CFARBSCHRAFFDEFWindow::SetAlle(int muster) {
    m_Dialog.SetAlle(muster);
    SelectFirst();
}

// ---- value ranges ----

namespace {
// The texts that differ between the kinds of range; the constructor replaces a null with the
// default of dialog 134 or 300.
struct KindTexts {
    const char* caption;
    const char* fixed;    // radio 301, null: the resource text
    const char* unit;     // statics 444 and 445, null: the resource text
    const char* stepUnit; // null: the resource text
};
// The same kind number means different things in the two dialogs: kind 1 is heat flow in dialog
// 134 and vapour diffusion flow in dialog 300. Other numbers, 0 among them, get the temperature or
// partial pressure texts.
KindTexts Texts(bool d134, int kind) {
    if (d134) {
        switch (kind) {
        case 1: return {"Wertebereich Waermestrom", "[ 0,100 ]", "W/m²", nullptr};
        case 2: return {"Wertebereich Isothermen", nullptr, nullptr, nullptr};
        default: return {"Wertebereich Temperatur ", nullptr, nullptr, nullptr};
        }
    }
    switch (kind) {
    case 1: return {"Wertebereich Dampfdiffusionsstrom", "[ 0, 1000 g/(d*m)]", "g/(d*m)", nullptr};
    case 2: return {"Wertebereich Isobaren", nullptr, nullptr, nullptr};
    case 3: return {"Wertebereich Isolinien rel. Feuchte", "[ 0, 100 %]", "%", "%"};
    case 4: return {"Wertebereich rel. Feuchte", "[ 0, 100 %]", "%", "%"};
    default: return {"Wertebereich Partialdruck", nullptr, nullptr, nullptr};
    }
}
} // namespace

// Creates the controls, fills them from the dialog object and then adapts them to mode and kind.
// The four references in m_V are the dialog object's own fields, while m_UserMin, m_UserMax and
// m_UserSchritt are copies that survive a change of mode.
CWertebereichWindow::CWertebereichWindow(bool dialog134, Values values, std::function<void(int)> setzeModus,
                                         QWidget* parent)
    : QDialog(parent), m_134(dialog134), m_V(values), m_SetzeModus(std::move(setzeModus)), m_UserMin(values.min),
      m_UserMax(values.max), m_UserSchritt(values.schritt), m_UserValues(values.modus == 2) {
    const KindTexts t = Texts(m_134, m_V.kind);
    const char* resourceUnit = m_134 ? "°C" : "Pa";
    auto* outer = new QVBoxLayout(this);
    auto* g = new QGroupBox(this);
    auto* radios = new QVBoxLayout(g);
    m_Radios = new QButtonGroup(this);
    Radio(m_Radios, 301, t.fixed ? t.fixed : (m_134 ? "[ -20,20 ] " : "[ 0, 2000 Pa ] "), g, radios);
    Radio(m_Radios, 302, "aus Projekt", g, radios);
    Radio(m_Radios, 303, "benutzerdefiniert", g, radios);
    outer->addWidget(g);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    // Adds one row of label, edit field and unit. An id of 0 leaves that label without an object
    // name, so findChild cannot find it; in dialog 300 the step row gets 629 and 630 because it
    // may have to be hidden.
    auto edit = [&](int row, int id, const char* label, int labelId, int unitId, const char* unit) {
        auto* l = new QLabel(QString::fromUtf8(label), this);
        if (labelId) l->setObjectName(Id(labelId));
        auto* e = new QLineEdit(this);
        e->setObjectName(Id(id));
        auto* u = new QLabel(QString::fromUtf8(unit), this);
        if (unitId) u->setObjectName(Id(unitId));
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        grid->addWidget(u, row, 2);
        return e;
    };
    const char* unit = t.unit ? t.unit : resourceUnit;
    m_Min = edit(0, m_134 ? 164 : 626, "min", 0, 444, unit);
    m_Max = edit(1, m_134 ? 165 : 627, "max", 0, 445, unit);
    m_Schritt = edit(2, m_134 ? 166 : 628, "Schritt", m_134 ? 0 : 629, m_134 ? 0 : 630,
                     t.stepUnit ? t.stepUnit : resourceUnit);
    outer->addWidget(OkCancelButtons(this, "&Cancel"));

    // The framework's exchange puts the values into the controls.
    const int modus = std::clamp(m_V.modus, 0, 2);
    m_Radios->button(301 + modus)->setChecked(true);
    // accept() reads these texts back, so the opening values are written with up to 15 significant
    // digits: 20.125 stays 20.125 when OK is pressed without editing.
    m_Min->setText(Text(platform::formatC("%.15g", m_V.min)));
    m_Max->setText(Text(platform::formatC("%.15g", m_V.max)));
    m_Schritt->setText(Text(platform::formatC("%.15g", m_V.schritt)));
    // Opened in a mode other than user-defined, the fields are locked, and the opening values are
    // what the user-defined mode will start from.
    if (!m_UserValues) {
        m_UserMin = m_V.min;
        m_UserMax = m_V.max;
        m_UserSchritt = m_V.schritt;
        for (QLineEdit* e : {m_Min, m_Max, m_Schritt})
            e->setEnabled(false);
    }
    setWindowTitle(Text(TranslateCompound(t.caption)));
    // Must follow the filling above, since it overrides it. Without a step, dialog 134 keeps an
    // empty locked field, while dialog 300 hides the row and shows minimum and maximum in the
    // format of the kind.
    if (!HasStep()) {
        m_Schritt->clear();
        m_Schritt->setEnabled(false);
        if (!m_134) {
            m_Schritt->hide();
            findChild<QLabel*>(Id(629))->hide();
            findChild<QLabel*>(Id(630))->hide();
            m_Min->setText(Text(Format(m_V.min, false)));
            m_Max->setText(Text(Format(m_V.max, false)));
        }
    }
    connect(m_Radios, &QButtonGroup::idClicked, this, [this](int id) { OnModus(id - 301); });
    TranslateDialog(this);
}

// The line kinds have a step: kind 2 in both dialogs and kind 3 in dialog 300 only.
bool CWertebereichWindow::HasStep() const {
    return m_V.kind == 2 || (!m_134 && m_V.kind == 3);
}

// Dialog 134 uses two decimals, so 20.456 becomes "20.46". Dialog 300 writes the limits of kind 1
// with an exponent, 0.01234 as "1.23e-02", and everything else as whole numbers, 1234.6 as "1235".
std::string CWertebereichWindow::Format(double v, bool step) const {
    if (m_134) return platform::formatC("%-.2f", v);
    if (!step && m_V.kind == 1) return platform::formatC("%-.2e", v);
    return platform::formatC("%.0f", v);
}

void CWertebereichWindow::ShowValues(double min, double max, double schritt, bool withStep) {
    m_Min->setText(Text(Format(min, false)));
    m_Max->setText(Text(Format(max, false)));
    if (withStep)
        m_Schritt->setText(Text(Format(schritt, true)));
    else
        m_Schritt->clear();
}

// Leaves `value` untouched when the text is no number; OnModus relies on this to keep the numbers
// it remembered.
bool CWertebereichWindow::Read(QLineEdit* edit, double& value) const {
    const std::optional<double> v = platform::parseDouble(edit->text().toStdString(), true);
    if (v) value = *v;
    return v.has_value();
}

// Switches the mode and exchanges the displayed numbers. Example in dialog 134: the user types 7
// as minimum and chooses mode 0, so m_UserMin becomes 7; back in mode 2 the field shows "7.00".
// The radio is set here too, so a direct call behaves like a click.
void CWertebereichWindow::OnModus(int modus) {
    m_Radios->button(301 + modus)->setChecked(true);
    if (modus == 2) {
        if (m_UserValues) return; // already user-defined: what is typed stays
        m_UserValues = true;
        m_V.modus = 2;
        m_Min->setEnabled(true);
        m_Max->setEnabled(true);
        m_Min->setFocus();
        // The step opens only for kinds that have one; minimum and maximum are editable for every
        // kind.
        m_Schritt->setEnabled(HasStep());
        ShowValues(m_UserMin, m_UserMax, m_UserSchritt, HasStep());
        return;
    }
    if (m_UserValues) {
        // what was typed comes back when the user-defined mode is chosen again; a text that is no
        // number keeps the value remembered before
        Read(m_Min, m_UserMin);
        Read(m_Max, m_UserMax);
        Read(m_Schritt, m_UserSchritt);
    }
    // Cleared once the typed values are saved. Otherwise going from mode 0 on to mode 1 would read
    // the displayed numbers of mode 0 as if the user had typed them.
    m_UserValues = false;
    for (QLineEdit* e : {m_Min, m_Max, m_Schritt})
        e->setEnabled(false);
    // The callback works on the object whose fields m_V refers to, so ShowValues must come after
    // it to display what it has set.
    m_SetzeModus(modus);
    ShowValues(m_V.min, m_V.max, m_V.schritt, HasStep());
}

// Keeps the window open with a message. For kinds without a step it also removes the "1" that
// accept() put into the field.
void CWertebereichWindow::Refuse(const std::string& message) {
    m_Error = Text(message);
    if (!HasStep()) m_Schritt->clear();
    Warn(this, m_Error);
    m_Min->setFocus();
}

// Reads the three texts into locals and writes them to the dialog object only when they are all
// numbers and, in the user-defined mode, pass CheckWertebereich. A refused OK therefore leaves the
// object's numbers as they were.
void CWertebereichWindow::accept() {
    m_Error.clear();
    // the kinds without a step exchange a step of 1
    if (!HasStep()) m_Schritt->setText(QStringLiteral("1"));
    double min = 0, max = 0, schritt = 0;
    if (!Read(m_Max, max) || !Read(m_Min, min) || !Read(m_Schritt, schritt)) {
        Refuse("Please enter a number.");
        return;
    }
    const int modus = m_Radios->checkedId() - 301;
    // The range rules apply to numbers the user typed; modes 0 and 1 skip them.
    if (modus == 2) {
        const std::string error = CheckWertebereich(m_134, HasStep(), min, max, schritt);
        if (!error.empty()) {
            Refuse(error);
            return;
        }
    }
    // Assigning through the references in m_V changes the dialog object itself. This has to happen
    // before QDialog::accept() ends exec() and the caller goes on.
    m_V.max = max;
    m_V.min = min;
    m_V.schritt = schritt;
    m_V.modus = modus;
    QDialog::accept();
}

// The braces bind by position: min, max, schritt, modus, kind. Swapping two of the doubles would
// still compile and exchange their meaning.
CTEMPFELDERMINMAXWindow::CTEMPFELDERMINMAXWindow(CTEMPFELDERMINMAX& d, QWidget* parent)
    : CWertebereichWindow(true, {d.m_Min, d.m_Max, d.m_Schritt, d.m_Modus, d.m_Variante},
                          [&d](int modus) { SetzeWertebereichModus(d, modus); }, parent) {}

// Same binding for dialog 300; `false` selects its units, ids, formats and checks.
CDRUCKFELDERMINMAXWindow::CDRUCKFELDERMINMAXWindow(CDRUCKFELDERMINMAX& d, QWidget* parent)
    : CWertebereichWindow(false, {d.m_Min, d.m_Max, d.m_Schritt, d.m_Modus, d.m_Variante},
                          [&d](int modus) { SetzeWertebereichModus(d, modus); }, parent) {}

// The caller takes over the new window. Null tells COptionDialogRunner::Run to pass the dialog on
// to its fallback.
QDialog* CreateColourRangeWindow(CModelDialog& dialog, QWidget* parent) {
    if (auto* d = dynamic_cast<CFARBEN*>(&dialog)) return new CFARBENWindow(*d, parent);
    if (auto* d = dynamic_cast<CFARBSCHRAFFDEF*>(&dialog)) return new CFARBSCHRAFFDEFWindow(*d, parent);
    if (auto* d = dynamic_cast<CTEMPFELDERMINMAX*>(&dialog)) return new CTEMPFELDERMINMAXWindow(*d, parent);
    if (auto* d = dynamic_cast<CDRUCKFELDERMINMAX*>(&dialog)) return new CDRUCKFELDERMINMAXWindow(*d, parent);
    return nullptr;
}
