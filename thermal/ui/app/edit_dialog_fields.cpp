// The fields of the editing dialogs as the program's dialog runner shows them.
#include <algorithm>
#include <vector>

#include "thermal/model/GridLines.h"
#include "thermal/model/Material.h"
#include "thermal/ui/app/option_dialogs.h"
#include "thermal/ui/dialogs/edit_dialogs.h"

namespace {

using F = OptionField;

// The choice field built for CAutoFuellen holds a pointer to this list, not a copy, so the list
// has to outlive the call of EditDialogFields. Being static, it is shared by all calls, and each
// new fill dialog replaces the names of the one before.
std::vector<std::string>& FillChoices() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

// Finds the dialog's type by trying one cast after another and describes its inputs. The fields
// point straight at the dialog's members, so the dialog must live as long as they are used.
bool EditDialogFields(CModelDialog& dialog, std::vector<OptionField>& fields, const char*& titel, bool& translate) {
    // every one but the grid clean-up passes its texts through the language table
    translate = true;
    if (auto* d = dynamic_cast<CSPALTENBREITE*>(&dialog)) {
        titel = "Spaltenbreite aendern";
        fields = {{F::Double, 161, "Spaltenbreite:", &d->m_Breite, 0.01, 10000, "mm"}};
        // The direction is asked for when the caller set m_Option. The bar splits the text into
        // two captions, matching the range 0 to 1 of m_Richtung.
        if (d->m_Option) fields.push_back({F::Radio, 621, "nach links|nach rechts", &d->m_Richtung, 0, 1});
    } else if (auto* d = dynamic_cast<CZEILENHOEHE*>(&dialog)) {
        titel = "Zeilenhoehe aendern...";
        fields = {{F::Double, 212, "Zeilenhoehe:", &d->m_Hoehe, 0.01, 10000, "mm"}};
        if (d->m_Option) fields.push_back({F::Radio, 621, "nach oben|nach unten", &d->m_Richtung, 0, 1});
    } else if (auto* d = dynamic_cast<CSPALTEEINFUEGEN*>(&dialog)) {
        titel = "Spalte einfuegen";
        fields = {{F::Double, 161, "Spaltenbreite:", &d->m_Breite, 0.01, 10000, "mm"}};
    } else if (auto* d = dynamic_cast<CZEILEEINFUEGEN*>(&dialog)) {
        titel = "Zeile einfuegen...";
        fields = {{F::Double, 212, "Zeilenhoehe:", &d->m_Hoehe, 0.01, 10000, "mm"}};
    } else if (auto* d = dynamic_cast<CMINIMALGITTER*>(&dialog)) {
        titel = "Zeilen/Spalten bereinigen";
        translate = false;
        // The limits start at 0 here, whereas the width and height dialogs above start at 0.01.
        fields = {{F::Double, 510, "max.Spaltenbreite", &d->m_Spaltenbreite, 0, 10000, "mm"},
                  {F::Double, 511, "max. Zeilenhoehe", &d->m_Zeilenhoehe, 0, 10000, "mm"}};
    } else if (auto* d = dynamic_cast<CGITTERDLG*>(&dialog)) {
        titel = "Gitter definieren";
        // The counts stop one below g_maxGridLines because n columns are bounded by n + 1 lines: 3
        // columns need 4.
        fields = {{F::Check, 328, "Gitter voll", &d->m_GitterVoll},
                  {F::Int, 329, "Anzahl der Spalten  (x):", &d->m_Spalten, 1, static_cast<double>(g_maxGridLines - 1)},
                  {F::Double, 331, "Spaltenbreite:", &d->m_Spaltenbreite, 0.01, 1000, "mm"},
                  {F::Int, 330, "Anzahl der  Zeilen   (y):", &d->m_Zeilen, 1, static_cast<double>(g_maxGridLines - 1)},
                  {F::Double, 332, "Zeilenhoehe:", &d->m_Zeilenhoehe, 0.01, 1000, "mm"}};
    } else if (auto* d = dynamic_cast<CAutoFuellen*>(&dialog)) {
        titel = "Fuellen...";
        std::vector<std::string>& names = FillChoices();
        // Without this the names of the previous dialog would still be in the static list and
        // appear twice.
        names.clear();
        // the first entry of the project table is not offered
        for (int i = 1; i < g_ProjectMaterials.GetSize(); ++i) names.push_back(g_ProjectMaterials.GetMaterialName(i));
        std::sort(names.begin(), names.end());
        // A material already set by the caller is kept. An empty one becomes the alphabetically
        // first name, and with no names to offer it stays empty.
        if (d->m_Material.empty() && !names.empty()) d->m_Material = names.front();
        fields = {{F::Choice, 149, "nicht definierten Bereich mit", &d->m_Material, 0, 0, nullptr, false, &names}};
    } else if (auto* d = dynamic_cast<CDialogMatZu*>(&dialog)) {
        titel = "Material zuordnen";
        fields = {{F::Choice, 149, "Zellenmaterial:", &d->m_ZellMaterial, 0, 1, nullptr, false, &d->m_ZellMaterialien},
                  {F::Choice, 550, "Projektmaterial:", &d->m_ProjektMaterial, 0, 1, nullptr, false,
                   &d->m_ProjektMaterialien}};
    } else {
        // For an unknown dialog titel and fields are left as they were, but translate has already
        // been set to true.
        return false;
    }
    return true;
}
