// Qt painting of the hatch bitmaps: a pattern brush (black on white, repeating every 8 pixels).
#pragma once

#include <QBrush>
#include <QImage>
#include <QRect>

class QPainter;

namespace hatches {

// The 8 x 8 bitmap of a hatch resource as an image; an id that is no hatch bitmap gives a null image.
QImage HatchImage(int resourceId);

// A texture brush of the hatch resource; throws std::invalid_argument for an unknown id.
QBrush HatchBrush(int resourceId);

// Fills rect with the hatch resource, the pattern anchored at the painter's origin.
void FillHatch(QPainter& painter, const QRect& rect, int resourceId);

} // namespace hatches
