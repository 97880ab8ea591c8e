// The window of dialog 268 "Autosplitten...": three mode radios that follow the edit the user
// clicks into, the percentage trackbar with its edit, and the range ("Alles" / "Auswahl").
#pragma once

#include <QDialog>

class CDlgAutosplitten;
class QLineEdit;
class QRadioButton;
class QSlider;

class CAutosplittenWindow : public QDialog {
public:
    explicit CAutosplittenWindow(CDlgAutosplitten& logic, QWidget* parent = nullptr);
    void accept() override;
    // The trackbar moved: the percentage follows and its mode is chosen.
    void OnSlider(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseMode(int radio);
    void WriteMembers();
    CDlgAutosplitten& m_Logic;
    QRadioButton* m_pFaktorRadio;  // 623
    QRadioButton* m_pGroesseRadio; // 622
    QRadioButton* m_pProzentRadio; // 621
    QLineEdit* m_pFaktor;          // 555
    QLineEdit* m_pGroesse;         // 599
    QLineEdit* m_pProzent;         // 573
    QSlider* m_pSlider;            // 572
    QRadioButton* m_pAlles;        // 574
    QRadioButton* m_pAuswahl;      // 204
};
