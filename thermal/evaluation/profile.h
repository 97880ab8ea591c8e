// Temperature and vapour-pressure profile through the straight run of cells between two
// constant-temperature cells (dialog 309 "Verlauf", CTemperaturverlauf): the temperatures with the
// surface temperatures and dew points of both air sides, or the partial and saturation vapour
// pressures over the material thickness or over the sd value, in the manner of a Glaser diagram.
//
// The drawing is computed here as a list of lines and texts in client pixels (ProfilZeichnung),
// so that the Qt window only paints it and a test reads every position and label.
#pragma once

#include <string>
#include <vector>

#include "thermal/materials/dialog_controls.h"
#include "thermal/model/WinTypes.h"
#include "thermal/model/WindowServices.h"

class CKelDoc;

namespace evaluation {
class EvaluationView;
}

// One drawing operation of the profile window.
struct ProfilElement {
    enum Art { Flaeche, Rahmen, Linie, Text };
    Art art = Linie;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a line, or the rectangle of Flaeche / Rahmen; a text at (x1, y1)
    COLORREF farbe = 0;
    int breite = 1;
    bool gepunktet = false;
    bool gestrichelt = false;
    int schrifthoehe = 16; // negative: character height
    std::string text;
    std::string ebene; // what the element belongs to: "achse", "schicht", "kurve", "skala", ...
};

class CTemperaturverlauf : public CModelDialog {
public:
    enum Control { kUWert = 639, kSkala = 642, kDicke = 643, kSd = 644 };
    // Entries of the layer numbers: the two boundary cells and up to 28 layers.
    static constexpr int kMaxNummern = 30;

    CTemperaturverlauf(int ersteSpalte, int ersteZeile, int letzteSpalte, int letzteZeile, int vertikal, CKelDoc* doc,
                       int temperatur, double uWert)
        : CModelDialog(309), m_ErsteSpalte(ersteSpalte), m_ErsteZeile(ersteZeile), m_LetzteSpalte(letzteSpalte),
          m_LetzteZeile(letzteZeile), m_bVertikal(vertikal), m_pDoc(doc), m_bTemperatur(temperatur), m_UWert(uWert) {}

    // The head line, the radio shown and checked.
    void OnInitDialog();
    // The whole drawing for a client area of width × height pixels, by the checked radio and the
    // scale check box. Also sets the texts of the two radios (the totals).
    std::vector<ProfilElement> ZeichneVerlauf(int breite, int hoehe);
    // The value scale lines (for the tests and the drawing): values from min to max in `schritt`.
    static std::vector<double> SkalaWerte(double min, double max, double schritt);

    int m_ErsteSpalte, m_ErsteZeile, m_LetzteSpalte, m_LetzteZeile, m_bVertikal;
    CKelDoc* m_pDoc;
    int m_bTemperatur;
    double m_UWert;
    materials::DialogControls m_Controls;

    // Per path cell: material, thickness d (m), sd (m), temperature, partial pressure.
    struct Zelle {
        int material;
        double d, sd, t, p;
    };
    std::vector<Zelle> Pfad() const;
    // The two boundary cells (row, column).
    void Randzellen(int& z1, int& s1, int& z2, int& s2) const;
    // The dew point of a boundary cell's partial pressure as the profile shows it ("%-4.2f"), or
    // "-" when the project holds no vapour pressures (no moisture run).
    std::string TaupunktText(int zeile, int spalte) const;
    // True when the moisture fields hold a result along the path.
    bool FeuchteBerechnet() const;
};

namespace evaluation {

// Commands 33021 (temperatur 1) and 33022 (0): the checks, the red path line and the window.
// Nothing is opened, after a message, for no selection, an undefined or constant cell, a project
// not calculated, equal boundary temperatures or an empty pressure range.
void Verlauf(CKelDoc& doc, EvaluationView& view, int temperatur);

// The path through the cell found by GetUWert: false when none (no message), with the first and
// last path cell and the direction; the U value goes to g_LetzterUWert. Shared with the U-value
// command. `uWert` is -1 when the project was not calculated (message shown).
struct UPfad {
    double uWert = -1;
    int vertikal = 0, horizontal = 0;
    int grenze1 = -1, grenze2 = -1; // the boundary cells on the low and the high side
};
// The first checks of the profile, U-value and fRsi commands, false after their message: a
// selected cell (taken as MarkierteZelle takes it), and a defined cell of variable temperature.
bool ProfilZelle(CKelDoc& doc, int& spalte, int& zeile);
bool PruefeProfilMaterial(int spalte, int zeile);
bool FindeUPfad(CKelDoc& doc, int spalte, int zeile, UPfad& pfad);
// The red line between the centres of the two boundary cells of a path (in the current view).
void ZeichnePfadLinie(CKelDoc& doc, EvaluationView& view, int spalte, int zeile, const UPfad& pfad);

} // namespace evaluation
