// Turning and mirroring the section (cells, grid lines, labels) and the region replacement of the
// automatic frame evaluation.
#include <utility>
#include <vector>

#include "thermal/model/Doc2.h"
#include "thermal/model/GridEditCells.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

namespace {

// Applies f to each of the eight matrices the turns and mirrors move.
template <typename F> void JedeMatrix(F f) {
    f(g_CellMaterial);
    f(g_CellTemperature);
    f(g_CellHeatSource);
    f(g_CellPressure);
    f(g_CellVapourFlow);
    f(g_CellCondensate);
    f(g_CellMue);
    f(g_CellCavityKind);
}

// Scratch copies of one matrix for the rotation, allocated at the first turn and kept for the
// life of the process; the matrices are turned one after the other, so one per element type.
template <typename T> std::vector<T>& Puffer() {
    static std::vector<T> puffer;
    if (puffer.empty()) puffer.resize(static_cast<std::size_t>(kCellStride) * kCellStride);
    return puffer;
}

int LetzteLinie(const CGridLineArray& linien) {
    return linien.GetKoordAt(linien.GetSize() - 2);
}

// Replaces label k by a copy with the given anchor and position.
void SetzeText(CKelDoc& doc, int k, int spalte, int zeile, int x, int y) {
    const CTEXT t = *doc.m_Texte.GetAt(k);
    doc.m_Texte.ReplaceText(k, spalte, zeile, x, y, t.m_Transparent, t.m_Verbindungslinie, t.m_Text,
                            t.m_Farbe, &t.m_LogFont, t.m_TemperaturAnzeigen, t.m_NameAnzeigen, t.m_Temperatur,
                            t.m_Name);
}

bool IstUmgebungsluft(int nummer) {
    const CMATERIAL* m = g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(nummer));
    return m && m->m_Waermetransport.m_Typ == 2;
}

} // namespace

void CKelDoc::ZellenSpiegelnVertikal() {
    const int zeilen = m_ZeilenKoord.GetZellenAnzahl(), spalten = m_SpaltenKoord.GetZellenAnzahl();
    JedeMatrix([&](auto& m) {
        for (int i = 0; i < zeilen / 2; ++i)
            for (int k = 0; k < spalten; ++k)
                std::swap(m[i][k], m[zeilen - 1 - i][k]);
    });
}

void CKelDoc::ZellenSpiegelnHorizontal() {
    const int zeilen = m_ZeilenKoord.GetZellenAnzahl(), spalten = m_SpaltenKoord.GetZellenAnzahl();
    JedeMatrix([&](auto& m) {
        for (int i = 0; i < zeilen; ++i)
            for (int k = 0; k < spalten / 2; ++k)
                std::swap(m[i][k], m[i][spalten - 1 - k]);
    });
}

void CKelDoc::ZellenDrehen() {
    const int zeilen = m_ZeilenKoord.GetZellenAnzahl(), spalten = m_SpaltenKoord.GetZellenAnzahl();
    JedeMatrix([&](auto& m) {
        using T = std::remove_reference_t<decltype(m[0][0])>;
        std::vector<T>& puffer = Puffer<T>();
        for (int i = 0; i < zeilen; ++i)
            for (int k = 0; k < spalten; ++k) {
                puffer[static_cast<std::size_t>(i) * kCellStride + k] = m[i][k];
                m[i][k] = T{};
            }
        // New row k is old column C - 1 - k, new column i old row i.
        for (int k = 0; k < spalten; ++k)
            for (int i = 0; i < zeilen; ++i)
                m[k][i] = puffer[static_cast<std::size_t>(i) * kCellStride + spalten - 1 - k];
    });
}

void CKelDoc::SwapSpaltenZeilen() {
    // Both arrays obey the line limit, so exchanging them whole is what re-adding does.
    std::swap(m_SpaltenKoord, m_ZeilenKoord);
}

void CKelDoc::MirrorTexteObenUnten() {
    const int zeilen = m_ZeilenKoord.GetZellenAnzahl(), unten = LetzteLinie(m_ZeilenKoord);
    for (int k = 0; k < m_Texte.GetSize(); ++k) {
        const CTEXT& t = *m_Texte.GetAt(k);
        SetzeText(*this, k, t.m_Spalte, zeilen - 1 - t.m_Zeile, t.m_PosX, unten - t.m_PosY);
    }
}

void CKelDoc::MirrorTexteLinksRechts() {
    const int spalten = m_SpaltenKoord.GetZellenAnzahl(), rechts = LetzteLinie(m_SpaltenKoord);
    for (int k = 0; k < m_Texte.GetSize(); ++k) {
        const CTEXT& t = *m_Texte.GetAt(k);
        SetzeText(*this, k, spalten - 1 - t.m_Spalte, t.m_Zeile, rechts - t.m_PosX, t.m_PosY);
    }
}

void CKelDoc::SwapTexteXY() {
    for (int k = 0; k < m_Texte.GetSize(); ++k) {
        const CTEXT& t = *m_Texte.GetAt(k);
        SetzeText(*this, k, t.m_Zeile, t.m_Spalte, t.m_PosY, t.m_PosX);
    }
}

void Doc2::SpiegelnHorizontal(CKelDoc* doc) {
    doc->m_ZeilenKoord.SpiegelKoord();
    doc->ZellenSpiegelnVertikal();
    doc->MirrorTexteObenUnten();
}

void Doc2::SpiegelnVertikal(CKelDoc* doc) {
    doc->m_SpaltenKoord.SpiegelKoord();
    doc->ZellenSpiegelnHorizontal();
    doc->MirrorTexteLinksRechts();
}

void Doc2::Drehen270(CKelDoc* doc) {
    doc->ZellenDrehen();
    doc->SwapSpaltenZeilen();
    doc->m_ZeilenKoord.SpiegelKoord();
    doc->SwapTexteXY();
    doc->MirrorTexteObenUnten();
}

void Doc2::Drehen180(CKelDoc* doc) {
    SpiegelnHorizontal(doc);
    SpiegelnVertikal(doc);
}

void Doc2::Drehen90(CKelDoc* doc) {
    Drehen180(doc);
    Drehen270(doc);
}

int CKelDoc::MaterialBereichErsetzen(int richtung, int alt, int neu, int& spalte, int& zeile, double& dicke) {
    if (alt == neu || (richtung != 1 && richtung != 2)) return 0;
    const int zeilen = m_ZeilenKoord.GetZellenAnzahl(), spalten = m_SpaltenKoord.GetZellenAnzahl();
    int k = -1, j = -1;
    for (int r = 0; r < zeilen && k < 0; ++r)
        for (int c = 0; c < spalten; ++c)
            if (g_CellMaterial[r][c] == alt) {
                k = r;
                j = c;
                break;
            }
    if (k < 0) return 0;

    int e = j; // last column of the region
    for (int c = j + 1; c < spalten; ++c) {
        if (g_CellMaterial[k][c] == alt)
            e = c;
        else if (richtung == 1)
            break;
    }
    int f = k; // last row of the region
    for (int r = k + 1; r < zeilen; ++r) {
        if (g_CellMaterial[r][e] == alt)
            f = r;
        else if (richtung == 2)
            break;
    }
    // The glazing unit is the rectangle's cells of the old material and whatever lies between them
    // along the heat flow (gas, spacer, seal). Other cells of the rectangle belong to the frame
    // around a region that is not a rectangle (a panel stepped into the rebate) and keep their
    // material: a panel over them would change the frame that Uf is measured on.
    // cell(a, b): a across the heat flow, b along it
    const auto einheit = [&](int a0, int a1, int b0, int b1, auto cell) {
        for (int a = a0; a <= a1; ++a) {
            int von = -1, bis = -1;
            for (int b = b0; b <= b1; ++b)
                if (cell(a, b) == alt) {
                    if (von < 0) von = b;
                    bis = b;
                }
            for (int b = von; von >= 0 && b <= bis; ++b) cell(a, b) = neu;
        }
    };
    if (richtung == 1)
        einheit(j, e, k, f, [](int c, int r) -> int& { return g_CellMaterial[r][c]; });
    else
        einheit(k, f, j, e, [](int r, int c) -> int& { return g_CellMaterial[r][c]; });

    int erste = -1, letzte = -1;
    if (richtung == 1) {
        if (k == 0 || f == zeilen - 1) return 0;
        for (int c = j; c <= e; ++c)
            if (IstUmgebungsluft(g_CellMaterial[k - 1][c]) && IstUmgebungsluft(g_CellMaterial[f + 1][c])) {
                if (erste < 0) erste = c;
                letzte = c;
            }
    } else {
        if (j == 0 || e == spalten - 1) return 0;
        for (int r = k; r <= f; ++r)
            if (IstUmgebungsluft(g_CellMaterial[r][e + 1])) {
                if (erste < 0) erste = r;
                letzte = r;
            }
    }
    if (erste < 0) {
        gridedit::Meldung("EINE Zelle mit Glas auswählen.");
        return 0;
    }
    const CGridLineArray& linien = richtung == 1 ? m_SpaltenKoord : m_ZeilenKoord;
    const int32_t a = linien.GetKoordAt(erste), b = linien.GetKoordAt(letzte);
    dicke = (linien.GetKoordAt(letzte + 1) - a) * 0.00001;
    const int mitte = linien.FindeZelle(a + (b - a) / 2);
    if (richtung == 1) {
        spalte = mitte;
        zeile = (k + f) / 2;
    } else {
        spalte = (j + e) / 2;
        zeile = mitte;
    }
    return 1;
}
