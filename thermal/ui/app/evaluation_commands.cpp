// Menu items and handlers of the evaluation commands.

#include "thermal/ui/app/evaluation_commands.h"

#include <QAction>
#include <algorithm>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

#include "thermal/evaluation/cell_info.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/evaluation/frame_value.h"
#include "thermal/evaluation/profile.h"
#include "thermal/evaluation/qt/evaluation_windows.h"
#include "thermal/evaluation/u_value.h"
#include "thermal/evaluation/uf_psi.h"
#include "thermal/evaluation/uf_psi_auto.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/command_table.h"
#include "thermal/ui/app/display_flags.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/report_commands.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/view_geometry.h"
#include "thermal/ui/render/view_overlays.h"
#include "thermal/ui/render/view_pictures.h"
#include "thermal/ui/render/view_renderer.h"

namespace {

// These are guarded pointers: Qt sets them to null when the window is destroyed, so a test for
// null tells whether the window still exists. They do not own the windows, which have the view's
// top-level window as their parent.
QPointer<CUFPSIWindow> g_pUfPsiDialog;
QPointer<CUfpsi_autoWindow> g_pUfPsiAutoDialog;
QPointer<CZELLEINFOWindow> g_pZellInfo;
QPointer<CRAHMENKWERTWindow> g_pRahmenKWert;

// The view as the evaluations see it.
class ViewForEvaluation : public evaluation::EvaluationView {
public:
    // The adapter keeps a reference to the view and lives on the stack of OnEvaluationCommand. A
    // window that stays open after the command must therefore not hold on to it, which is why the
    // close callbacks below capture the view itself.
    explicit ViewForEvaluation(CKelViewWnd& view) : m_View(view) {}
    void ClearSelection() override { m_View.ClearSelection(); }
    int ClientWidth() const override { return m_View.ClientWidth(); }
    int ClientHeight() const override { return m_View.ClientHeight(); }
    void FillArea(int mode) override { m_View.FillArea(mode); }
    solver::CalcMonitor* CreateMonitor() override { return m_View.CreateMonitor(); }
    void Repaint() override { m_View.repaint(); }
    void Refine() override { m_View.Refine(); }
    void FitWholeProject() override { m_View.FitWholeProject(); }
    void SaveUndo() override { m_View.SaveUndo(); }
    void Undo() override { m_View.Undo(); }
    bool SaveViewPicture(const std::string& path) override { return !m_View.SaveViewAsBmp(1, path).empty(); }
    // Writes the line into the global that KeepUfPsiLine saves and restores, then paints at once
    // with repaint(), so the line is visible while the evaluation is still running.
    void SetEvaluationLine(int x1, int y1, int x2, int y2) override {
        g_UfPsiLinie[0] = x1, g_UfPsiLinie[1] = y1, g_UfPsiLinie[2] = x2, g_UfPsiLinie[3] = y2;
        m_View.repaint();
    }
    void DrawSelectionCrosshair() override { m_View.DrawSelectionCrosshair(); }
    int PixelX(int x) const override { return Mapping().ToPixelX(x); }
    int PixelY(int y) const override { return Mapping().ToPixelY(y); }
    void UpdatePixelGrid() override { m_View.UpdatePixelGrid(); }
    // When the view sits in a top-level window that is no CMainFrameWnd, the cast gives null and
    // the text is dropped.
    void ShowStatus(const std::string& text) override {
        if (auto* frame = qobject_cast<CMainFrameWnd*>(m_View.window())) frame->ShowStatusMessage(text);
    }

private:
    // Built anew for each conversion, so the pixel positions follow the view's present size.
    ViewMapping Mapping() const { return ViewMapping::Current(m_View.width(), m_View.height()); }
    CKelViewWnd& m_View;
};

// The modal evaluation windows are shown while an evaluation command runs; every other dialog
// goes on to the program's runner.
class WithEvaluationRunner {
public:
    // m_Previous has to be declared before m_Runner: members are initialised in declaration order,
    // and m_Runner is given the address of the runner that m_Previous refers to.
    explicit WithEvaluationRunner(QWidget* parent) : m_Previous(GetDialogRunner()), m_Runner(&m_Previous, parent) {
        SetDialogRunner(&m_Runner);
    }
    // Puts the former runner back on every way out of the command. Otherwise the global would go
    // on pointing at m_Runner after its destruction.
    ~WithEvaluationRunner() { SetDialogRunner(&m_Previous); }
    WithEvaluationRunner(const WithEvaluationRunner&) = delete;
    WithEvaluationRunner& operator=(const WithEvaluationRunner&) = delete;

private:
    IDialogRunner& m_Previous;
    EvaluationDialogRunner m_Runner;
};

// The line of an open Uf/psi dialog stays; the profile and U-value lines last as long as their
// window.
class KeepUfPsiLine {
public:
    // Takes a copy of the four coordinates on entry and writes them back at the end of the scope.
    // The callers call view.update() inside that scope, which merely schedules a paint, so the
    // paint already finds the restored line.
    KeepUfPsiLine() { std::copy(g_UfPsiLinie, g_UfPsiLinie + 4, m_Line); }
    ~KeepUfPsiLine() { std::copy(m_Line, m_Line + 4, g_UfPsiLinie); }

private:
    int m_Line[4];
};

// Refreshes the cell information window whenever the view repaints (every selection change
// repaints it).
class CellInfoFollower : public QObject {
public:
    using QObject::QObject;
    // Runs before the view handles the paint event and passes the base class result on, so the
    // view still paints itself. The null test lets the filter stay installed while no cell window
    // is open.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && g_pZellInfo) g_pZellInfo->Refresh();
        return QObject::eventFilter(watched, event);
    }
};

// The red marks of the regions the automatic evaluation measured, over the view while its dialog
// is open: a short line through the grid point of the middle cell of each region, along the heat
// flow.
class MarkerOverlay : public QWidget {
public:
    // As a child widget it lies over the view and is destroyed with it. Mouse events pass through,
    // so cells can still be selected underneath. show() is needed because Qt does not show a child
    // by itself when it is added to a parent that is already visible.
    MarkerOverlay(CKelViewWnd& view, std::vector<QLine> lines) : QWidget(&view), m_Lines(std::move(lines)) {
        setObjectName(QStringLiteral("marker"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(view.rect());
        show();
    }
    const std::vector<QLine>& Lines() const { return m_Lines; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const QLine& l : m_Lines) DrawMarkerLine(p, l);
    }

private:
    std::vector<QLine> m_Lines;
};

// Works out the pixel line for the view's size at the time of the call. The overlay stores the
// result and does not compute it again.
QLine RegionMarker(CKelViewWnd& view, int spalte, int zeile, bool vertikal) {
    return ::MarkerLine(*view.GetDocument(), ViewMapping::Current(view.width(), view.height()), spalte, zeile,
                      vertikal ? 1 : 0);
}

// Serves as the close callback of the Uf/psi window: resets the global line to zeros and schedules
// a paint without it.
void ClearLine(CKelViewWnd& view) {
    g_UfPsiLinie[0] = g_UfPsiLinie[1] = g_UfPsiLinie[2] = g_UfPsiLinie[3] = 0;
    view.update();
}

// The picture is saved first, so it shows the view as it was before the evaluation, which can
// repaint or refine it through eval. If the evaluation returns false, no window is opened and
// g_UfPsiDialogOffen keeps its value. modus is 1 for Uf and 2 for Psi.
void UfPsi(CKelViewWnd& view, ViewForEvaluation& eval, int modus) {
    CKelDoc& doc = *view.GetDocument();
    eval.SaveViewPicture(evaluation::EvaluationPicturePath("Uf.bmp"));
    evaluation::UfPsiStart start;
    if (!evaluation::UfPsiAuswerten(doc, &eval, start)) return;
    g_UfPsiDialogOffen = 1;
    auto* w = new CUFPSIWindow(std::make_unique<CUFPSI>(&doc, start.spalte, start.zeile, start.letzterU, modus),
                               view.window());
    w->m_OnClose = [&view] { ClearLine(view); };
    g_pUfPsiDialog = w;
    w->show();
}

void UfPsiAuto(CKelViewWnd& view, ViewForEvaluation& eval, int modus) {
    // the glazed section goes to the clipboard first, as the picture of the report
    CViewRenderer renderer(*view.GetDocument());
    // A view without extent would give 0 here; the renderer gets at least 1 by 1 pixel.
    renderer.SetClientSize(std::max(1, view.width()), std::max(1, view.height()));
    CViewPictures(*view.GetDocument(), renderer).CopyViewToClipboard(true);
    // The earlier dialog is closed before the new evaluation starts, so it is gone even when that
    // evaluation fails and the function returns without a new window.
    if (g_UfPsiAutoOffen && g_pUfPsiAutoDialog) g_pUfPsiAutoDialog->close();
    CUfPsiAutoWerte werte;
    if (!evaluation::AutoUfPsi10077(*view.GetDocument(), eval, modus, werte)) return;
    g_UfPsiAutoOffen = 1;
    auto* w = new CUfpsi_autoWindow(std::make_unique<CUfpsi_auto>(view.GetDocument(), werte), view.window());
    const bool vertikal = werte.richtung == 1;
    std::vector<QLine> marken{RegionMarker(view, werte.spalte1, werte.zeile1, vertikal)};
    // The second region is marked when its value is above 0: Ug2 for Psi (modus 2), Up2 for Uf
    // (modus 1). With modus 1 and Up2 = 0 the overlay gets one line, with Up2 = 1.2 it gets two.
    const double zweite = modus == 2 ? werte.Ug2 : werte.Up2;
    if (zweite > 0) marken.push_back(RegionMarker(view, werte.spalte2, werte.zeile2, vertikal));
    // The overlay belongs to the view and can be destroyed before the dialog closes. The guarded
    // pointer is then null and the callback skips it.
    QPointer<MarkerOverlay> overlay = new MarkerOverlay(view, std::move(marken));
    w->m_OnClose = [&view, overlay] {
        if (overlay) overlay->deleteLater();
        view.update();
    };
    g_pUfPsiAutoDialog = w;
    w->show();
}

// Works as a toggle: an open window is removed, otherwise a new one is made.
void ZellInfo(CKelViewWnd& view) {
    if (g_pZellInfo) {
        // deleteLater() destroys the window after control is back in the event loop. The pointer
        // is cleared right away so that neither CellInfoFollower nor RefreshCellInfoWindow
        // refreshes a window that is about to go.
        g_pZellInfo->deleteLater();
        g_pZellInfo = nullptr;
        g_ZellInfoOffen = 0;
    } else {
        const bool feuchte = g_moistureEdition != 0;
        auto* w = new CZELLEINFOWindow(feuchte ? std::make_unique<CZELLENINFO_FEUCHTE>(view.GetDocument())
                                               : std::make_unique<CZELLEINFO>(view.GetDocument()),
                                       view.window());
        g_pZellInfo = w;
        g_ZellInfoOffen = 1;
        // one follower per view (a view of a later window needs its own)
        if (!view.findChild<QObject*>(QStringLiteral("cellInfoFollower"), Qt::FindDirectChildrenOnly)) {
            // The follower stays with the view when the window is closed. On open, close, open the
            // second opening finds it by its object name; without the name a further filter would
            // be installed and each paint would refresh the window more than once.
            auto* follower = new CellInfoFollower(&view);
            follower->setObjectName(QStringLiteral("cellInfoFollower"));
            view.installEventFilter(follower);
        }
        // the user goes on selecting in the drawing: the window shows beside it and the keyboard
        // stays with the view
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
        view.window()->activateWindow();
        view.setFocus(Qt::OtherFocusReason);
    }
    // Reached from both branches, so the check mark follows the flag whether the window was opened
    // or closed.
    if (g_pMainFrame) g_pMainFrame->SetMenuCheck(cmd::ZellInfo, g_ZellInfoOffen != 0);
}

// Each call opens another window, and earlier ones stay open. The global pointer follows the
// newest.
void KrAlteDin(CKelViewWnd& view) {
    auto* w = new CRAHMENKWERTWindow(std::make_unique<CRAHMENKWERT>(view.GetDocument()), view.window());
    g_pRahmenKWert = w;
    w->show();
}

} // namespace

void RefreshCellInfoWindow() {
    if (g_pZellInfo) g_pZellInfo->Refresh();
}

// The guarded pointer converts to a plain one, null once the window has been destroyed. The same
// holds for the three functions below.
QWidget* OpenUfPsiWindow() {
    return g_pUfPsiDialog;
}
QWidget* OpenUfPsiAutoWindow() {
    return g_pUfPsiAutoDialog;
}
QWidget* OpenCellInfoWindow() {
    return g_pZellInfo;
}
QWidget* OpenFrameValueWindow() {
    return g_pRahmenKWert;
}

// Finds the existing menus by title, so the frame's own menus must be in the bar before this is
// called.
void AddEvaluationMenus(CMainFrameWnd& frame) {
    QMenuBar* bar = frame.Menu();
    // Compares the whole title including the ampersand. A menu renamed in the frame is no longer
    // found, and its items then go to a new menu or, for the material lists, are left out.
    auto find = [bar](const char* title) -> QMenu* {
        for (QAction* a : bar->actions())
            if (a->menu() && a->text() == QString::fromUtf8(title)) return a->menu();
        return nullptr;
    };
    // the frame's "&Tools" menu when it has one, else a new one before "&Optionen" or at the end
    QMenu* tools = find("&Tools");
    if (!tools) {
        tools = new QMenu(QStringLiteral("&Tools"), bar);
        QMenu* optionen = find("&Optionen");
        // With a null action insertMenu() appends the menu at the end of the bar.
        bar->insertMenu(optionen ? optionen->menuAction() : nullptr, tools);
    } else if (!tools->isEmpty()) {
        tools->addSeparator();
    }
    RegisterCommandTexts({
        {cmd::Uf10077, "", "", "Berechnet Uf nach EN ISO 10077-2 an der markierten Zelle", "Uf (EN 10077-2)"},
        {cmd::Psi10077, "", "", "Berechnet Psi nach EN ISO 10077-2 an der markierten Zelle", "Psi (EN 10077-2)"},
        {cmd::UfAutomatisch, "", "", "Berechnet Uf nach EN ISO 10077-2 automatisch", "Uf automatisch"},
        {cmd::PsiAutomatisch, "", "", "Berechnet Psi nach EN ISO 10077-2 automatisch", "Psi automatisch"},
        {cmd::UWert, "", "", "u-value", "u-value"},
        {cmd::FRsi, "", "", "Berechnung von f_Rsi", ""},
        {cmd::Temperaturverlauf, "", "", "Zeichnet den Temperaturverlauf", "Zeichnet den Temperaturverlauf"},
        {cmd::Partialdruckverlauf, "", "", "Zeichnet den Partial- und den Sattdampfdruckverlauf",
         "Zeichnet den Partial- und den Sattdampfdruckverlauf"},
    });
    frame.AddCommand(tools, cmd::Uf10077, "U&f (EN 10077-2)...");
    frame.AddCommand(tools, cmd::Psi10077, "&Psi (EN 10077-2)...");
    frame.AddCommand(tools, cmd::UfAutomatisch, "Uf automatisch (EN 10077-2)...");
    frame.AddCommand(tools, cmd::PsiAutomatisch, "Psi automatisch (EN 10077-2)...");
    tools->addSeparator();
    frame.AddCommand(tools, cmd::UWert, "&U-value");
    frame.AddCommand(tools, cmd::FRsi, "f&Rsi");
    frame.AddCommand(tools, cmd::UwFenster, "U&w (EN  10077-1)");
    frame.AddCommand(tools, cmd::KrAlteDin, "&Kr (alte DIN)");
    tools->addSeparator();
    // The text after the tab is what the menu displays as the shortcut, while the key sequence is
    // what triggers the command. Change both together.
    frame.AddCommand(tools, cmd::Temperaturverlauf, "&Temperaturverlauf...\tStrg+T", false, QKeySequence("Ctrl+T"));
    // the heat-only edition has no moisture items
    if (g_moistureEdition)
        frame.AddCommand(tools, cmd::Partialdruckverlauf, "Partialdruckverlauf...\tStrg+D", false,
                         QKeySequence("Ctrl+D"));
    // Without a material menu these items are dropped, unlike the cavity item below, for which a
    // missing menu is created.
    if (QMenu* material = find("&Material")) {
        frame.AddCommand(material, cmd::InfoMaterialienWaerme, "&Info ueber Materialien (Waerme)...");
        if (g_moistureEdition)
            frame.AddCommand(material, cmd::InfoMaterialienFeuchte, "In&fo ueber Materialien (Feuchte)...");
    }
    QMenu* bearbeiten = find("&Bearbeiten");
    if (!bearbeiten) {
        bearbeiten = new QMenu(QStringLiteral("&Bearbeiten"), bar);
        QMenu* ansicht = find("&Ansicht");
        bar->insertMenu(ansicht ? ansicht->menuAction() : nullptr, bearbeiten);
    }
    frame.AddCommand(bearbeiten, cmd::HohlraeumeTrennen, "Trennen von Hohlräumen <= 2mm (10077)");
    AddReportMenus(frame);
}

// The adapter and the dialog runner exist for this one call, and each return restores the previous
// runner. Report commands are tried first, and a command known to neither part gives false.
bool OnEvaluationCommand(CKelViewWnd& view, int command) {
    CKelDoc& doc = *view.GetDocument();
    ViewForEvaluation eval(view);
    WithEvaluationRunner runner(view.window());
    if (OnReportCommand(view, eval, command)) return true;
    switch (command) {
    case cmd::Uf10077: UfPsi(view, eval, 1); return true;
    case cmd::Psi10077: UfPsi(view, eval, 2); return true;
    case cmd::UfAutomatisch: UfPsiAuto(view, eval, 1); return true;
    case cmd::PsiAutomatisch: UfPsiAuto(view, eval, 2); return true;
    case cmd::HohlraeumeTrennen:
        evaluation::SplitSmallCavities(doc);
        view.repaint();
        return true;
    case cmd::Temperaturverlauf:
    case cmd::Partialdruckverlauf: {
        // The braces around this case are required: C++ does not allow a jump to a later case
        // label past the initialisation of keep. They also end its scope at the return, where the
        // line is restored.
        KeepUfPsiLine keep;
        // One evaluation draws both curves, chosen by the flag: 33021 passes 1 for the
        // temperature, 33022 passes 0 for the vapour pressures.
        evaluation::Verlauf(doc, eval, command == cmd::Temperaturverlauf ? 1 : 0);
        view.update();
        return true;
    }
    case cmd::UWert: {
        KeepUfPsiLine keep;
        evaluation::OnUWert(doc, eval);
        view.update();
        return true;
    }
    case cmd::FRsi: {
        KeepUfPsiLine keep;
        evaluation::OnFRsi(doc, eval);
        view.update();
        return true;
    }
    case cmd::UwFenster: evaluation::OnUwFenster(); return true;
    case cmd::PsiWert:
        evaluation::OnPsiWert(doc, eval);
        // Takes away the crosshair that an evaluation can draw through DrawSelectionCrosshair().
        view.RemoveSelectionCrosshair();
        return true;
    case cmd::KrAlteDin: KrAlteDin(view); return true;
    case cmd::InfoMaterialienWaerme: evaluation::OnInfoMaterialien(doc, false); return true;
    case cmd::InfoMaterialienFeuchte: evaluation::OnInfoMaterialien(doc, true); return true;
    case cmd::ZellInfo: ZellInfo(view); return true;
    default: return false;
    }
}

// A new case in OnEvaluationCommand must be added to this list too, or the view has no handler for
// it. The last two numbers have no case there because OnReportCommand takes them. Moisture
// commands are registered in the heat-only edition as well; that edition merely lacks their menu
// items.
void RegisterEvaluationCommands(CKelViewWnd& view) {
    for (int c : {cmd::Uf10077, cmd::Psi10077, cmd::UfAutomatisch, cmd::PsiAutomatisch, cmd::HohlraeumeTrennen,
                  cmd::Temperaturverlauf, cmd::Partialdruckverlauf, cmd::UWert, cmd::FRsi, cmd::UwFenster, cmd::PsiWert,
                  cmd::KrAlteDin, cmd::InfoMaterialienWaerme, cmd::InfoMaterialienFeuchte, cmd::ZellInfo,
                  cmd::WordExport, cmd::VorlageWordexportBearbeiten})
        view.RegisterCommand(c, [&view, c] { OnEvaluationCommand(view, c); });
}
