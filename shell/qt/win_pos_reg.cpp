// Saving and restoring a form's placement.
#include "shell/qt/win_pos_reg.h"

#include "shell/reg_manager.h"
#include "shell/win_pos.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace apptools {

namespace {

const std::string kDesktopKey = std::string(kProductKey) + "\\DesktopSettings";

// The strip where a window's title bar lies must meet a screen by a usable piece.
bool titleBarOnScreen(const QRect& frame) {
    const QRect bar(frame.left(), frame.top(), frame.width(), 30);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect meet = bar.intersected(screen->availableGeometry());
        if (meet.width() >= std::min(50, frame.width()) && meet.height() >= 10) return true;
    }
    return false;
}

} // namespace

CWinPosReg::CWinPosReg() : m_reg(std::make_unique<CRegManager>(HKEY::CurrentUser)) {}
CWinPosReg::~CWinPosReg() = default;

int CWinPosReg::toWindowState(int n) {
    return shellpos::toWindowState(n);
}

std::string CWinPosReg::readPos(const std::string& name) {
    return m_reg->readString(kDesktopKey, name, "");
}

bool CWinPosReg::writePos(const std::string& name, const std::string& text) {
    if (name.empty() || text.empty()) return false;
    m_reg->writeString(kDesktopKey, name, text);
    return true;
}

std::string CWinPosReg::formatWindowPos(QWidget* control) {
    if (!control) return {};
    shellpos::WindowPos p;
    const QPoint at = control->pos();
    p.left = at.x();
    p.top = at.y();
    p.width = control->width();
    p.height = control->height();
    p.visible = control->isVisible();
    if (control->isWindow()) p.state = control->isMinimized() ? 1 : control->isMaximized() ? 2 : 0;
    return shellpos::formatWindowPos(p);
}

void CWinPosReg::applyWindowPos(const std::string& text, QWidget* control) {
    if (text.empty() || !control) return;
    const auto p = shellpos::parseWindowPos(text);
    if (!p) return;
    const bool window = control->isWindow();
    if (!window) control->setVisible(p->visible); // a window is never restored hidden
    if (p->state == 2) {
        if (window) control->setWindowState(control->windowState() | Qt::WindowMaximized);
        return;
    }
    if (p->state == 1 && !window) return;
    const QRect frame(p->left, p->top, p->width, p->height);
    if (window && !titleBarOnScreen(frame)) return;
    control->move(p->left, p->top);
    control->resize(p->width, p->height);
}

void CWinPosReg::saveWindowPos(QWidget* form) {
    writePos(form->objectName().toStdString(), formatWindowPos(form));
}

void CWinPosReg::loadWindowPos(QWidget* form) {
    if (!form) return;
    const std::string text = readPos(form->objectName().toStdString());
    if (!text.empty()) applyWindowPos(text, form);
}

} // namespace apptools
