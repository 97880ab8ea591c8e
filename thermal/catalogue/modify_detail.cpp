// Applying a definition script to the open template project: the grid markers, the passes over
// the records (materials and sizes, partial widths and heights through saved sections, the
// inserted object, new grid lines and splits, the appended material row) and the grid helpers.
#include "thermal/catalogue/czkw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/files/document_files.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

namespace {

int Int(const std::string& z, int n) {
    return std::atoi(GetDefField(z, n).c_str());
}
double Real(const std::string& z, int n) {
    return std::atof(GetDefField(z, n).c_str());
}

// One partial change of width or height. Pass 1 fills in the placeholder and the material it
// hides, pass 2 the position and the file, and InsertSections uses both and deletes the entry.
struct Section {
    int platzhalter = 0;
    int altesMaterial = 0;
    int r0 = 0, c0 = 0;
    std::string datei;
    std::string spiegel = "nein";
    int hoehe = 0;
    int kleiner = 0;
};

// For 'U' and 'V' the coordinates are distances from the reference point of the object;
// ApplyRecords adds the position of the reference point in the host.
struct ObjectRecord {
    char typ = 0; // 'M', 'D', 'L', 'T': line as it stands; 'U', 'V': coordinates
    std::string zeile;
    int y1 = 0, x1 = 0, y2 = 0, x2 = 0;
    double winkel = 0.0;
};

} // namespace

// What one run over a script carries from record to record. A nested object gets a state of its
// own, so its thickness, limits and sections do not mix with those of the host.
struct Czkw::ApplyState {
    std::string material;
    double d = 0.0, dmin = 0.0, dmax = 0.0;
    int zaehler = 0;
    std::vector<Section> sections;
    bool objekt = false;
    std::string objektDatei; // the applied object, in the private temporary folder
    std::vector<ObjectRecord> objektSaetze;
    bool defGeaendert = false;
};

// The document may be null for a caller that just reads files. A marker slot of -1 is unused, and
// so is an excluded thickness of -1.
Czkw::Czkw(CKelDoc* doc) : m_pDoc(doc), m_ReiterX(1001, -1), m_ReiterY(1001, -1) {
    std::fill(std::begin(m_Ausgeschlossen), std::end(m_Ausgeschlossen), -1.0);
}

// ---- markers ----

int Czkw::InitReiterArray() {
    // Marker i starts out as line i of the minimal grid. The loops include the cell count because
    // n cells have n + 1 lines: 3 columns give 0, 1, 2, 3 and then -1. The grid must not be
    // changed between this and the first use of a marker without shifting the array.
    try {
        std::fill(m_ReiterX.begin(), m_ReiterX.end(), -1);
        std::fill(m_ReiterY.begin(), m_ReiterY.end(), -1);
        m_pDoc->Minimalgitter();
        const int nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl(), nr = m_pDoc->m_ZeilenKoord.GetZellenAnzahl();
        for (int i = 0; i <= nc && i < 1001; ++i)
            m_ReiterX[i] = i;
        for (int i = 0; i <= nr && i < 1001; ++i)
            m_ReiterY[i] = i;
        return 1;
    } catch (...) {
        return 0;
    }
}

int Czkw::MarkerToGridIndex(int k, bool spalte, bool next) const {
    // marker 0 is grid line 0; the line after it is that of minimal index 1, so that a range may
    // end in the first row or column
    if (k == 0 && !next) return 0;
    const auto& r = spalte ? m_ReiterX : m_ReiterY;
    if (k < 0 || k >= static_cast<int>(r.size()) || r[k] < 0) return -1;
    return m_pDoc->MinimalIndexToGitterIndex(r[k] + (next ? 1 : 0), spalte ? 1 : 0);
}

// To be called when a line is added at a minimal index: with index 2 the markers 0, 1, 2, 3 become
// 0, 1, 3, 4. The used part of the array ends at the first -1.
void Czkw::ShiftReiterArray(int index, int spalte) {
    auto& r = spalte ? m_ReiterX : m_ReiterY;
    const int n = static_cast<int>(r.size());
    for (int i = 0; i < n && r[i] != -1; ++i) {
        // of two equal markers only the later one moves
        if (r[i] < index || (i + 1 < n && r[i + 1] == r[i])) continue;
        r[i] += 1;
    }
}

// The reverse for a removed line: with index 1 the markers 0, 1, 2, 3 become 0, 1, 1, 2. Two
// markers then share a line, and shifting at 1 separates them again to 0, 1, 2, 3.
void Czkw::UnshiftReiterArray(int index, int spalte) {
    auto& r = spalte ? m_ReiterX : m_ReiterY;
    for (int& m : r) {
        if (m == -1) break;
        if (m > index) m -= 1;
    }
}

// ---- grid helpers ----

void Czkw::ReplaceCellMaterial(int alt, int neu) {
    const int nr = m_pDoc->m_ZeilenKoord.GetZellenAnzahl(), nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    for (int i = 0; i < nr; ++i)
        for (int j = 0; j < nc; ++j)
            if (g_CellMaterial[i][j] == alt) g_CellMaterial[i][j] = neu;
}

void Czkw::FindCellOfMaterial(int material, int modus, int& zeile, int& spalte) const {
    // If the material fills rows 1 and 2 in columns 2 and 3, modus 0 finds cell (1,2), modus 1 the
    // first cell of the last row, (2,2), and modus 2 the last cell, (2,3). These are the corners
    // InsertSections needs for sections that are not mirrored, mirrored horizontally and mirrored
    // vertically. Both results stay -1 if there is no such cell.
    zeile = spalte = -1;
    const int nr = m_pDoc->m_ZeilenKoord.GetZellenAnzahl(), nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    for (int i = 0; i < nr; ++i)
        for (int j = 0; j < nc; ++j) {
            if (g_CellMaterial[i][j] != material) continue;
            if (modus == 1) {
                if (zeile != i) { // the first such column of a later row
                    zeile = i;
                    spalte = j;
                }
            } else if (modus == 2) {
                zeile = i;
                spalte = j;
            } else {
                zeile = i;
                spalte = j;
                return;
            }
        }
}

// Goes column by column, so the leftmost column with an undefined cell is found, whatever the row.
// ApplyRecords has by then turned leftover placeholders into -1, the value searched for here.
int Czkw::FirstUndefinedColumn() const {
    const int nr = m_pDoc->m_ZeilenKoord.GetZellenAnzahl(), nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    for (int j = 0; j < nc - 1; ++j)
        for (int i = 0; i < nr - 1; ++i)
            if (g_CellMaterial[i][j] == -1) return j;
    return -1;
}

void Czkw::AppendMaterialRow(const std::string& name, double dickeMM) {
    // An unknown material is passed over silently and the project stays unchanged.
    if (!g_ProjectMaterials.ContainsMaterialName(name)) return;
    const CMATERIAL* m = nullptr;
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == name) m = g_ProjectMaterials.GetAt(i);
    CGridLineArray& z = m_pDoc->m_ZeilenKoord;
    const int letzte = z.GetKoordAt(z.GetSize() - 2);
    const int vorher = z.GetSize();
    // Coordinates are hundredths of a millimetre: 12.5 mm adds 1250.
    z.AddSortiert(letzte + static_cast<int>(std::lround(dickeMM * 100.0)));
    // If no line was added, there is no new row either, and going on would overwrite the last
    // existing one.
    if (z.GetSize() == vorher) return;
    const int r = z.GetZellenAnzahl() - 1, nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    for (int j = 0; j < nc; ++j) {
        // Temperature and heat source are kept per cell, so they have to be copied along with the
        // material number.
        g_CellMaterial[r][j] = m->m_Nummer;
        g_CellTemperature[r][j] = m->m_Temperatur.m_Wert;
        g_CellHeatSource[r][j] = m->m_Waermeleistung.m_Wert;
    }
    m_pDoc->SetModifiedFlag(TRUE);
}

// ---- records ----

int Czkw::Thickness(const std::string& zeile, ApplyState& s) {
    // A line "D;40;-20;60;" means a thickness of 40, at least 20, and not 60. The limit in field 3
    // is a minimum when negative and a maximum when positive.
    s.d = Real(zeile, 2);
    // A thickness of 0 would make the following B and H records fail, as they demand a positive
    // one.
    if (s.d <= 0) s.d = 0.1;
    const std::string grenze = GetDefField(zeile, 3);
    if (grenze.empty()) {
        s.dmin = s.dmax = -1;
    } else if (std::atof(grenze.c_str()) < 0) {
        s.dmin = std::fabs(std::atof(grenze.c_str()));
        s.dmax = -1;
    } else {
        s.dmax = std::atof(grenze.c_str());
    }
    std::fill(std::begin(m_Ausgeschlossen), std::end(m_Ausgeschlossen), -1.0);
    // The excluded values start at field 4 and end at the first empty field, so a gap hides
    // whatever comes after it.
    for (int k = 0; k < 20; ++k) {
        const std::string f = GetDefField(zeile, 4 + k);
        if (f.empty()) break;
        m_Ausgeschlossen[k] = std::atof(f.c_str());
    }
    for (double a : m_Ausgeschlossen) {
        if (a < 0) break;
        // A thickness within 0.1 of an excluded value is raised by 1, once: 60 becomes 61, and 61
        // is not compared again. The D record itself keeps its text.
        if (std::fabs(s.d - a) <= 0.1) {
            s.d += 1.0;
            break;
        }
    }
    return 1;
}

// Depends on the D record read before it. A change across the whole grid is made directly in pass
// 1. A partial one is marked with a placeholder in pass 1, saved as a section in pass 2 and put
// back by InsertSections.
int Czkw::WidthOrHeight(CDefLines& zeilen, int index, bool breite, int pass, ApplyState& s) {
    const std::string satz = breite ? "Satzart B: " : "Satzart H: ";
    const std::string& z = zeilen[static_cast<size_t>(index)];
    if (s.d <= 0) {
        AddProtocolLine(satz + "Gesamtdicke des Materials ist <= 0.");
        return -1;
    }
    // Translated anew in each call, because earlier records may have moved the grid lines since.
    const int r0 = MarkerToGridIndex(Int(z, 2), false), c0 = MarkerToGridIndex(Int(z, 3), true);
    const int r1 = MarkerToGridIndex(Int(z, 4), false, true), c1 = MarkerToGridIndex(Int(z, 5), true, true);
    const bool spiegeln = GetDefField(z, 7) == "1";
    const double offset = Real(z, 6);
    // With a thickness of 120 and an offset of -20 the cell becomes 100 wide.
    double w = offset + s.d;
    const auto korrigiere = [&](double wert) {
        // When a limit takes effect, the nearest D record above is rewritten to the thickness
        // really used, and the flag has the script saved later.
        for (int i = index - 1; i >= 1; --i)
            if (GetDefField(zeilen[static_cast<size_t>(i)], 1) == "D") {
                zeilen[static_cast<size_t>(i)] =
                    SetDefField(zeilen[static_cast<size_t>(i)], 2, platform::formatC("%3.2lf", wert));
                s.defGeaendert = true;
                return;
            }
    };
    // A thickness of 10 with a minimum of 20 and an offset of 5 gives 25, and the D record becomes
    // 20.00.
    if (s.dmin > 0 && s.d < s.dmin) {
        w = offset + s.dmin;
        korrigiere(s.dmin);
    } else if (w <= 0) {
        // A column or row may not vanish, so a sliver of 0.01 stays. With thickness 20 and offset
        // -30 the D record becomes 30.00, the value at which the result just reaches zero.
        w = 0.01;
        korrigiere(std::fabs(offset));
    } else if (s.dmax > 0 && s.d > s.dmax) {
        w = offset + s.dmax;
        korrigiere(s.dmax);
    }
    const int nr = m_pDoc->m_ZeilenKoord.GetZellenAnzahl(), nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    if (r0 < 0 || c0 < 0 || r1 < 0 || c1 < 0 || r0 >= nr || c0 >= nc) {
        AddProtocolLine(satz + "Stelle liegt ausserhalb des vorhandenen Gitters.");
        return -1;
    }
    // If the record spans the full other direction, no neighbouring cells need to keep their size,
    // and the column or row can be resized as a whole.
    const bool ganz = breite ? (r0 == 0 && r1 >= nr - 1) : (c0 == 0 && c1 >= nc - 1);
    if (ganz) {
        if (pass != 1) return 1;
        const int ok =
            breite ? Doc2::ChangeSpaltenbreite(m_pDoc, c0, w) : Doc2::ChangeZeilenhoehe(m_pDoc, r0, w);
        if (!ok) {
            AddProtocolLine(satz + (breite ? "Fehler in Funktion Doc2::ChangeSpaltenbreite()"
                                           : "Fehler in Funktion Doc2::ChangeZeilenhoehe()"));
            return -1;
        }
        return 1;
    }
    const double jetzt = breite ? m_pDoc->m_SpaltenKoord.GetAbstandMM(c0, c0 + 1)
                                : m_pDoc->m_ZeilenKoord.GetAbstandMM(r0, r0 + 1);
    // Cells that already have the right size are not counted and need no section.
    if (std::fabs(jetzt - w) < 1e-9) return 1;
    ++s.zaehler;
    // The counter restarts with each pass and links the two: the k-th partial change of pass 2
    // uses the k-th section stored in pass 1.
    const int k = s.zaehler;
    if (pass == 1) {
        Section sec;
        // Placeholders run from -11 downwards, which keeps them apart from -1, the undefined cell.
        // The mark stays in the grid while lines move, so the place can be found again where an
        // index would be out of date.
        sec.platzhalter = -10 - k;
        sec.altesMaterial = g_CellMaterial[r0][c0];
        g_CellMaterial[r0][c0] = sec.platzhalter;
        s.sections.push_back(sec);
        return 1;
    }
    if (k > static_cast<int>(s.sections.size())) return 1;
    Section& sec = s.sections[static_cast<size_t>(k - 1)];
    sec.datei = platform::processTempFolder() + std::to_string(k) + ".aus";
    // All placeholders were set in pass 1, so a section that covers the place of another one
    // carries its mark with it.
    if (!m_pDoc->AusschnittSpeichern_ZKW(r0, c0, r1, c1, w, breite ? 0 : 1, spiegeln ? 1 : 0, sec.datei)) {
        AddProtocolLine(satz + "Fehler in Funktion CKelDoc::AusschnittSpeichern_ZKW()");
        return -1;
    }
    sec.r0 = r0;
    sec.c0 = c0;
    sec.spiegel = spiegeln ? (breite ? "vertikal" : "horizontal") : "nein";
    sec.hoehe = breite ? 0 : 1;
    // Set when the cell has to grow, that is, when it is now smaller than wanted.
    sec.kleiner = jetzt < w ? 1 : 0;
    return 1;
}

// Puts the sections back one at a time, picking the next one afresh each round: the topmost, and
// within a row the leftmost.
int Czkw::InsertSections(ApplyState& s) {
    while (!s.sections.empty()) {
        auto best = s.sections.begin();
        for (auto it = s.sections.begin(); it != s.sections.end(); ++it)
            if (it->r0 < best->r0 || (it->r0 == best->r0 && it->c0 < best->c0)) best = it;
        const std::string spiegel = best->spiegel;
        // Mirrored sections run the other way. If the chosen one is mirrored, the choice moves
        // among those mirrored alike: horizontally to the lowest row, vertically to the rightmost
        // column of the top row. Of two horizontal ones in rows 1 and 5, row 5 comes first.
        if (spiegel == "horizontal" || spiegel == "vertikal") {
            for (auto it = s.sections.begin(); it != s.sections.end(); ++it) {
                if (it->spiegel != spiegel) continue;
                const bool besser = spiegel == "horizontal"
                                        ? (it->r0 > best->r0 || (it->r0 == best->r0 && it->c0 < best->c0))
                                        : (it->r0 < best->r0 || (it->r0 == best->r0 && it->c0 > best->c0));
                if (besser) best = it;
            }
        }
        const int modus = best->spiegel == "horizontal" ? 1 : (best->spiegel == "vertikal" ? 2 : 0);
        // Each insertion changes the grid, so the placeholder is searched anew instead of relying
        // on the stored row and column.
        m_pDoc->Minimalgitter();
        int zeile = -1, spalte = -1;
        FindCellOfMaterial(best->platzhalter, modus, zeile, spalte);
        if (zeile >= 0 && !best->datei.empty() &&
            !m_pDoc->AusschnittEinfuegen_ZKW(zeile, spalte, modus, best->datei, this, best->hoehe,
                                             best->kleiner)) {
            AddProtocolLine("Satzart B/H: Fehler in Funktion CKelDoc::AusschnittEinfuegen_ZKW()");
            return -1;
        }
        // The hidden material returns once the section is in place, also when there was nothing to
        // insert.
        ReplaceCellMaterial(best->platzhalter, best->altesMaterial);
        std::error_code ec;
        if (!best->datei.empty()) std::filesystem::remove(best->datei, ec);
        s.sections.erase(best);
    }
    return 1;
}

// The object of the first O record: applied to its own project in memory, kept in a temporary
// file for the insertion, its evaluation records collected; then the host is opened again.
int Czkw::PrepareObject(const std::string& pfad, ApplyState& s) {
    // Expects the host script in m_DefZeilen. The nested run replaces these lines, the markers and
    // the open project, which is why host project and host script are loaded again at the end.
    const std::string o = FindRecord(m_DefZeilen, "O", 1);
    const std::string objekt = GetVerzeichnis(pfad) + GetDefField(o, 4);
    const std::string objektDef = ChangeDateiendung(objekt, ".def");
    const std::string host = m_pDoc->GetPathName();
    // If a template path is set, the host is reopened from there; SetPathName then restores the
    // name it had.
    const std::string hostDatei = m_VorlagePfad.empty() ? host : m_VorlagePfad;
    if (!DateiExistiert(objekt)) {
        AddProtocolLine("Satzart O: einzufügende f2d-Datei " + objekt + " nicht gefunden.");
        return -1;
    }
    if (!DateiExistiert(objektDef)) {
        AddProtocolLine("Satzart O:  def-Datei " + objektDef + " nicht gefunden.");
        return -1;
    }
    if (!tarnix::files::OpenProjectFile(*m_pDoc, objekt)) {
        AddProtocolLine("Satzart O: einzufügende f2d-Datei " + objekt + " nicht gefunden.");
        return -1;
    }
    // The nested run also sets m_ReferenzZeile and m_ReferenzSpalte from the object's own O
    // record. The distances below and the insertion depend on them.
    if (ModifyTarnixFile(objektDef, 1) == -1) {
        AddProtocolLine("Satzart O:  Fehler beim Modifizieren der einzufügenden Datei " + objektDef);
        return -1;
    }
    // The changed object exists only in memory, and opening the host would discard it.
    // ModifyTarnixFile removes the file afterwards.
    s.objektDatei = platform::processTempFolder() + "zkw_objekt.f2d";
    if (!m_pDoc->OnSaveDocument(s.objektDatei)) {
        AddProtocolLine("Satzart O: " + objekt + " konnte nicht gespeichert werden.");
        return -1;
    }
    const CGridLineArray& zl = m_pDoc->m_ZeilenKoord;
    const CGridLineArray& sl = m_pDoc->m_SpaltenKoord;
    for (const auto& z : m_DefZeilen) {
        const std::string typ = GetDefField(z, 1);
        ObjectRecord r;
        if (typ == "M" || typ == "D" || typ == "L" || typ == "T") {
            r.typ = typ[0];
            r.zeile = z;
        } else if (typ == "U") {
            r.typ = 'U';
            r.y1 = zl.GetKoordAt(Int(z, 2)) - zl.GetKoordAt(m_ReferenzZeile + 1);
            r.x1 = sl.GetKoordAt(Int(z, 3)) - sl.GetKoordAt(m_ReferenzSpalte);
            r.winkel = Real(z, 4);
        } else if (typ == "V") {
            // Stored as distances: an end at 5000 with the reference at 2000 gives 3000, and with
            // the reference point at 10000 in the host it comes out at 13000.
            r.typ = 'V';
            r.y1 = zl.GetKoordAt(Int(z, 2)) - zl.GetKoordAt(m_ReferenzZeile);
            r.x1 = sl.GetKoordAt(Int(z, 3)) - sl.GetKoordAt(m_ReferenzSpalte);
            r.y2 = zl.GetKoordAt(Int(z, 4)) - zl.GetKoordAt(m_ReferenzZeile);
            r.x2 = sl.GetKoordAt(Int(z, 5)) - sl.GetKoordAt(m_ReferenzSpalte);
            r.winkel = Real(z, 6);
        } else {
            // Records of other types have already had their effect on the object and are not
            // passed on to the host.
            continue;
        }
        s.objektSaetze.push_back(r);
    }
    s.objekt = true;
    if (!tarnix::files::OpenProjectFile(*m_pDoc, hostDatei)) {
        AddProtocolLine("ModifyTarnixFile: Datei " + hostDatei + "konnte nicht geöffnet werden.");
        return -1;
    }
    m_pDoc->SetPathName(host);
    return LoadScript(pfad) ? 1 : -1;
}

// The project must be open before this call, since the markers are numbered by the lines of its
// grid.
bool Czkw::LoadScript(const std::string& pfad) {
    if (ReadDefFile(pfad, m_DefZeilen) != 1) {
        AddProtocolLine("ModifyTarnixFile: Datei " + pfad + "konnte nicht geöffnet werden.");
        return false;
    }
    RemoveInsertedLines(m_DefZeilen);
    if (!InitReiterArray()) {
        AddProtocolLine("Czkw::ModifyTarnixFile: Fehler in Funktion Czkw::InitReiterArray().");
        return false;
    }
    return true;
}

int Czkw::ModifyTarnixFile(const std::string& pfad, int verschachtelt) {
    ApplyState s;
    try {
        const int r = ApplyRecords(pfad, verschachtelt, s);
        std::error_code ec;
        if (!s.objektDatei.empty()) std::filesystem::remove(s.objektDatei, ec);
        // InsertSections removes the files of the sections it has dealt with, so this concerns
        // those left after a failure.
        for (const Section& sec : s.sections)
            if (!sec.datei.empty()) std::filesystem::remove(sec.datei, ec);
        return r;
    } catch (...) {
        AddProtocolLine("ModifyTarnixFile: Fehler in Funktion -> Catch(...)");
        return -1;
    }
}

int Czkw::ApplyRecords(const std::string& pfad, int verschachtelt, ApplyState& s) {
    // Reset by the outer run alone; the nested one runs in the middle of it.
    if (!verschachtelt) {
        m_ErsteUndefinierteSpalte = -1;
        m_bDefGeaendert = false;
    }
    if (!LoadScript(pfad)) return -1;
    const std::string o = FindRecord(m_DefZeilen, "O", 1);
    if (!o.empty()) {
        // In an object's own script the O record names its reference point; in the host's it names
        // the object and where it goes.
        if (verschachtelt) {
            m_ReferenzZeile = Int(o, 2);
            m_ReferenzSpalte = Int(o, 3);
        } else if (PrepareObject(pfad, s) != 1) {
            return -1;
        }
    }

    m_pDoc->Minimalgitter();
    const auto material = [&](const std::string& z) {
        // Remembered for the L and T records that follow, which change this material.
        s.material = GetDefField(z, 2);
        if (g_ProjectMaterials.ContainsMaterialName(s.material)) return 1;
        AddProtocolLine("Satzart M: Material '" + s.material + "' nicht in UsedMatArray gefunden.");
        return -1;
    };
    // Pass 1 sets materials, full widths and heights and the placeholders; pass 2 saves the
    // sections from the grid that results. M and D records are read in both, so each B or H record
    // meets its own thickness and limits again.
    for (int pass = 1; pass <= 2; ++pass) {
        s.zaehler = 0;
        for (int i = 0; i < static_cast<int>(m_DefZeilen.size()); ++i) {
            // A copy, because WidthOrHeight may rewrite earlier lines of the script while this
            // loop runs.
            const std::string z = m_DefZeilen[static_cast<size_t>(i)];
            const std::string typ = GetDefField(z, 1);
            int r = 1;
            if (typ == "M") {
                r = material(z);
            } else if (typ == "D") {
                r = Thickness(z, s);
            } else if (typ == "B" || typ == "H") {
                r = WidthOrHeight(m_DefZeilen, i, typ == "B", pass, s);
            } else if (pass == 1 && typ == "L") {
                const double lambda = Real(z, 2);
                if (lambda <= 0) {
                    AddProtocolLine("Satzart L: Lambdawert des Materials ist <= 0");
                    return -1;
                }
                if (!m_pDoc->SetMaterialLambda(s.material, lambda)) {
                    AddProtocolLine("Satzart L: Fehler beim Setzen von Lambda-Wert.");
                    return -1;
                }
            } else if (pass == 1 && typ == "T") {
                if (!m_pDoc->SetMaterialTemperatur(s.material, Real(z, 2))) {
                    AddProtocolLine("Satzart T: Fehler beim Setzen der Temperatur.");
                    return -1;
                }
            }
            if (r == -1) return -1;
        }
    }
    if (InsertSections(s) != 1) return -1;
    {
        const int nr = m_pDoc->m_ZeilenKoord.GetZellenAnzahl(), nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
        // Placeholders that still stand after the insertion are no material numbers and become
        // undefined cells.
        for (int i = 0; i < nr; ++i)
            for (int j = 0; j < nc; ++j)
                if (g_CellMaterial[i][j] < -1) g_CellMaterial[i][j] = -1;
    }

    int hostY = 0, hostX = 0;
    if (s.objekt) {
        for (const auto& z : m_DefZeilen) {
            if (GetDefField(z, 1) != "O") continue;
            // The place of the reference point in the host is taken before the object goes in; the
            // object's U and V records are moved by it further down.
            hostY = m_pDoc->m_ZeilenKoord.GetKoordAt(Int(o, 2) + 1);
            hostX = m_pDoc->m_SpaltenKoord.GetKoordAt(Int(o, 3));
            if (!m_pDoc->ObjektEinfuegen_Referenzpunkt_ZKW(
                    MarkerToGridIndex(Int(z, 2), false), MarkerToGridIndex(Int(z, 3), true), m_ReferenzZeile,
                    m_ReferenzSpalte, s.objektDatei, this)) {
                AddProtocolLine("Satzart O: Fehler in Funktion CKelDoc::ObjektEinfuegen_Referenzpunkt_ZKW()");
                return -1;
            }
        }
    }

    for (const auto& z : m_DefZeilen) {
        const std::string typ = GetDefField(z, 1);
        if (typ == "E") {
            std::string achse = GetDefField(z, 2);
            // Lower case letters are accepted. The cast is needed because toupper is undefined for
            // negative char values.
            for (char& c : achse)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const int marker = Int(z, 3);
            if (achse == "X" || achse == "Y") {
                const bool x = achse == "X";
                const int idx = MarkerToGridIndex(marker, x);
                CGridLineArray& linien = x ? m_pDoc->m_SpaltenKoord : m_pDoc->m_ZeilenKoord;
                if (idx < 0 || idx > linien.GetZellenAnzahl() - 1) {
                    AddProtocolLine(std::string("Satzart E: Stelle für ") + (x ? "X" : "Y") +
                                    "-Reiter liegt auserhalb des vorhanden Gitters.");
                    return -1;
                }
                // The new line lies a hundredth of a millimetre before the marker's line: a marker
                // at 5000 puts it at 4999.
                const int at = linien.GetKoordAt(idx) - 1;
                if (x)
                    m_pDoc->SpaltenlinieEinfuegen(at);
                else
                    m_pDoc->ZeilenlinieEinfuegen(at);
            } else {
                AddProtocolLine("Satzart E: Es fehlt Angabe ob X- oder Y-Reiter");
                return -1;
            }
        } else if (typ == "S") {
            m_pDoc->Minimalgitter();
            const int groesse = Int(z, 6);
            const int nr = m_pDoc->m_ZeilenKoord.GetZellenAnzahl(),
                      nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
            const int r0 = std::max(0, MarkerToGridIndex(Int(z, 2), false));
            const int c0 = std::max(0, MarkerToGridIndex(Int(z, 3), true));
            const int r1 = std::min(MarkerToGridIndex(Int(z, 4), false, true) + 1, nr);
            const int c1 = std::min(MarkerToGridIndex(Int(z, 5), true, true) + 1, nc);
            // A split without a usable size is skipped and does not stop the script.
            if (groesse <= 0 || r1 < 0 || c1 < 0) continue;
            m_pDoc->AutosplittenSpalten(groesse, m_pDoc->m_SpaltenKoord.GetKoordAt(c0),
                                        m_pDoc->m_SpaltenKoord.GetKoordAt(c1), 1);
            m_pDoc->AutosplittenZeilen(groesse, m_pDoc->m_ZeilenKoord.GetKoordAt(r0),
                                       m_pDoc->m_ZeilenKoord.GetKoordAt(r1), 1);
        }
    }

    if (s.objekt) {
        // the records follow the script, not the empty line that reading appended
        while (!m_DefZeilen.empty() && m_DefZeilen.back().empty())
            m_DefZeilen.pop_back();
        // The object's results are later worked out from the host's script, so its records are
        // added there. "M;x;3;" becomes "M;x;3;eingefügt;", and by this mark LoadScript drops them
        // before the next run.
        for (const ObjectRecord& r : s.objektSaetze) {
            if (r.typ == 'U')
                m_DefZeilen.push_back(MakeUPointDefLine(hostY + r.y1, hostX + r.x1, r.winkel, true));
            else if (r.typ == 'V')
                m_DefZeilen.push_back(MakeLengthDefLine(hostY + r.y1, hostX + r.x1, hostY + r.y2,
                                                        hostX + r.x2, r.winkel, true));
            else
                m_DefZeilen.push_back(r.zeile + "eingefügt;");
        }
        s.defGeaendert = true;
        // Determined after insertion, new lines and splits, so that the index fits the grid
        // RechneFRSI and PsiTerm will use.
        m_ErsteUndefinierteSpalte = FirstUndefinedColumn();
    }

    // Appended last, when the marker records have been dealt with; the new row therefore takes no
    // part in them.
    for (const auto& z : m_DefZeilen)
        if (GetDefField(z, 1) == "Z") AppendMaterialRow(GetDefField(z, 2), Real(z, 3));

    // A nested object's script is never written: its records reach the host's script.
    if (s.defGeaendert && !verschachtelt) {
        m_bDefGeaendert = true;
        // In this mode the changed script stays in m_DefZeilen, and m_bDefGeaendert tells the
        // caller about it.
        if (m_bDefNurImSpeicher) return 1;
        // Trimmed as a copy, so that m_DefZeilen keeps its lines while the file does not gain an
        // empty one.
        CDefLines schreiben = m_DefZeilen;
        while (!schreiben.empty() && schreiben.back().empty())
            schreiben.pop_back();
        if (WriteDefFile(pfad, schreiben) != 1) return -1;
    }
    return 1;
}
