#include "sectionview/model/ContourSorter.h"

#include <algorithm>
#include <map>
#include <string>
#include <stdexcept>

namespace {

constexpr double kInsideTolerance = 0.000001;

// Work while holes are matched to their contours: one for every contour tried, and one for every
// outline part looked at. A real section stays far below; a drawing of thousands of contours
// stacked on one another would take hours.
constexpr long long kMaxMatchingWork = 50000000;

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
    // The inside-layer curves that may be holes, each under its paired outside layer, sorted by
    // the x of its start point so that a contour looks only at those below its box.
    struct Candidate {
        double x;
        std::size_t order; // place in the drawing's order
        const CurveInfo* info;
        bool taken;
    };
    std::map<std::string, std::vector<Candidate>> candidates;
    for (const CurveInfo& c : contours) {
        if (isOutside(pairs, c.layer.str())) {
            Contour contour;
            contour.outline.Add(c.curve);
            contour.layer = c.layer;
            m_contours.push_back(std::move(contour));
        } else if (const std::string* outside = pairedOutside(pairs, c.layer.str())) {
            candidates[*outside].push_back({c.curve.GetStartPoint().x, static_cast<std::size_t>(&c - contours.data()), &c, false});
        }
    }
    for (auto& [layer, list] : candidates)
        std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.x < b.x; });

    const QV_C_Vector up(0.0, 0.0, 1.0);
    long long work = 0;
    std::vector<Candidate*> inside;
    for (Contour& c : m_contours) {
        const auto found = candidates.find(c.layer.str());
        if (found == candidates.end()) continue;
        std::vector<Candidate>& list = found->second;
        QV_C_Bound bound;
        c.outline.ExtendBound(bound);
        if (bound.IsEmpty()) continue;
        // a start point outside the contour's box cannot lie inside it
        auto it = std::lower_bound(list.begin(), list.end(), bound.GetMin().x - kInsideTolerance,
                                   [](const Candidate& k, double x) { return k.x < x; });
        inside.clear();
        for (; it != list.end() && it->x <= bound.GetMax().x + kInsideTolerance; ++it) {
            if (it->taken) continue;
            if (++work > kMaxMatchingWork) throw std::length_error("too many contours to match");
            const QV_C_Vector start = it->info->curve.GetStartPoint();
            if (!withinBound(bound, start)) continue;
            work += c.outline.GetNumParts();
            if (work > kMaxMatchingWork) throw std::length_error("too many contours on one another");
            if (c.outline.ClassifyPoint(start, kInsideTolerance, up) == QV_POINT_INSIDE) inside.push_back(&*it);
        }
        // the holes in the drawing's order, whatever the order they were found in
        std::sort(inside.begin(), inside.end(), [](const Candidate* a, const Candidate* b) { return a->order < b->order; });
        for (Candidate* k : inside) {
            QV_C_PolyCurve hole;
            hole.Add(k->info->curve);
            c.holes.push_back(std::move(hole));
            k->taken = true;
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
