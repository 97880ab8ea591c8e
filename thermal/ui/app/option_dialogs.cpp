/*
 * Describes the small option dialogs as lists of fields and checks the values held in them. Each
 * list entry ties a control id and its text to the address of a data member, so the check reads
 * the members directly and needs no window. COptionDialog::OnOK() runs the range check over
 * Fields() and leaves a message in m_Fehler on failure; CDlgOptRnd adds a comparison of two
 * fields. Two free functions build such lists for dialogs passed in by reference.
 */
#include "thermal/ui/app/option_dialogs.h"

#include "platform/numbers.h"
#include "thermal/model/Localisation.h"

// Stops at the first field out of range, so `error` names one problem at a time; on success it is
// left as it was. Only Int and Double fields are checked, both limits included.
bool CheckFieldRanges(const std::vector<OptionField>& fields, std::string& error) {
    for (const OptionField& f : fields) {
        // A value the user can't see must not block OK.
        if (f.hidden) continue;
        if (f.kind == OptionField::Int) {
            // The kind decides the cast of the untyped pointer, so an Int entry must point to an
            // int and a Double entry to a double.
            const int v = *static_cast<int*>(f.member);
            if (v < f.min || v > f.max) {
                error = platform::formatC("Geben Sie eine ganze Zahl zwischen %d und %d ein.", static_cast<int>(f.min),
                                          static_cast<int>(f.max));
                return false;
            }
        } else if (f.kind == OptionField::Double) {
            const double v = *static_cast<double*>(f.member);
            // Written as a negated "inside" test so that NaN, for which every comparison is false,
            // is refused too.
            if (!(v >= f.min && v <= f.max)) {
                // %g drops trailing zeros and turns to exponents for large limits: 100 appears as
                // "100", 10000000 as "1e+07".
                error = "Geben Sie eine Zahl zwischen " + platform::formatC("%g", f.min) + " und " +
                        platform::formatC("%g", f.max) + " ein.";
                return false;
            }
        }
    }
    return true;
}

bool COptionDialog::OnOK() {
    // Removes the message of an earlier attempt, so that m_Fehler is empty after a successful
    // check.
    m_Fehler.clear();
    return CheckFieldRanges(Fields(), m_Fehler);
}

// The entries point into this object, so the list may be used only while the dialog exists.
std::vector<OptionField> CDialogAutosave::Fields() {
    return {{OptionField::Check, 552, "Autosave", &m_bAutosave},
            {OptionField::Int, 553, "Zeitinterval in sek.:", &m_nIntervall, 1, 10000}};
}

std::vector<OptionField> CDlgOptBMPSave::Fields() {
    return {{OptionField::Check, 554, "Speichern mit Bitmap", &m_bSaveBMP},
            {OptionField::Int, 555, "Stretchfaktor:", &m_nStretch, 1, 10},
            {OptionField::Check, 556, "BAK-Datei erzeugen", &m_bSaveBAK}};
}

std::vector<OptionField> CDlgOptRnd::Fields() {
    // With g_moistureEdition at 0 the pressure entry is marked hidden, which also takes it out of
    // the range check.
    return {{OptionField::Int, 558, "Maximum der Temperatur:", &m_nMax, -500, 500, "°C"},
            {OptionField::Int, 556, "Minimum der Temperatur:", &m_nMin, -500, 500, "°C"},
            {OptionField::Int, 559, "Maximaler Partialdruck:", &m_nMaxDruck, 0, 20000, "Pa", g_moistureEdition == 0}};
}

// The range check comes first, then the order of the limits. Equal values are refused as well:
// minimum 20 with maximum 20 fails, -10 with 20 passes.
bool CDlgOptRnd::OnOK() {
    if (!COptionDialog::OnOK()) return false;
    if (m_nMin >= m_nMax) {
        m_Fehler = TranslateCompound("Das Minimum der Temperatur muss kleiner als das Maximum sein.");
        return false;
    }
    return true;
}

std::vector<OptionField> CDlgStapelAuswahl::Fields() {
    // In the DXF entry the zeros and the null unit only fill the places before the last value,
    // which marks the field as hidden.
    return {{OptionField::Check, 585, "mit BMP speichern", &m_bMitBmp},
            {OptionField::Check, 586, "mit DXF- speichern", &m_bMitDxf, 0, 0, nullptr, true},
            {OptionField::Check, 588, "globale Datenbank verwenden", &m_bGlobaleDatenbank},
            {OptionField::Check, 587, "alle Projekte zuruecksetzen", &m_bZuruecksetzen},
            {OptionField::Check, 584, "mit Text speichern", &m_bMitText},
            {OptionField::Check, 589, "Seriendruck", &m_bSeriendruck},
            {OptionField::Check, 616, "alle Projekte mit Zufallszahlen zuruecksetzten", &m_bZufallszahlen},
            {OptionField::Check, 590, "man. Beschriftung", &m_bBeschriftung},
            {OptionField::Check, 620, "automatisch smart splitten (n = 50)", &m_bSmartSplitten},
            {OptionField::Check, 591, "Isothermendarstellung fuer alle Projekte gleich", &m_bIsothermenGleich}};
}

std::vector<OptionField> CMASSTABSFAKTORSETZEN::Fields() {
    // The number counts hundredths of a millimetre, so 25 stands for 0.25 mm.
    return {{OptionField::Int, 228, "neuer Faktor  :", &m_nFaktor, 1, 10000, "1/100 mm"}};
}

// The entry points into `d`, which must outlive the returned list. The captions of the group share
// one string, separated by "|".
std::vector<OptionField> PrjCopyFields(CDlgPrjCopy& d) {
    // one radio group: 0 = 559 "in die Zwischenablage", 1 = 558 "in eine Datei"
    return {{OptionField::Radio, 559, "in die Zwischenablage|in eine Datei", &d.m_Auswahl}};
}

std::vector<OptionField> KonvertierungFields(CDlgKonvertierungW2dF2d& d) {
    return {{OptionField::Double, 600, "Relative Feuchte innen", &d.m_FeuchteInnen, 0, 100, "%"},
            {OptionField::Double, 599, "Relative Feuchte aussen", &d.m_FeuchteAussen, 0, 100, "%"},
            {OptionField::Double, 601, "Mue (feucht / trocken)", &d.m_Mue, 1, 10000000}};
}
