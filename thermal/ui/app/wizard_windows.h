// The windows of the wall-connection wizard's two dialogs (283 and 288) over their logic classes.
#pragma once

#include <QDialog>

class CAssistent;
class CAssistent2;
class QLineEdit;
class QSpinBox;

class CAssistentWindow : public QDialog {
public:
    explicit CAssistentWindow(CAssistent& logic, QWidget* parent = nullptr);
    // Closes only when the logic's OnOK returns no message.
    void accept() override;

private:
    void Refresh();
    // Held by reference and not owned: the logic object must outlive the window.
    CAssistent& m_Logic;
    QLineEdit* m_pWand;
    QLineEdit* m_pFenster;
};

class CAssistent2Window : public QDialog {
public:
    explicit CAssistent2Window(CAssistent2& logic, QWidget* parent = nullptr);
    void accept() override;

private:
    // Copies from logic to widgets; an edited step must be stored first or it is overwritten.
    void Refresh();
    CAssistent2& m_Logic;
    QSpinBox* m_pSchritt;
    QLineEdit* m_pVonLinks;
    QLineEdit* m_pVonAussen;
};
