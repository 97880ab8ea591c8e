// Inserting, deleting and resizing columns and rows, the regular grid of a new project and the
// CAD lines of an imported drawing.
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "platform/host_services.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/GridEditCells.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/ZkwRecorder.h"

using gridedit::Axis;
using gridedit::Matrices;

// BereichSkalieren copies the line tables in here before resizing; afterwards each inner line not
// found here is reported to its reiter as new.
CGridLineArray g_AltSpaltenKoord;
CGridLineArray g_AltZeilenKoord;

namespace {

// Returns the document's own list, so InsertLines and DeleteAuswahl change the selection through
// it. Its entries count from the first visible column or row; a.Erste() turns them into grid
// indices.
CIndexList& Auswahl(CKelDoc& doc, bool spalten) {
    return spalten ? doc.m_SelSpalten : doc.m_SelZeilen;
}

// A sorted copy without repeats, so 3, 1, 3 becomes 1, 3. Callers can clear the selection and
// still work through the copy.
std::vector<int> Verschieden(const CIndexList& liste) {
    std::vector<int> v(liste.Values().begin(), liste.Values().end());
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

void Beep() {
    platform::hostServices().beep(platform::MessageIcon::None);
}

// Puts a line at x (1/100 mm) and moves the cell data behind it up by one index. When the table is
// over its limit nothing is inserted and the index of the cell found at x is returned.
int LinieEinfuegen(const Axis& a, int32_t x) {
    CGridLineArray& linien = a.Linien();
    if (linien.GetSize() > g_maxGridLines) return linien.FindeZelle(x);
    linien.AddSortiert(x);
    // Looked up after the insertion, because the index has to count the new line.
    const int r = linien.FindeZelle(x);
    if (r >= 0) a.SchiebeHoch(r, a.Zellen() - 1, Matrices::MitFeuchte);
    return r;
}

// Every line after line i moves by d truncated; each is taken out and put back, so the CAD line
// table is emptied when anything moves.
void VerschiebeLinien(CGridLineArray& linien, int i, double d) {
    // The cast cuts towards zero: 12.7 moves the lines by 12, -12.7 by -12.
    const int s = static_cast<int>(d);
    const int n = linien.GetSize();
    auto versetze = [&](int j) {
        const int32_t v = linien.GetKoordAt(j);
        linien.RemoveKoordAt(j);
        linien.AddSortiert(v + s);
    };
    // Widening starts at the far end so that no moved line overtakes one still waiting. With 0,
    // 1000, 1100 and d = 500, starting near would put 1500 behind 1100, and the next step would
    // move the same line again. The last table entry, n - 1, stays where it is.
    if (d > 0) {
        for (int j = n - 2; j >= i + 1; --j)
            versetze(j);
    } else if (d < 0) {
        // Narrowing runs the other way for the same reason: with d = -500, 1000 goes to 500 before
        // 1100 goes to 600.
        for (int j = i + 1; j <= n - 2; ++j)
            versetze(j);
    }
}

// i is an absolute grid index. BereichAendern calls this with index 0 on the opened section and
// restores the project when it gets 0 back.
int ChangeSize(CKelDoc* doc, bool spalten, int i, double mm) {
    try {
        CGridLineArray& linien = Axis(*doc, spalten).Linien();
        // New size minus present size in 1/100 mm: 25 mm for a column 2000 wide gives 500. Working
        // in double keeps the subtraction from overflowing.
        const double d = mm * 100.0 - (static_cast<double>(linien.GetKoordAt(i + 1)) - linien.GetKoordAt(i));
        VerschiebeLinien(linien, i, d);
        doc->SetModifiedFlag(TRUE);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

int ChangeSizeAuswahl(CKelDoc* doc, bool spalten) {
    const Axis a(*doc, spalten);
    const CIndexList& auswahl = Auswahl(*doc, true);
    const CIndexList& eigene = Auswahl(*doc, spalten);
    // The column selection has to hold an entry even when rows are resized.
    if (auswahl.GetSize() == 0 || eigene.GetSize() == 0) return 0;
    CGridLineArray& linien = a.Linien();
    // The first selected entry supplies the size the dialog starts with, and it is the one
    // recorded for the editor below.
    const int erste = eigene.GetIndexAt(0) + a.Erste();
    double mm = 0.0;
    if (spalten) {
        CSPALTENBREITE dlg(0);
        dlg.m_Breite = linien.GetAbstandMM(erste, erste + 1);
        if (dlg.DoModal() != IDOK) return 0;
        mm = dlg.m_Breite;
    } else {
        CZEILENHOEHE dlg(0);
        dlg.m_Hoehe = linien.GetAbstandMM(erste, erste + 1);
        if (dlg.DoModal() != IDOK) return 0;
        mm = dlg.m_Hoehe;
    }
    int vorige = INT_MIN;
    for (const int e : eigene.Values()) {
        // g is the line that ends the selected cell, hence the + 1; g - 1 is the line that begins
        // it.
        const int g = e + a.Erste() + 1;
        if (g == vorige) continue;
        vorige = g;
        if (g < 1 || g > linien.GetSize() - 2) continue;
        VerschiebeLinien(linien, g - 1,
                         mm * 100.0 - (static_cast<double>(linien.GetKoordAt(g)) - linien.GetKoordAt(g - 1)));
    }
    doc->SetModifiedFlag(TRUE);
    // An open editor gets the change as a definition line in minimal grid indices: column 2 with
    // last row 7 gives "B;0;2;7;2;0;0;". If the conversion throws, a message appears, but the new
    // sizes stay and the result is still 1.
    if (g_bZkwEditorOffen && g_pZkwEditor) {
        try {
            std::string zeile;
            if (spalten) {
                const std::string c = std::to_string(doc->GitterIndexToMinimalIndex(erste, 1));
                const std::string r = std::to_string(
                    doc->GitterIndexToMinimalIndex(doc->m_ZeilenKoord.GetZellenAnzahl() - 1, 0));
                zeile = "B;0;" + c + ";" + r + ";" + c + ";0;0;";
            } else {
                const std::string r = std::to_string(doc->GitterIndexToMinimalIndex(erste, 0));
                const std::string c = std::to_string(
                    doc->GitterIndexToMinimalIndex(doc->m_SpaltenKoord.GetZellenAnzahl() - 1, 1));
                zeile = "H;" + r + ";0;" + r + ";" + c + ";0;0;";
            }
            g_pZkwEditor->AddDefLine(zeile);
        } catch (const std::exception&) {
            gridedit::Meldung(spalten ? "Ganze Spalte oder nur einzelne Zelle markieren."
                                      : "Ganze Zeile oder nur einzelne Zelle markieren.");
        }
    }
    return 1;
}

int InsertLines(CKelDoc* doc, bool spalten) {
    const Axis a(*doc, spalten);
    CIndexList& eigene = Auswahl(*doc, spalten);
    CIndexList& andere = Auswahl(*doc, !spalten);
    if (doc->m_SelSpalten.GetSize() == 0 || eigene.GetSize() == 0) return 0;
    double mm = 0.0;
    if (spalten) {
        CSPALTEEINFUEGEN dlg;
        if (dlg.DoModal() != IDOK) return 0;
        mm = dlg.m_Breite;
    } else {
        CZEILEEINFUEGEN dlg;
        if (dlg.DoModal() != IDOK) return 0;
        mm = dlg.m_Hoehe;
    }
    const int s = static_cast<int>(mm * 100.0);
    andere.RemoveAll();
    const std::vector<int> eintraege = Verschieden(eigene);
    CGridLineArray& linien = a.Linien();
    // From the highest index down, so an insertion does not shift the entries still to be handled.
    for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
        if (a.Zellen() + 1 >= g_maxGridLines) continue;
        const int c = *it + a.Erste();
        if (c < 0 || c >= a.Zellen()) continue;
        // The lines behind c move before the new one is added; otherwise the loop would move the
        // new line too. With 0, 1000, 3000, c = 1 and s = 500 the result is 0, 1000, 1500, 3500:
        // an empty column of 500, then the old one with its full 2000.
        for (int k = c + 1; k <= linien.GetSize() - 2; ++k)
            linien.SetKoordAt(k, linien.GetKoordAt(k) + s);
        linien.AddSortiert(linien.GetKoordAt(c) + s);
        // The contents go up before cell c is emptied, or the data of the old cell c would be
        // lost.
        a.SchiebeHoch(c, a.Zellen() - 1, Matrices::Inhalt);
        a.Leere(c);
        a.SchiebeAnker(c, 1);
    }
    eigene.RemoveAll();
    andere.RemoveAll();
    // Leaves the first visible cell selected, so that commands which demand a selection can follow
    // at once.
    eigene.Add(0);
    andere.Add(0);
    doc->SetModifiedFlag(TRUE);
    return 1;
}

void DeleteLines(CKelDoc* doc, bool spalten, std::vector<int> indizes) {
    const Axis a(*doc, spalten);
    std::sort(indizes.begin(), indizes.end());
    // A repeated index would also delete the neighbour that has just moved into its place.
    indizes.erase(std::unique(indizes.begin(), indizes.end()), indizes.end());
    CGridLineArray& linien = a.Linien();
    for (auto it = indizes.rbegin(); it != indizes.rend(); ++it) {
        const int c = *it;
        if (c < 0 || c >= a.Zellen()) continue;
        // Must be read before the line is removed. With 0, 1000, 3000, 3500 and c = 1, w is 2000;
        // removing 1000 and moving the rest back gives 0, 1000, 1500, so the column behind keeps
        // its 500.
        const int32_t w = linien.GetKoordAt(c + 1) - linien.GetKoordAt(c);
        linien.RemoveKoordAt(c);
        for (int k = c; k <= linien.GetSize() - 2; ++k)
            linien.SetKoordAt(k, linien.GetKoordAt(k) - w);
        // The cell count before the removal, since Zellen() already counts one fewer.
        const int vorher = a.Zellen() + 1;
        for (int i = c; i < vorher - 1; ++i)
            a.Kopiere(i + 1, i, Matrices::Inhalt);
        a.Leere(vorher - 1);
        CTextArray& texte = doc->m_Texte;
        // Texts anchored in the deleted column or row go with it, those behind it move down one
        // index. k stays after a deletion because the next text has moved into its place.
        for (int k = 0; k < texte.GetSize();) {
            CTEXT& t = *texte.GetAt(k);
            if (a.Anker(t) == c) {
                texte.DeleteText(k);
                continue;
            }
            if (a.Anker(t) > c) --a.Anker(t);
            ++k;
        }
    }
}

void DeleteAuswahl(CKelDoc* doc, bool spalten) {
    // The snapshot comes first, while grid and selection are still unchanged.
    doc->SaveUndo();
    const Axis a(*doc, spalten);
    CIndexList& eigene = Auswahl(*doc, spalten);
    Auswahl(*doc, !spalten).RemoveAll();
    // The selection counts from the first visible column (row).
    std::vector<int> gitter = Verschieden(eigene);
    for (int& e : gitter)
        e += a.Erste();
    // Both selections end up empty, so a further delete command only beeps until something is
    // selected again.
    eigene.RemoveAll();
    DeleteLines(doc, spalten, gitter);
    doc->SetModifiedFlag(TRUE);
}

} // namespace

int CKelDoc::SpaltenlinieEinfuegen(int x) {
    return LinieEinfuegen(Axis(*this, true), x);
}

int CKelDoc::ZeilenlinieEinfuegen(int y) {
    return LinieEinfuegen(Axis(*this, false), y);
}

int Doc2::ChangeSpaltenbreite(CKelDoc* doc, int i, double mm) {
    return ChangeSize(doc, true, i, mm);
}

int Doc2::ChangeZeilenhoehe(CKelDoc* doc, int i, double mm) {
    return ChangeSize(doc, false, i, mm);
}

int Doc2::ChangeSpaltenbreiteAuswahl(CKelDoc* doc) {
    return ChangeSizeAuswahl(doc, true);
}

int Doc2::ChangeZeilenhoeheAuswahl(CKelDoc* doc) {
    return ChangeSizeAuswahl(doc, false);
}

int Doc2::InsertSpalten(CKelDoc* doc) {
    return InsertLines(doc, true);
}

int Doc2::InsertZeilen(CKelDoc* doc) {
    return InsertLines(doc, false);
}

void Doc2::DeleteSpalten(CKelDoc* doc) {
    DeleteAuswahl(doc, true);
}

void Doc2::DeleteZeilen(CKelDoc* doc) {
    DeleteAuswahl(doc, false);
}

void Doc2::DeleteGridColumns(CKelDoc* doc, std::vector<int> spalten) {
    DeleteLines(doc, true, std::move(spalten));
}

void Doc2::DeleteGridRows(CKelDoc* doc, std::vector<int> zeilen) {
    DeleteLines(doc, false, std::move(zeilen));
}

void CKelDoc::SpaltenbreiteAendern() {
    if (m_SelSpalten.GetSize() == 0) return Beep();
    if (Doc2::ChangeSpaltenbreiteAuswahl(this)) UpdateAllViews(nullptr, 1);
}

// Like the column command, this asks for a column selection. A cancelled dialog neither beeps nor
// redraws.
void CKelDoc::ZeilenhoeheAendern() {
    if (m_SelSpalten.GetSize() == 0) return Beep();
    if (Doc2::ChangeZeilenhoeheAuswahl(this)) UpdateAllViews(nullptr, 1);
}

// Any 0 from InsertSpalten beeps, a cancelled dialog as well as a missing selection.
void CKelDoc::SpalteEinfuegen() {
    if (Doc2::InsertSpalten(this))
        UpdateAllViews(nullptr, 1);
    else
        Beep();
}

void CKelDoc::ZeileEinfuegen() {
    if (Doc2::InsertZeilen(this))
        UpdateAllViews(nullptr, 1);
    else
        Beep();
}

void CKelDoc::SpaltenLoeschen() {
    if (m_SelSpalten.GetSize() == 0) return Beep();
    Doc2::DeleteSpalten(this);
    UpdateAllViews(nullptr, 1);
}

void CKelDoc::ZeilenLoeschen() {
    if (m_SelSpalten.GetSize() == 0) return Beep();
    Doc2::DeleteZeilen(this);
    UpdateAllViews(nullptr, 1);
}

int CKelDoc::GitterDefinieren(CMainFrame* frame) {
    // Two entries in each table mean that no grid line has been added yet.
    if (m_SpaltenKoord.GetSize() != 2 || m_ZeilenKoord.GetSize() != 2) {
        gridedit::Meldung(
            "Funktion nur bei neuem Projekt moeglich!\nBitte oeffnen Sie ein neues Projekt mit dem "
            "Befehl \"Datei-Neu\".",
            true);
        return 0;
    }
    CGITTERDLG dlg;
    if (dlg.DoModal() != IDOK) return 0;
    auto regelmaessig = [](CGridLineArray& linien, int anzahl, double mm) {
        const int s = static_cast<int>(mm * 100.0);
        // Three columns of 12.5 mm add lines at 1250, 2500 and 3750.
        for (int k = 1; k <= anzahl; ++k)
            linien.AddSortiert(k * s);
    };
    regelmaessig(m_SpaltenKoord, dlg.m_Spalten, dlg.m_Spaltenbreite);
    regelmaessig(m_ZeilenKoord, dlg.m_Zeilen, dlg.m_Zeilenhoehe);
    // ToggleGitterVoll flips the display, so it is called only when the wish differs from the
    // present state. Without a frame the display stays as it is.
    if ((dlg.m_GitterVoll != 0) != (g_showFullGrid != 0) && frame) frame->ToggleGitterVoll();
    return 1;
}

// The arguments come as both x and then both y, while CADLINIE is filled point by point.
void AddCadLinie(int x1, int x2, int y1, int y2, CKelDoc* doc) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // After the swaps x1 and y1 are the smaller values, so testing these two finds any negative
    // coordinate.
    if (x1 < 0 || y1 < 0) return;
    auto neueLinie = [](CGridLineArray& linien, int v) {
        if (!linien.IstKoord(v)) linien.AddSortiert(v);
    };
    // A vertical line needs a column line at its x and row lines at both ends; the next block does
    // the same for a horizontal one. A slanted line adds no grid lines.
    if (x1 == x2) {
        neueLinie(doc->m_SpaltenKoord, x1);
        neueLinie(doc->m_ZeilenKoord, y1);
        neueLinie(doc->m_ZeilenKoord, y2);
    }
    if (y1 == y2) {
        neueLinie(doc->m_ZeilenKoord, y1);
        neueLinie(doc->m_SpaltenKoord, x1);
        neueLinie(doc->m_SpaltenKoord, x2);
    }
    // With the CAD table full the line itself is dropped, but the grid lines added above remain.
    if (g_CadAnzahl < kMaxCadLinien) CadLinieAnhaengen(CADLINIE{x1, y1, x2, y2});
}
