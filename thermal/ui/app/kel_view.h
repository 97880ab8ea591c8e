// The view of the thermal program: the drawing area right of and below the 24-pixel rulers. It
// keeps its state in the process-wide view globals (zoom, scroll origin, display flags), answers
// the document's update hints, runs the zoom, selection-key and display commands, the autosave
// timer (which under "/AUTO" starts the unattended run once), the picture output and the print
// mapping, and gives the calculation commands what they need of a window.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/commands.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/view_pictures.h"

class CMainFrameWnd;
class CViewRenderer;
class QPagedPaintDevice;

// What the view knows of the command line (words 1 to 3; word 1 also upper-cased).
struct ViewStartMode {
    std::string word1;
    std::string word2;
    std::string word3;
    bool IsAuto() const;
    bool IsZkw() const { return word1 == "ZKW"; }
};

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

    // The unattended DXF run, the catalogue user window and the catalogue run; the program sets
    // them (tests record them).
    std::function<void()> m_RunDxfAutomation;
    std::function<void(int art, const std::string& file)> m_RunZkwAutomation;
    std::function<void(const std::string& file)> m_OpenZkwUserWindow;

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
    void Refine() override {}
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
    void RefreshGrid() { update(); }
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
    void SaveResultPictures(int divisor, const std::string& path);
    // The drawing of the whole client area.
    QImage Render() const;

    // Printing (one page): offsets and scale while the printer draws. OnPrint draws the view
    // onto a printer (or a PDF printer in tests) with c screen pixels per printed inch.
    void OnBeginPrinting(int orientation);
    void OnPrint(QPagedPaintDevice& printer, int dpiX, int dpiY);
    void OnEndPrinting();
    // 57607 and 57609: the print dialog or the preview, then one page.
    void OnFilePrint(bool preview);
    void OnHintergrundbild();

    int m_nAutosaveIntervall = 3000;
    QTimer& Timer() { return m_Timer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // A renderer of the view's client size.
    CViewRenderer Renderer() const;
    void OnTimer();
    void StartTimer();
    CKelDoc* m_pDoc;
    CMainFrameWnd* m_pFrame;
    ViewStartMode m_Mode;
    QTimer m_Timer;
};
