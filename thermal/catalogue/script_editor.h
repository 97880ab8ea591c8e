// The detail script editor (dialog 318): the modeless window in which a user builds the
// definition script of a parametric detail while editing its template project in the main
// window. This class holds the window's state (the script list, the texts of its edits, its check
// boxes and which buttons are enabled) and runs its commands; the Qt window only mirrors it.
//
// Lines come from three places: the buttons turn the view's selection and the typed values into
// records; the view and the grid commands record what the user does to the grid while recording is
// on (the editor is the IZkwRecorder they report to); and the user edits lines by hand. A recorded
// line goes above the selected line and the selection stays on that line, so successive recorded
// lines keep their order above it (also where the grid editing expects "after the selected line").
// Row and column numbers in records are minimal-grid indices. In the "Wärmebrücke" mode every grid
// line inserted or removed renumbers the list; in the "Isotherme" mode the list is left alone.
//
// File dialogs and the classification dialog go through the dialog runner; messages through the
// host services (the file messages untranslated). "Testen" applies the script to a copy of the
// project in the process's private temporary folder, with recording off, so that neither the
// script nor the project file changes; "Wiederherstellen" reopens the project.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "thermal/catalogue/czkw.h"
#include "thermal/model/ZkwRecorder.h"

class CKelDoc;

class CEditorZKW : public IZkwRecorder {
public:
    // Creates the engine and reads "ZKWmaterial.def" of the program folder (a message when it is
    // missing: material keys then fall back to the names). Runs OnInitDialog.
    explicit CEditorZKW(CKelDoc* doc);
    // Stops the recording when this editor is the one that records.
    ~CEditorZKW() override;
    CEditorZKW(const CEditorZKW&) = delete;
    CEditorZKW& operator=(const CEditorZKW&) = delete;

    void OnInitDialog();

    // ---- what the view and the grid commands report ----
    void AddDefLine(const std::string& zeile) override;
    void RenumberDefLines(int index, int spalte, int einfuegen) override;
    void SetRangeText(const std::string& text);
    void SetMaterialText(const std::string& name);
    // The key of the material in "ZKWmaterial.def" (field 6 of the line whose field 5 is the
    // name), else the name.
    std::string TranslateMaterialName(const std::string& name) const;

    // ---- records from the selection (buttons) ----
    void OnMaterialUebernehmen(); // 675: M, then D and L or T
    void OnMaterialzeileUnten();  // 689: Z
    void OnBreiteSpalte();        // 684: B of the whole column
    void OnBreiteBereich();       // 700: B of the marked range
    void OnHoeheZeile();          // 685: H of the whole row
    void OnHoeheBereich();        // 701: H of the marked range
    void OnObjektEinfuegen();     // 702: O
    void OnObjektDatei();         // 720: picks the object file
    void OnBereichSplitten();     // 683: S
    void OnBereichBild();         // 686: P
    void OnBereichFrsi();         // 687: F
    void OnStelleUWert();         // 694: U
    void OnLaengeUWert();         // 695: V
    void OnBereichQges();         // 696: Q
    void OnMaterialQges();        // 698: QM

    // ---- files ----
    void OnNeu();          // 680
    void OnNeuAusDatei();  // 681
    void OnOeffnen();      // 677
    void OnDateiname();    // 693
    void OnSpeichern();    // 678
    void OnIsotherme();    // 691
    void OnWaermebruecke(); // 692
    // The list from a file (empty lines removed); a message and the list unchanged when the file
    // cannot be read. 1 or -1.
    int LoadDefList(const std::string& pfad);
    // The list to a file (temporary file renamed over it); a message when it cannot be written.
    int SaveDefList(const std::string& pfad);

    // ---- line editing ----
    void OnAendern();       // 672
    void OnEinfuegen();     // 674
    void OnTrenner();       // 716
    void OnZeileLoeschen(); // 673
    void OnAllesLoeschen(); // 682
    void OnAuf();           // 717
    void OnAb();            // 718
    void OnAuswahlAufheben(); // 719
    void OnSelChange(int auswahl); // list box 671

    // ---- test, conversion, recording ----
    void OnTesten();          // 676
    void OnWiederherstellen(); // 597
    void OnDefAktualisieren(); // 699: the thermal-bridge script
    void OnAufzeichnen(bool an); // 690
    // 679: stops the recording; the window then closes and frees the editor.
    void OnSchliessen();
    void EnableEditing(bool an);

    CKelDoc* m_pDoc;
    std::unique_ptr<Czkw> m_pZkw;
    std::string m_strProgrammPfad;
    std::string m_strProjektPfad;
    std::string m_strMaterialDatei;
    CDefLines m_MaterialZeilen;

    // List box 671 and its selection (-1 none).
    CDefLines m_Liste;
    int m_Auswahl = -1;
    // The texts of the edits and the states of the check boxes.
    std::string m_Zeile;          // 600
    std::string m_MaterialText;   // 688
    std::string m_DickeZ = "20";  // 604
    std::string m_Formel = "0";   // 601
    std::string m_ObjektDatei;    // 603
    std::string m_BereichText = "Bereich von Z/S bis Z/S"; // 697
    std::string m_SplitMM = "5";  // 599
    std::string m_Winkel = "0";   // 602
    std::string m_UWert;          // 605
    int m_BereichLinksOben = 0;   // 724
    int m_FixerUWert = 0;         // 727
    int m_LaengeAdiabat = 0;      // 725
    int m_LaengeLuft = 0;         // 726
    int m_Isotherme = 1;          // 691 checked, else 692
    int m_Aufzeichnen = 1;        // 690
    // Enabled states: the editing buttons, 699, 676, 597.
    bool m_bEditing = true;
    bool m_bDefAktualisieren = false;
    bool m_bTesten = true;
    bool m_bWiederherstellen = false;

    // Called after a path name was set by the variant radios (the list of recent files).
    std::function<void(const std::string&)> m_RecentFile;
    // Called after the view or the grid editing changed the list or the texts (the window shows
    // them again).
    std::function<void()> m_Changed;

private:
    // The selected cell (scroll origin added) when exactly one is selected.
    bool EinzelneZelle(int& zeile, int& spalte) const;
    // The first selected cell (scroll origin added).
    bool ErsteZelle(int& zeile, int& spalte) const;
    int MinZeile(int zeile) const;
    int MinSpalte(int spalte) const;
    bool Bereich(int& r0, int& c0, int& r1, int& c1, const char* meldung) const;
    void BreiteOderHoehe(bool breite, bool bereich);
    // Asks the catalogue; the prefixed name, or "" after Cancel or without a detail name.
    std::string KlassifizierterName() const;
    void FillMaterialCombo() const;
    void Repaint() const;
    void SetVariant(bool isotherme, const std::string& pfad);
};
