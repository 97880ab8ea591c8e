// The hatch selection dialog (dialog 195) on screen: twenty radio buttons "1" to "20", each with a
// preview of its hatch. It edits a 0-based selection, the member CSCHRAFFUREN::m_Auswahl of the
// dialog's data (hatch number - 1; -1 none).
#pragma once

#include <QDialog>
#include <array>

class QPainter;
class QRadioButton;
class QRect;

namespace hatches {

// Fills rect with entry n (0 to 20) of the hatch table; other entries throw std::invalid_argument.
void DrawHatchPreview(QPainter& painter, const QRect& rect, int n);

class HatchSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit HatchSelectionDialog(int& auswahl, QWidget* parent = nullptr);

    // true: checked radio -> the selection (-1 when none); false: the other way.
    void DoDataExchange(bool saveAndValidate);

    QRadioButton* radio(int index) const { return m_radios[static_cast<std::size_t>(index)]; }
    QWidget* preview(int index) const { return m_previews[static_cast<std::size_t>(index)]; }

    void accept() override;

private:
    int& m_Auswahl;
    std::array<QRadioButton*, 20> m_radios{};
    std::array<QWidget*, 20> m_previews{};
};

} // namespace hatches
