/*
 * Runs the option dialogs and carries their values between the globals or the document and the
 * dialog members. The usual path copies the current values in, shows the dialog, validates where
 * there are limits, compares and writes back, so a cancel discards the entries. Where a command
 * reports changes to the document, the comparison has to come before the write. Print patterns are
 * the exception: they are kept per material in a list of the document and edited by name.
 */
#include "thermal/ui/dialogs/option_dialogs.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/host_services.h"
#include "platform/numbers.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/ModelErrors.h"
#include "thermal/model/Options.h"

namespace {
constexpr const char* kReserved[] = {"**** ND ****", "****ADIABAT****"};

// Materials with these two names keep their print pattern; SetMuster refuses them.
bool Reserved(const std::string& name) {
    return name == kReserved[0] || name == kReserved[1];
}

void Warn(const std::string& text) {
    platform::hostServices().messageBox(text, "", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Warning);
}

// Shows the dialog until Validate accepts it or it is cancelled; true for an accepted OK.
template <typename Dialog> bool RunValidated(Dialog& d) {
    for (;;) {
        // The same object is shown again after a warning, so the members keep the rejected entries
        // for correction.
        if (d.DoModal() != IDOK) return false;
        const std::string error = d.Validate();
        if (error.empty()) return true;
        Warn(error);
    }
}

std::string CheckInt(int v, int lo, int hi) {
    return v < lo || v > hi ? IntegerRangeMessage(lo, hi) : std::string();
}
// The argument order decides which message appears when several fields are wrong. All checks have
// already run by then, so each must cope with any field value.
std::string First(std::initializer_list<std::string> errors) {
    for (const std::string& e : errors)
        if (!e.empty()) return e;
    return {};
}
} // namespace

std::string IntegerRangeMessage(int lo, int hi) {
    return platform::formatC("Please enter an integer between %d and %d.", lo, hi);
}

// ---- print options ----

void CDRUCKOPTIONEN::OnHScroll(int position) {
    // The slider counts tenths: position 15 gives a factor of 1.5.
    m_Faktor = position * 0.1;
}

std::string CDRUCKOPTIONEN::FaktorText() const {
    return platform::formatC("%.1f", m_Faktor);
}

void RunDruckoptionen(CKelDoc& doc) {
    CDRUCKOPTIONEN d(g_showMaterialFields, g_showNoFields);
    d.m_Bearbeiter = g_Drucken_bearbeiter;
    d.m_Dateiname = g_Drucken_datei;
    d.m_Datum = g_Drucken_datum;
    d.m_Masstab = g_Drucken_masstab;
    d.m_Materialien = g_Drucken_materialien;
    d.m_Skala = g_Drucken_skala;
    d.m_Zeit = g_Drucken_zeit;
    d.m_Gitter = g_Drucken_gitter;
    d.m_LegendeLinks = g_Drucken_legende_links;
    d.m_LegendeOben = g_Drucken_legende_oben;
    d.m_ProjektLinks = g_Drucken_projekt_links;
    d.m_ProjektOben = g_Drucken_projekt_oben;
    d.m_Info = g_Drucken_info;
    d.m_Fuss = g_Drucken_fuss;
    d.m_Mass1zu1 = g_Drucken_mass1zu1;
    d.m_Faktor = doc.m_PrintFaktor;
    if (d.DoModal() != IDOK) return;
    // 1:1 can be left in the dialog but not chosen there.
    const int mass1zu1 = g_Drucken_mass1zu1 ? (d.m_Mass1zu1 ? 1 : 0) : 0;
    // Has to be evaluated before the assignments below, which would make both sides equal. The
    // four positions are compared after the cast to 16 bits, that is, as they will be stored, and
    // 1:1 by its adjusted value.
    const bool changed = g_Drucken_bearbeiter != d.m_Bearbeiter || g_Drucken_datei != d.m_Dateiname ||
                         g_Drucken_datum != d.m_Datum || g_Drucken_masstab != d.m_Masstab ||
                         g_Drucken_materialien != d.m_Materialien || g_Drucken_skala != d.m_Skala ||
                         g_Drucken_zeit != d.m_Zeit || g_Drucken_gitter != d.m_Gitter ||
                         g_Drucken_legende_links != static_cast<int16_t>(d.m_LegendeLinks) ||
                         g_Drucken_legende_oben != static_cast<int16_t>(d.m_LegendeOben) ||
                         g_Drucken_projekt_links != static_cast<int16_t>(d.m_ProjektLinks) ||
                         g_Drucken_projekt_oben != static_cast<int16_t>(d.m_ProjektOben) ||
                         g_Drucken_info != d.m_Info || g_Drucken_fuss != d.m_Fuss ||
                         g_Drucken_mass1zu1 != mass1zu1 || doc.m_PrintFaktor != d.m_Faktor;
    g_Drucken_bearbeiter = d.m_Bearbeiter;
    g_Drucken_datei = d.m_Dateiname;
    g_Drucken_datum = d.m_Datum;
    g_Drucken_masstab = d.m_Masstab;
    g_Drucken_materialien = d.m_Materialien;
    g_Drucken_skala = d.m_Skala;
    g_Drucken_zeit = d.m_Zeit;
    g_Drucken_gitter = d.m_Gitter;
    g_Drucken_legende_links = static_cast<int16_t>(d.m_LegendeLinks);
    g_Drucken_legende_oben = static_cast<int16_t>(d.m_LegendeOben);
    g_Drucken_projekt_links = static_cast<int16_t>(d.m_ProjektLinks);
    g_Drucken_projekt_oben = static_cast<int16_t>(d.m_ProjektOben);
    g_Drucken_info = d.m_Info;
    g_Drucken_fuss = d.m_Fuss;
    g_Drucken_mass1zu1 = mass1zu1;
    doc.m_PrintFaktor = d.m_Faktor;
    if (changed) doc.SetModifiedFlag();
}

// ---- pens ----

std::string CLINIENBREITE::Validate() const {
    // The main width must be at least 1, while the widths A, B and C may be 0.
    return First({CheckInt(m_Breite, 1, 10), CheckInt(m_BreiteA, 0, 10), CheckInt(m_BreiteB, 0, 10),
                  CheckInt(m_BreiteC, 0, 10)});
}

std::string CLINIENBREITE_FEUCHTE::Validate() const {
    auto percent = [](double v) {
        return v < 0 || v > 100 ? std::string("Please enter a number between 0 and 100.") : std::string();
    };
    return First({CheckInt(m_BreiteA, 0, 10), CheckInt(m_BreiteB, 0, 10), CheckInt(m_BreiteC, 0, 10),
                  CheckInt(m_Breite, 1, 10), CheckInt(m_DruckA, 0, 3000), CheckInt(m_DruckB, 0, 3000),
                  CheckInt(m_DruckC, 0, 3000), percent(m_ProzentA), percent(m_ProzentB), percent(m_ProzentC),
                  CheckInt(m_BreiteRel, 1, 10), CheckInt(m_BreiteRelA, 0, 10), CheckInt(m_BreiteRelB, 0, 10),
                  CheckInt(m_BreiteRelC, 0, 10)});
}

void RunLinienbreiteIsothermen(CKelDoc& doc) {
    CLINIENBREITE d;
    // Entry i of g and entry i of m must name the same setting, as the loops pair them by position
    // alone. A new setting needs a place in both tables and a larger count in the loops.
    int* g[7] = {&g_breite_iso, &g_breite_isoA, &g_breite_isoB, &g_breite_isoC,
                 &g_temp_isoA,  &g_temp_isoB,   &g_temp_isoC};
    int* m[7] = {&d.m_Breite, &d.m_BreiteA, &d.m_BreiteB, &d.m_BreiteC, &d.m_TempA, &d.m_TempB, &d.m_TempC};
    for (int i = 0; i < 7; ++i)
        *m[i] = *g[i];
    if (!RunValidated(d)) return;
    bool changed = false;
    for (int i = 0; i < 7; ++i) {
        // Collects over all entries, so one difference is enough; each value is compared just
        // before it is overwritten.
        changed |= *g[i] != *m[i];
        *g[i] = *m[i];
    }
    if (changed) doc.SetModifiedFlag();
    // Redraws after every accepted OK, changed or not, provided the isotherms are displayed.
    if (g_showIsotherms) doc.UpdateAllViews(nullptr, 1);
}

void RunLinienbreiteIsobaren(CKelDoc& doc) {
    CLINIENBREITE_FEUCHTE d;
    // The order differs from the isotherm tables: the main width comes after A, B and C here, in
    // both arrays.
    int* g[11] = {&g_breite_isobarenA, &g_breite_isobarenB, &g_breite_isobarenC, &g_breite_isobaren,
                  &g_druck_isobarenA,  &g_druck_isobarenB,  &g_druck_isobarenC,  &g_breite_reliso,
                  &g_breite_relisoA,   &g_breite_relisoB,   &g_breite_relisoC};
    int* m[11] = {&d.m_BreiteA, &d.m_BreiteB,   &d.m_BreiteC,    &d.m_Breite,     &d.m_DruckA,    &d.m_DruckB,
                  &d.m_DruckC,  &d.m_BreiteRel, &d.m_BreiteRelA, &d.m_BreiteRelB, &d.m_BreiteRelC};
    // The percentages have their own tables because the globals are int and the members double.
    int* gp[3] = {&g_prozent_relisoA, &g_prozent_relisoB, &g_prozent_relisoC};
    double* mp[3] = {&d.m_ProzentA, &d.m_ProzentB, &d.m_ProzentC};
    for (int i = 0; i < 11; ++i)
        *m[i] = *g[i];
    for (int i = 0; i < 3; ++i)
        *mp[i] = *gp[i];
    if (!RunValidated(d)) return;
    bool changed = false;
    for (int i = 0; i < 11; ++i) {
        changed |= *g[i] != *m[i];
        *g[i] = *m[i];
    }
    for (int i = 0; i < 3; ++i) {
        // Cuts off the decimals before comparing: 45.7 over a stored 45 becomes 45 and does not
        // count as a change.
        const int v = static_cast<int>(*mp[i]);
        changed |= *gp[i] != v;
        *gp[i] = v;
    }
    if (changed) doc.SetModifiedFlag();
    if (g_showIsobars || g_showHumidityIsolines) doc.UpdateAllViews(nullptr, 1);
}

// ---- print patterns ----

int CFARBSCHRAFFDEF::GetMuster(const std::string& name) const {
    // The position in the material table is also the position in m_FuellArt; the first material of
    // that name wins, and -1 means there is none.
    for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k)
        if (g_ProjectMaterials.GetMaterialName(k) == name) return m_pDoc->m_FuellArt.GetIndexAt(k);
    return -1;
}

bool CFARBSCHRAFFDEF::SetMuster(const std::string& name, int muster) {
    // Valid patterns are 0 to 3; anything else is refused before the list is touched.
    if (Reserved(name) || muster < 0 || muster > 3) return false;
    for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k) {
        if (g_ProjectMaterials.GetMaterialName(k) != name) continue;
        CIndexList& list = m_pDoc->m_FuellArt;
        // The list runs parallel to the material table; fill what a short one lacks with "colour".
        if (list.GetSize() <= k) {
            std::vector<uint16_t> v = list.Values();
            // Only ever lengthens, since the size is at most k and k lies below the material
            // count. With 2 entries, 5 materials and k = 3, the list becomes 5 long with zeros at
            // 2 to 4.
            v.resize(static_cast<std::size_t>(g_ProjectMaterials.GetSize()), 0);
            list.RemoveAll();
            for (uint16_t x : v)
                list.Add(x);
        }
        // The entry at k exists by now. An unchanged pattern leaves the document unmodified but
        // still returns true, because the material was found.
        if (list.GetIndexAt(k) != muster) {
            std::vector<uint16_t> v = list.Values();
            v[static_cast<std::size_t>(k)] = static_cast<uint16_t>(muster);
            // The list is emptied and refilled from the copy in the same order, so every other
            // material keeps its pattern.
            list.RemoveAll();
            for (uint16_t x : v)
                list.Add(x);
            m_pDoc->SetModifiedFlag();
        }
        return true;
    }
    return false;
}

void CFARBSCHRAFFDEF::SetAlle(int muster) {
    // Goes through SetMuster for each name, so reserved materials are skipped and an invalid
    // pattern changes nothing.
    for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k)
        SetMuster(g_ProjectMaterials.GetMaterialName(k), muster);
}

// ---- colours ----

namespace {
// Fixes the meaning of each index for m_Farben and for the defaults in OnVoreinstellung;
// reordering it means reordering those defaults as well. Valid k is 0 to 9 and is not checked
// here.
COLORREF* Globals(int k) {
    static COLORREF* const g[10] = {&g_Farbe_isothermen,         &g_Farbe_umrandung,      &g_Farbe_selzellen,
                                    &g_Farbe_cadlinien,          &g_Farbe_matnamen,       &g_Farbe_tempfelder,
                                    &g_Farbe_isothermenbemassen, &g_Farbe_gitterbemassen, &g_Farbe_lineal,
                                    &g_Farbe_zoomfenster};
    return g[k];
}
} // namespace

CFARBEN::CFARBEN() : CModelDialog(130) {
    // The dialog works on copies; the globals change only in OnOK.
    for (int k = 0; k < 10; ++k)
        m_Farben[k] = *Globals(k);
    m_SchemaTemp = g_Farbe_temperaturfelder;
    m_SchemaStrom = g_Farbe_waermestromfelder;
}

void CFARBEN::OnVoreinstellung() {
    // In COLORREF order the low byte is red: 0x0000FF at index 2 makes the selected cells red, and
    // 0xFF0000 at index 6 is blue. Both colour schemes return to 0.
    static constexpr COLORREF kDefaults[10] = {0x000000, 0x000000, 0x0000FF, 0x0000FF, 0x0000FF,
                                               0x000000, 0xFF0000, 0xFF0000, 0xB4FFFF, 0x000000};
    for (int k = 0; k < 10; ++k)
        m_Farben[k] = kDefaults[k];
    m_SchemaTemp = m_SchemaStrom = 0;
}

void CFARBEN::OnOK() {
    for (int k = 0; k < 10; ++k)
        *Globals(k) = m_Farben[k];
    g_Farbe_temperaturfelder = static_cast<int16_t>(m_SchemaTemp);
    g_Farbe_waermestromfelder = static_cast<int16_t>(m_SchemaStrom);
}

// ---- fonts ----

void SetTextFont(CKelDoc& doc, int i, const LOGFONT& f) {
    // An index outside the text list goes to ThrowInvalidArg before the list is read.
    if (i < 0 || i >= doc.m_Texte.GetSize()) ThrowInvalidArg("SetTextFont");
    doc.m_Texte.GetAt(i)->SetFont(f.lfHeight, f.lfWidth, f.lfFaceName, f.lfEscapement, f.lfOrientation,
                                  f.lfWeight, f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet,
                                  f.lfOutPrecision, f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily);
}

void OnSchriftartAusdruck(CKelDoc& doc, const FontChooser& choose) {
    // The first use creates a default font so that the chooser has something to start from. It
    // stays in the document even after a cancel.
    if (!doc.m_pLogFontDrucken)
        doc.m_pLogFontDrucken = std::make_unique<LOGFONT>(DefaultLogFont("Times New Roman"));
    // The chooser edits a copy, so a cancel leaves the stored font as it was.
    LOGFONT f = *doc.m_pLogFontDrucken;
    if (!choose(f)) return;
    // Compares the whole structure byte by byte, and must do so before the copy below makes both
    // equal.
    if (std::memcmp(&f, doc.m_pLogFontDrucken.get(), sizeof f) != 0) doc.SetModifiedFlag();
    *doc.m_pLogFontDrucken = f;
}

void OnSchriftartBeschriftung(CKelDoc& doc, const FontChooser& choose) {
    if (!doc.m_pLogFontBeschriftung)
        doc.m_pLogFontBeschriftung = std::make_unique<LOGFONT>(DefaultLogFont("Arial"));
    LOGFONT f = *doc.m_pLogFontBeschriftung;
    if (!choose(f)) return; // Cancel keeps the labels' own fonts
    *doc.m_pLogFontBeschriftung = f;
    // Every existing text takes the new font, replacing individual ones. This is why the document
    // is marked modified and redrawn without comparing fonts first.
    for (int i = 0; i < doc.m_Texte.GetSize(); ++i)
        SetTextFont(doc, i, f);
    doc.SetModifiedFlag();
    doc.UpdateAllViews(nullptr, 1);
}

// ---- colours command ----

bool RunFarbenAendern() {
    CFARBEN d;
    // The result tells the caller whether the colour globals were written; no document is marked
    // and no view redrawn here.
    if (d.DoModal() != IDOK) return false;
    d.OnOK();
    return true;
}

// ---- value ranges ----

std::string CheckWertebereich(bool dialog134, bool hasStep, double min, double max, double step) {
    // Comes first because comparisons with NaN are false, so the checks below would let it pass.
    // The step is looked at only if the dialog has one.
    if (!std::isfinite(min) || !std::isfinite(max) || (hasStep && !std::isfinite(step)))
        return "Please enter a number.";
    if (hasStep) {
        // Compared in single precision, so an entered 0.01 equals the lower limit instead of
        // falling just beside it.
        if (dialog134 && (static_cast<float>(step) < 0.01f || static_cast<float>(step) > 100.0f))
            return "Please enter a number between 0.01 and 100.";
        if (step <= 0.0) return TranslateCompound("Die Schrittweite muss groesser als 0 sein");
        // With a step, equal limits are allowed: 20 to 20 passes here, but is refused below where
        // there is no step.
        if (min > max) return TranslateCompound("'max' muß groeßer oder gleich 'min' sein");
        return {};
    }
    if (min >= max) return TranslateCompound("'max' muß groeßer als 'min' sein");
    return {};
}

// ---- the document's command handlers ----

void CKelDoc::OnDruckOptionen() {
    // The command handlers only pass the document on; the Run functions above do the comparing,
    // storing and any redraw.
    RunDruckoptionen(*this);
}

void CKelDoc::OnLinienbreiteIsothermen() {
    RunLinienbreiteIsothermen(*this);
}

void CKelDoc::OnLinienbreiteIsobaren() {
    RunLinienbreiteIsobaren(*this);
}
