// Uf and psi after EN ISO 10077-2 from two calculations of one section: the glazing replaced by
// the insulation panel "Paneel 10077" (the system with panel) and, for psi, the glazed section
// itself (the system with glass):
//     L2D = Q / dT,  bf = L_total - b1 - b2,
//     Uf  = (L2D_panel - b1 · Up1 - b2 · Up2) / bf,
//     psi = L2D_glass - b1 · Ug1 - b2 · Ug2 - bf · Uf,
// index 1 and 2 the first and second glazing region, b their exposed lengths.
//
// The system with panel is built and calculated on a private copy: the user's project, its path,
// its modified flag and selection are put back afterwards, and the moisture setting too. The panel
// system is kept beside the project as <name>_paneel.f2d (never over the project itself).
//
// Also here: "Trennen von Hohlräumen <= 2mm (10077)", which gives cavity cells in runs of at most
// 2 mm the material "Luft 10077-2 (<=2mm)".
#pragma once

#include <string>

#include "thermal/materials/dialog_controls.h"

class CKelDoc;

namespace evaluation {
class EvaluationView;
}

// The values of the automatic evaluation (the report code takes them from here).
struct CUfPsiAutoWerte {
    double dT = 0.0;
    double L2DPaneel = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double QPaneel = 0.0;
    double Up1 = 0.0;
    double Up2 = 0.0;
    double LGesamt = 0.0;
    double bf = 0.0;
    double Ug1 = 0.0;
    double Ug2 = 0.0;
    double psi = 0.0;
    double Uf = 0.0;
    double QGlas = 0.0;
    double L2DGlas = 0.0;
    // Middle cells of the exposed parts of the two regions, and the heat-flow direction
    // (1 along the columns, 2 along the rows).
    int spalte1 = 0, zeile1 = 0, spalte2 = 0, zeile2 = 0;
    int richtung = 0;
};

// Logic of dialog 325 "Uf, Psi  (EN10077) auto".
class CUfpsi_auto {
public:
    enum Control {
        kDT = 730, kL2DPaneel = 738, kB1 = 599, kB2 = 600, kQPaneel = 737, kUp1 = 601, kUp2 = 602,
        kLGesamt = 604, kBf = 606, kUg1 = 607, kUg2 = 608, kPsi = 382, kUf = 603, kQGlas = 739,
        kL2DGlas = 740, kBerechnen = 729, kWordUf = 647, kWordPsi = 751, kGruppeGlas = 743,
        kVorlageUf = 747, kVorlagePsi = 749,
    };
    // The glass part that a Uf run hides.
    static constexpr int kGlasTeil[] = {731, 732, 733, 734, 735, 736, 741, 742, 743, 752, 739, 740, 607, 608, 382};

    CUfpsi_auto(CKelDoc* doc, const CUfPsiAutoWerte& werte);

    // Writes the members into the fields, hides the glass part of a Uf run, then computes twice
    // (the second pass takes the values as the first one showed them).
    void OnInitDialog();
    // Reads the fields with their range checks; false after a message (a field out of range or
    // no number, or dT not above 0). Then L2D, bf, Uf and psi, and the fields rewritten.
    bool OnBerechnen();

    const CUfPsiAutoWerte& Werte() const { return m_Werte; }
    CKelDoc* m_pDoc;
    materials::DialogControls m_Controls;

private:
    bool DoDataExchange();
    void SchreibeFelder();
    CUfPsiAutoWerte m_Werte;
};

namespace evaluation {

// Names of the two materials the evaluation adds when the project lacks them.
inline constexpr const char* kPaneelName = "Paneel 10077";
inline constexpr const char* kLuftKleinName = "Luft 10077-2 (<=2mm)";

// The number of the project material of that name, added with its fixed values when missing;
// -4 when none could be added (no free material number).
int PaneelMaterial(CKelDoc& doc);
int LuftKleinMaterial(CKelDoc& doc);

// The file the system with panel is kept in: the project's folder and stem + "_paneel.f2d",
// whatever the extension and its case; empty for a project without a path.
std::string PaneelDateiname(const std::string& projektPfad);

// Commands 33080 (mode 1, Uf) and 33085 (mode 2, psi). 1 with the values when the dialog is due,
// 0 otherwise (the reason was reported).
int AutoUfPsi10077(CKelDoc& doc, EvaluationView& view, int modus, CUfPsiAutoWerte& werte);

// Command 33077. False, after a message and with the grid unchanged, when the cavity material
// could not be found or added.
bool SplitSmallCavities(CKelDoc& doc);

} // namespace evaluation
