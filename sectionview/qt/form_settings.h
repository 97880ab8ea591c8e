// TFormSettings: the settings dialog of the 3D view (background colours, seconds per turn of the
// auto-rotation, the wish for an accelerated context) over its logic CSettingsEdit. The controls
// carry the names the language file knows them by.
#pragma once

#include "langupdate/multilang/mlwrapper.h"
#include "sectionview/view/settings_edit.h"

#include <QDialog>
#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A panel that shows a colour and reports clicks.
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
    void ShowColor(uint32_t color);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TFormSettings : public QDialog {
    Q_OBJECT
public:
    TFormSettings(QWidget* owner, ViewSettings* target, int language);
    // out of line: the language-file engine is the library's own, not a caller's
    ~TFormSettings() override;

    void Panel1Click();
    void Panel2Click();
    void RadioButtonMonoClick();
    void RadioButtonGradientClick();
    void CheckBoxUseHardwareClick();
    // OK checks the seconds first and stays open with the language file's message "1".
    void done(int result) override;

    const CSettingsEdit& Logic() const { return m_logic; }

    QGroupBox* GroupBox1;
    QLabel* Label2;
    QLineEdit* EditTime360;
    QLabel* Label3;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButtonMono;
    QRadioButton* RadioButtonGradient;
    QLabel* Label4;
    ColorPanel* Panel1;
    QLabel* Label5;
    ColorPanel* Panel2;
    QGroupBox* GroupBox3;
    QCheckBox* CheckBoxUseHardware;
    QPushButton* Button2;
    QPushButton* Button1;

private:
    void ShowPanels();
    void FitTexts();

    QWidget* m_owner; // kept, as the host form passes it
    CSettingsEdit m_logic;
    multilang::langfile m_langfile;
};
