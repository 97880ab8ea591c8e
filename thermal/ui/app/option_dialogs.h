// The small option dialogs of the program: autosave, bitmap/backup on saving, the random start
// values, the batch options and the scale factor. Each holds its data members; OnOK checks them as
// the dialog's OK button does (false keeps the dialog open with the message in m_Fehler), so a
// test fills the members and runs the logic without a window. DoModal goes through the dialog
// runner (the program's runner shows them with Qt, see app_dialog_runner.h).
#pragma once

#include <string>
#include <vector>

#include "thermal/model/WindowServices.h"

// A field of an option dialog as its window shows it: control id, text, the member and its range.
struct OptionField {
    // Choice: a combo box over *items whose text goes to the string member (editable when max is 1).
    enum Kind { Check, Int, Double, Radio, Choice } kind;
    int control;
    const char* text;
    void* member;
    double min = 0;
    double max = 0;
    const char* unit = nullptr;
    bool hidden = false;
    const std::vector<std::string>* items = nullptr;
};

class COptionDialog : public CModelDialog {
public:
    COptionDialog(int templateId, const char* titel) : CModelDialog(templateId), m_Titel(titel) {}
    // The dialog's fields in control order.
    virtual std::vector<OptionField> Fields() = 0;
    // Range checks of the fields, then the dialog's own check; false keeps the dialog open.
    virtual bool OnOK();
    // Whether the window translates its texts on opening.
    virtual bool Translated() const { return false; }

    const char* m_Titel;
    std::string m_Fehler;
};

// Dialog 248 "Optionen: Autosave".
class CDialogAutosave : public COptionDialog {
public:
    CDialogAutosave() : COptionDialog(248, "Optionen: Autosave") {}
    std::vector<OptionField> Fields() override;
    int m_bAutosave = 0;
    int m_nIntervall = 0; // seconds, 1 .. 10000
};

// Dialog 249 "Optionen: BMP / BAK speichern".
class CDlgOptBMPSave : public COptionDialog {
public:
    CDlgOptBMPSave() : COptionDialog(249, "Optionen: BMP / BAK speichern") {}
    std::vector<OptionField> Fields() override;
    int m_bSaveBMP = 0;
    int m_nStretch = 0; // 1 .. 10
    int m_bSaveBAK = 0;
};

// Dialog 251 "Optionen: Zufallstemperaturen"; without the moisture functions only the temperatures.
class CDlgOptRnd : public COptionDialog {
public:
    CDlgOptRnd() : COptionDialog(251, "Optionen: Zufallstemperaturen") {}
    std::vector<OptionField> Fields() override;
    bool OnOK() override;
    bool Translated() const override { return true; }
    int m_nMax = 0;      // degC, -500 .. 500
    int m_nMin = 0;      // degC, -500 .. 500
    int m_nMaxDruck = 0; // Pa, 0 .. 20000
};

// Dialog 275 "Stapelverarbeitung".
class CDlgStapelAuswahl : public COptionDialog {
public:
    CDlgStapelAuswahl() : COptionDialog(275, "Stapelverarbeitung") {}
    std::vector<OptionField> Fields() override;
    int m_bMitBmp = 1;
    int m_bMitDxf = 0;
    int m_bGlobaleDatenbank = 0;
    int m_bZuruecksetzen = 1;
    int m_bMitText = 1;
    int m_bSeriendruck = 0;
    int m_bZufallszahlen = 0;
    int m_bBeschriftung = 1;
    int m_bSmartSplitten = 0;
    int m_bIsothermenGleich = 0;
};

// Dialog 153 "Maßstabsfaktor aendern".
class CMASSTABSFAKTORSETZEN : public COptionDialog {
public:
    CMASSTABSFAKTORSETZEN() : COptionDialog(153, "Maßstabsfaktor aendern") {}
    std::vector<OptionField> Fields() override;
    int m_nFaktor = 0; // 1/100 mm per pixel, 1 .. 10000
};

// The fields of the model's dialogs 252 "Projekt kopieren..." and 328 "Kovertierung w2d zu f2d".
std::vector<OptionField> PrjCopyFields(CDlgPrjCopy& d);
std::vector<OptionField> KonvertierungFields(CDlgKonvertierungW2dF2d& d);
// The range check of a list of fields; false with the framework's message in `error`.
bool CheckFieldRanges(const std::vector<OptionField>& fields, std::string& error);
// The fields and caption of the editing dialogs of the model and the view (grid sizes, inserts,
// splitting, cleaning, the grid, the raster, the calculation parameters, the automatic splitting,
// the fill and assignment choices and the result check); false for any other dialog. `translate`
// says whether the window's texts go through the language table.
bool EditDialogFields(CModelDialog& dialog, std::vector<OptionField>& fields, const char*& titel, bool& translate);
