// The automatic Uf/psi evaluation (private copy, panel system, glass system), its dialog logic,
// the two materials it adds and the splitting of cavities up to 2 mm.

#include "thermal/evaluation/uf_psi_auto.h"

#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/results.h"
#include "thermal/model/solver/solver.h"

using platform::formatC;

// ---- dialog 325 ----

CUfpsi_auto::CUfpsi_auto(CKelDoc* doc, const CUfPsiAutoWerte& werte) : m_pDoc(doc), m_Werte(werte) {}

// Uf and psi are left out because OnBerechnen writes them itself, and only when the frame width is
// not zero.
void CUfpsi_auto::SchreibeFelder() {
    const CUfPsiAutoWerte& w = m_Werte;
    m_Controls[kDT].text = formatC("%-.2f", w.dT);
    const std::pair<int, double> felder[] = {{kQPaneel, w.QPaneel}, {kL2DPaneel, w.L2DPaneel}, {kQGlas, w.QGlas},
                                             {kL2DGlas, w.L2DGlas}, {kLGesamt, w.LGesamt},     {kUp1, w.Up1},
                                             {kUp2, w.Up2},         {kB1, w.b1},               {kB2, w.b2},
                                             {kBf, w.bf},           {kUg1, w.Ug1},             {kUg2, w.Ug2}};
    for (const auto& [id, v] : felder) m_Controls[id].text = formatC("%-.3f", v);
}

// Fills all fields with up to 15 digits, hides the glass part if there was no glass run, and
// calculates.
void CUfpsi_auto::OnInitDialog() {
    const CUfPsiAutoWerte& w = m_Werte;
    // the framework's first exchange writes the members in its default number form
    const std::pair<int, double> alle[] = {{kDT, w.dT},     {kL2DPaneel, w.L2DPaneel}, {kB1, w.b1},     {kB2, w.b2},
                                           {kQPaneel, w.QPaneel}, {kUp1, w.Up1},     {kUp2, w.Up2},
                                           {kLGesamt, w.LGesamt}, {kBf, w.bf},       {kUg1, w.Ug1},
                                           {kUg2, w.Ug2},   {kPsi, w.psi},           {kUf, w.Uf},     {kQGlas, w.QGlas},
                                           {kL2DGlas, w.L2DGlas}};
    for (const auto& [id, v] : alle) m_Controls[id].text = formatC("%.15g", v);
    m_Controls.m_Caption = "Uf, Psi  (EN10077) auto";
    // Ug1 is filled only by the glass calculation of mode 2, so 0 marks a plain Uf evaluation.
    if (w.Ug1 == 0) {
        for (int id : kGlasTeil) m_Controls[id].visible = false;
        m_Controls.Enable({kWordPsi}, false);
    }
    // The first call reads the 15-digit texts and writes rounded ones; the second reads those
    // back. The results shown therefore follow from the numbers on display, for instance b1 =
    // 0.190 instead of 0.19049, and pressing the button again does not shift them.
    OnBerechnen();
    OnBerechnen();
}

// Reads all fields in a fixed order and stops at the first failure, so the members behind it keep
// their values. The number pairs are the limits for the field.
bool CUfpsi_auto::DoDataExchange() {
    evaluation::KommaZuPunkt(m_Controls, {kB1, kB2, kUp1, kUp2, kUf, kUg1, kUg2, kPsi});
    CUfPsiAutoWerte& w = m_Werte;
    using evaluation::LeseZahl;
    return LeseZahl(m_Controls, kDT, w.dT, -100, 100) && LeseZahl(m_Controls, kL2DPaneel, w.L2DPaneel) &&
           LeseZahl(m_Controls, kB1, w.b1, 0, 10) && LeseZahl(m_Controls, kB2, w.b2, 0, 10) &&
           LeseZahl(m_Controls, kQPaneel, w.QPaneel) && LeseZahl(m_Controls, kUp1, w.Up1, 0, 10) &&
           LeseZahl(m_Controls, kUp2, w.Up2, 0, 10) && LeseZahl(m_Controls, kLGesamt, w.LGesamt, 0, 100) &&
           LeseZahl(m_Controls, kBf, w.bf) && LeseZahl(m_Controls, kUg1, w.Ug1) && LeseZahl(m_Controls, kUg2, w.Ug2) &&
           LeseZahl(m_Controls, kPsi, w.psi) && LeseZahl(m_Controls, kUf, w.Uf) &&
           LeseZahl(m_Controls, kQGlas, w.QGlas) && LeseZahl(m_Controls, kL2DGlas, w.L2DGlas);
}

bool CUfpsi_auto::OnBerechnen() {
    if (!DoDataExchange()) return false;
    CUfPsiAutoWerte& w = m_Werte;
    // The field accepts -100 to 100, so zero and negative differences get as far as this test. The
    // negated form also rejects a value that is not a number.
    if (!(w.dT > 0)) {
        evaluation::Meldung("Geben Sie für dT eine Wert > 0 ein.");
        return false;
    }
    // Both L2D values and the frame width are derived anew, so anything typed into those fields is
    // overwritten by SchreibeFelder.
    w.L2DPaneel = w.QPaneel / w.dT;
    w.L2DGlas = w.QGlas / w.dT;
    w.bf = w.LGesamt - w.b1 - w.b2;
    SchreibeFelder();
    // The frame width is the divisor for Uf; at zero, Uf and psi keep their previous values and
    // texts.
    if (w.bf != 0) {
        // Example: QPaneel = 12 and dT = 20 give L2D = 0.6. With a total of 0.49 and b1 = b2 =
        // 0.19 the frame is 0.11, and Up = 0.7 on both sides leads to Uf = (0.6 - 0.133 - 0.133) /
        // 0.11 = 3.036.
        w.Uf = (w.L2DPaneel - w.b1 * w.Up1 - w.b2 * w.Up2) / w.bf;
        // Uses the Uf just calculated, so the order matters. Continuing with QGlas = 16 (L2D 0.8)
        // and Ug = 1.1, psi is 0.8 - 0.209 - 0.209 - 0.334 = 0.048.
        w.psi = w.L2DGlas - w.b1 * w.Ug1 - w.Ug2 * w.b2 - w.bf * w.Uf;
        m_Controls[kUf].text = formatC("%-.3f", w.Uf);
        m_Controls[kPsi].text = formatC("%-.3f", w.psi);
    }
    return true;
}

namespace evaluation {

namespace {

// What MaterialNachName passes to AddMaterial; the other arguments are the same for both
// materials.
struct NeuesMaterial {
    const char* name;
    const char* gruppe;
    MATWERT transport;
    double wtk[10];
};

// Returns the number of the material with this name and adds it only if it is absent, so repeated
// calls make no duplicates. A negative result means that no number was free.
int MaterialNachName(CKelDoc& doc, const NeuesMaterial& neu) {
    // The name alone decides: an existing material is used with the values it has, even if they
    // differ from those in neu.
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == neu.name) return g_ProjectMaterials.GetMaterialNummer(i);
    if (doc.m_FreieNummern.GetSize() == 0) return -4;
    const MATWERT temperatur{5.0, 2}, leistung{0.0, 1};
    // Takes the number out of the free list, so it cannot be given out a second time.
    const int nummer = doc.m_FreieNummern.RemoveErstenIndex();
    const double* w = neu.wtk;
    g_ProjectMaterials.AddMaterial(neu.name, neu.gruppe, "EN 10077-2", &neu.transport, &temperatur, &leistung,
                                   0x72CDFA, nummer, 0.0, 0.0, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8],
                                   w[9], 1, 2);
    doc.m_FuellArt.Add(0);
    // it can be painted at once (the list may hold it from before the project was loaded again)
    if (CMainFrame* frame = g_pMainFrame) {
        bool gelistet = false;
        for (int i = 0; i < frame->GetMaterialComboCount() && !gelistet; ++i)
            gelistet = frame->GetMaterialComboText(i) == neu.name;
        if (!gelistet) frame->AddMaterialToCombo(neu.name);
    }
    return nummer;
}

} // namespace

// Transport type 1 is the type AutoUfPsi10077 also demands of the glass cell the panel replaces.
int PaneelMaterial(CKelDoc& doc) {
    return MaterialNachName(doc, {kPaneelName, "Dämmung", {0.035, 1}, {0.035, 0, 20, 0, 1000, 30, 70, 0.9, 0, 0}});
}

// Transport type 3 is the cavity type SplitSmallCavities looks for, which is why that function has
// to exclude this material by its number.
int LuftKleinMaterial(CKelDoc& doc) {
    return MaterialNachName(doc, {kLuftKleinName, "Gase", {1e-10, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
}

// Cuts the file name off the path to keep the folder, then swaps the extension for the suffix. A
// project without a path gives an empty name, and the caller then writes no panel file.
std::string PaneelDateiname(const std::string& projektPfad) {
    if (projektPfad.empty()) return {};
    const std::string name = GetDateiname(projektPfad);
    const std::string endung = GetDateiendung(name);
    const std::string stamm = name.substr(0, name.size() - endung.size());
    return projektPfad.substr(0, projektPfad.size() - name.size()) + stamm + "_paneel.f2d";
}

namespace {

// The user's project as it was when the evaluation started, kept in a private copy and put back
// with its path, modified flag, selection and moisture setting.
class ProjektSicherung {
public:
    // Takes down path, flag, selection and moisture setting, then writes the copy. Ok has to be
    // asked before the project is changed, since without the copy Zurueck has nothing to load.
    explicit ProjektSicherung(CKelDoc& doc)
        : m_Doc(doc), m_Pfad(doc.GetPathName()), m_Geaendert(doc.IsModified()), m_SelSpalten(doc.m_SelSpalten),
          m_SelZeilen(doc.m_SelZeilen), m_Feuchte(g_FeuchteRechnen),
          m_Kopie(platform::processTempFolder() + "ufpsi_projekt.f2d") {
        m_Ok = SaveKeepingProjectState(doc, m_Kopie) != 0;
    }
    // Runs on each way out of AutoUfPsi10077, so state and moisture setting return even after an
    // early exit. The error code keeps a failed removal from throwing out of the destructor.
    ~ProjektSicherung() {
        Zustand();
        std::error_code ec;
        std::filesystem::remove(m_Kopie, ec);
    }
    // A second object would delete the same copy while the first still needs it.
    ProjektSicherung(const ProjektSicherung&) = delete;
    ProjektSicherung& operator=(const ProjektSicherung&) = delete;

    bool Ok() const { return m_Ok; }
    // Loads the copy again and puts the project's state back.
    void Zurueck() {
        // Loading comes first; the state is put back afterwards so that path, flag and selection
        // end as the user's and not as the load left them.
        OpenKeepingProjectState(m_Doc, m_Kopie);
        Zustand();
    }
    // The project stays as it is loaded; only its state is put back.
    void Zustand() {
        m_Doc.SetPathName(m_Pfad);
        m_Doc.SetModifiedFlag(m_Geaendert);
        m_Doc.m_SelSpalten = m_SelSpalten;
        m_Doc.m_SelZeilen = m_SelZeilen;
        // Needed because Rechnen switches the moisture run off globally.
        g_FeuchteRechnen = m_Feuchte;
    }
    const std::string& Pfad() const { return m_Pfad; }

private:
    CKelDoc& m_Doc;
    std::string m_Pfad;
    BOOL m_Geaendert;
    CIndexList m_SelSpalten, m_SelZeilen;
    int m_Feuchte;
    std::string m_Kopie;
    bool m_Ok = false;
};

void MonitorSchliessen() {
    if (g_pKontrolle) g_pKontrolle->OnCancel();
}

// One calculation of what is loaded, without the vapour run.
bool Rechnen(CKelDoc& doc, EvaluationView& view) {
    // The setting stays off after the return; ProjektSicherung puts it back.
    g_FeuchteRechnen = 0;
    const bool ok = solver::RunHeatSynchronously(&doc, view);
    // The monitor is closed after a failed run as well, before the result is passed on.
    MonitorSchliessen();
    return ok;
}

double UWert(CKelDoc& doc, int spalte, int zeile) {
    int vertikal = 0, horizontal = 0, g1 = -1, g2 = -1, adiabat = 0;
    return doc.GetUWert(spalte, zeile, vertikal, horizontal, g1, g2, adiabat);
}

} // namespace

// Replaces the glass by a panel and calculates for Uf, puts the glass back and, in mode 2,
// calculates again for psi. Returns 1 with werte filled, or 0 with werte untouched.
int AutoUfPsi10077(CKelDoc& doc, EvaluationView& view, int modus, CUfPsiAutoWerte& werte) {
    if (!doc.CheckVorRechnen()) return 0;
    doc.ReduceMarkierungAufZelle();
    if (doc.m_SelSpalten.GetSize() == 0 || doc.m_SelZeilen.GetSize() == 0) {
        Meldung("EINE Zelle mit Glas auswählen.");
        return 0;
    }
    // The selection counts from the first visible column and row, so the scroll position is added
    // to get matrix indices. Index 2 in a view starting at column 10 is column 12.
    const int spalte = doc.m_SelSpalten.GetIndexAt(0) + g_firstColumn;
    const int zeile = doc.m_SelZeilen.GetIndexAt(0) + g_firstRow;
    const int glas = g_CellMaterial[zeile][spalte];
    solver::MaterialLookup mats;
    mats.Build();
    const CMATERIAL* g = mats.Material(glas);
    if (!g || g->m_Waermetransport.m_Typ != 1) {
        Meldung("EINE Zelle mit Glas auswählen.");
        return 0;
    }
    const int richtung = doc.GetWaermestromRichtung(zeile, spalte);
    if (richtung == 0) {
        Meldung("Richtung des Wärmestromes konnte an dieser Stelle nicht ermittelt werden.");
        return 0;
    }

    // The checks above leave materials and cells alone and may simply return. From here on the
    // project is changed, so each failure after a successful save goes through abbrechen, which
    // loads the copy again.
    ProjektSicherung sicherung(doc);
    if (!sicherung.Ok()) return 0; // the save reported why
    auto abbrechen = [&] {
        sicherung.Zurueck();
        view.Repaint();
        return 0;
    };
    CUfPsiAutoWerte w;
    w.richtung = richtung;
    // Adds to the project and therefore has to follow the backup.
    const int paneel = PaneelMaterial(doc);
    if (paneel < 0) {
        Meldung("Keine freie Materialnummer mehr im Projekt.");
        return abbrechen();
    }
    // Replaces one glass area and reports a cell in it and its width. Without this first area
    // there is nothing to evaluate.
    if (!doc.MaterialBereichErsetzen(richtung, glas, paneel, w.spalte1, w.zeile1, w.b1)) {
        view.ShowStatus("Uf automatisch: der Glasbereich konnte nicht ausgemessen werden.");
        return abbrechen();
    }
    // The first area no longer holds the glass, so the same call looks for one on the other side
    // of the frame. Finding none is allowed: b2 > 0 decides later whether a second U is measured.
    doc.MaterialBereichErsetzen(richtung, glas, paneel, w.spalte2, w.zeile2, w.b2);
    view.Repaint();

    if (!Rechnen(doc, view)) {
        view.ShowStatus("Uf automatisch: die Berechnung mit Paneel wurde nicht beendet.");
        return abbrechen();
    }
    if (const std::string datei = PaneelDateiname(sicherung.Pfad()); !datei.empty())
        SaveKeepingProjectState(doc, datei);
    // The total length runs across the heat flow: over the columns for direction 1, otherwise over
    // the rows.
    const CGridLineArray& quer = richtung == 1 ? doc.m_SpaltenKoord : doc.m_ZeilenKoord;
    w.LGesamt = quer.GetAbstand(0, quer.GetZellenAnzahl());
    if (!doc.GetDeltaT(w.zeile1, w.spalte1, richtung == 2, w.dT)) {
        view.ShowStatus("Uf automatisch: an den Raendern des Schnitts fehlt die Temperaturdifferenz.");
        return abbrechen();
    }
    // Heat flow, both U values and the picture belong to the panel calculation and must be taken
    // before Zurueck loads the glazed project over it.
    doc.RechneMaterialQ();
    w.QPaneel = GetQges();
    w.Up1 = UWert(doc, w.spalte1, w.zeile1);
    w.Up2 = w.b2 > 0 ? UWert(doc, w.spalte2, w.zeile2) : 0.0;
    view.SaveViewPicture(EvaluationPicturePath("Uf.bmp"));

    sicherung.Zurueck();
    if (modus == 2) {
        view.Repaint();
        if (!Rechnen(doc, view)) {
            view.ShowStatus("Psi automatisch: die Berechnung mit Glas wurde nicht beendet.");
            return abbrechen();
        }
        doc.RechneMaterialQ();
        view.SaveViewPicture(EvaluationPicturePath("Psi.bmp"));
        w.QGlas = GetQges();
        // The cells were found during the panel replacement; after reloading, the same positions
        // hold the glass again.
        w.Ug1 = UWert(doc, w.spalte1, w.zeile1);
        w.Ug2 = w.b2 > 0 ? UWert(doc, w.spalte2, w.zeile2) : 0.0;
        // the glazed project stays loaded, calculated; its path and state are the user's
        sicherung.Zustand();
    }
    // The project loaded again lacks the panel material the run added; the user finds it in the
    // material list and can paint with it.
    PaneelMaterial(doc);
    view.Repaint();
    // The caller's values are written only here, so an aborted run leaves them as they were.
    werte = w;
    return 1;
}

namespace {
// Cell sizes are 1/100 mm steps turned into metres, so a run of exactly 2 mm may come out a hair
// above 0.002.
bool HoechstensZweiMillimeter(double m) {
    // The allowance of 1e-12 m is far below the 0.01 mm cell step, so it absorbs rounding without
    // letting a run of 2.01 mm through.
    return m <= 0.002 + 1e-12;
}
} // namespace

// Gives each cavity cell whose vertical or horizontal run of the same material is at most 2 mm the
// small-cavity material. Returns false, with the cells unchanged, if no material number is free.
bool SplitSmallCavities(CKelDoc& doc) {
    // The undo state is saved before the material is added and before the first cell changes.
    doc.SaveUndo();
    const int luft = LuftKleinMaterial(doc);
    if (luft < 0) {
        Meldung("Keine freie Materialnummer mehr im Projekt.");
        return false;
    }
    // Built after the material was added, so the lookup already covers it.
    solver::MaterialLookup mats;
    mats.Build();
    const int rows = doc.m_ZeilenKoord.GetZellenAnzahl(), cols = doc.m_SpaltenKoord.GetZellenAnzahl();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const int e = g_CellMaterial[i][j];
            const CMATERIAL* m = mats.Material(e);
            // Only type 3 cells whose m_WTK3 has the whole part 0 qualify; the cast drops the
            // fraction, so 0.9 counts as 0.
            if (e == luft || !m || m->m_Waermetransport.m_Typ != 3 || static_cast<int>(m->m_WTK3) != 0) continue;
            double h = 0.0;
            // This loop includes the cell itself and the next one starts below it, so its height
            // is counted once. Three cells of 0.5, 0.5 and 1.0 mm make 2.0 mm and are replaced.
            for (int k = i; k >= 0 && g_CellMaterial[k][j] == e; --k) h += doc.m_ZeilenKoord.GetZellbreite(k);
            for (int k = i + 1; k < rows && g_CellMaterial[k][j] == e; ++k) h += doc.m_ZeilenKoord.GetZellbreite(k);
            if (HoechstensZweiMillimeter(h)) {
                // The matrix is changed during the scan, so a replaced cell ends the runs measured
                // for cells visited later.
                g_CellMaterial[i][j] = luft;
                continue;
            }
            // The width is measured only when the height was too large; either one is enough for
            // the replacement.
            double b = 0.0;
            for (int k = j; k >= 0 && g_CellMaterial[i][k] == e; --k) b += doc.m_SpaltenKoord.GetZellbreite(k);
            for (int k = j + 1; k < cols && g_CellMaterial[i][k] == e; ++k) b += doc.m_SpaltenKoord.GetZellbreite(k);
            if (HoechstensZweiMillimeter(b)) g_CellMaterial[i][j] = luft;
        }
    doc.SetModifiedFlag(TRUE);
    return true;
}

} // namespace evaluation
