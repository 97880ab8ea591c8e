// The detail script editor: the records of its buttons, the recording of the grid editing, the
// line editing of its list, the detail files, the test on a copy and the thermal-bridge script.
#include "thermal/catalogue/script_editor.h"

#include <algorithm>
#include <filesystem>

#include "platform/host_services.h"
#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/catalogue/detail_classification.h"
#include "thermal/files/document_files.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

namespace {

void Meldung(const std::string& text) {
    platform::hostServices().messageBox(text, "tarnix2");
}

void UebersetzteMeldung(const std::string& text) {
    Meldung(TranslateCompound(text));
}

const char* const kProjektFilter = "Tarnix-Datei (*.f2d)|*.f2d|Dach-Datei (*.f2d_)|*.f2d_||";

// The chosen path of an open or save dialog; "" after Cancel.
std::string WaehleDatei(bool oeffnen, const std::string& endung, const std::string& name, const std::string& filter) {
    CFileChooser dlg(oeffnen, endung, name, filter);
    // An existing file is demanded for opening but not for saving, where the name may be new.
    dlg.m_bMussExistieren = oeffnen;
    if (dlg.DoModal() != IDOK) return {};
    return dlg.m_Pfad;
}

} // namespace

// m_strMaterialDatei is built from m_strProgrammPfad, so the class must declare the program path
// first: members are initialised in the order of their declaration, not of this list. A null doc
// gives an empty project path.
CEditorZKW::CEditorZKW(CKelDoc* doc)
    : m_pDoc(doc), m_pZkw(std::make_unique<Czkw>(doc)), m_strProgrammPfad(GetProgrammPfad()),
      m_strProjektPfad(doc ? doc->GetPathName() : std::string()),
      m_strMaterialDatei(m_strProgrammPfad + "ZKWmaterial.def") {
    OnInitDialog();
    if (DateiExistiert(m_strMaterialDatei)) {
        m_pZkw->ReadDefFile(m_strMaterialDatei, m_MaterialZeilen);
    } else {
        // The editor stays usable without the file: m_MaterialZeilen is then empty and
        // TranslateMaterialName returns names unchanged.
        Meldung("Datei " + m_strMaterialDatei + " nicht gefunden.");
    }
}

CEditorZKW::~CEditorZKW() {
    // Another editor may have registered itself in the meantime; its recording must go on when
    // this one is destroyed.
    if (g_pZkwEditor == this) {
        g_pZkwEditor = nullptr;
        g_bZkwEditorOffen = 0;
    }
}

// Starts recording in the isotherm variant. The numbers are kept as text because they are the
// contents of edits; they are parsed where a record needs a number. g_pZkwEditor is not set here.
void CEditorZKW::OnInitDialog() {
    m_Formel = "0";
    m_Winkel = "0";
    m_SplitMM = "5";
    m_DickeZ = "20";
    g_bZkwEditorOffen = 1;
    m_Aufzeichnen = 1;
    m_Isotherme = 1;
}

// ---- recording ----

void CEditorZKW::AddDefLine(const std::string& zeile) {
    // With a valid selection the line goes above it and the selection moves along, so consecutive
    // records keep their order. With lines A, B and index 1 selected, recording X and then Y gives
    // A, X, Y, B with index 3 selected. Without a selection the line is appended.
    if (m_Auswahl >= 0 && m_Auswahl < static_cast<int>(m_Liste.size())) {
        m_Liste.insert(m_Liste.begin() + m_Auswahl, zeile);
        ++m_Auswahl;
    } else {
        m_Liste.push_back(zeile);
    }
    if (m_Changed) m_Changed();
}

void CEditorZKW::SetRangeText(const std::string& text) {
    m_BereichText = text;
    if (m_Changed) m_Changed();
}

void CEditorZKW::SetMaterialText(const std::string& name) {
    m_MaterialText = TranslateMaterialName(name);
    if (m_Changed) m_Changed();
}

// Keeps the cell indices of the script in step when a grid line is inserted or removed at index;
// spalte selects columns, otherwise rows. It works only in the thermal-bridge variant. Fields
// count from 1, so inserting column 2 turns "B;0;2;3;2;0;0;" into "B;0;3;3;3;0;0;".
void CEditorZKW::RenumberDefLines(int index, int spalte, int einfuegen) {
    if (m_Isotherme) return;
    const int delta = einfuegen ? 1 : -1;
    const auto schiebe = [&](std::string& zeile, int feld) {
        // A field that is no number, or an index before the changed one, stays as it is. This also
        // spares the -1 that OnLaengeUWert puts in place of a row.
        const auto wert = platform::parseInteger(GetDefField(zeile, feld));
        if (wert && *wert >= index) zeile = SetDefField(zeile, feld, std::to_string(*wert + delta));
    };
    for (std::string& z : m_Liste) {
        const std::string typ = GetDefField(z, 1);
        if (typ == "B" || typ == "H" || typ == "S" || typ == "P" || typ == "F" || typ == "V" || typ == "Q") {
            schiebe(z, spalte ? 3 : 2);
            schiebe(z, spalte ? 5 : 4);
        } else if (typ == "E") {
            // These lines hold one index, and the letter in field 2 tells its axis: X for columns,
            // Y for rows.
            if (GetDefField(z, 2) == (spalte ? "X" : "Y")) schiebe(z, 3);
        } else if (typ == "U") {
            // "U;fix;" carries a value instead of a cell, so there is no index to move.
            if (GetDefField(z, 2) != "fix") schiebe(z, spalte ? 3 : 2);
        }
    }
    if (m_Changed) m_Changed();
}

// Looks for the name in field 5 of the material lines and returns field 6 of the first match. An
// unknown name or an empty field 6 gives the name back, so the result is empty only for an empty
// name.
std::string CEditorZKW::TranslateMaterialName(const std::string& name) const {
    for (const std::string& z : m_MaterialZeilen)
        if (GetDefField(z, 5) == name) {
            const std::string key = GetDefField(z, 6);
            return key.empty() ? name : key;
        }
    return name;
}

// ---- selection ----

bool CEditorZKW::EinzelneZelle(int& zeile, int& spalte) const {
    if (m_pDoc->m_SelZeilen.GetSize() != 1 || m_pDoc->m_SelSpalten.GetSize() != 1) return false;
    return ErsteZelle(zeile, spalte);
}

// Adds g_firstRow and g_firstColumn to the selected indices to get grid indices and rejects a cell
// beyond the grid. The outputs may be written even when the result is false, so callers must test
// it before indexing g_CellMaterial.
bool CEditorZKW::ErsteZelle(int& zeile, int& spalte) const {
    if (m_pDoc->m_SelZeilen.GetSize() == 0 || m_pDoc->m_SelSpalten.GetSize() == 0) return false;
    zeile = m_pDoc->m_SelZeilen.GetIndexAt(0) + g_firstRow;
    spalte = m_pDoc->m_SelSpalten.GetIndexAt(0) + g_firstColumn;
    return zeile < m_pDoc->m_ZeilenKoord.GetZellenAnzahl() && spalte < m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
}

// Script lines address cells in the minimal grid, not in the grid being edited, so indices pass
// through here or MinSpalte before they are recorded. The second argument of the conversion is 0
// for rows and 1 for columns.
int CEditorZKW::MinZeile(int zeile) const {
    return m_pDoc->GitterIndexToMinimalIndex(zeile, 0);
}

int CEditorZKW::MinSpalte(int spalte) const {
    return m_pDoc->GitterIndexToMinimalIndex(spalte, 1);
}

// Fills the corners in minimal-grid indices, which go into a line without further conversion. On
// failure the user has already been told, and callers just return.
bool CEditorZKW::Bereich(int& r0, int& c0, int& r1, int& c1, const char* meldung) const {
    if (m_pZkw->GetSelectionInMinimalGrid(r0, c0, r1, c1)) return true;
    UebersetzteMeldung(meldung);
    return false;
}

// ---- records ----

void CEditorZKW::OnMaterialUebernehmen() {
    int r = 0, c = 0;
    if (!EinzelneZelle(r, c)) return;
    // The cell holds a material number, while the list is addressed by position; a negative
    // position means the number is not in the project and nothing is recorded.
    const int i = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[r][c]);
    if (i < 0) return;
    const CMATERIAL* m = g_ProjectMaterials.GetAt(i);
    AddDefLine("M;" + g_ProjectMaterials.GetMaterialName(i) + ";" + m_MaterialText + ";");
    const int typ = m->m_Waermetransport.m_Typ;
    // The transport type decides which lines follow "M": type 2 gets a "T" line and no thickness,
    // type 1 gets "D" and "L", the others "D" alone. The thickness is scaled by 1000, so a run of
    // 0.08 is written as "D;80.00;;". MaterialRunMinimum takes the column before the row.
    if (typ != 2) AddDefLine("D;" + platform::formatC("%3.2lf", m_pZkw->MaterialRunMinimum(c, r) * 1000.0) + ";;");
    if (typ == 1) AddDefLine("L;" + FormatDefValue(m->m_Waermetransport.m_Wert, 2) + ";");
    if (typ == 2) AddDefLine("T;" + platform::formatC("%3.2lf", m->m_Temperatur.m_Wert) + ";");
}

void CEditorZKW::OnMaterialzeileUnten() {
    int r = 0, c = 0;
    if (!EinzelneZelle(r, c)) return;
    const int i = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[r][c]);
    if (i < 0) return;
    AddDefLine("Z;" + g_ProjectMaterials.GetMaterialName(i) + ";" + m_DickeZ + ";");
}

// Serves four buttons: width or height, for the selected range or for a whole column or row. The
// range form uses both corners as marked; the other form takes the first selected cell and
// stretches it across the minimal grid.
void CEditorZKW::BreiteOderHoehe(bool breite, bool bereich) {
    std::string zeile;
    if (bereich) {
        int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
        if (!Bereich(r0, c0, r1, c1, "Bereich markieren.")) return;
        zeile = breite ? MakeWidthDefLine(r0, c0, r1, c1, m_Formel, m_BereichLinksOben)
                       : MakeHeightDefLine(r0, c0, r1, c1, m_Formel, m_BereichLinksOben);
    } else {
        int r = 0, c = 0;
        if (!ErsteZelle(r, c)) return;
        if (breite) {
            // The last grid row is converted, not the count, because the minimal grid can have
            // fewer rows. For column 0 and a last minimal row of 3, formula "0" gives
            // "B;0;0;3;0;0;0;".
            const int letzte = MinZeile(m_pDoc->m_ZeilenKoord.GetZellenAnzahl() - 1);
            zeile = MakeWidthDefLine(0, MinSpalte(c), letzte, MinSpalte(c), m_Formel, 0);
        } else {
            const int letzte = MinSpalte(m_pDoc->m_SpaltenKoord.GetZellenAnzahl() - 1);
            zeile = MakeHeightDefLine(MinZeile(r), 0, MinZeile(r), letzte, m_Formel, 0);
        }
    }
    AddDefLine(zeile);
    // The corner option holds for one record. The early returns above leave it set, so a failed
    // attempt does not lose it.
    m_BereichLinksOben = 0;
}

void CEditorZKW::OnBreiteSpalte() {
    BreiteOderHoehe(true, false);
}
void CEditorZKW::OnBreiteBereich() {
    BreiteOderHoehe(true, true);
}
void CEditorZKW::OnHoeheZeile() {
    BreiteOderHoehe(false, false);
}
void CEditorZKW::OnHoeheBereich() {
    BreiteOderHoehe(false, true);
}

void CEditorZKW::OnObjektEinfuegen() {
    int r = 0, c = 0;
    if (!EinzelneZelle(r, c)) return;
    AddDefLine(MakeObjectDefLine(MinZeile(r), MinSpalte(c), m_ObjektDatei));
}

void CEditorZKW::OnObjektDatei() {
    const std::string p = WaehleDatei(true, "f2d_", "", "Dach-Datei (*.f2d_)|*.f2d_||");
    // Only the file name is kept, without its folder; OnTesten looks for the object in the
    // project's folder. Cancel keeps the previous object.
    if (!p.empty()) m_ObjektDatei = GetDateiname(p);
}

void CEditorZKW::OnBereichSplitten() {
    int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
    if (Bereich(r0, c0, r1, c1, "Bereich auswählen."))
        AddDefLine(MakeSplitDefLine(r0, c0, r1, c1, platform::atoiC(m_SplitMM)));
}

void CEditorZKW::OnBereichBild() {
    int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
    if (Bereich(r0, c0, r1, c1, "Bereich auswählen.")) AddDefLine(MakePictureDefLine(r0, c0, r1, c1));
}

void CEditorZKW::OnBereichFrsi() {
    int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
    if (Bereich(r0, c0, r1, c1, "Bereich auswählen.")) AddDefLine(MakeFrsiDefLine(r0, c0, r1, c1));
}

void CEditorZKW::OnBereichQges() {
    int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
    if (Bereich(r0, c0, r1, c1, "Bereich auswählen.")) AddDefLine(MakeQgesDefLine(r0, c0, r1, c1));
}

void CEditorZKW::OnStelleUWert() {
    // A fixed U-value is recorded from the typed text and needs no selection; otherwise exactly
    // one cell must be selected.
    if (m_FixerUWert) {
        AddDefLine("U;fix;" + m_UWert + ";");
        return;
    }
    int r = 0, c = 0;
    if (!EinzelneZelle(r, c)) return;
    AddDefLine(MakeUPointDefLine(MinZeile(r), MinSpalte(c), platform::atofC(m_Winkel), false));
}

void CEditorZKW::OnLaengeUWert() {
    int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
    if (!Bereich(r0, c0, r1, c1, "Bereich auswählen.")) return;
    // -1 replaces one row of the range as a marker: the end row for m_LaengeAdiabat, the start row
    // for m_LaengeLuft. The first option wins if both are set. A valid range is required in either
    // case, since the columns still come from it.
    if (m_LaengeAdiabat)
        r1 = -1;
    else if (m_LaengeLuft)
        r0 = -1;
    AddDefLine(MakeLengthDefLine(r0, c0, r1, c1, platform::atofC(m_Winkel), false));
}

// Collects up to three different materials in the order of the selection; cells with materials 4,
// 4, 7 give 4, 7 and an empty third name. Further materials are ignored.
void CEditorZKW::OnMaterialQges() {
    int nummern[3] = {0, 0, 0};
    const CIndexList& zeilen = m_pDoc->m_SelZeilen;
    const CIndexList& spalten = m_pDoc->m_SelSpalten;
    // The two lists are read in pairs: entry i of the rows and entry i of the columns make one
    // cell. The loop ends with the shorter list.
    for (int i = 0; i < zeilen.GetSize() && i < spalten.GetSize(); ++i) {
        const int r = zeilen.GetIndexAt(i) + g_firstRow, c = spalten.GetIndexAt(i) + g_firstColumn;
        if (r >= m_pDoc->m_ZeilenKoord.GetZellenAnzahl() || c >= m_pDoc->m_SpaltenKoord.GetZellenAnzahl()) continue;
        const int m = g_CellMaterial[r][c];
        // 0 marks a free slot, so a cell with material number 0 counts as already present and
        // takes no slot.
        if (std::find(std::begin(nummern), std::end(nummern), m) != std::end(nummern)) continue;
        for (int& slot : nummern)
            if (slot == 0) {
                slot = m;
                break;
            }
    }
    std::string namen[3];
    for (int s = 0; s < 3; ++s) {
        const int i = nummern[s] > 0 ? g_ProjectMaterials.FindMaterialNummer(nummern[s]) : -1;
        if (i >= 0) namen[s] = g_ProjectMaterials.GetMaterialName(i);
    }
    AddDefLine(MakeMaterialQgesDefLine(namen[0], namen[1], namen[2]));
}

// ---- files ----

void CEditorZKW::FillMaterialCombo() const {
    // The combo box belongs to the main frame; without one there is nothing to refill.
    if (!g_pMainFrame) return;
    g_pMainFrame->ClearMaterialCombo();
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        g_pMainFrame->AddMaterialToCombo(g_ProjectMaterials.GetMaterialName(i));
}

void CEditorZKW::Repaint() const {
    m_pDoc->UpdateAllViews(nullptr, 1);
}

std::string CEditorZKW::KlassifizierterName() const {
    CEditorZKW_Art dlg;
    if (dlg.DoModal() != IDOK) return {};
    // A detail without a catalogue name would be saved as the bare prefix.
    if (dlg.GetDetailDateiname().empty()) {
        UebersetzteMeldung("Kein Detail des Katalogs gewählt.");
        return {};
    }
    return (m_Isotherme ? "i_" : "w_") + dlg.GetDetailDateiname();
}

int CEditorZKW::LoadDefList(const std::string& pfad) {
    CDefLines zeilen;
    // Reading a script needs no document, hence the null. The lines go into a local list first, so
    // a failed read leaves the current script and its selection as they were.
    Czkw leser(nullptr);
    if (leser.ReadDefFile(pfad, zeilen) != 1) {
        Meldung(pfad + " konnte nicht geöffnet werden.");
        return -1;
    }
    RemoveEmptyLines(zeilen);
    m_Liste = std::move(zeilen);
    m_Auswahl = -1;
    return 1;
}

int CEditorZKW::SaveDefList(const std::string& pfad) {
    if (m_pZkw->WriteDefFile(pfad, m_Liste) == 1) return 1;
    Meldung(pfad + " konnte nicht gespeichert werden.");
    return -1;
}

void CEditorZKW::OnNeu() {
    // Asked before anything is cleared: Cancel or an empty catalogue name leaves the document and
    // the script untouched.
    const std::string name = KlassifizierterName();
    if (name.empty()) return;
    m_pDoc->OnNewDocument();
    m_Liste.clear();
    m_Auswahl = -1;
    m_pDoc->SetPathName(name);
    Repaint();
}

void CEditorZKW::OnNeuAusDatei() {
    const std::string p = WaehleDatei(true, "f2d", m_pDoc->GetPathName(), "Tarnix-Dateien (*.f2d)|*.f2d||");
    if (p.empty() || !m_pDoc->OnOpenDocument(p)) return;
    m_pDoc->SetPathName(p);
    const std::string name = KlassifizierterName();
    if (!name.empty()) {
        const std::string neu = GetVerzeichnis(p) + name;
        if (m_pDoc->OnSaveDocument(neu)) m_pDoc->SetPathName(neu);
        // The script comes from the chosen source file, not from the new name, so the new detail
        // starts with the lines of the one it was made from.
        const std::string def = ChangeDateiendung(p, ".def");
        m_Liste.clear();
        m_Auswahl = -1;
        if (DateiExistiert(def)) LoadDefList(def);
    }
    FillMaterialCombo();
    Repaint();
}

void CEditorZKW::OnOeffnen() {
    const std::string p = WaehleDatei(true, "f2d", m_pDoc->GetPathName(), kProjektFilter);
    if (p.empty() || !m_pDoc->OnOpenDocument(p)) return;
    m_pDoc->SetPathName(p);
    // The reduction of an opened detail is no edit of its script.
    const int aufnahme = g_bZkwEditorOffen;
    g_bZkwEditorOffen = 0;
    m_pDoc->Minimalgitter();
    // The earlier value is put back, not 1, because the recording may have been off before the
    // file was opened.
    g_bZkwEditorOffen = aufnahme;
    const std::string def = ChangeDateiendung(p, ".def");
    // Cleared before the check, so a detail without a .def file starts with an empty script, not
    // with that of the previous detail.
    m_Liste.clear();
    m_Auswahl = -1;
    if (DateiExistiert(def)) LoadDefList(def);
    // The file name decides the variant of an opened detail, and with it whether the conversion to
    // the thermal-bridge script is offered.
    m_Isotherme = IsBridgeVariantName(p) ? 0 : 1;
    m_bDefAktualisieren = !m_Isotherme;
    RemoveEmptyLines(m_Liste);
    FillMaterialCombo();
    Repaint();
}

void CEditorZKW::OnDateiname() {
    const std::string name = KlassifizierterName();
    if (!name.empty()) m_pDoc->SetPathName(GetVerzeichnis(m_pDoc->GetPathName()) + name);
}

void CEditorZKW::OnSpeichern() {
    RemoveEmptyLines(m_Liste);
    // Removing empty lines can shorten the list past the selected index.
    if (m_Auswahl >= static_cast<int>(m_Liste.size())) m_Auswahl = -1;
    const std::string p = WaehleDatei(false, "f2d", m_pDoc->GetPathName(),
                                      "Tarnix-Dateien (*.f2d)|*.f2d|Dach-Datei (*.f2d_)|*.f2d_||");
    if (p.empty()) return;
    // The project as it was, so that a failed save does not leave it reduced and without results.
    const std::string sicherung = platform::processTempFolder() + "zkw_editor_speichern.f2d";
    const std::string altPfad = m_pDoc->GetPathName();
    const BOOL altGeaendert = m_pDoc->IsModified();
    const CDefLines altListe = m_Liste;
    // Written before the reduction below. If the backup fails the save still goes ahead, but
    // gesichert then prevents a restore from a file that was not written.
    const bool gesichert = tarnix::files::SchreibeArchiv(*m_pDoc, sicherung);
    m_pDoc->Minimalgitter();
    m_pDoc->ProjektZuruecksetzen();
    if (m_pDoc->OnSaveDocument(p)) {
        m_pDoc->SetPathName(p);
        // The script is written only after the project has been saved, and next to it under the
        // same name with .def.
        SaveDefList(ChangeDateiendung(p, ".def"));
    } else if (gesichert && m_pDoc->OnOpenDocument(sicherung)) {
        // Opening the backup brings back the contents; path, modified flag and script lines have
        // to be put back separately, or the document would go on under the temporary file's name.
        m_pDoc->SetPathName(altPfad);
        m_pDoc->SetModifiedFlag(altGeaendert);
        m_Liste = altListe;
        Repaint();
    }
    std::error_code ec;
    // The error_code form does not throw, so a backup that was never written does no harm here.
    std::filesystem::remove(sicherung, ec);
}

// Switching the variant renames the open document; no file is loaded or saved. The conversion is
// offered for the thermal-bridge variant alone.
void CEditorZKW::SetVariant(bool isotherme, const std::string& pfad) {
    m_Isotherme = isotherme ? 1 : 0;
    m_bDefAktualisieren = !isotherme;
    m_pDoc->SetPathName(pfad);
    if (m_RecentFile) m_RecentFile(pfad);
}

void CEditorZKW::OnIsotherme() {
    std::string p = m_pDoc->GetPathName();
    const std::string name = GetDateiname(p);
    // rfind with position 0 tests for the prefix. The folder part stays and "w_slab.f2d" becomes
    // "i_slab.f2d"; a name without "w_" is kept.
    if (name.rfind("w_", 0) == 0) p = p.substr(0, p.size() - name.size()) + "i_" + name.substr(2);
    SetVariant(true, p);
}

void CEditorZKW::OnWaermebruecke() {
    SetVariant(false, ToBridgeVariantName(m_pDoc->GetPathName()));
}

// ---- line editing ----

void CEditorZKW::OnAendern() {
    if (m_Auswahl >= 0 && m_Auswahl < static_cast<int>(m_Liste.size()))
        m_Liste[m_Auswahl] = m_Zeile;
    else
        m_Liste.push_back(m_Zeile);
}

// Unlike AddDefLine this leaves the selected index alone, so the selection then marks the new
// line. With A, B and index 1 selected, inserting X and then Y gives A, Y, X, B.
void CEditorZKW::OnEinfuegen() {
    if (m_Auswahl >= 0 && m_Auswahl < static_cast<int>(m_Liste.size()))
        m_Liste.insert(m_Liste.begin() + m_Auswahl, m_Zeile);
    else
        m_Liste.push_back(m_Zeile);
}

void CEditorZKW::OnTrenner() {
    AddDefLine(std::string(60, '-'));
}

void CEditorZKW::OnZeileLoeschen() {
    if (m_Auswahl < 0 || m_Auswahl >= static_cast<int>(m_Liste.size())) return;
    m_Liste.erase(m_Liste.begin() + m_Auswahl);
    // The index stays, so the selection passes to the line that followed. After the last line it
    // steps back by one, and an emptied list gives -1, which means no selection.
    if (m_Auswahl >= static_cast<int>(m_Liste.size())) m_Auswahl = static_cast<int>(m_Liste.size()) - 1;
}

void CEditorZKW::OnAllesLoeschen() {
    m_Liste.clear();
    m_Auswahl = -1;
}

void CEditorZKW::OnAuf() {
    if (m_Auswahl < 1 || m_Auswahl >= static_cast<int>(m_Liste.size())) return;
    std::swap(m_Liste[m_Auswahl], m_Liste[m_Auswahl - 1]);
    // The selection follows the moved line, so repeated clicks carry the same line further up.
    --m_Auswahl;
}

void CEditorZKW::OnAb() {
    if (m_Auswahl < 0 || m_Auswahl + 1 >= static_cast<int>(m_Liste.size())) return;
    std::swap(m_Liste[m_Auswahl], m_Liste[m_Auswahl + 1]);
    ++m_Auswahl;
}

void CEditorZKW::OnAuswahlAufheben() {
    m_Auswahl = -1;
}

void CEditorZKW::OnSelChange(int auswahl) {
    if (auswahl < 0 || auswahl >= static_cast<int>(m_Liste.size())) {
        // Clearing the selection keeps m_Zeile, so typed text can still be appended as a new line.
        m_Auswahl = -1;
        return;
    }
    m_Auswahl = auswahl;
    m_Zeile = m_Liste[auswahl];
}

// ---- test, conversion, recording ----

void CEditorZKW::OnTesten() {
    const std::string ordner = platform::processTempFolder();
    const std::string t = ordner + "test.f2d", d = ordner + "test.def";
    // OnWiederherstellen reloads the project from this path. It must therefore be saved first, or
    // the edits made since the last save would be lost after the test.
    m_strProjektPfad = m_pDoc->GetPathName();
    // The project is saved under its own name, then as a copy, and the copy is opened, so the
    // script changes the copy and not the project. If one of the steps fails the test does not
    // start.
    if (!m_pDoc->OnSaveDocument(m_strProjektPfad) || !m_pDoc->OnSaveDocument(t) || !m_pDoc->OnOpenDocument(t))
        return;
    m_pDoc->SetPathName(t);
    const std::string projektOrdner = GetVerzeichnis(m_strProjektPfad);
    for (const std::string& z : m_Liste) {
        // An "O" line names its object file in field 4 without a folder. The document now lies in
        // the temporary folder, so the object and its own script are copied there too.
        if (GetDefField(z, 1) != "O") continue;
        const std::string objekt = GetDefField(z, 4);
        for (const std::string& datei : {objekt, ChangeDateiendung(objekt, ".def")}) {
            if (!DateiExistiert(projektOrdner + datei)) continue;
            try {
                platform::writeFileReplacing(platform::resolvePath(ordner + datei),
                                             platform::readFileBytes(platform::resolvePath(projektOrdner + datei)));
            } catch (const std::exception&) {
                // the test then reports the missing object in the engine's protocol
            }
        }
    }
    // Recording is off before the script runs: its inserted and removed lines are no edits.
    g_bZkwEditorOffen = 0;
    m_Aufzeichnen = 0;
    // The script runs only if it could be written. The buttons below switch to the test state
    // either way, since the copy is already open and the project must be restored.
    if (SaveDefList(d) == 1) m_pZkw->ModifyTarnixFile(d, 0);
    Repaint();
    m_bWiederherstellen = true;
    m_bTesten = false;
    EnableEditing(false);
}

// Drops the tested copy by reopening the project saved in OnTesten. m_Liste is not reloaded,
// because the test worked on a written copy of it. Recording comes back on and this editor
// registers itself as the one that records.
void CEditorZKW::OnWiederherstellen() {
    if (m_pDoc->OnOpenDocument(m_strProjektPfad)) m_pDoc->SetPathName(m_strProjektPfad);
    Repaint();
    g_bZkwEditorOffen = 1;
    g_pZkwEditor = this;
    m_Aufzeichnen = 1;
    m_bWiederherstellen = false;
    m_bTesten = true;
    EnableEditing(true);
}

// Converting needs both editing and the thermal-bridge variant: switching editing off withdraws
// it, switching it on offers it again only when m_Isotherme is 0.
void CEditorZKW::EnableEditing(bool an) {
    m_bEditing = an;
    if (!an)
        m_bDefAktualisieren = false;
    else if (!m_Isotherme)
        m_bDefAktualisieren = true;
}

// Makes the thermal-bridge script from the current one: it drops the "M" lines of boundary
// materials and the lines starting with T, P or F, then reduces the grid. Other materials keep
// their "M", "D" and "L" lines.
void CEditorZKW::OnDefAktualisieren() {
    std::erase_if(m_Liste, [this](const std::string& z) {
        return GetDefField(z, 1) == "M" && m_pZkw->IsBoundaryMaterial(GetDefField(z, 2)) == 1;
    });
    for (const char c : {'T', 'P', 'F'})
        std::erase_if(m_Liste, [c](const std::string& z) { return !z.empty() && z[0] == c; });
    // The removed lines shift the rest, so the old index could mark a different line.
    m_Auswahl = -1;
    m_pDoc->Minimalgitter();
}

void CEditorZKW::OnAufzeichnen(bool an) {
    m_Aufzeichnen = an ? 1 : 0;
    // The flag is shared by the whole program and follows the box of the editor last used.
    // Switching off leaves g_pZkwEditor as it is.
    g_bZkwEditorOffen = m_Aufzeichnen;
    // The editor whose box is checked is the one that records.
    if (an) g_pZkwEditor = this;
}

void CEditorZKW::OnSchliessen() {
    // Stops the shared recording only if this editor is the registered one, so closing a second
    // editor does not interrupt the first. The pointer itself is cleared by the destructor.
    if (g_pZkwEditor == this) g_bZkwEditorOffen = 0;
    m_Aufzeichnen = 0;
}
