// The material browser (dialog 101): the database by group in a tree, the project materials in a
// list, and the commands that maintain the database and move materials between it and the project.
#pragma once

#include "thermal/model/WindowServices.h"

#include "thermal/model/Material.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CKelDoc;
class CMainFrame;
class CMATERIAL;

// Control ids of dialog 101.
namespace browser_ids {
inline constexpr int Ok = 1, Abbrechen = 113, Neu = 104, Kopieren = 109, Aendern = 105, Info = 106;
inline constexpr int Aktualisieren = 111, ProjektAendern = 110, ProjektInfo = 112, InsProjekt = 107,
                     InDatenbank = 394;
inline constexpr int ExportTxt = 551, ExportExcel = 644, ImportExcel = 645, Umbenennen = 489, Pfad = 605;
} // namespace browser_ids

class CMATERIALAUSWAHL : public CModelDialog {
public:
    CMATERIALAUSWAHL(CKelDoc* doc, CMainFrame* mainFrame);

    // Tree node of a database material: its name and its three description lines.
    struct TreeMaterial {
        std::string name;
        std::array<std::string, 3> lines;
    };
    struct TreeGroup {
        std::string text;
        std::vector<TreeMaterial> materials;
    };
    // Selected node: group only (material -1), a material (line -1) or one description line.
    struct TreeSelection {
        int group = -1;
        int material = -1;
        int line = -1;
    };

    void OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnNeu();
    void OnKopieren();
    void OnAendern();
    void OnInfo();
    void OnInsProjekt();
    void OnInDatenbank();
    void OnProjektAendern();
    void OnProjektInfo();
    void OnAktualisieren();
    void OnUmbenennen();
    // programFolder: where mat.ini lies.
    void OnPfad(const std::string& programFolder);
    // Writes the text export to a file chosen by the caller; false (reported) when it cannot be written.
    bool OnExportTxt(const std::string& path);

    int GetSelectedDbMaterial() const;
    std::string GetSelectedGroup() const;
    void FillGroupList(const std::string& group);
    void FillGroupMaterialList();
    void FillProjectList(const std::string& name);
    void FillTree();
    void RefreshMaterialCombo();

    // Swatches 217/218 (database) and 237/238 (project): whether to paint, the colour and the hatch
    // number (-1: white).
    struct Swatch {
        bool paint = false;
        unsigned colour = 0xFFFFFF;
        int hatch = -1;
    };
    Swatch DbSwatch() const;
    Swatch ProjectSwatch() const;

    // The three description lines of a database material as the tree shows them.
    static std::array<std::string, 3> DescriptionLines(const CMATERIAL& m, std::string& previousLine);

    CKelDoc* m_pDoc;
    CMainFrame* m_pMainFrame;

    // Tree 646.
    std::vector<TreeGroup> m_Tree;
    TreeSelection m_TreeSelection;
    // Hidden list 108 (sorted group texts) and its selection, the current group.
    std::vector<std::string> m_GroupList;
    int m_GroupSelection = -1;
    // Hidden list 102: names of the database materials of the current group.
    std::vector<std::string> m_GroupMaterialList;
    // List 103: the project material names, sorted, with the selected entries and the focused one.
    std::vector<std::string> m_ProjectList;
    std::set<int> m_ProjectSelection;
    int m_ProjectFocus = -1;

    int m_EndResult = 0;
    // Set when a command changed what the swatches show.
    bool m_RepaintSwatches = false;

private:
    std::string CurrentGroup() const;
    // Group list, group material list and tree rebuilt after the database changed.
    void RefreshDatabaseView(const std::string& group);
    // A copy of the selected database material.
    std::optional<CMATERIAL> SelectedDbCopy() const;
    void SelectTreeNode(const std::string& group, const std::string& material, int line);
    std::vector<int> SelectedProjectEntries(std::size_t limit) const;
    // The database as it was when the dialog opened; Cancel puts it back.
    std::vector<CMATERIAL> m_DatabaseAtOpen;
};

// Sort order of the sorted lists and the tree: letters without regard to case.
bool ListTextLess(const std::string& a, const std::string& b);
