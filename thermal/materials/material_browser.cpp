/*
 * Holds the logic of the material browser: the database table is shown as a tree and as a list by
 * group, the project table as a sorted list. Handlers change the tables first and then rebuild the
 * lists. A selection is a position in a list and is turned back into a record by name, so it must
 * be looked up again after a rebuild. OnInitDialog copies the database, OnOK saves it and OnCancel
 * puts the copy back; project changes are not part of that. Edit dialogs are prepared through
 * globals such as g_EditFarbe, set before the dialog is created.
 */
#include "thermal/materials/material_browser.h"

#include "thermal/materials/material_access.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/materials/material_editor.h"
#include "thermal/materials/material_files.h"
#include "thermal/materials/material_format.h"
#include "thermal/materials/material_messages.h"
#include "thermal/materials/material_path_dialog.h"
#include "thermal/materials/material_text.h"

#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

#include "platform/codepage.h"

#include <algorithm>

namespace {

// OnAendern compares the group name exactly with this one and shows the info dialog for its
// materials.
const char* const kProtectedGroup = "2_EN ISO 10077-2";

// Sorted lists compare letters without regard to case, and umlauts as their base letters (ß as
// "ss"), as the sorted lists of the original sorted German names; the code points decide otherwise.
std::u32string foldKey(const std::string& s)
{
    std::u32string out;
    std::size_t pos = 0;
    while (pos < s.size()) {
        char32_t c = platform::decodeUtf8(s, pos);
        // Capitals go to lower case first so that they reach the cases below: Ä (0xC4) becomes ä
        // (0xE4) and then a. 0xD7 is the multiplication sign, which has no lower case.
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c += 32;
        switch (c) {
        case U'ä': case U'à': case U'á': case U'â': c = U'a'; break;
        case U'ö': case U'ò': case U'ó': case U'ô': c = U'o'; break;
        case U'ü': case U'ù': case U'ú': case U'û': c = U'u'; break;
        case U'é': case U'è': case U'ê': c = U'e'; break;
        // The first s is stored here, the second by the common push_back after the switch.
        case U'ß': out.push_back(U's'); c = U's'; break;
        default: break;
        }
        out.push_back(c);
    }
    return out;
}

// Index at which a sorted list takes a new text (after equal texts).
template <typename T, typename Key>
std::size_t sortedPlace(const std::vector<T>& list, const std::string& text, Key key)
{
    // The list must already be in ListTextLess order, since the scan stops at the first entry
    // greater than text. With "Beton" and "Holz" in the list, "holz" gets index 2.
    std::size_t i = 0;
    while (i < list.size() && !ListTextLess(text, key(list[i])))
        ++i;
    return i;
}

std::array<double, 10> wtkOf(const CMATERIAL& m) { return materials::WtkArray(m); }

} // namespace

// Two texts that fold to the same key are neither less than the other, so "Holz" and "holz" count
// as equal in the order. "Ölfilm" sorts before "Putz", although Ö has the higher code point.
bool ListTextLess(const std::string& a, const std::string& b) { return foldKey(a) < foldKey(b); }

// The handlers check mainFrame for null but use doc unchecked, so a document is required while the
// main window may be left out.
CMATERIALAUSWAHL::CMATERIALAUSWAHL(CKelDoc* doc, CMainFrame* mainFrame)
    : CModelDialog(101), m_pDoc(doc), m_pMainFrame(mainFrame)
{
}

// Builds the transport, temperature and power lines of one record. The caller keeps previous from
// one record to the next, so a record with an unknown transport code begins with the last line of
// the record handled before it; for the first record that text is empty.
std::array<std::string, 3> CMATERIALAUSWAHL::DescriptionLines(const CMATERIAL& m, std::string& previous)
{
    using materials::FormatNumber;
    std::array<std::string, 3> lines;
    switch (m.m_Waermetransport.m_Typ) {
    case 1: previous = "Feststoff, Leitf. = " + FormatNumber("%3.3lf", m.m_WTK1) + " W/mK"; break;
    case 2:
        previous = "Übergangswiderstand, R = " + FormatNumber("%3.2lf", m.m_Waermetransport.m_Wert) + " m²K/W";
        break;
    case 3: previous = "Luft EN 10077-2"; break;
    case 4: previous = "Gas EN 673, Leitf. = " + FormatNumber("%3.3lf", m.m_WTK1) + " W/mK"; break;
    case 5: previous = "User def."; break;
    default: break; // an unknown code repeats the line before
    }
    lines[0] = previous;
    switch (m.m_Temperatur.m_Typ) {
    case 1: previous = "Temperatur konstant = " + FormatNumber("%3.2lf", m.m_Temperatur.m_Wert) + "°C"; break;
    case 2: previous = "Temperatur variabel = " + FormatNumber("%3.2lf", m.m_Temperatur.m_Wert) + "°C"; break;
    default: break;
    }
    lines[1] = previous;
    switch (m.m_Waermeleistung.m_Typ) {
    case 1: previous = "keine Wärmeleistung"; break;
    case 2:
        previous = "konstante Volumenleistung = " + FormatNumber("%3.2lf", m.m_Waermeleistung.m_Wert) + " W/m²mm";
        break;
    case 3:
        previous = "konstante Gesamtleistung = " + FormatNumber("%3.2lf", m.m_Waermeleistung.m_Wert) + " W/m";
        break;
    case 4: previous = "variable Leistung"; break;
    default: break;
    }
    lines[2] = previous;
    return lines;
}

void CMATERIALAUSWAHL::OnInitDialog()
{
    // Copied before a handler can change the table, because OnCancel restores exactly this state.
    m_DatabaseAtOpen = materials::Snapshot(g_DatabaseMaterials);
    FillTree();
    FillGroupList("");
    FillGroupMaterialList();
    FillProjectList("");
}

void CMATERIALAUSWAHL::OnOK()
{
    // A save that does not return 1 leaves m_EndResult alone, so the dialog stays open and the
    // changes remain in memory.
    if (SaveMaterialDatabase() == 1)
        m_EndResult = IDOK;
}

void CMATERIALAUSWAHL::OnCancel()
{
    // Cancel means cancel: the database in memory goes back to what the file holds
    materials::Restore(g_DatabaseMaterials, m_DatabaseAtOpen);
    m_EndResult = IDCANCEL;
}

// Goes from tree position to name to table index, since the tree is sorted and the table is not. A
// selected description line counts as its material; a group node or a position outside the tree
// gives -1.
int CMATERIALAUSWAHL::GetSelectedDbMaterial() const
{
    const TreeSelection& s = m_TreeSelection;
    if (s.group < 0 || s.group >= static_cast<int>(m_Tree.size()) || s.material < 0)
        return -1;
    const TreeGroup& g = m_Tree[static_cast<std::size_t>(s.group)];
    if (s.material >= static_cast<int>(g.materials.size()))
        return -1;
    return materials::FindName(g_DatabaseMaterials, g.materials[static_cast<std::size_t>(s.material)].name);
}

// A group node answers with its own text, a material node with the group in its table record. An
// empty string means that nothing usable is selected.
std::string CMATERIALAUSWAHL::GetSelectedGroup() const
{
    const TreeSelection& s = m_TreeSelection;
    if (s.group < 0 || s.group >= static_cast<int>(m_Tree.size()))
        return "";
    if (s.material < 0)
        return m_Tree[static_cast<std::size_t>(s.group)].text;
    const int i = GetSelectedDbMaterial();
    return i >= 0 ? g_DatabaseMaterials.GetAt(i)->m_Gruppe : "";
}

void CMATERIALAUSWAHL::SelectTreeNode(const std::string& group, const std::string& material, int line)
{
    // Cleared first, so a group or material that is not found leaves no selection.
    m_TreeSelection = {};
    for (std::size_t g = 0; g < m_Tree.size(); ++g) {
        if (m_Tree[g].text != group)
            continue;
        // Without a material and a line, the group node itself is meant.
        if (material.empty() && line < 0) {
            m_TreeSelection = {static_cast<int>(g), -1, -1};
            return;
        }
        for (std::size_t m = 0; m < m_Tree[g].materials.size(); ++m)
            if (m_Tree[g].materials[m].name == material) {
                m_TreeSelection = {static_cast<int>(g), static_cast<int>(m), line};
                return;
            }
        // Group texts occur once in the tree, so there is no point in looking at later groups.
        return;
    }
}

void CMATERIALAUSWAHL::FillTree()
{
    // The selection is remembered by text, because positions shift when the tree is rebuilt. These
    // are copies: the nodes they come from are gone after the clear.
    std::string group, material;
    int line = -1;
    const TreeSelection s = m_TreeSelection;
    if (s.group >= 0 && s.group < static_cast<int>(m_Tree.size())) {
        const TreeGroup& g = m_Tree[static_cast<std::size_t>(s.group)];
        group = g.text;
        if (s.material >= 0 && s.material < static_cast<int>(g.materials.size())) {
            material = g.materials[static_cast<std::size_t>(s.material)].name;
            line = s.line;
        }
    }
    m_Tree.clear();
    // One string runs through the whole loop and is passed on in table order, not in the sorted
    // order of the tree.
    std::string previous;
    for (int i = 0; i < g_DatabaseMaterials.GetSize(); ++i) {
        const CMATERIAL& m = *g_DatabaseMaterials.GetAt(i);
        // Groups are matched by exact text: "Holz" and "holz" get separate nodes, although the
        // sort order treats them as equal.
        auto it = std::find_if(m_Tree.begin(), m_Tree.end(), [&](const TreeGroup& g) { return g.text == m.m_Gruppe; });
        if (it == m_Tree.end())
            it = m_Tree.insert(m_Tree.begin() + static_cast<std::ptrdiff_t>(
                                                    sortedPlace(m_Tree, m.m_Gruppe, [](const TreeGroup& g) { return g.text; })),
                               TreeGroup{m.m_Gruppe, {}});
        // insert returned the place of a new group, so the iterator is valid here for old and new
        // groups alike.
        const std::size_t place =
            sortedPlace(it->materials, m.m_Name, [](const TreeMaterial& t) { return t.name; });
        it->materials.insert(it->materials.begin() + static_cast<std::ptrdiff_t>(place),
                             TreeMaterial{m.m_Name, DescriptionLines(m, previous)});
    }
    if (!group.empty() || !material.empty())
        SelectTreeNode(group, material, line);
    else
        m_TreeSelection = {};
}

// Lists each group name once, in sorted order, and selects the given one. A name not in the list
// selects the first entry; an empty list gives -1.
void CMATERIALAUSWAHL::FillGroupList(const std::string& group)
{
    m_GroupList.clear();
    for (int i = 0; i < g_DatabaseMaterials.GetSize(); ++i) {
        const std::string& g = g_DatabaseMaterials.GetAt(i)->m_Gruppe;
        if (std::find(m_GroupList.begin(), m_GroupList.end(), g) != m_GroupList.end())
            continue;
        m_GroupList.insert(m_GroupList.begin() +
                               static_cast<std::ptrdiff_t>(sortedPlace(m_GroupList, g, [](const std::string& t) { return t; })),
                           g);
    }
    m_GroupSelection = m_GroupList.empty() ? -1 : 0;
    for (std::size_t i = 0; i < m_GroupList.size(); ++i)
        if (m_GroupList[i] == group) {
            m_GroupSelection = static_cast<int>(i);
            break;
        }
}

std::string CMATERIALAUSWAHL::CurrentGroup() const
{
    return m_GroupSelection >= 0 && m_GroupSelection < static_cast<int>(m_GroupList.size())
               ? m_GroupList[static_cast<std::size_t>(m_GroupSelection)]
               : std::string();
}

// Needs a current m_GroupList and m_GroupSelection, so FillGroupList comes first. Unlike the other
// lists, this one keeps the order of the table.
void CMATERIALAUSWAHL::FillGroupMaterialList()
{
    m_GroupMaterialList.clear();
    if (m_GroupList.empty())
        return;
    const std::string group = CurrentGroup();
    for (int i = 0; i < g_DatabaseMaterials.GetSize(); ++i)
        if (g_DatabaseMaterials.GetAt(i)->m_Gruppe == group)
            m_GroupMaterialList.push_back(g_DatabaseMaterials.GetAt(i)->m_Name);
}

// Rebuilds the sorted project list and reduces the selection to one entry: the given name or, when
// it is missing, the first. An empty list has focus -1 and no selection.
void CMATERIALAUSWAHL::FillProjectList(const std::string& name)
{
    m_ProjectList.clear();
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
        const std::string& n = g_ProjectMaterials.GetAt(i)->m_Name;
        m_ProjectList.insert(m_ProjectList.begin() +
                                 static_cast<std::ptrdiff_t>(sortedPlace(m_ProjectList, n, [](const std::string& t) { return t; })),
                             n);
    }
    m_ProjectSelection.clear();
    m_ProjectFocus = m_ProjectList.empty() ? -1 : 0;
    for (std::size_t i = 0; i < m_ProjectList.size(); ++i)
        if (m_ProjectList[i] == name) {
            m_ProjectFocus = static_cast<int>(i);
            break;
        }
    if (m_ProjectFocus >= 0)
        m_ProjectSelection.insert(m_ProjectFocus);
    m_RepaintSwatches = true;
}

// Refills the combo box in the order of the project table, not in the sorted order of the list.
void CMATERIALAUSWAHL::RefreshMaterialCombo()
{
    if (!m_pMainFrame)
        return;
    m_pMainFrame->ClearMaterialCombo();
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        m_pMainFrame->AddMaterialToCombo(g_ProjectMaterials.GetAt(i)->m_Name);
}

// Has three results: an empty table paints nothing, a table without a selected material paints the
// default swatch, and a selected material gives its colour and hatch.
CMATERIALAUSWAHL::Swatch CMATERIALAUSWAHL::DbSwatch() const
{
    Swatch s;
    if (g_DatabaseMaterials.GetSize() == 0)
        return s;
    s.paint = true;
    if (const int i = GetSelectedDbMaterial(); i >= 0) {
        const CMATERIAL& m = *g_DatabaseMaterials.GetAt(i);
        s.colour = m.m_Farbe;
        s.hatch = m.m_Schraffur;
    }
    return s;
}

CMATERIALAUSWAHL::Swatch CMATERIALAUSWAHL::ProjectSwatch() const
{
    Swatch s;
    if (g_ProjectMaterials.GetSize() == 0)
        return s;
    s.paint = true;
    // The focused entry decides, not the set of selected ones, so a multiple selection still has
    // one swatch.
    if (m_ProjectFocus >= 0 && m_ProjectFocus < static_cast<int>(m_ProjectList.size())) {
        const int i = materials::FindName(g_ProjectMaterials, m_ProjectList[static_cast<std::size_t>(m_ProjectFocus)]);
        if (i >= 0) {
            s.colour = g_ProjectMaterials.GetAt(i)->m_Farbe;
            s.hatch = g_ProjectMaterials.GetAt(i)->m_Schraffur;
        }
    }
    return s;
}

void CMATERIALAUSWAHL::RefreshDatabaseView(const std::string& group)
{
    // The group list goes first because it sets the selection that the material list reads.
    FillGroupList(group);
    FillGroupMaterialList();
    FillTree();
    m_RepaintSwatches = true;
}

// Returns a copy and not a pointer, because handlers go on using the record while dialogs run or
// the table grows.
std::optional<CMATERIAL> CMATERIALAUSWAHL::SelectedDbCopy() const
{
    const int i = GetSelectedDbMaterial();
    if (i < 0)
        return std::nullopt;
    return *g_DatabaseMaterials.GetAt(i);
}

void CMATERIALAUSWAHL::OnNeu()
{
    // A new material starts with colour 0, black; without this the colour of the last edited one
    // would still be set.
    g_EditFarbe = 0;
    CMATERIALHINZUFUEGEN dlg;
    if (dlg.DoModal() == IDOK)
        RefreshDatabaseView(dlg.m_Gruppe);
}

void CMATERIALAUSWAHL::OnKopieren()
{
    const std::optional<CMATERIAL> selected = SelectedDbCopy();
    if (!selected)
        return;
    const CMATERIAL& source = *selected;
    // A copy of "Beton" is "*Beton", and a copy of that is "**Beton". When the name is taken, the
    // handler ends without a message.
    const std::string name = "*" + source.m_Name;
    // the whole database, not only the current group: names are unique in the table
    if (std::find(m_GroupMaterialList.begin(), m_GroupMaterialList.end(), name) != m_GroupMaterialList.end() ||
        materials::ContainsName(g_DatabaseMaterials, name))
        return;
    CMATERIAL copy = source;
    copy.m_Name = name;
    // Number, area and heat flow belong to use in a project, so the database entry starts with
    // zeros.
    copy.m_Nummer = 0;
    copy.m_Flaeche = 0.0;
    copy.m_Q = 0.0;
    copy.m_Aenderbar = 1;
    materials::AppendMaterial(g_DatabaseMaterials, copy);
    // The copy stays in the group of its source, so the list of groups needs no refill.
    FillGroupMaterialList();
    FillTree();
}

void CMATERIALAUSWAHL::OnAendern()
{
    const std::optional<CMATERIAL> selected = SelectedDbCopy();
    if (!selected)
        return;
    const CMATERIAL& m = *selected;
    if (m.m_Gruppe == kProtectedGroup) {
        OnInfo();
        return;
    }
    // The name before the edit is left in the global, since the dialog may come back with another
    // one.
    g_EditAlterName = m.m_Name;
    g_EditFarbe = m.m_Farbe;
    CMATERIALAENDERN dlg(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur,
                         &m.m_Waermeleistung, m.m_Farbe, wtkOf(m), m.m_Aenderbar, m.m_Schraffur);
    // The group returned by the dialog is selected, so a material moved to another group is shown
    // there.
    if (dlg.DoModal() == IDOK)
        RefreshDatabaseView(dlg.m_Gruppe);
}

void CMATERIALAUSWAHL::OnInfo()
{
    const std::optional<CMATERIAL> selected = SelectedDbCopy();
    if (!selected)
        return;
    const CMATERIAL& m = *selected;
    g_EditFarbe = m.m_Farbe;
    CMATERIALINFO dlg(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur, &m.m_Waermeleistung,
                      m.m_Farbe, wtkOf(m), m.m_Aenderbar, m.m_Schraffur);
    dlg.DoModal();
}

void CMATERIALAUSWAHL::OnInsProjekt()
{
    const std::optional<CMATERIAL> selected = SelectedDbCopy();
    if (!selected)
        return;
    const CMATERIAL& m = *selected;
    // A material already in the project is not added again; the handler then just moves the
    // selection to it and leaves the document unmodified.
    if (!materials::ContainsName(g_ProjectMaterials, m.m_Name)) {
        // Checked before a number is taken from the list, so nothing has changed when the handler
        // gives up.
        if (m_pDoc->m_FreieNummern.GetSize() == 0) {
            // all material numbers are taken
            materials::ShowMessage(materials::Localised("Keine freie Materialnummer mehr im Projekt."), "Tarnix",
                                   materials::MessageIcon::Warning);
            return;
        }
        CMATERIAL copy = m;
        // Taking the number out of the free list reserves it; OnAktualisieren puts it back when
        // the material is removed.
        copy.m_Nummer = m_pDoc->m_FreieNummern.RemoveErstenIndex();
        copy.m_Flaeche = 0.0;
        copy.m_Q = 0.0;
        copy.m_Aenderbar = 1;
        materials::AppendMaterial(g_ProjectMaterials, copy);
        // m_FuellArt runs parallel to the project table: entry i belongs to material i. Each
        // append needs one here too, or later removals by index would hit the wrong entry.
        m_pDoc->m_FuellArt.Add(0);
        if (m_pMainFrame)
            m_pMainFrame->AddMaterialToCombo(m.m_Name);
        m_pDoc->SetModifiedFlag();
    }
    FillProjectList(m.m_Name);
}

// Returns at most limit valid positions; positions outside the list are skipped and do not count
// towards the limit.
std::vector<int> CMATERIALAUSWAHL::SelectedProjectEntries(std::size_t limit) const
{
    std::vector<int> out;
    for (int i : m_ProjectSelection) {
        if (out.size() >= limit)
            break;
        if (i >= 0 && i < static_cast<int>(m_ProjectList.size()))
            out.push_back(i);
    }
    return out;
}

void CMATERIALAUSWAHL::OnInDatenbank()
{
    for (int entry : SelectedProjectEntries(100)) {
        // The reference and the remaining positions stay valid through the loop, because
        // RefreshDatabaseView does not rebuild the project list.
        const std::string& name = m_ProjectList[static_cast<std::size_t>(entry)];
        // A name clash skips this entry and goes on with the next, so several clashes bring
        // several messages.
        if (materials::ContainsName(g_DatabaseMaterials, name)) {
            materials::ShowMessage(materials::Localised("Material mit diesem Namen existiert bereits."), "Tarnix",
                                   materials::MessageIcon::Warning);
            continue;
        }
        const int p = materials::FindName(g_ProjectMaterials, name);
        if (p < 0)
            continue;
        CMATERIAL copy = *g_ProjectMaterials.GetAt(p);
        if (copy.m_Nummer <= 0) {
            materials::Beep();
            continue;
        }
        copy.m_Nummer = 0;
        copy.m_Flaeche = 0.0;
        copy.m_Q = 0.0;
        // Entries taken over from a project are marked 0, while OnKopieren marks its copies 1.
        copy.m_Aenderbar = 0;
        materials::AppendMaterial(g_DatabaseMaterials, copy);
        RefreshDatabaseView(copy.m_Gruppe);
    }
}

void CMATERIALAUSWAHL::OnProjektAendern()
{
    // Of several selected entries just one is edited, the first that is still in the list.
    const std::vector<int> sel = SelectedProjectEntries(1);
    if (sel.empty())
        return;
    const int p = materials::FindName(g_ProjectMaterials, m_ProjectList[static_cast<std::size_t>(sel[0])]);
    if (p < 0)
        return;
    // Copied because the dialog gets addresses of its fields while the project table may change.
    const CMATERIAL m = *g_ProjectMaterials.GetAt(p);
    if (m.m_Nummer < 1)
        return;
    g_EditFarbe = m.m_Farbe;
    g_EditNummer = m.m_Nummer;
    g_EditAlterName = m.m_Name;
    CPROJEKTMATERIALAENDERN dlg(m_pDoc, m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur,
                                &m.m_Waermeleistung, m.m_Farbe, wtkOf(m), m.m_Aenderbar, m.m_Schraffur);
    if (dlg.DoModal() != IDOK)
        return;
    // The name may have changed, which can move the entry in the sorted list and makes the combo
    // text out of date.
    FillProjectList(dlg.m_Name);
    RefreshMaterialCombo();
    m_pDoc->SetModifiedFlag();
}

void CMATERIALAUSWAHL::OnProjektInfo()
{
    // Entries without a positive number are passed over; the first with one is shown, and the
    // return after the dialog ends the loop.
    for (int entry : SelectedProjectEntries(m_ProjectList.size())) {
        const int p = materials::FindName(g_ProjectMaterials, m_ProjectList[static_cast<std::size_t>(entry)]);
        if (p < 0 || g_ProjectMaterials.GetAt(p)->m_Nummer <= 0)
            continue;
        const CMATERIAL m = *g_ProjectMaterials.GetAt(p);
        g_EditFarbe = m.m_Farbe;
        CPROJEKTMATERIALINFO dlg(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur,
                                 &m.m_Waermeleistung, m.m_Farbe, wtkOf(m), m.m_Aenderbar, m.m_Schraffur);
        dlg.DoModal();
        return;
    }
}

// Removes the project materials that no grid cell uses. With numbers 1, 2 and 3 at positions 0 to
// 2 and a grid of 1 and 3, number 2 returns to the free list, and position 1 goes from both the
// table and m_FuellArt.
void CMATERIALAUSWAHL::OnAktualisieren()
{
    if (m_pMainFrame) {
        // The loop runs over the combo texts, which stay as they are until the refill below, so
        // removing table entries does not shift k.
        const int count = m_pMainFrame->GetMaterialComboCount();
        for (int k = 0; k < count; ++k) {
            const int p = materials::FindName(g_ProjectMaterials, m_pMainFrame->GetMaterialComboText(k));
            if (p < 0)
                continue;
            const int nummer = g_ProjectMaterials.GetAt(p)->m_Nummer;
            if (nummer < 1 || materials::GridUsesMaterial(*m_pDoc, nummer))
                continue;
            // The number was read before RemoveAt, because the record is gone afterwards.
            m_pDoc->m_FreieNummern.InsertIndexSortiert(nummer);
            g_ProjectMaterials.RemoveAt(p);
            if (p < m_pDoc->m_FuellArt.GetSize())
                m_pDoc->m_FuellArt.RemoveIndexAt(p);
        }
    }
    FillProjectList("");
    RefreshMaterialCombo();
    m_pDoc->SetModifiedFlag();
}

void CMATERIALAUSWAHL::OnUmbenennen()
{
    const std::string old = GetSelectedGroup();
    if (old.empty())
        return;
    CGRPNAMEAENDERN dlg;
    dlg.m_Name = old;
    // An unchanged name ends here, without a refresh.
    if (dlg.DoModal() != IDOK || dlg.m_Name == old)
        return;
    // Renames the group in each of its records, since a group exists just as this text. Choosing
    // the name of another group merges the two.
    for (int i = 0; i < g_DatabaseMaterials.GetSize(); ++i)
        if (g_DatabaseMaterials.GetAt(i)->m_Gruppe == old)
            g_DatabaseMaterials.GetAt(i)->m_Gruppe = dlg.m_Name;
    RefreshDatabaseView(dlg.m_Name);
}

void CMATERIALAUSWAHL::OnPfad(const std::string& programFolder)
{
    // The dialog works on the global path itself, so the old one is kept to detect a change and to
    // put it back.
    const std::string remembered = g_MaterialDbPath;
    CMatDBPfad dlg;
    if (dlg.DoModal() == IDOK && g_MaterialDbPath != remembered) {
        materials::ShowMessage(materials::Localised("\nSie haben die Materialdatenbank gewechselt.\n Die Aenderung "
                                                    "wird erst nach dem Neustart wirksam.\n"));
        // The new path goes to the ini file for the next start. The message joins folder and
        // "mat.ini" directly, so programFolder has to end with a separator.
        if (!materials::WriteMatIniPath(programFolder, g_MaterialDbPath))
            materials::ShowMessage(materials::Localised("Die Datei kann nicht geschrieben werden:") + "\n" +
                                       programFolder + "mat.ini",
                                   "Tarnix", materials::MessageIcon::Stop);
    }
    // Put back after OK and after cancel alike: the database in memory still belongs to the old
    // path until the restart.
    g_MaterialDbPath = remembered;
}

bool CMATERIALAUSWAHL::OnExportTxt(const std::string& path)
{
    // Exports the groups in the order of m_GroupList, so that list must be filled. The text is
    // converted to its file form before the file is touched.
    const std::string text = materials::ToWindowsText(materials::MaterialTextExport(m_GroupList));
    if (materials::WriteFileReplacing(path, text))
        return true;
    materials::ShowMessage(materials::Localised("Die Datei kann nicht geschrieben werden:") + "\n" + path, "Tarnix",
                           materials::MessageIcon::Stop);
    return false;
}
