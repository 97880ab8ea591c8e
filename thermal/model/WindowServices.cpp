/*
 * Holds the process-wide view state and supplies window, frame and dialog behaviour that works
 * without a real window. The headless view and frame change the same global display flags and
 * document data that other code reads. Modal dialogs pass from DoModal to the installed runner, or
 * to a scripted headless one when none is installed. Progress display and message pumping are
 * forwarded to the host services. Much of the state is shared through plain globals, so the order
 * of calls matters.
 */
#include "thermal/model/WindowServices.h"

#include <cstdlib>

#include <algorithm>
#include <cmath>

#include "platform/host_services.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"

CKelDoc* g_pDoc = nullptr;
CMainFrame* g_pMainFrame = nullptr;
int g_firstRow = 0;
int g_firstColumn = 0;
int g_viewOriginX = 0;
int g_viewOriginY = 0;
int g_zoomPercent = 100;
int g_DruckRandX = 0;
int g_DruckRandY = 0;
std::string g_ProjektInfo;
std::string g_InfoZeilen[3];
int g_bKeinUndo = 0;
int g_moistureEdition = 1;
CKelApp* g_pApp = nullptr;

namespace {
// Maps a model coordinate to a pixel with a fixed offset of 24: v = 1000, origin 0 and scale 100
// give 10 + 24 = 34. Subtracting in long long avoids int overflow, and a scale of zero or less
// counts as 1 to keep the division valid. A result equal to extent is still accepted.
int ClientPixel(int v, int origin, int extent) {
    const int scale = g_zoomPercent > 0 ? g_zoomPercent : 1;
    const long long p = (static_cast<long long>(v) - origin) / scale + 24;
    if (p < 0 || p > extent) return -1;
    return static_cast<int>(p);
}
} // namespace

int ModelToPixelX(int x) {
    // Without a document or view the extent is 0, so only pixel 0 passes and other positions give
    // -1.
    const CKelView* view = g_pDoc ? g_pDoc->GetView() : nullptr;
    return ClientPixel(x, g_viewOriginX, view ? view->GetClientWidth() : 0);
}

int ModelToPixelY(int y) {
    const CKelView* view = g_pDoc ? g_pDoc->GetView() : nullptr;
    return ClientPixel(y, g_viewOriginY, view ? view->GetClientHeight() : 0);
}

// Treats the two half cells as thermal resistances in series: q is the flux through both and ti
// the temperature at their boundary. With t1 = 20, t2 = 0, widths 10, lambda1 = 1 and lambda2 = 4,
// q = 20 / 6.25 = 3.2 and ti = 4. Then t = 10 lies at 3.125 in the first cell and t = 2 at 5 + 4 *
// 2 / 3.2 = 7.5 in the second. It expects t between t1 and t2 and non-zero lambdas.
double IsolineCrossing(double t1, double t2, double t, int w1, int w2, double lambda1, double lambda2) {
    double h1 = w1 * 0.5;
    const double h2 = w2 * 0.5;
    // Two zero widths would make the resistance, and so the divisor of q, zero.
    if (h1 == 0 && h2 == 0) h1 = 0.5;
    // The end points are answered before q is computed, which also covers t1 == t2 == t, where q
    // would be 0.
    if (t == t1) return 0.0;
    if (t == t2) return h1 + h2;
    const double q = (t1 - t2) / (h1 / lambda1 + h2 / lambda2);
    const double ti = t1 - h1 * q / lambda1;
    // The comparison turns with the direction of the gradient, as t falls towards the second cell
    // only when t1 > t2.
    const bool ersteSeite = t1 > t2 ? t > ti : t < ti;
    if (ersteSeite) return lambda1 * (t1 - t) / q;
    return h1 + lambda2 * (ti - t) / q;
}

// ---- application object ----

CKelApp::CKelApp() {
    g_FeuchteRechnen = 1;
    g_RechnenAlt = 1;
    AllocateCellMatrices();
    m_ProgrammOrdner = GetProgrammPfad();
    g_pApp = this;
}

CKelApp::~CKelApp() {
    SchreibeOptionen();
    FreeCellMatrices();
    // Cleared only if it still points here, so a later application object stays registered.
    if (g_pApp == this) g_pApp = nullptr;
}

void ExitProgram(int code) {
    // std::exit does not unwind the stack, so a CKelApp living in a calling function is not
    // destroyed and its destructor writes no options.
    std::exit(code);
}

void ExitProgramWritingOptions(int code) {
    if (g_pApp) g_pApp->SchreibeOptionen();
    std::exit(code);
}

// ---- headless view and frame ----

namespace {
// Shows one field kind and clears the others.
void ZeigeFeld(int& feld) {
    // feld refers to one of these flags, so it must be set after the clearing.
    g_showMaterialFields = g_showTemperatureFields = g_showHeatFluxFields = g_showNoFields = 0;
    g_showHumidityFields = g_showVapourFlowFields = g_showCondensateFields = g_showPressureFields = 0;
    feld = 1;
}
} // namespace

void CHeadlessView::ShowMaterialfelder() {
    Record("ShowMaterialfelder");
    ZeigeFeld(g_showMaterialFields);
}

void CHeadlessView::OnTemperaturfelder() {
    Record("OnTemperaturfelder");
    ZeigeFeld(g_showTemperatureFields);
}

void CHeadlessView::OnWaermestromfelder() {
    Record("OnWaermestromfelder");
    ZeigeFeld(g_showHeatFluxFields);
}

void CHeadlessView::OnIsothermen() {
    Record("OnIsothermen");
    // Toggles independently of the field displays, which exclude one another through ZeigeFeld.
    g_showIsotherms = g_showIsotherms ? 0 : 1;
}

void CHeadlessView::ShowWholeProject() {
    Record("ShowWholeProject");
    if (!g_pDoc || g_pDoc->m_SpaltenKoord.GetZellenAnzahl() <= 0 ||
        g_pDoc->m_ZeilenKoord.GetZellenAnzahl() <= 0)
        return;
    g_pDoc->ZoomBereich(0, g_pDoc->m_SpaltenKoord.GetZellenAnzahl(), 0,
                        g_pDoc->m_ZeilenKoord.GetZellenAnzahl(), m_ClientWidth, m_ClientHeight);
    g_viewOriginX = g_viewOriginY = g_firstRow = g_firstColumn = 0;
}

void CHeadlessView::OnSelektionLoeschen() {
    Record("OnSelektionLoeschen");
    if (!g_pDoc) return;
    g_pDoc->m_SelSpalten.RemoveAll();
    g_pDoc->m_SelZeilen.RemoveAll();
    g_pDoc->m_MarkierRechteck.Reset();
}

void CHeadlessMainFrame::AddMaterialToCombo(const std::string& name) {
    // Needs m_Combo to be sorted already. upper_bound puts a repeated name after its equals, so
    // duplicates are kept.
    m_Combo.insert(std::upper_bound(m_Combo.begin(), m_Combo.end(), name), name);
    // Adding selects the first entry again, so a particular material has to be selected after the
    // list is filled.
    m_ComboSelection = 0;
}

std::string CHeadlessMainFrame::GetMaterialComboText(int i) const {
    // Also covers the selection -1 of an empty list, for which GetSelectedMaterial then returns an
    // empty string.
    if (i < 0 || i >= GetMaterialComboCount()) return std::string();
    return m_Combo[static_cast<size_t>(i)];
}

void CHeadlessMainFrame::SelectMaterialInCombo(const std::string& name) {
    const auto it = std::find(m_Combo.begin(), m_Combo.end(), name);
    // An unknown name leaves the present selection alone.
    if (it != m_Combo.end()) m_ComboSelection = static_cast<int>(it - m_Combo.begin());
}

void CHeadlessMainFrame::ToggleGitterVoll() {
    const bool neu = !GetMenuCheck(32773);
    SetMenuCheck(32773, neu);
    g_showFullGrid = neu ? 1 : 0;
}

void CHeadlessMainFrame::SetMenuCheck(int command, bool checked) {
    // Removing first keeps a command in the list at most once, however often it is checked.
    m_CheckedCommands.erase(std::remove(m_CheckedCommands.begin(), m_CheckedCommands.end(), command),
                            m_CheckedCommands.end());
    if (checked) m_CheckedCommands.push_back(command);
}

bool CHeadlessMainFrame::GetMenuCheck(int command) const {
    return std::find(m_CheckedCommands.begin(), m_CheckedCommands.end(), command) != m_CheckedCommands.end();
}

// ---- dialogs ----

CDlgAbbruch::CDlgAbbruch(const std::string& titel) : m_Titel(titel) {}

CDlgAbbruch::~CDlgAbbruch() {
    if (m_bLaeuft) platform::hostServices().progressEnd();
}

void CDlgAbbruch::SetRange(int n) {
    // A running progress is ended first so that each progressBegin gets its progressEnd. The
    // cancel flag is not reset here; ClearCancel does that.
    if (m_bLaeuft) platform::hostServices().progressEnd();
    platform::hostServices().progressBegin(m_Titel, n);
    m_bLaeuft = true;
    m_Position = 0;
}

void CDlgAbbruch::StepIt() {
    // Stepping without a range starts the progress with range 0, so the host is not stepped before
    // it has begun.
    if (!m_bLaeuft) SetRange(0);
    if (!platform::hostServices().progressStep(++m_Position)) m_bAbbruch = true;
}

void CDlgAbbruch::Show(bool sichtbar) {
    m_bSichtbar = sichtbar;
    if (m_bLaeuft) platform::hostServices().progressShow(sichtbar);
}

void CDlgAbbruch::PumpMessages() {
    platform::hostServices().pumpMessages();
}

namespace {
// Not owned: an installed runner must outlive its use or be reset with null.
IDialogRunner* s_runner = nullptr;
std::string s_fuellMaterial;
} // namespace

CHeadlessDialogRunner& GetHeadlessDialogRunner() {
    static CHeadlessDialogRunner runner;
    return runner;
}

void SetDialogRunner(IDialogRunner* runner) {
    s_runner = runner;
}

IDialogRunner& GetDialogRunner() {
    return s_runner ? *s_runner : GetHeadlessDialogRunner();
}

int CHeadlessDialogRunner::Run(CModelDialog& dialog) {
    m_Shown.push_back(dialog.GetTemplateId());
    if (m_Steps.empty()) return m_DefaultResult;
    // Taken off the queue before fill runs, so a fill that pushes steps or opens another dialog
    // does not meet this step again.
    Step step = std::move(m_Steps.front());
    m_Steps.pop_front();
    if (step.fill) step.fill(dialog);
    return step.result;
}

int CModelDialog::DoModal() {
    return GetDialogRunner().Run(*this);
}

int CAutoFuellen::DoModal() {
    const int result = CModelDialog::DoModal();
    // Only a confirmed choice replaces the stored name; cancelling keeps the previous one.
    if (result == IDOK) s_fuellMaterial = m_Material;
    return result == IDOK ? 1 : result;
}

std::string CAutoFuellen::GetFuellMaterial() {
    return s_fuellMaterial;
}

void CAutoFuellen::SetFuellMaterial(const std::string& name) {
    s_fuellMaterial = name;
}

void CLAYER::OnInitDialog() {
    m_Namen.clear();
    m_Ausgewaehlt.clear();
    if (!m_pDoc) return;
    for (int i = 0; i < m_pDoc->m_LayerNamen.GetAnzahl(); ++i) {
        m_Namen.push_back(m_pDoc->m_LayerNamen.GetLayer(i));
        // Pushed in step with m_Namen, so both vectors share one index.
        m_Ausgewaehlt.push_back(i == 0);
    }
}

void CLAYER::OnOK() {
    if (!m_pDoc) return;
    // The document's list can be emptied first because m_Namen holds its own copies. With nothing
    // selected the list stays empty.
    m_pDoc->m_LayerNamen.RemoveAll();
    int genommen = 0;
    for (size_t i = 0; i < m_Namen.size() && genommen < 100; ++i) {
        // A flag vector shorter than the names counts the remainder as not selected.
        if (i < m_Ausgewaehlt.size() && m_Ausgewaehlt[i]) {
            m_pDoc->m_LayerNamen.AddLayer(m_Namen[i]);
            ++genommen;
        }
    }
}

double CTEMPFELDERMINMAX::Runden4(double v) {
    return Runden(v, 4);
}

double CTEMPFELDERMINMAX::Runden3(double v) {
    return Runden(v, 3);
}

namespace {
// The extensions of the filter's patterns ("*.f2d"), each once, in the filter's order; the
// default extension for a filter without any.
std::vector<std::string> FilterEndungen(const std::string& filter, const std::string& standardEndung) {
    // the patterns of "Text (*.f2d)|*.f2d|Text (*.w2d)|*.w2d||": every second part
    std::vector<std::string> endungen;
    std::size_t start = 0;
    // Parts are counted from 0, so patterns have odd numbers: in "Text (*.f2d)|*.f2d||" part 1 is
    // "*.f2d". A missing bar ends the part at the end of the string, and start then passes size()
    // and stops the loop.
    for (int teil = 0; start <= filter.size(); ++teil) {
        const std::size_t bar = std::min(filter.find('|', start), filter.size());
        const std::string muster = filter.substr(start, bar - start);
        // Accepts only a single plain extension. "*.*" and a combined "*.f2d;*.w2d" are passed
        // over as a whole.
        if (teil % 2 == 1 && muster.rfind("*.", 0) == 0 && muster.size() > 2 &&
            muster.find_first_of("*?;", 2) == std::string::npos &&
            std::find(endungen.begin(), endungen.end(), muster.substr(2)) == endungen.end())
            endungen.push_back(muster.substr(2));
        start = bar + 1;
    }
    if (endungen.empty()) endungen.push_back(standardEndung);
    return endungen;
}
} // namespace

void CStapelFileDialog::GetFileList(std::vector<std::string>& liste) const {
    // Both ways append to liste, so entries already in it remain.
    if (!m_OeffneAlle) {
        liste.insert(liste.end(), m_Gewaehlt.begin(), m_Gewaehlt.end());
        return;
    }
    std::string ordner = m_Ordner;
    if (!ordner.empty() && ordner.back() != '\\' && ordner.back() != '/') ordner += '\\';
    // the extension of the chosen file; with none chosen every file the dialog offers
    std::vector<std::string> endungen;
    if (!m_Gewaehlt.empty()) {
        const std::string name = GetDateiname(m_Gewaehlt.front());
        const std::size_t punkt = name.rfind('.');
        // Takes what follows the last dot: "a.b.f2d" gives "f2d", and a name without a dot gives
        // an empty extension.
        endungen.push_back(punkt == std::string::npos ? std::string() : name.substr(punkt + 1));
    } else {
        endungen = FilterEndungen(m_Filter, m_StandardEndung);
    }
    for (const std::string& endung : endungen) {
        std::vector<std::string> alle;
        // One search per extension, so the appended files are grouped in the order of endungen.
        GetDateienMitEndung(ordner + "*." + endung, alle);
        liste.insert(liste.end(), alle.begin(), alle.end());
    }
}
