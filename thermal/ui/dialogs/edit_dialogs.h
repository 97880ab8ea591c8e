// The dialogs of the editing commands that hold logic of their own: the material assignment
// (246), the raster (156), the calculation parameters (138), and the checks of the grid size,
// splitting and automatic splitting dialogs. Each holds its members; Validate gives the message
// that keeps the dialog open (empty when its values are accepted), so a test fills the members
// and runs the logic without a window.
#pragma once

#include <string>
#include <vector>

#include "thermal/model/WindowServices.h"

class CKelDoc;

// Index of the first entry of exactly this name (byte-wise), -1 when none or the list is empty.
int FindMaterialName(const std::vector<std::string>& list, const std::string& name);

// Dialog 246 "Material zuordnen": every cell of the cell material m_ZellMaterial gets the project
// material m_ProjektMaterial (its number only; temperatures and heat sources stay).
class CDialogMatZu : public CModelDialog {
public:
    explicit CDialogMatZu(CKelDoc* doc) : CModelDialog(246), m_pDoc(doc) {}
    // Initialises the lists, runs the dialog and, on OK, writes the cells.
    int DoModal() override;
    // Fills both lists (cell materials in grid order, each once; the project table) and preselects
    // the material of the first selected cell, else the first entries.
    void OnInitDialog();
    // The assignment only takes a material the project holds: a name typed into the box that is
    // not in the table is refused with a message instead of writing an unknown number.
    std::string Validate() const;
    // Writes the cells; the number of cells changed.
    int OnOK();
    CKelDoc* m_pDoc;
    std::vector<std::string> m_ZellMaterialien;   // combo box 149
    std::vector<std::string> m_ProjektMaterialien; // combo box 550
    std::string m_ZellMaterial;
    std::string m_ProjektMaterial;
};

// Dialog 156 "Raster Aendern": the raster in mm, 0.01 .. 10000.
class CRASTERDLG : public CModelDialog {
public:
    CRASTERDLG() : CModelDialog(156) {}
    std::string Validate() const;
    // The edit's text at opening: "%f" cut to four characters.
    std::string InitialText() const;
    // The spin: code 0 adds 1 below 10000, code 1 subtracts 1 above 1; the edit shows "%-6.2f".
    static std::string Spin(const std::string& text, int code);
    double m_Raster = 0.0;
};

// Dialog 138 "Rechenparameter einstellen", shown scaled as the dialog shows the globals.
class CRECHENPARAMETER : public CModelDialog {
public:
    CRECHENPARAMETER() : CModelDialog(138) {}
    void FromGlobals();
    std::string Validate() const;
    // OK: the globals from the members (autorelax gives a factor of 0.8, no temperature
    // dependence two runs).
    void ToGlobals() const;
    int m_Autorelax = 0;
    int m_TFlag = 0;
    double m_Relax = 0.0;        // 0 .. 1
    double m_Waermestrom = 0.0;  // % (g_epsilon_q x 100)
    double m_Temperatur = 0.0;   // 1/1000 degC (g_epsilon_t x 1000)
    double m_DeltaT673 = 0.0;
    int m_Schleifen = 0;         // 1 .. 10000
    int m_Laeufe = 0;            // 1 .. 99
    double m_DampfWaermestrom = 0.0; // % (g_epsilon_g x 100)
    double m_Partialdruck = 0.0;     // Pa (g_epsilon_p)
};

// The split dialogs (151, 152): after choosing radio 203 "Mitte", 204 "oben"/"links" or 205
// "unten"/"rechts", the texts written into both distance edits and which of them can be used.
struct SplitEdits {
    const char* erstes;
    const char* zweites;
    bool erstesAktiv;
    bool zweitesAktiv;
};
SplitEdits SplitChoice(int button);

// The checks of the model's editing dialogs (sizes 0.01 .. 10000 mm, the splitting factor 1 .. 100,
// the cleaning limits 0 .. 10000, the grid counts and sizes); empty when accepted.
std::string ValidateEditDialog(const CModelDialog& dialog);

// The verdict and the value texts of the result check (dialog 329).
struct ResultCheckTexts {
    std::string abweichung; // "%-8.2f" percent
    std::string urteil;     // "Ergebnis OK" up to 0.02, else "Projekt sollte überprüft werden"
    std::string q[2], autorelax[2], dT[2], dQ[2];
};
ResultCheckTexts ResultCheckTextsOf(const CrechnenCheck& check);
