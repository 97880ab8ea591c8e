// A swatch control: a solid colour or a hatch, or nothing.
#pragma once

#include <QWidget>

namespace materials_qt {

class Swatch : public QWidget {
public:
    explicit Swatch(QWidget* parent);
    // A COLORREF (0x00BBGGRR).
    void ShowColour(unsigned colorref);
    // A hatch number of the hatch table; outside 0 to 20 nothing is painted.
    void ShowHatch(int number);
    void ShowNothing();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    enum class Kind { Nothing, Colour, Hatch } m_Kind = Kind::Nothing;
    unsigned m_Colour = 0xFFFFFF;
    int m_Hatch = 0;
};

} // namespace materials_qt
