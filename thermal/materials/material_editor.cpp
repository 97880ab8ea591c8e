/*
 * Runs the dialogs that create, change, delete and show a material, for the database table and for
 * the project table. Values travel from the constructor into members, through
 * DoDataExchange(false) and InitFromValues into the controls, and back through
 * DoDataExchange(true) on OK. BuildMaterial then combines the members with the checked radios, and
 * AddTo stores the result in a table. The change dialogs find their entry by g_EditAlterName, and
 * the project dialog also keeps the grid cells and the document's index lists in step. Numbers are
 * shown rounded, so the exact value is remembered beside each displayed text and is returned when
 * the text was not edited.
 */
#include "thermal/materials/material_editor.h"

#include "thermal/materials/material_access.h"
#include "thermal/materials/material_format.h"
#include "thermal/materials/material_messages.h"

#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"

#include "platform/codepage.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cstdint>

// OnFarbe keeps the last chosen colour here, and shows it again when it is called without one.
COLORREF g_EditFarbe = 0;
// The number under which grid cells refer to the project material being edited. It is kept across
// a change, so the cells stay valid.
int g_EditNummer = 0;
// The name the entry has in its table before the edit. The change dialogs search by it, because
// m_Name may already hold a new name.
std::string g_EditAlterName;
// Written by the constructor that takes values and read by InitFromValues for the Aenderbar box.
int g_EditAenderbar = 1;

using namespace editor_ids;
using materials::Localised;

namespace {

constexpr std::initializer_list<int> kKinds = {Feststoff, Uebergang, Luft, Gas, UserDef};
constexpr std::initializer_list<int> kTemps = {TempKonstant, TempVariabel};
constexpr std::initializer_list<int> kPowers = {LeistungKeine, Volumenleistung, Gesamtleistung, LeistungVariabel};
constexpr std::initializer_list<int> kDirections = {Automatisch, XRichtung, YRichtung};
constexpr std::initializer_list<int> kHumidity = {FeuchteKonstant, FeuchteVariabel};

// Maps the stored transport type 1 to 5 to its radio button; -1 means that no button fits, which
// InitFromValues tests for.
int kindRadio(int kind)
{
    switch (kind) {
    case 1: return Feststoff;
    case 2: return Uebergang;
    case 3: return Luft;
    case 4: return Gas;
    case 5: return UserDef;
    default: return -1;
    }
}

// One property row k belongs to m_WTK[k], so the position in the tables below decides which stored
// value a label describes.
struct Row {
    const char* label; // nullptr: empty and disabled
    const char* unit;
    // False shows the label exactly as written, as for the distances in kUserRows.
    bool localised;
};

// Labels and units of the ten property rows per kind.
const Row kSolid[10] = {{"Leitf. (0°C)", "W/mK", true},   {"dL/dT", "W/mK²", true},   {"Dichte (0°C)", "kg/m³", true},
                        {nullptr, "", false},             {"KapazitAet", "J/kgK", true}, {"Mue trock.", "", true},
                        {"Mue feucht", "", true},         {"Emiss", "", true},        {nullptr, "", false},
                        {nullptr, "", false}};
// Row index 9 is the angle here, while for kind 3 BuildMaterial stores the direction code in the
// same slot.
const Row kGasRows[10] = {{"Leitf. (0°C)", "W/mK", true}, {"dL/dT", "W/mK²", true},     {"Dichte (0°C)", "kg/m³", true},
                          {"dD/dT", "kg/m³K", true},      {"KapazitAet", "J/kgK", true}, {"Viskos (0°C)", "kg/ms", true},
                          {"dV/dT", "kg/msK", true},      {nullptr, "", false},         {nullptr, "", false},
                          {"Winkel", "°", true}};
const Row kUserRows[10] = {{"2  mm", "m²K/W", false},  {"4  mm", "m²K/W", false},  {"6  mm", "m²K/W", false},
                           {"8  mm", "m²K/W", false},  {"10 mm", "m²K/W", false}, {"12 mm", "m²K/W", false},
                           {"15 mm", "m²K/W", false}, {"20 mm", "m²K/W", false}, {"30 mm", "m²K/W", false},
                           {"40 mm", "m²K/W", false}};

// Fifteen digits do not identify every double, so this text alone may not read back as the same
// value; ShowNumber stores the value with it.
std::string shortest(double v) { return platform::formatC("%.15g", v); }

} // namespace

CMATERIALHINZUFUEGEN::CMATERIALHINZUFUEGEN() : CModelDialog(103) {}

// The three MATWERT pointers are read without a check and must not be null.
CMATERIALHINZUFUEGEN::CMATERIALHINZUFUEGEN(std::string name, std::string gruppe, std::string bemerkung,
                                           const MATWERT* transport, const MATWERT* temperatur,
                                           const MATWERT* leistung, COLORREF farbe, const std::array<double, 10>& wtk,
                                           int aenderbar, int schraffur)
    : CModelDialog(103), m_Name(std::move(name)), m_Gruppe(std::move(gruppe)), m_Bemerkung(std::move(bemerkung))
{
    m_TransportTyp = transport->m_Typ;
    m_TemperaturTyp = temperatur->m_Typ;
    m_LeistungTyp = leistung->m_Typ;
    // Only type 2 takes its transport value from here. For the other types BuildMaterial derives
    // it again from m_WTK[0].
    if (m_TransportTyp == 2)
        m_Widerstand = transport->m_Wert;
    m_WTK = wtk;
    // Any type other than 1 is treated as variable, as in InitFromValues.
    if (m_TemperaturTyp == 1)
        m_TempKonstant = temperatur->m_Wert;
    else
        m_TempVariabel = temperatur->m_Wert;
    if (m_LeistungTyp == 2)
        m_Volumenleistung = leistung->m_Wert;
    else if (m_LeistungTyp == 3)
        m_Gesamtleistung = leistung->m_Wert;
    // For a type 2 material in this edition, wtk[0] == 1.0 marks constant humidity and wtk[1]
    // holds its value. BuildMaterial writes the same pair.
    if (g_moistureEdition && m_TransportTyp == 2 && wtk[0] == 1.0)
        m_Feuchte = wtk[1];
    m_Farbe = static_cast<int>(farbe);
    m_Schraffur = schraffur;
    g_EditAenderbar = aenderbar;
    // Copied from the members, since the parameters were moved from above. OnMaterialLoeschen uses
    // these copies to name the entry even after the fields were edited.
    m_NameHandedIn = m_Name;
    m_GruppeHandedIn = m_Gruppe;
    m_BemerkungHandedIn = m_Bemerkung;
    m_SwatchFarbe = farbe;
    m_SwatchSchraffur = schraffur;
}

// Every number shown should go through here. Setting only the control text would leave an old pair
// in m_Shown, and DoDataExchange would then parse the new text instead of returning the exact
// value.
void CMATERIALHINZUFUEGEN::ShowNumber(int id, const std::string& text, double value)
{
    m_Controls[id].text = text;
    m_Shown[id] = {text, value};
}

// Resets the fields as well as closing them, because DoDataExchange(true) also reads disabled
// fields and a leftover number would reach the members.
void CMATERIALHINZUFUEGEN::ZeroAndDisable(std::initializer_list<int> ids)
{
    for (int id : ids) {
        ShowNumber(id, "0.", 0.0);
        m_Controls[id].enabled = false;
    }
}

void CMATERIALHINZUFUEGEN::SetCaption(const char* text) { m_Controls.m_Caption = Localised(text); }

// With save false the members fill the controls. With save true everything is checked first and
// the members are assigned only after the last check, so a refused entry leaves all of them
// unchanged; only the commas in the number fields have been replaced by then.
bool CMATERIALHINZUFUEGEN::DoDataExchange(bool save)
{
    struct NumberField {
        int id;
        double* member;
    };
    // This order is shared by values further down, which is matched to the members by index.
    std::vector<NumberField> numbers = {{Widerstand, &m_Widerstand},          {TempKonstantEdit, &m_TempKonstant},
                                        {TempVariabelEdit, &m_TempVariabel},  {Feuchte, &m_Feuchte},
                                        {VolumenEdit, &m_Volumenleistung},    {GesamtEdit, &m_Gesamtleistung}};
    for (std::size_t k = 0; k < 10; ++k)
        numbers.push_back({WtkEdit[k], &m_WTK[k]});

    if (!save) {
        m_Controls[Farbe].text = std::to_string(m_Farbe);
        m_Controls[Name].text = m_Name;
        m_Controls[Gruppe].text = m_Gruppe;
        m_Controls[Bemerkung].text = m_Bemerkung;
        for (const NumberField& f : numbers)
            ShowNumber(f.id, shortest(*f.member), *f.member);
        m_Controls[Schraffur].text = std::to_string(m_Schraffur);
        return true;
    }

    // a decimal comma is taken as the point
    for (const NumberField& f : numbers)
        std::replace(m_Controls[f.id].text.begin(), m_Controls[f.id].text.end(), ',', '.');

    // Returns false so that a check can report, set the focus to the field and leave in one
    // statement.
    auto fail = [this](int id, const std::string& message) {
        materials::ShowMessage(message, "Tarnix", materials::MessageIcon::Warning);
        m_Controls.m_Focus = id;
        return false;
    };

    // Accepts both signed and unsigned notation, since the field is filled from a signed int here
    // but from an unsigned number in OnFarbe. 4294967295 and -1 both end up as the same 32 bits.
    const std::optional<std::int64_t> farbe = platform::parseInteger(m_Controls[Farbe].text);
    if (!farbe || *farbe < INT32_MIN || *farbe > UINT32_MAX)
        return fail(Farbe, "Please enter an integer.");
    struct TextField {
        int id;
        std::string* member;
        std::size_t max;
    };
    // The limits are the record field widths 31, 21 and 41 less the terminating zero, so an
    // accepted text is not cut when the database is written.
    const TextField texts[] = {{Name, &m_Name, 30}, {Gruppe, &m_Gruppe, 20}, {Bemerkung, &m_Bemerkung, 40}};
    for (const TextField& t : texts)
        if (platform::utf8Width(m_Controls[t.id].text) > t.max)
            return fail(t.id, "Please enter no more than " + std::to_string(t.max) + " characters.");
    std::vector<double> values;
    for (const NumberField& f : numbers) {
        const std::string& text = m_Controls[f.id].text;
        // A temperature of 20.12345 is shown with three decimals as 20.123. If the text is
        // unchanged, 20.12345 is returned; parsing it would lose the rest on every OK.
        auto shown = m_Shown.find(f.id);
        if (shown != m_Shown.end() && shown->second.first == text) {
            values.push_back(shown->second.second); // untouched: the exact value, not the rounded display
            continue;
        }
        const std::optional<double> v = platform::parseDouble(text);
        if (!v)
            return fail(f.id, "Please enter a number.");
        values.push_back(*v);
    }
    const std::optional<std::int64_t> hatch = platform::parseInteger(m_Controls[Schraffur].text);
    if (!hatch)
        return fail(Schraffur, "Please enter an integer.");
    // The same range as the numbers that ParseOldDb hands out, which start at 2.
    if (*hatch < 1 || *hatch > 20)
        return fail(Schraffur, "Please enter an integer between 1 and 20.");

    // All checks have passed; from here on nothing can fail, so the members change together.
    m_Farbe = static_cast<int>(static_cast<std::uint32_t>(*farbe));
    for (const TextField& t : texts)
        *t.member = m_Controls[t.id].text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        *numbers[i].member = values[i];
    m_Schraffur = static_cast<int>(*hatch);
    return true;
}

// Arranges the fields for one kind. With button false, when a dialog opens, only labels and
// enabled states change and the loaded numbers stay. With button true, after a click, the radio is
// checked and numbers that do not belong to the new kind are reset.
void CMATERIALHINZUFUEGEN::ApplyKind(int kind, bool button)
{
    // Stays null for kinds 2 and 3, which leaves all ten property rows blank and disabled.
    const Row* rows = nullptr;
    const char* heading = "";
    if (kind == 1)
        rows = kSolid;
    else if (kind == 4) {
        rows = kGasRows;
        heading = "Gaseigenschaften";
    } else if (kind == 5) {
        rows = kUserRows;
        heading = "Durchlaßwiderstand (Abstand)";
    }
    m_Controls[Ueberschrift].text = *heading ? Localised(heading) : "";
    for (std::size_t k = 0; k < 10; ++k) {
        const bool used = rows && rows[k].label;
        m_Controls[WtkLabel[k]].text = used ? (rows[k].localised ? Localised(rows[k].label) : rows[k].label) : "";
        m_Controls[WtkEinheit[k]].text = used ? rows[k].unit : "";
        m_Controls[WtkEdit[k]].enabled = used;
    }
    m_Controls[Widerstand].enabled = kind == 2;
    m_Controls.Enable({Automatisch, XRichtung, YRichtung, Lbh}, kind == 3);
    // The box counts for kind 3 only. It is cleared here, so InitFromValues has to set it after
    // this call.
    if (kind != 3)
        m_Controls[Lbh].checked = false;
    // Going on here while a dialog opens would overwrite the material's own values with zeros.
    if (!button)
        return;
    m_Controls.CheckRadio(kKinds, kindRadio(kind));
    if (kind != 2)
        ShowNumber(Widerstand, "0.", 0.0);
    // Kinds 4 and 5 keep the numbers already entered: a click from solid to gas carries the
    // conductivity in row 0 over.
    if (kind == 1 || kind == 2 || kind == 3)
        for (int id : WtkEdit)
            ShowNumber(id, "0.", 0.0);
    if (g_moistureEdition) {
        const bool surface = kind == 2;
        m_Controls.Enable({FeuchteKonstant, FeuchteVariabel, Feuchte, FeuchteEinheit, FeuchteLabel}, surface);
        if (surface) {
            m_Controls.CheckRadio(kHumidity, FeuchteKonstant);
        } else {
            // The disabled group still shows a defined choice, and the zero keeps an old humidity
            // out of m_Feuchte.
            m_Controls.CheckRadio(kHumidity, FeuchteVariabel);
            ShowNumber(Feuchte, "0", 0.0);
        }
    }
}

void CMATERIALHINZUFUEGEN::OnFeststoff() { ApplyKind(1, true); }
void CMATERIALHINZUFUEGEN::OnUebergangswiderstand() { ApplyKind(2, true); }
void CMATERIALHINZUFUEGEN::OnLuft() { ApplyKind(3, true); }
void CMATERIALHINZUFUEGEN::OnGas() { ApplyKind(4, true); }
void CMATERIALHINZUFUEGEN::OnUserDef() { ApplyKind(5, true); }

// The temperature and heat-power radios set each other: the clicked radio, the edits it opens, the
// edits it resets, and the radio of the other group it checks.
void CMATERIALHINZUFUEGEN::SwitchTemperaturePower(int clicked, std::initializer_list<int> enable,
                                                  std::initializer_list<int> zero, int other)
{
    // The clicked radio tells which group it belongs to; the other group then receives the
    // matching radio. A click on Volumenleistung, for example, opens TempVariabelEdit and
    // VolumenEdit, zeros TempKonstantEdit and GesamtEdit, and checks TempVariabel.
    const bool isTemperature = clicked == TempKonstant || clicked == TempVariabel;
    m_Controls.CheckRadio(isTemperature ? kTemps : kPowers, clicked);
    m_Controls.Enable(enable, true);
    ZeroAndDisable(zero);
    // Only the radio is set, not its handler called. OnTempVariabel would zero VolumenEdit and
    // check LeistungKeine, which would undo a click on Volumenleistung.
    m_Controls.CheckRadio(isTemperature ? kPowers : kTemps, other);
}

// A constant temperature goes with variable power: the power then has no number of its own, and
// both power edits are closed.
void CMATERIALHINZUFUEGEN::OnTempKonstant()
{
    SwitchTemperaturePower(TempKonstant, {TempKonstantEdit}, {TempVariabelEdit, VolumenEdit, GesamtEdit},
                           LeistungVariabel);
}
void CMATERIALHINZUFUEGEN::OnTempVariabel()
{
    SwitchTemperaturePower(TempVariabel, {TempVariabelEdit}, {TempKonstantEdit, VolumenEdit, GesamtEdit},
                           LeistungKeine);
}
// Ends in the same state as OnTempVariabel, reached from the power group.
void CMATERIALHINZUFUEGEN::OnLeistungKeine()
{
    SwitchTemperaturePower(LeistungKeine, {TempVariabelEdit}, {TempKonstantEdit, VolumenEdit, GesamtEdit},
                           TempVariabel);
}
void CMATERIALHINZUFUEGEN::OnVolumenleistung()
{
    SwitchTemperaturePower(Volumenleistung, {TempVariabelEdit, VolumenEdit}, {TempKonstantEdit, GesamtEdit},
                           TempVariabel);
}
void CMATERIALHINZUFUEGEN::OnGesamtleistung()
{
    SwitchTemperaturePower(Gesamtleistung, {TempVariabelEdit, GesamtEdit}, {TempKonstantEdit, VolumenEdit},
                           TempVariabel);
}
// The counterpart of OnTempKonstant, with the same edits opened and closed.
void CMATERIALHINZUFUEGEN::OnLeistungVariabel()
{
    SwitchTemperaturePower(LeistungVariabel, {TempKonstantEdit}, {TempVariabelEdit, VolumenEdit, GesamtEdit},
                           TempKonstant);
}

void CMATERIALHINZUFUEGEN::OnFeuchteKonstant()
{
    m_Controls.CheckRadio(kHumidity, FeuchteKonstant);
    m_Controls[Feuchte].enabled = true;
}

// Zeroing matters here too, because the disabled field is still read on OK.
void CMATERIALHINZUFUEGEN::OnFeuchteVariabel()
{
    m_Controls.CheckRadio(kHumidity, FeuchteVariabel);
    ZeroAndDisable({Feuchte});
}

// An empty argument keeps g_EditFarbe but still writes it to the field and the swatch, replacing a
// number typed there. m_Farbe itself follows only when DoDataExchange(true) reads the field.
void CMATERIALHINZUFUEGEN::OnFarbe(std::optional<COLORREF> chosen)
{
    if (chosen)
        g_EditFarbe = *chosen;
    m_Controls[Farbe].text = std::to_string(static_cast<std::uint32_t>(g_EditFarbe));
    m_SwatchFarbe = g_EditFarbe;
}

void CMATERIALHINZUFUEGEN::OnSchraffur()
{
    CSCHRAFFUREN dlg(platform::atoiC(m_Controls[Schraffur].text));
    if (dlg.DoModal() != IDOK)
        return;
    // The selection counts from 0 and hatch numbers from 1, so selection 0 becomes hatch 1.
    // Leaving the dialog without OK returns above and changes nothing.
    const int n = dlg.m_Auswahl + 1;
    m_Controls[Schraffur].text = std::to_string(n);
    m_SwatchSchraffur = n;
}

// Ids without a case are ignored. FarbeButton is among them, as OnFarbe takes the chosen colour
// from its caller.
void CMATERIALHINZUFUEGEN::OnCommand(int id)
{
    switch (id) {
    case Feststoff: OnFeststoff(); break;
    case Uebergang: OnUebergangswiderstand(); break;
    case Luft: OnLuft(); break;
    case Gas: OnGas(); break;
    case UserDef: OnUserDef(); break;
    case TempKonstant: OnTempKonstant(); break;
    case TempVariabel: OnTempVariabel(); break;
    case LeistungKeine: OnLeistungKeine(); break;
    case Volumenleistung: OnVolumenleistung(); break;
    case Gesamtleistung: OnGesamtleistung(); break;
    case LeistungVariabel: OnLeistungVariabel(); break;
    case FeuchteKonstant: OnFeuchteKonstant(); break;
    case FeuchteVariabel: OnFeuchteVariabel(); break;
    case SchraffurButton: OnSchraffur(); break;
    case Loeschen: OnMaterialLoeschen(); break;
    case Ok: OnOK(); break;
    case Abbrechen: OnCancel(); break;
    default: break;
    }
}

// Sets up the dialog for a new material: solid, variable temperature, no power. The derived
// dialogs replace this method and call InitFromValues instead.
void CMATERIALHINZUFUEGEN::OnInitDialog()
{
    DoDataExchange(false);
    SetCaption("MATERIALDATENBANK          *** NEU ***");
    m_Controls.CheckRadio(kKinds, Feststoff);
    m_Controls.CheckRadio(kTemps, TempVariabel);
    m_Controls.CheckRadio(kPowers, LeistungKeine);
    m_Controls.CheckRadio(kDirections, Automatisch);
    // The box is hidden but still read by OnOK, so a new material is stored with the flag 1.
    m_Controls[Aenderbar].checked = true;
    m_Controls[Aenderbar].visible = false;
    m_Controls[Loeschen].enabled = false;
    m_Controls.Enable({Widerstand, TempKonstantEdit, VolumenEdit, GesamtEdit}, false);
    // False keeps the numbers that DoDataExchange(false) has just shown.
    ApplyKind(1, false);
    if (g_moistureEdition) {
        m_Controls.CheckRadio(kHumidity, FeuchteVariabel);
        m_Controls[Feuchte].enabled = false;
        ShowNumber(Feuchte, "0", 0.0);
    } else {
        for (int id : {Feuchte, FeuchteKonstant, FeuchteVariabel, FeuchteLabel, FeuchteEinheit})
            m_Controls[id].visible = false;
    }
    m_Controls[Lbh].checked = false;
}

// Has to follow DoDataExchange(false): it replaces the 15-digit texts with shorter formats and
// sets radios and enabled states from the stored types.
void CMATERIALHINZUFUEGEN::InitFromValues()
{
    m_Controls[Aenderbar].checked = g_EditAenderbar != 0;
    m_Controls[Aenderbar].visible = false;
    // Closed by default for a type without a radio, where ApplyKind is not called; for kind 3
    // ApplyKind opens them again.
    m_Controls.Enable({Automatisch, XRichtung, YRichtung, Lbh}, false);
    m_Controls[Lbh].checked = false;

    const int kind = m_TransportTyp;
    if (kindRadio(kind) > 0) {
        m_Controls.CheckRadio(kKinds, kindRadio(kind));
        ApplyKind(kind, false);
        if (kind == 4) // the change modes leave rows 8 and 9 of a gas open
            m_Controls.Enable({WtkEdit[7], WtkEdit[8]}, true);
    } else {
        // No kind is checked for an unknown type. BuildMaterial then falls back to m_TransportTyp,
        // so the stored code survives an edit.
        m_Controls.CheckRadio(kKinds, -1);
    }

    if (m_TemperaturTyp == 1) {
        m_Controls.CheckRadio(kTemps, TempKonstant);
        ShowNumber(TempKonstantEdit, platform::formatC("%-7.3f", m_TempKonstant), m_TempKonstant);
        m_Controls[TempVariabelEdit].enabled = false;
    } else {
        m_Controls.CheckRadio(kTemps, TempVariabel);
        ShowNumber(TempVariabelEdit, platform::formatC("%-7.3f", m_TempVariabel), m_TempVariabel);
        m_Controls[TempKonstantEdit].enabled = false;
    }

    // Clears the group first, so a type outside 1 to 4 leaves it unchecked. BuildMaterial stores
    // such a material with power type 1.
    m_Controls.CheckRadio(kPowers, -1);
    if (m_LeistungTyp == 1)
        m_Controls.CheckRadio(kPowers, LeistungKeine);
    else if (m_LeistungTyp == 2) {
        m_Controls.CheckRadio(kPowers, Volumenleistung);
        ShowNumber(VolumenEdit, platform::formatC("%-10.3f", m_Volumenleistung), m_Volumenleistung);
    } else if (m_LeistungTyp == 3) {
        m_Controls.CheckRadio(kPowers, Gesamtleistung);
        ShowNumber(GesamtEdit, platform::formatC("%-10.3f", m_Gesamtleistung), m_Gesamtleistung);
    } else if (m_LeistungTyp == 4)
        m_Controls.CheckRadio(kPowers, LeistungVariabel);
    m_Controls[VolumenEdit].enabled = m_LeistungTyp == 2;
    m_Controls[GesamtEdit].enabled = m_LeistungTyp == 3;

    for (std::size_t k = 0; k < 10; ++k)
        ShowNumber(WtkEdit[k], platform::formatC("%-10.3e", m_WTK[k]), m_WTK[k]);
    // Three fixed decimals would show 0.0004 as 0.000, so small and large resistances use the
    // exponent form. Zero falls under it as well.
    const bool expForm = m_Widerstand >= 1000 || m_Widerstand < 0.001;
    ShowNumber(Widerstand, platform::formatC(expForm ? "%-7.3e" : "%-7.3f", m_Widerstand), m_Widerstand);

    // Read for every kind, though only kind 3 stores a direction here. A gas with the angle 30
    // matches none of the codes and passes -1.
    const double direction = m_WTK[9];
    m_Controls.CheckRadio(kDirections, direction == 0   ? Automatisch
                                       : direction == 1.0 ? XRichtung
                                       : direction == 2.0 ? YRichtung
                                                          : -1);

    if (g_moistureEdition) {
        if (kind == 2) {
            // Anything but exactly 1.0 counts as variable; BuildMaterial writes 2.0 for that.
            const bool constant = m_WTK[0] == 1.0;
            m_Controls.Enable({FeuchteKonstant, FeuchteVariabel, FeuchteEinheit, FeuchteLabel}, true);
            m_Controls.CheckRadio(kHumidity, constant ? FeuchteKonstant : FeuchteVariabel);
            m_Controls[Feuchte].enabled = constant;
        } else {
            m_Controls.Enable({FeuchteKonstant, FeuchteVariabel, Feuchte, FeuchteEinheit, FeuchteLabel}, false);
            ShowNumber(Feuchte, "0", 0.0);
            m_Controls.CheckRadio(kHumidity, FeuchteVariabel);
        }
    } else {
        for (int id : {Feuchte, FeuchteKonstant, FeuchteVariabel, FeuchteLabel, FeuchteEinheit})
            m_Controls[id].visible = false;
    }
    // Comes after ApplyKind and the reset above, either of which would otherwise clear the box
    // again. For kind 3, m_WTK[2] is this flag and not a density.
    if (kind == 3 && m_WTK[2] == 1.0)
        m_Controls[Lbh].checked = true;
}

// Needs a successful DoDataExchange(true) beforehand: the numbers come from the members, but the
// kind, direction, humidity and power choices come straight from the controls.
CMATERIALHINZUFUEGEN::Built CMATERIALHINZUFUEGEN::BuildMaterial() const
{
    Built b{};
    b.wtk = m_WTK;
    int kind = 0;
    switch (m_Controls.CheckedRadio(kKinds)) {
    case Feststoff: kind = 1; break;
    case Uebergang: kind = 2; break;
    case Luft: kind = 3; break;
    case Gas: kind = 4; break;
    case UserDef: kind = 5; break;
    default: kind = m_TransportTyp; break;
    }
    // Slots 9 and 2 are overwritten with codes for this kind: YRichtung with the box checked gives
    // wtk[9] = 2.0 and wtk[2] = 1.0. InitFromValues reads them back the same way.
    if (kind == 3) {
        const int dir = m_Controls.CheckedRadio(kDirections);
        b.wtk[9] = dir == XRichtung ? 1.0 : dir == YRichtung ? 2.0 : 0.0;
        b.wtk[2] = m_Controls.Get(Lbh).checked ? 1.0 : 0.0;
    }
    if (kind == 2 && g_moistureEdition) {
        const bool constant = m_Controls.Get(FeuchteKonstant).checked;
        // Slot 0 is the humidity mode here, 1.0 or 2.0, which is why the transport value below is
        // taken from m_Widerstand for kind 2.
        b.wtk[0] = constant ? 1.0 : 2.0;
        b.wtk[1] = constant ? m_Feuchte : 0.0;
    }
    double value = kind == 2 ? m_Widerstand : m_WTK[0];
    // The transport value is never stored as exact zero. Only this value is replaced; wtk[0] keeps
    // its 0.
    if (value == 0.0)
        value = 1e-10;
    b.transport = {value, static_cast<short>(kind)};
    if (m_Controls.Get(TempKonstant).checked)
        b.temperatur = {m_TempKonstant, 1};
    else
        b.temperatur = {m_TempVariabel, 2};
    switch (m_Controls.CheckedRadio(kPowers)) {
    case Volumenleistung: b.leistung = {m_Volumenleistung, 2}; break;
    case Gesamtleistung: b.leistung = {m_Gesamtleistung, 3}; break;
    case LeistungVariabel: b.leistung = {0.0, 4}; break;
    // Covers LeistungKeine as well as an unchecked group.
    default: b.leistung = {0.0, 1}; break;
    }
    return b;
}

// The one place where the dialogs hand a material to a table. Database entries pass the number 0,
// project entries their grid number.
void CMATERIALHINZUFUEGEN::AddTo(CMaterialTable& table, const Built& b, int nummer, int aenderbar) const
{
    table.AddMaterial(m_Name, m_Gruppe, m_Bemerkung, &b.transport, &b.temperatur, &b.leistung,
                      static_cast<COLORREF>(m_Farbe), nummer, 0.0, 0.0, b.wtk[0], b.wtk[1], b.wtk[2], b.wtk[3], b.wtk[4],
                      b.wtk[5], b.wtk[6], b.wtk[7], b.wtk[8], b.wtk[9], aenderbar, m_Schraffur);
}

// Returns true when the name must not be used, after showing the reason and setting the focus. It
// tests m_Name, so DoDataExchange(true) has to run first.
bool CMATERIALHINZUFUEGEN::RefuseName(const CMaterialTable& table, const std::string* allowedName)
{
    const char* message = nullptr;
    if (m_Name.empty())
        message = "Kein Materialname definiert.";
    else if (materials::ContainsName(table, m_Name) && !(allowedName && *allowedName == m_Name))
        message = "Material mit diesem Namen existiert bereits.";
    if (!message)
        return false;
    materials::ShowMessage(Localised(message), "Tarnix", materials::MessageIcon::Warning);
    m_Controls.m_Focus = Name;
    return true;
}

// A refused entry returns before m_EndResult is set and before the table is touched.
void CMATERIALHINZUFUEGEN::OnOK()
{
    if (!DoDataExchange(true) || RefuseName(g_DatabaseMaterials, nullptr))
        return;
    AddTo(g_DatabaseMaterials, BuildMaterial(), 0, m_Controls.Get(Aenderbar).checked ? 1 : 0);
    m_EndResult = IDOK;
}

void CMATERIALAENDERN::OnInitDialog()
{
    DoDataExchange(false);
    SetCaption("MATERIALDATENBANK          *** AENDERN ***");
    m_Controls[Loeschen].enabled = true;
    InitFromValues();
}

// Replaces the entry by removing the old one and adding a new one. Both checks run before the
// removal, so a refused entry leaves the old material in the table.
void CMATERIALAENDERN::OnOK()
{
    if (!DoDataExchange(true) || RefuseName(g_DatabaseMaterials, &g_EditAlterName))
        return;
    const int old = materials::FindName(g_DatabaseMaterials, g_EditAlterName);
    // If the old name is no longer found, the material is simply added.
    if (old >= 0)
        g_DatabaseMaterials.RemoveAt(old);
    AddTo(g_DatabaseMaterials, BuildMaterial(), 0, m_Controls.Get(Aenderbar).checked ? 1 : 0);
    m_EndResult = IDOK;
}

// Deletes the entry that was opened, not one whose name happens to be typed in the field. The
// original texts are put back first, so the question is asked with the right material on screen.
void CMATERIALAENDERN::OnMaterialLoeschen()
{
    if (m_Controls[Name].text != m_NameHandedIn) {
        m_Controls[Name].text = m_NameHandedIn;
        m_Controls[Gruppe].text = m_GruppeHandedIn;
        m_Controls[Bemerkung].text = m_BemerkungHandedIn;
    }
    if (!materials::AskYesNo(Localised("Wollen Sie dieses Material wirklich loeschen ?"), "Hinweis",
                             materials::MessageIcon::Warning))
        return;
    const int i = materials::FindName(g_DatabaseMaterials, m_NameHandedIn);
    if (i >= 0)
        g_DatabaseMaterials.RemoveAt(i);
    m_EndResult = IDOK;
}

// Keeps only the pointer; the document must outlive the dialog, and the methods use it without a
// null check.
CPROJEKTMATERIALAENDERN::CPROJEKTMATERIALAENDERN(CKelDoc* doc, std::string name, std::string gruppe,
                                                 std::string bemerkung, const MATWERT* transport,
                                                 const MATWERT* temperatur, const MATWERT* leistung, COLORREF farbe,
                                                 const std::array<double, 10>& wtk, int aenderbar, int schraffur)
    : CMATERIALAENDERN(std::move(name), std::move(gruppe), std::move(bemerkung), transport, temperatur, leistung,
                       farbe, wtk, aenderbar, schraffur),
      m_pDoc(doc)
{
}

void CPROJEKTMATERIALAENDERN::OnInitDialog()
{
    CMATERIALAENDERN::OnInitDialog();
    // Set after the base call, which writes its own caption.
    SetCaption("MATERIALDATENBANK          *** PROJEKTMATERIAL  AENDERN ***");
    m_Controls[Aenderbar].enabled = false;
}

// Replaces the project entry like the database dialog, and also updates the fixed temperature in
// the grid, the fill list and the views.
void CPROJEKTMATERIALAENDERN::OnOK()
{
    if (!DoDataExchange(true) || RefuseName(g_ProjectMaterials, &g_EditAlterName))
        return;
    const int i = materials::FindName(g_ProjectMaterials, g_EditAlterName);
    bool hadFixed = false;
    double oldTemperature = 0.0;
    COLORREF oldColour = 0;
    int oldHatch = 0;
    if (i >= 0) {
        // The old values are copied out before RemoveAt, since the reference must not be used once
        // the entry is gone.
        const CMATERIAL& old = *g_ProjectMaterials.GetAt(i);
        hadFixed = old.m_Temperatur.m_Typ == 1;
        oldTemperature = old.m_Temperatur.m_Wert;
        oldColour = old.m_Farbe;
        oldHatch = old.m_Schraffur;
        g_ProjectMaterials.RemoveAt(i);
        // m_FuellArt is indexed like the material table, so the same index is removed from it; the
        // size test covers a shorter list.
        if (i < m_pDoc->m_FuellArt.GetSize())
            m_pDoc->m_FuellArt.RemoveIndexAt(i);
    }
    const Built b = BuildMaterial();
    // Cells are rewritten only when the temperature becomes fixed or its value changes. Raising it
    // from 20 to 25 sets every cell of this material to 25, while a mere rename leaves the cell
    // temperatures alone.
    if (b.temperatur.m_Typ == 1 && (!hadFixed || oldTemperature != b.temperatur.m_Wert)) {
        const int rows = m_pDoc->m_ZeilenKoord.GetZellenAnzahl();
        const int cols = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (g_CellMaterial[r][c] == g_EditNummer)
                    g_CellTemperature[r][c] = b.temperatur.m_Wert;
    }
    // The old number is used again, so cells holding g_EditNummer now refer to the changed
    // material. The Add below gives the new entry its place in m_FuellArt.
    AddTo(g_ProjectMaterials, b, g_EditNummer, 1);
    m_pDoc->m_FuellArt.Add(0);
    const bool colourChanged = static_cast<COLORREF>(m_Farbe) != oldColour;
    // Redraws only when the change is visible in the current display: the colour with g_useColours
    // 1, the hatch with 0.
    if ((colourChanged && g_useColours == 1) || (m_Schraffur != oldHatch && g_useColours == 0))
        m_pDoc->UpdateAllViews(nullptr, 1);
    m_EndResult = IDOK;
}

void CPROJEKTMATERIALAENDERN::OnMaterialLoeschen()
{
    // Checked before the question, because deleting a material still in the grid would leave cells
    // with a number that belongs to no entry.
    if (materials::GridUsesMaterial(*m_pDoc, g_EditNummer)) {
        materials::ShowMessage(Localised("Material wird in Projekt verwendet!"), "Tarnix",
                               materials::MessageIcon::Stop);
        return;
    }
    if (!materials::AskYesNo(Localised("Wollen Sie dieses Projekt-Material wirklich loeschen ?"), "Hinweis",
                             materials::MessageIcon::Warning))
        return;
    const int i = materials::FindName(g_ProjectMaterials, g_EditAlterName);
    // The number becomes free for another material. This happens only after the grid check and the
    // confirmation, so no cell still carries it.
    m_pDoc->m_FreieNummern.InsertIndexSortiert(g_EditNummer);
    if (i >= 0) {
        g_ProjectMaterials.RemoveAt(i);
        if (i < m_pDoc->m_FuellArt.GetSize())
            m_pDoc->m_FuellArt.RemoveIndexAt(i);
    }
    m_EndResult = IDOK;
}

// Shows a material without letting it be changed. The locking has to follow InitFromValues, which
// enables fields according to the material's types.
void CMATERIALINFO::OnInitDialog()
{
    DoDataExchange(false);
    SetCaption("MATERIALDATENBANK          *** INFO ***");
    m_Controls[Loeschen].enabled = false;
    InitFromValues();
    for (int id : {Gruppe, Name, Bemerkung, Widerstand, TempKonstantEdit, TempVariabelEdit, VolumenEdit, GesamtEdit,
                   Farbe, Schraffur})
        m_Controls[id].readOnly = true;
    for (int id : WtkEdit)
        m_Controls[id].readOnly = true;
    m_Controls.Enable({Aenderbar, FarbeButton, SchraffurButton, Automatisch, XRichtung, YRichtung, Lbh}, false);
    m_Controls.Enable(kKinds, false);
    m_Controls.Enable(kTemps, false);
    m_Controls.Enable(kPowers, false);
    // The direction radios mean something for kind 3 only; for the others the group is passed -1,
    // so that a gas angle of 1 or 2 does not appear as a direction.
    if (m_TransportTyp == 3) {
        const double direction = m_WTK[9];
        m_Controls.CheckRadio(kDirections, direction == 1.0 ? XRichtung : direction == 2.0 ? YRichtung : Automatisch);
    } else {
        m_Controls.CheckRadio(kDirections, -1);
    }
    if (g_moistureEdition) {
        // Repeated here because InitFromValues opens the humidity controls for kind 2.
        m_Controls.Enable({FeuchteKonstant, FeuchteVariabel, Feuchte}, false);
        if (m_TransportTyp != 2) {
            ShowNumber(Feuchte, "0.", 0.0);
            m_Controls.CheckRadio(kHumidity, FeuchteVariabel);
        }
    }
}

void CPROJEKTMATERIALINFO::OnInitDialog()
{
    CMATERIALINFO::OnInitDialog();
    SetCaption("MATERIALDATENBANK          *** PROJEKTMATERIAL INFO ***");
}
