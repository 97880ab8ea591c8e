#include "sectionview/model/ContourSorter.h"

#include <list>

namespace {

constexpr double kInsideTolerance = 0.000001;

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
    for (Contour& c : m_contours) {
        for (auto it = work.begin(); it != work.end();) {
            const std::string* outside = pairedOutside(pairs, (*it)->layer.str());
            if (outside == nullptr || *outside != c.layer.str() ||
                c.outline.ClassifyPoint((*it)->curve.GetStartPoint(), kInsideTolerance, up) != QV_POINT_INSIDE) {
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
