// The main frame of the thermal program: menu bar, standard bar, tools bar and the info bar with the
// material combo box, its colour swatch and three read-outs. Its menu check marks are the master
// copy of the display flags: the toggle operations read a check mark, flip it and set the flag.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

#include "thermal/model/WindowServices.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

class CMainFrameWnd : public QMainWindow, public CMainFrame {
    Q_OBJECT
public:
    // menu: false builds the empty menu of the ZKW mode; zkwArt5 adds the two-button bar.
    explicit CMainFrameWnd(bool menu = true, bool zkwArt5 = false);
    ~CMainFrameWnd() override;

    // Where every command goes that the frame does not handle itself (the view, the application).
    void SetCommandHandler(std::function<bool(int)> handler) { m_Handler = std::move(handler); }
    // Whether a command is built (has a handler); the others' items are disabled at every update.
    void SetAvailability(std::function<bool(int)> available) { m_Available = std::move(available); }
    // The "&Tools" menu, for the subsystems that add their commands to it.
    QMenu* ToolsMenu() const { return m_Tools; }
    // Asked before the window closes; false keeps it open (the project was not saved).
    void SetCloseHandler(std::function<bool()> handler) { m_CloseHandler = std::move(handler); }
    // The tool tip of a command's button: the second line of its "status\ntip" text, translated
    // just before it is shown.
    std::string OnToolTipText(int command) const;
    // Runs a command as its menu item or button would.
    void OnCommand(int command);
    QAction* Action(int command) const;
    bool HasMenuItem(int command) const { return Action(command) != nullptr; }
    QMenuBar* Menu() const { return menuBar(); }
    // Removes every item of the main menu (ZKW mode).
    void ClearMenu();

    // Adds a menu item (a key without an item when menu is null) that runs the command.
    QAction* AddCommand(QMenu* menu, int command, const char* text, bool checkable = false,
                        const QKeySequence& key = {});
    // An item with the menu text and key of the command table (command_table.h).
    QAction* AddCommand(QMenu* menu, int command);

    // CMainFrame.
    void AddMaterialToCombo(const std::string& name) override;
    void ClearMaterialCombo() override;
    int GetMaterialComboCount() const override;
    std::string GetMaterialComboText(int i) const override;
    void SelectMaterialInCombo(const std::string& name) override;
    void ToggleGitterVoll() override;
    void SetMenuCheck(int command, bool checked) override;
    bool GetMenuCheck(int command) const override;
    void SetStatusText(const std::string& text) override;
    // A translated line in the status bar, kept until the next one.
    void ShowStatusMessage(const std::string& text);

    // The window title "name – Tarnix"; a changed project carries the desktop's changed mark. A
    // caption of its own (SetCaption) stands in the title's place until it is set to "".
    void ShowDocumentTitle(const std::string& name, bool modified);
    void SetCaption(const std::string& text) override;

    std::string GetSelectedMaterial() const override;
    void ShowMaterialCombo(bool show);
    void FocusMaterialCombo();
    void DrawMaterialSwatch();

    // Read-outs 32701, 32702 and the cavity algorithm.
    void ShowInfoValue(double value, int kind);
    void ShowInfoPair(double a, double b, int kind);
    void UpdateAlgorithmText();
    std::string InfoValueText() const;
    std::string InfoPairText() const;
    std::string AlgorithmText() const;

    // Bars.
    void OnStandardleiste();
    void OnWerkzeugleiste();
    void OnInfoleiste();
    void ApplyBarVisibility();
    QToolBar* Standardleiste() const { return m_wndStandardleiste; }
    QToolBar* Werkzeugleiste() const { return m_wndWerkzeugleiste; }
    QToolBar* Infoleiste() const { return m_wndInfoleiste; }
    QComboBox* MaterialCombo() const { return m_wndMaterialCombo; }
    QLabel* Swatch() const { return m_Swatch; }

    // The menu-check operations of the display flags.
    void PlainToggle(int command, int& flag);
    void ExclusiveToggle(int command, int& flag, int otherCommand, int& otherFlag);
    // Colours (32890) or hatches (32889); false when nothing changed.
    bool RadioColours(int command);
    void ToggleAlgorithm();
    // Every check mark that has a flag, from the flags.
    void UpdateMenuChecks();
    // The update handlers: check marks that follow their flag or state at every update.
    void UpdateCommandUi();
    // The check marks of the display flags that follow their flag, from the flags.
    void UpdateDisplayChecks();

    int m_bZweizeilig = 1;
    int m_bInfoleiste = 1;
    int m_bWerkzeugleiste = 1;
    int m_bStandardleiste = 1;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildBars(bool zkwArt5);

    std::map<int, QAction*> m_Actions;
    std::string m_Caption; // the caption of its own, "" for the project's title
    std::function<bool(int)> m_Handler;
    std::function<bool(int)> m_Available;
    QMenu* m_Tools = nullptr;
    std::function<bool()> m_CloseHandler;
    QToolBar* m_wndStandardleiste = nullptr;
    QToolBar* m_wndWerkzeugleiste = nullptr;
    QToolBar* m_wndZkwLeiste = nullptr;
    QToolBar* m_wndInfoleiste = nullptr;
    QComboBox* m_wndMaterialCombo = nullptr;
    QLineEdit* m_wndInfoWert = nullptr;
    QLineEdit* m_wndInfoMasse = nullptr;
    QLineEdit* m_wndInfoAlgorithmus = nullptr;
    QLabel* m_Swatch = nullptr;
};
