// Reading a drawing of 29000 LINE entities on four layers into a new project: 400 of them
// horizontal or vertical (they make grid lines), the rest diagonal, every coordinate with a decimal
// comma, and CR LF line ends as most CAD programs write them.
#include "thermal/files/dxf_exchange.h"
#include "thermal/files/tests/empty_drawing.h"
#include "thermal/files/tests/fuzz_document.h"
#include "thermal/model/EditUtilities.h"

#include "platform/numbers.h"

#include <benchmark/benchmark.h>

namespace {

std::string drawing()
{
    std::string s = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    const char* layers[] = {"RAHMEN", "GLAS", "DICHTUNG", "Hilfslinien"};
    auto coord = [](double v) {
        std::string t = platform::formatC("%.3f", v);
        t[t.find('.')] = ',';
        return t;
    };
    for (int i = 0; i < 29000; ++i) {
        double x1 = (i % 997) * 0.7, y1 = (i % 991) * 0.3, x2 = x1 + 5.5, y2 = y1 + 2.25;
        if (i % 145 == 0) x2 = x1;            // vertical
        else if (i % 145 == 1) y2 = y1;       // horizontal
        s += "  0\r\nLINE\r\n  5\r\n" + std::to_string(i) + "\r\n  8\r\n" + layers[i % 4] + "\r\n 62\r\n     7\r\n";
        s += " 10\r\n" + coord(x1) + "\r\n 20\r\n" + coord(y1) + "\r\n 30\r\n0,0\r\n";
        s += " 11\r\n" + coord(x2) + "\r\n 21\r\n" + coord(y2) + "\r\n 31\r\n0,0\r\n";
    }
    return s + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

void BM_DxfImport(benchmark::State& state)
{
    CKelDoc& doc = tarnix::files::fuzzing::fuzzDocument();
    const std::string bytes = drawing();
    CHeadlessStatusFensterHost fenster;
    SetStatusFensterHost(&fenster);
    for (auto _ : state) {
        tarnix::files::fuzzing::ClearDrawing(doc);
        fenster.m_Fenster.clear();
        const auto r = tarnix::files::ImportDxf(doc, bytes, false, true);
        benchmark::DoNotOptimize(r.linien);
    }
    SetStatusFensterHost(nullptr);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond);

} // namespace
