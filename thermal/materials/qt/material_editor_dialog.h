// The material editor on screen (dialog 103, all five modes): the widgets of the template over a
// CMATERIALHINZUFUEGEN (or one of its modes), which does all the work.
#pragma once

#include "thermal/materials/qt/control_binding.h"

#include <QDialog>

class CMATERIALHINZUFUEGEN;

namespace materials_qt {

class Swatch;

class MaterialEditorDialog : public QDialog {
    Q_OBJECT
public:
    // Runs the logic's initialisation and shows its controls.
    MaterialEditorDialog(CMATERIALHINZUFUEGEN& logic, QWidget* parent = nullptr);

    QWidget* control(int id) const { return m_Binding.Widget(id); }
    Swatch* colourSwatch() const { return m_ColourSwatch; }
    Swatch* hatchSwatch() const { return m_HatchSwatch; }

    // A button of the template: the logic's handler, then the controls as the logic left them.
    void Command(int id);

    void reject() override;

private:
    void Refresh(bool translate);

    CMATERIALHINZUFUEGEN& m_Logic;
    ControlBinding m_Binding;
    Swatch* m_ColourSwatch;
    Swatch* m_HatchSwatch;
};

} // namespace materials_qt
