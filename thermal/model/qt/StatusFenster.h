// The status windows of the long file operations (ShowStatusFenster) as small frameless popups:
// shown without taking the focus and painted at once, since the operation that shows one runs on
// without a message loop until it destroys the window.
#pragma once

#include <QLabel>

#include <map>
#include <memory>

#include "thermal/model/EditUtilities.h"

class QWidget;

class CQtStatusFensterHost : public IStatusFensterHost {
public:
    explicit CQtStatusFensterHost(QWidget* parent = nullptr) : m_Parent(parent) {}
    StatusFensterHandle Create(const std::string& text, unsigned style, int x, int y, int breite,
                               int hoehe) override;
    void Show(StatusFensterHandle fenster) override;
    void Destroy(StatusFensterHandle fenster) override;
    // The window of a handle, null when none is open.
    QLabel* Window(StatusFensterHandle fenster) const;

private:
    QWidget* m_Parent;
    std::map<StatusFensterHandle, std::unique_ptr<QLabel>> m_Fenster;
    StatusFensterHandle m_Next = 100; // above the text numbers 1 to 7
};
