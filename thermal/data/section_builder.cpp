// The grid of a painted section and its cells.
#include "thermal/data/section_builder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "thermal/materials/material_access.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/ui/edit/cell_fill.h"

namespace shipped {
namespace {

// Even-odd test: each edge that crosses the height y to the right of x flips the result. An edge
// counts when exactly one end lies above y, so a shared corner is not counted twice and a
// horizontal edge never reaches the division.
bool Inside(const Shape& s, double x, double y) {
    bool in = false;
    const auto& c = s.corners;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        if ((c[i].second > y) != (c[j].second > y) &&
            x < (c[j].first - c[i].first) * (y - c[i].second) / (c[j].second - c[i].second) + c[i].first)
            in = !in;
    }
    return in;
}

} // namespace

// On false the project materials have already been cleared and the document already has the new
// grid, but no cell has been painted.
bool BuildSection(const Section& e, CKelDoc& doc) {
    g_ProjectMaterials.RemoveAll();
    doc.OnNewDocument();
    // all in 1/100 mm; grid y 0 is the top of the view
    const double top = e.interiorAtTop ? e.height + e.border : e.border;
    const double dir = e.interiorAtTop ? -1.0 : 1.0;
    const auto gx = [](double x) { return static_cast<int>(std::lround(x * 100.0)); };
    const auto gy = [&](double y) { return static_cast<int>(std::lround((top + dir * y) * 100.0)); };
    std::set<int> xs{0, gx(e.width)}, ys{gy(e.height + e.border), gy(-e.border)};
    for (const Shape& s : e.shapes)
        for (const auto& [x, y] : s.corners) {
            xs.insert(gx(std::clamp(x, 0.0, e.width)));
            ys.insert(gy(std::clamp(y, -e.border, e.height + e.border)));
        }
    if (e.refine) {
        // Works on a copy of the lines because it inserts while it walks. The interval count is
        // rounded up: 0 to 250 with step 100 gives 3 parts, with new lines at 83 and 167. The step
        // comes from the left end of each interval.
        const auto refine = [](std::set<int>& lines, auto maxStep) {
            std::vector<int> v(lines.begin(), lines.end());
            for (std::size_t i = 0; i + 1 < v.size(); ++i) {
                const int a = v[i], b = v[i + 1];
                const int step = maxStep(a);
                const int n = (b - a + step - 1) / step;
                for (int k = 1; k < n; ++k) lines.insert(a + static_cast<int>(std::lround((b - a) * double(k) / n)));
            }
        };
        refine(xs, [](int x) { return x < 15000 ? 100 : 500; });
        refine(ys, [](int) { return 100; });
    }
    for (int x : xs)
        if (x > 0) doc.m_SpaltenKoord.AddSortiert(x);
    for (int y : ys)
        if (y > 0) doc.m_ZeilenKoord.AddSortiert(y);

    // project materials in the order of first use, copied from the database list
    for (const Shape& s : e.shapes)
        if (!materials::ContainsName(g_ProjectMaterials, s.material) &&
            cell_edit::CopyMaterialFromDatabase(doc, nullptr, s.material) != 1)
            return false;

    const int nC = doc.m_SpaltenKoord.GetZellenAnzahl();
    const int nR = doc.m_ZeilenKoord.GetZellenAnzahl();
    // Undoes gy for the row centre: dividing the sum by 200 averages the two lines and turns
    // hundredths into mm.
    for (int i = 0; i < nR; ++i) {
        const double yc =
            ((doc.m_ZeilenKoord.GetKoordAt(i) + doc.m_ZeilenKoord.GetKoordAt(i + 1)) / 200.0 - top) * dir;
        for (int j = 0; j < nC; ++j) {
            const double xc = (doc.m_SpaltenKoord.GetKoordAt(j) + doc.m_SpaltenKoord.GetKoordAt(j + 1)) / 200.0;
            const Shape* hit = nullptr;
            for (const Shape& s : e.shapes)
                if (Inside(s, xc, yc)) hit = &s;
            const int k = hit ? materials::FindName(g_ProjectMaterials, hit->material) : -1;
            const CMATERIAL* m = k >= 0 ? g_ProjectMaterials.GetAt(k) : nullptr;
            // Cells store the material's number, not its list index k.
            g_CellMaterial[i][j] = m ? m->m_Nummer : 0;
            g_CellTemperature[i][j] = m ? m->m_Temperatur.m_Wert : 0.0;
            g_CellHeatSource[i][j] = 0.0;
        }
    }
    if (!e.label.empty())
        doc.m_Texte.AddText(0, 0, 0, 0, 1, 0, e.label, 0, doc.m_pLogFontBeschriftung.get(), 0, 0, 0.0, "");
    return true;
}

} // namespace shipped
