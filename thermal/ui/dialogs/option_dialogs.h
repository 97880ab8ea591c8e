// The option dialogs the drawing reads: print options (184), isotherm pens (182), isobar pens
// (301), print patterns (199), the colours (130), the value-range check of dialogs 134 and 300, and
// the two font commands. Each dialog holds its members; Validate gives the message that keeps the
// dialog open, empty when its values are accepted.
#pragma once

#include <functional>
#include <string>

#include "thermal/model/WinTypes.h"
#include "thermal/model/WindowServices.h"

class CKelDoc;

// Dialog 184 "Druckoptionen...".
class CDRUCKOPTIONEN : public CModelDialog {
public:
    CDRUCKOPTIONEN(int materialFelder, int ohneFelder)
        : CModelDialog(184), m_MaterialFelder(materialFelder), m_OhneFelder(ohneFelder) {}
    // Which check boxes can be used: "Skala" only with a result field, "Materialien" only with material
    // fields.
    bool SkalaEnabled() const { return !m_MaterialFelder && !m_OhneFelder; }
    bool MaterialienEnabled() const { return m_MaterialFelder != 0; }
    // The slider: position factor x 10 (truncated) and the text "%.1f"; moving it sets the factor.
    int SliderPosition() const { return static_cast<int>(m_Faktor * 10.0); }
    void OnHScroll(int position);
    std::string FaktorText() const;

    int m_MaterialFelder, m_OhneFelder;
    double m_Faktor = 1.0;
    int m_Bearbeiter = 0, m_Dateiname = 0, m_Datum = 0, m_Masstab = 0, m_Materialien = 0, m_Skala = 0,
        m_Zeit = 0, m_Gitter = 0, m_LegendeLinks = 0, m_LegendeOben = 0, m_ProjektLinks = 0,
        m_ProjektOben = 0, m_Info = 0, m_Fuss = 0, m_Mass1zu1 = 0;
};

// Dialog 182 "Linienbreite Isothermen".
class CLINIENBREITE : public CModelDialog {
public:
    CLINIENBREITE() : CModelDialog(182) {}
    std::string Validate() const;
    int m_Breite = 0, m_BreiteA = 0, m_BreiteB = 0, m_BreiteC = 0, m_TempA = 0, m_TempB = 0, m_TempC = 0;
};

// Dialog 301 "Linienbreite Isobaren und Isolinien rel. Feuchte"; the humidity group is hidden but
// exchanged.
class CLINIENBREITE_FEUCHTE : public CModelDialog {
public:
    CLINIENBREITE_FEUCHTE() : CModelDialog(301) {}
    std::string Validate() const;
    int m_BreiteA = 0, m_BreiteB = 0, m_BreiteC = 0, m_Breite = 0, m_DruckA = 0, m_DruckB = 0, m_DruckC = 0;
    double m_ProzentA = 0, m_ProzentB = 0, m_ProzentC = 0;
    int m_BreiteRel = 0, m_BreiteRelA = 0, m_BreiteRelB = 0, m_BreiteRelC = 0;
};

// Dialog 199 "Benutzerdefinierte Anzeige fuer Ausdruck": the print pattern per project material.
class CFARBSCHRAFFDEF : public CModelDialog {
public:
    explicit CFARBSCHRAFFDEF(CKelDoc* doc) : CModelDialog(199), m_pDoc(doc) {}
    // Pattern (0 colour, 1 hatch, 2 black, 3 white) of the material of that name; -1 when unknown.
    int GetMuster(const std::string& name) const;
    // Sets the pattern; refused (false) for the two reserved materials and unknown names. A change
    // marks the project modified.
    bool SetMuster(const std::string& name, int muster);
    // "Alles Farbe" (0) and "Alles Schraffur" (1).
    void SetAlle(int muster);
    CKelDoc* m_pDoc;
};

// Dialog 130 "Farben definieren": a working copy of the ten colours and two schemes, committed on OK.
class CFARBEN : public CModelDialog {
public:
    CFARBEN();
    void OnVoreinstellung();
    // Commits the working copy; the ramp selectors follow the schemes.
    void OnOK();
    COLORREF m_Farben[10];
    int m_SchemaTemp = 0, m_SchemaStrom = 0;
};

// The framework's messages of the data exchange.
std::string IntegerRangeMessage(int lo, int hi);

// Commands. Each shows its dialog until its values are accepted or it is cancelled; an accepted
// change marks the document modified.
void RunDruckoptionen(CKelDoc& doc);
void RunLinienbreiteIsothermen(CKelDoc& doc);
void RunLinienbreiteIsobaren(CKelDoc& doc);
// "&Farben aendern...": on OK the colours and schemes are committed; true then (the view sets its
// colour ramps from the schemes and repaints).
bool RunFarbenAendern();

// The system's font dialog: edits the font and answers true for OK.
using FontChooser = std::function<bool(LOGFONT&)>;
// "Schrift&art Ausdruck...": the print font.
void OnSchriftartAusdruck(CKelDoc& doc, const FontChooser& choose);
// "S&chriftart (alle Beschriftungen)...": on OK the inscription font and every manual label take
// the chosen font; Cancel changes nothing.
void OnSchriftartBeschriftung(CKelDoc& doc, const FontChooser& choose);
// Label i takes the font; a bad index raises CInvalidArgException.
void SetTextFont(CKelDoc& doc, int i, const LOGFONT& font);

// Value-range check of dialogs 134 and 300 in the user-defined mode. hasStep: the line kinds.
// Refuses a step that is not above 0 (also in dialog 300), in dialog 134 one outside 0.01 .. 100,
// and a minimum above (line kinds) or not below (fields) the maximum.
std::string CheckWertebereich(bool dialog134, bool hasStep, double min, double max, double step);
