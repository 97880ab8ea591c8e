// The iteration monitor "Rechnung ueberwachen" (template 140): a modeless window with the step
// values, a logarithmic convergence chart and the buttons that pause and resume the run.
//
// It is the solver's CalcMonitor; the state without the window is solver::MonitorState. Closing it
// (button or Escape) stops the run, clears g_pKontrolle and g_monitorOpen and deletes the window
// once control is back in the event loop, so no step or driver ever reaches a closed monitor.
#pragma once

#include <QDialog>
#include <QImage>

#include "thermal/model/solver/monitor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class CKONTROLLE : public QDialog, public solver::CalcMonitor {
    Q_OBJECT
public:
    // Creates and shows the window at once, with an empty chart.
    explicit CKONTROLLE(QWidget* parent = nullptr);
    ~CKONTROLLE() override;

    // CalcMonitor.
    void NeuerSchritt(double span, double imbalance) override;
    void InitRechenlauf() override;
    void RechnungBeendet() override;
    bool IsInterrupted() const override { return m_State.interrupted != 0; }
    void ClearInterrupted() override { m_State.interrupted = 0; }
    void OnCancel() override;

    // Refreshes the fields and the chart (also after every step).
    bool OnInitDialog();
    // Widgets <-> exchange values: true reads the edit fields (false when one is not a number).
    bool DoDataExchange(bool speichern);

    void OnUnterbrechen();
    void OnFortsetzen();
    void OnSchliessen();
    void OnAutorelax();
    void OnVScroll(bool up);

    // The chart as drawn so far (the client area below 110 pixels).
    const QImage& Chart() const { return m_Chart; }
    const solver::MonitorState& State() const { return m_State; }

    // Geometry of the chart in client coordinates.
    struct Geometry {
        int left, top, right, bottom; // the chart rectangle R
        int x0, xr, yt, y0, yUpper, yLower, yb;
    };
    Geometry ChartGeometry() const;

    QPushButton* m_pSchliessen;   // 207
    QPushButton* m_pUnterbrechen; // 210
    QPushButton* m_pFortsetzen;   // 209
    QLineEdit* m_pRelax;          // 201
    QScrollBar* m_pRelaxScroll;   // 216
    QCheckBox* m_pAutorelax;      // 314
    QLineEdit* m_pSchritte;       // 205
    QLineEdit* m_pAenderung;      // 202
    QLineEdit* m_pBilanz;         // 200
    QLabel* m_pAenderungText;     // 429
    QLabel* m_pAenderungEinheit;  // 431
    QLabel* m_pBilanzText;        // 432
    QLabel* m_pBilanzEinheit;     // 433
    QLabel* m_pTitel;             // 635

    // Exchange values of the edit fields.
    solver::MonitorState::Fields m_Felder;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void reject() override { OnCancel(); }

private:
    void DrawChartFrame();
    void DrawBar(int step, double height, bool up, bool pressure);
    void DrawHistory();
    void SetRunning(bool running);

    solver::MonitorState m_State;
    QImage m_Chart;
    QString m_Footer;
    bool m_Closed = false;
};
