/*
 * Keeps what to show as a kind plus one value; the Show methods change that state and call
 * update(), and the next paint event draws from it.
 */
#include "thermal/materials/qt/swatch.h"

#include "thermal/materials/hatches/qt/hatch_selection_dialog.h"

#include <QPainter>

namespace materials_qt {

Swatch::Swatch(QWidget* parent) : QWidget(parent) { setMinimumSize(40, 20); }

void Swatch::ShowColour(unsigned colorref)
{
    m_Kind = Kind::Colour;
    m_Colour = colorref;
    update();
}

void Swatch::ShowHatch(int number)
{
    m_Kind = number >= 0 && number <= 20 ? Kind::Hatch : Kind::Nothing;
    m_Hatch = number;
    update();
}

void Swatch::ShowNothing()
{
    m_Kind = Kind::Nothing;
    update();
}

void Swatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    switch (m_Kind) {
    case Kind::Colour:
        // COLORREF keeps red in the lowest byte: 0x00FF0000 gives QColor(0, 0, 255), blue.
        p.fillRect(rect(), QColor(m_Colour & 0xFF, (m_Colour >> 8) & 0xFF, (m_Colour >> 16) & 0xFF));
        break;
    case Kind::Hatch: hatches::DrawHatchPreview(p, rect(), m_Hatch); break;
    case Kind::Nothing: break;
    }
}

} // namespace materials_qt
