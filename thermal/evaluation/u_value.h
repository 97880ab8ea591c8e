// U value through a run of cells, the temperature factor fRsi at a cell, the window
// transmittance Uw after EN ISO 10077-1 from given parts, and psi of a marked row.
//
// The fRsi command takes the inside surface temperature rounded to 2 decimals (17.345 °C enters
// as 17.35); the catalogue and the unattended runs round it to 3 (GetFRsi of the solver's
// results); the surface marks take their Tmin rounded to 2, as their label shows it. The dialog
// shows fRsi with 2 decimals.
#pragma once

#include <string>

#include "thermal/materials/dialog_controls.h"
#include "thermal/model/WindowServices.h"

class CKelDoc;

namespace evaluation {
class EvaluationView;
}

// Dialog 183 "u-value".
class CKWERT : public CModelDialog {
public:
    enum Control { kWert = 346 };
    explicit CKWERT(double u) : CModelDialog(183), m_U(u) {}
    std::string WertText() const; // "%6.3f"
    double m_U;
};

// Dialog 317 "f_Rsi": the four values as the dialog shows them.
class Cfrsi : public CModelDialog {
public:
    enum Control { kTi = 648, kTe = 649, kTsi = 650, kFRsi = 651 };
    Cfrsi(double ti, double te, double tsi, double frsi);
    std::string m_Ti, m_Te, m_Tsi, m_fRsi;
};

// Dialog 200 "Uw ( DIN EN ISO 10077-1)": lengths in mm, U in W/(m²K), psi in W/(mK).
class CFENSTERK : public CModelDialog {
public:
    enum Control { kA = 525, kB = 526, kH = 527, kUg = 528, kUf = 529, kPsi = 382, kGlasrand = 533, kUw = 530,
                   kBerechnen = 465 };
    CFENSTERK();
    // Comma repair, reading (false after the framework's message), Uw, the fields written back
    // and the red Uw text (m_RoterText) over field 530.
    bool OnBerechnen();
    // Uw = (l · psi · 1000 + Af · Uf + Ag · Ug) / A, 0 for A = 0; l the glass edge length in mm.
    static double Uw(double a, double B, double H, double Uf, double Ug, double psi, double* glasrand = nullptr);
    double m_a = 0.0, m_B = 1230.0, m_H = 1480.0, m_Uw = 0.0, m_Uf = 0.0, m_Ug = 0.0, m_Psi = 0.0;
    materials::DialogControls m_Controls;
    std::string m_RoterText;

private:
    void SchreibeFelder();
};

// Dialog 277 "Psi-Wert".
class CDlgPsiWert : public CModelDialog {
public:
    enum Control { kQges = 585, kDT = 586, kU1 = 587, kL1 = 588, kU2 = 589, kL2 = 590, kPsi = 591 };
    CDlgPsiWert(double u1, double l1, double u2, double l2, double dT, double qges);
    void OnInitDialog();
    double m_U1, m_L1, m_U2, m_L2, m_dT, m_Psi = 0.0, m_Qges;
    materials::DialogControls m_Controls;
};

namespace evaluation {

// fRsi at a cell: the air on both sides along the row, else along the column.
struct FRsiWerte {
    double ti = 0, te = 0, tsi = 0, frsi = 0;
    bool vertikal = false;
    int grenze1 = -1, grenze2 = -1; // the two air cells
};
// False after the message when no air was found on both sides or there is no temperature
// difference.
bool FRsiBerechnen(CKelDoc& doc, int spalte, int zeile, FRsiWerte& werte);

// Commands 32903 (U value), 33037 (fRsi), 32898 (Uw) and 32969 (psi of the marked row).
void OnUWert(CKelDoc& doc, EvaluationView& view);
void OnFRsi(CKelDoc& doc, EvaluationView& view);
void OnUwFenster();
void OnPsiWert(CKelDoc& doc, EvaluationView& view);

} // namespace evaluation
