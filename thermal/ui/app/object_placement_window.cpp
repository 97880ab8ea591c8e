/*
 * Shows the dialog that moves, turns and mirrors an inserted object. The window keeps no position
 * of its own: a click on a button or a press of an arrow key goes straight to m_Platzierung, which
 * is built from the logic object and the view. SpinControl stores two callbacks, one per
 * direction, and uses them for mouse and keyboard alike. OK lets m_Platzierung finish first and
 * closes the dialog afterwards.
 */
#include "thermal/ui/app/object_placement_window.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"

namespace {

// Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
// trigger a turn or mirror button that has the focus. The control id becomes the object name, by
// which the widget can be found.
QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setFlat(true);
    return b;
}

// A spin control with its two arrows: clicking an arrow or, while the control has the focus,
// pressing the matching arrow key takes one step.
class SpinControl : public QWidget {
public:
    SpinControl(QWidget* parent, int id, Qt::Orientation richtung, std::function<void()> zurueck,
                std::function<void()> vor)
        : QWidget(parent), m_Richtung(richtung), m_Zurueck(std::move(zurueck)), m_Vor(std::move(vor)) {
        setObjectName(QString::number(id));
        setFocusPolicy(Qt::StrongFocus);
        const bool senkrecht = richtung == Qt::Vertical;
        auto* box = new QBoxLayout(senkrecht ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
        box->setContentsMargins(0, 0, 0, 0);
        // The arrows get names derived from the id of the control: 567 yields 5671 for the first
        // arrow and 5672 for the second.
        const auto pfeil = [this, id, box](int teil, const char* text, const std::function<void()>& schritt) {
            QPushButton* b = Button(this, id * 10 + teil, text);
            // The arrow must not take the focus itself, because the arrow keys are handled by
            // keyPressEvent of the surrounding control.
            b->setFocusPolicy(Qt::NoFocus);
            box->addWidget(b);
            // The callback is captured as a copy, since the reference parameter ends with this
            // call. A click also moves the focus to the control, so the user can go on with the
            // keys.
            connect(b, &QPushButton::clicked, this, [this, schritt] {
                setFocus();
                schritt();
            });
        };
        pfeil(1, senkrecht ? "▲" : "◀", m_Zurueck);
        pfeil(2, senkrecht ? "▼" : "▶", m_Vor);
    }

protected:
    // Only the two keys along the control's own axis step. Others go to the base class, which
    // leaves them unaccepted so that they reach the dialog, for example Escape.
    void keyPressEvent(QKeyEvent* event) override {
        const bool senkrecht = m_Richtung == Qt::Vertical;
        if (event->key() == (senkrecht ? Qt::Key_Up : Qt::Key_Left))
            m_Zurueck();
        else if (event->key() == (senkrecht ? Qt::Key_Down : Qt::Key_Right))
            m_Vor();
        else
            QWidget::keyPressEvent(event);
    }

private:
    Qt::Orientation m_Richtung;
    std::function<void()> m_Zurueck;
    std::function<void()> m_Vor;
};

} // namespace

CObjektEinfuegenWindow::CObjektEinfuegenWindow(CDlgObjektEinfuegen& logic, CKelView* view, QWidget* parent)
    : QDialog(parent), m_Platzierung(logic, view) {
    setWindowTitle("Objekt einfuegen");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(OkCancelButtons(this));
    // the spin controls 567 (vertical) and 568 (horizontal)
    auto* pfeile = new QHBoxLayout;
    pfeile->addWidget(new SpinControl(this, 567, Qt::Vertical, [this] { m_Platzierung.Oben(); },
                                      [this] { m_Platzierung.Unten(); }));
    pfeile->addWidget(new SpinControl(this, 568, Qt::Horizontal, [this] { m_Platzierung.Links(); },
                                      [this] { m_Platzierung.Rechts(); }));
    outer->addLayout(pfeile);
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
        // The click comes long after the constructor has returned and the local array is gone, so
        // the lambda holds the bare number.
        const int id = k.id;
        connect(b, &QPushButton::clicked, this, [this, id] { m_Platzierung.Drehen(id); });
    }
    outer->addLayout(drehen);
    TranslateDialog(this);
}

// The placement is completed while the window is still open; QDialog::accept() then hides it and
// sets the result.
void CObjektEinfuegenWindow::accept() {
    m_Platzierung.OnOK();
    QDialog::accept();
}
