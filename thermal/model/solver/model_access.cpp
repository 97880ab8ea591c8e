/*
 * Connects the solver to the project's material table, the German string table and the host
 * services. MaterialLookup takes a snapshot of the material records that per-cell queries then
 * read by number. Callers fetch a text here first and hand the finished string to a box function,
 * which passes it on without translating it.
 */
#include "thermal/model/solver/model_access.h"

#include <map>

#include "platform/host_services.h"

namespace solver {

const CMATERIAL* ProjectMaterial(int index) {
    return g_ProjectMaterials.GetAt(index);
}

// The records are kept as plain pointers into the project table, so after that table changes Build
// must run again before the next lookup.
void MaterialLookup::Build() {
    m_index.assign(kMaxMaterialNummer + 2, -1);
    m_records.clear();
    for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k) {
        const CMATERIAL* m = g_ProjectMaterials.GetAt(k);
        m_records.push_back(m);
        // The shift by one makes room for material number -1 in slot 0; number 5 goes to slot 6. A
        // number outside the slots gets no index and is later reported as not found.
        const int slot = m->m_Nummer + 1;
        if (slot >= 0 && slot < static_cast<int>(m_index.size()) && m_index[slot] < 0) m_index[slot] = k;
    }
}

namespace {

// The string-table entries of the calculation.
const std::map<int, const char*>& StringTable() {
    // Built on the first call. Two literals are split after the UTF-8 bytes of an umlaut because
    // the letters that follow are hex digits and would be read as part of the escape.
    static const std::map<int, const char*> table = {
        {10, "Alle Zellen werden zurueckgesetzt."},
        {11, "Kein Objekt-Querschnitt definiert !"},
        {12, "Zelle (%d,%-d) ist mit keinem Material gefuellt!"},
        {48, "*** BERECHNUNG IST BEENDET (%3d. Lauf) ***"},
        {49, "*** %3d. LAUF ***"},
        {73, "Protokolldatei  Hohlraum EN"},
        {74, "Datum   :"},
        {75, "Uhrzeit :"},
        {76, "10077 HOHLRAUM "},
        {77, "673   HOHLRAUM "},
        {78, "Protokolldatei  Koppeln"},
        {79, "MATERIAL :"},
        {80, "Nr\tName"},
        {81, "\n\tKOPPELN :"},
        {82, "\tZelle  \t      Breite\t  Hoehe\t   Nr\t  Ux\t  Uy\t  T\t  Q\n"},
        {83, "\t(Sp,Ze)\t      (mm)  \t  (mm) \t\t    (W/mK)\t  (C)\t  (W)\n"},
        {113, "Fehler beim Koppeln der Zellen des Projektes!"},
        {114, "Fehler beim Koppeln in Zelle(%i,%i)\nWTKx = %f, dy = %f"},
        {115, "Fehler beim Koppeln in Zelle(%i,%i)\nWTKy = %f, dx = %f"},
        {116,
         "Fehlerhafte Eingabe, Projekt kann nicht berechnet werden!!!\nBitte ueberpruefen sie ihr Projekt."},
        {152, "Projekt besitzt noch keinen Dateinamen. Bitte speichern Sie zuerst das Projekt."},
        {153, "Ergebnis OK"},
        {154, "Projekt sollte \xC3\xBC"
              "berpr\xC3\xBC"
              "ft werden"},
        {155,
         "Die verwendeten Materialien und klimatischen Randbedingungen entsprechen den Vorgaben aus DIN EN "
         "ISO 10077-2:2003-12, Anhang A, Tab. A.1."},
        {156, "Fehlende Temperaturdifferenz! Berechnung nicht m\xC3\xB6glich."},
        {158, "Lambda muss > 0 sein!"},
        {159, "Mue muss > 0 sein!"},
    };
    return table;
}

} // namespace

std::string Text(int id) {
    const auto& t = StringTable();
    const auto it = t.find(id);
    // An id without an entry yields an empty string and no error.
    return it == t.end() ? std::string() : TranslateFormat(it->second);
}

std::string TextOf(const std::string& german) {
    return TranslateFormat(german);
}

void MessageOk(const std::string& text) {
    platform::hostServices().messageBox(text, "", platform::MessageButtons::Ok);
}

void MessageWarning(const std::string& text) {
    platform::hostServices().messageBox(text, "", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Warning);
}

bool MessageOkCancel(const std::string& text) {
    return platform::hostServices().messageBox(text, "", platform::MessageButtons::OkCancel,
                                               platform::MessageIcon::Warning) == platform::MessageAnswer::Ok;
}

void Beep() {
    platform::hostServices().beep(platform::MessageIcon::None);
}

void PumpOneMessage() {
    platform::hostServices().pumpMessages();
}

void UpdateAllViews(CKelDoc* doc, int hint) {
    if (doc) doc->UpdateAllViews(nullptr, hint);
}

} // namespace solver
