#include "outside/qvgeom/qvgeom.h"

#include <algorithm>
#include <numbers>

namespace {

bool finite(const QV_C_Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Point-in-outline tests chord arcs this finely.
int outlineChords(double sweep) {
    const double turns = std::fabs(sweep) / (2.0 * std::numbers::pi);
    if (!std::isfinite(turns))
        return 8;
    return std::clamp(static_cast<int>(std::ceil(turns * 256.0)), 8, 4096);
}

double segmentDistance2d(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

} // namespace

// ---- QV_C_Bound ----

void QV_C_Bound::Update(const QV_C_Vector& p) {
    if (m_empty) {
        m_corners[0] = m_corners[1] = p;
        m_empty = false;
        return;
    }
    m_corners[0] = {std::min(m_corners[0].x, p.x), std::min(m_corners[0].y, p.y), std::min(m_corners[0].z, p.z)};
    m_corners[1] = {std::max(m_corners[1].x, p.x), std::max(m_corners[1].y, p.y), std::max(m_corners[1].z, p.z)};
}

void QV_C_Bound::Update(const QV_C_Bound& other) {
    if (other.m_empty)
        return;
    Update(other.m_corners[0]);
    Update(other.m_corners[1]);
}

// ---- QV_C_Plane ----

QV_C_Plane::QV_C_Plane(const QV_C_Vector& point, const QV_C_Vector& normal, bool& ok) : m_point(point), m_normal(normal) {
    ok = m_normal.Unitize();
}

bool QV_C_Plane::Intersect(const QV_C_Line& line, QV_C_Vector& point) const {
    const QV_C_Vector a = line.GetStartPoint();
    const QV_C_Vector d = line.GetEndPoint() - a;
    const double denom = m_normal.Dot(d);
    if (denom == 0.0 || !std::isfinite(denom))
        return false;
    const double t = m_normal.Dot(m_point - a) / denom;
    point = a + d * t;
    return true;
}

// ---- QV_C_Curve ----

void QV_C_Curve::appendOutline(std::vector<QV_C_Vector>& points) const {
    for (int i = 0; i < GetNumParts(); ++i) {
        const QV_C_Curve* part = GetPart(i);
        if (part == nullptr)
            continue;
        if (part->GetKind() == QV_CURVE_ARC) {
            QV_C_TArray<QV_C_Vector> chord;
            part->GetChordPoints(outlineChords(static_cast<const QV_C_Arc*>(part)->GetSweep()), chord);
            for (int j = 0; j < chord.GetSize(); ++j)
                points.push_back(chord[j]);
        } else {
            points.push_back(part->GetStartPoint());
            points.push_back(part->GetEndPoint());
        }
    }
}

bool QV_C_Curve::GetWinding(double tolerance, int& winding) const {
    if (GetNumParts() == 0 || GetStartPoint().GetDistance(GetEndPoint()) > tolerance)
        return false;
    std::vector<QV_C_Vector> pts;
    appendOutline(pts);
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const QV_C_Vector& a = pts[i];
        const QV_C_Vector& b = pts[(i + 1) % pts.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    const double area = 0.5 * twiceArea;
    if (!std::isfinite(area) || std::fabs(area) <= tolerance)
        return false;
    winding = area < 0.0 ? QV_WINDING_CW : QV_WINDING_CCW;
    return true;
}

int QV_C_Curve::ClassifyPoint(const QV_C_Vector& point, double tolerance, const QV_C_Vector& normal) const {
    QV_C_Vector n = normal;
    if (!n.Unitize())
        n = {0.0, 0.0, 1.0};
    // plane coordinates: e1 perpendicular to n, e2 = n x e1 (x and y for n = +z)
    QV_C_Vector e1 = std::fabs(n.x) < 0.9 ? QV_C_Vector(1.0, 0.0, 0.0) : QV_C_Vector(0.0, 1.0, 0.0);
    e1 = e1 - n * n.Dot(e1);
    e1.Unitize();
    const QV_C_Vector e2 = n.Cross(e1);

    std::vector<QV_C_Vector> pts;
    appendOutline(pts);
    if (pts.size() < 2)
        return QV_POINT_OUTSIDE;
    const double px = point.Dot(e1), py = point.Dot(e2);
    bool inside = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const QV_C_Vector& a = pts[i];
        const QV_C_Vector& b = pts[(i + 1) % pts.size()];
        const double ax = a.Dot(e1), ay = a.Dot(e2), bx = b.Dot(e1), by = b.Dot(e2);
        if (segmentDistance2d(px, py, ax, ay, bx, by) <= tolerance)
            return QV_POINT_ON;
        if ((ay > py) != (by > py)) {
            const double xCross = ax + (py - ay) * (bx - ax) / (by - ay);
            if (px < xCross)
                inside = !inside;
        }
    }
    return inside ? QV_POINT_INSIDE : QV_POINT_OUTSIDE;
}

// ---- QV_C_Line ----

bool QV_C_Line::IsDegenerated() const {
    return !finite(m_start) || !finite(m_end) || m_start.GetDistance(m_end) <= QV_DEGENERATE_TOLERANCE;
}

void QV_C_Line::GetChordPoints(int, QV_C_TArray<QV_C_Vector>& points) const {
    points.Add(m_start);
    points.Add(m_end);
}

void QV_C_Line::Transform(const QV_C_Matrix44& matrix) {
    m_start = matrix.TransformPoint(m_start);
    m_end = matrix.TransformPoint(m_end);
}

void QV_C_Line::Move(const QV_C_Vector& offset) {
    m_start += offset;
    m_end += offset;
}

void QV_C_Line::ExtendBound(QV_C_Bound& bound) const {
    bound.Update(m_start);
    bound.Update(m_end);
}

QV_C_Vector QV_C_Line::GetDirection() const {
    QV_C_Vector d = m_end - m_start;
    if (!d.Unitize())
        return {};
    return d;
}

// ---- QV_C_Arc ----

QV_C_Arc QV_C_Arc::Circular(const QV_C_Vector& centre, double radius, double start, double sweep) {
    return QV_C_Arc(centre, {radius, 0.0, 0.0}, {0.0, radius, 0.0}, start, sweep);
}

QV_C_Vector QV_C_Arc::PointAt(double s) const {
    const double a = m_start + m_sweep * s;
    return m_centre + m_u * std::cos(a) + m_v * std::sin(a);
}

bool QV_C_Arc::IsDegenerated() const {
    if (!finite(m_centre) || !finite(m_u) || !finite(m_v) || !std::isfinite(m_start) || !std::isfinite(m_sweep))
        return true;
    if (std::fabs(m_sweep) < 1e-12)
        return true;
    return std::max(m_u.GetLength(), m_v.GetLength()) <= QV_DEGENERATE_TOLERANCE;
}

void QV_C_Arc::GetChordPoints(int count, QV_C_TArray<QV_C_Vector>& points) const {
    count = std::max(count, 1);
    for (int j = 0; j <= count; ++j)
        points.Add(PointAt(static_cast<double>(j) / count));
}

void QV_C_Arc::Transform(const QV_C_Matrix44& matrix) {
    m_centre = matrix.TransformPoint(m_centre);
    m_u = matrix.TransformVector(m_u);
    m_v = matrix.TransformVector(m_v);
}

void QV_C_Arc::Reverse() {
    m_start += m_sweep;
    m_sweep = -m_sweep;
}

void QV_C_Arc::ExtendBound(QV_C_Bound& bound) const {
    bound.Update(GetStartPoint());
    bound.Update(GetEndPoint());
    const double lo = std::min(m_start, m_start + m_sweep);
    const double hi = std::max(m_start, m_start + m_sweep);
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi - lo > 8.0 * std::numbers::pi)
        return;
    const double us[3] = {m_u.x, m_u.y, m_u.z};
    const double vs[3] = {m_v.x, m_v.y, m_v.z};
    for (int k = 0; k < 3; ++k) {
        if (us[k] == 0.0 && vs[k] == 0.0)
            continue;
        // extremes of u cos a + v sin a lie at atan2(v, u) + m pi
        const double a0 = std::atan2(vs[k], us[k]);
        double a = a0 + std::ceil((lo - a0) / std::numbers::pi) * std::numbers::pi;
        for (; a <= hi; a += std::numbers::pi)
            bound.Update(m_centre + m_u * std::cos(a) + m_v * std::sin(a));
    }
}

// ---- QV_C_PolyCurve ----

QV_C_PolyCurve::QV_C_PolyCurve(const QV_C_PolyCurve& other) : QV_C_Curve(other) {
    m_parts.reserve(other.m_parts.size());
    for (const auto& p : other.m_parts)
        m_parts.emplace_back(p->Clone());
}

QV_C_PolyCurve& QV_C_PolyCurve::operator=(const QV_C_PolyCurve& other) {
    if (this != &other) {
        QV_C_PolyCurve copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const QV_C_Curve* QV_C_PolyCurve::GetPart(int i) const {
    return (i >= 0 && i < GetNumParts()) ? m_parts[static_cast<std::size_t>(i)].get() : nullptr;
}

QV_C_Curve* QV_C_PolyCurve::GetPart(int i) {
    return (i >= 0 && i < GetNumParts()) ? m_parts[static_cast<std::size_t>(i)].get() : nullptr;
}

bool QV_C_PolyCurve::IsDegenerated() const {
    return std::all_of(m_parts.begin(), m_parts.end(), [](const auto& p) { return p->IsDegenerated(); });
}

QV_C_Vector QV_C_PolyCurve::GetStartPoint() const { return m_parts.empty() ? QV_C_Vector() : m_parts.front()->GetStartPoint(); }

QV_C_Vector QV_C_PolyCurve::GetEndPoint() const { return m_parts.empty() ? QV_C_Vector() : m_parts.back()->GetEndPoint(); }

void QV_C_PolyCurve::GetChordPoints(int count, QV_C_TArray<QV_C_Vector>& points) const {
    for (const auto& p : m_parts)
        p->GetChordPoints(count, points);
}

void QV_C_PolyCurve::Transform(const QV_C_Matrix44& matrix) {
    for (auto& p : m_parts)
        p->Transform(matrix);
}

void QV_C_PolyCurve::Move(const QV_C_Vector& offset) {
    for (auto& p : m_parts)
        p->Move(offset);
}

void QV_C_PolyCurve::Reverse() {
    std::reverse(m_parts.begin(), m_parts.end());
    for (auto& p : m_parts)
        p->Reverse();
}

void QV_C_PolyCurve::ExtendBound(QV_C_Bound& bound) const {
    for (const auto& p : m_parts)
        p->ExtendBound(bound);
}

void QV_C_PolyCurve::Add(const QV_C_Curve& curve) {
    if (&curve == this) {
        const QV_C_PolyCurve copy(*this);
        Add(copy);
        return;
    }
    if (curve.GetKind() == QV_CURVE_POLY) {
        for (int i = 0; i < curve.GetNumParts(); ++i)
            if (const QV_C_Curve* part = curve.GetPart(i))
                Add(*part);
        return;
    }
    m_parts.emplace_back(curve.Clone());
}
