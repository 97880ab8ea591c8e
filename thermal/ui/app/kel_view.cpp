#include "thermal/ui/app/kel_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/host_services.h"
#include "platform/profile.h"
#include "platform/winpath.h"
#include "thermal/files/bitmap_dib.h"
#include "thermal/materials/material_browser.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/qt/Kontrolle.h"
#include "thermal/model/qt/Sprache.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/display_flags.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/option_dialogs.h"
#include "thermal/ui/app/view_renderer.h"

int g_printing = 0;
int g_printHochformat = 1;
int g_printOffsetX = 0;
int g_printOffsetY = 0;
int g_printLegendOffsetX = 0;
int g_printLegendOffsetY = 0;
int g_savedUnitsPerPixel = 0;

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void Beep() {
    platform::hostServices().beep(platform::MessageIcon::None);
}

struct ScreenRow {
    int w, h;
    double factor;
    int inch;
};
// Made for the screens of their time; any other size takes the 1280 x 1024 values.
constexpr ScreenRow kScreens[] = {
    {640, 480, 3.3, 85}, {800, 600, 4.2, 104}, {1024, 768, 4.9, 134}, {1280, 1024, 6.3, 164}, {1600, 1200, 7.7, 194}};

const ScreenRow& Screen(int w, int h) {
    for (const ScreenRow& r : kScreens)
        if (r.w == w && r.h == h) return r;
    return kScreens[3];
}

} // namespace

bool ViewStartMode::IsAuto() const {
    return Upper(word1) == "/AUTO";
}

double PrintMarginFactor(int w, int h, bool massstab1zu1) {
    return massstab1zu1 ? 10.0 : Screen(w, h).factor;
}

int PrintPixelsPerInch(int w, int h, bool massstab1zu1) {
    return massstab1zu1 ? 26 : Screen(w, h).inch;
}

CKelViewWnd::CKelViewWnd(CKelDoc* doc, CMainFrameWnd* frame, ViewStartMode mode, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pFrame(frame), m_Mode(std::move(mode)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
    m_nAutosaveIntervall = platform::getPrivateProfileInt("Settings", "AutosaveIntervall", 3000, GetProfilePath());
    connect(&m_Timer, &QTimer::timeout, this, [this] { OnTimer(); });
    if (m_pDoc) m_pDoc->AddView(this);
}

CKelViewWnd::~CKelViewWnd() {
    platform::writePrivateProfileString("Settings", "AutosaveIntervall", std::to_string(m_nAutosaveIntervall),
                                        GetProfilePath());
    if (m_pDoc) m_pDoc->RemoveView(this);
}

// ---- initial update and hints ----

void CKelViewWnd::OnInitialUpdate() {
    update();
    g_pDoc = m_pDoc;
    g_pMainFrame = m_pFrame;
    m_pFrame->ClearMaterialCombo();
    m_pFrame->DrawMaterialSwatch();
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        m_pFrame->AddMaterialToCombo(g_ProjectMaterials.GetMaterialName(i));
    m_pDoc->m_MarkierRechteck.Reset();
    m_pDoc->m_ZoomFenster.Reset();
    g_TempFehlfarben = 1;
    g_StromFehlfarben = 1;
    StartTimer();
    if (g_bKeinUndo == 0 && m_pDoc->GetSaveBAK() && !m_pDoc->GetPathName().empty())
        m_pDoc->CopyToBak(m_pDoc->GetPathName());
    m_pFrame->UpdateMenuChecks();

    if (!m_Mode.IsZkw()) {
        g_bKeinUndo = 0;
        return;
    }
    m_pDoc->SetSaveBMP(false);
    g_bKeinUndo = 1;
    m_pFrame->m_bStandardleiste = m_pFrame->m_bWerkzeugleiste = m_pFrame->m_bInfoleiste = 0;
    m_pFrame->ApplyBarVisibility();
    m_pFrame->ClearMenu();
    const std::string& art = m_Mode.word2;
    if (art == "0") {
        if (m_OpenZkwUserWindow) m_OpenZkwUserWindow(m_Mode.word3);
        FitWholeProject();
    } else if (art == "5") {
        m_pFrame->m_bInfoleiste = 1;
        m_pFrame->ApplyBarVisibility();
        m_pFrame->ShowMaterialCombo(false);
        if (m_pDoc->OnOpenDocument(m_Mode.word3)) m_pDoc->SetPathName(m_Mode.word3);
        FitWholeProject();
    } else if (art == "1" || art == "2" || art == "3" || art == "4") {
        if (m_RunZkwAutomation) m_RunZkwAutomation(art[0] - '0', m_Mode.word3);
        std::exit(0);
    } else {
        std::exit(0);
    }
}

void CKelViewWnd::OnUpdate(CKelView*, long hint, void*) {
    switch (hint) {
    case 1:
    case 4: repaint(); break;
    case 2: repaint(24, 0, width() - 24, 24); break;
    case 3: repaint(0, 24, 24, height() - 24); break;
    case 5:
        OnInitialUpdate();
        OnDisplayToggle(cmd::CadLinien);
        break;
    case 6: repaint(24, 0, width() - 24, 4); break;
    case 7: repaint(0, 24, 4, height() - 24); break;
    default: update(); break;
    }
}

void CKelViewWnd::StartTimer() {
    m_Timer.start(m_Mode.IsAuto() ? 100 : m_nAutosaveIntervall * 1000);
}

void CKelViewWnd::OnTimer() {
    if (m_Mode.IsAuto()) {
        m_Timer.stop();
        if (m_RunDxfAutomation) m_RunDxfAutomation();
        return;
    }
    if (GetDateiname(m_pDoc->GetPathName()) != g_strInitF2d) m_pDoc->AutosaveAusfuehren();
}

// ---- drawing ----

QImage CKelViewWnd::Render() const {
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    QPainter p(&image);
    CViewRenderer(*m_pDoc).Draw(p, image.size());
    return image;
}

void CKelViewWnd::paintEvent(QPaintEvent*) {
    UpdatePixelGrid();
    QPainter p(this);
    CViewRenderer(*m_pDoc).Draw(p, size());
}

void CKelViewWnd::UpdatePixelGrid() {
    const auto fill = [](CGridLineArray& pixels, const CGridLineArray& lines, int first, int origin, int extent) {
        pixels.RemoveAll();
        pixels.AddSortiert(24);
        pixels.AddSortiert(extent + 2);
        const int scale = g_zoomPercent > 0 ? g_zoomPercent : 1;
        for (int i = first + 1; i < lines.GetSize() - 1; ++i) {
            const long long p = (static_cast<long long>(lines.GetKoordAt(i)) - origin) / scale + 24;
            if (p > extent) break;
            pixels.AddSortiert(static_cast<int32_t>(p));
        }
    };
    fill(m_pDoc->m_SpaltenPixel, m_pDoc->m_SpaltenKoord, std::max(0, g_firstColumn), g_viewOriginX, width());
    fill(m_pDoc->m_ZeilenPixel, m_pDoc->m_ZeilenKoord, std::max(0, g_firstRow), g_viewOriginY, height());
}

std::string CKelViewWnd::SaveViewAsBmp(int divisor, const std::string& path) {
    const bool hadCell = m_pDoc->m_SelSpalten.GetSize() > 0 && m_pDoc->m_SelZeilen.GetSize() > 0;
    const int cellCol = hadCell ? m_pDoc->m_SelSpalten.GetIndexAt(0) : 0;
    const int cellRow = hadCell ? m_pDoc->m_SelZeilen.GetIndexAt(0) : 0;
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
    std::string written;
    const CGridLineArray& cols = m_pDoc->m_SpaltenKoord;
    const CGridLineArray& rows = m_pDoc->m_ZeilenKoord;
    if (cols.GetZellenAnzahl() <= 0 || rows.GetZellenAnzahl() <= 0) {
        platform::hostServices().messageBox(TranslateCompound("Fehler beim BMP-Save"), "Tarnix");
    } else {
        const int w0 = CViewRenderer::PixelX(cols.GetKoordAt(cols.GetSize() - 2)) - 24;
        const int h0 = CViewRenderer::PixelY(rows.GetKoordAt(rows.GetSize() - 2)) - 24;
        const int w = std::min(w0, width() - 24);
        const int h = std::min(h0, height() - 24);
        const int d = divisor > 0 ? divisor : 1;
        const std::string target = path.empty() ? ChangeDateiendung(m_pDoc->GetPathName(), ".bmp") : path;
        if (w / d > 0 && h / d > 0 && !target.empty()) {
            const QImage picture = Render()
                                       .copy(24, 24, w, h)
                                       .scaled(w / d, h / d, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                       .convertToFormat(QImage::Format_RGB32);
            CBitmapDIB dib;
            dib.m_Bitmap.m_Breite = picture.width();
            dib.m_Bitmap.m_Hoehe = picture.height();
            dib.m_Bitmap.m_BitsProPixel = 24;
            dib.m_Bitmap.m_Pixel.reserve(static_cast<size_t>(picture.width()) * picture.height());
            for (int y = 0; y < picture.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                for (int x = 0; x < picture.width(); ++x) dib.m_Bitmap.m_Pixel.push_back(row[x] & 0x00FFFFFFu);
            }
            if (dib.SaveAsBmp(target)) written = target;
        }
    }
    if (hadCell) {
        m_pDoc->m_SelSpalten.Add(static_cast<uint16_t>(cellCol));
        m_pDoc->m_SelZeilen.Add(static_cast<uint16_t>(cellRow));
    }
    return written;
}

// ---- zoom, scroll and keys ----

void CKelViewWnd::FitWholeProject() {
    const int cols = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    const int rows = m_pDoc->m_ZeilenKoord.GetZellenAnzahl();
    if (cols <= 0 && rows <= 0) return;
    m_pDoc->ZoomBereich(0, cols - 1, 0, rows - 1, width(), height());
    g_viewOriginY = g_viewOriginX = g_firstRow = g_firstColumn = 0;
    repaint();
}

void CKelViewWnd::OnSelektionLoeschen() {
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
    m_pDoc->m_MarkierRechteck.Reset();
    update();
}

void CKelViewWnd::OnZoomOut() {
    m_pDoc->m_MarkierRechteck.Reset();
    m_pDoc->m_ZoomFenster.Reset();
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
    if (g_zoomPercent >= 10000) {
        Beep();
        return;
    }
    int neu = static_cast<int>(g_zoomPercent * 1.5);
    if (neu == g_zoomPercent) ++neu;
    g_zoomPercent = std::min(neu, 10000);
    repaint();
}

void CKelViewWnd::OnZoomIn() {
    if (g_zoomPercent < 2) {
        RefreshGrid();
        Beep();
        return;
    }
    const CZOOMRECT& z = m_pDoc->m_MarkierRechteck;
    const CPoint a = z.GetAnfang(), e = z.GetEnde();
    if (a.x != -1 && a.y != -1 && e.x != -1 && e.y != -1) {
        g_firstColumn = a.x;
        g_firstRow = a.y;
        g_viewOriginX = m_pDoc->m_SpaltenKoord.GetKoordAt(a.x);
        g_viewOriginY = m_pDoc->m_ZeilenKoord.GetKoordAt(a.y);
        m_pDoc->ZoomBereich(a.x, e.x, a.y, e.y, width(), height());
        m_pDoc->m_MarkierRechteck.Reset();
        m_pDoc->m_ZoomFenster.Reset();
    } else {
        g_zoomPercent = static_cast<int>(g_zoomPercent * 0.6666666666666666);
        if (m_pDoc->m_SelSpalten.GetSize() > 0 && m_pDoc->m_SelZeilen.GetSize() > 0) {
            g_firstColumn += m_pDoc->m_SelSpalten.GetIndexAt(0);
            g_firstRow += m_pDoc->m_SelZeilen.GetIndexAt(0);
            g_viewOriginX = m_pDoc->m_SpaltenKoord.GetKoordAt(g_firstColumn);
            g_viewOriginY = m_pDoc->m_ZeilenKoord.GetKoordAt(g_firstRow);
        }
    }
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
    repaint();
}

void CKelViewWnd::OnMassstabsfaktor() {
    CMASSTABSFAKTORSETZEN dlg;
    dlg.m_nFaktor = g_zoomPercent;
    if (dlg.DoModal() != IDOK) return;
    g_zoomPercent = dlg.m_nFaktor;
    repaint();
}

void CKelViewWnd::OnNeuZeichnen() {
    repaint(23, 23, width() - 23, height() - 23);
}

void CKelViewWnd::wheelEvent(QWheelEvent* event) {
    if (g_bKeinUndo) {
        QWidget::wheelEvent(event);
        return;
    }
    if (event->angleDelta().y() < 0)
        OnZoomOut();
    else
        OnZoomIn();
    RefreshGrid();
    event->accept();
}

void CKelViewWnd::OnSelektionAufheben() {
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
    m_pDoc->m_MarkierRechteck.Reset();
    update();
}

namespace {
// Replaces one list by a single entry and gives the other the entry 0 when it is empty.
void SetSelection(CIndexList& replaced, int value, CIndexList& other) {
    replaced.RemoveAll();
    replaced.Add(static_cast<uint16_t>(std::max(0, value)));
    if (other.GetSize() == 0) other.Add(0);
}
} // namespace

void CKelViewWnd::OnZeileOben() {
    SetSelection(m_pDoc->m_SelZeilen, 0, m_pDoc->m_SelSpalten);
    FitWholeProject();
}

void CKelViewWnd::OnSpalteLinks() {
    SetSelection(m_pDoc->m_SelSpalten, 0, m_pDoc->m_SelZeilen);
    FitWholeProject();
}

void CKelViewWnd::OnZeileUnten() {
    SetSelection(m_pDoc->m_SelZeilen, m_pDoc->m_ZeilenKoord.GetZellenAnzahl() - 1, m_pDoc->m_SelSpalten);
    FitWholeProject();
}

void CKelViewWnd::OnSpalteRechts() {
    SetSelection(m_pDoc->m_SelSpalten, m_pDoc->m_SpaltenKoord.GetZellenAnzahl() - 1, m_pDoc->m_SelZeilen);
    FitWholeProject();
}

// ---- display commands ----

void CKelViewWnd::ShowMaterialfelder() {
    for (const DisplayFlag& f : FieldKinds()) *f.flag = 0;
    g_showMaterialFields = 1;
}

void CKelViewWnd::OnFeldart(int command) {
    int* chosen = nullptr;
    for (const DisplayFlag& f : FieldKinds())
        if (f.command == command) chosen = f.flag;
    if (!chosen) return;
    const bool wasOn = *chosen == 1;
    bool colourChanged = false;
    if (FieldColourFamily(command) == 1) {
        const int neu = g_Farbe_temperaturfelder ? 0 : 1;
        colourChanged = neu != g_TempFehlfarben;
        g_TempFehlfarben = neu;
    } else if (FieldColourFamily(command) == 2) {
        const int neu = g_Farbe_waermestromfelder ? 0 : 1;
        colourChanged = neu != g_StromFehlfarben;
        g_StromFehlfarben = neu;
    }
    for (const DisplayFlag& f : FieldKinds()) *f.flag = 0;
    *chosen = 1;
    if (command == cmd::Materialfelder || !wasOn || colourChanged) {
        RefreshGrid();
        repaint();
    }
}

void CKelViewWnd::OnIsolinien(int command) {
    int* flag = command == cmd::Isothermen ? &g_showIsotherms
                : command == cmd::Isobaren ? &g_showIsobars
                                           : &g_showHumidityIsolines;
    OnSelektionLoeschen();
    if (*flag == 1) {
        *flag = 0;
        repaint();
        return;
    }
    const CPoint empty = m_pDoc->FindeLeereZelle();
    if (empty.x == -1 && empty.y == -1) {
        *flag = 1;
        repaint();
        return;
    }
    *flag = 0;
    char text[200];
    std::snprintf(text, sizeof text, "Zelle (%d,%-d) ist mit keinem Material gefuellt!", static_cast<int>(empty.x),
                  static_cast<int>(empty.y));
    platform::hostServices().messageBox(TranslateCompound(text), "Tarnix", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Warning);
    if (empty.x >= g_firstColumn && empty.y >= g_firstRow) {
        m_pDoc->m_SelSpalten.Add(static_cast<uint16_t>(empty.x - g_firstColumn));
        m_pDoc->m_SelZeilen.Add(static_cast<uint16_t>(empty.y - g_firstRow));
        update();
    }
}

void CKelViewWnd::OnStandard() {
    g_showOutline = 1;
    g_showMaterialFields = 1;
    for (int* f : {&g_showIsotherms, &g_showGridDistances, &g_showMaterialNames, &g_showMaterialNumbers,
                   &g_showCadLines, &g_showFullGrid, &g_showTemperatureFields, &g_showHeatFluxFields, &g_showNoFields,
                   &g_showCellTemperatures, &g_showIsothermLabels, &g_showIsobars, &g_showIsobarLabels,
                   &g_showHumidityIsolines, &g_showIsolineLabels, &g_showHumidityFields, &g_showPressureFields,
                   &g_showVapourFlowFields, &g_showCellPressure, &g_showCondensateFields, &g_showScale, &g_showLabels})
        *f = 0;
    m_pFrame->UpdateMenuChecks();
    repaint();
}

void CKelViewWnd::OnDisplayToggle(int command) {
    switch (command) {
    case cmd::Umrandung: g_showOutline = g_showOutline ? 0 : 1; break;
    case cmd::AbstandGitter: g_showGridDistances = g_showGridDistances ? 0 : 1; break;
    case cmd::Waermestromlinien: g_showHeatFlowLines = g_showHeatFlowLines ? 0 : 1; break;
    case cmd::GitterVoll: m_pFrame->ToggleGitterVoll(); break;
    case cmd::Materialnamen:
        m_pFrame->ExclusiveToggle(command, g_showMaterialNames, cmd::Materialnummern, g_showMaterialNumbers);
        break;
    case cmd::Materialnummern:
        m_pFrame->ExclusiveToggle(command, g_showMaterialNumbers, cmd::Materialnamen, g_showMaterialNames);
        break;
    case cmd::Farben:
    case cmd::Schraffur:
        if (m_pFrame->RadioColours(command)) repaint();
        return;
    case cmd::Algorithmus10077:
    case cmd::Algorithmus2004: m_pFrame->ToggleAlgorithm(); return;
    default:
        for (const DisplayFlag& f : DisplayFlags())
            if (f.command == command && !f.followsFlag) m_pFrame->PlainToggle(command, *f.flag);
        break;
    }
    repaint();
}

// ---- dialogs and other commands ----

void CKelViewWnd::OnMaterialdatenbank() {
    CMATERIALAUSWAHL dlg(g_pDoc, g_pMainFrame);
    dlg.DoModal();
}

void CKelViewWnd::OnSprache() {
    CSPRACHE dlg(this);
    dlg.exec();
}

void CKelViewWnd::OnAutosave() {
    CDialogAutosave dlg;
    dlg.m_bAutosave = m_pDoc->GetAutosave() ? 1 : 0;
    dlg.m_nIntervall = m_nAutosaveIntervall;
    if (dlg.DoModal() != IDOK) return;
    m_pDoc->SetAutosave(dlg.m_bAutosave != 0);
    m_nAutosaveIntervall = dlg.m_nIntervall;
    m_Timer.start(m_nAutosaveIntervall * 1000);
}

void CKelViewWnd::OnOptBmpSave() {
    CDlgOptBMPSave dlg;
    dlg.m_bSaveBMP = m_pDoc->GetSaveBMP() ? 1 : 0;
    dlg.m_nStretch = m_pDoc->GetDivBMP();
    dlg.m_bSaveBAK = m_pDoc->GetSaveBAK() ? 1 : 0;
    if (dlg.DoModal() != IDOK) return;
    m_pDoc->SetDivBMP(dlg.m_nStretch);
    m_pDoc->SetSaveBMP(dlg.m_bSaveBMP != 0);
    m_pDoc->SetSaveBAK(dlg.m_bSaveBAK != 0);
}

void CKelViewWnd::OnZufallsbereich() {
    CDlgOptRnd dlg;
    dlg.m_nMax = m_pDoc->m_MaxRandom;
    dlg.m_nMin = m_pDoc->m_MinRandom;
    dlg.m_nMaxDruck = m_pDoc->m_MaxRandom_Druck;
    if (dlg.DoModal() != IDOK) return;
    m_pDoc->m_MaxRandom = dlg.m_nMax;
    m_pDoc->m_MinRandom = dlg.m_nMin;
    m_pDoc->m_MaxRandom_Druck = dlg.m_nMaxDruck;
}

void CKelViewWnd::OnZwischenablage() {
    CDlgPrjCopy dlg;
    if (dlg.DoModal() != IDOK) return;
    if (dlg.m_Auswahl == 0) {
        QApplication::clipboard()->setImage(Render().copy(24, 24, width() - 24, height() - 24));
        return;
    }
    const std::string proposal = ChangeDateiendung(m_pDoc->GetPathName(), ".bmp");
    const QString file = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(proposal),
                                                      "Bitmap Datei (*.bmp);;Alle Dateien (*.*)");
    if (file.isEmpty()) return;
    std::string target = file.toStdString();
    if (GetDateiendung(GetDateiname(target)).empty()) target += ".bmp";
    SaveViewAsBmp(1, target);
}

solver::CalcMonitor* CKelViewWnd::CreateMonitor() {
    return new CKONTROLLE(window());
}

void CKelViewWnd::SaveUndo() {
    m_pDoc->SaveUndo();
}

void CKelViewWnd::Undo() {
    m_pDoc->Undo();
}

// ---- printing ----

void CKelViewWnd::OnBeginPrinting(int orientation) {
    if (orientation == 1) g_printHochformat = 1;
    if (orientation == 2) g_printHochformat = 0;
    const QSize size = screen() ? screen()->size() : QSize(1280, 1024);
    const double f = PrintMarginFactor(size.width(), size.height(), g_Drucken_mass1zu1 != 0);
    g_printOffsetX = static_cast<int>(f * g_Drucken_projekt_links);
    g_printOffsetY = static_cast<int>(f * g_Drucken_projekt_oben);
    g_printLegendOffsetX = static_cast<int>(f * g_Drucken_legende_links);
    g_printLegendOffsetY = static_cast<int>(f * g_Drucken_legende_oben);
    g_printing = 1;
    if (g_Drucken_mass1zu1) {
        g_savedUnitsPerPixel = g_zoomPercent;
        g_zoomPercent = 100;
    }
}

void CKelViewWnd::OnPrint(QPagedPaintDevice& printer, int dpiX, int dpiY) {
    m_pDoc->RechneMaterialQ();
    const QSize size = screen() ? screen()->size() : QSize(1280, 1024);
    const int c = PrintPixelsPerInch(size.width(), size.height(), g_Drucken_mass1zu1 != 0);
    QPainter p(&printer);
    p.scale(static_cast<double>(dpiX) / c, static_cast<double>(dpiY) / c);
    p.translate(g_printOffsetX, g_printOffsetY);
    CViewRenderer(*m_pDoc).Draw(p, this->size());
}

void CKelViewWnd::OnFilePrint(bool preview) {
    QPrinter printer(QPrinter::HighResolution);
    const auto print = [this](QPrinter* pr) {
        OnBeginPrinting(pr->pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2);
        OnPrint(*pr, pr->logicalDpiX(), pr->logicalDpiY());
        OnEndPrinting();
    };
    if (preview) {
        QPrintPreviewDialog dlg(&printer, this);
        connect(&dlg, &QPrintPreviewDialog::paintRequested, this, print);
        dlg.exec();
        return;
    }
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted) print(&printer);
}

void CKelViewWnd::OnHintergrundbild() {
    if (g_showBackground == 1) {
        g_showBackground = 0;
        update();
        return;
    }
    g_showBackground = 1;
    if (g_HintergrundBild.empty()) {
        const QString file =
            QFileDialog::getOpenFileName(this, QString(), QString(), "Bitmap (*.bmp)", nullptr, QFileDialog::ReadOnly);
        if (file.isEmpty())
            g_showBackground = 0;
        else
            g_HintergrundBild = file.toStdString(); // the whole path: the current folder is not the picture's
    }
    update();
}

void CKelViewWnd::OnEndPrinting() {
    g_printOffsetX = g_printOffsetY = g_printLegendOffsetX = g_printLegendOffsetY = 0;
    g_printing = 0;
    if (g_Drucken_mass1zu1) g_zoomPercent = g_savedUnitsPerPixel;
}

// ---- command dispatch ----

bool CKelViewWnd::OnCommand(int command) {
    switch (command) {
    case cmd::Vollbild: FitWholeProject(); return true;
    case cmd::ZoomIn: OnZoomIn(); return true;
    case cmd::ZoomOut: OnZoomOut(); return true;
    case cmd::Massstabsfaktor: OnMassstabsfaktor(); return true;
    case cmd::NeuZeichnen: OnNeuZeichnen(); return true;
    case cmd::SelektionAufheben: OnSelektionAufheben(); return true;
    case cmd::ZeileOben: OnZeileOben(); return true;
    case cmd::SpalteLinks: OnSpalteLinks(); return true;
    case cmd::ZeileUnten: OnZeileUnten(); return true;
    case cmd::SpalteRechts: OnSpalteRechts(); return true;
    case cmd::Autosave: OnAutosave(); return true;
    case cmd::BmpBak: OnOptBmpSave(); return true;
    case cmd::Zufallsbereich: OnZufallsbereich(); return true;
    case cmd::Zwischenablage: OnZwischenablage(); return true;
    case cmd::Standard: OnStandard(); return true;
    case cmd::Isothermen:
    case cmd::Isobaren:
    case cmd::Feuchteisolinien: OnIsolinien(command); return true;
    case cmd::Start: solver::OnStart(m_pDoc, *this); return true;
    case cmd::StartZufall: solver::OnStartZufall(m_pDoc, *this); return true;
    case cmd::StartZuruecksetzen: solver::OnStartProjektZuruecksetzen(m_pDoc, *this); return true;
    case cmd::ProjektZuruecksetzen: solver::OnProjektZuruecksetzen(m_pDoc, *this); return true;
    case cmd::ProjektZuruecksetzenZufall: solver::OnProjektZuruecksetzenZufall(m_pDoc, *this); return true;
    case cmd::Hintergrundbild: OnHintergrundbild(); return true;
    case cmd::BildWechseln:
        g_HintergrundBild.clear();
        g_showBackground = 0;
        OnHintergrundbild();
        return true;
    case cmd::Print: OnFilePrint(false); return true;
    case cmd::PrintPreview: OnFilePrint(true); return true;
    default: break;
    }
    for (const DisplayFlag& f : FieldKinds())
        if (f.command == command) {
            OnFeldart(command);
            return true;
        }
    for (const DisplayFlag& f : DisplayFlags())
        if (f.command == command && f.command != cmd::ZellInfo) {
            OnDisplayToggle(command);
            return true;
        }
    if (command == cmd::Farben || command == cmd::Schraffur || command == cmd::Algorithmus10077 ||
        command == cmd::Algorithmus2004 || command == cmd::GitterVoll) {
        OnDisplayToggle(command);
        return true;
    }
    return false;
}
