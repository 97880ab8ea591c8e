// The classification dialog of the catalogue (dialog 323 "Art des Details festlegen"): the user
// picks a construction principle, a thermal-bridge type and up to five building parts among the
// values the catalogue "TarnixZKW.def" of the program folder holds, each level offering only
// what the levels above it leave; the matching catalogue line gives the detail's file name.
//
// Catalogue lines (after a heading line that is never used): 1 number, 2 construction principle,
// 3 thermal-bridge type, 4 to 8 building parts 1 to 5 (empty when fewer), 9 the detail's file
// name, 10 to 14 the captions of the building parts. The levels are the combo boxes 149, 151,
// 150, 152, 153, 154, 155 (fields 2 to 8); each holds its values sorted and without repeats.
#pragma once

#include <array>
#include <string>

#include "thermal/catalogue/czkw.h"
#include "thermal/model/WindowServices.h"

class CEditorZKW_Art : public CModelDialog {
public:
    static constexpr int kEbenen = 7;
    // The combo box ids of the levels, in cascade order.
    static constexpr std::array<int, kEbenen> kCombos = {149, 151, 150, 152, 153, 154, 155};

    // Reads the catalogue; a missing or unreadable one is reported (untranslated) and leaves the
    // lists empty.
    CEditorZKW_Art();

    // Fills the first level and runs the cascade.
    void OnInitDialog();
    // The user chose entry `auswahl` of level `ebene` (0 .. 6): refills every level below it.
    void OnSelChange(int ebene, int auswahl);
    std::string GetDetailDateiname() const { return m_strDateiname; }
    // The selected text of a level ("" when its list is empty).
    std::string GetText(int ebene) const;

    struct Ebene {
        CDefLines eintraege; // sorted
        int auswahl = -1;
        bool sichtbar = true;
        std::string beschriftung;
    };

    CDefLines m_KatalogZeilen;
    std::string m_strDateiname;
    std::array<Ebene, kEbenen> m_Ebenen;
    // Label 689 "Nr.: ...".
    std::string m_Nummer = "Nr.: xxx";

private:
    void FillLevel(int ebene);
    void LastLevel();
};
