// Chord counts of arcs, ellipse points by their parameter, spline points by de Boor's rule with
// the knot spans halved until every chord keeps the tolerance.
#include "outside/dxfreader/curves.h"

#include <algorithm>
#include <cmath>

namespace dxf {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A spline span is halved at most this often; with the chords every curve of a section drawing
// needs, and a bound on the whole chain, damage cannot make the chain grow without end.
constexpr int kMaxDepth = 14;
constexpr std::size_t kMaxPoints = 200000;
constexpr int kMaxDegree = 25;

bool finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
Vec3 add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 mul(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vec3 a) { return std::sqrt(dot(a, a)); }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Distance of p from the segment a-b.
double distance(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 d = sub(b, a);
    const double dd = dot(d, d);
    const double t = dd > 0.0 ? std::clamp(dot(sub(p, a), d) / dd, 0.0, 1.0) : 0.0;
    return length(sub(p, add(a, mul(d, t))));
}

std::vector<Vec3> ellipse(const Entity& e, double tolerance) {
    const Vec3 major = e.p1;
    const double a = length(major);
    const double ratio = std::fabs(e.axisRatio);
    if (!finite(e.p0) || !finite(major) || !(a > 0.0) || !std::isfinite(a) || !(ratio > 0.0) || !std::isfinite(ratio) ||
        !std::isfinite(e.startParam) || !std::isfinite(e.endParam))
        return {};
    Vec3 ax, ay, normal;
    objectAxes(e.extrusion, ax, ay, normal);
    const Vec3 minor = mul(cross(normal, major), ratio);
    double start = std::fmod(e.startParam, 2.0 * kPi), sweep = std::fmod(e.endParam - e.startParam, 2.0 * kPi);
    if (sweep <= 1e-12)
        sweep += 2.0 * kPi;
    // a point of the ellipse moves no faster with its parameter than one of the circle of the major
    // radius, so that circle's chord count keeps the tolerance
    const int n = arcChordCount(std::max(a, a * ratio), sweep, tolerance);
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double t = start + sweep * k / n;
        points.push_back(add(e.p0, add(mul(major, std::cos(t)), mul(minor, std::sin(t)))));
    }
    return points;
}

class Spline {
public:
    // False when the data describes no curve.
    bool init(const Entity& e) {
        p_ = e.degree;
        const std::size_t n = e.vertices.size();
        if (p_ < 1 || p_ > kMaxDegree || n < static_cast<std::size_t>(p_) + 1 || e.knots.size() != n + p_ + 1)
            return false;
        knots_ = e.knots;
        for (std::size_t i = 0; i < knots_.size(); ++i)
            if (!std::isfinite(knots_[i]) || (i > 0 && knots_[i] < knots_[i - 1]))
                return false;
        const bool weighted = e.weights.size() == n;
        points_.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double w = weighted ? e.weights[i] : 1.0;
            const Vec3& c = e.vertices[i].point;
            if (!(w > 0.0) || !std::isfinite(w) || !finite(c))
                return false;
            points_.push_back({c.x * w, c.y * w, c.z * w, w});
        }
        first_ = static_cast<std::size_t>(p_);
        last_ = n; // the curve runs over knots [p, n]
        return knots_[first_] < knots_[last_];
    }

    std::vector<Vec3> flatten(double tolerance) {
        std::vector<Vec3> out;
        out.push_back(at(knots_[first_], first_));
        for (std::size_t span = first_; span < last_ && out.size() < kMaxPoints; ++span) {
            const double a = knots_[span], b = knots_[span + 1];
            if (!(b > a))
                continue;
            // a span is split in four before the test, so that an S-shaped span whose middle
            // happens to lie on its chord is not taken for straight
            constexpr int kPieces = 4;
            Vec3 from = out.back();
            for (int k = 1; k <= kPieces; ++k) {
                const double t0 = a + (b - a) * (k - 1) / kPieces, t1 = k == kPieces ? b : a + (b - a) * k / kPieces;
                const Vec3 to = at(t1, span);
                refine(t0, from, t1, to, span, tolerance, 0, out);
                from = to;
            }
        }
        return out;
    }

private:
    struct H {
        double x, y, z, w;
    };

    // The point at t within the knot span [span, span + 1].
    Vec3 at(double t, std::size_t span) const {
        H d[kMaxDegree + 1];
        const std::size_t p = static_cast<std::size_t>(p_);
        for (std::size_t j = 0; j <= p; ++j)
            d[j] = points_[span - p + j];
        for (std::size_t r = 1; r <= p; ++r)
            for (std::size_t j = p; j >= r; --j) {
                const double lo = knots_[span - p + j], hi = knots_[span + 1 + j - r];
                const double alpha = hi > lo ? (t - lo) / (hi - lo) : 0.0;
                d[j] = {(1 - alpha) * d[j - 1].x + alpha * d[j].x, (1 - alpha) * d[j - 1].y + alpha * d[j].y,
                        (1 - alpha) * d[j - 1].z + alpha * d[j].z, (1 - alpha) * d[j - 1].w + alpha * d[j].w};
            }
        return {d[p].x / d[p].w, d[p].y / d[p].w, d[p].z / d[p].w};
    }

    void refine(double t0, const Vec3& a, double t1, const Vec3& b, std::size_t span, double tolerance, int depth,
                std::vector<Vec3>& out) const {
        const double tm = (t0 + t1) / 2.0;
        const Vec3 m = at(tm, span);
        if (depth < kMaxDepth && out.size() < kMaxPoints && distance(m, a, b) > tolerance) {
            refine(t0, a, tm, m, span, tolerance, depth + 1, out);
            refine(tm, m, t1, b, span, tolerance, depth + 1, out);
            return;
        }
        out.push_back(b);
    }

    int p_ = 0;
    std::vector<double> knots_;
    std::vector<H> points_;
    std::size_t first_ = 0, last_ = 0;
};

std::vector<Vec3> spline(const Entity& e, double tolerance) {
    std::vector<Vec3> points;
    if (e.vertices.empty()) {
        // drawn through its fit points: the chords between them are the best the data gives
        points = e.fitPoints;
    } else {
        Spline s;
        if (!s.init(e))
            return {};
        points = s.flatten(tolerance);
    }
    if (points.size() < 2 || !std::all_of(points.begin(), points.end(), finite))
        return {};
    if (e.closed && length(sub(points.front(), points.back())) > tolerance)
        points.push_back(points.front());
    return points;
}

} // namespace

int arcChordCount(double radius, double sweep, double tolerance) {
    const double r = std::fabs(radius);
    double step = kPi / 4.0;
    if (tolerance > 0.0 && tolerance < r)
        step = std::min(step, 2.0 * std::acos(1.0 - tolerance / r));
    step = std::max(step, 2.0 * kPi / 180.0);
    const double n = std::ceil(std::fabs(sweep) / step - 1e-9);
    return std::isfinite(n) ? static_cast<int>(std::clamp(n, 1.0, 1e6)) : 1;
}

std::vector<Vec3> flattenCurve(const Entity& entity, double tolerance) {
    if (!(tolerance > 0.0))
        tolerance = kChordTolerance;
    if (entity.kind == EntityKind::Ellipse)
        return ellipse(entity, tolerance);
    if (entity.kind == EntityKind::Spline)
        return spline(entity, tolerance);
    return {};
}

} // namespace dxf
