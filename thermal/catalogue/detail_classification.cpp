// The catalogue classification dialog: reading the catalogue and the cascade of its levels.
#include "thermal/catalogue/detail_classification.h"

#include <algorithm>

#include "platform/host_services.h"
#include "thermal/model/Constants.h"

namespace {

constexpr std::array<const char*, CEditorZKW_Art::kEbenen> kLabels = {
    "Konstruktionsprinzip", "Wärmebrückentyp", "Bauteil 1", "Bauteil 2", "Bauteil 3", "Bauteil 4", "Bauteil 5"};

} // namespace

CEditorZKW_Art::CEditorZKW_Art() : CModelDialog(323) {
    for (int i = 0; i < kEbenen; ++i)
        m_Ebenen[i].beschriftung = kLabels[i];
    const std::string pfad = GetProgrammPfad() + "TarnixZKW.def";
    // ReadDefFile itself does not use the document, so the reader can do without one.
    Czkw leser(nullptr);
    if (leser.ReadDefFile(pfad, m_KatalogZeilen) == 1) return;
    m_KatalogZeilen.clear();
    // The cause is recovered from the last protocol line, whose ending must stay the same as in
    // ReadDefFile.
    const bool fehlt = !leser.m_Protokoll.empty() && leser.m_Protokoll.back().ends_with("nicht gefunden.");
    platform::hostServices().messageBox(pfad + (fehlt ? " nicht gefunden." : " konnte nicht geöffnet werden."),
                                        "tarnix2");
}

std::string CEditorZKW_Art::GetText(int ebene) const {
    const Ebene& e = m_Ebenen[ebene];
    // An empty list has selection -1 and gives "". This equals the empty field of a detail with
    // fewer building parts, so such lines still match further down.
    return e.auswahl >= 0 && e.auswahl < static_cast<int>(e.eintraege.size()) ? e.eintraege[e.auswahl]
                                                                              : std::string();
}

void CEditorZKW_Art::OnInitDialog() {
    FillLevel(0);
}

void CEditorZKW_Art::OnSelChange(int ebene, int auswahl) {
    // FillLevel and OnSelChange call each other down the levels until LastLevel ends the chain;
    // one choice thus renews everything below it.
    if (ebene < 0 || ebene >= kEbenen) return;
    m_Ebenen[ebene].auswahl = auswahl;
    if (ebene + 1 < kEbenen)
        FillLevel(ebene + 1);
    else
        LastLevel();
}

// Level `ebene` gets the values of every line that matches the selections above it; its first
// entry is selected and the cascade goes on below.
void CEditorZKW_Art::FillLevel(int ebene) {
    Ebene& e = m_Ebenen[ebene];
    e.eintraege.clear();
    for (size_t i = 1; i < m_KatalogZeilen.size(); ++i) {
        const std::string& z = m_KatalogZeilen[i];
        if (z.empty()) continue;
        bool passt = true;
        // Level 2 compares fields 2 and 3 with the selections above and collects field 4. For
        // level 0 the loop does not run and each line fits.
        for (int o = 0; o < ebene && passt; ++o)
            passt = GetDefField(z, o + 2) == GetText(o);
        if (!passt) continue;
        const std::string wert = GetDefField(z, ebene + 2);
        if (!wert.empty() && std::find(e.eintraege.begin(), e.eintraege.end(), wert) == e.eintraege.end())
            e.eintraege.push_back(wert);
    }
    std::sort(e.eintraege.begin(), e.eintraege.end());
    OnSelChange(ebene, e.eintraege.empty() ? -1 : 0);
}

// The first matching line wins. Without a match, file name, number and captions keep their
// previous values.
void CEditorZKW_Art::LastLevel() {
    for (size_t i = 1; i < m_KatalogZeilen.size(); ++i) {
        const std::string& z = m_KatalogZeilen[i];
        if (z.empty()) continue;
        bool passt = true;
        for (int o = 0; o < kEbenen && passt; ++o)
            passt = GetDefField(z, o + 2) == GetText(o);
        if (!passt) continue;
        m_strDateiname = GetDefField(z, 9);
        m_Nummer = "Nr.: " + GetDefField(z, 1);
        for (int b = 0; b < 5; ++b)
            m_Ebenen[2 + b].beschriftung = GetDefField(z, 10 + b);
        // The first three levels stay as they are; building parts 2 to 5 are hidden when they
        // offer nothing.
        for (int b = 3; b < kEbenen; ++b)
            m_Ebenen[b].sichtbar = !m_Ebenen[b].eintraege.empty();
        return;
    }
}
