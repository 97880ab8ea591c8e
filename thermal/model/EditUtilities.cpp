/*
 * Shows the status windows of long file operations through an exchangeable host, reads numbers
 * with a decimal comma and checks a marked point of the section. The host is fetched at each call,
 * so a window should be destroyed through the host that made it; with none installed, a
 * process-wide headless host records the windows. The point check takes material numbers from the
 * cell matrix and looks up their heat-transport type, where 1 stands for solid and 2 for ambient
 * air.
 */
#include "thermal/model/EditUtilities.h"

#include <algorithm>

#include "platform/numbers.h"
#include "thermal/model/Constants.h"
#include "thermal/model/GridEditCells.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"

namespace {
IStatusFensterHost* g_statusHost = nullptr;

CHeadlessStatusFensterHost& HeadlessHost() {
    static CHeadlessStatusFensterHost host;
    return host;
}

// Handles start above the text numbers, so that a handle is never read as a new text.
constexpr StatusFensterHandle kErsterHandle = 100;
} // namespace

StatusFensterHandle CHeadlessStatusFensterHost::Create(const std::string& text, unsigned style, int x, int y,
                                                       int breite, int hoehe) {
    // Destroy only marks a record as closed and keeps it, so start value plus index stays unique:
    // the third window gets 102.
    const StatusFensterHandle h = kErsterHandle + static_cast<int>(m_Fenster.size());
    m_Fenster.push_back({h, text, style, x, y, breite, hoehe});
    return h;
}

void CHeadlessStatusFensterHost::Show(StatusFensterHandle fenster) {
    if (Fenster* f = Find(fenster)) ++f->gezeigt;
}

void CHeadlessStatusFensterHost::Destroy(StatusFensterHandle fenster) {
    if (Fenster* f = Find(fenster)) f->offen = false;
}

// The pointer goes into m_Fenster; the next Create may reallocate the vector and leave it
// dangling.
CHeadlessStatusFensterHost::Fenster* CHeadlessStatusFensterHost::Find(StatusFensterHandle fenster) {
    auto it = std::find_if(m_Fenster.begin(), m_Fenster.end(),
                           [&](const Fenster& f) { return f.handle == fenster; });
    return it == m_Fenster.end() ? nullptr : &*it;
}

void SetStatusFensterHost(IStatusFensterHost* host) {
    g_statusHost = host;
}

IStatusFensterHost& GetStatusFensterHost() {
    return g_statusHost ? *g_statusHost : HeadlessHost();
}

StatusFensterHandle ShowStatusFenster(int n) {
    // Strings 56 to 62.
    static const char* const texte[] = {"Lese Projektdatei...",          "Schreibe Projektdatei...",
                                        "Schreibe Projektausschnitt...", "Lese DXF-Datei...",
                                        "Schreibe DXF-Datei...",         "Schreibe Isothermen...",
                                        "Lese einzufuegendes Objekt..."};
    IStatusFensterHost& host = GetStatusFensterHost();
    StatusFensterHandle fenster = n;
    // The line break is added after the translation, so the text is looked up without it.
    if (n >= 1 && n <= 7)
        fenster = host.Create("\n" + TranslateCompound(texte[n - 1]), kStatusFensterStil, 300, 300, 250, 50);
    host.Show(fenster);
    return fenster;
}

double ParseDecimalComma(const std::string& text) {
    std::string punkt = text;
    // Works on a copy of the text; "3,147" gives 3.15.
    std::replace(punkt.begin(), punkt.end(), ',', '.');
    return Runden(platform::atofC(punkt), 2);
}

namespace {
// Heat-transport type of a cell's material; 0 when the table does not hold its number.
int Waermetransport(int spalte, int zeile) {
    const CMATERIAL* m =
        g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[zeile][spalte]));
    return m ? m->m_Waermetransport.m_Typ : 0;
}
} // namespace

int CKelDoc::CheckMarkierterPunkt(int spalte, int zeile) {
    const int zeilen = m_ZeilenKoord.GetZellenAnzahl();
    // The bounds are tested first; the short circuit keeps Waermetransport from reading a cell
    // outside the grid.
    if (spalte < 0 || zeile < 0 || spalte >= m_SpaltenKoord.GetZellenAnzahl() || zeile >= zeilen ||
        Waermetransport(spalte, zeile) != 1) {
        gridedit::Meldung("Markierter Punkt ist kein Feststoff!");
        return 0;
    }
    bool luft = false;
    // The distance does not matter: other materials in between are passed over. In row 0 the loop
    // does not run, so the check fails.
    for (int r = zeile - 1; r >= 0 && !luft; --r)
        luft = Waermetransport(spalte, r) == 2;
    if (!luft) {
        gridedit::Meldung("Oberhalb des markierten Punktes ist keine Umgebungsluft vorhanden!");
        return 0;
    }
    // Still true from the search above; without the reset the downward loop would not run at all.
    luft = false;
    for (int r = zeile + 1; r < zeilen && !luft; ++r)
        luft = Waermetransport(spalte, r) == 2;
    if (!luft) {
        gridedit::Meldung("Unterhalb des markierten Punktes ist keine Umgebungsluft vorhanden!");
        return 0;
    }
    return 1;
}
