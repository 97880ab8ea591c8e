// Making the grid finer (splitting, automatic refinement) and coarser (minimal grid, cleaning of
// narrow columns and rows) without changing the drawn section.
#include <algorithm>

#include "platform/host_services.h"
#include "thermal/model/GridEditCells.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/ZkwRecorder.h"

using gridedit::Axis;
using gridedit::Matrices;

namespace {

constexpr int kMitte = 203;
constexpr int kAnfang = 204; // "links" / "oben"
constexpr int kEnde = 205;   // "rechts" / "unten"

void Splitten(CKelDoc& doc, bool spalten, int neuZeichnen, std::vector<int32_t>& neu) {
    if (doc.m_SelSpalten.GetSize() == 0) {
        platform::hostServices().beep(platform::MessageIcon::None);
        return;
    }
    double abstandAnfang = 0.0, abstandEnde = 0.0;
    int knopf = kMitte;
    if (spalten) {
        CSPALTESPLITTEN dlg;
        if (dlg.DoModal() != IDOK) return;
        abstandAnfang = dlg.m_Links;
        abstandEnde = dlg.m_Rechts;
        knopf = dlg.m_Button;
    } else {
        CZEILESPLITTEN dlg;
        if (dlg.DoModal() != IDOK) return;
        abstandAnfang = dlg.m_Oben;
        abstandEnde = dlg.m_Unten;
        knopf = dlg.m_Button;
    }
    const Axis a(doc, spalten);
    CGridLineArray& linien = a.Linien();
    const std::vector<uint16_t>& auswahl = (spalten ? doc.m_SelSpalten : doc.m_SelZeilen).Values();
    // Selected indices count from the first visible cell. In ascending order, k corrects each for
    // the lines inserted before it: with 2 and 5 selected and Erste() 0, cell 2 becomes 2 and 3,
    // and old cell 5 is reached as 5 + 1 = 6.
    std::vector<int> eintraege(auswahl.begin(), auswahl.end());
    std::sort(eintraege.begin(), eintraege.end());
    eintraege.erase(std::unique(eintraege.begin(), eintraege.end()), eintraege.end());
    int k = 0;
    for (const int e : eintraege) {
        const int c = e + a.Erste() + k;
        if (c < 0 || c >= a.Zellen()) continue;
        const int32_t links = linien.GetKoordAt(c), rechts = linien.GetKoordAt(c + 1);
        const int32_t w = rechts - links;
        // The size test has to come before the cells are shifted: AddSortiert silently drops a
        // line once the array is full, and the contents would move without a new line.
        if (!(w * 0.01 > abstandAnfang && w * 0.01 > abstandEnde) || linien.GetSize() > g_maxGridLines)
            continue;
        int32_t p = links + w / 2;
        // The 0.001 keeps the cast from losing a hundredth: 0.29 * 100 is slightly below 29 in
        // binary and would be cut to 28.
        if (knopf == kAnfang) p = links + static_cast<int32_t>((abstandAnfang + 0.001) * 100.0);
        if (knopf == kEnde) p = rechts - static_cast<int32_t>((abstandEnde + 0.001) * 100.0);
        // A distance of zero or below would put the line onto the column's own line or outside it.
        if (p <= links || p >= rechts) continue;
        ++k;
        linien.AddSortiert(p);
        neu.push_back(p);
        ZkwRenumberDefLines(linien.FindeZelle(p), spalten ? 1 : 0, 1);
        // Zellen() already counts the new cell, so the shift leaves c and c + 1 with equal
        // contents. Labels in c stay with the first half.
        a.SchiebeHoch(c, a.Zellen() - 1, Matrices::MitFeuchte);
        a.SchiebeAnker(c + 1, 1);
    }
    if (k == 0) return;
    if (neuZeichnen) doc.UpdateAllViews(nullptr, 2);
    doc.SetModifiedFlag(TRUE);
}

int GerundetMM(const CGridLineArray& linien, int k) {
    return static_cast<int>(linien.GetAbstandMM(k, k + 1) + 0.5);
}

void AutosplittenAchse(CKelDoc& doc, bool spalten, int wert, int von, int bis, int modus) {
    const Axis a(doc, spalten);
    CGridLineArray& linien = a.Linien();
    auto einfuegen = [&](int32_t p) {
        return spalten ? doc.SpaltenlinieEinfuegen(p) : doc.ZeilenlinieEinfuegen(p);
    };
    const int voll = g_maxGridLines - 1;
    // FindeZelle assigns a line's own coordinate to the cell before it, hence the + 1: i is the
    // cell starting at von, j the one starting at bis, which is excluded.
    int i = linien.FindeZelle(von + 1);
    int j = linien.FindeZelle(bis + 1);
    if (i < 0) i = 0;
    if (j < 0) j = a.Zellen();
    if (modus == 0) {
        // Minimalgitter thins both axes, so it runs once, in the column pass. Run again for the
        // rows, it would remove the column lines just added, because they separate equal
        // materials.
        if (spalten) doc.Minimalgitter();
        const int ziel = (g_maxGridLines - 1) * wert / 100;
        const int m = ziel - a.Zellen();
        if (m <= 0) return;
        // Rounding the step up keeps the number of new lines below m. With g_maxGridLines 1000,
        // wert 50 and 99 cells, ziel is 499 and m 400; over 200000 hundredths the step is 501,
        // giving at most 399 lines.
        const int schritt = (bis - von) / m + 1;
        for (int p = von + schritt; p < bis; p += schritt)
            if (!linien.IstKoord(p)) einfuegen(p);
    } else if (modus == 1) {
        const int s = wert;
        // Pieces of s are cut off the front until less than 2 * s is left, which is halved: with s
        // = 10, a 35 mm cell becomes 10, 10, 7.5 and 7.5 mm. j grows along to keep the range
        // covered.
        for (int k = i; k < j; ++k) {
            const int h = GerundetMM(linien, k);
            const int32_t p =
                h >= 2 * s ? linien.GetKoordAt(k) + s * 100
                           : linien.GetKoordAt(k) + (linien.GetKoordAt(k + 1) - linien.GetKoordAt(k)) / 2;
            if (h > s && !linien.IstKoord(p)) {
                einfuegen(p);
                if (a.Zellen() >= voll) return;
                ++j;
            }
        }
    } else if (modus == 2) {
        if (wert < 1) return;
        const double breite = doc.m_SpaltenKoord.GetAbstandMM(0, doc.m_SpaltenKoord.GetSize() - 2);
        const double hoehe = doc.m_ZeilenKoord.GetAbstandMM(0, doc.m_ZeilenKoord.GetSize() - 2);
        // Taken from the larger side of the whole section, so both axes share one limit: 400 by
        // 250 mm with wert 50 gives 8 mm.
        const int grenze = static_cast<int>(std::max(breite, hoehe)) / wert;
        // A pass goes straight on to the second half of a split cell; the first half is checked
        // again only in the next pass.
        for (bool nochmal = true; nochmal;) {
            nochmal = false;
            for (int k = i; k < j; ++k) {
                if (GerundetMM(linien, k) <= grenze) continue;
                const int32_t p =
                    linien.GetKoordAt(k) + (linien.GetKoordAt(k + 1) - linien.GetKoordAt(k)) / 2;
                // A cell above the limit is at least half a millimetre wide, so p lies inside it.
                if (linien.IstKoord(p)) continue;
                einfuegen(p);
                if (a.Zellen() >= voll) return;
                ++j;
                nochmal = true;
            }
        }
    }
}

// Removes every inner line between two lines of cells with equal materials across.
void MinimalAchse(CKelDoc& doc, bool spalten) {
    const Axis a(doc, spalten);
    const int zellen = a.Zellen();
    if (zellen <= 1) return;
    std::vector<int> markiert;
    for (int i = 1; i <= zellen - 1; ++i) {
        if (a.GleicheMaterialien(i - 1, i) != a.QuerZellen()) continue;
        const int vorher = static_cast<int>(markiert.size());
        markiert.push_back(i);
        for (int t = 0; t < doc.m_Texte.GetSize(); ++t) {
            CTEXT& text = *doc.m_Texte.GetAt(t);
            if (a.Anker(text) + vorher >= i) --a.Anker(text);
        }
    }
    // From the back, so that the smaller marked indices stay valid. Cell i is overwritten by its
    // successors, and a merged run keeps the temperature and heat source of its first cell.
    for (auto it = markiert.rbegin(); it != markiert.rend(); ++it) {
        const int i = *it;
        const int vorher = a.Zellen();
        a.Linien().RemoveKoordAt(i);
        for (int k = i; k < vorher - 1; ++k)
            a.Kopiere(k + 1, k, Matrices::Inhalt);
        a.Leere(vorher - 1);
        ZkwRenumberDefLines(i, spalten ? 1 : 0, 0);
    }
}

// A line of cells below the limit takes over the contents of the neighbour it shares more
// materials with: with 7 matches before and 4 after, the one before. A tie changes nothing, and
// the grid lines stay.
void BereinigeAchse(CKelDoc& doc, bool spalten, double grenzeMM) {
    const Axis a(doc, spalten);
    const int zellen = a.Zellen();
    for (int i = 0; i < zellen; ++i) {
        if (!(a.Linien().GetAbstandMM(i, i + 1) < grenzeMM)) continue;
        // The last line of cells has no neighbour after it: nothing there can match.
        const int l = i > 0 ? a.GleicheMaterialien(i, i - 1) : 0;
        const int r = i + 1 < zellen ? a.GleicheMaterialien(i, i + 1) : 0;
        if (l < r) a.Kopiere(i + 1, i, Matrices::Inhalt);
        if (r < l) a.Kopiere(i - 1, i, Matrices::Inhalt);
    }
}

} // namespace

void CKelDoc::SpalteSplitten(int neuZeichnen, std::vector<int32_t>& neu) {
    Splitten(*this, true, neuZeichnen, neu);
}

void CKelDoc::ZeileSplitten(int neuZeichnen, std::vector<int32_t>& neu) {
    Splitten(*this, false, neuZeichnen, neu);
}

void CKelDoc::Autosplitten(int wert, int auswahl, int modus) {
    int xVon = 0, xBis = m_SpaltenKoord.GetKoordAt(m_SpaltenKoord.GetSize() - 2);
    int yVon = 0, yBis = m_ZeilenKoord.GetKoordAt(m_ZeilenKoord.GetSize() - 2);
    if (auswahl == 1) {
        const CZOOMRECT& b = m_MarkierRechteck;
        // An incomplete marking, with one of the four indices at -1, falls back to the whole
        // section.
        if (b.GetErsteSpalte() != -1 && b.GetErsteZeile() != -1 && b.GetLetzteSpalte() != -1 &&
            b.GetLetzteZeile() != -1) {
            xVon = m_SpaltenKoord.GetKoordAt(b.GetErsteSpalte());
            xBis = m_SpaltenKoord.GetKoordAt(b.GetLetzteSpalte());
            yVon = m_ZeilenKoord.GetKoordAt(b.GetErsteZeile());
            yBis = m_ZeilenKoord.GetKoordAt(b.GetLetzteZeile());
        }
    } else if (auswahl != 0) {
        gridedit::Meldung("Fehler bei CKelDoc::Autosplitten(int prozent,int auswahl)");
        return;
    }
    AutosplittenSpalten(wert, xVon, xBis, modus);
    AutosplittenZeilen(wert, yVon, yBis, modus);
    UpdateAllViews(nullptr, 0);
}

void CKelDoc::AutosplittenSpalten(int wert, int von, int bis, int modus) {
    AutosplittenAchse(*this, true, wert, von, bis, modus);
}

void CKelDoc::AutosplittenZeilen(int wert, int von, int bis, int modus) {
    AutosplittenAchse(*this, false, wert, von, bis, modus);
}

void CKelDoc::Minimalgitter() {
    SaveUndo();
    MinimalAchse(*this, true);
    MinimalAchse(*this, false);
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, g_showLabels || g_CadAnzahl > 0 ? 1 : 4);
}

void CKelDoc::GitterBereinigen() {
    CMINIMALGITTER dlg;
    // Cancelling leaves before SaveUndo, so no undo state is stored for an unchanged grid.
    if (dlg.DoModal() != IDOK) return;
    SaveUndo();
    BereinigeAchse(*this, true, dlg.m_Spaltenbreite);
    BereinigeAchse(*this, false, dlg.m_Zeilenhoehe);
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, 1);
}
