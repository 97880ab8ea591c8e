/*
 * Moves, clears and compares whole lines of cells along one axis, so that column and row
 * operations share the same code. The extent across is read from the grid lines at each call;
 * indices along the axis are not checked and must fit the grid.
 */
#include "thermal/model/GridEditCells.h"

#include "platform/host_services.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/WindowServices.h"

namespace gridedit {

int Axis::Erste() const {
    return m_Spalten ? g_firstColumn : g_firstRow;
}

void Axis::Kopiere(int von, int nach, Matrices welche) const {
    const int quer = QuerZellen();
    for (int q = 0; q < quer; ++q) {
        Zelle(g_CellMaterial, nach, q) = Zelle(g_CellMaterial, von, q);
        Zelle(g_CellTemperature, nach, q) = Zelle(g_CellTemperature, von, q);
        Zelle(g_CellHeatSource, nach, q) = Zelle(g_CellHeatSource, von, q);
        if (welche == Matrices::MitFeuchte) {
            Zelle(g_CellPressure, nach, q) = Zelle(g_CellPressure, von, q);
            Zelle(g_CellVapourFlow, nach, q) = Zelle(g_CellVapourFlow, von, q);
            Zelle(g_CellCondensate, nach, q) = Zelle(g_CellCondensate, von, q);
        }
    }
}

void Axis::Leere(int i) const {
    const int quer = QuerZellen();
    for (int q = 0; q < quer; ++q) {
        Zelle(g_CellMaterial, i, q) = 0;
        Zelle(g_CellTemperature, i, q) = 0.0;
        Zelle(g_CellHeatSource, i, q) = 0.0;
    }
}

void Axis::SchiebeHoch(int von, int bis, Matrices welche) const {
    // Runs downwards so that each source is read before it is overwritten: von 2 and bis 4 copy 3
    // to 4, then 2 to 3. The old contents of bis are lost.
    for (int i = bis; i > von; --i)
        Kopiere(i - 1, i, welche);
}

int Axis::GleicheMaterialien(int a, int b) const {
    const int quer = QuerZellen();
    int n = 0;
    // Each comparison adds 0 or 1; a result equal to QuerZellen() means the two lines match
    // completely.
    for (int q = 0; q < quer; ++q)
        n += Material(a, q) == Material(b, q);
    return n;
}

void Axis::SchiebeAnker(int ab, int d) const {
    for (int k = 0; k < m_Doc.m_Texte.GetSize(); ++k) {
        CTEXT& t = *m_Doc.m_Texte.GetAt(k);
        // Anker returns a reference, so the sum is stored in the label itself.
        if (Anker(t) >= ab) Anker(t) += d;
    }
}

void Meldung(const std::string& text, bool warnung) {
    platform::hostServices().messageBox(TranslateCompound(text), "tarnix2", platform::MessageButtons::Ok,
                                        warnung ? platform::MessageIcon::Warning
                                                : platform::MessageIcon::None);
}

} // namespace gridedit
