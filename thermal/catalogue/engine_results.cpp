// The small services of the engine: result records, the edits of the detail dialogs, the copy of
// a detail from the template folder, the values of the material value file and two grid queries
// of the script editor.
#include "thermal/catalogue/czkw.h"

#include <cstring>

#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

// Rounds by key and appends: FRSI with 0.7123 gives "FRSI;0.71;". PH and PB fall through to the
// default and are written as whole numbers. An existing record of the same key is not replaced.
void Czkw::AddResultLine(CDefLines& zeilen, const std::string& key, double wert) {
    int stellen = 0;
    const char* format = "%.0f";
    if (key == "TI" || key == "TE" || key == "TSI" || key == "DT1" || key == "DT2") {
        stellen = 1;
        format = "%3.1lf";
    } else if (key == "FRSI") {
        stellen = 2;
        format = "%3.2lf";
    } else if (key == "U1" || key == "U2" || key == "L1" || key == "L2" || key == "QGES" || key == "PSI") {
        stellen = 3;
        format = "%4.3lf";
    }
    zeilen.push_back(key + ";" + platform::formatC(format, Runden(wert, stellen)) + ";");
}

// Decided by the first project material of that name. An unknown name gives 0, the same answer as
// for an ordinary material.
int Czkw::IsBoundaryMaterial(const std::string& name) const {
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == name)
            return g_ProjectMaterials.GetAt(i)->m_Waermetransport.m_Typ == 2 ? 1 : 0;
    return 0;
}

// A script is read in blocks: the L and D records after an M record belong to it until the next M.
// The key is field 3 of the M record. Empty arguments leave their records alone, and an unknown
// key changes nothing but still returns 1.
int Czkw::EditMaterial(const std::string& key, const std::string& dicke, const std::string& lambda,
                       CDefLines& zeilen) {
    try {
        bool gewaehlt = false;
        for (auto& z : zeilen) {
            const std::string typ = GetDefField(z, 1);
            if (typ == "M")
                gewaehlt = GetDefField(z, 3) == key && IsBoundaryMaterial(GetDefField(z, 2)) == 0;
            else if (gewaehlt && typ == "L" && !lambda.empty())
                z = SetDefField(z, 2, lambda);
            else if (gewaehlt && typ == "D" && !dicke.empty())
                z = SetDefField(z, 2, dicke);
        }
        return 1;
    } catch (...) {
        AddProtocolLine("EditMaterial(): Fehler in Funktion -> Catch(...)");
        return 0;
    }
}

// The counterpart of EditMaterial: selects the M records whose material is a surface resistance
// and changes their T records, so the two edits never touch the same block.
int Czkw::EditRandbedingung(const std::string& key, const std::string& temperatur, CDefLines& zeilen) {
    try {
        bool gewaehlt = false;
        for (auto& z : zeilen) {
            const std::string typ = GetDefField(z, 1);
            if (typ == "M")
                gewaehlt = GetDefField(z, 3) == key && IsBoundaryMaterial(GetDefField(z, 2)) == 1;
            else if (gewaehlt && typ == "T" && !temperatur.empty())
                z = SetDefField(z, 2, temperatur);
        }
        return 1;
    } catch (...) {
        AddProtocolLine("EditRandbedingung(): Fehler in Funktion -> Catch(...)");
        return 0;
    }
}

namespace {
void CopyIfPresent(const std::string& von, const std::string& nach) {
    // Details need not have all template files; a missing one leaves its target untouched.
    if (!DateiExistiert(von)) return;
    try {
        platform::writeFileReplacing(platform::resolvePath(nach),
                                     platform::readFileBytes(platform::resolvePath(von)));
    } catch (const std::exception&) {
        // a template that cannot be copied leaves the detail as it was
    }
}
} // namespace

// The template is the file of the same name in the folder "Vorlagen". Project and script are
// overwritten, then those of the bridge variant. If the name has no "i_" prefix, the variant names
// equal the normal ones, and for a .f2d project the last two copies repeat the first two.
void Czkw::LoadDetailTemplate() {
    const std::string p = m_pDoc->GetPathName();
    const std::string t = GetProgrammPfad() + "Vorlagen\\" + GetDateiname(p);
    const std::string pDef = ChangeDateiendung(p, ".def"), tDef = ChangeDateiendung(t, ".def");
    CopyIfPresent(t, p);
    CopyIfPresent(tDef, pDef);
    CopyIfPresent(ToBridgeVariantName(tDef), ToBridgeVariantName(pDef));
    CopyIfPresent(ChangeDateiendung(ToBridgeVariantName(tDef), ".f2d"),
                  ChangeDateiendung(ToBridgeVariantName(pDef), ".f2d"));
}

// In the value file the key is field 6, the L value field 10, the D value field 11 and the T value
// field 12. The first line with the key decides, even if its field is empty; other record types
// give an empty result.
std::string Czkw::LookupMaterialValue(const std::string& typ, const std::string& key,
                                      const CDefLines& materialZeilen) {
    const int feld = typ == "D" ? 11 : typ == "L" ? 10 : typ == "T" ? 12 : 0;
    if (feld == 0) return {};
    for (const auto& z : materialZeilen)
        if (GetDefField(z, 6) == key) return GetDefField(z, feld);
    return {};
}

void Czkw::ApplyMaterialValues(const std::string& defPfad, const CDefLines& materialZeilen) {
    CDefLines zeilen;
    if (ReadDefFile(defPfad, zeilen) != 1) return;
    std::string key;
    for (auto& z : zeilen) {
        const std::string typ = GetDefField(z, 1);
        if (typ == "M") {
            // Remembered for the D, L and T records that follow, as these do not carry a key of
            // their own.
            key = GetDefField(z, 3);
        } else if (typ == "D" || typ == "L" || typ == "T") {
            const std::string wert = LookupMaterialValue(typ, key, materialZeilen);
            // A value the file does not have must not wipe out the one in the script.
            if (!wert.empty()) z = SetDefField(z, 2, wert);
        }
    }
    // Reading appended an empty line; without this step each run would lengthen the file.
    while (!zeilen.empty() && zeilen.back().empty())
        zeilen.pop_back();
    WriteDefFile(defPfad, zeilen);
}

// Works from "ZKWmaterial.def" in the folder of the detail and stops quietly, apart from the
// protocol, when that cannot be read. The comparison keeps a script without a variant from being
// processed twice.
void Czkw::ApplyMaterialFile() {
    const std::string d = ChangeDateiendung(m_pDoc->GetPathName(), ".def");
    CDefLines material;
    if (ReadDefFile(GetVerzeichnis(d) + "ZKWmaterial.def", material) != 1) return;
    ApplyMaterialValues(d, material);
    if (ToBridgeVariantName(d) != d) ApplyMaterialValues(ToBridgeVariantName(d), material);
}

// Measures the run of equal material through this cell along its row and along its column and
// returns the shorter one. Cells outside the grid give 0.
double Czkw::MaterialRunMinimum(int spalte, int zeile) const {
    const CGridLineArray& sl = m_pDoc->m_SpaltenKoord;
    const CGridLineArray& zl = m_pDoc->m_ZeilenKoord;
    const int nc = sl.GetZellenAnzahl(), nr = zl.GetZellenAnzahl();
    if (spalte < 0 || zeile < 0 || spalte >= nc || zeile >= nr) return 0.0;
    const int m = g_CellMaterial[zeile][spalte];
    int a = spalte, b = spalte;
    while (a > 0 && g_CellMaterial[zeile][a - 1] == m)
        --a;
    while (b < nc - 1 && g_CellMaterial[zeile][b + 1] == m)
        ++b;
    int o = zeile, u = zeile;
    while (o > 0 && g_CellMaterial[o - 1][spalte] == m)
        --o;
    while (u < nr - 1 && g_CellMaterial[u + 1][spalte] == m)
        ++u;
    return std::min(sl.GetAbstand(a, b + 1), zl.GetAbstand(o, u + 1));
}

int Czkw::GetSelectionInMinimalGrid(int& ersteZeile, int& ersteSpalte, int& letzteZeile,
                                    int& letzteSpalte) const {
    if (!m_pDoc->m_MarkierRechteck.IstGesetzt() && m_pDoc->m_SelZeilen.GetSize() == 0) return 0;
    if (!m_pDoc->GetMarkierterBereich(ersteZeile, ersteSpalte, letzteZeile, letzteSpalte)) return 0;
    // Markers are numbered by the lines of the minimal grid, as InitReiterArray sets them up, so
    // finer subdivisions must not count in the indexes returned here.
    ersteZeile = m_pDoc->GitterIndexToMinimalIndex(ersteZeile, 0);
    letzteZeile = m_pDoc->GitterIndexToMinimalIndex(letzteZeile, 0);
    ersteSpalte = m_pDoc->GitterIndexToMinimalIndex(ersteSpalte, 1);
    letzteSpalte = m_pDoc->GitterIndexToMinimalIndex(letzteSpalte, 1);
    return 1;
}
