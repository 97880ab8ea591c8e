// The modeless window of the detail script editor (dialog 318) over CEditorZKW. The window owns
// its editor: closing the window ("&Schliessen" or the window's own close) stops the recording
// and frees both.
#pragma once

#include <QDialog>

#include <map>
#include <memory>

#include "thermal/catalogue/script_editor.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace catalogue_qt {

class ScriptEditorWindow : public QDialog {
    Q_OBJECT
public:
    // Creates the editor on the document; it records at once.
    ScriptEditorWindow(CKelDoc* doc, QWidget* parent = nullptr);
    ~ScriptEditorWindow() override;

    CEditorZKW& Editor() { return *m_pEditor; }
    // The editor's state into the controls.
    void Sync();
    // Esc closes the window as "&Schliessen" does.
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls' texts and check marks into the editor.
    void Read();
    QAbstractButton* Button(int id, const char* text, void (CEditorZKW::*handler)(), bool klassifizierung = false);
    // nurZiffern: the edit takes digits only.
    QLineEdit* Edit(int id, bool nurZiffern = false);
    QCheckBox* Check(int id, const char* text);

    std::unique_ptr<CEditorZKW> m_pEditor;
    std::map<int, QAbstractButton*> m_Buttons;
    std::map<int, QLineEdit*> m_Edits;
    std::map<int, QCheckBox*> m_Checks;
    QRadioButton* m_Isotherme;
    QRadioButton* m_Waermebruecke;
    QLabel* m_Bereich;
    QListWidget* m_Liste;
    bool m_bSync = false;
};

} // namespace catalogue_qt
