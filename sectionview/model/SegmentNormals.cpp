// Cuts a collected curve into straight segments, each with the normals at its two ends. Arcs are
// cut into chords whose normals are averaged at the joints so that curved walls shade smoothly.
#include "sectionview/model/SectionModel.h"

#include <memory>

namespace {

constexpr int kArcChords = 32;

// Right of the direction of travel, seen from positive z.
QV_C_Vector rightNormal(const QV_C_Vector& d) { return {d.y, -d.x, 0.0}; }

// The unit vector halfway between two unit normals: (1, 0, 0) and (0, 1, 0) give (0.7071, 0.7071,
// 0).
QV_C_Vector unitSum(const QV_C_Vector& a, const QV_C_Vector& b) {
    QV_C_Vector s = a + b;
    s.Unitize();
    return s;
}

void appendSegment(QV_C_PolyCurve& out, const QV_C_Line& line, const QV_C_Vector& start, const QV_C_Vector& end) {
    // The unique_ptr keeps the record until Add has returned, so an exception from Add still frees
    // it.
    auto normal = std::make_unique<FaceNormal>(FaceNormal{start, end});
    QV_C_Line segment = line;
    segment.SetUserPointer(normal.get());
    out.Add(segment);
    normal.release(); // the segment holds it now
}

void appendArc(QV_C_PolyCurve& out, const QV_C_Curve& arc) {
    QV_C_TArray<QV_C_Vector> p;
    arc.GetChordPoints(kArcChords, p);
    bool havePrevious = false;
    QV_C_Vector previous;
    for (int j = 0; j + 1 < p.GetSize(); ++j) {
        const QV_C_Line chord(p[j], p[j + 1]);
        if (chord.IsDegenerated())
            continue;
        const QV_C_Vector n = rightNormal(chord.GetDirection());
        const QV_C_Vector following =
            j + 2 < p.GetSize() ? rightNormal(QV_C_Line(p[j + 1], p[j + 2]).GetDirection()) : n;
        // Half the turn goes to each side of a joint. A full circle in 32 chords turns 11.25
        // degrees per chord, so a joint normal lies 5.625 degrees from both chord normals. The
        // first start and the last end have no neighbour and keep the chord's own normal.
        const QV_C_Vector start = unitSum(havePrevious ? previous : n, n);
        const QV_C_Vector end = unitSum(n, following);
        appendSegment(out, chord, start, end);
        previous = n;
        havePrevious = true;
    }
}

} // namespace

void FreeSegmentNormals(QV_C_Curve& curve) {
    for (int i = 0; i < curve.GetNumParts(); ++i) {
        QV_C_Curve* part = curve.GetPart(i);
        if (part == nullptr)
            continue;
        // Deleting null does nothing, so parts without a record and a second call are harmless.
        delete static_cast<FaceNormal*>(part->GetUserPointer());
        part->SetUserPointer(nullptr);
    }
}

QV_C_PolyCurve* MakeSegmentNormals(CModel&, const QV_C_Curve& curve) {
    auto out = std::make_unique<QV_C_PolyCurve>();
    try {
        for (int i = 0; i < curve.GetNumParts(); ++i) {
            const QV_C_Curve* part = curve.GetPart(i);
            if (part == nullptr || part->IsDegenerated())
                continue;
            if (part->GetKind() == QV_CURVE_ARC) {
                appendArc(*out, *part);
                continue;
            }
            // A part that is no arc counts as the straight line between its ends, hence one normal
            // for both.
            const QV_C_Line line(part->GetStartPoint(), part->GetEndPoint());
            const QV_C_Vector n = rightNormal(line.GetDirection());
            appendSegment(*out, line, n, n);
        }
    } catch (...) {
        // The segments hold their records through bare user pointers, so these are freed before
        // the unique_ptr deletes the polycurve.
        FreeSegmentNormals(*out);
        throw;
    }
    if (out->GetNumParts() == 0)
        return nullptr;
    return out.release();
}
