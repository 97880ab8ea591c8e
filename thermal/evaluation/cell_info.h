// The cell information windows (dialog 109 "Info zur Zelle" and its moisture variant 303) and the
// material lists (dialog 102 for heat, 299 for moisture), and the two setters of the project
// material table the catalogue uses.
//
// The cell windows are modeless and refilled after every selection change (OnInitDialog again);
// their texts live in m_Controls, which the Qt window shows.
#pragma once

#include <string>
#include <vector>

#include "thermal/materials/dialog_controls.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

class CKelDoc;

class CZELLEINFO {
public:
    enum Control {
        kGruppe = 160, kName = 104, kT = 156, kQ = 155, kQx = 157, kQy = 158, kCaptionX = 296, kCaptionY = 297,
        kLx = 153, kLy = 295, kUnitX = 159, kUnitY = 298, kHohlraum = 299,
        // the moisture variant
        kPi = 162, kPsat = 161, kPhi = 163, kG = 164, kMue = 165, kTauwasser = 301,
    };
    explicit CZELLEINFO(CKelDoc* doc, bool feuchte = false) : m_pDoc(doc), m_bFeuchte(feuchte) {}
    virtual ~CZELLEINFO() = default;
    // Fills the window for the current selection; returns 1.
    int OnInitDialog();
    // Cancel does nothing: only the view's toggle command closes the window.
    void OnCancel() {}

    CKelDoc* m_pDoc;
    bool m_bFeuchte;
    materials::DialogControls m_Controls;

private:
    void Sterne(bool mitT);
    void EineZelle(int spalte, int zeile);
};

// Dialog 303: the cell window with the group "Feuchte".
class CZELLENINFO_FEUCHTE : public CZELLEINFO {
public:
    explicit CZELLENINFO_FEUCHTE(CKelDoc* doc) : CZELLEINFO(doc, true) {}
};

// Dialog 102 "INFORMATION   MATERIALIEN (WAERME)" (and 299 for moisture): one line per project
// material under a header, by number or by name.
class CMATINFO : public CModelDialog {
public:
    enum Control { kNachNummern = 219, kNachNamen = 220, kKopf = 221, kListe = 215 };
    explicit CMATINFO(bool feuchte = false) : CModelDialog(feuchte ? 299 : 102), m_bFeuchte(feuchte) {}
    int OnInitDialog();
    // The radios 219 and 220.
    void OnSortierung(int radio);

    bool m_bFeuchte;
    materials::DialogControls m_Controls;
    std::vector<std::string> m_Zeilen;
};

class CMATINFO_FEUCHTE : public CMATINFO {
public:
    CMATINFO_FEUCHTE() : CMATINFO(true) {}
};

// Overwrite the temperature pair, or the first extended value (λ at 0 °C), of the project material
// of that name; nothing when there is none.
void SetMaterialTemperatureByName(const std::string& name, const MATWERT& wert);
void SetMaterialLambda0ByName(const std::string& name, double wert);

namespace evaluation {
// Commands 32811 and 32993: the sums, then the list.
void OnInfoMaterialien(CKelDoc& doc, bool feuchte);
} // namespace evaluation
