// The seven validation examples of EN ISO 10077-2 shipped under "Beispiele\": their sections as
// painted shapes, and the figures an evaluation is checked against.
//
// Coordinates are millimetres with x in the window plane (0 at the adiabatic wall-side edge) and
// y through the depth (0 at the outermost exterior face, the interior at larger y). A section is
// built on a grid whose lines pass through every shape corner, refined to at most 1 mm cells
// near the frame; a cell takes the material of the last shape that holds its centre. Interior
// ends up at the top of the view.
//
// D.2, D.4 and the glazed D.4 (the standard's D.10) are known completely and built exactly. For
// D.1 and D.3 only part sizes are public: their sections are put together from those sizes and
// say so in their label. Every label also names the cavity rule (the option RechnenAlt) that the
// example is meant to be calculated under: the one under which the reference values hold.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "thermal/data/section_builder.h"

class CKelDoc;

namespace shipped {

struct Example {
    int number;                // 1 … 7, as the example menu counts
    std::string fileName;      // below the program folder, Windows spelling
    std::string label;         // the project's info label
    bool exact;                // false: put together from published sizes, no reference to compare with
    int cavityRule;            // the value of RechnenAlt the reference values hold under
    double width, height;      // section size (the grid adds 5 mm air above and below)
    std::vector<Shape> shapes; // painted in order; the first fills the whole grid
    // Figures of the evaluation: frame width bf, visible panel or glazing width bp, panel
    // thickness dp (0 for glazing), reference L2D, reference Uf or psi with their tolerance.
    double bf, bp, dp;
    double l2dRef;
    double resultRef, resultTol; // Uf (panel) or psi (glazing)
    // Glazing: the example of the same frame with a panel, whose Uf psi is taken with; 0 when none.
    int panelExample = 0;
};

// Ug of the glazing 4-20-4 with the normal surface resistances, as the reference psi takes it.
constexpr double kGlazingU = 1.3;

const std::vector<Example>& ValidationExamples();

// The text the main frame shows for a cavity rule ("10077-2" for 1, "10077-2 (2004)" for 0).
const char* CavityRuleText(int rechnenAlt);

// The cavity rule a label names (0 or 1); -1 when it names none.
int CavityRuleOfLabel(const std::string& label);

// Builds the example as the current document (grid, project materials copied from the database
// list g_DatabaseMaterials, cells, label). False when a material is missing from the list.
bool BuildExample(const Example& e, CKelDoc& doc);

// Up of the panel with the normal surface resistances, as the reference values use it.
double PanelU(double dpMM);

// The example by its file name (the name part compared without regard to case); null when none.
const Example* FindExample(const std::string& path);

// Uf of a calculated panel example by the program's 10077-2 evaluation (CUFPSI): the section is
// cut at the frame width bf through the panel, and L2D = Uf bf + Up bp is solved for Uf. False
// when the example has no panel or the cut finds no air on both sides.
bool EvaluateUf(const Example& e, CKelDoc& doc, double& l2d, double& uf);

// psi of a calculated glazing example by the program's 10077-2 evaluation (CUFPSI): the section is
// cut at the frame width bf through the glazing, and L2D = Uf bf + Ug bg + psi is solved for psi
// with the given Uf of the frame and kGlazingU. False when the example has no glazing or the cut
// finds no air on both sides.
bool EvaluatePsi(const Example& e, CKelDoc& doc, double uf, double& l2d, double& psi);

} // namespace shipped
