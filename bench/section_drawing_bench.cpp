// Plain CAD sections as the section-generation module converts them for the 3D view: one outline
// cut into many lines (in drawing order, and shuffled with half of them drawn backwards), and many
// small square contours each holding a chamber, and nested squares. Ten times the pieces should
// take about ten times as long (the nested squares, where every contour lies in all larger ones,
// as long as counting those; their peak memory stays in proportion to the pieces).
#include "outside/advertisement/section_drawing.h"
#include "sectionview/model/tests/dxf_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

struct Piece {
    double x0, y0, x1, y1;
};

// A circle of n lines about 1 unit long.
std::vector<Piece> Outline(int n) {
    const double r = n / (2.0 * std::numbers::pi);
    std::vector<std::pair<double, double>> corners;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        corners.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    std::vector<Piece> pieces;
    for (int i = 0; i < n; ++i) {
        const auto [x0, y0] = corners[i];
        const auto [x1, y1] = corners[(i + 1) % n];
        pieces.push_back({x0, y0, x1, y1});
    }
    return pieces;
}

std::vector<Piece> Shuffled(std::vector<Piece> pieces) {
    std::mt19937 random(42);
    for (std::size_t i = pieces.size(); i > 1; --i)
        std::swap(pieces[i - 1], pieces[random() % i]);
    for (std::size_t i = 0; i < pieces.size(); i += 2)
        pieces[i] = {pieces[i].x1, pieces[i].y1, pieces[i].x0, pieces[i].y0};
    return pieces;
}

// n contours: squares of 10 on a grid, every one of the outer ones with a square chamber of 4.
std::vector<Piece> Squares(int n) {
    std::vector<Piece> pieces;
    const int side = static_cast<int>(std::ceil(std::sqrt(n / 2.0)));
    for (int k = 0; k < n / 2; ++k) {
        const double x = (k % side) * 20.0, y = (k / side) * 20.0;
        for (const double s : {10.0, 4.0}) {
            const double o = (10.0 - s) / 2.0;
            pieces.push_back({x + o, y + o, x + o + s, y + o});
            pieces.push_back({x + o + s, y + o, x + o + s, y + o + s});
            pieces.push_back({x + o + s, y + o + s, x + o, y + o + s});
            pieces.push_back({x + o, y + o + s, x + o, y + o});
        }
    }
    return pieces;
}

// n squares one inside the other, 1 apart.
std::vector<Piece> Nested(int n) {
    std::vector<Piece> pieces;
    for (int k = 0; k < n; ++k) {
        const double lo = -k - 1.0, hi = k + 1.0;
        pieces.push_back({lo, lo, hi, lo});
        pieces.push_back({hi, lo, hi, hi});
        pieces.push_back({hi, hi, lo, hi});
        pieces.push_back({lo, hi, lo, lo});
    }
    return pieces;
}

void Convert(benchmark::State& state, const std::vector<Piece>& pieces) {
    DxfText dxf;
    dxf.layers({"0"}).section("ENTITIES");
    for (const Piece& p : pieces)
        dxf.line("0", p.x0, p.y0, p.x1, p.y1);
    const std::string bytes = dxf.endsec().str();
    const dxf::ReadResult read = dxf::readDrawing(bytes);
    if (!read.ok()) {
        state.SkipWithError("the drawing is not read");
        return;
    }
    std::size_t contours = 0;
    for (auto _ : state) {
        const cutgen::SectionImage section = cutgen::MakeSectionImage(*read.drawing, bytes);
        contours = section.contours;
        benchmark::DoNotOptimize(section.image.data());
    }
    state.counters["contours"] = static_cast<double>(contours);
    // the process's peak so far: run one benchmark alone (--benchmark_filter) to read its own
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(pieces.size()));
}

void BM_OneOutline(benchmark::State& state) {
    Convert(state, Outline(static_cast<int>(state.range(0))));
}
void BM_OneOutlineShuffled(benchmark::State& state) {
    Convert(state, Shuffled(Outline(static_cast<int>(state.range(0)))));
}
void BM_SmallContours(benchmark::State& state) {
    Convert(state, Squares(static_cast<int>(state.range(0))));
}

void BM_NestedSquares(benchmark::State& state) {
    Convert(state, Nested(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_OneOutline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneOutlineShuffled)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallContours)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedSquares)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
