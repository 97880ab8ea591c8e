/*
 * Turns the rows of a hatch resource into an 8 x 8 image, the image into a texture brush and the
 * brush into a filled rectangle. An unknown id travels as a null image up to HatchBrush, which
 * throws.
 */
#include "thermal/materials/hatches/qt/hatch_brush.h"

#include "thermal/materials/hatches/hatch_patterns.h"

#include <QPainter>
#include <stdexcept>
#include <string>

namespace hatches {

QImage HatchImage(int resourceId)
{
    const std::optional<HatchRows> rows = HatchBitmapRows(resourceId);
    if (!rows)
        return {};
    QImage img(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, HatchPixelWhite(*rows, x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}

QBrush HatchBrush(int resourceId)
{
    QImage img = HatchImage(resourceId);
    if (img.isNull())
        throw std::invalid_argument("no hatch bitmap " + std::to_string(resourceId));
    return QBrush(img);
}

void FillHatch(QPainter& painter, const QRect& rect, int resourceId)
{
    painter.save();
    // With the origin fixed, neighbouring rectangles continue one pattern; a rectangle starting at
    // x = 3 begins with pattern column 3. The save and restore around it keep the caller's own
    // brush origin.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(rect, HatchBrush(resourceId));
    painter.restore();
}

} // namespace hatches
