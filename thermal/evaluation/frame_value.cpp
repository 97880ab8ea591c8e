// The frame value after the old DIN: its window's values, the calculation and the text report.

#include "thermal/evaluation/frame_value.h"

#include "platform/numbers.h"
#include "thermal/files/RahmenKWert.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/files/txtfile.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"

using platform::formatC;

// Starts from the shared values of the last accepted window. A surface resistance of 0 counts as
// not set and gets its default, so a 0 confirmed with OK comes back as 0.13 or 0.04 at the next
// opening.
CRAHMENKWERT::CRAHMENKWERT(CKelDoc* doc) : m_pDoc(doc) {
    for (int k = 0; k < 26; ++k) m_Werte[k] = g_RahmenKWertWerte[k];
    if (Wert(kRsi) == 0) Wert(kRsi) = 0.13;
    if (Wert(kRse) == 0) Wert(kRse) = 0.04;
}

// Finds the value slot by the control's position in kFelder, so kFelder and m_Werte must keep the
// same order. An id not in the list yields a shared dummy, and writing to it changes no field.
double& CRAHMENKWERT::Wert(int control) {
    for (int k = 0; k < 26; ++k)
        if (kFelder[k] == control) return m_Werte[k];
    static double none = 0.0;
    return none;
}

void CRAHMENKWERT::SchreibeFelder() {
    for (int k = 0; k < 26; ++k) m_Controls[kFelder[k]].text = formatC("%.15g", m_Werte[k]);
    m_Controls[kProjekt].text = m_Projekt;
}

void CRAHMENKWERT::OnInitDialog() {
    m_Controls.m_Caption = "Kr (alte DIN)";
    std::string name = m_pDoc ? m_pDoc->GetPathName() : std::string();
    // The folder is cut off before the extension, so a dot in a folder name does no harm:
    // "C:\v1.2\Profil.f2d" becomes "Profil".
    if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos) name = name.substr(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    m_Projekt = name;
    SchreibeFelder();
    // Runs after SchreibeFelder so that the three-decimal texts replace its long ones.
    for (int id : {kQR, kDTR, kLambdaR, kKR}) {
        m_Controls[id].text = formatC("%6.3f", Wert(id));
        m_Controls[id].readOnly = true;
    }
}

bool CRAHMENKWERT::DoDataExchange() {
    // All fields are read into a temporary array first; if one fails, m_Werte keeps its old state
    // as a whole.
    double neu[26];
    for (int k = 0; k < 26; ++k)
        if (!evaluation::LeseZahl(m_Controls, kFelder[k], neu[k])) return false;
    for (int k = 0; k < 26; ++k) m_Werte[k] = neu[k];
    m_Projekt = m_Controls.Get(kProjekt).text;
    return true;
}

bool CRAHMENKWERT::OnBerechnen() {
    if (!DoDataExchange()) return false;
    const double tLi = Wert(kTLi), tLa = Wert(kTLa);
    if (tLi < tLa) {
        evaluation::Meldung("Temperatur (innen) muß groeßer oder gleich Temperatur (aussen) sein!",
                            platform::MessageIcon::Error);
        m_Controls.m_Focus = kTLi;
        return false;
    }
    const double dTL = tLi - tLa;
    m_Controls[kDTL].text = formatC("%-.3f °C", dTL);
    // What the panel lets through is taken off the total, with 0.001 turning its length from mm to
    // m. Example: 10 W/m in total, Up 1.0, 200 mm and 30 K leave 10 - 6 = 4 W/m for the profile.
    const double qR = Wert(kQges) - Wert(kUp) * Wert(kLp) * dTL * 0.001;
    // Mean temperature weighted by length; unused sections may have length 0, and with no length
    // at all the mean is 0. Example: 20 mm at 15 °C and 30 mm at 10 °C give 600 / 50 = 12 °C.
    auto mittel = [&](int t1, int t2, int t3, int l1, int l2, int l3) {
        const double l = Wert(l1) + Wert(l2) + Wert(l3);
        return l > 0 ? (Wert(l1) * Wert(t1) + Wert(l2) * Wert(t2) + Wert(l3) * Wert(t3)) / l : 0.0;
    };
    const double tim = mittel(kTi1, kTi2, kTi3, kLi1, kLi2, kLi3);
    const double tam = mittel(kTa1, kTa2, kTa3, kLa1, kLa2, kLa3);
    if (tim < tam) {
        // the results stay as the window shows them
        evaluation::Meldung("Mittlere OberflAechentemperatur (innen) muß groeßer oder gleich mittlere "
                            "OberflAechentemperatur (aussen) sein!",
                            platform::MessageIcon::Error);
        m_Controls.m_Focus = kTi1;
        return false;
    }
    const double dTR = tim - tam, lR = Wert(kLR);
    Wert(kQR) = qR;
    Wert(kDTR) = dTR;
    // Resistance of the profile: 10 K over 80 mm at 4 W/m gives 0.8 / 4 = 0.2 m²K/W. When a factor
    // is zero the value from the field stays.
    if (dTR * lR != 0 && qR != 0) Wert(kLambdaR) = dTR * lR * 0.001 / qR;
    // The surface resistance shrinks as the developed length grows beyond the profile length: 80 /
    // 100 * 0.13 = 0.104. A developed length of 0 adds no resistance.
    const double ri = Wert(kAi) > 0 ? lR / Wert(kAi) * Wert(kRsi) : 0.0;
    const double ra = Wert(kAa) > 0 ? lR / Wert(kAa) * Wert(kRse) : 0.0;
    // Reciprocal of the three resistances in series: 0.104 + 0.04 + 0.2 = 0.344 gives about 2.907
    // W/m²K.
    if (ri + ra + Wert(kLambdaR) != 0) Wert(kKR) = 1.0 / (ri + ra + Wert(kLambdaR));
    SchreibeFelder();
    return true;
}

bool CRAHMENKWERT::OnExport(std::string pfad) {
    // Only the name part is searched for a dot, so a dot in a folder does not stop ".txt" from
    // being added.
    const std::string name = pfad.substr(pfad.find_last_of("\\/") == std::string::npos ? 0 : pfad.find_last_of("\\/") + 1);
    if (name.find('.') == std::string::npos) pfad += ".txt";
    // the fields first, so that a field that is no number leaves no empty report behind
    if (!DoDataExchange()) return false;
    CTxtFile f;
    if (!f.Open(pfad, CTxtFile::modeCreate | CTxtFile::modeWrite)) {
        evaluation::Meldung("Fehler beim speichern der Datei");
        return false;
    }
    auto v = [&](const char* label, int id, const char* unit) {
        // Narrowing to float limits the report to about seven significant digits.
        f.WriteValueLine(label, static_cast<float>(Wert(id)), unit);
    };
    f.WriteLine("Projekt: " + m_Projekt);
    v("Qges", kQges, " W/m");
    f.WriteSeparatorLine();
    f.WriteLine("Panel: ");
    v("u-value", kUp, " W/m²K");
    v("Temperatur (Luft innen)", kTLi, " °C");
    v("Temperatur (Luft außen)", kTLa, " °C");
    v("Laenge", kLp, " mm");
    f.WriteSeparatorLine();
    f.WriteLine("Profil: ");
    v("Temperatur1 (innen)", kTi1, " °C");
    v("Temperatur2 (innen)", kTi2, " °C");
    v("Temperatur3 (innen)", kTi3, " °C");
    v("Laenge1 (innen)", kLi1, " mm");
    v("Laenge2 (innen)", kLi2, " mm");
    v("Laenge3 (innen)", kLi3, " mm");
    v("Temperatur1 (außen)", kTa1, " °C");
    v("Temperatur2 (außen)", kTa2, " °C");
    v("Temperatur3 (außen)", kTa3, " °C");
    v("Laenge1 (außen)", kLa1, " mm");
    v("Laenge2 (außen)", kLa2, " mm");
    v("Laenge3 (außen)", kLa3, " mm");
    v("Laenge", kLR, " mm");
    v("Abwicklung (innen)", kAi, " mm");
    v("Widerstand (innen)", kRsi, " m²K/W");
    v("Abwicklung (außen)", kAa, " mm");
    v("Widerstand (außen)", kRse, " m²K/W");
    f.WriteSeparatorLine();
    f.WriteLine("Ergebnisse: ");
    // The results are taken from the fields and not recalculated here, so OnBerechnen must run
    // after an input changes for the report to match.
    v("Q(Profil)", kQR, "");
    v("delta T (Profil)", kDTR, "");
    v("1/Lambda", kLambdaR, "");
    v("u-value", kKR, "");
    f.WriteSeparatorLine();
    f.WriteSeparatorLine();
    f.Close();
    return true;
}

// This class writes the shared array here alone; closing the window another way keeps the former
// values for the next opening.
bool CRAHMENKWERT::OnOK() {
    if (!DoDataExchange()) return false;
    for (int k = 0; k < 26; ++k) g_RahmenKWertWerte[k] = m_Werte[k];
    return true;
}
