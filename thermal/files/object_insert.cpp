// Object insertion: grid merge, material mapping with the conflict dialog, and the tiling of the
// object's cells over the merged grid.
#include "thermal/files/object_insert.h"

#include "thermal/files/bitmap_dib.h"
#include "thermal/files/file_messages.h"
#include "thermal/materials/material_conflict.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/EditUtilities.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

#include "platform/winpath.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

constexpr const char* kND = "**** ND ****";
constexpr const char* kAdiabat = "****ADIABAT****";

// Exact, case-sensitive match; the first hit wins. The result is a position in g_ProjectMaterials,
// not a material number, so it must not go into a cell directly.
int IndexOfName(const std::string& name)
{
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == name) return i;
    return -1;
}

// The lines the object adds to one axis of the document (absolute, without the end marker).
std::set<std::int32_t> NeueLinien(const CGridLineArray& doc, const std::vector<std::int32_t>& objekt, std::int64_t ursprung)
{
    std::set<std::int32_t> neu;
    // Entry 0 stands for the object's origin, which lies on the reference line of the document,
    // and the last entry is the end marker. With origin 500, the entries 0, 100, 250 and the
    // marker give 600 and 750; if the document already has 600, only 750 is new.
    for (std::size_t i = 1; i + 1 < objekt.size(); ++i) {
        // Summed in 64 bits so that a large origin plus a large offset cannot wrap. The cast back
        // to 32 bits relies on AchsePasst having refused sums at or above kGridEndMarker first.
        const std::int64_t v = ursprung + objekt[i];
        bool vorhanden = false;
        for (int k = 0; k + 1 < doc.GetSize(); ++k)
            if (doc.GetKoordAt(k) == v) vorhanden = true;
        if (!vorhanden) neu.insert(static_cast<std::int32_t>(v));
    }
    return neu;
}

bool AchsePasst(const CGridLineArray& doc, const std::vector<std::int32_t>& objekt, int ref, std::int64_t ursprung)
{
    // The array holds one line more than there are cells, plus the end marker: 0, 100, 250 and the
    // marker are four entries but two cells.
    const int zellen = static_cast<int>(objekt.size()) - 2;
    if (ref + zellen >= g_maxGridLines) return false;
    for (std::size_t i = 1; i + 1 < objekt.size(); ++i)
        if (ursprung + objekt[i] >= kGridEndMarker) return false;
    const auto neu = NeueLinien(doc, objekt, ursprung);
    return doc.GetSize() + static_cast<int>(neu.size()) <= g_maxGridLines;
}

template <typename T> void SpalteKopieren(CellMatrix<T>& m, int von, int nach, int zeilen)
{
    for (int r = 0; r <= zeilen; ++r) m[r][nach] = m[r][von];
}
template <typename T> void ZeileKopieren(CellMatrix<T>& m, int von, int nach, int spalten)
{
    for (int c = 0; c <= spalten; ++c) m[nach][c] = m[von][c];
}

// Adds a line and shifts the three matrices the insertion carries, so that the cell the line splits
// leaves both halves with its old values.
void SpaltenlinieMergen(CKelDoc& doc, std::int32_t x)
{
    doc.m_SpaltenKoord.AddSortiert(x);
    const int n = doc.m_SpaltenKoord.GetSize();
    const int k = doc.m_SpaltenKoord.FindeZelle(x);
    const int zeilen = doc.m_ZeilenKoord.GetSize() - 2;
    // Runs from the right so that a column is read before it is overwritten. With k = 1 the
    // columns A B C become A B B C: column k stays and its copy lands in k + 1. The start value
    // also moves the column behind the last cell, and the min keeps the target index below
    // kCellStride.
    for (int m = std::min(n - 2, kCellStride - 1); m >= k + 1; --m) {
        SpalteKopieren(g_CellMaterial, m - 1, m, zeilen);
        SpalteKopieren(g_CellTemperature, m - 1, m, zeilen);
        SpalteKopieren(g_CellHeatSource, m - 1, m, zeilen);
    }
}

void ZeilenlinieMergen(CKelDoc& doc, std::int32_t y)
{
    doc.m_ZeilenKoord.AddSortiert(y);
    const int n = doc.m_ZeilenKoord.GetSize();
    const int k = doc.m_ZeilenKoord.FindeZelle(y);
    // The insertion merges all columns before the first row, so this count already includes the
    // object's columns and rows are copied at their full new width.
    const int spalten = doc.m_SpaltenKoord.GetSize() - 2;
    for (int m = std::min(n - 2, kCellStride - 1); m >= k + 1; --m) {
        ZeileKopieren(g_CellMaterial, m - 1, m, spalten);
        ZeileKopieren(g_CellTemperature, m - 1, m, spalten);
        ZeileKopieren(g_CellHeatSource, m - 1, m, spalten);
    }
}

// Decides whether a material of the same name counts as the same material. Numbers are compared
// exactly, without a tolerance. Colour, hatch, area, heat flow and the changeable flag are left
// out, so a difference there raises no question and the project's own settings stay.
bool GleicheWerte(const CMATERIAL& p, const tarnix::files::MaterialRecord& o)
{
    if (p.m_Gruppe != o.group || p.m_Bemerkung != o.remark) return false;
    if (p.m_Waermetransport.m_Wert != static_cast<double>(o.transportValue) || p.m_Waermetransport.m_Typ != o.transportType)
        return false;
    if (p.m_Temperatur.m_Wert != static_cast<double>(o.temperatureValue) || p.m_Temperatur.m_Typ != o.temperatureType)
        return false;
    if (p.m_Waermeleistung.m_Wert != static_cast<double>(o.powerValue) || p.m_Waermeleistung.m_Typ != o.powerType)
        return false;
    const double wtk[10] = {p.m_WTK1, p.m_WTK2, p.m_WTK3, p.m_WTK4, p.m_WTK5,
                            p.m_WTK6, p.m_WTK7, p.m_WTK8, p.m_WTK9, p.m_WTK10};
    for (int i = 0; i < 10; ++i)
        if (wtk[i] != static_cast<double>(o.wtk[static_cast<std::size_t>(i)])) return false;
    return true;
}

class KeineFreieNummer : public std::runtime_error {
public:
    KeineFreieNummer() : std::runtime_error("no free material number") {}
};

// The material part of the insertion: added records can be taken back as a whole.
class MaterialMerge {
public:
    explicit MaterialMerge(CKelDoc& doc)
        : m_Doc(doc), m_Groesse(g_ProjectMaterials.GetSize()), m_Frei(doc.m_FreieNummern), m_Fuell(doc.m_FuellArt)
    {
    }
    int Hinzufuegen(const tarnix::files::MaterialRecord& r, const std::string& name)
    {
        // Tested before anything changes: the failing record leaves no trace, and just the records
        // added before it need Zuruecknehmen.
        if (m_Doc.m_FreieNummern.GetSize() == 0) throw KeineFreieNummer();
        const int nummer = m_Doc.m_FreieNummern.RemoveErstenIndex();
        m_Doc.m_FuellArt.Add(0);
        const MATWERT wt{r.transportValue, r.transportType}, temp{r.temperatureValue, r.temperatureType},
            leistung{r.powerValue, r.powerType};
        const auto& w = r.wtk;
        g_ProjectMaterials.AddMaterial(name, r.group, r.remark, &wt, &temp, &leistung, static_cast<COLORREF>(r.colour),
                                       nummer, r.area, r.heatFlow, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7],
                                       w[8], w[9], r.changeable, r.hatch);
        m_Neu.push_back(name);
        return nummer;
    }
    // Relies on added materials standing at the end of the table. If it began with 12 entries and
    // the fourth addition fails, entries 14, 13 and 12 are removed and 12 remain. The two lists
    // come back as whole copies, which frees the numbers again.
    void Zuruecknehmen()
    {
        while (g_ProjectMaterials.GetSize() > m_Groesse) g_ProjectMaterials.RemoveAt(g_ProjectMaterials.GetSize() - 1);
        m_Doc.m_FreieNummern = m_Frei;
        m_Doc.m_FuellArt = m_Fuell;
        m_Neu.clear();
    }
    const std::vector<std::string>& Neu() const { return m_Neu; }

private:
    CKelDoc& m_Doc;
    int m_Groesse;
    CIndexList m_Frei;
    CIndexList m_Fuell;
    std::vector<std::string> m_Neu;
};

// The project number the object's material record stands for.
int Zuordnen(MaterialMerge& merge, const tarnix::files::MaterialRecord& r, bool askConflicts)
{
    // These two names are neither compared nor added. If the project lacks them, kND gives 0,
    // which makes the tiling keep the document's material, and kAdiabat gives -1, which is written
    // into the cells.
    if (r.name == kAdiabat || r.name == kND) {
        const int i = IndexOfName(r.name);
        return i >= 0 ? g_ProjectMaterials.GetMaterialNummer(i) : (r.name == kND ? 0 : -1);
    }
    const int i = IndexOfName(r.name);
    if (i < 0) return merge.Hinzufuegen(r, r.name);
    const CMATERIAL& p = *g_ProjectMaterials.GetAt(i);
    if (GleicheWerte(p, r) || !askConflicts) return p.m_Nummer;
    const MATWERT wt{r.transportValue, r.transportType}, temp{r.temperatureValue, r.temperatureType},
        leistung{r.powerValue, r.powerType};
    std::array<double, 10> wtk{};
    for (std::size_t k = 0; k < 10; ++k) wtk[k] = r.wtk[k];
    CMATINKOMPATIBEL dlg(i, r.name, r.group, r.remark, &wt, &temp, &leistung, wtk);
    dlg.DoModal();
    const std::string neu = dlg.m_NeuerName;
    // A copy is added just for choice 1 with a non-empty name the project does not use yet.
    // Otherwise the object's cells take the project's material of the old name.
    if (dlg.m_Auswahl == 1 && !neu.empty() && !g_ProjectMaterials.ContainsMaterialName(neu))
        return merge.Hinzufuegen(r, neu);
    return p.m_Nummer;
}

void Neuzeichnen(CKelDoc& doc)
{
    if (CKelView* view = doc.GetView()) view->OnUpdate(nullptr, 1, nullptr);
}

} // namespace

bool tarnix::files::ObjektPasst(const CKelDoc& doc, const ArchiveObject& objekt, int rc, int rr, int x0, int y0)
{
    return AchsePasst(doc.m_SpaltenKoord, objekt.grid.columns, rc, x0) &&
           AchsePasst(doc.m_ZeilenKoord, objekt.grid.rows, rr, y0);
}

void tarnix::files::InstallBereichEinfuegen()
{
    SetBereichEinfuegen([](CKelDoc& doc, const std::string& pfad) { return doc.ObjektEinfuegen(pfad, false); });
}

int CKelDoc::ObjektEinfuegen(const std::string& path, bool askConflicts)
{
    using namespace tarnix::files;
    if (m_SelSpalten.GetSize() == 0 || m_SelZeilen.GetSize() == 0) return 0;
    // The selection counts from g_firstColumn, the grid from 0: selected index 3 with
    // g_firstColumn 10 is column 13. Of several selected entries the last one is the reference.
    const int rc = m_SelSpalten.GetIndexAt(m_SelSpalten.GetSize() - 1) + g_firstColumn;
    const int rr = m_SelZeilen.GetIndexAt(m_SelZeilen.GetSize() - 1) + g_firstRow;
    // The cell just past the last one puts the object against the grid's right (bottom) edge: the
    // wall-connection wizard builds its project that way, starting from an empty grid.
    if (rc < 0 || rr < 0 || rc > std::max(0, m_SpaltenKoord.GetZellenAnzahl()) ||
        rr > std::max(0, m_ZeilenKoord.GetZellenAnzahl()))
        return 0;
    const std::int32_t x0 = m_SpaltenKoord.GetKoordAt(rc);
    const std::int32_t y0 = m_ZeilenKoord.GetKoordAt(rr);

    const StatusFensterHandle fenster = ShowStatusFenster(7);
    struct FensterZu {
        StatusFensterHandle f;
        ~FensterZu() { GetStatusFensterHost().Destroy(f); }
    } zu{fenster};

    ArchiveObject objekt;
    try {
        const std::string bytes = platform::readFileBytes(platform::resolvePath(path));
        objekt = readArchiveObject(bytes);
    } catch (const std::exception&) {
        ShowFileMessage("Das Objekt kann nicht eingefuegt werden:\n" + path);
        return 0;
    }
    if (objekt.tag != kArchiveTag) {
        ShowFileMessage("Keine Tarnix-Datei!", MessageIcon::none);
        return 0;
    }
    if (!ObjektPasst(*this, objekt, rc, rr, x0, y0)) {
        Neuzeichnen(*this);
        return 0;
    }

    // The file's cells have a stride of nC + 1, while gemappt uses nC. With nC = 4, row 2, column
    // 1 is index 11 in objekt.cells and 9 in gemappt.
    const int nC = objekt.grid.cellColumns(), nR = objekt.grid.cellRows();
    auto zelle = [&](int r, int c) -> const CellRecord& {
        return objekt.cells[static_cast<std::size_t>(r) * (nC + 1) + c];
    };

    // Materials first: they are the only step that can still fail, and it can be taken back.
    std::vector<int> gemappt(static_cast<std::size_t>(nR) * nC);
    // Starts from the object's own numbers, so a number without a material record in the file is
    // carried over unchanged.
    for (int r = 0; r < nR; ++r)
        for (int c = 0; c < nC; ++c) gemappt[static_cast<std::size_t>(r) * nC + c] = zelle(r, c).material;
    MaterialMerge merge(*this);
    try {
        for (const MaterialRecord& m : objekt.materials) {
            const int nummer = Zuordnen(merge, m, askConflicts);
            // Compares with the number from the file, not with gemappt, so that one mapping cannot
            // feed the next. If 3 becomes 5 and 5 becomes 8, a cell with 3 ends at 5; comparing
            // the mapped value could carry it on to 8.
            for (int r = 0; r < nR; ++r)
                for (int c = 0; c < nC; ++c)
                    if (zelle(r, c).material == m.number) gemappt[static_cast<std::size_t>(r) * nC + c] = nummer;
        }
    } catch (const KeineFreieNummer&) {
        merge.Zuruecknehmen();
        ShowFileMessage("Das Objekt kann nicht eingefuegt werden:\n" + path);
        Neuzeichnen(*this);
        return 0;
    }
    SetModifiedFlag(TRUE);
    // Waits until the merge has succeeded, so the combo box gets no name that Zuruecknehmen
    // removes again.
    if (g_pMainFrame)
        for (const std::string& name : merge.Neu()) g_pMainFrame->AddMaterialToCombo(name);

    for (std::int32_t x : NeueLinien(m_SpaltenKoord, objekt.grid.columns, x0)) SpaltenlinieMergen(*this, x);
    for (std::int32_t y : NeueLinien(m_ZeilenKoord, objekt.grid.rows, y0)) ZeilenlinieMergen(*this, y);

    // Every object line is a document line now, so the document cells tile each object cell.
    const int docSpalten = m_SpaltenKoord.GetZellenAnzahl(), docZeilen = m_ZeilenKoord.GetZellenAnzahl();
    int zeile = rr;
    for (int r = 0; r < nR && zeile < docZeilen; ++r) {
        const std::int64_t H = objekt.grid.rows[static_cast<std::size_t>(r) + 1] - objekt.grid.rows[static_cast<std::size_t>(r)];
        int spalte = rc;
        int letzteZeile = zeile;
        for (int c = 0; c < nC && spalte < docSpalten; ++c) {
            const std::int64_t W =
                objekt.grid.columns[static_cast<std::size_t>(c) + 1] - objekt.grid.columns[static_cast<std::size_t>(c)];
            const CellRecord& o = zelle(r, c);
            const int nummer = gemappt[static_cast<std::size_t>(r) * nC + c];
            std::int64_t breite = 0;
            // Walks the document columns until their widths add up to W: an object column 300 wide
            // over document columns of 100 and 200 takes two passes. Rows work the same way with
            // H, and the index checks end both loops at the grid's edge.
            do {
                breite += m_SpaltenKoord.GetKoordAt(spalte + 1) - m_SpaltenKoord.GetKoordAt(spalte);
                std::int64_t hoehe = 0;
                int z = zeile;
                do {
                    hoehe += m_ZeilenKoord.GetKoordAt(z + 1) - m_ZeilenKoord.GetKoordAt(z);
                    g_CellTemperature[z][spalte] = o.temperature;
                    g_CellHeatSource[z][spalte] = o.heatSource;
                    // With 0 the document's material stays, while temperature and heat source have
                    // already been replaced.
                    if (nummer != 0) g_CellMaterial[z][spalte] = nummer;
                    ++z;
                } while (hoehe < H && z < docZeilen);
                letzteZeile = z;
                ++spalte;
            } while (breite < W && spalte < docSpalten);
        }
        zeile = letzteZeile;
    }
    Neuzeichnen(*this);
    return 1;
}

void CKelDoc::OnObjektEinfuegen()
{
    if (m_SelSpalten.GetSize() == 0) {
        tarnix::files::ShowFileMessage("Bitte markieren Sie eine Zelle!");
        return;
    }
    CBmpFileDialog datei(true, "", "", "Tarnix-Dateien (*.f2d)|*.f2d|Tarnix-Dateien (*.w2d)|*.w2d||");
    datei.m_bMussExistieren = true;
    if (datei.DoModal() != IDOK || datei.m_Pfad.empty()) return;
    CDlgObjektEinfuegen platzieren(this, datei.m_Pfad);
    // The snapshot has to precede the insertion, because ObjektEinfuegen takes none itself and
    // Undo returns to this state when the placing dialog is cancelled. The dialog is constructed
    // before the insertion but shown after it.
    SaveUndo();
    ObjektEinfuegen(datei.m_Pfad, false);
    if (platzieren.DoModal() != IDOK) Undo();
}
