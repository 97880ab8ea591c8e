// Ellipses and splines as chords: every point on the curve, no chord farther from it than the
// tolerance, and data that describes no curve refused.
#include "outside/dxfreader/curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
using dxf::Vec3;

// Works in x and y only; z is ignored. The foot of the perpendicular is clamped to the segment,
// and a segment of zero length gives t = 0, the distance to a. With a = (0,0) and b = (10,0), the
// point (5,3) gives t = 0.5 and distance 3, while (12,0) gives 1.2, clamped to 1, and distance 2.
double segmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, dd = dx * dx + dy * dy;
    const double t = dd > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / dd, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Greatest distance of the true curve, sampled finely, from the chain of chords.
double deviation(const std::vector<Vec3>& chain, const std::function<Vec3(double)>& curve, double t0, double t1) {
    double worst = 0.0;
    // The bounds are inclusive, so 4001 samples are taken and both ends of the curve are among
    // them.
    for (int k = 0; k <= 4000; ++k) {
        const Vec3 p = curve(t0 + (t1 - t0) * k / 4000.0);
        // A chain of fewer than two points leaves this infinite, so the tolerance check fails
        // instead of passing for want of chords.
        double best = INFINITY;
        for (std::size_t i = 1; i < chain.size(); ++i) best = std::min(best, segmentDistance(p, chain[i - 1], chain[i]));
        worst = std::max(worst, best);
    }
    return worst;
}

// With the default ratio the half axes are 50 along x and 25 along y around (10,20). The expected
// curve in the tolerance test repeats these numbers, so both must change together.
dxf::Entity ellipse(double start, double end, double ratio = 0.5) {
    dxf::Entity e;
    e.kind = dxf::EntityKind::Ellipse;
    e.p0 = {10, 20, 0};
    e.p1 = {50, 0, 0};
    e.axisRatio = ratio;
    e.startParam = start;
    e.endParam = end;
    return e;
}

// A usable knot vector has one entry per control point plus degree + 1, so four points of degree 3
// need eight. Leaving out the weights makes the spline non-rational.
dxf::Entity spline(int degree, std::vector<Vec3> controls, std::vector<double> knots, std::vector<double> weights = {}) {
    dxf::Entity e;
    e.kind = dxf::EntityKind::Spline;
    e.degree = degree;
    for (const Vec3& c : controls) e.vertices.push_back(dxf::Vertex{c});
    e.knots = std::move(knots);
    e.weights = std::move(weights);
    return e;
}

} // namespace

TEST(FlattenCurve, EllipsesFullPartialAndMirroredKeepTheTolerance) {
    struct Case {
        const char* name;
        double start, end, normalZ;
    } cases[] = {{"full", 0, 2 * kPi, 1}, {"quarter", 0, kPi / 2, 1}, {"across the seam", 1.5 * kPi, 0.5 * kPi, 1},
                 {"mirrored by its extrusion", 0, kPi / 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dxf::Entity e = ellipse(c.start, c.end);
        e.extrusion = {0, 0, c.normalZ};
        const std::vector<Vec3> chain = dxf::flattenCurve(e);
        ASSERT_GE(chain.size(), 3u);
        double sweep = c.end - c.start;
        // An end before the start means the part runs through the seam: 0.5 pi - 1.5 pi = -pi
        // becomes a sweep of pi. The full ellipse already has 2 pi and stays as it is.
        if (sweep <= 0) sweep += 2 * kPi;
        // Centre and major axis are world coordinates, so a normal of -1 leaves x alone and only
        // turns the minor axis round, from +25 to -25 in y.
        auto truth = [&](double t) { return Vec3{10 + 50 * std::cos(t), 20 + c.normalZ * 25 * std::sin(t), 0}; };
        EXPECT_LE(deviation(chain, truth, c.start, c.start + sweep), dxf::kChordTolerance + 1e-9);
        const Vec3 a = truth(c.start), b = truth(c.start + sweep);
        // The deviation is measured from the curve to the chain only, so a chain running on past
        // the ends would still pass it. The end points are therefore compared on their own.
        EXPECT_NEAR(chain.front().x, a.x, 1e-9);
        EXPECT_NEAR(chain.front().y, a.y, 1e-9);
        EXPECT_NEAR(chain.back().x, b.x, 1e-9);
        EXPECT_NEAR(chain.back().y, b.y, 1e-9);
    }
}

TEST(FlattenCurve, SplinesPlainRationalAndClosedKeepTheTolerance) {
    // a cubic Bezier segment as a clamped spline
    const dxf::Entity cubic = spline(3, {{0, 0, 0}, {30, 90, 0}, {70, -60, 0}, {100, 10, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    // With four equal knots at each end and no inner ones the spline is this Bernstein sum. The
    // control point at the origin adds nothing to it. At t = 0.5 it gives x = 11.25 + 26.25 + 12.5
    // = 50 and y = 33.75 - 22.5 + 1.25 = 12.5.
    auto bezier = [](double t) {
        const double u = 1 - t;
        const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        return Vec3{b1 * 30 + b2 * 70 + b3 * 100, b1 * 90 - b2 * 60 + b3 * 10, 0};
    };
    const std::vector<Vec3> c = dxf::flattenCurve(cubic);
    ASSERT_GE(c.size(), 3u);
    EXPECT_LE(deviation(c, bezier, 0, 1), dxf::kChordTolerance + 1e-9);

    // a full circle of radius 100 as a closed rational quadratic spline of four spans
    const double w = std::sqrt(0.5);
    // Each pair of equal inner knots ends one quarter arc and starts the next. The corner points
    // weigh cos 45 degrees, the cosine of half a quarter's angle, which makes every quarter
    // exactly circular. Nine points of degree 2 need 9 + 2 + 1 = 12 knots.
    const dxf::Entity circle =
        spline(2, {{100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {-100, 100, 0}, {-100, 0, 0}, {-100, -100, 0}, {0, -100, 0},
                   {100, -100, 0}, {100, 0, 0}},
               {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1}, {1, w, 1, w, 1, w, 1, w, 1});
    const std::vector<Vec3> r = dxf::flattenCurve(circle);
    ASSERT_GE(r.size(), 9u);
    EXPECT_LE(deviation(r, [](double t) { return Vec3{100 * std::cos(t), 100 * std::sin(t), 0}; }, 0, 2 * kPi),
              dxf::kChordTolerance + 1e-9);
    // The tolerance alone would accept points slightly off the circle; chord ends have to lie on
    // it.
    for (const Vec3& p : r) EXPECT_NEAR(std::hypot(p.x, p.y), 100.0, 1e-9);
    EXPECT_NEAR(r.front().x, r.back().x, 1e-9);
    EXPECT_NEAR(r.front().y, r.back().y, 1e-9);

    // without control points: the chords through the fit points
    dxf::Entity fit;
    fit.kind = dxf::EntityKind::Spline;
    fit.fitPoints = {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}};
    EXPECT_EQ(dxf::flattenCurve(fit).size(), 3u);
}

TEST(FlattenCurve, DataThatDescribesNoCurveIsRefused) {
    // Four points that do form a cubic with the knots 0,0,0,0,1,1,1,1, so the weight case fails
    // through its zero weight alone.
    const std::vector<Vec3> four = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    struct Case {
        const char* name;
        dxf::Entity e;
    } cases[] = {
        {"knot vector too short", spline(3, four, {0, 0, 0, 1, 1, 1})},
        {"knots decreasing", spline(3, four, {0, 0, 0, 0, 1, 1, 0.5, 1})},
        {"no span", spline(3, four, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"degree 0", spline(0, four, {0, 1, 2, 3})},
        {"weight zero", spline(3, four, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 1, 1})},
        {"too few control points", spline(3, {{0, 0, 0}, {1, 1, 0}}, {0, 0, 0, 0, 1, 1})},
        {"ellipse without axis", ellipse(0, kPi, 0.5)},
        {"ellipse without minor axis", ellipse(0, kPi, 0.0)},
        {"a line", dxf::Entity{}},
    };
    // The helper always sets a major axis of 50, so it is cleared here by index. A case inserted
    // before "ellipse without axis" shifts that index.
    cases[6].e.p1 = {0, 0, 0};
    for (const Case& c : cases) EXPECT_TRUE(dxf::flattenCurve(c.e).empty()) << c.name;
}

TEST(FlattenCurve, TheReaderKeepsEllipseAndSplineData) {
    // Codes change meaning with the entity: 40 is the axis ratio of the ellipse but a knot of the
    // spline, 41 a start parameter or a weight. Flag 70 = 5 contains bit 1, hence closed.
    const std::string text =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nELLIPSE\n8\nE\n10\n1\n20\n2\n30\n0\n11\n4\n21\n0\n31\n0\n40\n0.25\n41\n0.5\n42\n1.5\n"
        "0\nSPLINE\n8\nS\n70\n5\n71\n2\n72\n6\n73\n3\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
        "41\n1\n41\n0.5\n41\n1\n10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n10\n2\n20\n0\n30\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    const dxf::ReadResult r = dxf::readDrawing(text);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.drawing->entities.size(), 2u);
    const dxf::Entity& e = r.drawing->entities[0];
    EXPECT_EQ(e.kind, dxf::EntityKind::Ellipse);
    EXPECT_DOUBLE_EQ(e.p1.x, 4);
    EXPECT_DOUBLE_EQ(e.axisRatio, 0.25);
    EXPECT_DOUBLE_EQ(e.startParam, 0.5);
    EXPECT_DOUBLE_EQ(e.endParam, 1.5);
    const dxf::Entity& s = r.drawing->entities[1];
    EXPECT_EQ(s.kind, dxf::EntityKind::Spline);
    EXPECT_EQ(s.degree, 2);
    EXPECT_TRUE(s.closed);
    EXPECT_EQ(s.knots.size(), 6u);
    EXPECT_EQ(s.weights, (std::vector<double>{1, 0.5, 1}));
    ASSERT_EQ(s.vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(s.vertices[1].point.y, 1);
    EXPECT_FALSE(dxf::flattenCurve(s).empty());
}
