// The material browser on screen (dialog 101) over a CMATERIALAUSWAHL, which does all the work.
#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <string>

class CMATERIALAUSWAHL;
class QAbstractButton;
class QListWidget;
class QTreeWidget;

namespace materials_qt {

class Swatch;

class MaterialBrowserDialog : public QDialog {
    Q_OBJECT
public:
    // programFolder: where mat.ini lies ("Pfad").
    MaterialBrowserDialog(CMATERIALAUSWAHL& logic, std::string programFolder, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_Tree; }
    QListWidget* projectList() const { return m_ProjectList; }
    QAbstractButton* button(int id) const;
    Swatch* swatch(int id) const;

    // A button of the template: selections to the logic, its handler, then the lists again.
    void Command(int id);

    // The file dialogs of the export commands; replaceable for tests (empty: cancelled).
    std::function<std::string()> m_AskTextFile;
    std::function<std::string(bool save)> m_AskCsvFile;

    void reject() override;

private:
    void PushSelection();
    void Refresh();

    CMATERIALAUSWAHL& m_Logic;
    std::string m_ProgramFolder;
    QTreeWidget* m_Tree;
    QListWidget* m_ProjectList;
    std::map<int, QAbstractButton*> m_Buttons;
    std::map<int, Swatch*> m_Swatches;
    bool m_Refreshing = false;
};

// The CSV commands of the view's menu and of the browser: the file dialog, then the file.
void ExportMaterialsCsv(QWidget* parent = nullptr);
void ImportMaterialsCsv(QWidget* parent = nullptr);

// The file dialogs the CSV commands show ("" after Cancel).
std::string AskCsvFile(QWidget* parent, bool save);

} // namespace materials_qt
