// The catalogue user window (dialog 324, "tarnix2 ZKW 0 detail"): a user adapts one detail
// without editing its script. The window rebuilds the detail's project from its template and its
// surface-temperature ("i_") script, lists up to three boundary conditions with their temperatures
// and up to fifteen materials with conductivity and thickness, and writes the user's values into
// both scripts of the detail and the scripts of the objects they insert. This class holds the rows
// and runs the buttons; the Qt window mirrors it.
//
// Every rebuild starts from the template copy in the program's "Vorlagen\" folder, so the project
// shown is always template + "i_" script. A material or boundary whose key is listed already is
// passed over with its whole block, so its values never land in another row. A conductivity is
// written with as many decimals as it needs (at least three). A value that is no number (a decimal
// comma among others) or a negative conductivity or thickness is refused before any file is
// written; an empty edit leaves its records unchanged.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "thermal/catalogue/czkw.h"

class CKelDoc;

class CEditorZKW_User {
public:
    static constexpr int kRaender = 3;
    static constexpr int kMaterialien = 15;
    // Control ids of the rows.
    static constexpr std::array<int, kRaender> kRandLabel = {704, 706, 724};
    static constexpr std::array<int, kRaender> kRandEdit = {629, 630, 631};
    static constexpr std::array<int, kMaterialien> kMaterialLabel = {700, 705, 710, 711, 712, 713, 714, 716,
                                                                     717, 718, 719, 720, 721, 722, 723};
    static int LambdaEdit(int zeile) { return 599 + 2 * zeile; }
    static int DickeEdit(int zeile) { return 600 + 2 * zeile; }

    // projekt: the "i_" variant of the detail. Does not build yet (OnInitDialog does).
    CEditorZKW_User(CKelDoc* doc, const std::string& projekt);

    // Builds the project and fills the rows.
    void OnInitDialog();
    void FillFromScript();
    // 1 when every value passed and the scripts were written; 0 after a refused value (nothing
    // written, m_FehlerEdit names the edit).
    int TakeValues();
    void ClearLabels();

    // Buttons.
    void OnUebernehmen();        // 715
    void OnOK();                 // 1
    void OnAbbrechen();          // 2
    void OnVorlage();            // 3 "Zurücksetzen auf &Vorlage"
    void OnProjekt();            // 4 "Zurücksetzen auf &Projekt"

    struct Zeile {
        bool sichtbar = false;     // the label (and for boundaries its "°C")
        std::string label;
        bool wert1Sichtbar = false; // temperature, or conductivity
        std::string wert1;
        bool wert2Sichtbar = false; // thickness
        std::string wert2;
        // The texts as filled: an edit that still shows them leaves its records as they are.
        std::string wert1Gefuellt;
        std::string wert2Gefuellt;
    };
    std::array<Zeile, kRaender> m_Raender;
    std::array<Zeile, kMaterialien> m_Materialien;
    int m_FehlerEdit = 0;

    std::string m_strIsoProjekt;
    std::string m_strWbProjekt;
    std::string m_strIsoDef;
    std::string m_strWbDef;
    std::string m_strIsoObjektDef;
    std::string m_strWbObjektDef;
    CKelDoc* m_pDoc;
    std::unique_ptr<Czkw> m_pZkw;

    // Ends the process (tests record the code instead).
    std::function<void(int)> m_Exit;

private:
    bool IsNewBoundaryName(const std::string& key) const;
    bool IsNewMaterialName(const std::string& key) const;
    // Applies one row to every list in use; false when a value is refused.
    bool TakeBoundaryRow(int i);
    bool TakeMaterialRow(int i);
    // The value to write for an edit: "" when it is empty or shows what was filled; false (with
    // the message) when refused.
    bool CheckNumber(const std::string& text, const std::string& gefuellt, bool negativ, int stellen, int edit,
                     std::string& wert);
    void Build();
    // The lists that were read: the "i_" and "w_" scripts and the scripts of their objects.
    std::array<CDefLines*, 4> Listen();
    std::array<std::string*, 4> Pfade();
    std::array<bool, 4> m_Gelesen{};
    void FillMaterialCombo() const;
};
