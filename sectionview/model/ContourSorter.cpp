#include "sectionview/model/ContourSorter.h"

#include <list>
#include <stdexcept>

namespace {

constexpr double kInsideTolerance = 0.000001;

// Outline parts looked at while holes are matched to their contours. A real section stays far
// below; a drawing of thousands of contours stacked on one another would take hours.
constexpr long long kMaxClassifiedParts = 20000000;

bool withinBound(const QV_C_Bound& b, const QV_C_Vector& p) {
    const double t = kInsideTolerance;
    return !b.IsEmpty() && p.x >= b.GetMin().x - t && p.x <= b.GetMax().x + t && p.y >= b.GetMin().y - t &&
           p.y <= b.GetMax().y + t;
}

bool isOutside(const std::vector<NamePair>& pairs, const std::string& layer) {
    for (const NamePair& p : pairs)
        if (p.outside == layer)
            return true;
    return false;
}

// The outside layer of the first pair whose inside layer is this one, null when none is.
const std::string* pairedOutside(const std::vector<NamePair>& pairs, const std::string& inside) {
    for (const NamePair& p : pairs)
        if (p.inside == inside)
            return &p.outside;
    return nullptr;
}

} // namespace

ContourSorter::ContourSorter(const std::vector<CurveInfo>& contours, const std::vector<NamePair>& pairs) {
    std::list<const CurveInfo*> work;
    for (const CurveInfo& c : contours)
        work.push_back(&c);

    for (auto it = work.begin(); it != work.end();) {
        if (!isOutside(pairs, (*it)->layer.str())) {
            ++it;
            continue;
        }
        Contour c;
        c.outline.Add((*it)->curve);
        c.layer = (*it)->layer;
        m_contours.push_back(std::move(c));
        it = work.erase(it);
    }

    const QV_C_Vector up(0.0, 0.0, 1.0);
    long long classified = 0;
    for (Contour& c : m_contours) {
        // a start point outside the contour's box cannot lie inside it
        QV_C_Bound bound;
        c.outline.ExtendBound(bound);
        for (auto it = work.begin(); it != work.end();) {
            const std::string* outside = pairedOutside(pairs, (*it)->layer.str());
            const QV_C_Vector start = (*it)->curve.GetStartPoint();
            if (outside == nullptr || *outside != c.layer.str() || !withinBound(bound, start)) {
                ++it;
                continue;
            }
            classified += c.outline.GetNumParts();
            if (classified > kMaxClassifiedParts) throw std::length_error("too many contours on one another");
            if (c.outline.ClassifyPoint(start, kInsideTolerance, up) != QV_POINT_INSIDE) {
                ++it;
                continue;
            }
            QV_C_PolyCurve hole;
            hole.Add((*it)->curve);
            c.holes.push_back(std::move(hole));
            it = work.erase(it);
        }
    }
}

void ReverseContours(std::vector<Contour>& contours) {
    for (Contour& c : contours) {
        for (QV_C_PolyCurve& hole : c.holes)
            hole.Reverse();
        c.outline.Reverse();
    }
}
