/*
 * Paints in layers that share one coordinate mapping: white background, cells, grid lines, rulers.
 * Model coordinates become client pixels through the view origin and zoom globals, so the same
 * globals must stay unchanged during one Draw. Cells and grid clip themselves to the area right of
 * and below the rulers, and they also run when called on their own. The loops start at the first
 * visible column or row and stop at the first line past the client edge, which relies on ascending
 * grid coordinates.
 */
#include "thermal/ui/app/view_renderer.h"

#include <QPainter>

#include <algorithm>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/ui/hatches/qt/hatch_brush.h"

namespace {

// Guards the division in Pixel: a zoom of zero or less counts as 1. The value is a divisor, so a
// larger one makes the picture smaller.
int Scale() {
    return g_zoomPercent > 0 ? g_zoomPercent : 1;
}

// With v 5000, origin 1000 and zoom 100 this gives 4000 / 100 + 24 = 64. The 64-bit type keeps the
// difference of two distant int values from overflowing.
long long Pixel(long long v, long long origin) {
    return (v - origin) / Scale() + CViewRenderer::kRuler;
}

} // namespace

int CViewRenderer::PixelX(int x) {
    // The clamp comes before the narrowing, so far-off lines keep their side of the window and
    // still fit an int.
    return static_cast<int>(std::clamp<long long>(Pixel(x, g_viewOriginX), -1000000, 1000000));
}

int CViewRenderer::PixelY(int y) {
    return static_cast<int>(std::clamp<long long>(Pixel(y, g_viewOriginY), -1000000, 1000000));
}

// The lowest byte is red, then green, then blue: 0x00B4FFFF gives red 255, green 255, blue 180.
QColor CViewRenderer::Colour(unsigned long c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void CViewRenderer::Draw(QPainter& p, const QSize& client) const {
    p.fillRect(QRect(QPoint(0, 0), client), Qt::white);
    DrawCells(p, client);
    DrawGrid(p, client);
    // The rulers come last so that their strips lie over whatever the earlier layers left there.
    DrawRulers(p, client);
}

void CViewRenderer::DrawRulers(QPainter& p, const QSize& client) const {
    const QColor ruler = Colour(g_Farbe_lineal);
    p.fillRect(QRect(0, 0, client.width(), kRuler), ruler);
    p.fillRect(QRect(0, 0, kRuler, client.height()), ruler);
    p.setPen(Qt::black);
    const CGridLineArray& cols = m_Doc.m_SpaltenKoord;
    const CGridLineArray& rows = m_Doc.m_ZeilenKoord;
    // The last entry of the line array is never drawn; with 6 entries the ticks stop at index 4.
    for (int i = std::max(0, g_firstColumn); i < cols.GetSize() - 1; ++i) {
        const int x = PixelX(cols.GetKoordAt(i));
        if (x > client.width()) break;
        if (x >= kRuler) p.drawLine(x, kRuler - 6, x, kRuler - 1);
    }
    for (int j = std::max(0, g_firstRow); j < rows.GetSize() - 1; ++j) {
        const int y = PixelY(rows.GetKoordAt(j));
        if (y > client.height()) break;
        if (y >= kRuler) p.drawLine(kRuler - 6, y, kRuler - 1, y);
    }
    p.drawLine(kRuler - 1, 0, kRuler - 1, client.height());
    p.drawLine(0, kRuler - 1, client.width(), kRuler - 1);
}

void CViewRenderer::DrawCells(QPainter& p, const QSize& client) const {
    const CGridLineArray& cols = m_Doc.m_SpaltenKoord;
    const CGridLineArray& rows = m_Doc.m_ZeilenKoord;
    if (cols.GetZellenAnzahl() <= 0 || rows.GetZellenAnzahl() <= 0 || !g_CellMaterial.IsAllocated()) return;
    p.save();
    p.setClipRect(QRect(kRuler, kRuler, client.width() - kRuler, client.height() - kRuler));
    // Besides the cell count, the matrix size limits the loop, so the index into g_CellMaterial
    // stays below kCellStride.
    const int lastCol = std::min(cols.GetZellenAnzahl(), kCellStride - 1);
    const int lastRow = std::min(rows.GetZellenAnzahl(), kCellStride - 1);
    for (int r = std::max(0, g_firstRow); r < lastRow; ++r) {
        const int y0 = PixelY(rows.GetKoordAt(r));
        if (y0 > client.height()) break;
        const int y1 = PixelY(rows.GetKoordAt(r + 1));
        for (int c = std::max(0, g_firstColumn); c < lastCol; ++c) {
            const int x0 = PixelX(cols.GetKoordAt(c));
            if (x0 > client.width()) break;
            const int x1 = PixelX(cols.GetKoordAt(c + 1));
            // A QRect built from two points includes both corners, so neighbouring cells share a
            // pixel column or row and no gap shows between them.
            const QRect cell(QPoint(x0, y0), QPoint(x1, y1));
            // The matrix holds material numbers, not table positions; a number without an entry in
            // the table leaves the cell white.
            const int index = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[r][c]);
            const CMATERIAL* m = index >= 0 ? g_ProjectMaterials.GetAt(index) : nullptr;
            if (!m) {
                p.fillRect(cell, Qt::white);
            } else if (g_useColours) {
                p.fillRect(cell, Colour(m->m_Farbe));
            } else {
                // A hatch number outside g_HatchBitmaps falls back to id 0 instead of reading past
                // the table.
                const int n = m->m_Schraffur;
                const int id = n >= 0 && static_cast<size_t>(n) < g_HatchBitmaps.size()
                                   ? g_HatchBitmaps[static_cast<size_t>(n)]
                                   : 0;
                hatches::FillHatch(p, cell, id);
            }
        }
    }
    p.restore();
}

void CViewRenderer::DrawGrid(QPainter& p, const QSize& client) const {
    const CGridLineArray& cols = m_Doc.m_SpaltenKoord;
    const CGridLineArray& rows = m_Doc.m_ZeilenKoord;
    if (cols.GetZellenAnzahl() <= 0 || rows.GetZellenAnzahl() <= 0) return;
    p.save();
    p.setClipRect(QRect(kRuler, kRuler, client.width() - kRuler, client.height() - kRuler));
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation.
    p.setPen(QPen(Qt::black, 0));
    const int top = PixelY(rows.GetKoordAt(std::max(0, g_firstRow)));
    // Index GetSize() - 2 is the last line the loops below draw, so lines end at the project's
    // edge, or at the client's edge if that comes first.
    const int bottom = std::min(PixelY(rows.GetKoordAt(rows.GetSize() - 2)), client.height());
    const int left = PixelX(cols.GetKoordAt(std::max(0, g_firstColumn)));
    const int right = std::min(PixelX(cols.GetKoordAt(cols.GetSize() - 2)), client.width());
    for (int i = std::max(0, g_firstColumn); i < cols.GetSize() - 1; ++i) {
        const int x = PixelX(cols.GetKoordAt(i));
        if (x > client.width()) break;
        p.drawLine(x, top, x, bottom);
    }
    for (int j = std::max(0, g_firstRow); j < rows.GetSize() - 1; ++j) {
        const int y = PixelY(rows.GetKoordAt(j));
        if (y > client.height()) break;
        p.drawLine(left, y, right, y);
    }
    p.restore();
}
