/*
 * Puts three small logic objects on screen and moves values between their members and Qt widgets.
 * The path and rename dialogs load one string into a line edit when built and copy the edit back
 * in accept(). The conflict dialog binds its widgets to control ids instead, and its buttons all
 * go through Command(): push the widgets into the logic's controls, run one handler, pull the
 * controls back. The dialogs hold their logic by reference, so it has to outlive them.
 */
#include "thermal/materials/qt/material_small_dialogs.h"

#include "thermal/materials/material_conflict.h"
#include "thermal/materials/material_path_dialog.h"

#include "thermal/model/WindowServices.h"
#include "thermal/model/qt/QtLocalisation.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace materials_qt {

MaterialPathDialog::MaterialPathDialog(CMatDBPfad& logic, QWidget* parent) : QDialog(parent), m_Logic(logic)
{
    setWindowTitle(QStringLiteral("Materialdatenbank"));
    // Cancel in the file dialog gives a null QString, which reaches the logic as an empty string.
    // The click handler looks this function up at each click, so a replacement set after
    // construction takes effect.
    m_AskFile = [this]() -> std::string {
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("Materialdatenbank (*.dat)"));
        return ToUtf8(file);
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("aktuelle globale Materialdatenbank:"), this));
    m_Edit = new QLineEdit(FromUtf8(m_Logic.m_Pfad), this);
    m_Edit->setReadOnly(true);
    layout->addWidget(m_Edit);
    auto* buttons = new QHBoxLayout;
    m_Change = new QPushButton(QStringLiteral("Datenbank wechseln"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    buttons->addWidget(m_Change);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_Change, &QPushButton::clicked, this, [this] {
        // The logic decides what becomes of the chosen file, so the edit is refilled from m_Pfad
        // and not from the returned name.
        m_Logic.OnDatenbankWechseln(m_AskFile());
        m_Edit->setText(FromUtf8(m_Logic.m_Pfad));
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateDialog(this);
}

void MaterialPathDialog::accept()
{
    m_Logic.m_Pfad = ToUtf8(m_Edit->text());
    QDialog::accept();
}

MaterialConflictDialog::MaterialConflictDialog(CMATINKOMPATIBEL& logic, QWidget* parent)
    : QDialog(parent), m_Logic(logic)
{
    QFont mono(QStringLiteral("Courier New"));
    // Asks for another fixed-width font where Courier New is missing; values padded with spaces,
    // such as "    0.130  (L)", line up only at equal character width.
    mono.setStyleHint(QFont::Monospace);
    setFont(mono);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Material im aktuellen Projekt"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Material im einzufuegenden Objekt"), this), 0, 2);
    const char* rows[6] = {"Name", "Gruppe", "Norm", "WTK", "T", "Q"};
    // Rows 0 to 5 have fixed captions, rows 6 to 15 take theirs from the logic: r = 6 uses
    // kRowLabels[0] and sits in grid row 7, as grid row 0 holds the headings. The last one fills
    // grid row 16, which puts the bottom line at 17.
    for (std::size_t r = 0; r < 16; ++r) {
        QLabel* rowLabel;
        if (r < 6) {
            rowLabel = new QLabel(QString::fromUtf8(rows[r]), this);
        } else {
            rowLabel = new QLabel(this);
            m_Binding.Bind(CMATINKOMPATIBEL::kRowLabels[r - 6], rowLabel);
        }
        auto* left = new QLabel(QStringLiteral("alt"), this);
        auto* right = new QLabel(QStringLiteral("neu"), this);
        m_Binding.Bind(CMATINKOMPATIBEL::kLeft[r], left);
        m_Binding.Bind(CMATINKOMPATIBEL::kRight[r], right);
        grid->addWidget(rowLabel, static_cast<int>(r) + 1, 0);
        grid->addWidget(left, static_cast<int>(r) + 1, 1);
        grid->addWidget(right, static_cast<int>(r) + 1, 2);
    }
    auto* group = new QButtonGroup(this);
    auto* keep = new QRadioButton(QStringLiteral("beibehalten"), this);
    auto* take = new QRadioButton(QStringLiteral("uebernehmen"), this);
    group->addButton(keep);
    group->addButton(take);
    m_Binding.Bind(CMATINKOMPATIBEL::kBeibehalten, keep);
    m_Binding.Bind(CMATINKOMPATIBEL::kUebernehmen, take);
    auto* name = new QLineEdit(this);
    m_Binding.Bind(CMATINKOMPATIBEL::kNeuerName, name);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(keep);
    bottom->addWidget(take);
    bottom->addWidget(new QLabel(QStringLiteral("neuer Name"), this));
    bottom->addWidget(name);
    bottom->addWidget(ok);
    grid->addLayout(bottom, 17, 0, 1, 3);
    // setChecked() does not emit clicked, so a Pull() that sets a button does not start Command()
    // again.
    connect(keep, &QRadioButton::clicked, this, [this] { Command(CMATINKOMPATIBEL::kBeibehalten); });
    connect(take, &QRadioButton::clicked, this, [this] { Command(CMATINKOMPATIBEL::kUebernehmen); });
    connect(ok, &QPushButton::clicked, this, [this] { Command(1); });

    m_Logic.OnInitDialog();
    m_Binding.Pull(m_Logic.m_Controls, this);
    TranslateDialog(this);
}

void MaterialConflictDialog::Command(int id)
{
    // The handlers work on m_Controls, not on widgets, so typed text such as the new name has to
    // be there before they run.
    m_Binding.Push(m_Logic.m_Controls);
    if (id == CMATINKOMPATIBEL::kBeibehalten)
        m_Logic.OnBeibehalten();
    else if (id == CMATINKOMPATIBEL::kUebernehmen)
        m_Logic.OnUebernehmen();
    else
        m_Logic.OnOK();
    m_Binding.Pull(m_Logic.m_Controls, this);
    // The base class is named because this class's accept() calls Command(1): an unqualified call
    // would recurse without end. With another result the dialog stays open.
    if (m_Logic.m_EndResult == IDOK)
        QDialog::accept();
}

// Escape arrives here too. The controls are not pushed, so text typed since the last command does
// not reach the logic.
void MaterialConflictDialog::reject()
{
    m_Logic.OnCancel();
    QDialog::reject();
}

GroupRenameDialog::GroupRenameDialog(CGRPNAMEAENDERN& logic, QWidget* parent) : QDialog(parent), m_Logic(logic)
{
    setWindowTitle(QStringLiteral("Gruppenname Aendern"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Neuer Gruppenname:"), this));
    m_Edit = new QLineEdit(FromUtf8(m_Logic.m_Name), this);
    // Object names carry the control ids, so the edit and the buttons can be found with
    // findChild().
    m_Edit->setObjectName(QStringLiteral("490"));
    layout->addWidget(m_Edit);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateDialog(this);
}

void GroupRenameDialog::accept()
{
    m_Logic.m_Name = ToUtf8(m_Edit->text());
    QDialog::accept();
}

} // namespace materials_qt
