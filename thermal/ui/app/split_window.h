// The window of the split dialogs 151 "Zeile splitten" and 152 "Spalte splitten": three radio
// buttons and the two distances, which the radio buttons preset and enable.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

class CSplitWindow : public QDialog {
public:
    // rows: dialog 151 (top/bottom), else 152 (left/right); the members are the dialog's.
    CSplitWindow(bool rows, double& erstes, double& zweites, int& button, QWidget* parent = nullptr);
    void accept() override;

private:
    void Choose(int button);
    double& m_Erstes;
    double& m_Zweites;
    int& m_Button;
    QLineEdit* m_pErstes;
    QLineEdit* m_pZweites;
    QRadioButton* m_pRadio[3];
};
