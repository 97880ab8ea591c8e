// The window of dialog 138 "Rechenparameter einstellen" over CRECHENPARAMETER: the radio pairs
// enable the edits they govern; every edit takes a decimal comma.
#pragma once

#include <QDialog>

class CRECHENPARAMETER;
class QLineEdit;
class QRadioButton;

class CRechenparameterWindow : public QDialog {
public:
    explicit CRechenparameterWindow(CRECHENPARAMETER& logic, QWidget* parent = nullptr);
    void accept() override;

private:
    void Follow();
    CRECHENPARAMETER& m_Logic;
    QRadioButton* m_pAutorelax;
    QRadioButton* m_pRelaxfaktor;
    QRadioButton* m_pJa;
    QRadioButton* m_pNein;
    QLineEdit* m_pEdits[8]; // 201 200 202 295 205 294 207 206
};
