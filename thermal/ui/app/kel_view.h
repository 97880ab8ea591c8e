// The view of the thermal program: the drawing area right of and below the 24-pixel rulers. It
// keeps its state in the process-wide view globals (zoom, scroll origin, display flags), answers
// the document's update hints, runs the zoom, selection-key and display commands, the autosave
// timer (which under "/AUTO" starts the unattended run once), the picture output and the print
// mapping, and gives the calculation commands what they need of a window.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/commands.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/view_pictures.h"

class CDlgBeschriftung;
class CMainFrameWnd;
class CViewRenderer;
class QPagedPaintDevice;
class QPrinter;

// The one printer of the program: printing, the preview and the print setup share its settings.
QPrinter& ProgramPrinter();
namespace cell_edit {
class CCellEditor;
}

// What the view knows of the command line (words 1 to 3; word 1 also upper-cased).
struct ViewStartMode {
    std::string word1;
    std::string word2;
    std::string word3;
    bool IsAuto() const;
    bool IsZkw() const { return word1 == "ZKW"; }
};

// The cell clipboard of copy and paste: "copy.f2d" in the user's data folder.
std::string CopyFilePath();

// The print state and scaling (g_printing, g_printHochformat, the offsets, PrintMarginFactor,
// PrintPixelsPerInch) belong to the drawing.

class CKelViewWnd : public QWidget, public CKelView, public solver::CalcViewHooks {
    Q_OBJECT
public:
    CKelViewWnd(CKelDoc* doc, CMainFrameWnd* frame, ViewStartMode mode = {}, QWidget* parent = nullptr);
    ~CKelViewWnd() override;

    CKelDoc* GetDocument() const { return m_pDoc; }
    // A command of the menu, a bar or a key; false when the view does not handle it.
    bool OnCommand(int command);
    // The view's commands: each subsystem registers its handlers (RegisterViewCommands for the
    // display, zoom and option commands, RegisterEditCommands for the editing ones); a command
    // without a handler is not built yet and its menu item stays disabled.
    void RegisterCommand(int command, std::function<void()> handler);
    bool HasCommand(int command) const;

    // The unattended DXF run, the catalogue user window and the catalogue run; the program sets
    // them (tests record them).
    std::function<void()> m_RunDxfAutomation;
    std::function<void(int art, const std::string& file)> m_RunZkwAutomation;
    std::function<void(const std::string& file)> m_OpenZkwUserWindow;
    // Told the project's new path after an old-format project (.w2d, .iso) came in.
    std::function<void(const std::string& path)> m_ProjectImported;

    // CKelView.
    void OnInitialUpdate() override;
    void OnUpdate(CKelView* sender, long hint, void* object) override;
    void OnPrepareDC(CDC*, void*) override {}
    void OnDraw(CDC*) override { repaint(); }
    void DrawScaleLegend(CDC*, int, int, int, int) override {}
    void ShowMaterialfelder() override;
    void ShowWholeProject() override { FitWholeProject(); }
    void FitWholeProject() override;
    // Whether the view shows the project from its first to its last grid line.
    bool ShowsWholeProject() const;
    void OnSelektionLoeschen() override;
    void FillArea(int mode) override;
    void OnMaterialdatenbank() override;
    void OnSprache() override;
    void OnMaterialfelder() override { OnFeldart(32786); }
    void OnTemperaturfelder() override { OnFeldart(32782); }
    void OnWaermestromfelder() override { OnFeldart(32870); }
    void OnIsothermen() override { OnIsolinien(32796); }
    int GetClientWidth() const override { return width(); }
    int GetClientHeight() const override { return height(); }

    // CalcViewHooks.
    void ClearSelection() override { OnSelektionLoeschen(); }
    int ClientWidth() const override { return width(); }
    int ClientHeight() const override { return height(); }
    solver::CalcMonitor* CreateMonitor() override;
    void Repaint() override { OnNeuZeichnen(); }
    // "Minimalgitter + smart splitten (n=50)", without snapshots of its own.
    void Refine() override;
    void SaveUndo() override;
    void Undo() override;

    // Zoom and selection keys.
    void OnZoomIn();
    void OnZoomOut();
    void OnMassstabsfaktor();
    void OnNeuZeichnen();
    void OnSelektionAufheben();
    void OnZeileOben();
    void OnSpalteLinks();
    void OnZeileUnten();
    void OnSpalteRechts();
    // The selection after a change: repaint the selected cells; clear the range and repaint.
    void RepaintSelectedCells();
    void RefreshGrid();
    // The info bar's read-outs from the selection: its width and height in mm and the
    // temperature of the current cell; both empty without a selection.
    void ReportSelection();

    // Display commands.
    void OnFeldart(int command);
    void OnIsolinien(int command);
    void OnStandard();
    void OnDisplayToggle(int command);

    // Option commands.
    void OnAutosave();
    void OnOptBmpSave();
    void OnZufallsbereich();
    void OnZwischenablage();
    // Colours (32809), print patterns (32897), the print font (32943) and the inscription font
    // (33011), the surface-temperature marks (32902) and the range and scale pictures (33062,
    // 33091).
    void OnFarbenAendern();
    void OnFarbenSchraffurAusdruck();
    void OnSchriftartAusdruck();
    void OnSchriftartBeschriftung();
    void OnMinMaxOberflaechentemperatur();
    void OnAusschnittAlsBmp();
    void OnSkalaAlsBmp();
    // The system's font dialog on a font; false for Cancel. Tests replace it.
    std::function<bool(LOGFONT&)> m_ChooseFont;

    // The pixel positions of the visible grid lines (m_SpaltenPixel, m_ZeilenPixel).
    void UpdatePixelGrid();
    // Draws the project into a picture and writes it as a BMP file, width and height divided by
    // the divisor; an empty path means the project path with ".bmp". Returns the path written,
    // or an empty string when nothing was written.
    std::string SaveViewAsBmp(int divisor, const std::string& path) override;
    // The four result pictures M_, I_, T_ and W_ beside the path (CViewPictures).
    void SaveResultPictures(int divisor, const std::string& path) override;
    // The drawing of the whole client area.
    QImage Render() const;
    // The crosshair through the first selected cell over the picture, until it is removed (the
    // psi evaluation shows it while it runs).
    void DrawSelectionCrosshair();
    void RemoveSelectionCrosshair();

    // Printing (one page): offsets and scale while the printer draws. OnPrint draws the view
    // onto a printer (or a PDF printer in tests) with c screen pixels per printed inch.
    void OnBeginPrinting(int orientation);
    // False when the printer did not start: nothing was drawn.
    bool OnPrint(QPagedPaintDevice& printer, int dpiX, int dpiY);
    void OnEndPrinting();
    // 57607 and 57609: the print dialog or the preview, then one page. 57608: the page at once,
    // on the printer that printing and the preview use (the batch's "Seriendruck"). A printer that
    // cannot print (none chosen yet) is said so, and the page is not printed: false.
    void OnFilePrint(bool preview);
    bool OnFilePrintDirect();
    void OnHintergrundbild();

    int m_nAutosaveIntervall = 3000;
    QTimer& Timer() { return m_Timer; }

    // ---- mouse and keyboard editing (key-state words of view_edit_state.h) ----
    void OnLButtonDown(int flags, QPoint p);
    void OnLButtonUp(int flags, QPoint p);
    void OnMouseMove(int flags, QPoint p);
    void OnRButtonDown(int flags, QPoint p);
    void OnRButtonUp(int flags, QPoint p);
    void OnLButtonDblClk(int flags, QPoint p);
    void OnMButtonDown(int flags, QPoint p);
    // Enter and the arrows; false for the keys the view leaves to others.
    bool OnKeyDown(int key, bool shift, bool ctrl);
    static int KeyWord(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    // The cell (absolute indexes) under a client point; false outside the visible grid.
    bool CellAt(QPoint p, int& spalte, int& zeile) const;
    // The first label whose text lies under the point, -1 when none.
    int LabelAt(QPoint p) const;
    // Runs the label dialog; tests replace it.
    std::function<bool(CDlgBeschriftung&)> m_RunLabelDialog;
    // The detail script editor's material and range texts while it records.
    std::function<void(const std::string&)> m_ZkwMaterialText;
    std::function<void(const std::string&)> m_ZkwRangeText;
    // The fill and material commands on this view's document and frame.
    cell_edit::CCellEditor Editor();

    // ---- editing commands ----
    // Rotation and mirroring with their finish (selection cleared, cell (0, 0), fitted); also
    // called without a snapshot by the object placement.
    void SpiegelnHorizontal();
    void SpiegelnVertikal();
    void Drehen90();
    void Drehen180();
    void Drehen270();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void RegisterViewCommands();
    void RegisterEditCommands();
    std::map<int, std::function<void()>> m_Commands;
    void ClearDrawnRange();
    void SelectFirstCell();
    void NachDrehenSpiegeln();
    void OnBereichGroesse(bool rows);
    void OnSplitten(bool rows);
    void OnVereinigen(bool rows);
    void OnKopieren();
    void OnEinfuegen();
    void OnMaterialZuordnen();
    void OnAutosplitten();
    void OnAutoFuellen();
    void OnReopened();
    // OnReopened after an import of an old format, and the path to the recent files.
    void OnImported();
    void RefillMaterialCombo();
    void EmptySelection();
    void SelectCellMaterialInCombo(int vc, int vr);
    void SelectRulerCells(bool columns, int visible, bool add);
    void ReportSelectionToEditor(int c, int r);
    void MoveModeStep(QPoint p);
    void PaintCell(QPoint p, bool press);
    int HitGridLine(bool columns, QPoint& p, int& pixel) const;
    void InsertGridLine(bool columns, int pixel);
    void StartLineDrag(bool columns, int line, bool right, int pixel);
    void MoveLineDrag(int flags, QPoint p);
    int RightDragTarget(int x, int start) const;
    void FinishLineDrag(int flags, QPoint p, bool right);
    void RemoveDraggedLine(bool columns, int start, bool right);
    void HoverRuler(bool columns, QPoint p);
    int LabelAnchoredAt(int spalte, int zeile) const;
    void LabelDialogAt(QPoint p);
    // Labels on, with the check mark of "manuelle Beschriftung" that the frame's toggle reads.
    void ShowLabels();
    void StartLabelMove(QPoint p);
    void MoveLabelFeedback(QPoint p);
    void FinishLabelMove(QPoint p);
    // The editing overlays over the drawn project: rubber band, dragged line, moved label, the
    // selection crosshair.
    void DrawOverlays(QPainter& p) const;
    void DrawLabelMoveFeedback(QPainter& p) const;
    bool m_bSelectionCrosshair = false;
    bool m_bSpace = false;

    // A renderer of the view's client size.
    CViewRenderer Renderer() const;
    // One page onto the printer, in its orientation; false when the printer did not start.
    bool PrintPage(QPrinter& printer);
    void OnTimer();
    void StartTimer();
    CKelDoc* m_pDoc;
    CMainFrameWnd* m_pFrame;
    ViewStartMode m_Mode;
    QTimer m_Timer;
};
