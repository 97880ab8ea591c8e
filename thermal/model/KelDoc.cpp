/*
 * Manages a project's views, selection, zoom and colour scale, and divides the grid's cells into
 * connected regions. A selection is held either as two index lists or as a rectangle, and the
 * rectangle is looked at first when its extent is asked for. Region work runs in two steps: a
 * flood fill numbers the cells in m_ZellRegion, bounded by material changes or by CAD lines, and
 * marking then writes -2 into g_CellMaterial for the chosen region. m_bRegionMaterial and the
 * stored grid size tell whether the last numbering can be used again. Materials, cell fields and
 * CAD lines are globals shared with other code.
 */
#include "thermal/model/KelDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/WindowServices.h"

std::vector<uint16_t> g_HatchBitmaps;

// Fills the pool of free numbers with those the project table does not use yet, then reads the
// profile, which the destructor writes back.
CKelDoc::CKelDoc()
    : m_pLogFontDrucken(std::make_unique<LOGFONT>(DefaultLogFont("Times New Roman"))),
      m_pLogFontBeschriftung(std::make_unique<LOGFONT>(DefaultLogFont("Arial"))) {
    // Every number is free until a project brings its own pool; without it a document made when
    // no start project could be read would refuse every material.
    for (int n = kMinMaterialNummer; n <= kMaxMaterialNummer; ++n)
        if (g_ProjectMaterials.FindMaterialNummer(n) < 0) m_FreieNummern.Add(static_cast<uint16_t>(n));
    LeseProfil();
}

LOGFONT CKelDoc::CreateBeschriftungFont(int h) {
    constexpr uint8_t kAnsiCharset = 0, kFixedPitch = 1, kRomanFamily = 0x10;
    LOGFONT f = DefaultLogFont("Times New Roman");
    // A negative lfHeight asks Windows for a character height of h, while a positive one would
    // mean the cell height including internal leading.
    f.lfHeight = -h;
    f.lfWeight = 400;
    f.lfCharSet = kAnsiCharset;
    f.lfPitchAndFamily = kFixedPitch | kRomanFamily;
    return f;
}

CKelDoc::~CKelDoc() {
    SchreibeProfil();
    // The autosave copy lives only as long as the document; an empty name means there is none to
    // delete.
    if (!m_AutosaveDatei.empty()) std::remove(platform::resolvePath(m_AutosaveDatei).c_str());
}

void CKelDoc::AddView(CKelView* view) {
    // Null and views already listed are ignored, so each view gets one OnUpdate per change and a
    // single RemoveView is enough.
    if (view && std::find(m_Views.begin(), m_Views.end(), view) == m_Views.end()) m_Views.push_back(view);
}

void CKelDoc::RemoveView(CKelView* view) {
    m_Views.erase(std::remove(m_Views.begin(), m_Views.end(), view), m_Views.end());
}

void CKelDoc::UpdateAllViews(CKelView* sender, long hint) {
    // The loop walks m_Views itself, so an OnUpdate must not add or remove views. A null sender
    // leaves nobody out.
    for (CKelView* v : m_Views)
        if (v != sender) v->OnUpdate(sender, hint, nullptr);
}

CKelView* CKelDoc::GetView() const {
    return m_Views.empty() ? nullptr : m_Views.front();
}

// Writes the solver limits to globals, so they apply to the whole program and not just to this
// document.
void CKelDoc::SetKonvergenz(int autorelax, double epsilonQ, double epsilonT) {
    g_autorelax = autorelax;
    g_epsilon_q = epsilonQ;
    g_epsilon_t = epsilonT;
}

double CKelDoc::GetEpsilonT() const {
    return g_epsilon_t;
}

double CKelDoc::GetEpsilonQ() const {
    return g_epsilon_q;
}

int CKelDoc::GetAutorelax() const {
    return g_autorelax;
}

// ---- rectangles ----

CRect CKelDoc::GetZellenRechteck(int zeile, int spalte) const {
    CRect r;
    r.left = m_SpaltenPixel.GetKoordAt(spalte);
    r.top = m_ZeilenPixel.GetKoordAt(zeile);
    // Windows rectangles exclude their right and bottom edges, so one is added to include the
    // closing grid line. With column pixels 0, 40, 90, cell 1 runs from 40 to 91, and neighbouring
    // cells share one line of pixels.
    r.right = m_SpaltenPixel.GetKoordAt(spalte + 1) + 1;
    r.bottom = m_ZeilenPixel.GetKoordAt(zeile + 1) + 1;
    return r;
}

// Shifts the cell rectangle by the print margins; adding the same offset to both edges keeps its
// size.
CRect CKelDoc::GetZellenRechteckFenster(int zeile, int spalte) const {
    CRect r = GetZellenRechteck(zeile, spalte);
    r.left += g_DruckRandX;
    r.right += g_DruckRandX;
    r.top += g_DruckRandY;
    r.bottom += g_DruckRandY;
    return r;
}

// Here zeile2 and spalte2 are grid lines, not cells: to cover columns 2 to 4, pass 5 as spalte2.
// GetZellenRechteck adds that step itself.
CRect CKelDoc::GetBereichRechteck(int zeile1, int spalte1, int zeile2, int spalte2) const {
    CRect r;
    r.left = m_SpaltenPixel.GetKoordAt(spalte1);
    r.top = m_ZeilenPixel.GetKoordAt(zeile1);
    r.right = m_SpaltenPixel.GetKoordAt(spalte2) + 1;
    r.bottom = m_ZeilenPixel.GetKoordAt(zeile2) + 1;
    return r;
}

// ---- selection ----

int CKelDoc::FindeMarkierteZelle(int spalte, int zeile) const {
    // The two lists are read as pairs, entry i of each naming one cell, so the search stops at the
    // end of the shorter one.
    const int n = std::min(m_SelSpalten.GetSize(), m_SelZeilen.GetSize());
    for (int i = 0; i < n; ++i)
        if (m_SelSpalten.GetIndexAt(i) == spalte && m_SelZeilen.GetIndexAt(i) == zeile) return i;
    return -1;
}

CPoint CKelDoc::GetMarkierteZelle() const {
    if (m_SelZeilen.GetSize() == 1 || m_SelSpalten.GetSize() == 1)
        return {m_SelSpalten.GetIndexAt(0), m_SelZeilen.GetIndexAt(0)};
    return {-1, -1};
}

namespace {
// Moves the single selection of one axis by delta within [0, limit); -1 when it cannot move.
int MoveSelection(CIndexList& liste, int delta, int limit) {
    if (liste.GetSize() == 0) return -1;
    // With several entries the last one is the starting point, and the list shrinks to the single
    // new index.
    const int a = liste.GetIndexAt(liste.GetSize() - 1);
    const int neu = a + delta;
    // A refused move leaves the list unchanged. The upper limit is tested for forward moves only,
    // which is why the left and up callers can pass 0 for it.
    if (neu < 0 || (delta > 0 && neu >= limit)) return -1;
    liste.RemoveAll();
    liste.Add(static_cast<uint16_t>(neu));
    return 0;
}
} // namespace

int CKelDoc::MoveMarkierungLinks() {
    return MoveSelection(m_SelSpalten, -1, 0);
}

int CKelDoc::MoveMarkierungRechts() {
    // The size less two is the number of cells: five cells have six lines and the end marker,
    // seven entries, so the limit is 5 and index 4 is the last one reachable.
    return MoveSelection(m_SelSpalten, +1, m_SpaltenPixel.GetSize() - 2);
}

int CKelDoc::MoveMarkierungOben() {
    return MoveSelection(m_SelZeilen, -1, 0);
}

int CKelDoc::MoveMarkierungUnten() {
    return MoveSelection(m_SelZeilen, +1, m_ZeilenPixel.GetSize() - 2);
}

int CKelDoc::GetMarkierterBereich(int& ersteZeile, int& ersteSpalte, int& letzteZeile,
                                  int& letzteSpalte) const {
    if (m_MarkierRechteck.IstGesetzt()) {
        ersteZeile = m_MarkierRechteck.GetErsteZeile();
        ersteSpalte = m_MarkierRechteck.GetErsteSpalte();
        // The rectangle's last corner is a grid line, one past the last cell. A rectangle from 2
        // to 5 therefore covers cells 2 to 4.
        letzteZeile = m_MarkierRechteck.GetLetzteZeile() - 1;
        letzteSpalte = m_MarkierRechteck.GetLetzteSpalte() - 1;
        return 1;
    }
    if (m_SelZeilen.GetSize() == 0) return 1;
    // List entries count from the first row and column on display, so the scroll offsets are added
    // to get grid indices. The rectangle above already holds grid indices.
    ersteZeile = m_SelZeilen.GetIndexAt(0) + g_firstRow;
    letzteZeile = m_SelZeilen.GetIndexAt(m_SelZeilen.GetSize() - 1) + g_firstRow;
    ersteSpalte = m_SelSpalten.GetIndexAt(0) + g_firstColumn;
    letzteSpalte = m_SelSpalten.GetSize() > 0
                       ? m_SelSpalten.GetIndexAt(m_SelSpalten.GetSize() - 1) + g_firstColumn
                       : g_firstColumn;
    return 1;
}

void CKelDoc::GetMarkierterBereichGroesse(double& breite, double& hoehe, int ersteSpalte,
                                          int ersteZeile) const {
    // The rectangle's corners are grid lines and can be measured directly, without the scroll
    // offsets the caller passes in for the lists.
    if (m_MarkierRechteck.IstGesetzt()) {
        breite = m_SpaltenKoord.GetAbstandMM(m_MarkierRechteck.GetErsteSpalte(),
                                             m_MarkierRechteck.GetLetzteSpalte());
        hoehe =
            m_ZeilenKoord.GetAbstandMM(m_MarkierRechteck.GetErsteZeile(), m_MarkierRechteck.GetLetzteZeile());
        return;
    }
    breite = hoehe = 0.0;
    if (m_SelSpalten.GetSize() == 0 || m_SelZeilen.GetSize() == 0) return;
    const auto& s = m_SelSpalten.Values();
    const auto& z = m_SelZeilen.Values();
    const auto [sMin, sMax] = std::minmax_element(s.begin(), s.end());
    const auto [zMin, zMax] = std::minmax_element(z.begin(), z.end());
    breite = m_SpaltenKoord.GetAbstandMM(*sMin + ersteSpalte, *sMax + 1 + ersteSpalte);
    hoehe = m_ZeilenKoord.GetAbstandMM(*zMin + ersteZeile, *zMax + 1 + ersteZeile);
}

void CKelDoc::ReduceMarkierungAufZelle() {
    if (!m_MarkierRechteck.IstGesetzt()) return;
    // The corner must be read before Reset, which sets it to -1.
    const int spalte = m_MarkierRechteck.GetErsteSpalte();
    const int zeile = m_MarkierRechteck.GetErsteZeile();
    m_MarkierRechteck.Reset();
    m_SelSpalten.RemoveAll();
    m_SelZeilen.RemoveAll();
    m_SelSpalten.Add(static_cast<uint16_t>(spalte));
    m_SelZeilen.Add(static_cast<uint16_t>(zeile));
}

double CKelDoc::GetAbstandLinks(int i) const {
    if (i < 0) ThrowInvalidArg("GetAbstandLinks");
    return m_SpaltenKoord.GetAbstand(0, i);
}

double CKelDoc::GetAbstandRechts(int i) const {
    // The last entry is the end marker, so the outer edge is the entry before it. Measuring to the
    // marker itself would give a meaningless huge distance.
    return m_SpaltenKoord.GetAbstand(i, m_SpaltenKoord.GetSize() - 2);
}

void CKelDoc::SetPathName(const std::string& path) {
    // a relative name would change its meaning with the current folder (and has no folder for
    // the autosave copy beside it)
    m_strPathName = platform::fullPathName(path);
}

void CKelDoc::ZoomBereich(int ersteSpalte, int letzteSpalte, int ersteZeile, int letzteZeile,
                          int fensterBreite, int fensterHoehe) {
    // Turns the last cell into the line behind it, so that this cell is inside the view. An index
    // equal to the cell count is already the closing line and must not go further.
    if (letzteSpalte != m_SpaltenKoord.GetZellenAnzahl()) ++letzteSpalte;
    if (letzteZeile != m_ZeilenKoord.GetZellenAnzahl()) ++letzteZeile;
    // A window no wider than the ruler would divide by zero.
    const int nutzBreite = std::max(1, fensterBreite - 24);
    const int nutzHoehe = std::max(1, fensterHoehe - 24);
    // The zoom is hundredths of a millimetre per pixel. An area of 2000 mm in a window 1024 wide
    // has 1000 usable pixels, so 2000 * 100 / 1000 = 200.
    const auto w =
        static_cast<long long>(m_SpaltenKoord.GetAbstandMM(ersteSpalte, letzteSpalte)) * 100 / nutzBreite;
    const auto h =
        static_cast<long long>(m_ZeilenKoord.GetAbstandMM(ersteZeile, letzteZeile)) * 100 / nutzHoehe;
    // The larger value fits both directions. The supplement added next makes up for the digits
    // lost in whole-number division and leaves a small border, so the 200 above becomes 205.
    long long z = std::max(w, h);
    if (z > 5000)
        z += 25;
    else if (z > 1000)
        z += 15;
    else if (z > 100)
        z += 5;
    else if (z > 10)
        z += 3;
    else
        z += 1;
    // The cap comes before the cast because a greater value would not fit into an int.
    g_zoomPercent = static_cast<int>(std::min<long long>(z, 2000000000));
}

// Maps x from 0 to 1 onto a colour scale in six steps of s. False colours run from blue over cyan,
// green and yellow to red; the plain scale runs from blue over white at x = 0.5 to red.
COLORREF CKelDoc::GetSkalaFarbe(double x, int falschfarben) const {
    const double s = 6.0 * x;
    double r, g, b;
    if (s > 6.0) {
        // Values above the scale give a grey of the step number: x = 1.2 makes s = 7.2 and all
        // channels 7, nearly black, so they stand out from the red end.
        r = g = b = std::floor(s);
    } else if (falschfarben) {
        if (s <= 2.0) {
            r = 0;
            g = 127.5 * s;
            b = 255;
        } else if (s <= 3.0) {
            r = 0;
            g = 255;
            b = 255 * (3.0 - s);
        } else if (s <= 4.0) {
            r = 255 * (s - 3.0);
            g = 255;
            b = 0;
        } else {
            r = 255;
            g = 255 * (3.0 - s / 2.0);
            b = 0;
        }
    } else if (s <= 3.0) {
        r = g = s / 3.0 * 255;
        b = 255;
    } else {
        r = 255;
        g = b = 255 * (2.0 - s / 3.0);
    }
    // Clamping holds each channel within a byte; an x below 0 thereby ends as pure blue in both
    // scales.
    auto kanal = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0)); };
    return RGB(kanal(r), kanal(g), kanal(b));
}

namespace {
// True when column i-1 and column i (or row i-1 and row i) differ in some cell, scanning one
// element past the grid on the other axis.
bool GrenzeUnterschiedlich(int i, bool spalten, int andereZellen) {
    for (int k = 0; k <= andereZellen; ++k) {
        const int a = spalten ? g_CellMaterial[k][i - 1] : g_CellMaterial[i - 1][k];
        const int b = spalten ? g_CellMaterial[k][i] : g_CellMaterial[i][k];
        if (a != b) return true;
    }
    return false;
}
} // namespace

// Counts the material changes up to a grid line, which is the index in a grid without needless
// lines. For columns with materials A A B B C, index 3 gives 1 and index 4 gives 2.
int CKelDoc::GitterIndexToMinimalIndex(int index, int spalten) const {
    const bool s = spalten != 0;
    const int zellen = s ? m_SpaltenKoord.GetZellenAnzahl() : m_ZeilenKoord.GetZellenAnzahl();
    const int andere = s ? m_ZeilenKoord.GetZellenAnzahl() : m_SpaltenKoord.GetZellenAnzahl();
    if (index == 0 || zellen <= 1) return 0;
    int anzahl = 0;
    // The scan length is capped at the last storage index because the comparison reads one element
    // past the grid.
    for (int i = 1; i <= zellen - 1 && i <= index; ++i)
        if (GrenzeUnterschiedlich(i, s, std::min(andere, kCellStride - 1))) ++anzahl;
    return anzahl;
}

// The reverse of GitterIndexToMinimalIndex: adds the lines without a material change that lie
// before the wanted one. For A A B B C, 1 gives 2 and 2 gives 4, the first column of each new
// material.
int CKelDoc::MinimalIndexToGitterIndex(int anzahl, int spalten) const {
    const bool s = spalten != 0;
    const int zellen = s ? m_SpaltenKoord.GetZellenAnzahl() : m_ZeilenKoord.GetZellenAnzahl();
    const int andere = s ? m_ZeilenKoord.GetZellenAnzahl() : m_SpaltenKoord.GetZellenAnzahl();
    if (anzahl == 0) return 0;
    if (zellen <= 1) return anzahl;
    int verschieden = 0, gleich = 0;
    for (int i = 1; i <= zellen - 1; ++i) {
        if (GrenzeUnterschiedlich(i, s, std::min(andere, kCellStride - 1))) {
            // Stopping at the wanted change keeps later equal lines out of the sum. When there are
            // fewer changes, all lines are counted: in the same example 3 gives 5, the closing
            // line.
            if (++verschieden >= anzahl) break;
        } else {
            ++gleich;
        }
    }
    return anzahl + gleich;
}

// ---- materials ----

void CKelDoc::EnsureSystemMaterialien() {
    if (!g_ProjectMaterials.ContainsMaterialName(g_strND)) {
        const MATWERT null{0.0, 0};
        g_ProjectMaterials.AddMaterial(g_strND, "", "", &null, &null, &null, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 1, 0);
    }
    if (!g_ProjectMaterials.ContainsMaterialName(g_strAdiabat)) {
        const MATWERT transport{1e30, 2};
        const MATWERT temperatur{0.0, 1};
        const MATWERT leistung{0.0, 4};
        g_ProjectMaterials.AddMaterial(g_strAdiabat, "", "", &transport, &temperatur, &leistung, 0x000000, -1,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    }
}

// ---- cells, regions and CAD lines ----

CPoint CKelDoc::FindeLeereZelle() const {
    const int zeilen = std::min(m_ZeilenKoord.GetZellenAnzahl(), kCellStride);
    const int spalten = std::min(m_SpaltenKoord.GetZellenAnzahl(), kCellStride);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            if (g_CellMaterial[r][c] == 0) return {c, r};
    return {-1, -1};
}

void CKelDoc::InitFeuchteFelder() {
    const int zeilen = std::min(m_ZeilenKoord.GetZellenAnzahl(), kCellStride);
    const int spalten = std::min(m_SpaltenKoord.GetZellenAnzahl(), kCellStride);
    for (int r = 0; r < zeilen; ++r) {
        for (int c = 0; c < spalten; ++c) {
            const int nummer = g_CellMaterial[r][c];
            // Cells without material are passed over and keep whatever the moisture fields held
            // before.
            if (nummer == 0) continue;
            g_CellVapourCouplingX[r][c] = 0.0;
            g_CellVapourCouplingY[r][c] = 0.0;
            g_CellPressure[r][c] = 0.0;
            g_CellCavityKind[r][c] = 0;
            // a number missing from the table gets no boundary humidity
            const CMATERIAL* m = g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(nummer));
            if (m && m->m_Waermetransport.m_Typ == 2)
                g_CellPressure[r][c] = Saettigungsdampfdruck(g_CellTemperature[r][c]) * m->m_WTK2 * 0.01;
        }
    }
}

// Numbers all cells that can be reached from the start cell, using its own stack because recursion
// over a large grid could exhaust the call stack. The rule joined receives a cell and a direction
// and decides whether the step to that neighbour is open. A start cell that already has a number
// is left alone, so callers can simply offer every cell.
template <typename Joined> void CKelDoc::LabelComponent(int zeile, int spalte, Joined joined) {
    if (m_ZellRegion[zeile][spalte] != 0) return;
    const int zeilen = m_ZeilenKoord.GetZellenAnzahl();
    const int spalten = m_SpaltenKoord.GetZellenAnzahl();
    // 0 stands for "not numbered", so the counter has to start at 1 after the labels are cleared.
    const int region = g_RegionCounter++;
    m_Stapel.clear();
    m_ZellRegion[zeile][spalte] = region;
    m_Stapel.push_back({spalte, zeile});
    while (!m_Stapel.empty()) {
        const CPoint p = m_Stapel.back();
        m_Stapel.pop_back();
        // left, right, up, down; 4-neighbourhood only, so corner contacts stay apart
        const int dr[4] = {0, 0, -1, 1};
        const int dc[4] = {-1, 1, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const int r = p.y + dr[k];
            const int c = p.x + dc[k];
            // The edge test must come before joined, since the rules read the neighbour without
            // checking its position.
            if (r < 0 || c < 0 || r >= zeilen || c >= spalten) continue;
            if (m_ZellRegion[r][c] != 0 || !joined(p.y, p.x, k)) continue;
            // The number is set when a cell is pushed, not when it is popped, so no cell enters
            // the stack twice.
            m_ZellRegion[r][c] = region;
            m_Stapel.push_back({c, r});
        }
    }
}

namespace {
int GridCells(const CGridLineArray& a) {
    // An axis without lines would give a negative count, which becomes 0. The upper limit leaves
    // one storage element free, because MaterialgrenzenZuCadLinien also reads the element after
    // the last cell.
    return std::clamp(a.GetZellenAnzahl(), 0, kCellStride - 1);
}
} // namespace

void CKelDoc::FuelleRegion(int zeile, int spalte) {
    if (zeile < 0 || spalte < 0 || zeile >= GridCells(m_ZeilenKoord) || spalte >= GridCells(m_SpaltenKoord))
        return;
    LabelComponent(zeile, spalte, [](int r, int c, int richtung) {
        const int dr[4] = {0, 0, -1, 1};
        const int dc[4] = {-1, 1, 0, 0};
        return g_CellMaterial[r][c] == g_CellMaterial[r + dr[richtung]][c + dc[richtung]];
    });
}

// Like FuelleRegion, but materials play no part: cells stay together unless a CAD line covers the
// side between them. Each step searches the line table, so whole grids are numbered through
// CadSperren instead.
void CKelDoc::FuelleCadRegion(int zeile, int spalte) {
    if (zeile < 0 || spalte < 0 || zeile >= GridCells(m_ZeilenKoord) || spalte >= GridCells(m_SpaltenKoord))
        return;
    LabelComponent(zeile, spalte, [this](int r, int c, int richtung) {
        // direction 0 left, 1 right, 2 up, 3 down = sides 1, 2, 3, 4
        return IstCadKante(richtung + 1, r, c) == 0;
    });
}

void CKelDoc::BaueRegionen() {
    // Counter and labels are reset together; old labels would make LabelComponent skip those
    // cells.
    g_RegionCounter = 1;
    m_ZellRegion.Clear();
    const int zeilen = GridCells(m_ZeilenKoord);
    const int spalten = GridCells(m_SpaltenKoord);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            FuelleRegion(r, c);
    // Records that the labels now follow materials (1) and not CAD lines (0); the marking methods
    // renumber when they find the other kind.
    m_bRegionMaterial = 1;
}

namespace {
// Which cell sides the CAD lines cover, for a whole grid at once: the same rule as IstCadKante,
// found per line instead of per side, so that a large grid with many lines labels quickly.
struct CadSperren {
    int spalten = 0;
    std::vector<uint8_t> senkrecht; // [row][column line 0..spalten]
    std::vector<uint8_t> waagrecht; // [row line 0..zeilen][column]

    CadSperren(const CGridLineArray& sp, const CGridLineArray& ze, int nSpalten, int nZeilen)
        : spalten(nSpalten), senkrecht(static_cast<size_t>(nZeilen) * (nSpalten + 1), 0),
          waagrecht(static_cast<size_t>(nZeilen + 1) * nSpalten, 0) {
        // Takes one line more than there are cells and so leaves out the end marker. The lines are
        // sorted, as the binary searches below require.
        const std::vector<int32_t> xs(sp.Values().begin(), sp.Values().begin() + nSpalten + 1);
        const std::vector<int32_t> ys(ze.Values().begin(), ze.Values().begin() + nZeilen + 1);
        const int anzahl = std::clamp(g_CadAnzahl, 0, kMaxCadLinien);
        for (int i = 0; i < anzahl; ++i) {
            const CADLINIE& l = g_CadLinien[i];
            if (l.x1 == -1) continue;
            if (l.x1 == l.x2) {
                // A coordinate may occur more than once on the axis, so every grid line at that
                // position is blocked, as IstCadKante would report it.
                const auto [x0, x1] = std::equal_range(xs.begin(), xs.end(), l.x1);
                for (auto xi = x0; xi != x1; ++xi) {
                    const int c = static_cast<int>(xi - xs.begin());
                    for (int r = static_cast<int>(std::lower_bound(ys.begin(), ys.end(), l.y1) - ys.begin());
                         r < nZeilen && ys[static_cast<size_t>(r) + 1] <= l.y2; ++r)
                        senkrecht[static_cast<size_t>(r) * (spalten + 1) + c] = 1;
                }
            }
            if (l.y1 == l.y2) {
                const auto [y0, y1] = std::equal_range(ys.begin(), ys.end(), l.y1);
                for (auto yi = y0; yi != y1; ++yi) {
                    const int r = static_cast<int>(yi - ys.begin());
                    for (int c = static_cast<int>(std::lower_bound(xs.begin(), xs.end(), l.x1) - xs.begin());
                         c < nSpalten && xs[static_cast<size_t>(c) + 1] <= l.x2; ++c)
                        waagrecht[static_cast<size_t>(r) * spalten + c] = 1;
                }
            }
        }
    }

    // direction 0 left, 1 right, 2 up, 3 down
    bool Offen(int r, int c, int richtung) const {
        // Each row has one more vertical line than columns, so cell c lies between entries c and c
        // + 1. The direction numbers must match the order of the steps in LabelComponent.
        switch (richtung) {
        case 0:
            return !senkrecht[static_cast<size_t>(r) * (spalten + 1) + c];
        case 1:
            return !senkrecht[static_cast<size_t>(r) * (spalten + 1) + c + 1];
        case 2:
            return !waagrecht[static_cast<size_t>(r) * spalten + c];
        default:
            return !waagrecht[static_cast<size_t>(r + 1) * spalten + c];
        }
    }
};
} // namespace

void CKelDoc::BaueCadRegionen() {
    g_RegionCounter = 1;
    m_ZellRegion.Clear();
    const int zeilen = GridCells(m_ZeilenKoord);
    const int spalten = GridCells(m_SpaltenKoord);
    // Without cells there may be no grid lines either, and CadSperren would then read past the end
    // of the arrays.
    if (zeilen > 0 && spalten > 0) {
        const CadSperren sperren(m_SpaltenKoord, m_ZeilenKoord, spalten, zeilen);
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < spalten; ++c)
                LabelComponent(r, c, [&sperren](int zr, int zc, int richtung) {
                    return sperren.Offen(zr, zc, richtung);
                });
    }
    m_bRegionMaterial = 0;
}

// Overwrites the material number with the mark -2. Whoever needs the old number must fetch it
// first; the region labels stay as they are.
void CKelDoc::MarkiereRegion(int region) {
    const int zeilen = GridCells(m_ZeilenKoord);
    const int spalten = GridCells(m_SpaltenKoord);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            if (m_ZellRegion[r][c] == region) g_CellMaterial[r][c] = -2;
}

void CKelDoc::MarkiereMaterialGebiete(int zeile, int spalte) {
    const int zeilen = GridCells(m_ZeilenKoord);
    const int spalten = GridCells(m_SpaltenKoord);
    if (zeile < 0 || spalte < 0 || zeile >= zeilen || spalte >= spalten) return;
    platform::WaitCursor warten;
    // The labels are rebuilt when the grid size differs, when they follow CAD lines, or when
    // materials have been changed since; otherwise the last numbering is used again.
    if (g_RegionSpalten != spalten || g_RegionZeilen != zeilen || m_bRegionMaterial != 1 ||
        m_bMaterialGeaendert == 1)
        BaueRegionen();
    // Read before marking, which replaces this cell's number by -2.
    const int material = g_CellMaterial[zeile][spalte];
    MarkiereRegion(m_ZellRegion[zeile][spalte]);
    // The labelling is exact, so this finds nothing; it stays as the guard it always was.
    for (int k = 0; k < 99; ++k) {
        const int d = GetNachbarRegion(material);
        if (d == -1) break;
        MarkiereRegion(d);
    }
    g_RegionSpalten = spalten;
    g_RegionZeilen = zeilen;
    m_bMaterialGeaendert = 0;
}

void CKelDoc::MarkiereGebiet(int zeile, int spalte) {
    const int zeilen = GridCells(m_ZeilenKoord);
    const int spalten = GridCells(m_SpaltenKoord);
    if (zeile < 0 || spalte < 0 || zeile >= zeilen || spalte >= spalten) return;
    platform::WaitCursor warten;
    // Material changes do not matter for regions bounded by CAD lines, so only the grid size and
    // the kind of labels are compared.
    if (g_RegionSpalten != spalten || g_RegionZeilen != zeilen || m_bRegionMaterial != 0) BaueCadRegionen();
    MarkiereRegion(m_ZellRegion[zeile][spalte]);
    g_RegionSpalten = spalten;
    g_RegionZeilen = zeilen;
}

// Looks for a cell of the given material that touches a marked one (-2) and returns its region
// number, or -1 when there is none.
int CKelDoc::GetNachbarRegion(int material) const {
    const int zeilen = GridCells(m_ZeilenKoord);
    const int spalten = GridCells(m_SpaltenKoord);
    const int dr[4] = {0, 0, -1, 1};
    const int dc[4] = {-1, 1, 0, 0};
    for (int r = 0; r < zeilen; ++r) {
        for (int c = 0; c < spalten; ++c) {
            if (g_CellMaterial[r][c] != -2) continue;
            for (int k = 0; k < 4; ++k) {
                const int nr = r + dr[k], nc = c + dc[k];
                if (nr < 0 || nc < 0 || nr >= zeilen || nc >= spalten) continue;
                if (g_CellMaterial[nr][nc] == material) return m_ZellRegion[nr][nc];
            }
        }
    }
    return -1;
}

// Tells whether a single CAD line covers one side of a cell completely; two lines that each cover
// half do not count. The comparisons expect the smaller coordinate first in each line. An unknown
// side number counts as blocked.
int CKelDoc::IstCadKante(int seite, int zeile, int spalte) const {
    const int32_t links = m_SpaltenKoord.GetKoordAt(spalte);
    const int32_t rechts = m_SpaltenKoord.GetKoordAt(spalte + 1);
    const int32_t oben = m_ZeilenKoord.GetKoordAt(zeile);
    const int32_t unten = m_ZeilenKoord.GetKoordAt(zeile + 1);
    const int anzahl = std::clamp(g_CadAnzahl, 0, kMaxCadLinien);
    if (seite == 1 || seite == 2) {
        const int32_t x = seite == 1 ? links : rechts;
        for (int i = 0; i < anzahl; ++i) {
            const CADLINIE& l = g_CadLinien[i];
            if (l.x1 == x && l.x2 == x && l.y1 <= oben && l.y2 >= unten) return 1;
        }
        return 0;
    }
    if (seite == 3 || seite == 4) {
        const int32_t y = seite == 3 ? oben : unten;
        for (int i = 0; i < anzahl; ++i) {
            const CADLINIE& l = g_CadLinien[i];
            // Deleting a line sets only x1 to -1 and leaves its y values, so a deleted horizontal
            // line would still match without the first test.
            if (l.x1 != -1 && l.y1 == y && l.y2 == y && l.x1 <= links && l.x2 >= rechts) return 1;
        }
        return 0;
    }
    return 1;
}

// Replaces the CAD lines by the borders between different materials. It first adds one short line
// per cell side and then joins those that continue each other.
void CKelDoc::MaterialgrenzenZuCadLinien() {
    CadLinienLeeren();
    const int zeilen = GridCells(m_ZeilenKoord);
    const int spalten = GridCells(m_SpaltenKoord);
    // Walking down the rows adds the pieces of each vertical line from top to bottom, an order the
    // joining below depends on. The comparison at c = spalten takes in the element after the last
    // column, so the right edge can also get a line.
    for (int r = 0; r < zeilen; ++r)
        for (int c = 1; c <= spalten; ++c)
            if (g_CellMaterial[r][c - 1] != g_CellMaterial[r][c]) {
                const int32_t x = m_SpaltenKoord.GetKoordAt(c);
                CadLinieAnhaengen({x, m_ZeilenKoord.GetKoordAt(r), x, m_ZeilenKoord.GetKoordAt(r + 1)});
            }
    // Columns are the outer loop here so that the pieces of each horizontal line come from left to
    // right.
    for (int c = 0; c < spalten; ++c)
        for (int r = 1; r <= zeilen; ++r)
            if (g_CellMaterial[r - 1][c] != g_CellMaterial[r][c]) {
                const int32_t y = m_ZeilenKoord.GetKoordAt(r);
                CadLinieAnhaengen({m_SpaltenKoord.GetKoordAt(c), y, m_SpaltenKoord.GetKoordAt(c + 1), y});
            }

    // Join touching segments of one line. Only entries on the same line can join, so the walk
    // over the whole table is done per line, in table order.
    struct Linie {
        bool senkrecht;
        int32_t lage;
        bool operator<(const Linie& o) const {
            // Sorts by direction first and position second, so all pieces of one line become
            // neighbours.
            return senkrecht != o.senkrecht ? senkrecht < o.senkrecht : lage < o.lage;
        }
    };
    std::vector<std::pair<Linie, int>> eintraege;
    eintraege.reserve(static_cast<size_t>(g_CadAnzahl));
    for (int i = 0; i < g_CadAnzahl; ++i) {
        const CADLINIE& l = g_CadLinien[i];
        if (l.x1 == l.x2)
            eintraege.push_back({{true, l.x1}, i});
        else if (l.y1 == l.y2)
            eintraege.push_back({{false, l.y1}, i});
    }
    // The sort has to be stable: it keeps the table order within a line, and with it the rising
    // order of the pieces.
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t anfang = 0; anfang < eintraege.size();) {
        size_t ende = anfang;
        // In sorted entries, "not smaller than the first" means equal to it, so ende stops at the
        // first piece of another line.
        while (ende < eintraege.size() && !(eintraege[anfang].first < eintraege[ende].first))
            ++ende;
        const bool senkrecht = eintraege[anfang].first.senkrecht;
        const int32_t lage = eintraege[anfang].first.lage;
        for (size_t a = anfang; a < ende; ++a) {
            CADLINIE& e = g_CadLinien[eintraege[a].second];
            if (senkrecht ? e.x1 != lage : e.x1 == -1) continue; // deleted meanwhile
            for (size_t b = anfang; b < ende; ++b) {
                if (b == a) continue;
                CADLINIE& q = g_CadLinien[eintraege[b].second];
                if (q.x1 == -1) continue;
                // A piece that begins where e ends is taken over and deleted. From 0-100, 100-200
                // and 200-300, e grows to 200 and then to 300 in a single pass, because the pieces
                // are in rising order. Deleted pieces stay in the table with x1 = -1, and
                // g_CadAnzahl still counts them.
                if (senkrecht && q.x1 == lage && q.x2 == lage && q.y1 == e.y2) {
                    e.y2 = q.y2;
                    q.x1 = -1;
                } else if (!senkrecht && q.y1 == lage && q.y2 == lage && q.x1 == e.x2) {
                    e.x2 = q.x2;
                    q.x1 = -1;
                }
            }
        }
        anfang = ende;
    }
}
