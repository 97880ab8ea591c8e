// The window of the classification dialog (323 "Art des Details festlegen") over CEditorZKW_Art,
// and the runner that shows it while a catalogue editor asks for a detail name.
#pragma once

#include <QDialog>

#include <array>

#include "thermal/catalogue/detail_classification.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace catalogue_qt {

class ClassificationWindow : public QDialog {
    Q_OBJECT
public:
    explicit ClassificationWindow(CEditorZKW_Art& logic, QWidget* parent = nullptr);
    // Shows the logic's lists, selections, captions and visibility.
    void Sync();

private:
    CEditorZKW_Art& m_Logic;
    std::array<QComboBox*, CEditorZKW_Art::kEbenen> m_Combos{};
    std::array<QLabel*, CEditorZKW_Art::kEbenen> m_Labels{};
    QLineEdit* m_Dateiname;
    QLabel* m_Nummer;
    bool m_bSync = false;
};

// Shows dialog 323 modally; every other dialog goes to the runner that was installed before.
// Installed for its lifetime.
class WithClassificationRunner : public IDialogRunner {
public:
    explicit WithClassificationRunner(QWidget* parent);
    ~WithClassificationRunner() override;
    WithClassificationRunner(const WithClassificationRunner&) = delete;
    WithClassificationRunner& operator=(const WithClassificationRunner&) = delete;
    int Run(CModelDialog& dialog) override;

private:
    IDialogRunner& m_Previous;
    QWidget* m_Parent;
};

} // namespace catalogue_qt
