// Extrudes the section into the 3D piece: a square-cut bar, or a mitre corner of two legs meeting
// on the plane z = y with the glass panes as slabs across the corner.
#include "sectionview/model/ContourSorter.h"
#include "sectionview/model/SectionModel.h"

namespace {

// Not pi/2 exactly, as the piece was always turned.
constexpr double kQuarterTurn = 1.570796326795;
// Distance by which an end cap is set beyond the end of the walls: with a length of 100 the walls
// stop at 100 and the first cap lies at 100.01.
constexpr double kCapOffset = 0.01;

// Point where the line through a and b crosses the plane. p starts as a, so a is the result
// whenever Intersect leaves it unset. With the mitre plane z = y, an edge from (3, 2, 0) along z
// is cut at (3, 2, 2); with the square cut z = 0 it starts at (3, 2, 0) itself.
QV_C_Vector meet(const QV_C_Plane& plane, const QV_C_Vector& a, const QV_C_Vector& b) {
    QV_C_Vector p = a;
    plane.Intersect(QV_C_Line(a, b), p);
    return p;
}

// The user pointer of a segment refers to normals that the contour list holds and Build frees
// after extruding. They are returned by value, so the faces do not depend on them afterwards. A
// segment without normals gets a default FaceNormal.
FaceNormal normalsOf(const QV_C_Curve& segment) {
    const auto* n = static_cast<const FaceNormal*>(segment.GetUserPointer());
    return n ? *n : FaceNormal{};
}

// The cap takes its own outline and holes, so the sorter's contours can be reversed for the second
// end without touching caps already filed.
Tessel capOf(const Contour& c, const FaceMaterial& material, const QV_C_Vector& normal) {
    Tessel t;
    t.outline = c.outline;
    t.holes = c.holes;
    t.material = material;
    t.normal = normal;
    return t;
}

} // namespace

void MoveCap(Tessel& cap, const QV_C_Vector& offset) {
    cap.outline.Move(offset);
    for (QV_C_PolyCurve& hole : cap.holes)
        hole.Move(offset);
}

void TransformCap(Tessel& cap, const QV_C_Matrix44& matrix) {
    cap.outline.Transform(matrix);
    for (QV_C_PolyCurve& hole : cap.holes)
        hole.Transform(matrix);
}

// The first leg runs along z from the cut plane to length; a mitre adds a second leg along y made
// from the same contours. Walls come first, then the caps of both ends. The contours are read in
// section coordinates, so they must already lie at the origin for the mitre plane to cut them
// properly.
void CModel::ExtrudeContours(const std::vector<CurveInfo>& contours, double length, const std::vector<NamePair>& pairs,
                             std::vector<PolyGon>& faces, std::vector<Tessel>& caps, std::vector<Tessel>& steelCaps,
                             bool mitre, uint8_t reserved) const {
    QV_C_Matrix44 turn;
    // Stands the section up for the second leg: (3, 2, 0) goes to about (3, 0, 2), and its edge
    // along y meets z = y at (3, 2, 2), the same point as in the first leg.
    turn.RotateX(kQuarterTurn);
    bool planeOk = false;
    const QV_C_Plane cut(QV_C_Vector(0, 0, 0), mitre ? QV_C_Vector(0, -1, 1) : QV_C_Vector(0, 0, 1), planeOk);
    const QV_C_Vector alongZ(0, 0, length), alongY(0, length, 0);

    std::vector<CurveInfo> glass;
    for (const CurveInfo& c : contours) {
        // In a mitre the panes are not extruded along the legs; BuildSideFaces makes one slab of
        // each instead.
        if (mitre && IsGlassLayer(*this, c.layer)) {
            glass.push_back(c);
            continue;
        }
        const FaceMaterial material = LookupLayerMaterial(*this, c.layer, reserved);
        for (int i = 0; i < c.curve.GetNumParts(); ++i) {
            const QV_C_Curve& seg = *c.curve.GetPart(i);
            const QV_C_Vector s = seg.GetStartPoint(), e = seg.GetEndPoint();
            const QV_C_Vector s2 = s + alongZ, e2 = e + alongZ;
            const FaceNormal n = normalsOf(seg);
            faces.push_back(PolyGon{n.start, n.end, material, {meet(cut, s, s2), meet(cut, e, e2), e2, s2}});
        }
    }

    if (mitre) {
        for (const CurveInfo& c : contours) {
            if (IsGlassLayer(*this, c.layer))
                continue;
            const FaceMaterial material = LookupLayerMaterial(*this, c.layer, reserved);
            QV_C_PolyCurve turned = c.curve;
            turned.Transform(turn);
            for (int i = 0; i < turned.GetNumParts(); ++i) {
                const QV_C_Curve& seg = *turned.GetPart(i);
                const QV_C_Vector s = seg.GetStartPoint(), e = seg.GetEndPoint();
                const QV_C_Vector s2 = s + alongY, e2 = e + alongY;
                const FaceNormal n = normalsOf(seg);
                // The turn takes +z to -y, but this leg runs along +y. The corners are therefore
                // listed in the opposite order to the first leg's, which keeps both legs wound to
                // the same side as their normals.
                faces.push_back(PolyGon{turn.TransformVector(n.start), turn.TransformVector(n.end), material,
                                        {s2, e2, meet(cut, e, e2), meet(cut, s, s2)}});
            }
        }
        BuildSideFaces(glass, cut, length, faces);
    }

    ContourSorter sorter(contours, pairs);
    auto skipped = [&](const Contour& c) { return mitre && IsGlassLayer(*this, c.layer); };
    auto file = [&](Tessel&& cap, const Contour& c) {
        (IsSteelOutsideLayer(*this, c.layer) ? steelCaps : caps).push_back(std::move(cap));
    };

    for (const Contour& c : sorter.contours()) {
        if (skipped(c))
            continue;
        Tessel cap = capOf(c, LookupLayerMaterial(*this, c.layer, reserved), QV_C_Vector(0, 0, 1));
        MoveCap(cap, QV_C_Vector(0, 0, length + kCapOffset));
        file(std::move(cap), c);
    }

    QV_C_Matrix44 secondEnd;
    QV_C_Vector secondNormal(0, 0, -1);
    if (mitre) {
        // Turn first, then push out along y, so that the cap lands past the far end of the second
        // leg.
        secondEnd = turn;
        secondEnd.Translate(QV_C_Vector(0, length + kCapOffset, 0));
        secondNormal = QV_C_Vector(0, 1, 0);
    }
    // The second cap faces the opposite way to the first, so its curves must run the other way
    // round. This has to stay after the first loop, which needs the unreversed contours.
    ReverseContours(sorter.contours());
    for (const Contour& c : sorter.contours()) {
        if (skipped(c))
            continue;
        Tessel cap = capOf(c, LookupLayerMaterial(*this, c.layer, reserved), secondNormal);
        TransformCap(cap, secondEnd);
        file(std::move(cap), c);
    }
}

// Builds each pane as a slab over the box of its curve, lo.x to hi.x thick. With length 100 and
// lo.y 10, x is at y = z = 10 and s at z = 100, so the lift is 90 and the slab covers 10 to 100 in
// both y and z. Four sides are made; the two edges towards the legs get none.
void CModel::BuildSideFaces(const std::vector<CurveInfo>& glass, const QV_C_Plane& cut, double length,
                            std::vector<PolyGon>& faces) const {
    for (const CurveInfo& c : glass) {
        const FaceMaterial material = LookupLayerMaterial(*this, c.layer, 0);
        QV_C_Bound box;
        c.curve.ExtendBound(box);
        const QV_C_Vector lo = box.GetMin(), hi = box.GetMax();
        const QV_C_Vector p(lo.x, lo.y, lo.z), q(hi.x, lo.y, 0.0);
        const QV_C_Vector s = p + QV_C_Vector(0, 0, length), e = q + QV_C_Vector(0, 0, length);
        const QV_C_Vector x = meet(cut, p, s), y = meet(cut, q, e);
        const QV_C_Vector lift(0, x.GetDistance(s), 0);
        const QV_C_Vector x2 = x + lift, y2 = y + lift, s2 = s + lift, e2 = e + lift;
        const QV_C_Vector quads[4][4] = {{x, s, s2, x2}, {y, y2, e2, e}, {s, e, e2, s2}, {s2, e2, y2, x2}};
        for (const auto& corners : quads) {
            // The corner order of each quad makes this cross product point out of the slab: -x,
            // +x, +z and +y in turn.
            QV_C_Vector n = (corners[1] - corners[0]).Cross(corners[3] - corners[0]);
            n.Unitize();
            faces.push_back(PolyGon{n, n, material, {corners[0], corners[1], corners[2], corners[3]}});
        }
    }
}
