// Uf and psi after EN ISO 10077-2, evaluated by hand: the section is cut along a grid line through
// the marked cell into two parts of lengths b1 and b2, and
//     L2D = Q / dT = U1 · b1 + U2 · b2 + psi
// is solved for U1, U2 or psi. Lengths in m, U in W/(m²K), psi in W/(mK), Q in W/m, dT in K.
//
// CUFPSI is the logic of the modeless dialog 188 "Uf, Psi  (EN10077)": its values live in
// CUfPsiWerte (the report code takes them from there), the texts and states of its controls in
// m_Controls, which the Qt window shows and a test fills.
#pragma once

#include <string>

#include "thermal/materials/dialog_controls.h"

class CKelDoc;

namespace evaluation {
class EvaluationView;
}

// What the evaluation computes and shows.
struct CUfPsiWerte {
    int spalte = 0;
    int zeile = 0;
    int modus = 1; // 1 Uf, 2 psi
    int spaltenOffset = 0;
    int zeilenOffset = 0;
    // 1 column section (cut along a column line), 0 row section, -1 none found.
    int schnitt = -1;
    double negativerQ = 0.0;
    double positiverQ = 0.0;
    double temperaturA = 0.0;
    double temperaturB = 0.0;
    double transportA = 0.0;
    double transportB = 0.0;
    double Q = 0.0;
    double bilanz = 0.0; // percent
    double mittlererU = 0.0;
    double letzterU = 0.0;
    double dT = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double U1 = 0.0;
    double U2 = 0.0;
    double psi = 0.0;
    // Q / dT, 0 without a temperature difference.
    double L2D() const { return dT != 0 ? Q / dT : 0.0; }
};

class CUFPSI {
public:
    enum Control {
        kWaermestrom = 155, kBilanz = 387, kL2D = 549, kMittlererU = 346, kLetzterU = 347,
        kRadioUObenLinks = 383, kRadioUUntenRechts = 384, kRadioPsi = 385,
        kU1 = 380, kU2 = 381, kPsi = 382, kDT = 532, kB1 = 533, kB2 = 534,
        kLabelPsi = 429, kUnitPsi = 431,
        kUebernehmen = 512, kBerechnen = 377, kWordUf = 647, kWordPsi10077 = 750, kWordPsi = 751,
        kVorlageUf = 747, kVorlagePsi10077 = 748, kVorlagePsi = 749,
    };

    CUFPSI(CKelDoc* doc, int spalte, int zeile, double letzterU, int modus);

    // Finds the constant-temperature cells on the two sides of the marked cell (sides A and B):
    // 0 row section, 1 column section, -1 none. Refreshes the material heat flows first.
    int FindeRandbedingungen();
    // Computes the section values and fills the controls.
    void OnInitDialog();
    // Reads the fields and solves for the quantity of the checked radio; false when a field does
    // not hold a number (the framework's message was shown). The result goes into its member and
    // into m_RoterText, shown in red over field m_RotesFeld.
    bool OnBerechnen();
    void OnRadioUObenLinks();
    void OnRadioUUntenRechts();
    void OnRadioPsi();
    // The last measured U into both U fields.
    void OnUebernehmen();

    const CUfPsiWerte& Werte() const { return m_Werte; }
    CKelDoc* m_pDoc;
    materials::DialogControls m_Controls;
    int m_RotesFeld = 0;
    std::string m_RoterText;

private:
    // The data exchange of the six fields, after the decimal-comma repair of the input fields.
    bool DoDataExchange();
    CUfPsiWerte m_Werte;
};

namespace evaluation {

// Commands 32900 and 32901: the picture "Uf.bmp", then the evaluation line through the marked
// cell. Returns the values to open the dialog with, or false (after a message where one is due)
// when there is nothing to evaluate. `view` may be null (no picture, no line).
struct UfPsiStart {
    int spalte = 0;
    int zeile = 0;
    double letzterU = 0.0;
};
bool UfPsiAuswerten(CKelDoc& doc, EvaluationView* view, UfPsiStart& start);

} // namespace evaluation
