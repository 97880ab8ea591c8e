// apptools::CWinPosReg: where a form was and how it was shown, one string per form under
// product key + "\DesktopSettings", named by the form's object name ("Mainframe"), in the
// form "left,top,width,height,visible,state" (shell/win_pos.h).
//
// For a top-level window the position is the frame's and the size the client area's, so that
// a value put back reproduces the window. Restoring a window keeps it usable: a hidden or
// minimised window is not restored as such (it is shown normally), a value with fewer than six
// fields is ignored, and bounds whose title bar would lie off every screen are not applied.
// Maximised comes back maximised with the bounds the form had.
#pragma once

#include <memory>
#include <string>

class QWidget;

namespace apptools {

class CRegManager;

class CWinPosReg {
public:
    CWinPosReg();
    ~CWinPosReg();

    void saveWindowPos(QWidget* form);
    void loadWindowPos(QWidget* form);
    std::string formatWindowPos(QWidget* control);
    void applyWindowPos(const std::string& text, QWidget* control);
    std::string readPos(const std::string& name);
    bool writePos(const std::string& name, const std::string& text);
    static int toWindowState(int n);

private:
    std::unique_ptr<CRegManager> m_reg;
};

} // namespace apptools
