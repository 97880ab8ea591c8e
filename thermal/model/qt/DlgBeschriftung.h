// The label dialogs: dialog 186 "Manuelle Beschriftung einfuegen" (create or edit one label) and
// dialog 187 "Manuelle Beschriftung bearbeiten" (list, edit, delete).
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "thermal/model/WinTypes.h"

class CKelDoc;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

class CDlgBeschriftung : public QDialog {
    Q_OBJECT
public:
    CDlgBeschriftung(double temperatur, double partialdruck, const std::string& name, const LOGFONT* font,
                     QWidget* parent = nullptr);

    LOGFONT* GetLogFont() { return &m_LogFont; }

    // Fills the widgets from the members, shows the cell's values and translates the dialog.
    bool OnInitDialog();
    // Widgets <-> members: true stores the widgets' state in the members.
    void DoDataExchange(bool speichern);
    // The three content boxes put their part into the text or take it out again.
    void OnTemperatur();
    void OnName();
    void OnPartialdruck();
    void OnSchriftart();
    // The text cut to as many leading characters as it has non-blank ones.
    static std::string OhneLeerzeichen(const std::string& text);

    int exec() override;

    std::string m_strText;
    std::string m_strName;
    int m_bVerbindungslinie = 0;
    int m_bName = 0;
    int m_bTransparent = 0;
    int m_nFarbe = -1; // 0 black, 1 red, 2 blue
    int m_bTemperatur = 0;
    double m_dTemperaturAnzeige = 0.0;
    int m_bPartialdruck = 0;
    double m_dPartialdruckAnzeige = 0.0;
    LOGFONT m_LogFont;

    // Controls by their resource ids.
    QLineEdit* m_pText;         // 365
    QLineEdit* m_pName;         // 508
    QCheckBox* m_pVerbindung;   // 373
    QCheckBox* m_pNameBox;      // 372
    QCheckBox* m_pTransparent;  // 366
    QRadioButton* m_pFarbe[3];  // 367 "Schwarz", 368 "Rot", 369 "Blau"
    QCheckBox* m_pTemperatur;   // 371
    QLineEdit* m_pTempAnzeige;  // 506
    QCheckBox* m_pPartialdruck; // 374
    QLineEdit* m_pDruckAnzeige; // 509
    QLabel* m_pPa;              // 507

private:
    void Compose(bool checked, const std::string& part);
    void accept() override;

    double m_Temperatur;
    double m_Partialdruck;
    std::string m_Name;
};

// Colour of a radio button of the label dialog and back (-1: none of the three).
int LabelColourOfButton(int button, int fallback);
int LabelButtonOfColour(int colour);

class CBESCHRIFTUNGLOESCHEN : public QDialog {
    Q_OBJECT
public:
    CBESCHRIFTUNGLOESCHEN(QWidget* parent, CKelDoc* doc);

    bool OnInitDialog();
    void FillList(int auswahl);
    void OnAendern();
    void OnLoeschen();
    void OnAlleLoeschen();

    int exec() override;

    // How the edit dialog is run (tests answer without showing it).
    std::function<int(CDlgBeschriftung&)> m_RunEditDialog = [](CDlgBeschriftung& d) { return d.exec(); };

    QListWidget* m_pListe; // 373

private:
    // Neither Escape nor the close box ends the dialog: every change is made at once.
    void reject() override {}

    CKelDoc* m_pDoc;
};
