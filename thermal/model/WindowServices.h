// What the thermal model needs of the program window, the view and the dialogs: the application
// object's core, the process-wide view state, the view and main-frame services as interfaces with
// a headless implementation (the Qt window implements the same interfaces), and the dialogs the
// model and the files open, as classes holding their data members. A dialog's DoModal goes through
// the installed dialog runner: the Qt runner shows the real dialog and exchanges the members with
// its widgets, the headless runner answers as scripted (tests, unattended runs).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "thermal/model/GridLines.h"
#include "thermal/model/WinTypes.h"

class CKelDoc;
class CDC; // a drawing surface of the window subsystem

// ---- process-wide values kept by the window subsystem ----
extern CKelDoc* g_pDoc;
extern class CMainFrame* g_pMainFrame;
// Scroll origin in cells and in 1/100 mm.
extern int g_firstRow;
extern int g_firstColumn;
extern int g_viewOriginX;
extern int g_viewOriginY;
// Display scale in 1/100 mm per screen pixel; also called g_unitsPerPixel by the window code.
extern int g_zoomPercent;
// Pixel offsets of the drawing origin while printing.
extern int g_DruckRandX;
extern int g_DruckRandY;
// Project notes and the three info lines of the printout.
extern std::string g_ProjektInfo;
extern std::string g_InfoZeilen[3];
// Set while no snapshot may be written (no user, compound commands).
extern int g_bKeinUndo;
// 1 while the moisture functions are available.
extern int g_moistureEdition;

// Client pixel of a model coordinate, -1 outside the client area of the main window.
int ModelToPixelX(int x);
int ModelToPixelY(int y);
// Distance in 1/100 mm from the centre of the first cell towards the second at which T lies.
double IsolineCrossing(double t1, double t2, double t, int w1, int w2, double lambda1, double lambda2);

// ---- application object ----
class CKelApp {
public:
    // Sets g_FeuchteRechnen and g_RechnenAlt to 1 and allocates the per-cell matrices.
    CKelApp();
    // Frees the matrices and writes FeuchteRechnen and RechnenAlt to option.ini.
    virtual ~CKelApp();
    CKelApp(const CKelApp&) = delete;
    CKelApp& operator=(const CKelApp&) = delete;

    // Defined with the material database.
    void ReadMatIni();
    void WriteMatIni();
    int LoadMaterialDatabase();
    int UpgradeMaterialDatabase();

    // FeuchteRechnen and RechnenAlt to option.ini, section Optionen.
    void SchreibeOptionen() const;

    // Program folder with a trailing backslash.
    std::string m_ProgrammOrdner;
};
// The one application object (null before it exists).
extern CKelApp* g_pApp;
// Ends the process at once, as the exits of "-bitmap", "-rechnen" and the ZKW arts do: nothing is
// cleaned up and option.ini stays as it was (a catalogue run switches the moisture run off for
// itself only).
[[noreturn]] void ExitProgram(int code);
// Ends the process through the run time's normal exit, as the unattended DXF run does: the
// application's two calculation options are written back as its destruction would write them.
[[noreturn]] void ExitProgramWritingOptions(int code);

// ---- view ----
class CKelView {
public:
    virtual ~CKelView() = default;

    virtual void OnInitialUpdate() = 0;
    // Hint 1 erase and repaint, 4 repaint, 2/3/6/7 rulers, 5 initial update, others everything.
    virtual void OnUpdate(CKelView* sender, long hint, void* object) = 0;
    virtual void OnPrepareDC(CDC* dc, void* printInfo) = 0;
    virtual void OnDraw(CDC* dc) = 0;
    virtual void DrawScaleLegend(CDC* dc, int left, int top, int right, int bottom) = 0;
    virtual void ShowMaterialfelder() = 0;
    virtual void ShowWholeProject() = 0;
    virtual void FitWholeProject() = 0;
    virtual void OnSelektionLoeschen() = 0;
    virtual void FillArea(int flag) = 0;
    virtual void OnMaterialdatenbank() = 0;
    virtual void OnSprache() = 0;
    // Field displays 32786, 32782, 32870 and the isotherm toggle 32796.
    virtual void OnMaterialfelder() = 0;
    virtual void OnTemperaturfelder() = 0;
    virtual void OnWaermestromfelder() = 0;
    virtual void OnIsothermen() = 0;
    // Client area of the view in pixels.
    virtual int GetClientWidth() const = 0;
    virtual int GetClientHeight() const = 0;
    // The visible drawing as a ".bmp" file, reduced by the divisor; an empty path takes the
    // project path with ".bmp". Returns the path written, empty when nothing was written (a view
    // without pictures writes none).
    virtual std::string SaveViewAsBmp(int divisor, const std::string& path) {
        (void)divisor;
        (void)path;
        return {};
    }
    // The result pictures (materials, isotherms, temperature and heat-flux fields) beside the
    // path, reduced by the divisor; a view without pictures writes none.
    virtual void SaveResultPictures(int divisor, const std::string& path) {
        (void)divisor;
        (void)path;
    }
};

// ---- main frame ----
class CMainFrame {
public:
    virtual ~CMainFrame() = default;

    virtual void AddMaterialToCombo(const std::string& name) = 0;
    virtual void ClearMaterialCombo() = 0;
    virtual int GetMaterialComboCount() const = 0;
    virtual std::string GetMaterialComboText(int i) const = 0;
    virtual void SelectMaterialInCombo(const std::string& name) = 0;
    // Text of the selected combo entry, the current material of the editing commands.
    virtual std::string GetSelectedMaterial() const { return std::string(); }
    virtual void ToggleGitterVoll() = 0;
    // Check mark of a menu command.
    virtual void SetMenuCheck(int command, bool checked) = 0;
    virtual bool GetMenuCheck(int command) const = 0;
    // Text of the status pane.
    virtual void SetStatusText(const std::string& text) = 0;
    // A caption of its own for the main window, kept until the project gets a name or a new
    // project starts; "" goes back to the project's title.
    virtual void SetCaption(const std::string&) {}
};

// A view without a window: records the calls it gets (tests, unattended runs).
class CHeadlessView : public CKelView {
public:
    void OnInitialUpdate() override { Record("OnInitialUpdate"); }
    void OnUpdate(CKelView*, long hint, void*) override { m_Hints.push_back(hint); }
    void OnPrepareDC(CDC*, void*) override {}
    void OnDraw(CDC*) override { Record("OnDraw"); }
    void DrawScaleLegend(CDC*, int, int, int, int) override { Record("DrawScaleLegend"); }
    void ShowMaterialfelder() override;
    void ShowWholeProject() override;
    void FitWholeProject() override { ShowWholeProject(); }
    void OnSelektionLoeschen() override;
    void FillArea(int) override { Record("FillArea"); }
    void OnMaterialdatenbank() override { Record("OnMaterialdatenbank"); }
    void OnSprache() override { Record("OnSprache"); }
    void OnMaterialfelder() override { ShowMaterialfelder(); }
    void OnTemperaturfelder() override;
    void OnWaermestromfelder() override;
    void OnIsothermen() override;
    int GetClientWidth() const override { return m_ClientWidth; }
    int GetClientHeight() const override { return m_ClientHeight; }

    int m_ClientWidth = 800;
    int m_ClientHeight = 600;
    std::vector<long> m_Hints;
    std::vector<std::string> m_Calls;

private:
    void Record(const char* call) { m_Calls.emplace_back(call); }
};

// A main frame without a window: a material list, check marks and a status text.
class CHeadlessMainFrame : public CMainFrame {
public:
    void AddMaterialToCombo(const std::string& name) override;
    void ClearMaterialCombo() override {
        m_Combo.clear();
        m_ComboSelection = -1;
    }
    int GetMaterialComboCount() const override { return static_cast<int>(m_Combo.size()); }
    std::string GetMaterialComboText(int i) const override;
    void SelectMaterialInCombo(const std::string& name) override;
    std::string GetSelectedMaterial() const override { return GetMaterialComboText(m_ComboSelection); }
    void ToggleGitterVoll() override;
    void SetMenuCheck(int command, bool checked) override;
    bool GetMenuCheck(int command) const override;
    void SetStatusText(const std::string& text) override { m_StatusText = text; }

    std::vector<std::string> m_Combo; // kept sorted, as the sorted combo box does
    int m_ComboSelection = -1;
    std::vector<int> m_CheckedCommands;
    std::string m_StatusText;
};

// ---- dialogs ----

// The modeless progress dialog 274 "Fortschrittsanzeige" with its cancel button, shown through the
// host services' progress. The caller sets the range, steps once per item and reads the cancel flag.
class CDlgAbbruch {
public:
    explicit CDlgAbbruch(const std::string& titel = "Fortschrittsanzeige");
    ~CDlgAbbruch();
    CDlgAbbruch(const CDlgAbbruch&) = delete;
    CDlgAbbruch& operator=(const CDlgAbbruch&) = delete;

    // Range 0 .. n of the bar; restarts the progress.
    void SetRange(int n);
    // Advances the bar by one; sets the cancel flag when the user cancelled.
    void StepIt();
    bool IsCancelled() const { return m_bAbbruch; }
    void ClearCancel() { m_bAbbruch = false; }
    // Hides the dialog (while the caller asks a question) and shows it again.
    void Show(bool sichtbar);
    bool IsShown() const { return m_bSichtbar; }
    // Handles pending window messages; uses no state of a dialog.
    static void PumpMessages();

private:
    std::string m_Titel;
    int m_Position = 0;
    bool m_bAbbruch = false;
    bool m_bSichtbar = true;
    bool m_bLaeuft = false;
};

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Base of the dialogs the model opens: the resource id and the result of DoModal.
class CModelDialog {
public:
    explicit CModelDialog(int templateId) : m_TemplateId(templateId) {}
    virtual ~CModelDialog() = default;
    // Shows the dialog through the installed runner; IDOK, IDCANCEL or the closing button's id.
    virtual int DoModal();
    int GetTemplateId() const { return m_TemplateId; }

private:
    int m_TemplateId;
};

// Shows a dialog and exchanges its members; returns what DoModal returns.
class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    virtual int Run(CModelDialog& dialog) = 0;
};

// Answers without showing anything: each DoModal takes the next scripted step (or answers
// m_DefaultResult). A step may fill the dialog's members before it answers.
class CHeadlessDialogRunner : public IDialogRunner {
public:
    struct Step {
        int result = IDOK;
        std::function<void(CModelDialog&)> fill;
    };
    int Run(CModelDialog& dialog) override;
    void Push(int result, std::function<void(CModelDialog&)> fill = {}) {
        m_Steps.push_back({result, std::move(fill)});
    }

    std::deque<Step> m_Steps;
    int m_DefaultResult = IDCANCEL;
    std::vector<int> m_Shown; // template ids in the order shown
};

// Installs the runner (not owned); null restores the process's headless runner.
void SetDialogRunner(IDialogRunner* runner);
IDialogRunner& GetDialogRunner();
// The process's headless runner (answers IDCANCEL unless scripted).
CHeadlessDialogRunner& GetHeadlessDialogRunner();

// Dialog 328 "Kovertierung w2d zu f2d".
class CDlgKonvertierungW2dF2d : public CModelDialog {
public:
    CDlgKonvertierungW2dF2d() : CModelDialog(328) {}
    double m_FeuchteAussen = 80.0; // 0..100
    double m_FeuchteInnen = 50.0;  // 0..100
    double m_Mue = 1.0;            // 1..10000000
};

// Dialog 253 "Objekt einfuegen": places an inserted object (the logic runs in the window subsystem).
class CDlgObjektEinfuegen : public CModelDialog {
public:
    CDlgObjektEinfuegen(CKelDoc* doc, std::string pfad)
        : CModelDialog(253), m_pDoc(doc), m_Pfad(std::move(pfad)) {}
    CKelDoc* m_pDoc;
    std::string m_Pfad;
};

// Dialog 155 "Auswahl LAYER": OK keeps the selected names (list order, at most 100).
class CLAYER : public CModelDialog {
public:
    explicit CLAYER(CKelDoc* doc) : CModelDialog(155), m_pDoc(doc) {}
    // Fills m_Namen from the document and selects the first name.
    void OnInitDialog();
    // Replaces the document's layer names by the selected ones.
    void OnOK();
    CKelDoc* m_pDoc;
    std::vector<std::string> m_Namen;
    std::vector<bool> m_Ausgewaehlt;
};

// Dialog 252 "Projekt kopieren...": 0 clipboard, any other value a file.
class CDlgPrjCopy : public CModelDialog {
public:
    CDlgPrjCopy() : CModelDialog(252) {}
    int m_Auswahl = 0;
};

// Dialog 195: hatch selection; m_Auswahl is 0-based (number - 1).
class CSCHRAFFUREN : public CModelDialog {
public:
    explicit CSCHRAFFUREN(int schraffur) : CModelDialog(195), m_Auswahl(schraffur - 1) {}
    int m_Auswahl;
};

// Dialog 196 "Gruppenname Aendern".
class CGRPNAMEAENDERN : public CModelDialog {
public:
    CGRPNAMEAENDERN() : CModelDialog(196) {}
    std::string m_Name;
};

// Dialog 296 "Fuellen...": its OK stores the chosen name process-wide.
class CAutoFuellen : public CModelDialog {
public:
    CAutoFuellen() : CModelDialog(296) {}
    int DoModal() override;
    // The name last confirmed in the dialog (empty until then).
    static std::string GetFuellMaterial();
    static void SetFuellMaterial(const std::string& name);
    std::string m_Material;
};

// Dialog 329 "Rechnen mit Ergebnis-Check".
class CrechnenCheck : public CModelDialog {
public:
    CrechnenCheck(double abweichung, double qUser, double qCheck, double epsQUser, double epsQCheck,
                  double epsTUser, double epsTCheck, int autorelaxUser, int autorelaxCheck)
        : CModelDialog(329), m_Abweichung(abweichung), m_QUser(qUser), m_QCheck(qCheck), m_EpsQUser(epsQUser),
          m_EpsQCheck(epsQCheck), m_EpsTUser(epsTUser), m_EpsTCheck(epsTCheck),
          m_AutorelaxUser(autorelaxUser), m_AutorelaxCheck(autorelaxCheck) {}
    double m_Abweichung, m_QUser, m_QCheck, m_EpsQUser, m_EpsQCheck, m_EpsTUser, m_EpsTCheck;
    int m_AutorelaxUser, m_AutorelaxCheck;
};

// Dialog 112 "Spaltenbreite aendern" / 141 "Zeilenhoehe aendern...": size in mm (0.01..10000,
// decimal comma accepted) and, with option 1, the direction (0 left/up, 1 right/down).
class CSPALTENBREITE : public CModelDialog {
public:
    explicit CSPALTENBREITE(int option) : CModelDialog(112), m_Option(option) {}
    int m_Option;
    double m_Breite = 0.0;
    int m_Richtung = 1;
};
class CZEILENHOEHE : public CModelDialog {
public:
    explicit CZEILENHOEHE(int option) : CModelDialog(141), m_Option(option) {}
    int m_Option;
    double m_Hoehe = 0.0;
    int m_Richtung = 1;
};

// Dialog 142 "Spalte einfuegen" / 143 "Zeile einfuegen...": size in mm (0.01..10000).
class CSPALTEEINFUEGEN : public CModelDialog {
public:
    CSPALTEEINFUEGEN() : CModelDialog(142) {}
    double m_Breite = 1.0;
};
class CZEILEEINFUEGEN : public CModelDialog {
public:
    CZEILEEINFUEGEN() : CModelDialog(143) {}
    double m_Hoehe = 1.0;
};

// Dialog 152 "Spalte splitten" / 151 "Zeile splitten": the two distances in mm and the button
// (203 middle, 204 left/top, 205 right/bottom).
class CSPALTESPLITTEN : public CModelDialog {
public:
    CSPALTESPLITTEN() : CModelDialog(152) {}
    double m_Links = 0.0;
    double m_Rechts = 0.0;
    int m_Button = 203;
};
class CZEILESPLITTEN : public CModelDialog {
public:
    CZEILESPLITTEN() : CModelDialog(151) {}
    double m_Oben = 0.0;
    double m_Unten = 0.0;
    int m_Button = 203;
};

// Dialog 168 "Gitter definieren".
class CGITTERDLG : public CModelDialog {
public:
    CGITTERDLG() : CModelDialog(168) {}
    int m_GitterVoll = 1;
    int m_Spalten = 20;           // 1 .. g_maxGridLines - 1
    double m_Spaltenbreite = 1.0; // mm, 0.01 .. 1000
    int m_Zeilen = 20;
    double m_Zeilenhoehe = 1.0;
};

// Dialog 198 "Zeilen/Spalten bereinigen": the largest width and height in mm to be cleaned.
class CMINIMALGITTER : public CModelDialog {
public:
    CMINIMALGITTER() : CModelDialog(198) {}
    double m_Spaltenbreite = 1.0;
    double m_Zeilenhoehe = 1.0;
};

// Dialog 268 "Autosplitten...": mode 0 percentage, 1 size, 2 factor; range 0 all, 1 selection.
class CDlgAutosplitten : public CModelDialog {
public:
    CDlgAutosplitten() : CModelDialog(268) {}
    int m_Modus = 2;
    int m_Prozent = 15;
    double m_Groesse = 50.0;
    int m_Faktor = 50;
    int m_Bereich = 0;
    // The value of the chosen mode.
    double GetWert() const { return m_Modus == 0 ? m_Prozent : (m_Modus == 1 ? m_Groesse : m_Faktor); }
};

// Dialog 134 "Wertebereich einstellen": mode 0 fixed, 1 from project, 2 user-defined.
class CTEMPFELDERMINMAX : public CModelDialog {
public:
    CTEMPFELDERMINMAX(CKelDoc* doc, double min, double max, double schritt, int modus, int variante)
        : CModelDialog(134), m_pDoc(doc), m_Min(Runden4(min)), m_Max(Runden4(max)),
          m_Schritt(Runden3(schritt)), m_Modus(modus), m_Variante(variante) {}
    CKelDoc* m_pDoc;
    double m_Min, m_Max, m_Schritt;
    int m_Modus, m_Variante;

private:
    static double Runden4(double v);
    static double Runden3(double v);
};

// Dialog 300: the pressure twin of CTEMPFELDERMINMAX.
class CDRUCKFELDERMINMAX : public CModelDialog {
public:
    CDRUCKFELDERMINMAX(CKelDoc* doc, double min, double max, double schritt, int modus, int variante)
        : CModelDialog(300), m_pDoc(doc), m_Min(min), m_Max(max), m_Schritt(schritt), m_Modus(modus),
          m_Variante(variante) {}
    CKelDoc* m_pDoc;
    double m_Min, m_Max, m_Schritt;
    int m_Modus, m_Variante;
};

// File dialog for many files ("Stapeldateien oeffnen", with the button "oeffne alle"); GetFileList
// appends the chosen paths or, after "oeffne alle", every file of the folder with the extension of
// the chosen file; with none chosen, every file of the folder that the filter offers (all of the
// filter's extensions, the default extension for a filter without any). An empty list after OK
// is the caller's to report.
class CStapelFileDialog : public CModelDialog {
public:
    CStapelFileDialog(bool oeffnen, std::string standardEndung, std::string dateiname, std::string filter)
        : CModelDialog(272), m_bOeffnen(oeffnen), m_StandardEndung(std::move(standardEndung)),
          m_Dateiname(std::move(dateiname)), m_Filter(std::move(filter)) {}
    void GetFileList(std::vector<std::string>& liste) const;
    bool m_bOeffnen;
    std::string m_StandardEndung;
    std::string m_Dateiname;
    std::string m_Filter;
    std::string m_Ordner;                // folder of the choice
    std::vector<std::string> m_Gewaehlt; // chosen full paths
    int m_OeffneAlle = 0;
};
