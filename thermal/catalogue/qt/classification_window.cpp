/*
 * Builds the modal window in which a detail is classified level by level, and routes dialog
 * requests to it. A pick in a combo goes to the CEditorZKW_Art object, then Sync redraws all
 * levels from it, so that object stays the one source of the selections. WithClassificationRunner
 * stands in as the current runner, shows this window for that dialog type and passes others on.
 */
#include "thermal/catalogue/qt/classification_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "thermal/model/qt/QtLocalisation.h"

namespace catalogue_qt {

namespace {
// One caption id per level; with a larger kEbenen this would still compile, and the extra labels
// would be named "0".
constexpr std::array<int, CEditorZKW_Art::kEbenen> kLabelIds = {719, 720, 721, 722, 723, 724, 725};
}

ClassificationWindow::ClassificationWindow(CEditorZKW_Art& logic, QWidget* parent) : QDialog(parent), m_Logic(logic) {
    setWindowTitle(QString::fromUtf8("Art des Details festlegen"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < CEditorZKW_Art::kEbenen; ++i) {
        m_Labels[i] = new QLabel(this);
        m_Labels[i]->setObjectName(QString::number(kLabelIds[i]));
        m_Combos[i] = new QComboBox(this);
        m_Combos[i]->setObjectName(QString::number(CEditorZKW_Art::kCombos[i]));
        m_Combos[i]->setMinimumWidth(260);
        grid->addWidget(m_Labels[i], i, 0);
        grid->addWidget(m_Combos[i], i, 1);
        // activated fires on a user's pick but not on setCurrentIndex, so refilling the combos
        // does not lead back here.
        connect(m_Combos[i], &QComboBox::activated, this, [this, i](int index) {
            if (m_bSync) return;
            m_Logic.OnSelChange(i, index);
            Sync();
        });
    }
    const int n = CEditorZKW_Art::kEbenen;
    grid->addWidget(new QLabel(QString::fromUtf8("Dateiname"), this), n, 0);
    m_Dateiname = new QLineEdit(this);
    m_Dateiname->setObjectName("599");
    grid->addWidget(m_Dateiname, n, 1);
    m_Nummer = new QLabel(this);
    m_Nummer->setObjectName("689");
    grid->addWidget(m_Nummer, n + 1, 0, 1, 2);
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("1");
    ok->setDefault(true);
    knoepfe->addButton(QString::fromUtf8("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName("2");
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(knoepfe, n + 2, 0, 1, 2);
    // The logic sets up its starting state first, because the Sync below only copies what is
    // there.
    m_Logic.OnInitDialog();
    Sync();
    TranslateDialog(this);
}

void ClassificationWindow::Sync() {
    m_bSync = true;
    for (int i = 0; i < CEditorZKW_Art::kEbenen; ++i) {
        const CEditorZKW_Art::Ebene& e = m_Logic.m_Ebenen[i];
        // Clearing drops the current index, so the selection is set after the items are back; -1
        // shows an empty combo.
        m_Combos[i]->clear();
        for (const std::string& t : e.eintraege)
            m_Combos[i]->addItem(QString::fromStdString(t));
        m_Combos[i]->setCurrentIndex(e.auswahl);
        m_Combos[i]->setVisible(e.sichtbar);
        m_Labels[i]->setVisible(e.sichtbar);
        m_Labels[i]->setText(QString::fromStdString(e.beschriftung));
    }
    m_Dateiname->setText(QString::fromStdString(m_Logic.m_strDateiname));
    m_Nummer->setText(QString::fromStdString(m_Logic.m_Nummer));
    m_bSync = false;
}

WithClassificationRunner::WithClassificationRunner(QWidget* parent) : m_Previous(GetDialogRunner()), m_Parent(parent) {
    SetDialogRunner(this);
}

WithClassificationRunner::~WithClassificationRunner() {
    // Nested runners must end in reverse order of creation, since each puts back the one it found.
    SetDialogRunner(&m_Previous);
}

int WithClassificationRunner::Run(CModelDialog& dialog) {
    // The pointer cast gives null for other dialog types, which then fall through to m_Previous.
    if (auto* art = dynamic_cast<CEditorZKW_Art*>(&dialog)) {
        ClassificationWindow w(*art, m_Parent);
        return w.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    return m_Previous.Run(dialog);
}

} // namespace catalogue_qt
