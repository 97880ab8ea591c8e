// The frame value after the old DIN (window 194 "Kr (alte DIN)", CRAHMENKWERT): from the total
// heat flow of a calculation with a panel of known U in place of the glazing, the panel's share is
// taken off, the rest divided by the mean surface-temperature difference of the profile, and the
// surface resistances added back in proportion to the developed surface lengths:
//     Q_R = Q_ges − U_p · l_p · ΔT_L · 0.001,  1/Λ_R = ΔT_R · l_R · 0.001 / Q_R,
//     k_R = 1 / (l_R / A_i · R_si + l_R / A_a · R_se + 1/Λ_R)      (lengths in mm).
// The 26 values persist in g_RahmenKWertWerte (saved with the project).
#pragma once

#include <string>

#include "thermal/materials/dialog_controls.h"

class CKelDoc;

class CRAHMENKWERT {
public:
    enum Control {
        kQges = 446, kProjekt = 464, kUp = 447, kTLi = 448, kTLa = 449, kLp = 450, kTi1 = 451, kTi2 = 452,
        kTi3 = 453, kLi1 = 466, kLi2 = 467, kLi3 = 468, kTa1 = 454, kTa2 = 455, kTa3 = 456, kLa1 = 469,
        kLa2 = 470, kLa3 = 471, kLR = 457, kAi = 472, kRsi = 461, kAa = 473, kRse = 462, kQR = 458,
        kDTR = 460, kLambdaR = 459, kKR = 463, kDTL = 518, kBerechnen = 465, kExport = 551,
    };
    // The fields in the order of g_RahmenKWertWerte.
    static constexpr int kFelder[26] = {kKR,  kDTR, kLambdaR, kQR,  kAi,  kAa,  kLi3, kLa3, kLi2,
                                        kLa2, kLi1, kLa1,     kTi3, kTa3, kTi2, kTa2, kTi1, kTa1,
                                        kLR,  kUp,  kLp,      kRsi, kRse, kTLi, kTLa, kQges};

    // Takes the values from g_RahmenKWertWerte; a surface resistance of 0 becomes 0.13 / 0.04.
    explicit CRAHMENKWERT(CKelDoc* doc);
    void OnInitDialog();
    // False after a message (a field not a number, or the ordering checks); else the results.
    bool OnBerechnen();
    // The report into the chosen file (".txt" appended when it has no extension); false after
    // a message when it cannot be created or a field is not a number.
    bool OnExport(std::string pfad);
    // Reads the fields and stores the 26 values; false when a field is not a number.
    bool OnOK();

    // The values in the order of g_RahmenKWertWerte.
    double m_Werte[26] = {};
    double& Wert(int control);
    std::string m_Projekt;
    CKelDoc* m_pDoc;
    materials::DialogControls m_Controls;

private:
    bool DoDataExchange();
    void SchreibeFelder();
};
