#include "thermal/ui/app/object_placement_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"

namespace {

QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setFlat(true);
    return b;
}

} // namespace

CObjektEinfuegenWindow::CObjektEinfuegenWindow(CDlgObjektEinfuegen& logic, CKelView* view, QWidget* parent)
    : QDialog(parent), m_Platzierung(logic, view) {
    setWindowTitle("Objekt einfuegen");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(OkCancelButtons(this));
    // the spin controls 567 (vertical) and 568 (horizontal) as four arrows
    auto* pfeile = new QGridLayout;
    QPushButton* oben = Button(this, 5671, "▲");
    QPushButton* unten = Button(this, 5672, "▼");
    QPushButton* links = Button(this, 5681, "◀");
    QPushButton* rechts = Button(this, 5682, "▶");
    pfeile->addWidget(oben, 0, 1);
    pfeile->addWidget(links, 1, 0);
    pfeile->addWidget(rechts, 1, 2);
    pfeile->addWidget(unten, 2, 1);
    outer->addLayout(pfeile);
    connect(oben, &QPushButton::clicked, this, [this] { m_Platzierung.Oben(); });
    connect(unten, &QPushButton::clicked, this, [this] { m_Platzierung.Unten(); });
    connect(links, &QPushButton::clicked, this, [this] { m_Platzierung.Links(); });
    connect(rechts, &QPushButton::clicked, this, [this] { m_Platzierung.Rechts(); });
    auto* drehen = new QGridLayout;
    drehen->addWidget(new QLabel("Drehen:", this), 0, 0);
    drehen->addWidget(new QLabel("Spiegeln:", this), 1, 0);
    const struct {
        int id;
        const char* text;
        int row, col;
    } knoepfe[] = {{570, "90 °", 0, 1}, {571, "180°", 0, 2}, {572, "270°", 0, 3}, {573, "Horizontal", 1, 1},
                   {574, "Vertikal", 1, 2}};
    for (const auto& k : knoepfe) {
        QPushButton* b = Button(this, k.id, k.text);
        drehen->addWidget(b, k.row, k.col);
        const int id = k.id;
        connect(b, &QPushButton::clicked, this, [this, id] { m_Platzierung.Drehen(id); });
    }
    outer->addLayout(drehen);
    TranslateDialog(this);
}

void CObjektEinfuegenWindow::accept() {
    m_Platzierung.OnOK();
    QDialog::accept();
}
