/*
 * Lays out twenty radio buttons with previews and moves the selection between them and an int
 * owned by the caller. The constructor builds the widgets and then checks the button of the
 * current value; accept writes the checked index back before the dialog closes. Cancel goes
 * straight to reject, so the caller's value then stays as it was. Painting runs from the preview
 * widget through DrawHatchPreview to FillHatch.
 */
#include "thermal/materials/hatches/qt/hatch_selection_dialog.h"

#include "thermal/materials/hatches/hatch_patterns.h"
#include "thermal/materials/hatches/qt/hatch_brush.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace hatches {

namespace {

// A grey frame that shows one hatch.
class HatchPreview : public QWidget {
public:
    HatchPreview(int entry, QWidget* parent) : QWidget(parent), m_entry(entry) { setFixedSize(27, 33); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        DrawHatchPreview(p, rect(), m_entry);
    }

private:
    int m_entry;
};

} // namespace

// The dialog keeps a reference to auswahl, so that variable must outlive it.
HatchSelectionDialog::HatchSelectionDialog(int& auswahl, QWidget* parent) : QDialog(parent), m_Auswahl(auswahl)
{
    setWindowTitle(QStringLiteral("Auswahl Schraffur"));
    auto* grid = new QGridLayout;
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 20; ++k) {
        auto* cell = new QHBoxLayout;
        // Button k offers hatch k + 1; entry 0 of the hatch table has no button.
        m_previews[static_cast<std::size_t>(k)] = new HatchPreview(k + 1, this);
        m_radios[static_cast<std::size_t>(k)] = new QRadioButton(QString::number(k + 1), this);
        group->addButton(m_radios[static_cast<std::size_t>(k)], k);
        cell->addWidget(m_previews[static_cast<std::size_t>(k)]);
        cell->addWidget(m_radios[static_cast<std::size_t>(k)]);
        grid->addLayout(cell, k % 5, k / 5); // four columns of five, top to bottom
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Comes after the loop because it touches each of the twenty radios.
    DoDataExchange(false);
}

void HatchSelectionDialog::DoDataExchange(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_Auswahl = -1;
        for (int k = 0; k < 20; ++k)
            if (m_radios[static_cast<std::size_t>(k)]->isChecked())
                m_Auswahl = k;
        return;
    }
    // an exclusive group cannot uncheck its last radio: switch exclusivity off for that moment
    QButtonGroup* group = m_radios[0]->group();
    group->setExclusive(false);
    // A value outside 0 to 19 matches no button and leaves them all unchecked.
    for (int k = 0; k < 20; ++k)
        m_radios[static_cast<std::size_t>(k)]->setChecked(k == m_Auswahl);
    group->setExclusive(true);
}

void DrawHatchPreview(QPainter& painter, const QRect& rect, int n)
{
    if (n < 0 || n >= static_cast<int>(hatches::kHatchResourceIds.size()))
        throw std::invalid_argument("hatch entry out of range");
    // The ids have gaps, so they are looked up and not computed: entry 7 is id 201, entry 8 is id
    // 203.
    hatches::FillHatch(painter, rect, hatches::kHatchResourceIds[static_cast<std::size_t>(n)]);
}

void HatchSelectionDialog::accept()
{
    // Stored before the base call, which closes the dialog and signals acceptance to code that may
    // read the value.
    DoDataExchange(true);
    QDialog::accept();
}

} // namespace hatches
