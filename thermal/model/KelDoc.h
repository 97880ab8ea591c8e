// The project document of the thermal program.
//
// The per-cell matrices and the material tables are process-wide (CellMatrices.h, Material.h); the
// option values the project carries live in Options.h. Members are defined beside the topic they
// belong to: the project files (archive, open/save, option.ini, old formats, DXF, object insertion)
// define theirs in thermal/files, the calculation and result queries theirs in the solver, the grid
// editing theirs with the grid editing code. None of them is virtual, so that code using the rest
// of the document links without them; OnNewDocument (which reads option.ini through
// ReadOptionIni) and AutosaveAusfuehren (which calls OnSaveDocument) sit in a source file of their
// own for the same reason. A program links thermal/files before the model, or in one link group.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/Text.h"
#include "thermal/model/WinTypes.h"

class CArchive;   // the project archive stream (thermal/files)
class CKelView;   // the view services (WindowServices.h)
class CMainFrame; // the main frame services (WindowServices.h)
class CTxtFile;   // the text file writer of the evaluations
class IZkwReiter; // the grid markers of the detail script engine (ZkwRecorder.h)
class Czkw;       // the detail script engine (thermal/catalogue)

using BOOL = int;
#ifndef TRUE // some C libraries bring their own macros
constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
constexpr BOOL FALSE = 0;
#endif

class CKelDoc {
public:
    // Reads the profile section "Settings" and sets the fonts; the grid is made by OnNewDocument.
    CKelDoc();
    // Writes the profile settings back and deletes the autosave copy.
    virtual ~CKelDoc();
    CKelDoc(const CKelDoc&) = delete;
    CKelDoc& operator=(const CKelDoc&) = delete;

    // ---- framework part of the document ----
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    const std::string& GetPathName() const { return m_strPathName; }
    // The path as the user reads it (title, recent files, print footer, reports): one separator
    // form, whatever mix of program folder and Windows-spelt names it was built from.
    void SetPathName(const std::string& path);
    // Registers a view; the first one is the view GetView returns.
    void AddView(CKelView* view);
    void RemoveView(CKelView* view);
    // Calls OnUpdate (sender, hint) of every view except the sender.
    void UpdateAllViews(CKelView* sender, long hint = 0);
    CKelView* GetView() const;

    // New project: option defaults, cleared matrices, empty grid, reserved materials, option.ini.
    BOOL OnNewDocument();
    // Defined with the project files (not virtual, so that the model links without them).
    BOOL OnOpenDocument(const std::string& path);
    BOOL OnSaveDocument(const std::string& path);
    void Serialize(CArchive& ar);

    // ---- commands routed to the document (handlers live with their topic) ----
    void OnAusschnittSpeichern();    // 32854
    void OnDXFExport();              // 32855
    void OnRaster();                 // 32862
    void OnObjektEinfuegen();        // 32877
    void OnDruckOptionen();          // 32880
    void OnBeschriftungBearbeiten(); // 32883
    void OnRechenparameter();        // 32817
    void OnLinienbreiteIsothermen(); // 32878
    void OnDXFDateiLaden();          // 32942
    void OnLinienbreiteIsobaren();   // 33008

    // ---- settings ----
    void SetAutosave(bool on) { m_Autosave = on ? 1 : 0; }
    bool GetAutosave() const { return m_Autosave == 1; }
    void SetSaveBMP(bool on) { m_SaveBMP = on ? 1 : 0; }
    bool GetSaveBMP() const { return m_SaveBMP == 1; }
    void SetSaveBAK(bool on) { m_SaveBAK = on ? 1 : 0; }
    bool GetSaveBAK() const { return m_SaveBAK == 1; }
    void SetDivBMP(int div) { m_DivBMP = div; }
    int GetDivBMP() const { return m_DivBMP; }
    void SetAnzeigeMinMaxOFT(int on) { m_bAnzeigeMinMaxOFT = on; }
    int GetAnzeigeMinMaxOFT() const { return m_bAnzeigeMinMaxOFT; }
    // 1 without doing anything when autosave is off; otherwise the result of saving the autosave copy.
    int AutosaveAusfuehren();

    // Calculation settings (the globals of Options.h).
    void SetKonvergenz(int autorelax, double epsilonQ, double epsilonT);
    double GetEpsilonT() const;
    double GetEpsilonQ() const;
    int GetAutorelax() const;

    // ---- cell rectangles in pixels (indices into the pixel arrays; 0 past their ends) ----
    CRect GetZellenRechteck(int zeile, int spalte) const;
    CRect GetZellenRechteckFenster(int zeile, int spalte) const;
    CRect GetBereichRechteck(int zeile1, int spalte1, int zeile2, int spalte2) const;

    // ---- selection ----
    int FindeMarkierteZelle(int spalte, int zeile) const;
    CPoint GetMarkierteZelle() const;
    int MoveMarkierungLinks();
    int MoveMarkierungRechts();
    int MoveMarkierungOben();
    int MoveMarkierungUnten();
    int GetMarkierterBereich(int& ersteZeile, int& ersteSpalte, int& letzteZeile, int& letzteSpalte) const;
    void GetMarkierterBereichGroesse(double& breite, double& hoehe, int ersteSpalte, int ersteZeile) const;
    void ReduceMarkierungAufZelle();
    double GetAbstandLinks(int i) const;
    double GetAbstandRechts(int i) const;

    // Sets g_zoomPercent so that the range fits the window.
    void ZoomBereich(int ersteSpalte, int letzteSpalte, int ersteZeile, int letzteZeile, int fensterBreite,
                     int fensterHoehe);
    // Colour of x (0..1) on the field scale; falschfarben selects blue-cyan-green-yellow-red.
    COLORREF GetSkalaFarbe(double x, int falschfarben) const;

    // Minimal grid: only boundaries between differing neighbouring columns (rows) count.
    int GitterIndexToMinimalIndex(int index, int spalten) const;
    int MinimalIndexToGitterIndex(int anzahl, int spalten) const;

    // ---- materials ----
    // Adds "**** ND ****" and "****ADIABAT****" to the project table when missing.
    void EnsureSystemMaterialien();

    // ---- cells, regions and CAD lines ----
    // First cell with material 0 as (column, row); (-1, -1) when none.
    CPoint FindeLeereZelle() const;
    void InitFeuchteFelder();
    // Rebuild m_ZellRegion from material boundaries / from CAD lines.
    void BaueRegionen();
    void BaueCadRegionen();
    // Labels the whole component of (zeile, spalte); the explicit stack has no depth limit.
    void FuelleRegion(int zeile, int spalte);
    void FuelleCadRegion(int zeile, int spalte);
    // Mark every cell of the area holding the cell with -2 in g_CellMaterial.
    void MarkiereMaterialGebiete(int zeile, int spalte);
    void MarkiereGebiet(int zeile, int spalte);
    int GetNachbarRegion(int material) const;
    // Side 1 left, 2 right, 3 top, 4 bottom; other sides give 1.
    int IstCadKante(int seite, int zeile, int spalte) const;
    void MaterialgrenzenZuCadLinien();

    // ---- defined with the project files ----
    int ReadOptionIni();
    int WriteOptionIni();
    void ArchivSpeichern(CArchive& ar);
    void ArchivLaden(CArchive& ar);
    int ProjektSpeichern(const std::string& path);
    int AuswahlSpeichern(const std::string& path);
    int BereichSpeichern(int ersteZeile, int ersteSpalte, int letzteZeile, int letzteSpalte,
                         const std::string& path);
    int StapelSpeichern(const std::string& path, int mitText, int mitBildern);
    void CopyToBak(const std::string& path);
    int ObjektEinfuegen(const std::string& path, bool endgueltig);
    int SpeichernIso(const std::string& path, int ersteSpalte, int ersteZeile, int letzteSpalte,
                     int letzteZeile);
    int NewFromDXF(const std::string& path);
    int DXFExport(int mode, const std::string& path);

    // ---- defined with the grid editing (Doc2.h holds the rest) ----
    // Inserts a line at x (not yet a line, inside the grid); the new column copies the split one.
    // Returns the cell left of x.
    int SpaltenlinieEinfuegen(int x);
    int ZeilenlinieEinfuegen(int y);
    // The regular grid of a new project; 1 when one was made.
    int GitterDefinieren(CMainFrame* frame);
    // Commands 32824, 32823, 32830, 32829, 32826, 32825.
    void SpaltenbreiteAendern();
    void ZeilenhoeheAendern();
    void SpalteEinfuegen();
    void ZeileEinfuegen();
    void SpaltenLoeschen();
    void ZeilenLoeschen();
    // Splits the selected columns (rows); the coordinates of the new lines are appended to neu.
    void SpalteSplitten(int neuZeichnen, std::vector<int32_t>& neu);
    void ZeileSplitten(int neuZeichnen, std::vector<int32_t>& neu);
    // Mode 0: wert percent of the largest cell count, 1: pieces of wert mm, 2: halving above the
    // project size / wert. auswahl 0 the whole grid, 1 the selected range.
    void Autosplitten(int wert, int auswahl, int modus);
    void AutosplittenSpalten(int wert, int von, int bis, int modus);
    void AutosplittenZeilen(int wert, int von, int bis, int modus);
    void Minimalgitter();
    void GitterBereinigen();
    // Gives the first column (achse 0) or row (1) of the range a new size; the range reaches to
    // the right (bottom) edge, ends exclusive. 1 done; 0 failed, the project as it was.
    int BereichAendern(int ersteZeile, int ersteSpalte, int bisZeile, int bisSpalte, double mm, int achse);
    // The range command: BereichAendern on the minimal grid, zumAnfang 1 growing towards the left
    // (top). New grid lines are reported to the script engine's markers when given.
    int BereichSkalieren(int ersteZeile, int ersteSpalte, int bisZeile, int bisSpalte, double mm, int achse,
                         IZkwReiter* reiter, int zumAnfang);
    // Rotation and mirroring primitives (R rows, C columns as they are when called).
    void ZellenSpiegelnVertikal();
    void ZellenSpiegelnHorizontal();
    void ZellenDrehen();
    void SwapSpaltenZeilen();
    void MirrorTexteObenUnten();
    void MirrorTexteLinksRechts();
    void SwapTexteXY();
    // Gives the first region of material alt the material neu; richtung 1 upright, 2 flat. The
    // region is the unit in the rectangle from its first cell: the cells of alt and what lies
    // between them along the heat flow (a glazing unit's gas and spacer); other cells of the
    // rectangle (the frame beside a stepped panel) stay. 1 with the region's middle cell and the
    // thickness of its free edge in metres.
    int MaterialBereichErsetzen(int richtung, int alt, int neu, int& spalte, int& zeile, double& dicke);
    // 1 when the marked cell is a solid with ambient air above and below, else 0 after a message.
    int CheckMarkierterPunkt(int spalte, int zeile);

    // ---- defined with the undo ring ----
    void SaveUndo();
    void Undo();

    // ---- defined with the calculation ----
    int CheckVorRechnen();
    void ProjektZuruecksetzen();
    void ProjektZuruecksetzenZufall();
    void RechneMaterialFlaechen();
    void RechneMaterialQ();
    void RechneMaterialDampfstrom();
    void RechneMaterialTauwasser();
    // Result queries (r row, c column; ranges inclusive, all four 0 = the whole grid).
    struct StromdichteVektor* GetWaermestromdichte(int r, int c);
    struct StromdichteVektor* GetDampfstromdichte(int r, int c);
    double GetWaermestromdichteBetrag(int r, int c);
    double GetDampfstromdichteBetrag(int r, int c);
    void GetMinMaxTemperatur(double& min, double& max);
    void GetMinMaxPartialdruck(double& min, double& max);
    void GetMinMaxRelFeuchte(double& min, double& max);
    void GetMinMaxWaermestromdichte(double& min, double& max);
    void GetMinMaxDampfstromdichte(double& min, double& max);
    void GetMinMaxTauwasser(double& min, double& max);
    int GetBereichQges(int ersteZeile, int ersteSpalte, int letzteZeile, int letzteSpalte, double& q);
    int GetBereichInnenAussenTemp(int ersteZeile, int ersteSpalte, int letzteZeile, int letzteSpalte, double& ti,
                                  double& te);
    int GetBereichOFT(int ersteZeile, int ersteSpalte, int letzteZeile, int letzteSpalte, double& min, double& max);
    int GetDeltaT(int zeile, int spalte, int entlangZeile, double& dt);
    double GetDeltaTLuft(int spalte, int zeile);
    int GetWaermestromRichtung(int zeile, int spalte);
    void GetProfilStartZelle(int& spalte, int& zeile);
    void GetProfilEndZelle(int& spalte, int& zeile);
    double GetUWert(int spalte, int zeile, int& vertikal, int& horizontal, int& grenze1, int& grenze2,
                    int& adiabat);
    double GetUWertWinkel(int spalte, int zeile, int& vertikal, int& horizontal, int& grenze1, int& grenze2,
                          int& adiabat, double winkel);

    // ---- for the detail catalogue (material values in the model, sections and objects with the
    // catalogue engine); each returns 0 after a caught error ----
    // A solid's conductivity (other kinds unchanged, still 1); 0 for a name the project lacks.
    int SetMaterialLambda(const std::string& name, double lambda);
    // The material's temperature and that of every cell of it; 0 for a name the project lacks.
    int SetMaterialTemperatur(const std::string& name, double temperatur);
    // Sum of the positive cell heat values of up to three materials (unknown names count nothing).
    int GetMaterialQges(const std::string& n1, const std::string& n2, const std::string& n3, double& q);
    // Every connected undefined area takes the material of its left (seite 1) or right (0) neighbour.
    void FillUndefinedFromNeighbour(int seite);
    void InsertAtReferencePoint(const std::string& pfad, int refZeile, int refSpalte, int);
    int ObjektEinfuegen_Referenzpunkt_ZKW(int zeile, int spalte, int refZeile, int refSpalte,
                                          const std::string& pfad, Czkw* engine);
    int AusschnittSpeichern_ZKW(int r1, int c1, int r2, int c2, double mm, int vertikal, int spiegeln,
                                const std::string& pfad);
    int AusschnittEinfuegen_ZKW(int zeile, int spalte, int modus, const std::string& pfad, Czkw* engine, int, int);

    // ---- defined with the information texts ----
    void SaveInfoTxt();

    // ---- data, in the order of the original class ----
    CGridLineArray m_SpaltenKoord;
    CGridLineArray m_ZeilenKoord;
    // Filled by the view: 24, the visible lines, client size + 2.
    CGridLineArray m_SpaltenPixel;
    CGridLineArray m_ZeilenPixel;
    // Selected cells: entry i of both lists is one cell, counted from g_firstColumn / g_firstRow.
    CIndexList m_SelSpalten;
    CIndexList m_SelZeilen;
    // Sorted pool of free project material numbers 1..1000.
    CIndexList m_FreieNummern;
    CLAYERNAME m_LayerNamen;
    // The dragged range in absolute cells, last column and row exclusive; also called m_Zoomfenster
    // by the window code.
    CZOOMRECT m_MarkierRechteck;
    // The zoom window; also called m_Ziehrahmen by the window code.
    CZOOMRECT m_ZoomFenster;
    CTextArray m_Texte;
    // How each project material is drawn (parallel to g_ProjectMaterials): 0 colour, 1 hatch,
    // 2 black, 3 white; also called m_DruckMuster by the window code.
    CIndexList m_FuellArt;
    int m_DivBMP = 3;
    // Snap raster in 1/100 mm; also called m_raster by the window code.
    int m_Raster = 0;
    double m_PrintFaktor = 1.0;
    std::unique_ptr<LOGFONT> m_pLogFontDrucken;
    // 1 when m_ZellRegion holds material regions, 0 CAD-line regions.
    int m_bRegionMaterial = 0;
    // Cell materials changed since the material regions were built; also called m_bRegionNeu by
    // the window code.
    int m_bMaterialGeaendert = 0;
    // Region numbers [row][column] (0 not labelled).
    CRegionMap m_ZellRegion;
    std::unique_ptr<LOGFONT> m_pLogFontBeschriftung;
    // The face the box of a manual label is measured with, whatever font the label has: "Times
    // New Roman" of height h, weight 400, ANSI character set, roman family, fixed pitch.
    static LOGFONT CreateBeschriftungFont(int h);
    std::string m_LetzteDatei;
    int m_BereichBisSpalte = 0;
    int m_BereichBisZeile = 0;
    int m_BereichVonSpalte = 0;
    int m_BereichVonZeile = 0;
    std::string m_AutosaveDatei;
    int m_bUndoSpeichern = 0;
    int m_bAnzeigeMinMaxOFT = 0;
    int m_MinRandom = -50;
    int m_MaxRandom = 50;
    int m_MaxRandom_Druck = 20000;
    int m_SaveBMP = 1;
    int m_SaveBAK = 1;
    int m_Autosave = 0;
    int m_LadeSpalten = 0;
    int m_LadeZeilen = 0;

private:
    void LeseProfil();
    void SchreibeProfil() const;
    template <typename Joined> void LabelComponent(int zeile, int spalte, Joined joined);
    void MarkiereRegion(int region);

    BOOL m_bModified = FALSE;
    std::string m_strPathName;
    std::vector<CKelView*> m_Views;
    std::vector<CPoint> m_Stapel; // work stack of the labelling, reused
};

// Hatch number (0..20) to bitmap resource id; filled by OnNewDocument.
extern std::vector<uint16_t> g_HatchBitmaps;

// The profile file of the program (sections "Settings" and "DIR"); an ini file named after the
// program in its folder unless set otherwise (tests).
std::string GetProfilePath();
void SetProfilePath(const std::string& path);
// The profile file in `folder` (the per-user configuration folder). A profile that earlier
// versions wrote beside the folder under the folder's name ("tarnixtarnix2.ini") is moved into
// place once, so its settings are kept.
std::string ProfilePathIn(const std::string& folder);
