// The material editor (dialog 103) in its five modes: new, change and view of a database
// material, change and view of a project material. The dialog works on its own copy of the values;
// the tables change only in OK and in the delete button.
#pragma once

#include "thermal/materials/dialog_controls.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

#include <array>
#include <map>
#include <optional>
#include <string>

class CKelDoc;

// Shared between the browser and the editor.
extern COLORREF g_EditFarbe;         // colour; the colour button reads and writes it
extern int g_EditNummer;             // project material number of the material being changed
extern std::string g_EditAlterName;  // name before the change
extern int g_EditAenderbar;          // changeable flag, set by the editor's constructor

// Control ids of dialog 103.
namespace editor_ids {
inline constexpr int Gruppe = 230, Name = 110, Bemerkung = 231;
inline constexpr int Feststoff = 288, Uebergang = 289, Luft = 290, Gas = 291, UserDef = 292;
inline constexpr int Widerstand = 132;
inline constexpr int TempKonstant = 122, TempVariabel = 125, TempKonstantEdit = 134, TempVariabelEdit = 135;
inline constexpr int FeuchteKonstant = 126, FeuchteVariabel = 133, Feuchte = 138, FeuchteEinheit = 624,
                     FeuchteLabel = 625;
inline constexpr int LeistungKeine = 128, Volumenleistung = 129, Gesamtleistung = 130, LeistungVariabel = 131;
inline constexpr int VolumenEdit = 136, GesamtEdit = 137;
inline constexpr int Ueberschrift = 333;
inline constexpr std::array<int, 10> WtkEdit = {253, 254, 255, 256, 257, 258, 260, 261, 263, 264};
inline constexpr std::array<int, 10> WtkLabel = {267, 268, 269, 270, 271, 272, 273, 274, 275, 276};
inline constexpr std::array<int, 10> WtkEinheit = {277, 278, 279, 280, 287, 282, 283, 284, 285, 286};
inline constexpr int Automatisch = 612, XRichtung = 613, YRichtung = 614, Lbh = 724;
inline constexpr int Aenderbar = 266;
inline constexpr int Farbe = 114, FarbeButton = 116, FarbFeld = 217;
inline constexpr int Schraffur = 115, SchraffurButton = 473, SchraffurFeld = 218;
inline constexpr int Loeschen = 223, Ok = 1, Abbrechen = 2;
} // namespace editor_ids

class CMATERIALHINZUFUEGEN : public CModelDialog {
public:
    // A new material: empty texts, colour 0, every number 0, hatch 1.
    CMATERIALHINZUFUEGEN();
    // A material with all its values.
    CMATERIALHINZUFUEGEN(std::string name, std::string gruppe, std::string bemerkung, const MATWERT* transport,
                         const MATWERT* temperatur, const MATWERT* leistung, COLORREF farbe,
                         const std::array<double, 10>& wtk, int aenderbar, int schraffur);
    ~CMATERIALHINZUFUEGEN() override = default;

    // save: controls -> members (false with a message and the focus on the field that failed);
    // otherwise members -> controls.
    bool DoDataExchange(bool save);
    virtual void OnInitDialog();
    virtual void OnOK();
    void OnCancel() { m_EndResult = IDCANCEL; }

    void OnFeststoff();
    void OnUebergangswiderstand();
    void OnLuft();
    void OnGas();
    void OnUserDef();
    void OnTempKonstant();
    void OnTempVariabel();
    void OnLeistungKeine();
    void OnVolumenleistung();
    void OnGesamtleistung();
    void OnLeistungVariabel();
    void OnFeuchteKonstant();
    void OnFeuchteVariabel();
    // The colour dialog's answer: a colour, or nothing after Cancel.
    void OnFarbe(std::optional<COLORREF> chosen);
    // Runs the hatch selection (CSCHRAFFUREN) with the number edit 115 holds.
    void OnSchraffur();
    // Delete button of the two change modes.
    virtual void OnMaterialLoeschen() {}

    // Routes a button id to its handler (the Qt dialog's clicks).
    void OnCommand(int id);

    // Colour and hatch of the two swatches.
    COLORREF SwatchColour() const { return m_SwatchFarbe; }
    int SwatchHatch() const { return m_SwatchSchraffur; }

    // The working copy.
    int m_TransportTyp = 1;
    int m_TemperaturTyp = 2;
    int m_LeistungTyp = 1;
    int m_Farbe = 0;
    std::string m_Name;
    std::string m_Gruppe;
    std::string m_Bemerkung;
    double m_Widerstand = 0.0;
    double m_TempKonstant = 0.0;
    double m_TempVariabel = 0.0;
    double m_Volumenleistung = 0.0;
    double m_Gesamtleistung = 0.0;
    std::array<double, 10> m_WTK{};
    int m_Schraffur = 1;
    double m_Feuchte = 0.0;

    materials::DialogControls m_Controls;
    int m_EndResult = materials::kDialogOpen;

protected:
    // Labels, units and enabled state of the property rows for a kind; the button form also resets
    // the values as the kind buttons do.
    void ApplyKind(int kind, bool button);
    // Body of the change and info initialisation after the caption.
    void InitFromValues();
    // The pairs and properties of the dialog's choice, as OK stores them.
    struct Built {
        MATWERT transport, temperatur, leistung;
        std::array<double, 10> wtk;
    };
    Built BuildMaterial() const;
    // AddMaterial with the texts, colour and hatch of the dialog (area and heat flow 0).
    void AddTo(CMaterialTable& table, const Built& b, int nummer, int aenderbar) const;
    // Shows a number the dialog wrote itself; OK keeps the exact value while the text is unchanged.
    void ShowNumber(int id, const std::string& text, double value);
    void ZeroAndDisable(std::initializer_list<int> ids);
    void SwitchTemperaturePower(int clicked, std::initializer_list<int> enable, std::initializer_list<int> zero,
                                int other);
    // Empty name or a name taken in the table (other than allowedName): message, focus, true.
    bool RefuseName(const CMaterialTable& table, const std::string* allowedName);
    void SetCaption(const char* text);

    std::string m_NameHandedIn, m_GruppeHandedIn, m_BemerkungHandedIn;
    COLORREF m_SwatchFarbe = 0;
    int m_SwatchSchraffur = 1;
    std::map<int, std::pair<std::string, double>> m_Shown;
};

class CMATERIALAENDERN : public CMATERIALHINZUFUEGEN {
public:
    using CMATERIALHINZUFUEGEN::CMATERIALHINZUFUEGEN;
    void OnInitDialog() override;
    void OnOK() override;
    void OnMaterialLoeschen() override;
};

class CPROJEKTMATERIALAENDERN : public CMATERIALAENDERN {
public:
    CPROJEKTMATERIALAENDERN(CKelDoc* doc, std::string name, std::string gruppe, std::string bemerkung,
                            const MATWERT* transport, const MATWERT* temperatur, const MATWERT* leistung,
                            COLORREF farbe, const std::array<double, 10>& wtk, int aenderbar, int schraffur);
    void OnInitDialog() override;
    void OnOK() override;
    void OnMaterialLoeschen() override;

    CKelDoc* m_pDoc;
};

class CMATERIALINFO : public CMATERIALHINZUFUEGEN {
public:
    using CMATERIALHINZUFUEGEN::CMATERIALHINZUFUEGEN;
    void OnInitDialog() override;
    void OnOK() override { m_EndResult = IDOK; }
};

class CPROJEKTMATERIALINFO : public CMATERIALINFO {
public:
    using CMATERIALINFO::CMATERIALINFO;
    void OnInitDialog() override;
};
