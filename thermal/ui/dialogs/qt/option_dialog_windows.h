// The windows of the print-options (184), isotherm-pen (182) and isobar-pen (301) dialogs, and a
// runner that shows them and the colour, print-pattern and value-range windows
// (colour_range_windows.h), and hands every other dialog to a fallback runner.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "thermal/model/WindowServices.h"

class QSlider;
class QLabel;

// One window: check boxes and integer edits bound to members; OK reads them back and runs the
// dialog's check, which keeps the window open with its message.
class COptionDialogWindow : public QDialog {
    Q_OBJECT
public:
    // A window for the dialog, or null when the dialog is not one of these.
    static COptionDialogWindow* Create(CModelDialog& dialog, QWidget* parent = nullptr);
    // Members into the widgets (false) or widgets into the members (true); false when an edit
    // holds no integer.
    bool DoDataExchange(bool save);
    void accept() override;
    // The message of the last refused OK.
    const QString& LastError() const { return m_Error; }

private:
    explicit COptionDialogWindow(QWidget* parent) : QDialog(parent) {}
    std::vector<std::function<bool(bool)>> m_Exchange;
    std::function<std::string()> m_Check;
    QString m_Error;
};

class COptionDialogRunner : public IDialogRunner {
public:
    COptionDialogRunner(IDialogRunner* fallback, QWidget* parent) : m_Fallback(fallback), m_Parent(parent) {}
    int Run(CModelDialog& dialog) override;

private:
    IDialogRunner* m_Fallback;
    QWidget* m_Parent;
};
