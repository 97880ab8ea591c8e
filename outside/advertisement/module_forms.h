// The module forms of the module library. Each form class is its own Q_OBJECT class, since the
// language file keys a form's texts by its class name.
#pragma once

#include "shell/qt/module_contract.h"

#include <QDialog>
#include <QWidget>

#include <vector>

class QAction;
class TFormMain;
class QLabel;
class QMenu;

class TModuleForm : public QWidget, public IModule, public IMainMenu {
    Q_OBJECT
public:
    struct ButtonGeometry {
        int left = 0, pitch = 0, count = 0;
    };

    void finishCreation();
    int number() const { return m_number; }
    QMenuBar* moduleMenu() const { return m_menuBar; }
    ButtonGeometry buttons() const { return m_buttons; }

    void release() override;
    void setParent(QWidget* parent) override;
    void show(bool visible) override;
    void mergeMenu(QMenuBar* menu, int module) override;
    void unmergeMenu(QMenuBar* menu) override;

protected:
    TModuleForm(int number, const QString& title);
    ~TModuleForm() override = default;
    QMenu* addModuleMenu(const QString& name, const QString& title, const QStringList& items);
    void arrange(int left, int pitch, int count);

private:
    void removeMerged(QMenuBar* menu);

    int m_number;
    QLabel* m_title;
    QLabel* m_database;
    QMenuBar* m_menuBar;
    std::vector<QAction*> m_merged;
    ButtonGeometry m_buttons;
};

// A module that aligns itself with the shell's module buttons.
class TArrangedModuleForm : public TModuleForm, public IArrange {
    Q_OBJECT
public:
    void arrange(int left, int pitch, int count) override { TModuleForm::arrange(left, pitch, count); }

protected:
    using TModuleForm::TModuleForm;
};

class TFrmDocViewer : public TArrangedModuleForm {
    Q_OBJECT
public:
    TFrmDocViewer();
};

class TFrmAdvert : public TArrangedModuleForm {
    Q_OBJECT
public:
    TFrmAdvert();
};

class TFrmUValue : public TModuleForm, public IGrouped {
    Q_OBJECT
public:
    TFrmUValue();
};

class TFrmCutgen : public TModuleForm, public IGrouped {
    Q_OBJECT
public:
    TFrmCutgen();
    ~TFrmCutgen() override;
    // "3D-Ansicht": asks for a drawing (dialog "dlgOpen3D") and shows it in the 3D view.
    void mnuSchnitt3DClick();
    enum class Open3DResult { Shown, Unreadable, NoSolid, TooLarge };
    // Shows the drawing in the module's 3D view (made on first use); a drawing that gives the view
    // no solid, or more contour segments than it takes, leaves the view as it was.
    Open3DResult Open3D(const QString& file);
    QWidget* ViewPanel() const { return m_viewPanel; }

private:
    QWidget* m_viewPanel;
    TFormMain* m_view = nullptr;
};

class TFrmWallgen : public TArrangedModuleForm {
    Q_OBJECT
public:
    TFrmWallgen();
};

class TFrmManual : public QDialog, public IModule {
    Q_OBJECT
public:
    TFrmManual();
    void release() override;
    void setParent(QWidget* parent) override;
    void show(bool visible) override;
};
