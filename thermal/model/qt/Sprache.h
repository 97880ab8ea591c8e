// The language dialog (template 295 "Sprachauwahl").
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;

class CSPRACHE : public QDialog {
    Q_OBJECT
public:
    explicit CSPRACHE(QWidget* parent = nullptr);

    // Fills the language list, selects the current language and translates the dialog.
    bool OnInitDialog();
    // Takes the chosen language; writes it after the user confirmed the restart notice.
    void OnOK();
    // Widgets <-> members: true stores the widgets' state in the members.
    void DoDataExchange(bool speichern);

    int exec() override;

    // The names in the list (file order) and the selected entry (-1 none).
    std::vector<std::string> m_Sprachen;
    int m_Auswahl = -1;

    QComboBox* m_pCombo; // control 149

private:
    void accept() override { OnOK(); }
};
