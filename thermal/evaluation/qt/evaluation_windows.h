// The windows of the evaluations. Each shows the controls of its logic class (ids as object
// names) and calls the class's operations; what a button computes is decided there.
//
// Modeless: CUFPSIWindow (188), CUfpsi_autoWindow (325), CZELLEINFOWindow (109 / 303) and
// CRAHMENKWERTWindow (194); the program creates them. Modal ones are shown by
// EvaluationDialogRunner: the profile (309), U value (183), fRsi (317), Uw (200), psi (277) and
// the material lists (102, 299).
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "thermal/evaluation/cell_info.h"
#include "thermal/evaluation/frame_value.h"
#include "thermal/evaluation/profile.h"
#include "thermal/evaluation/u_value.h"
#include "thermal/evaluation/uf_psi.h"
#include "thermal/evaluation/uf_psi_auto.h"
#include "thermal/materials/qt/control_binding.h"
#include "thermal/model/WindowServices.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// A window over a DialogControls: fields in a grid, buttons in a row below.
class CEvaluationWindow : public QDialog {
    Q_OBJECT
public:
    explicit CEvaluationWindow(materials::DialogControls& controls, QWidget* parent = nullptr);
    // Logic -> widgets.
    void Pull();
    // Widgets -> logic.
    void Push();
    // The widget of a control id.
    QWidget* Control(int id) const { return m_Binding.Widget(id); }

protected:
    QLineEdit* AddEdit(int id, const char* label, const char* unit, bool readOnly = false);
    QLabel* AddStatic(int id, const char* label, const char* unit = nullptr);
    QRadioButton* AddRadio(int id, const char* text);
    QCheckBox* AddCheck(int id, const char* text);
    void AddHeading(const char* text);
    QPushButton* AddButton(int id, const char* text, std::function<void()> onClick);
    // Shows a result in red in the field (until the field is edited).
    void ShowRed(int id, const std::string& text);

    materials::DialogControls& m_Controls;
    materials_qt::ControlBinding m_Binding;
    QGridLayout* m_Grid;
    QHBoxLayout* m_Buttons;
    int m_Row = 0;
};

// Dialog 188 "Uf, Psi  (EN10077)". Closing it clears g_UfPsiDialogOffen and calls m_OnClose.
class CUFPSIWindow : public CEvaluationWindow {
    Q_OBJECT
public:
    CUFPSIWindow(std::unique_ptr<CUFPSI> logic, QWidget* parent = nullptr);
    ~CUFPSIWindow() override;
    CUFPSI& Logic() { return *m_Logic; }
    void OnBerechnen();
    std::function<void()> m_OnClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CUFPSI> m_Logic;
};

// Dialog 325 "Uf, Psi  (EN10077) auto".
class CUfpsi_autoWindow : public CEvaluationWindow {
    Q_OBJECT
public:
    CUfpsi_autoWindow(std::unique_ptr<CUfpsi_auto> logic, QWidget* parent = nullptr);
    ~CUfpsi_autoWindow() override;
    CUfpsi_auto& Logic() { return *m_Logic; }
    void OnBerechnen();
    std::function<void()> m_OnClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CUfpsi_auto> m_Logic;
};

// Dialog 109 "Info zur Zelle" and its moisture variant 303; Refresh after a selection change.
class CZELLEINFOWindow : public CEvaluationWindow {
    Q_OBJECT
public:
    CZELLEINFOWindow(std::unique_ptr<CZELLEINFO> logic, QWidget* parent = nullptr);
    CZELLEINFO& Logic() { return *m_Logic; }
    void Refresh();
    void reject() override {} // only the view's toggle command closes it

private:
    std::unique_ptr<CZELLEINFO> m_Logic;
};

// Dialog 194 "Kr (alte DIN)". m_AskFile gives the report's path (empty for Cancel).
class CRAHMENKWERTWindow : public CEvaluationWindow {
    Q_OBJECT
public:
    CRAHMENKWERTWindow(std::unique_ptr<CRAHMENKWERT> logic, QWidget* parent = nullptr);
    CRAHMENKWERT& Logic() { return *m_Logic; }
    void OnBerechnen();
    void OnExport();
    void OnSchliessen();
    std::function<std::string()> m_AskFile;

private:
    std::unique_ptr<CRAHMENKWERT> m_Logic;
};

// Dialog 309 "Verlauf": paints the logic's drawing.
class CTemperaturverlaufWindow : public CEvaluationWindow {
    Q_OBJECT
public:
    CTemperaturverlaufWindow(CTemperaturverlauf& logic, QWidget* parent = nullptr);
    // The drawing area (its size decides the drawing).
    QWidget* Zeichenflaeche() const { return m_Flaeche; }

private:
    CTemperaturverlauf& m_Logic;
    QWidget* m_Flaeche;
};

// Dialogs 102 and 299: the material lists.
class CMATINFOWindow : public CEvaluationWindow {
    Q_OBJECT
public:
    CMATINFOWindow(CMATINFO& logic, QWidget* parent = nullptr);
    QListWidget* Liste() const { return m_Liste; }
    void FillList();

private:
    CMATINFO& m_Logic;
    QListWidget* m_Liste;
};

// The small modal result and calculator windows: 183, 317, 200, 277.
QDialog* CreateSmallEvaluationWindow(CModelDialog& dialog, QWidget* parent);

// Shows the modal evaluation windows; every other dialog goes to the fallback.
class EvaluationDialogRunner : public IDialogRunner {
public:
    EvaluationDialogRunner(IDialogRunner* fallback, QWidget* parent) : m_Fallback(fallback), m_Parent(parent) {}
    int Run(CModelDialog& dialog) override;
    // A window for the dialog, or null when it is none of the evaluations' (tests open it
    // without exec).
    static QDialog* CreateWindow(CModelDialog& dialog, QWidget* parent);

private:
    IDialogRunner* m_Fallback;
    QWidget* m_Parent;
};
