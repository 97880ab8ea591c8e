// The database path dialog (287), the material conflict dialog (193) and the group rename dialog
// (196) on screen, over their logic classes CMatDBPfad, CMATINKOMPATIBEL and CGRPNAMEAENDERN.
#pragma once

#include "thermal/materials/qt/control_binding.h"

#include <QDialog>
#include <functional>
#include <string>

class CGRPNAMEAENDERN;
class CMATINKOMPATIBEL;
class CMatDBPfad;
class QLineEdit;
class QPushButton;

namespace materials_qt {

class MaterialPathDialog : public QDialog {
    Q_OBJECT
public:
    MaterialPathDialog(CMatDBPfad& logic, QWidget* parent = nullptr);
    QLineEdit* pathEdit() const { return m_Edit; }
    QPushButton* changeButton() const { return m_Change; }
    // The open dialog of "Datenbank wechseln"; replaceable for tests ("" after Cancel).
    std::function<std::string()> m_AskFile;
    void accept() override;

private:
    CMatDBPfad& m_Logic;
    QLineEdit* m_Edit;
    QPushButton* m_Change;
};

class MaterialConflictDialog : public QDialog {
    Q_OBJECT
public:
    MaterialConflictDialog(CMATINKOMPATIBEL& logic, QWidget* parent = nullptr);
    QWidget* control(int id) const { return m_Binding.Widget(id); }
    void Command(int id);
    void accept() override { Command(1); }
    void reject() override;

private:
    CMATINKOMPATIBEL& m_Logic;
    ControlBinding m_Binding;
};

// "Gruppenname Aendern": edit 490 with the new group name, OK 1 and Cancel 2.
class GroupRenameDialog : public QDialog {
    Q_OBJECT
public:
    GroupRenameDialog(CGRPNAMEAENDERN& logic, QWidget* parent = nullptr);
    void accept() override;

private:
    CGRPNAMEAENDERN& m_Logic;
    QLineEdit* m_Edit;
};

} // namespace materials_qt
