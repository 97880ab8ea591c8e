// The wall-connection wizard: its two dialogs' logic, the wall and window placement, the corner
// search and the finishing fill, refinement and calculation start.
#include "thermal/ui/edit/wall_wizard.h"

#include <algorithm>
#include <filesystem>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/files/bitmap_dib.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/materials/material_access.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/ui/edit/cell_fill.h"

// Run checks the database, offers to save, keeps a backup and then opens two dialogs in turn;
// finishing fills and refines the grid, cancelling reopens the backup. The first dialog chooses
// the files and the second shifts the window part. Both go through WandUndFensterPlatzieren, which
// rebuilds the whole project from the two files for each new position. These globals carry the
// paths, the position and the wall's corner between the dialogs and from one run to the next, so
// they must be written before the second dialog is constructed.
std::string g_WandDatei;
std::string g_FensterDatei;
// 0 stands for "no position kept": OnInitDialog then takes x from the wall's last column, and a y
// of 0 falls back to kStartY in the same way.
int g_WizardX = 0;
int g_WizardY = 15000;
int g_WandEckeX = 0;
int g_WandEckeY = 0;
int g_WandOben = 0;

const char* const kLuftAussen = "Luft außen 0,04";
const char* const kLuftInnen025 = "Luft innen 0,25";
const char* const kLuftInnen013 = "Luft innen 0,13";

namespace {

constexpr int kStartY = 15000;

void Beep() {
    platform::hostServices().beep(platform::MessageIcon::None);
}

void Message(const std::string& text, platform::MessageIcon icon = platform::MessageIcon::None) {
    platform::hostServices().messageBox(TranslateCompound(text), "Tarnix", platform::MessageButtons::Ok, icon);
}

// A negative cell count becomes 0, so loops simply don't run and the casts to uint16_t don't wrap.
int Cells(const CGridLineArray& a) {
    return std::max(0, a.GetZellenAnzahl());
}

// Gives -4 when the project's table lacks the name. Fertigstellen writes the result straight into
// cells and relies on NewProjectWithWall having copied the air materials into the table.
int Nummer(const char* name) {
    const int i = materials::FindName(g_ProjectMaterials, name);
    return i >= 0 ? g_ProjectMaterials.GetMaterialNummer(i) : -4;
}

} // namespace

// ---- dialog 283 ----

void CAssistent::OnInitDialog() {
    if (!g_WandDatei.empty() && !g_FensterDatei.empty()) {
        m_Wand = g_WandDatei;
        m_Fenster = g_FensterDatei;
        m_Y = g_WizardY ? g_WizardY : kStartY;
        if (g_WizardX) {
            m_X = g_WizardX;
        } else {
            // The wall is loaded here only to measure its last column; the placement below starts
            // a new project and loads it again.
            m_Wizard.WandLaden(m_Wand);
            m_X = m_Wizard.LetzteSpalteX();
        }
        m_Wizard.WandUndFensterPlatzieren(m_X, m_Y, m_Wand, m_Fenster);
    } else if (!g_WandDatei.empty()) {
        m_Wand = g_WandDatei;
        m_Wizard.WandLaden(m_Wand);
        m_Y = kStartY;
        m_X = m_Wizard.LetzteSpalteX();
    }
}

void CAssistent::OnWand() {
    m_Fenster.clear();
    // A cancelled file dialog leaves the document alone but gives an empty path, which is stored
    // all the same, so OnFenster and OnOK then ask for a wall.
    m_Wand = m_Wizard.WandOeffnen();
    g_WandDatei = m_Wand;
    m_X = m_Wizard.LetzteSpalteX();
    m_Y = kStartY;
}

bool CAssistent::OnFenster() {
    if (m_Wand.empty()) {
        Beep();
        Message("Bitte waehlen Sie erst eine Wand aus!");
        return false;
    }
    const std::string pfad = m_Wizard.FensterOeffnen();
    // Cancelling keeps the window part chosen before.
    if (pfad.empty()) return false;
    m_Fenster = pfad;
    g_FensterDatei = pfad;
    m_Wizard.WandUndFensterPlatzieren(m_X, m_Y, m_Wand, m_Fenster);
    return !m_Wand.empty() && !m_Fenster.empty();
}

std::string CAssistent::OnOK() {
    if (m_Wand.empty()) return "Bitte waehlen Sie zuerst eine Wand aus!";
    if (m_Fenster.empty()) return "Bitte waehlen Sie zuerst einen Anschluss mit Fenster aus!";
    g_WizardX = m_X;
    g_WizardY = m_Y;
    return {};
}

// ---- dialog 288 ----

CAssistent2::CAssistent2(CWallWizard& wizard, std::string wand, std::string fenster)
    : CModelDialog(288), m_Wizard(wizard), m_Wand(std::move(wand)), m_Fenster(std::move(fenster)) {
    m_Y = g_WizardY;
    m_X = g_WizardX;
    // The top is measured once, with both parts already placed, and has to be known before
    // Abstaende uses it. Later moves keep measuring from this same line.
    g_WandOben = m_Wizard.ObersteZeileY();
    Abstaende();
    // WandEckeSuchen stores the corner 10 units inside the empty cell; taking 10 off gives the
    // grid line itself.
    g_WizardMarkeX = g_WandEckeX - 10;
    g_WizardMarkeY = g_WandOben;
}

void CAssistent2::Abstaende() {
    m_VonAussen = (m_Y - g_WandOben) / 100;
    // Turns 1/100 mm into whole mm, and the 10 cancels the offset kept in g_WandEckeX. A corner
    // line at 20000 is stored as 20010, so x 25000 gives (25000 - 20010 + 10) / 100 = 50 mm.
    m_VonLinks = (m_X - g_WandEckeX + 10) / 100;
}

void CAssistent2::Bewegt() {
    // The position is stored with every move, so the next run starts from it even when this dialog
    // is cancelled.
    g_WizardX = m_X;
    g_WizardY = m_Y;
    Abstaende();
    m_Wizard.WandUndFensterPlatzieren(m_X, m_Y, m_Wand, m_Fenster);
}

// A step that would take the window part below 0 is refused.
void CAssistent2::OnOben() {
    // The step is in mm and the position in 1/100 mm. With m_Y 400 and a step of 5 the result
    // would be -100, so it beeps and nothing moves; landing exactly on 0 is allowed, and the
    // placement then raises it to 10.
    if (m_Y - m_Schritt * 100 < 0) return Beep();
    m_Y -= m_Schritt * 100;
    Bewegt();
}
void CAssistent2::OnUnten() {
    m_Y += m_Schritt * 100;
    Bewegt();
}
void CAssistent2::OnLinks() {
    if (m_X - m_Schritt * 100 < 0) return Beep();
    m_X -= m_Schritt * 100;
    Bewegt();
}
void CAssistent2::OnRechts() {
    m_X += m_Schritt * 100;
    Bewegt();
}

void CAssistent2::OnSpin(int delta) {
    if (delta <= 0)
        m_Schritt = std::min(50, m_Schritt + 1);
    else
        m_Schritt = std::max(1, m_Schritt - 1);
}

std::string CAssistent2::OnOK() const {
    return m_Schritt >= 1 && m_Schritt <= 50 ? std::string() : "Bitte geben Sie eine Zahl zwischen 1 und 50 ein.";
}

// ---- the wizard ----

CWallWizard::CWallWizard(CKelDoc& doc, CMainFrame* frame, CKelView* view, WizardHooks hooks)
    : m_ProgrammOrdner(GetProgrammPfad()), m_Doc(doc), m_pFrame(frame), m_pView(view), m_Hooks(std::move(hooks)) {}

CWallWizard::~CWallWizard() {
    g_WizardMarkeX = g_WizardMarkeY = 0;
}

// False ends the wizard: on Cancel, on a file dialog left without a path, or when saving fails.
// Answering No returns true and goes on without saving. The new path name and the cleared modified
// flag are set only after the file was written.
bool CWallWizard::SaveChangedProject() {
    if (!m_Doc.IsModified()) return true;
    const platform::MessageAnswer a = platform::hostServices().messageBox(
        TranslateCompound("Das Projekt wurde geaendert. Aenderungen speichern?"), "Tarnix",
        platform::MessageButtons::YesNoCancel, platform::MessageIcon::Question);
    if (a == platform::MessageAnswer::Cancel) return false;
    if (a != platform::MessageAnswer::Yes) return true;
    std::string pfad = m_Doc.GetPathName();
    if (pfad.empty()) {
        CFileChooser dlg(false, "f2d", "", "Tarnix-Dateien (*.f2d)|*.f2d||");
        dlg.m_bUeberschreibenFragen = true;
        if (dlg.DoModal() != IDOK || dlg.m_Pfad.empty()) return false;
        pfad = dlg.m_Pfad;
    }
    if (!m_Doc.OnSaveDocument(pfad)) return false;
    m_Doc.SetPathName(pfad);
    m_Doc.SetModifiedFlag(FALSE);
    return true;
}

int CWallWizard::Run() {
    for (const char* name : {kLuftInnen025, kLuftAussen, kLuftInnen013})
        if (!materials::ContainsName(g_DatabaseMaterials, name)) {
            Message(std::string("Der Assistent kann nicht starten!\nBitte fuegen Sie das Material \"") + name +
                        "\" der Materialdatenbank hinzu.!",
                    platform::MessageIcon::Warning);
            return 0;
        }
    if (!SaveChangedProject()) return 0;
    for (const char* name : {kLuftAussen, kLuftInnen025, kLuftInnen013})
        cell_edit::CopyMaterialFromDatabase(m_Doc, m_pFrame, name);
    m_Backup.clear();
    // An empty project isn't backed up, and Abbrechen then leaves the placed parts in the
    // document. m_Backup is set only when the save succeeded, so a path in it means there is a
    // copy to reopen.
    if (Cells(m_Doc.m_SpaltenKoord) > 0) {
        const std::string backup = platform::processTempFolder() + "wizard_backup.f2d";
        if (m_Doc.OnSaveDocument(backup)) {
            m_Backup = backup;
            m_BackupPfad = m_Doc.GetPathName();
        }
    }
    CAssistent erster(*this);
    erster.OnInitDialog();
    // OnOK is evaluated only after IDOK, and it does more than check: it stores x and y in the
    // globals that the constructor of the second dialog reads.
    if (erster.DoModal() != IDOK || !erster.OnOK().empty()) {
        Abbrechen();
        return 0;
    }
    CAssistent2 zweiter(*this, g_WandDatei, g_FensterDatei);
    if (zweiter.DoModal() != IDOK) {
        Abbrechen();
        return 0;
    }
    Fertigstellen();
    return 1;
}

void CWallWizard::RemoveBackup() {
    if (m_Backup.empty()) return;
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a file that doesn't exist, such
    // as the .log beside the copy, is no problem. Clearing the path makes a second call do
    // nothing.
    std::filesystem::remove(m_Backup, ec);
    std::filesystem::remove(m_Backup + ".log", ec);
    m_Backup.clear();
}

void CWallWizard::Abbrechen() {
    Beep();
    g_WizardMarkeX = g_WizardMarkeY = 0;
    if (m_Backup.empty()) return;
    if (!m_Doc.OnOpenDocument(m_Backup)) {
        // the copy stays where it is, so that nothing is lost
        Message("Das vorherige Projekt konnte nicht wiederhergestellt werden: " + m_Backup,
                platform::MessageIcon::Warning);
        return;
    }
    // The document was opened from the temporary copy; with its former name back, the next save
    // goes to the user's file. This precedes the hooks, so the window finds the right name.
    m_Doc.SetPathName(m_BackupPfad);
    if (m_Hooks.projectReplaced) m_Hooks.projectReplaced();
    if (m_Hooks.redraw) m_Hooks.redraw();
    RemoveBackup();
}

std::string CWallWizard::ChooseFile(const char* ordner) {
    CBmpFileDialog dlg(true, "", "", "Tarnix-Dateien (*.f2d)|*.f2d|Tarnix-Dateien (*.w2d)|*.w2d||");
    dlg.m_bMussExistieren = true;
    dlg.m_InitialOrdner = m_ProgrammOrdner + ordner;
    return dlg.DoModal() == IDOK ? dlg.m_Pfad : std::string();
}

std::string CWallWizard::WandOeffnen() {
    const std::string pfad = ChooseFile("wand");
    if (!pfad.empty()) NewProjectWithWall(pfad);
    return pfad;
}

std::string CWallWizard::FensterOeffnen() {
    return ChooseFile("fenster");
}

void CWallWizard::NewProjectWithWall(const std::string& wand) {
    m_Doc.OnNewDocument();
    // a new project starts without the air materials the wizard fills with
    for (const char* name : {kLuftAussen, kLuftInnen025, kLuftInnen013})
        cell_edit::CopyMaterialFromDatabase(m_Doc, nullptr, name);
    cell_edit::CCellEditor(m_Doc, m_pFrame, m_pView).ClearSelection();
    // The line at 1000 leaves a 10 mm strip above the wall, which the outside air is later filled
    // into from cell 0,0. The selection is the index just after the last existing cell, and the
    // insertion takes its place from it.
    if (!m_Doc.m_ZeilenKoord.IstKoord(1000)) m_Doc.m_ZeilenKoord.AddSortiert(1000);
    m_Doc.m_SelSpalten.Add(static_cast<uint16_t>(Cells(m_Doc.m_SpaltenKoord)));
    m_Doc.m_SelZeilen.Add(static_cast<uint16_t>(Cells(m_Doc.m_ZeilenKoord)));
    g_firstColumn = g_firstRow = 0;
    m_Doc.ObjektEinfuegen(wand, false);
    // The corner is searched while the wall is the only part in the grid; the window part would
    // change which cells are empty.
    WandEckeSuchen();
    if (m_Hooks.projectReplaced) m_Hooks.projectReplaced();
}

void CWallWizard::WandLaden(const std::string& wand) {
    NewProjectWithWall(wand);
    if (m_Hooks.redraw) m_Hooks.redraw();
}

void CWallWizard::WandUndFensterPlatzieren(int x, int y, const std::string& wand, const std::string& fenster) {
    NewProjectWithWall(wand);
    // A position below 10 is raised to 10, so x 0 puts the new line at 0.1 mm instead of on the
    // edge.
    x = std::max(x, 10);
    y = std::max(y, 10);
    if (!m_Doc.m_ZeilenKoord.IstKoord(y)) m_Doc.ZeilenlinieEinfuegen(y);
    if (!m_Doc.m_SpaltenKoord.IstKoord(x)) m_Doc.SpaltenlinieEinfuegen(x);
    // Looking 10 units past the line finds the cell that begins there: x 20000 is looked up as
    // 20010. A result of -1 is raised to 0 below, since the cast would turn it into 65535.
    const int c = m_Doc.m_SpaltenKoord.FindeZelle(x + 10), r = m_Doc.m_ZeilenKoord.FindeZelle(y + 10);
    m_Doc.m_SelSpalten.RemoveAll();
    m_Doc.m_SelZeilen.RemoveAll();
    m_Doc.m_SelSpalten.Add(static_cast<uint16_t>(std::max(0, c)));
    m_Doc.m_SelZeilen.Add(static_cast<uint16_t>(std::max(0, r)));
    m_Doc.ObjektEinfuegen(fenster, false);
    if (m_Hooks.projectReplaced) m_Hooks.projectReplaced();
    if (m_Hooks.redraw) m_Hooks.redraw();
}

void CWallWizard::WandEckeSuchen() {
    g_WandEckeX = g_WandEckeY = 0;
    CGridLineArray& zeilen = m_Doc.m_ZeilenKoord;
    zeilen.AddSortiert(zeilen.GetKoordAt(zeilen.GetSize() - 2) + 1000);
    const int cols = Cells(m_Doc.m_SpaltenKoord), rows = Cells(zeilen);
    // Goes upwards to the lowest row whose first column is filled and takes the first empty cell
    // to its right as the corner. Only that row counts: if it is filled across its whole width,
    // the search ends and the corner stays 0, 0.
    for (int r = rows - 1; r >= 0; --r) {
        if (g_CellMaterial[r][0] == 0) continue;
        for (int c = 0; c < cols; ++c)
            if (g_CellMaterial[r][c] == 0) {
                g_WandEckeX = m_Doc.m_SpaltenKoord.GetKoordAt(c) + 10;
                g_WandEckeY = zeilen.GetKoordAt(r) + 10;
                return;
            }
        return;
    }
}

int CWallWizard::LetzteSpalteX() const {
    const int cols = Cells(m_Doc.m_SpaltenKoord);
    // This is the left line of the last column, not the wall's right edge, so a wall with a single
    // column gives 0.
    return cols > 0 ? m_Doc.m_SpaltenKoord.GetKoordAt(cols - 1) : 0;
}

int CWallWizard::ObersteZeileY() const {
    const int cols = Cells(m_Doc.m_SpaltenKoord), rows = Cells(m_Doc.m_ZeilenKoord);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (g_CellMaterial[r][c] != 0) return m_Doc.m_ZeilenKoord.GetKoordAt(r);
    return 0;
}

void CWallWizard::AussenluftFuellen() {
    cell_edit::CCellEditor ed(m_Doc, m_pFrame, m_pView);
    ed.FitWholeProject();
    // Cell 0,0 lies in the strip kept free above the wall, and the fill spreads from there as far
    // as empty cells connect.
    ed.SelectOneCell(0, 0);
    ed.SelectMaterial(kLuftAussen);
    ed.FillArea(1);
}

void CWallWizard::Fertigstellen() {
    g_WizardMarkeX = g_WizardMarkeY = 0;
    AussenluftFuellen();
    cell_edit::CCellEditor ed(m_Doc, m_pFrame, m_pView);
    ed.ClearSelection();
    m_Doc.Minimalgitter();
    ed.SelectOneCell(0, 0);
    // Cells still empty now were out of the outside air's reach, so they are taken as the inside.
    // The answer -1, -1 means there are none.
    const CPoint leer = m_Doc.FindeLeereZelle();
    if (leer.x != -1 || leer.y != -1) {
        CGridLineArray& zeilen = m_Doc.m_ZeilenKoord;
        zeilen.AddSortiert(zeilen.GetKoordAt(zeilen.GetSize() - 2) + 1000);
        // The extra line bounds a narrow column beside the wall. With a corner stored as 20010 it
        // lies at 20210, and looking up 20011 finds the column between 20000 and 20210. The cell
        // counts are read afterwards because the insertion changes them.
        if (!m_Doc.m_SpaltenKoord.IstKoord(g_WandEckeX + 200)) m_Doc.SpaltenlinieEinfuegen(g_WandEckeX + 200);
        const int eckSpalte = m_Doc.m_SpaltenKoord.FindeZelle(g_WandEckeX + 1);
        const int cols = Cells(m_Doc.m_SpaltenKoord), rows = Cells(zeilen);
        const int innen025 = Nummer(kLuftInnen025), innen013 = Nummer(kLuftInnen013);
        // Empty cells up to and including the corner column get the 0,25 air; the second pass
        // gives the 0,13 air to what is left, so the order matters. Only cells with 0 are written,
        // which keeps wall, window part and outside air.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c <= eckSpalte && c < cols; ++c)
                if (g_CellMaterial[r][c] == 0) g_CellMaterial[r][c] = innen025;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (g_CellMaterial[r][c] == 0) g_CellMaterial[r][c] = innen013;
        // The cells were written directly and not through the editor, so the change is flagged
        // here by hand.
        m_Doc.m_bMaterialGeaendert = 1;
        m_Doc.Autosplitten(20, 0, 0);
        m_Doc.ProjektZuruecksetzen();
        if (m_Hooks.redraw) m_Hooks.redraw();
        g_TisoMin = 13.0;
        g_TisoMax = 13.0;
        g_TisoSchritt = 5.0;
        g_breite_isoA = 3;
        g_breite_isoB = 0;
        g_breite_isoC = 0;
        g_temp_isoA = 13;
        g_temp_isoB = 0;
        g_temp_isoC = 0;
        g_isoFlag = 2;
        m_Doc.ProjektZuruecksetzenZufall();
        // Comes after filling, splitting and the isotherm settings, so the calculation works on
        // the finished grid.
        if (m_Hooks.start) m_Hooks.start();
        ed.FitWholeProject();
    } else {
        ed.FitWholeProject();
        ed.SelectOneCell(0, 0);
        // The outside air reached every empty cell, so there is no inside to calculate. Filling
        // again from the same cell turns that air back into undefined cells with the value 0.
        ed.SelectMaterial("**** ND ****");
        ed.FillArea(1);
        if (m_Hooks.redraw) m_Hooks.redraw();
    }
    m_Doc.SetModifiedFlag();
    RemoveBackup();
}
