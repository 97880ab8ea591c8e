// The window of dialog 156 "Raster Aendern": the raster edit with its spin scroll bar.
#pragma once

#include <QDialog>

class CRASTERDLG;
class QLineEdit;
class QScrollBar;

class CRasterWindow : public QDialog {
public:
    explicit CRasterWindow(CRASTERDLG& logic, QWidget* parent = nullptr);
    void accept() override;
    // A line step of the scroll bar: 0 up, 1 down.
    void OnSpin(int code);

private:
    CRASTERDLG& m_Logic;
    QLineEdit* m_pEdit;
    QScrollBar* m_pSpin;
};
