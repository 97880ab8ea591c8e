// Geometry of the CAD layer: bounds, planes and curves (lines, arcs, polycurves).
#pragma once

#include "outside/qvgeom/qvbase.h"

#include <memory>
#include <vector>

// Axis-aligned box; empty until the first update.
class QV_C_Bound {
public:
    QV_C_Bound() = default;
    void Update(const QV_C_Vector& point);
    void Update(const QV_C_Bound& other);
    bool IsEmpty() const { return m_empty; }
    const QV_C_Vector& GetMin() const { return m_corners[0]; }
    const QV_C_Vector& GetMax() const { return m_corners[1]; }
    // 0 the minimum corner, 1 the maximum corner.
    const QV_C_Vector& operator[](int i) const { return m_corners[i == 0 ? 0 : 1]; }

private:
    bool m_empty = true;
    QV_C_Vector m_corners[2];
};

class QV_C_Line;

class QV_C_Plane {
public:
    QV_C_Plane() = default;
    // ok is false when the normal is the zero vector.
    QV_C_Plane(const QV_C_Vector& point, const QV_C_Vector& normal, bool& ok);
    // Meeting point with the infinite line through the line's two points; false when parallel.
    bool Intersect(const QV_C_Line& line, QV_C_Vector& point) const;
    const QV_C_Vector& GetPoint() const { return m_point; }
    const QV_C_Vector& GetNormal() const { return m_normal; }

private:
    QV_C_Vector m_point;
    QV_C_Vector m_normal{0.0, 0.0, 1.0};
};

enum QV_CurveKind { QV_CURVE_LINE = 1, QV_CURVE_ARC = 3, QV_CURVE_POLY = 7 };
enum QV_Winding { QV_WINDING_CW = 1, QV_WINDING_CCW = 2 };
enum QV_PointClass { QV_POINT_OUTSIDE = 1, QV_POINT_ON = 2, QV_POINT_INSIDE = 3 };

constexpr double QV_DEGENERATE_TOLERANCE = 1e-9;

// A curve made of parts; a simple curve is its single part. Every curve carries one user pointer
// that copies keep and that the library never frees.
class QV_C_Curve {
public:
    virtual ~QV_C_Curve() = default;

    virtual int GetKind() const = 0;
    virtual int GetNumParts() const { return 1; }
    virtual const QV_C_Curve* GetPart(int i) const { return i == 0 ? this : nullptr; }
    virtual QV_C_Curve* GetPart(int i) { return i == 0 ? this : nullptr; }
    virtual bool IsDegenerated() const = 0;
    virtual QV_C_Vector GetStartPoint() const = 0;
    virtual QV_C_Vector GetEndPoint() const = 0;
    // count + 1 points from start to end at equal steps (an arc); a line gives its two ends.
    virtual void GetChordPoints(int count, QV_C_TArray<QV_C_Vector>& points) const = 0;
    virtual void Transform(const QV_C_Matrix44& matrix) = 0;
    virtual void Move(const QV_C_Vector& offset) = 0;
    virtual void Reverse() = 0;
    virtual void ExtendBound(QV_C_Bound& bound) const = 0;
    virtual QV_C_Curve* Clone() const = 0;

    // Seen from positive z, for a closed curve (its ends within the tolerance) that encloses more
    // than the tolerance of area: QV_WINDING_CW or QV_WINDING_CCW. False when undecided.
    bool GetWinding(double tolerance, int& winding) const;
    // Where the point lies against the closed outline, seen along the normal: QV_POINT_ON within
    // the tolerance of the outline, else QV_POINT_INSIDE or QV_POINT_OUTSIDE.
    int ClassifyPoint(const QV_C_Vector& point, double tolerance, const QV_C_Vector& normal) const;

    void* GetUserPointer() const { return m_user; }
    void SetUserPointer(void* user) { m_user = user; }

protected:
    // Outline points in order, arcs finely chorded.
    void appendOutline(std::vector<QV_C_Vector>& points) const;

    void* m_user = nullptr;
};

class QV_C_Line : public QV_C_Curve {
public:
    QV_C_Line() = default;
    QV_C_Line(const QV_C_Vector& start, const QV_C_Vector& end) : m_start(start), m_end(end) {}

    int GetKind() const override { return QV_CURVE_LINE; }
    bool IsDegenerated() const override;
    QV_C_Vector GetStartPoint() const override { return m_start; }
    QV_C_Vector GetEndPoint() const override { return m_end; }
    void GetChordPoints(int count, QV_C_TArray<QV_C_Vector>& points) const override;
    void Transform(const QV_C_Matrix44& matrix) override;
    void Move(const QV_C_Vector& offset) override;
    void Reverse() override { std::swap(m_start, m_end); }
    void ExtendBound(QV_C_Bound& bound) const override;
    QV_C_Curve* Clone() const override { return new QV_C_Line(*this); }
    // Unit direction from start to end; the zero vector for a degenerate line.
    QV_C_Vector GetDirection() const;

private:
    QV_C_Vector m_start;
    QV_C_Vector m_end;
};

// Arc of an ellipse in space: centre + u cos(a) + v sin(a) for a from start over sweep (signed,
// radians). Circles and circular arcs have perpendicular u and v of equal length; any affine map
// keeps the form exact.
class QV_C_Arc : public QV_C_Curve {
public:
    QV_C_Arc() = default;
    QV_C_Arc(const QV_C_Vector& centre, const QV_C_Vector& u, const QV_C_Vector& v, double start, double sweep)
        : m_centre(centre), m_u(u), m_v(v), m_start(start), m_sweep(sweep) {}
    // Circular arc in the x-y plane at height z, counter-clockwise from start to end (radians).
    static QV_C_Arc Circular(const QV_C_Vector& centre, double radius, double start, double sweep);

    int GetKind() const override { return QV_CURVE_ARC; }
    bool IsDegenerated() const override;
    QV_C_Vector GetStartPoint() const override { return PointAt(0.0); }
    QV_C_Vector GetEndPoint() const override { return PointAt(1.0); }
    void GetChordPoints(int count, QV_C_TArray<QV_C_Vector>& points) const override;
    void Transform(const QV_C_Matrix44& matrix) override;
    void Move(const QV_C_Vector& offset) override { m_centre += offset; }
    void Reverse() override;
    void ExtendBound(QV_C_Bound& bound) const override;
    QV_C_Curve* Clone() const override { return new QV_C_Arc(*this); }

    QV_C_Vector PointAt(double s) const; // s from 0 (start) to 1 (end)
    double GetSweep() const { return m_sweep; }
    const QV_C_Vector& GetCentre() const { return m_centre; }

private:
    QV_C_Vector m_centre;
    QV_C_Vector m_u{1.0, 0.0, 0.0};
    QV_C_Vector m_v{0.0, 1.0, 0.0};
    double m_start = 0.0;
    double m_sweep = 0.0;
};

// A chain of simple curves. Copies are deep; the parts keep their user pointers.
class QV_C_PolyCurve : public QV_C_Curve {
public:
    QV_C_PolyCurve() = default;
    QV_C_PolyCurve(const QV_C_PolyCurve& other);
    QV_C_PolyCurve& operator=(const QV_C_PolyCurve& other);
    QV_C_PolyCurve(QV_C_PolyCurve&&) noexcept = default;
    QV_C_PolyCurve& operator=(QV_C_PolyCurve&&) noexcept = default;

    int GetKind() const override { return QV_CURVE_POLY; }
    int GetNumParts() const override { return static_cast<int>(m_parts.size()); }
    const QV_C_Curve* GetPart(int i) const override;
    QV_C_Curve* GetPart(int i) override;
    // True when every part is degenerate (and for no parts at all).
    bool IsDegenerated() const override;
    QV_C_Vector GetStartPoint() const override;
    QV_C_Vector GetEndPoint() const override;
    void GetChordPoints(int count, QV_C_TArray<QV_C_Vector>& points) const override;
    void Transform(const QV_C_Matrix44& matrix) override;
    void Move(const QV_C_Vector& offset) override;
    void Reverse() override;
    void ExtendBound(QV_C_Bound& bound) const override;
    QV_C_Curve* Clone() const override { return new QV_C_PolyCurve(*this); }

    // Appends a copy of the curve; a polycurve's parts are appended one by one.
    void Add(const QV_C_Curve& curve);

private:
    std::vector<std::unique_ptr<QV_C_Curve>> m_parts;
};
