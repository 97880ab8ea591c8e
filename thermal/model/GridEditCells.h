// Helpers the grid-editing sources share: one axis of the grid seen generically, so that the
// column and the row variant of an operation are one piece of code.
#pragma once

#include <string>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"

namespace gridedit {

// The matrices an operation moves: the three of the cell contents, or those six and the three
// results of the vapour run.
enum class Matrices { Inhalt, MitFeuchte };

class Axis {
public:
    Axis(CKelDoc& doc, bool spalten) : m_Doc(doc), m_Spalten(spalten) {}

    bool Spalten() const { return m_Spalten; }
    CGridLineArray& Linien() const { return m_Spalten ? m_Doc.m_SpaltenKoord : m_Doc.m_ZeilenKoord; }
    CGridLineArray& Quer() const { return m_Spalten ? m_Doc.m_ZeilenKoord : m_Doc.m_SpaltenKoord; }
    int Zellen() const { return Linien().GetZellenAnzahl(); }
    int QuerZellen() const { return Quer().GetZellenAnzahl(); }
    int Linie(int i) const { return Linien().GetKoordAt(i); }
    // The first visible index of this axis.
    int Erste() const;

    template <typename T> T& Zelle(CellMatrix<T>& m, int i, int quer) const {
        return m_Spalten ? m[quer][i] : m[i][quer];
    }
    int Material(int i, int quer) const { return Zelle(g_CellMaterial, i, quer); }
    // Line i of the axis takes the values of line von in every cell across.
    void Kopiere(int von, int nach, Matrices welche) const;
    // Line i gets material 0, temperature 0.0 and heat source 0.0 in every cell across.
    void Leere(int i) const;
    // Cells von .. bis - 1 move one place up (towards bis); cell von keeps its values.
    void SchiebeHoch(int von, int bis, Matrices welche) const;
    // Number of cells across in which lines a and b hold the same material.
    int GleicheMaterialien(int a, int b) const;

    // Anchor index of a label along this axis.
    int& Anker(CTEXT& t) const { return m_Spalten ? t.m_Spalte : t.m_Zeile; }
    // Labels anchored at or after `ab` move by d.
    void SchiebeAnker(int ab, int d) const;

    CKelDoc& Doc() const { return m_Doc; }

private:
    CKelDoc& m_Doc;
    bool m_Spalten;
};

// A message through the localisation with the OK button.
void Meldung(const std::string& text, bool warnung = false);

} // namespace gridedit
