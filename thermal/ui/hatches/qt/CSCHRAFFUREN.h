// Hatch selection dialog: twenty radio buttons "1" to "20" with a preview beside each.
#pragma once

#include <QDialog>
#include <array>

class QPainter;
class QRadioButton;
class QRect;

class CSCHRAFFUREN : public QDialog {
    Q_OBJECT
public:
    // hatchNumber 1 to 20 preselects its radio; any other number leaves all unchecked.
    CSCHRAFFUREN(QWidget* parent, int hatchNumber);

    // 0-based index of the chosen hatch (hatch number - 1), -1 when none is checked.
    int m_Auswahl;

    // true: controls -> member; false: member -> controls.
    void DoDataExchange(bool saveAndValidate);

    // Fills rect with entry n (0 to 20) of the hatch table; other entries throw std::invalid_argument.
    static void DrawHatchPreview(QPainter& painter, const QRect& rect, int n);

    QRadioButton* radio(int index) const { return m_radios[static_cast<std::size_t>(index)]; }
    QWidget* preview(int index) const { return m_previews[static_cast<std::size_t>(index)]; }

    void accept() override;

private:
    std::array<QRadioButton*, 20> m_radios{};
    std::array<QWidget*, 20> m_previews{};
};
