// The windows of the colour dialog (130), the print-pattern dialog (199) and the two value-range
// dialogs (134, 300). Each window shows the members of its dialog class and calls the class's own
// operations; what a button does to the project or the globals is decided there.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "thermal/model/WinTypes.h"

class CFARBEN;
class CFARBSCHRAFFDEF;
class CModelDialog;
class CTEMPFELDERMINMAX;
class CDRUCKFELDERMINMAX;
class QButtonGroup;
class QLineEdit;
class QListWidget;

// A window for one of these dialogs, or null when the dialog is none of them.
QDialog* CreateColourRangeWindow(CModelDialog& dialog, QWidget* parent = nullptr);

// Dialog 130 "Farben definieren": ten element radios, "&Neu definieren", the two scheme groups and
// "Voreinstellung". OK only closes; the command commits the working copy.
class CFARBENWindow : public QDialog {
    Q_OBJECT
public:
    explicit CFARBENWindow(CFARBEN& dialog, QWidget* parent = nullptr);
    // The system's colour dialog, opened on black; nothing for Cancel. Tests replace it.
    std::function<std::optional<COLORREF>()> m_ChooseColour;
    void OnNeuDefinieren();
    void OnVoreinstellung();

private:
    void ShowSchemes();
    CFARBEN& m_Dialog;
    QButtonGroup* m_Elemente;
    QButtonGroup* m_SchemaTemp;
    QButtonGroup* m_SchemaStrom;
};

// Dialog 199 "Benutzerdefinierte Anzeige fuer Ausdruck": every change is stored in the document at
// once, so closing the window in any way keeps it.
class CFARBSCHRAFFDEFWindow : public QDialog {
    Q_OBJECT
public:
    explicit CFARBSCHRAFFDEFWindow(CFARBSCHRAFFDEF& dialog, QWidget* parent = nullptr);
    // The radios of the selected material's stored pattern.
    void ShowMuster();
    void SetMuster(int muster);
    void SetAlle(int muster);

private:
    void SelectFirst();
    CFARBSCHRAFFDEF& m_Dialog;
    QListWidget* m_Liste;
    QButtonGroup* m_Muster;
};

// Dialogs 134 and 300 "Wertebereich einstellen": the three mode radios, minimum, maximum and step.
// The window keeps what was typed in the user-defined mode while another mode is chosen.
class CWertebereichWindow : public QDialog {
    Q_OBJECT
public:
    void accept() override;
    // Radios 301, 302 (mode 0, 1) and 303 (user-defined).
    void OnModus(int modus);
    // The message of the last refused OK.
    const QString& LastError() const { return m_Error; }

protected:
    struct Values {
        double& min;
        double& max;
        double& schritt;
        int& modus;
        int kind;
    };
    CWertebereichWindow(bool dialog134, Values values, std::function<void(int)> setzeModus, QWidget* parent);

private:
    bool HasStep() const;
    std::string Format(double v, bool step) const;
    void ShowValues(double min, double max, double schritt, bool withStep);
    bool Read(QLineEdit* edit, double& value) const;
    void Refuse(const std::string& message);

    bool m_134;
    Values m_V;
    std::function<void(int)> m_SetzeModus;
    double m_UserMin, m_UserMax, m_UserSchritt;
    bool m_UserValues;
    QLineEdit* m_Min;
    QLineEdit* m_Max;
    QLineEdit* m_Schritt;
    QButtonGroup* m_Radios;
    QString m_Error;
};

class CTEMPFELDERMINMAXWindow : public CWertebereichWindow {
public:
    explicit CTEMPFELDERMINMAXWindow(CTEMPFELDERMINMAX& dialog, QWidget* parent = nullptr);
};

class CDRUCKFELDERMINMAXWindow : public CWertebereichWindow {
public:
    explicit CDRUCKFELDERMINMAXWindow(CDRUCKFELDERMINMAX& dialog, QWidget* parent = nullptr);
};
