// The window of the catalogue user window (dialog 324, "tarnix2 ZKW 0") over CEditorZKW_User. It
// owns its logic and builds the detail when it is created.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "thermal/catalogue/catalogue_user.h"

class QLabel;
class QLineEdit;

namespace catalogue_qt {

class UserWindow : public QDialog {
    Q_OBJECT
public:
    UserWindow(CKelDoc* doc, const std::string& projekt, QWidget* parent = nullptr);
    CEditorZKW_User& Logic() { return *m_pLogic; }
    void Sync();
    // Esc and the window's close end the program as "&Abbrechen" does.
    void reject() override;

private:
    void Read();
    void Run(void (CEditorZKW_User::*handler)());

    std::unique_ptr<CEditorZKW_User> m_pLogic;
    struct Widgets {
        QLabel* label = nullptr;
        QLineEdit* wert1 = nullptr;
        QLineEdit* wert2 = nullptr; // thickness of a material
        QLabel* einheit = nullptr;  // "°C" of a boundary
    };
    std::array<Widgets, CEditorZKW_User::kRaender> m_Raender;
    std::array<Widgets, CEditorZKW_User::kMaterialien> m_Materialien;
};

} // namespace catalogue_qt
