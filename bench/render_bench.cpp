#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/view_renderer.h"

namespace {

// 999 x 999 cells of 1 mm: air at 20 degC on the left, -10 on the right, a solid between with a
// curved temperature field; the whole project fitted into a 1200 x 1050 view.
struct BigProject {
    BigProject() : p(std::vector<double>(999, 1.0), std::vector<double>(999, 1.0)) {
        const int in = p.Air("Luft, innen", 0.13, 20.0), wall = p.Solid("Wand", 1.0),
                  out = p.Air("Luft, außen", 0.04, -10.0);
        p.Paint(0, 0, 998, 0, in);
        p.Paint(0, 1, 998, 997, wall);
        p.Paint(0, 998, 998, 998, out);
        for (int r = 0; r < 999; ++r)
            for (int c = 1; c < 998; ++c)
                g_CellTemperature[r][c] = 20.0 - 30.0 * c / 998.0 + 3.0 * std::sin(r * 0.01);
        g_pDoc = &p.doc;
        g_viewOriginX = g_viewOriginY = g_firstColumn = g_firstRow = 0;
        g_zoomPercent = 100; // 1 mm per pixel
        g_showMaterialFields = 0;
        g_showTemperatureFields = 1;
        g_showIsotherms = 1;
        g_showOutline = 1;
        g_tempFlag = 1;
        g_isoFlag = 1; // 5 degC steps over the range
    }
    testing_support::Project p;
};

void BM_RedrawTemperatureFieldsAndIsotherms(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "render_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    static BigProject project;
    CViewRenderer renderer(project.p.doc);
    renderer.SetClientSize(1200, 1050);
    for (auto _ : state) {
        QImage image = renderer.RenderImage();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["levels"] = renderer.LastIsothermLevels();
}
BENCHMARK(BM_RedrawTemperatureFieldsAndIsotherms)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
