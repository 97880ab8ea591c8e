// The example sections and the figures they are checked against.
#include "thermal/data/validation_examples.h"

#include <cmath>
#include <memory>

#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/data/shipped_materials.h"
#include "thermal/evaluation/uf_psi.h"
#include "thermal/materials/material_access.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

namespace shipped {
namespace {

// Used both for the air shapes of the frames and for the border that BuildExample passes on. The
// two must agree, or the outer rows would have no shape over them and stay undefined.
constexpr double kAirBorder = 5.0; // mm of air beyond the outermost faces
// These names must match the records of DatabaseMaterials letter for letter, as materials are
// looked up by name.
constexpr const char* kWood = "Weichholz";
constexpr const char* kEpdm = "EPDM";
constexpr const char* kPanel = "Daemmplatte 0,035";
constexpr const char* kAlu = "Aluminium (Legierung)";
constexpr const char* kGlass = "Glas (Kalk-Natron)";

// A free polygon, where R gives a rectangle. The corners follow the outline in either direction,
// and the last one joins the first by itself.
Shape P(const char* material, std::vector<std::pair<double, double>> corners) {
    return {material, std::move(corners)};
}

// The D.4 frame with the air around it; the panel or glazing follows.
std::vector<Shape> D4Frame() {
    // The order matters, as later shapes cover earlier ones: exterior air over the whole section,
    // then interior air, the wood, and last the gaskets and cavities cut into it. The strips with
    // 0.20 are as wide as the step beside them, 17 mm (9 to 26) for the step from 66 to 83, but
    // only 30 mm beside the 37 mm step at x 110.
    return {
        R(kAussen, 0, -kAirBorder, 300, 83 + kAirBorder),
        // interior air, the reduced resistance at corners and next to the frame
        R(kInnen13, 0, 66, 9, 83 + kAirBorder),
        R(kInnen20, 9, 66, 26, 83 + kAirBorder),
        R(kInnen13, 26, 83, 110, 83 + kAirBorder),
        R(kInnen20, 110, 46, 140, 83 + kAirBorder),
        R(kInnen13, 140, 46, 300, 83 + kAirBorder),
        P(kWood, {{0, 0}, {0, 66}, {26, 66}, {26, 83}, {110, 83}, {110, 46}, {300, 46}, {300, 18}, {110, 18}, {110, 0}}),
        R(kEpdm, 26, 66, 42, 69),
        R(kEpdm, 48, 15, 63, 18),
        R(kEpdm, 95, 46, 110, 49),
        R(kEpdm, 95, 15, 110, 18),
        R(kHohlraum, 42, 15, 48, 69),
        R(kHohlraum, 90, 15, 95, 49),
        R(kHohlraumBelueftet, 63, 0, 68, 18),
    };
}

// The panel goes on last because the wood outline also fills y 18 to 46 out to x 300. It starts at
// 95, which is 15 mm inside the frame edge at 110, and is 28 mm thick.
std::vector<Shape> D4Panel() {
    std::vector<Shape> s = D4Frame();
    s.push_back(R(kPanel, 95, 18, 300, 46));
    return s;
}

// The edge seal is painted over the gas. The desiccant leaves 0.5 mm of the aluminium spacer
// standing all round, and the polyamide then replaces most of its left wall. These half
// millimetres become grid lines of their own.
std::vector<Shape> D4Glazing() {
    std::vector<Shape> s = D4Frame();
    s.push_back(R(kGlass, 95, 18, 300, 22));
    s.push_back(R(kGlass, 95, 42, 300, 46));
    s.push_back(R("Gas aequivalent 0,034", 95, 22, 300, 42));
    s.push_back(R("Polysulfid", 95, 22, 98, 42));
    s.push_back(R(kAlu, 98, 22, 108, 42));
    s.push_back(R("Trockenmittel (Kieselgel)", 98.5, 22.5, 107.5, 41.5));
    s.push_back(R("Polyamid", 98, 23, 98.5, 41));
    return s;
}

// The aluminium is laid down as one large body, then wood, panel and cavities cover it, and what
// remains is the shell. The cavity from y 2 to 8, for example, leaves a 2 mm sheet at the exterior
// face. Moving the aluminium further down the list would bury the parts inside it.
std::vector<Shape> D2() {
    return {
        R(kAussen, 0, -kAirBorder, 300, 119 + kAirBorder),
        R(kInnen13, 0, 100, 28, 119 + kAirBorder),
        R(kInnen20, 28, 100, 47, 119 + kAirBorder),
        R(kInnen13, 47, 119, 110, 119 + kAirBorder),
        R(kInnen20, 110, 100, 129, 119 + kAirBorder),
        R(kInnen13, 129, 100, 300, 119 + kAirBorder),
        P(kAlu, {{0, 0}, {0, 100}, {47, 100}, {47, 119}, {110, 119}, {110, 100}, {300, 100}, {300, 42}, {110, 42},
                 {110, 28}, {90, 28}, {90, 0}}),
        P(kWood, {{0, 8}, {0, 100}, {59, 100}, {59, 26}, {76, 26}, {76, 8}}),
        P(kWood, {{47, 103}, {47, 119}, {110, 119}, {110, 103}, {90, 103}, {90, 77}, {110, 77}, {110, 65}, {63, 65},
                  {63, 103}}),
        R(kEpdm, 47, 100, 59, 103),
        R(kEpdm, 95, 100, 110, 103),
        R(kEpdm, 95, 77, 110, 80),
        P(kPanel, {{95, 80}, {95, 100}, {300, 100}, {300, 42}, {110, 42}, {110, 80}}),
        R(kHohlraum, 0, 2, 76, 8),
        R(kHohlraum, 78, 2, 88, 24),
        P(kHohlraum, {{78, 30}, {78, 57}, {95, 57}, {95, 40}, {108, 40}, {108, 30}}),
        P(kHohlraum, {{97, 42}, {97, 57}, {108, 57}, {108, 50}, {110, 50}, {110, 42}}),
        R(kHohlraum, 90, 77, 95, 103),
        P(kHohlraum, {{59, 26}, {59, 103}, {63, 103}, {63, 65}, {110, 65}, {110, 59}, {76, 59}, {76, 28}, {90, 28},
                      {90, 26}}),
    };
}

// Aluminium frame with a polyamide thermal break: depth 63, bf 110, panel 28 thick at 10 … 38
// and 15 inserted; the chambers and the three polyamide bars are placed from the public sizes.
std::vector<Shape> D1Frame() {
    // Profiles are painted solid and hollowed out by the cavity that follows, so the exterior one
    // keeps 2 mm walls. Beyond x 110, y 10 to 38 still holds exterior air until WithPanel or
    // WithGlazing fills it.
    const char* pa = "Polyamid 6.6 + 25% Glasfaser";
    return {
        R(kAussen, 0, -kAirBorder, 300, 63 + kAirBorder),
        R(kInnen13, 0, 63, 85, 63 + kAirBorder),
        R(kInnen20, 85, 63, 110, 63 + kAirBorder),
        R(kInnen20, 110, 38, 135, 63 + kAirBorder),
        R(kInnen13, 135, 38, 300, 63 + kAirBorder),
        // exterior profile (y 0 … 10), interior profile (38 … 63), thermal break zone between
        R(kAlu, 0, 0, 110, 10),
        R(kHohlraum, 2, 2, 108, 8),
        R(kAlu, 0, 38, 110, 63),
        R(kHohlraum, 2, 40, 40, 61),
        R(kHohlraum, 42, 40, 108, 61),
        R(pa, 0, 10, 4, 38),
        R(kHohlraum, 4, 10, 45, 38),
        R(pa, 45, 10, 49, 38),
        R(kHohlraum, 49, 10, 91, 38),
        R(pa, 91, 10, 95, 38),
        R(kEpdm, 95, 10, 110, 12),
        R(kEpdm, 95, 36, 110, 38),
    };
}

// Must be applied to a finished frame, since the panel has to cover what the frame painted there.
// It runs to x 300, the width of all the examples.
std::vector<Shape> WithPanel(std::vector<Shape> s, double x1, double y1, double y2) {
    s.push_back(R(kPanel, x1, y1, 300, y2));
    return s;
}

// Glazing 4-20-4 in place of a panel of 28 mm, as in the glazed D.4.
std::vector<Shape> WithGlazing(std::vector<Shape> s, double x1, double y1) {
    // With y1 = 10 the panes lie at 10 to 14 and 34 to 38 and the gas at 14 to 34. Seal, spacer
    // and desiccant follow the gas because they replace its first 13 mm.
    s.push_back(R(kGlass, x1, y1, 300, y1 + 4));
    s.push_back(R(kGlass, x1, y1 + 24, 300, y1 + 28));
    s.push_back(R("Gas aequivalent 0,034", x1, y1 + 4, 300, y1 + 24));
    s.push_back(R("Polysulfid", x1, y1 + 4, x1 + 3, y1 + 24));
    s.push_back(R(kAlu, x1 + 3, y1 + 4, x1 + 13, y1 + 24));
    s.push_back(R("Trockenmittel (Kieselgel)", x1 + 3.5, y1 + 4.5, x1 + 12.5, y1 + 23.5));
    return s;
}

// PVC frame with steel reinforcement: depth 83, bf 110, panel 28 thick at 30 … 58; chambers,
// steel and gaskets placed from the public sizes.
std::vector<Shape> D3Frame() {
    // The reinforcement is a hollow tube made in three layers: a cavity, the steel 3 mm or 2 mm
    // inside it, and a second cavity that leaves 2 mm of steel.
    const char* pvc = "PVC hart";
    const char* steel = "Stahl";
    return {
        R(kAussen, 0, -kAirBorder, 300, 83 + kAirBorder),
        R(kInnen13, 0, 83, 85, 83 + kAirBorder),
        R(kInnen20, 85, 83, 110, 83 + kAirBorder),
        R(kInnen20, 110, 58, 135, 83 + kAirBorder),
        R(kInnen13, 135, 58, 300, 83 + kAirBorder),
        P(pvc, {{0, 0}, {0, 83}, {110, 83}, {110, 58}, {300, 58}, {300, 30}, {110, 30}, {110, 0}}),
        R(kHohlraum, 3, 3, 25, 30),
        R(kHohlraum, 28, 3, 92, 27),
        R(kHohlraum, 3, 33, 25, 80),
        R(kHohlraum, 28, 30, 92, 55),
        R(steel, 31, 33, 89, 53),
        R(kHohlraum, 33, 35, 87, 51),
        R(kHohlraum, 28, 58, 92, 80),
        R(kHohlraum, 92, 30, 95, 58),
        R(kEpdm, 95, 27, 110, 30),
        R(kEpdm, 95, 58, 110, 61),
    };
}

// short enough that the whole label, with its rule at the end, stays readable in the window
const char* kApprox = " - Geometrie angenähert";
// ValidationExamples writes this before the rule and CavityRuleOfLabel searches for it, so the
// rule text has to stay the last thing in a label.
const char* kRulePrefix = " - Hohlraumalgorithmus: ";

// D.2 meets its reference only under the rule of the standard's own edition; the other exact
// examples meet theirs under both, and all are labelled with the one rule.
constexpr int kReferenceRule = 0;

} // namespace

// Compares file names only, without regard to folder or case. The pointer refers to the static
// list and stays valid; it is null when no example has that name.
const Example* FindExample(const std::string& path) {
    for (const Example& e : ValidationExamples())
        if (platform::fileNamesEqualNoCase(GetDateiname(e.fileName), GetDateiname(path))) return &e;
    return nullptr;
}

namespace {

// The evaluation dialog on the first cell of the material (from the top) in the column just right
// of the frame width, with its section found; false when there is none.
bool CutAtFrameWidth(const Example& e, CKelDoc& doc, const char* material, int modus, std::unique_ptr<CUFPSI>& dlg) {
    // One hundredth of a millimetre past the frame edge picks the cell to its right: bf 110 gives
    // 11001, just beyond the grid line at 11000.
    const int column = doc.m_SpaltenKoord.FindeZelle(static_cast<int>(std::lround(e.bf * 100.0)) + 1);
    const int rows = doc.m_ZeilenKoord.GetZellenAnzahl();
    const int k = materials::FindName(g_ProjectMaterials, material);
    if (column < 0 || k < 0) return false;
    const int number = g_ProjectMaterials.GetAt(k)->m_Nummer;
    int row = -1;
    // Stops at the first match. As the examples show the interior at the top, this is the
    // innermost cell of the material, in a glazed section the inner pane.
    for (int i = 0; i < rows && row < 0; ++i)
        if (g_CellMaterial[i][column] == number) row = i;
    if (row < 0) return false;
    dlg = std::make_unique<CUFPSI>(&doc, column, row, 0.0, modus);
    dlg->OnInitDialog();
    return dlg->Werte().schnitt == 1;
}

} // namespace

// Needs the document to hold this example with its heat run done. Glazed examples (dp 0) are
// refused, and l2d and uf are written only on success.
bool EvaluateUf(const Example& e, CKelDoc& doc, double& l2d, double& uf) {
    std::unique_ptr<CUFPSI> dlg;
    if (e.dp <= 0 || !CutAtFrameWidth(e, doc, kPanel, 1, dlg)) return false;
    dlg->OnRadioUObenLinks();
    // The panel's U-value is entered as text, as a user would type it, and so keeps six decimals:
    // 28 mm gives 1.030928. It must be in place before OnBerechnen, which yields the frame's value
    // as U1.
    dlg->m_Controls[CUFPSI::kU2].text = platform::formatC("%.6f", PanelU(e.dp));
    if (!dlg->OnBerechnen()) return false;
    l2d = dlg->Werte().L2D();
    uf = dlg->Werte().U1;
    return true;
}

// The counterpart for glazed sections, where both U-values are given and psi is the unknown. The
// uf passed in belongs to the same frame with a panel, the example that panelExample points to.
bool EvaluatePsi(const Example& e, CKelDoc& doc, double uf, double& l2d, double& psi) {
    std::unique_ptr<CUFPSI> dlg;
    if (e.dp > 0 || !CutAtFrameWidth(e, doc, kGlass, 2, dlg)) return false;
    dlg->OnRadioPsi();
    dlg->m_Controls[CUFPSI::kU1].text = platform::formatC("%.6f", uf);
    dlg->m_Controls[CUFPSI::kU2].text = platform::formatC("%.6f", kGlazingU);
    if (!dlg->OnBerechnen()) return false;
    l2d = dlg->Werte().L2D();
    psi = dlg->Werte().psi;
    return true;
}

// Every value other than 1 gives the 2004 text. The first text is the beginning of the second, so
// a reader must compare the whole text and not just its start.
const char* CavityRuleText(int rechnenAlt) {
    return rechnenAlt == 1 ? "10077-2" : "10077-2 (2004)";
}

// Takes the last occurrence of the prefix and compares everything after it. A label ending in
// "10077-2 (2004)" gives 0; one without the prefix, or with anything added after the rule, gives
// -1.
int CavityRuleOfLabel(const std::string& label) {
    const std::size_t at = label.rfind(kRulePrefix);
    if (at == std::string::npos) return -1;
    const std::string rule = label.substr(at + std::string(kRulePrefix).size());
    for (int r : {0, 1})
        if (rule == CavityRuleText(r)) return r;
    return -1;
}

double PanelU(double dpMM) {
    return 1.0 / (0.13 + dpMM / 1000.0 / 0.035 + 0.04);
}

// Built on the first call and kept for the life of the program, so references and pointers into it
// stay valid.
const std::vector<Example>& ValidationExamples() {
    static const std::vector<Example> examples = [] {
        std::vector<Example> v;
        // The last three figures are the reference L2D, the reference result and its tolerance.
        // The result is Uf for a panel and psi for glazing.
        const auto add = [&](int n, const char* name, std::string label, bool exact, double w, double h,
                             std::vector<Shape> shapes, double bf, double bp, double dp, double l2d, double ref,
                             double tol) {
            label += kRulePrefix;
            label += CavityRuleText(kReferenceRule);
            v.push_back(Example{n, name, std::move(label), exact, kReferenceRule, w, h,
                                std::move(shapes), bf, bp, dp, l2d, ref, tol});
        };
        // The numbers must run in the order of these calls, because the panel links below use
        // number - 1 as the index. The figures fit together: (0.550 - 1.031 * 0.190) / 0.110 gives
        // 3.22.
        add(1, g_strBeispielD1Alu, std::string("EN ISO 10077-2 D.1 Aluminium mit Paneel") + kApprox, false, 300, 63,
            WithPanel(D1Frame(), 95, 10, 38), 110, 190, 28, 0.550, 3.22, 0.06);
        // The zeros after bp mean no panel and no reference figures. The test compares exact
        // examples only, so they are not used as targets there.
        add(2, g_strBeispielD1AluGlas, std::string("EN ISO 10077-2 D.1 Aluminium mit Verglasung 4-20-4") + kApprox,
            false, 300, 63, WithGlazing(D1Frame(), 95, 10), 110, 190, 0, 0, 0, 0);
        add(3, g_strBeispielD2HolzAlu, "EN ISO 10077-2 D.2 Holz-Aluminium mit Paneel - Geometrie exakt", true, 300,
            119, D2(), 110, 190, 58, 0.263, 1.44, 0.03);
        add(4, g_strBeispielD3PVC, std::string("EN ISO 10077-2 D.3 PVC mit Stahlarmierung und Paneel") + kApprox, false,
            300, 83, WithPanel(D3Frame(), 95, 30, 58), 110, 190, 28, 0.424, 2.07, 0.06);
        add(5, g_strBeispielD3PVCGlas, std::string("EN ISO 10077-2 D.3 PVC mit Verglasung 4-20-4") + kApprox, false,
            300, 83, WithGlazing(D3Frame(), 95, 30), 110, 190, 0, 0, 0, 0);
        // Has to come before the glazed D.4, since the test carries the Uf found here over to that
        // example.
        add(6, g_strBeispielD4Holz, "EN ISO 10077-2 D.4 Weichholz mit Paneel - Geometrie exakt", true, 300, 83,
            D4Panel(), 110, 190, 28, 0.346, 1.36, 0.01);
        // The psi follows from the figures in W/(mK): 0.481 - 1.36 * 0.110 - 1.3 * 0.190 = 0.084.
        add(7, g_strBeispielD4HolzGlas, "EN ISO 10077-2 D.10 Weichholz mit Verglasung 4-20-4 - Geometrie exakt", true,
            300, 83, D4Glazing(), 110, 190, 0, 0.481, 0.084, 0.004);
        // each glazing example with the panel example of its frame
        for (const auto& [glazed, panel] : {std::pair{2, 1}, std::pair{5, 4}, std::pair{7, 6}})
            v[glazed - 1].panelExample = panel;
        return v;
    }();
    return examples;
}

// The values fill Section by position, so they depend on the order of its fields; the two flags
// are interiorAtTop and refine. The database list must be loaded beforehand, or the result is
// false.
bool BuildExample(const Example& e, CKelDoc& doc) {
    return BuildSection({e.width, e.height, kAirBorder, true, true, e.shapes, e.label}, doc);
}

} // namespace shipped
