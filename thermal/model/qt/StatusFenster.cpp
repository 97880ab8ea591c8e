// The status window popups of the long file operations.
#include "thermal/model/qt/StatusFenster.h"

#include <QWidget>

// Builds the popup hidden and keeps it in m_Fenster, which owns it until Destroy. The style
// argument is ignored, since the frame and window flags are fixed here. Handles count upwards and
// are not reused after Destroy.
StatusFensterHandle CQtStatusFensterHost::Create(const std::string& text, unsigned, int x, int y, int breite,
                                                 int hoehe) {
    auto label = std::make_unique<QLabel>(QString::fromStdString(text), m_Parent,
                                          Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setGeometry(x, y, breite, hoehe);
    const StatusFensterHandle handle = m_Next++;
    m_Fenster[handle] = std::move(label);
    return handle;
}

void CQtStatusFensterHost::Show(StatusFensterHandle fenster) {
    QLabel* w = Window(fenster);
    if (!w) return;
    w->show();
    w->raise();
    // repaint() draws immediately, whereas update() would only queue a paint event.
    w->repaint();
}

void CQtStatusFensterHost::Destroy(StatusFensterHandle fenster) {
    // Erasing the entry deletes the label on the spot, without waiting for an event loop; an
    // unknown handle changes nothing.
    m_Fenster.erase(fenster);
}

QLabel* CQtStatusFensterHost::Window(StatusFensterHandle fenster) const {
    const auto it = m_Fenster.find(fenster);
    return it == m_Fenster.end() ? nullptr : it->second.get();
}
