// The window of dialog 329 "Rechnen mit Ergebnis-Check": the deviation of the two heat flows with
// the verdict, and beside each other the heat flow, autorelax and convergence requirements of the
// original project and of the check run (minimal grid, smart split with n = 50). Every text of the
// window is a control of its own, so that the language file translates it by its own key.
#pragma once

#include <QDialog>

class CrechnenCheck;

class CrechnenCheckWindow : public QDialog {
public:
    explicit CrechnenCheckWindow(const CrechnenCheck& check, QWidget* parent = nullptr);
};
