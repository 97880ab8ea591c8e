// Paints the project as the view shows it, through a QPainter into any surface (the window, a
// QImage for the pictures): the rulers, the cells in their material colours or hatches, and the
// grid lines. Coordinates follow the view state (g_zoomPercent, g_viewOriginX/Y, g_firstColumn/Row).
#pragma once

#include <QColor>
#include <QSize>

class CKelDoc;
class QPainter;

class CViewRenderer {
public:
    explicit CViewRenderer(const CKelDoc& doc) : m_Doc(doc) {}

    // Everything, into a client area of the given size.
    void Draw(QPainter& p, const QSize& client) const;
    void DrawRulers(QPainter& p, const QSize& client) const;
    void DrawCells(QPainter& p, const QSize& client) const;
    void DrawGrid(QPainter& p, const QSize& client) const;

    // Client pixel of a model coordinate (not clipped).
    static int PixelX(int x);
    static int PixelY(int y);

    static QColor Colour(unsigned long colorref);

    static constexpr int kRuler = 24;

private:
    const CKelDoc& m_Doc;
};
