/*
 * Lays out the material editor and connects it to a CMATERIALHINZUFUEGEN, which holds the state of
 * the fields in m_Controls. The binding links each control id to its widget. A click runs Command,
 * which pushes the fields into the logic, calls its handler, pulls the new state back and closes
 * the window if the handler ended the dialog. Typing alone triggers nothing: the texts reach the
 * logic with the next click.
 */
#include "thermal/materials/qt/material_editor_dialog.h"

#include "thermal/materials/material_editor.h"
#include "thermal/materials/qt/swatch.h"

#include "thermal/model/qt/QtLocalisation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace editor_ids;

namespace materials_qt {

namespace {

QLabel* label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

} // namespace

MaterialEditorDialog::MaterialEditorDialog(CMATERIALHINZUFUEGEN& logic, QWidget* parent)
    : QDialog(parent), m_Logic(logic)
{
    // Creates an edit and binds it at once, so that its text takes part in Push and Pull.
    auto edit = [this](int id) {
        auto* e = new QLineEdit(this);
        m_Binding.Bind(id, e);
        return e;
    };
    // With a group it makes a radio button, without one a push button. Both are tied to Command
    // through clicked, which Qt does not emit for setChecked, so a Pull that changes a check state
    // cannot start another command.
    auto button = [this](int id, const char* text, QButtonGroup* group = nullptr) -> QAbstractButton* {
        // The casts give both branches one type; the conditional operator finds none for two
        // unrelated button pointers.
        QAbstractButton* b = group ? static_cast<QAbstractButton*>(new QRadioButton(QString::fromUtf8(text), this))
                                   : static_cast<QAbstractButton*>(new QPushButton(QString::fromUtf8(text), this));
        if (group)
            group->addButton(b);
        m_Binding.Bind(id, b);
        connect(b, &QAbstractButton::clicked, this, [this, id] { Command(id); });
        return b;
    };
    auto* root = new QVBoxLayout(this);

    auto* texts = new QGridLayout;
    texts->addWidget(label("Materialgruppe :", this), 0, 0);
    texts->addWidget(edit(Gruppe), 0, 1);
    texts->addWidget(label("Materialname   :", this), 1, 0);
    texts->addWidget(edit(Name), 1, 1);
    texts->addWidget(label("Bemerkung      :", this), 2, 0);
    texts->addWidget(edit(Bemerkung), 2, 1);
    root->addLayout(texts);

    auto* columns = new QHBoxLayout;
    root->addLayout(columns);
    auto* left = new QVBoxLayout;
    columns->addLayout(left);

    auto* kinds = new QGroupBox(QStringLiteral("Waermetransporteigenschaft"), this);
    auto* kindGroup = new QButtonGroup(this);
    auto* kindLayout = new QGridLayout(kinds);
    kindLayout->addWidget(button(Uebergang, "Uebergangswiderstand", kindGroup), 0, 0);
    kindLayout->addWidget(edit(Widerstand), 0, 1);
    kindLayout->addWidget(label("m²K/W", this), 0, 2);
    kindLayout->addWidget(button(Feststoff, "Feststoff", kindGroup), 1, 0);
    kindLayout->addWidget(button(Luft, "Luft  (EN 10077-2)", kindGroup), 2, 0);
    kindLayout->addWidget(button(Gas, "Gas  (EN 673)", kindGroup), 3, 0);
    kindLayout->addWidget(button(UserDef, "User def.", kindGroup), 4, 0);
    left->addWidget(kinds);

    auto* temperature = new QGroupBox(QStringLiteral("Temperatur"), this);
    auto* tempGroup = new QButtonGroup(this);
    auto* tempLayout = new QGridLayout(temperature);
    tempLayout->addWidget(button(TempKonstant, "konstant", tempGroup), 0, 0);
    tempLayout->addWidget(edit(TempKonstantEdit), 0, 1);
    tempLayout->addWidget(label("° C", this), 0, 2);
    tempLayout->addWidget(button(TempVariabel, "variabel", tempGroup), 1, 0);
    tempLayout->addWidget(edit(TempVariabelEdit), 1, 1);
    tempLayout->addWidget(label("° C", this), 1, 2);
    auto* humidityLabel = label("Relative Feuchte", this);
    // This label and the percent sign are bound, unlike the fixed labels around them, so the logic
    // can change, disable or hide them together with the humidity fields.
    m_Binding.Bind(FeuchteLabel, humidityLabel);
    tempLayout->addWidget(humidityLabel, 2, 0);
    // The humidity choice shares a box with the temperature choice and needs a group of its own;
    // in a common one, picking a humidity option would uncheck the temperature option.
    auto* humidityGroup = new QButtonGroup(this);
    tempLayout->addWidget(button(FeuchteKonstant, "konstant", humidityGroup), 3, 0);
    tempLayout->addWidget(button(FeuchteVariabel, "variabel", humidityGroup), 4, 0);
    tempLayout->addWidget(edit(Feuchte), 3, 1);
    auto* percent = label("%", this);
    m_Binding.Bind(FeuchteEinheit, percent);
    tempLayout->addWidget(percent, 3, 2);
    left->addWidget(temperature);

    auto* power = new QGroupBox(QStringLiteral("Waermeleistung "), this);
    auto* powerGroup = new QButtonGroup(this);
    auto* powerLayout = new QGridLayout(power);
    powerLayout->addWidget(button(LeistungKeine, "keine", powerGroup), 0, 0);
    powerLayout->addWidget(button(Volumenleistung, "konstante Volumenleistung", powerGroup), 1, 0);
    powerLayout->addWidget(edit(VolumenEdit), 1, 1);
    powerLayout->addWidget(label("W/m² mm", this), 1, 2);
    powerLayout->addWidget(button(Gesamtleistung, "konstante Gesamtleistung", powerGroup), 2, 0);
    powerLayout->addWidget(edit(GesamtEdit), 2, 1);
    powerLayout->addWidget(label("W/m", this), 2, 2);
    powerLayout->addWidget(button(LeistungVariabel, "variable Leistung", powerGroup), 3, 0);
    left->addWidget(power);

    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    auto* props = new QGroupBox(this);
    auto* propLayout = new QGridLayout(props);
    auto* heading = new QLabel(this);
    heading->setAlignment(Qt::AlignCenter);
    m_Binding.Bind(Ueberschrift, heading);
    propLayout->addWidget(heading, 0, 0, 1, 3);
    // Ten rows of label, edit and unit whose texts come from the logic through Pull. The heading
    // takes grid row 0, so k = 0 lands in row 1 and k = 9 in row 10.
    for (std::size_t k = 0; k < 10; ++k) {
        auto* rowLabel = new QLabel(this);
        auto* unit = new QLabel(this);
        m_Binding.Bind(WtkLabel[k], rowLabel);
        m_Binding.Bind(WtkEinheit[k], unit);
        propLayout->addWidget(rowLabel, static_cast<int>(k) + 1, 0);
        propLayout->addWidget(edit(WtkEdit[k]), static_cast<int>(k) + 1, 1);
        propLayout->addWidget(unit, static_cast<int>(k) + 1, 2);
    }
    right->addWidget(props);

    auto* direction = new QGroupBox(QStringLiteral("10077-2 / Waermestrom"), this);
    auto* dirGroup = new QButtonGroup(this);
    auto* dirLayout = new QHBoxLayout(direction);
    dirLayout->addWidget(button(Automatisch, "Automatisch", dirGroup));
    dirLayout->addWidget(button(XRichtung, "X - Richtung", dirGroup));
    dirLayout->addWidget(button(YRichtung, "Y - Richtung", dirGroup));
    // The two check boxes are bound but have no click handler. Their state reaches the logic with
    // the Push of the next command, at the latest that of OK.
    auto* lbh = new QCheckBox(QStringLiteral("LBH"), this);
    m_Binding.Bind(Lbh, lbh);
    dirLayout->addWidget(lbh);
    right->addWidget(direction);

    auto* aenderbar = new QCheckBox(QStringLiteral("Material aenderbar"), this);
    m_Binding.Bind(Aenderbar, aenderbar);
    right->addWidget(aenderbar);

    auto* looks = new QGridLayout;
    looks->addWidget(label("Farbnummer :", this), 0, 0);
    looks->addWidget(edit(Farbe), 0, 1);
    m_ColourSwatch = new Swatch(this);
    looks->addWidget(m_ColourSwatch, 0, 2);
    looks->addWidget(button(FarbeButton, "&Farbe"), 0, 3);
    looks->addWidget(label("Schraffurnummer:", this), 1, 0);
    looks->addWidget(edit(Schraffur), 1, 1);
    m_HatchSwatch = new Swatch(this);
    looks->addWidget(m_HatchSwatch, 1, 2);
    looks->addWidget(button(SchraffurButton, "&Schraffur"), 1, 3);
    right->addLayout(looks);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(Loeschen, "&Material loeschen"));
    buttons->addStretch();
    auto* ok = button(Ok, "&OK");
    // The cast back holds because button makes a QPushButton whenever no group is passed.
    static_cast<QPushButton*>(ok)->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(button(Abbrechen, "&Abbrechen"));
    root->addLayout(buttons);

    // Widget gives null for an unbound id, so this loop has to stay behind the code that creates
    // these three edits.
    for (int id : {Widerstand, VolumenEdit, GesamtEdit})
        m_Binding.Widget(id)->setMinimumWidth(90);

    // OnInitDialog comes before the first Refresh, which copies the logic's controls to the
    // widgets; the other way round the window would open without the initial values.
    m_Logic.OnInitDialog();
    Refresh(true);
}

// The fields are pushed first, so the handler sees what the user has typed and the Pull at the end
// does not put older texts back over it.
void MaterialEditorDialog::Command(int id)
{
    m_Binding.Push(m_Logic.m_Controls);
    if (id == FarbeButton) {
        const QColor c = QColorDialog::getColor(Qt::black, nullptr);
        // Cancel in the colour dialog gives an invalid QColor, which is passed on as an empty
        // optional. OnFarbe is thus called in either case and can tell a cancel from black.
        m_Logic.OnFarbe(c.isValid() ? std::optional<COLORREF>(RGB(c.red(), c.green(), c.blue())) : std::nullopt);
    } else {
        m_Logic.OnCommand(id);
    }
    Refresh(id == Feststoff || id == Gas || id == UserDef);
    // An open dialog is marked by kDialogOpen, so the test is against that constant and not
    // against a literal zero. As done does not go through reject, OnCancel is not called again
    // after the Cancel button.
    if (m_Logic.m_EndResult != materials::kDialogOpen)
        done(m_Logic.m_EndResult == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

// Pull writes label texts and the caption, so the translation has to follow it, or its result
// would be overwritten. The swatches are not part of the binding and ask the logic for their
// colour and hatch directly.
void MaterialEditorDialog::Refresh(bool translate)
{
    m_Binding.Pull(m_Logic.m_Controls, this);
    m_ColourSwatch->ShowColour(m_Logic.SwatchColour());
    m_HatchSwatch->ShowHatch(m_Logic.SwatchHatch());
    if (translate)
        TranslateDialog(this);
}

// Reached by Escape and the window's close button, which bypass Command. The logic gets its cancel
// here, but the fields are not pushed, so text typed since the last command is dropped.
void MaterialEditorDialog::reject()
{
    m_Logic.OnCancel();
    QDialog::reject();
}

} // namespace materials_qt
