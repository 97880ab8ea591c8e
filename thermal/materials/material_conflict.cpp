/*
 * Shows two materials side by side, the project's on the left and the inserted one on the right,
 * and records whether the first is kept or the second taken over under a new name. OnInitDialog
 * fills the controls and preselects keeping; the two radio handlers then change control states
 * only. The choice and the new name reach m_Auswahl and m_NeuerName when OnOK runs
 * DoDataExchange(true), and m_EndResult becomes IDOK only after the name checks pass. The project
 * material list is only read here, never changed.
 */
#include "platform/codepage.h"
#include "thermal/materials/material_conflict.h"

#include "thermal/materials/material_access.h"
#include "thermal/materials/material_messages.h"

#include "thermal/model/ModelErrors.h"

#include "platform/numbers.h"

// Position decides the row: OnInitDialog writes entries 0 to 5 by fixed index and entry 6 + k for
// the k-th WTK value, so reordering ids here puts values beside the wrong label.
const std::array<int, 16> CMATINKOMPATIBEL::kLeft = {398, 400, 402, 403, 404, 405, 406, 407,
                                                     408, 409, 418, 420, 422, 424, 426, 428};
const std::array<int, 16> CMATINKOMPATIBEL::kRight = {399, 401, 410, 411, 412, 413, 414, 415,
                                                      416, 417, 419, 421, 423, 425, 427, 430};
// Entry k labels the row of kLeft[6 + k] and kRight[6 + k], so 429 belongs to 406 and 414. The run
// skips 430 because that id is the last value control in kRight.
const std::array<int, 10> CMATINKOMPATIBEL::kRowLabels = {429, 431, 432, 433, 434, 435, 436, 437, 438, 439};

namespace {

std::string suffix(short typ)
{
    switch (typ) {
    case 1: return "  (L)";
    case 2: return "  (R)";
    case 3: return "  (EN 10077)";
    case 4: return "  (EN 673)";
    case 5: return "  (User def.)";
    default: return "";
    }
}

// Pads to at least nine characters, so 0.035 gets four leading blanks and the column lines up.
std::string num(double v) { return platform::formatC("%9.3f", v); }

} // namespace

// The three MATWERT pointers are stored, not copied. They must be non-null and stay valid until
// OnInitDialog has read through them.
CMATINKOMPATIBEL::CMATINKOMPATIBEL(int projektIndex, std::string name, std::string gruppe, std::string bemerkung,
                                   const MATWERT* transport, const MATWERT* temperatur, const MATWERT* leistung,
                                   const std::array<double, 10>& wtk)
    : CModelDialog(193), m_ProjektIndex(projektIndex), m_Name(std::move(name)), m_Gruppe(std::move(gruppe)),
      m_Bemerkung(std::move(bemerkung)), m_pTransport(transport), m_pTemperatur(temperatur), m_pLeistung(leistung),
      m_WTK(wtk)
{
}

void CMATINKOMPATIBEL::OnInitDialog()
{
    m_Controls.m_Caption = materials::Localised("Objekt einfuegen - Materialien inkompatibel");
    DoDataExchange(false);
    m_Controls.CheckRadio({kBeibehalten, kUebernehmen}, kBeibehalten);
    m_Controls[kNeuerName].enabled = false;

    // The index is checked here rather than in the constructor, before any value control is
    // filled.
    const CMATERIAL* p = g_ProjectMaterials.GetAt(m_ProjektIndex);
    if (!p)
        throw CInvalidArgException("project material index");
    auto fill = [this](const std::array<int, 16>& ids, const std::string& name, const std::string& gruppe,
                       const std::string& bemerkung, const MATWERT& t, const MATWERT& temp, const MATWERT& power,
                       const std::array<double, 10>& wtk) {
        m_Controls[ids[0]].text = name;
        m_Controls[ids[1]].text = gruppe;
        m_Controls[ids[2]].text = bemerkung;
        m_Controls[ids[3]].text = num(t.m_Wert) + suffix(t.m_Typ);
        m_Controls[ids[4]].text = num(temp.m_Wert);
        m_Controls[ids[5]].text = num(power.m_Wert);
        for (std::size_t k = 0; k < 10; ++k)
            m_Controls[ids[6 + k]].text = num(wtk[k]);
    };
    fill(kLeft, p->m_Name, p->m_Gruppe, p->m_Bemerkung, p->m_Waermetransport, p->m_Temperatur, p->m_Waermeleistung,
         materials::WtkArray(*p));
    fill(kRight, m_Name, m_Gruppe, m_Bemerkung, *m_pTransport, *m_pTemperatur, *m_pLeistung, m_WTK);

    struct Label {
        const char* text;
        bool localised;
    };
    static const Label solid[10] = {{"Leitf. (0°C)", true}, {"dL/dT", false},      {"Dichte (0°C)", true},
                                    {"", false},             {"Kapazitaet", true}, {"Mue trock.", true},
                                    {"Mue feucht", true},    {"Emiss", true},      {"", false},
                                    {"", false}};
    static const Label gas[10] = {{"Leitf. (0°C)", true}, {"dL/dT", false},        {"Dichte (0°C)", true},
                                  {"dD/dT", false},       {"Kapazitaet", true},   {"Viskos (0°C)", true},
                                  {"dV/dT", false},       {"", false},            {"", false},
                                  {"Winkel", true}};
    static const Label user[10] = {{"2  mm", false},  {"4  mm", false},  {"6  mm", false},  {"8  mm", false},
                                   {"10 mm", false}, {"12 mm", false}, {"15 mm", false}, {"20 mm", false},
                                   {"30 mm", false}, {"40 mm", false}};
    // The inserted material's transport type picks the row labels for both columns. Types without
    // a table, such as 2 and 3, leave all ten labels blank.
    const Label* labels = m_pTransport->m_Typ == 1   ? solid
                          : m_pTransport->m_Typ == 4 ? gas
                          : m_pTransport->m_Typ == 5 ? user
                                                     : nullptr;
    for (std::size_t k = 0; k < 10; ++k) {
        std::string text;
        // Testing the first character keeps empty labels away from Localised.
        if (labels && *labels[k].text)
            text = labels[k].localised ? materials::Localised(labels[k].text) : labels[k].text;
        m_Controls[kRowLabels[k]].text = text;
    }
}

// With save false the stored name goes into the field; with save true the field and radio state go
// into the members. A name that is too long returns false before either member is touched.
bool CMATINKOMPATIBEL::DoDataExchange(bool save)
{
    if (!save) {
        m_Controls[kNeuerName].text = m_NeuerName;
        return true;
    }
    if (platform::utf8Width(m_Controls[kNeuerName].text) > 31) {
        materials::ShowMessage("Please enter no more than 31 characters.", "Tarnix", materials::MessageIcon::Warning);
        m_Controls.m_Focus = kNeuerName;
        return false;
    }
    m_NeuerName = m_Controls[kNeuerName].text;
    const int radio = m_Controls.CheckedRadio({kBeibehalten, kUebernehmen});
    m_Auswahl = radio == kBeibehalten ? 0 : radio == kUebernehmen ? 1 : -1;
    return true;
}

void CMATINKOMPATIBEL::OnBeibehalten()
{
    m_Controls.CheckRadio({kBeibehalten, kUebernehmen}, kBeibehalten);
    m_Controls[kNeuerName].enabled = false;
    // The single blank matters: OnOK rejects an empty name whichever radio button is set, and a
    // blank passes that test.
    m_Controls[kNeuerName].text = " ";
}

void CMATINKOMPATIBEL::OnUebernehmen()
{
    m_Controls.CheckRadio({kBeibehalten, kUebernehmen}, kUebernehmen);
    m_Controls[kNeuerName].enabled = true;
    // The prefix makes the suggestion differ from the inserted name, and it counts towards the
    // limit of 31: a name 29 wide gives 32 and has to be shortened before OK is accepted.
    m_Controls[kNeuerName].text = "???" + m_Name;
    m_Controls.m_Focus = kNeuerName;
}

void CMATINKOMPATIBEL::OnOK()
{
    if (!DoDataExchange(true))
        return;
    // Both checks run for either choice. The first failure is reported, puts the focus on the name
    // field and leaves m_EndResult as it was, so the dialog stays open.
    const char* message = nullptr;
    if (m_NeuerName.empty())
        message = "Kein Materialname definiert.";
    else if (materials::ContainsName(g_ProjectMaterials, m_NeuerName))
        message = "Material mit diesem Namen existiert bereits.";
    if (message) {
        materials::ShowMessage(materials::Localised(message), "Tarnix", materials::MessageIcon::Warning);
        m_Controls.m_Focus = kNeuerName;
        return;
    }
    m_EndResult = IDOK;
}
