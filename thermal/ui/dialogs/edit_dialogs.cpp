// Logic of the editing dialogs: the material assignment, the raster, the calculation parameters,
// the range checks of the grid dialogs and the texts of the result check.
#include "thermal/ui/dialogs/edit_dialogs.h"

#include <algorithm>
#include <cstdlib>

#include "platform/numbers.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"

namespace {

std::string RangeMessage(double lo, double hi) {
    return platform::formatC("Bitte geben Sie eine Zahl zwischen %g und %g ein.", lo, hi);
}

// The framework compares double ranges in single precision.
bool InRange(double v, double lo, double hi) {
    // Both sides are narrowed, so a value that differs from a limit only by double rounding still
    // counts as inside. NaN fails both comparisons and is out of range.
    const float f = static_cast<float>(v);
    return f >= static_cast<float>(lo) && f <= static_cast<float>(hi);
}

// A number without an entry in the project table gives an empty name, which then counts as a name
// of its own in the list and in the comparison of OnOK.
std::string CellMaterialName(int nummer) {
    const int i = g_ProjectMaterials.FindMaterialNummer(nummer);
    return i >= 0 ? g_ProjectMaterials.GetMaterialName(i) : std::string();
}

// Needs a list that is already sorted, because upper_bound searches by halves. Adding "B" to {"A",
// "C"} gives {"A", "B", "C"}; adding it again changes nothing.
void AddSortedOnce(std::vector<std::string>& list, const std::string& name) {
    if (FindMaterialName(list, name) >= 0) return;
    list.insert(std::upper_bound(list.begin(), list.end(), name), name);
}

} // namespace

int FindMaterialName(const std::vector<std::string>& list, const std::string& name) {
    const auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// ---- material assignment ----

void CDialogMatZu::OnInitDialog() {
    // Cleared first because DoModal runs this on each call, and old names would otherwise remain.
    m_ZellMaterialien.clear();
    m_ProjektMaterialien.clear();
    const int cols = m_pDoc->m_SpaltenKoord.GetZellenAnzahl(), rows = m_pDoc->m_ZeilenKoord.GetZellenAnzahl();
    // The matrix is indexed row first, column second. The walk goes column by column, but the list
    // ends up in name order because AddSortedOnce sorts as it inserts.
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i) AddSortedOnce(m_ZellMaterialien, CellMaterialName(g_CellMaterial[i][j]));
    for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k)
        AddSortedOnce(m_ProjektMaterialien, g_ProjectMaterials.GetMaterialName(k));
    m_ProjektMaterial = m_ProjektMaterialien.empty() ? std::string() : m_ProjektMaterialien.front();
    m_ZellMaterial = m_ZellMaterialien.empty() ? std::string() : m_ZellMaterialien.front();
    if (m_pDoc->m_SelSpalten.GetSize() > 0 && m_pDoc->m_SelZeilen.GetSize() > 0) {
        // Selection indices count from the first visible row and column: selected row 2 with
        // g_firstRow 10 means matrix row 12. The sum is checked against the matrix size before it
        // is used.
        const int r = m_pDoc->m_SelZeilen.GetIndexAt(0) + g_firstRow, c = m_pDoc->m_SelSpalten.GetIndexAt(0) + g_firstColumn;
        if (r < kCellStride && c < kCellStride) {
            const std::string name = CellMaterialName(g_CellMaterial[r][c]);
            // A selected cell outside the project's cells can hold a name that is not in the list;
            // then the first entry stays selected.
            if (FindMaterialName(m_ZellMaterialien, name) >= 0) m_ZellMaterial = name;
        }
    }
}

int CDialogMatZu::DoModal() {
    OnInitDialog();
    const int result = CModelDialog::DoModal();
    // The cells are written only after the dialog has closed with OK; a cancel leaves the matrix
    // untouched.
    if (result == IDOK) OnOK();
    return result;
}

std::string CDialogMatZu::Validate() const {
    if (g_ProjectMaterials.ContainsMaterialName(m_ProjektMaterial)) return {};
    return TranslateCompound("Bitte waehlen Sie ein Material des Projekts.");
}

int CDialogMatZu::OnOK() {
    // Both names are checked again, so a direct call with an unknown name writes nothing and
    // returns 0.
    if (FindMaterialName(m_ZellMaterialien, m_ZellMaterial) < 0 || !Validate().empty()) return 0;
    // Turns the chosen name into its table index, the first match winning, and the index into the
    // material number that the cells store.
    const int n = g_ProjectMaterials.GetMaterialNummer(
        [&] {
            for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k)
                if (g_ProjectMaterials.GetMaterialName(k) == m_ProjektMaterial) return k;
            return -1;
        }());
    int changed = 0;
    const int cols = m_pDoc->m_SpaltenKoord.GetZellenAnzahl(), rows = m_pDoc->m_ZeilenKoord.GetZellenAnzahl();
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i)
            if (CellMaterialName(g_CellMaterial[i][j]) == m_ZellMaterial) {
                g_CellMaterial[i][j] = n;
                ++changed;
            }
    // Set after every accepted assignment, even when no cell matched, whereas the document becomes
    // modified only if at least one cell was written.
    m_pDoc->m_bMaterialGeaendert = 1;
    if (changed) m_pDoc->SetModifiedFlag();
    return changed;
}

// ---- raster ----

std::string CRASTERDLG::Validate() const {
    return InRange(m_Raster, 0.01, 10000) ? std::string() : RangeMessage(0.01, 10000);
}

std::string CRASTERDLG::InitialText() const {
    return platform::formatC("%f", m_Raster).substr(0, 4);
}

std::string CRASTERDLG::Spin(const std::string& text, int code) {
    // Text that is no number reads as 0, so a step up from it gives 1.00. From "12.5", code 0
    // gives 13.50 and code 1 gives 11.50, padded on the right to six characters.
    double x = std::atof(text.c_str());
    if (code == 0 && x < 10000) x += 1;
    if (code == 1 && x > 1) x -= 1;
    return platform::formatC("%-6.2f", x);
}

// ---- calculation parameters ----

void CRECHENPARAMETER::FromGlobals() {
    m_Autorelax = g_autorelax;
    m_TFlag = g_TFlag;
    m_Relax = g_relax;
    // The factors here must stay the inverse of those in ToGlobals: a g_epsilon_q of 0.01 shows as
    // 1 and is stored as 0.01 again.
    m_Waermestrom = g_epsilon_q * 100.0;
    m_Temperatur = g_epsilon_t * 1000.0;
    m_DeltaT673 = g_deltaT_673;
    m_Schleifen = g_tempschleif;
    m_Laeufe = g_calc_laufAnz;
    m_DampfWaermestrom = g_epsilon_g * 100.0;
    m_Partialdruck = g_epsilon_p;
}

// Reports the first violation only, in the order factor, loops, runs.
std::string CRECHENPARAMETER::Validate() const {
    if (!InRange(m_Relax, 0, 1)) return RangeMessage(0, 1);
    if (m_Schleifen < 1 || m_Schleifen > 10000) return RangeMessage(1, 10000);
    if (m_Laeufe < 1 || m_Laeufe > 99) return RangeMessage(1, 99);
    return {};
}

void CRECHENPARAMETER::ToGlobals() const {
    g_tempschleif = m_Schleifen;
    g_epsilon_t = m_Temperatur * 0.001;
    g_calc_laufAnz = m_Laeufe;
    g_epsilon_q = m_Waermestrom * 0.01;
    g_relax = m_Relax;
    g_deltaT_673 = m_DeltaT673;
    g_autorelax = m_Autorelax;
    // Must follow the plain assignment of g_relax, since it replaces the entered factor.
    if (m_Autorelax == 1) g_relax = 0.8;
    g_TFlag = m_TFlag;
    // Likewise overrides the run count stored above: with m_TFlag 0, an entry of 10 still ends as
    // 2.
    if (m_TFlag == 0) g_calc_laufAnz = 2;
    g_epsilon_p = m_Partialdruck;
    g_epsilon_g = m_DampfWaermestrom * 0.01;
}

// The enabled edit starts with "1." and the locked one with "0."; 203 takes the default branch,
// where both are locked.
SplitEdits SplitChoice(int button) {
    switch (button) {
    case 204: return {"1.", "0.", true, false};
    case 205: return {"0.", "1.", false, true};
    default: return {"0.", "0.", false, false};
    }
}

// ---- checks of the model's dialogs ----

std::string ValidateEditDialog(const CModelDialog& dialog) {
    // Finds the concrete dialog type by dynamic_cast and applies its limits. A type not listed
    // here falls through to the end and is accepted without a check.
    const auto size = [](double v) { return InRange(v, 0.01, 10000) ? std::string() : RangeMessage(0.01, 10000); };
    if (auto* d = dynamic_cast<const CSPALTENBREITE*>(&dialog)) return size(d->m_Breite);
    if (auto* d = dynamic_cast<const CZEILENHOEHE*>(&dialog)) return size(d->m_Hoehe);
    if (auto* d = dynamic_cast<const CSPALTEEINFUEGEN*>(&dialog)) return size(d->m_Breite);
    if (auto* d = dynamic_cast<const CZEILEEINFUEGEN*>(&dialog)) return size(d->m_Hoehe);
    if (auto* d = dynamic_cast<const CDlgAutosplitten*>(&dialog))
        return d->m_Faktor >= 1 && d->m_Faktor <= 100 ? std::string() : RangeMessage(1, 100);
    if (auto* d = dynamic_cast<const CMINIMALGITTER*>(&dialog))
        return InRange(d->m_Spaltenbreite, 0, 10000) && InRange(d->m_Zeilenhoehe, 0, 10000) ? std::string()
                                                                                             : RangeMessage(0, 10000);
    if (auto* d = dynamic_cast<const CGITTERDLG*>(&dialog)) {
        // Counts are checked before sizes, so with both wrong the message names the count range.
        if (d->m_Spalten < 1 || d->m_Spalten > g_maxGridLines - 1 || d->m_Zeilen < 1 || d->m_Zeilen > g_maxGridLines - 1)
            return RangeMessage(1, g_maxGridLines - 1);
        if (!InRange(d->m_Spaltenbreite, 0.01, 1000) || !InRange(d->m_Zeilenhoehe, 0.01, 1000))
            return RangeMessage(0.01, 1000);
        return {};
    }
    if (auto* d = dynamic_cast<const CRASTERDLG*>(&dialog)) return d->Validate();
    if (auto* d = dynamic_cast<const CRECHENPARAMETER*>(&dialog)) return d->Validate();
    if (auto* d = dynamic_cast<const CDialogMatZu*>(&dialog)) return d->Validate();
    return {};
}

ResultCheckTexts ResultCheckTextsOf(const CrechnenCheck& c) {
    ResultCheckTexts t;
    // A deviation of 0.035 shows as 3.50 and asks for a check. The comparison uses the unrounded
    // fraction, so 0.02004 shows as 2.00 and still fails.
    t.abweichung = platform::formatC("%-8.2f", c.m_Abweichung * 100.0);
    t.urteil = TranslateCompound(c.m_Abweichung > 0.02 ? "Projekt sollte überprüft werden" : "Ergebnis OK");
    // Index 0 holds the user's calculation and index 1 the check's, in all of the paired fields.
    t.q[0] = platform::formatC("%-8.3f", c.m_QUser);
    t.q[1] = platform::formatC("%-8.3f", c.m_QCheck);
    t.autorelax[0] = c.m_AutorelaxUser ? "X" : "";
    t.autorelax[1] = c.m_AutorelaxCheck ? "X" : "";
    t.dT[0] = platform::formatC("%-8.3f", c.m_EpsTUser * 1000.0);
    t.dT[1] = platform::formatC("%-8.3f", c.m_EpsTCheck * 1000.0);
    t.dQ[0] = platform::formatC("%-8.3f", c.m_EpsQUser * 100.0);
    t.dQ[1] = platform::formatC("%-8.3f", c.m_EpsQCheck * 100.0);
    return t;
}
