// Outer contours with the holes of their paired inside layer, for the end caps.
#pragma once

#include "sectionview/model/SectionModel.h"

#include <vector>

struct Contour {
    std::vector<QV_C_PolyCurve> holes;
    QV_C_PolyCurve outline;
    QV_C_String layer;
};

class ContourSorter {
public:
    ContourSorter(const std::vector<CurveInfo>& contours, const std::vector<NamePair>& pairs);

    std::size_t size() const { return m_contours.size(); }
    const Contour& operator[](std::size_t i) const { return m_contours[i]; }
    std::vector<Contour>& contours() { return m_contours; }

private:
    std::vector<Contour> m_contours;
};

// Reverses every hole, then the outline, of each contour.
void ReverseContours(std::vector<Contour>& contours);
