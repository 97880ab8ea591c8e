/*
 * Shows a CMATERIALAUSWAHL as a tree of groups, materials and description lines beside the list of
 * project materials. The logic owns the data and the selection; the widgets are only a picture of
 * them. Command is the path of the buttons and double clicks: it pushes the widgets' selection
 * into the logic, runs the matching handler, rebuilds the widgets through Refresh and closes the
 * dialog once the logic has set an end result. A plain selection change only pushes the selection
 * and repaints the swatches.
 */
#include "thermal/materials/qt/material_browser_dialog.h"

#include "thermal/materials/material_browser.h"
#include "thermal/materials/material_csv.h"
#include "thermal/materials/qt/control_binding.h"
#include "thermal/materials/qt/swatch.h"

#include "thermal/model/qt/QtLocalisation.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace browser_ids;

namespace materials_qt {

namespace {

// Keys of m_Swatches: a colour and a hatch field for each of the two lists.
constexpr int kDbColour = 217, kDbHatch = 218, kProjectColour = 237, kProjectHatch = 238;

// Draws a pair of swatches from one state of the logic. Without paint both are emptied; otherwise
// a negative hatch number is shown as hatch 0.
void showSwatches(Swatch* colour, Swatch* hatch, const CMATERIALAUSWAHL::Swatch& s)
{
    if (!s.paint) {
        colour->ShowNothing();
        hatch->ShowNothing();
        return;
    }
    colour->ShowColour(s.colour);
    hatch->ShowHatch(s.hatch < 0 ? 0 : s.hatch); // nothing selected: white
}

} // namespace

// Saving accepts a new file name, while opening demands an existing file. For a name typed without
// an extension Qt adds the default suffix, so "wall" comes back as "wall.csv".
std::string AskCsvFile(QWidget* parent, bool save)
{
    QFileDialog dlg(parent);
    dlg.setNameFilter(QStringLiteral("DXF-Dateien (*.csv)"));
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return "";
    return ToUtf8(dlg.selectedFiles().front());
}

void ExportMaterialsCsv(QWidget* parent)
{
    const std::string path = AskCsvFile(parent, true);
    if (!path.empty())
        materials::ExportMaterialsCsvFile(path);
}

void ImportMaterialsCsv(QWidget* parent)
{
    const std::string path = AskCsvFile(parent, false);
    if (!path.empty())
        materials::ImportMaterialsCsvFile(path);
}

MaterialBrowserDialog::MaterialBrowserDialog(CMATERIALAUSWAHL& logic, std::string programFolder, QWidget* parent)
    : QDialog(parent), m_Logic(logic), m_ProgramFolder(std::move(programFolder))
{
    setWindowTitle(QStringLiteral("MATERIALDATENBANK"));
    // The two file questions are stored as functions, so a caller can replace them after
    // construction; Command treats an empty answer as Cancel.
    m_AskTextFile = [this]() -> std::string {
        QFileDialog dlg(this);
        dlg.setNameFilters({QStringLiteral("ASCII-Datei (*.txt)"), QStringLiteral("Alle Dateien (*.*)")});
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.selectFile(QStringLiteral(".txt"));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return "";
        QString file = dlg.selectedFiles().front();
        // Adds the extension only where there is none: "wall" becomes "wall.txt", while "wall.dat"
        // stays as typed.
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".txt");
        return ToUtf8(file);
    };
    m_AskCsvFile = [this](bool save) { return AskCsvFile(this, save); };

    // Creates a button, files it under its id for button(), and routes its click to Command. The
    // id is captured by value because the click comes long after this call has returned.
    auto make = [this](int id, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        m_Buttons[id] = b;
        connect(b, &QPushButton::clicked, this, [this, id] { Command(id); });
        return b;
    };
    auto swatch = [this](int id) {
        auto* s = new Swatch(this);
        m_Swatches[id] = s;
        return s;
    };

    m_Tree = new QTreeWidget(this);
    m_Tree->setHeaderHidden(true);
    m_ProjectList = new QListWidget(this);
    // Several project materials can be selected at once, which is why the logic gets a set of rows
    // as well as one focus row.
    m_ProjectList->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Stamm-Material"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Projekt-Material"), this), 0, 2);
    grid->addWidget(m_Tree, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(make(InsProjekt, "  > "));
    middle->addWidget(make(InDatenbank, "<"));
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_ProjectList, 1, 2);

    auto* dbButtons = new QGridLayout;
    dbButtons->addWidget(new QLabel(QStringLiteral("Gruppe"), this), 0, 0);
    dbButtons->addWidget(make(Umbenennen, "&Umbenennen"), 0, 1);
    dbButtons->addWidget(make(Neu, "&Neu"), 1, 0);
    dbButtons->addWidget(make(Kopieren, "&Kopieren"), 1, 1);
    dbButtons->addWidget(make(Aendern, "&Aendern"), 2, 0);
    dbButtons->addWidget(make(Info, "&Info"), 2, 1);
    dbButtons->addWidget(swatch(kDbColour), 3, 0);
    dbButtons->addWidget(swatch(kDbHatch), 3, 1);
    dbButtons->addWidget(make(ExportTxt, "&Export txt"), 4, 0);
    dbButtons->addWidget(make(Pfad, "Pfad"), 4, 1);
    dbButtons->addWidget(make(ExportExcel, "E&xport Excel"), 5, 0);
    dbButtons->addWidget(make(ImportExcel, "&Import Excel"), 5, 1);
    grid->addLayout(dbButtons, 2, 0);

    auto* projectButtons = new QGridLayout;
    projectButtons->addWidget(make(ProjektAendern, "Ae&ndern"), 0, 0);
    projectButtons->addWidget(make(ProjektInfo, "&Info"), 0, 1);
    projectButtons->addWidget(make(Aktualisieren, "&Aktualisieren"), 1, 0);
    projectButtons->addWidget(swatch(kProjectColour), 2, 0);
    projectButtons->addWidget(swatch(kProjectHatch), 2, 1);
    grid->addLayout(projectButtons, 2, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* ok = make(Ok, "&OK");
    ok->setDefault(true);
    bottom->addWidget(ok);
    bottom->addWidget(make(Abbrechen, "&Abbrechen"));
    grid->addLayout(bottom, 3, 0, 1, 3);

    // Refresh clears and reselects items, which fires this signal too. Without the m_Refreshing
    // test, PushSelection would overwrite the logic's selection while Refresh is still reading it
    // to find the item to select.
    connect(m_Tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_Refreshing)
            return;
        PushSelection();
        showSwatches(m_Swatches[kDbColour], m_Swatches[kDbHatch], m_Logic.DbSwatch());
    });
    connect(m_Tree, &QTreeWidget::itemDoubleClicked, this, [this] { Command(InsProjekt); });
    connect(m_ProjectList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_Refreshing)
            return;
        PushSelection();
        showSwatches(m_Swatches[kProjectColour], m_Swatches[kProjectHatch], m_Logic.ProjectSwatch());
    });
    connect(m_ProjectList, &QListWidget::itemDoubleClicked, this, [this] { Command(ProjektInfo); });

    // The logic has to be initialised before Refresh reads its lists. The translation comes last,
    // when the widgets and their texts exist.
    m_Logic.OnInitDialog();
    Refresh();
    TranslateDialog(this);
}

QAbstractButton* MaterialBrowserDialog::button(int id) const
{
    auto it = m_Buttons.find(id);
    return it == m_Buttons.end() ? nullptr : it->second;
}

Swatch* MaterialBrowserDialog::swatch(int id) const
{
    auto it = m_Swatches.find(id);
    return it == m_Swatches.end() ? nullptr : it->second;
}

void MaterialBrowserDialog::PushSelection()
{
    CMATERIALAUSWAHL::TreeSelection sel;
    // Qt can keep a current item that is no longer selected, so both are asked.
    if (QTreeWidgetItem* item = m_Tree->currentItem(); item && item->isSelected()) {
        // Refresh gives each material three child lines, so an item with a parent but no children
        // must be a line, and its parent is the material. An empty group has no children either,
        // but no parent, and is therefore not mistaken for a line.
        QTreeWidgetItem* material = item->parent() && item->childCount() == 0 ? item->parent() : item;
        QTreeWidgetItem* group = material->parent();
        if (!group) {
            sel.group = m_Tree->indexOfTopLevelItem(material);
        } else {
            sel.group = m_Tree->indexOfTopLevelItem(group);
            sel.material = group->indexOfChild(material);
            sel.line = material == item ? -1 : material->indexOfChild(item);
        }
    }
    m_Logic.m_TreeSelection = sel;
    m_Logic.m_ProjectSelection.clear();
    for (int i = 0; i < m_ProjectList->count(); ++i)
        if (m_ProjectList->item(i)->isSelected())
            m_Logic.m_ProjectSelection.insert(i);
    // The focus row is apart from the selection and is -1 when the list has no current row.
    m_Logic.m_ProjectFocus = m_ProjectList->currentRow();
}

// Rebuilds both lists from the logic and restores the selection by row number, so a handler that
// adds or removes entries has to adjust the logic's selection itself. The item to select is noted
// while the tree grows and made current only after the loops.
void MaterialBrowserDialog::Refresh()
{
    m_Refreshing = true;
    m_Tree->clear();
    QTreeWidgetItem* selected = nullptr;
    // A reference, not a copy: the logic's selection must not change until the rebuild is over.
    const auto& s = m_Logic.m_TreeSelection;
    for (std::size_t g = 0; g < m_Logic.m_Tree.size(); ++g) {
        const auto& group = m_Logic.m_Tree[g];
        auto* groupItem = new QTreeWidgetItem(m_Tree, {FromUtf8(group.text)});
        if (s.group == static_cast<int>(g) && s.material < 0)
            selected = groupItem;
        for (std::size_t m = 0; m < group.materials.size(); ++m) {
            auto* materialItem = new QTreeWidgetItem(groupItem, {FromUtf8(group.materials[m].name)});
            for (std::size_t l = 0; l < 3; ++l) {
                auto* line = new QTreeWidgetItem(materialItem, {FromUtf8(group.materials[m].lines[l])});
                if (s.group == static_cast<int>(g) && s.material == static_cast<int>(m) && s.line == static_cast<int>(l))
                    selected = line;
            }
            if (s.group == static_cast<int>(g) && s.material == static_cast<int>(m) && s.line < 0)
                selected = materialItem;
        }
    }
    if (selected) {
        m_Tree->setCurrentItem(selected);
        m_Tree->scrollToItem(selected);
    }
    m_ProjectList->clear();
    for (const std::string& name : m_Logic.m_ProjectList)
        m_ProjectList->addItem(FromUtf8(name));
    // NoUpdate moves the focus row without selecting it; the selected rows are restored separately
    // by the loop that follows.
    if (m_Logic.m_ProjectFocus >= 0)
        m_ProjectList->setCurrentRow(m_Logic.m_ProjectFocus, QItemSelectionModel::NoUpdate);
    // QListWidget::item gives null for a row outside the list, so numbers left over from a longer
    // list are dropped.
    for (int i : m_Logic.m_ProjectSelection)
        if (QListWidgetItem* item = m_ProjectList->item(i))
            item->setSelected(true);
    // From here on selection changes count as the user's again. The swatches are painted now
    // because the handlers that normally do so were held back during the rebuild.
    m_Refreshing = false;
    showSwatches(m_Swatches[kDbColour], m_Swatches[kDbHatch], m_Logic.DbSwatch());
    showSwatches(m_Swatches[kProjectColour], m_Swatches[kProjectHatch], m_Logic.ProjectSwatch());
}

void MaterialBrowserDialog::Command(int id)
{
    // The handlers work on the logic's selection, so it must be up to date before any of them
    // runs.
    PushSelection();
    switch (id) {
    case Ok: m_Logic.OnOK(); break;
    case Abbrechen: m_Logic.OnCancel(); break;
    case Neu: m_Logic.OnNeu(); break;
    case Kopieren: m_Logic.OnKopieren(); break;
    case Aendern: m_Logic.OnAendern(); break;
    case Info: m_Logic.OnInfo(); break;
    case InsProjekt: m_Logic.OnInsProjekt(); break;
    case InDatenbank: m_Logic.OnInDatenbank(); break;
    case ProjektAendern: m_Logic.OnProjektAendern(); break;
    case ProjektInfo: m_Logic.OnProjektInfo(); break;
    case Aktualisieren: m_Logic.OnAktualisieren(); break;
    case Umbenennen: m_Logic.OnUmbenennen(); break;
    case Pfad: m_Logic.OnPfad(m_ProgramFolder); break;
    case ExportTxt:
        if (const std::string path = m_AskTextFile(); !path.empty())
            m_Logic.OnExportTxt(path);
        break;
    // The CSV commands go straight to the file functions and not through a handler of the logic.
    case ExportExcel:
        if (const std::string path = m_AskCsvFile(true); !path.empty())
            materials::ExportMaterialsCsvFile(path);
        break;
    case ImportExcel:
        // the browser's lists are not refreshed: the new materials show after the next rebuild
        if (const std::string path = m_AskCsvFile(false); !path.empty())
            materials::ImportMaterialsCsvFile(path);
        return;
    default: return;
    }
    // The CSV export leaves the lists as they are, so they need no rebuild.
    if (id != ExportExcel)
        Refresh();
    // Any non-zero result ends the dialog. Calling done directly, instead of reject, keeps
    // OnCancel from running a second time after the Cancel button.
    if (m_Logic.m_EndResult != 0)
        done(m_Logic.m_EndResult == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

// Escape and the window's close button arrive here without passing through Command, so the logic
// is told of the cancel before the window closes.
void MaterialBrowserDialog::reject()
{
    m_Logic.OnCancel();
    QDialog::reject();
}

} // namespace materials_qt
