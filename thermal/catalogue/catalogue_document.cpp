// The document operations of the catalogue engine that work with project files: inserting another
// project at a reference point and saving and inserting the sections that give part of a column
// or row a new size. The project itself is kept in a private temporary file meanwhile, so that
// neither the template nor any other user file is written by these steps.
#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/files/archive_codec.h"
#include "thermal/files/document_files.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/WindowServices.h"

namespace {

// Leaves exactly one row and one column selected and drops the marked rectangle. Both are stored
// relative to g_firstRow and g_firstColumn, and InsertAt adds these offsets back: row 5 with
// g_firstRow 2 is stored as 3 and read as 5 again. The clamp to 0 keeps a cell before the first
// one from wrapping round in the cast to uint16_t.
void SelectCell(CKelDoc& doc, int zeile, int spalte) {
    doc.m_SelSpalten.RemoveAll();
    doc.m_SelZeilen.RemoveAll();
    doc.m_MarkierRechteck.Reset();
    doc.m_SelSpalten.Add(static_cast<uint16_t>(std::max(0, spalte - g_firstColumn)));
    doc.m_SelZeilen.Add(static_cast<uint16_t>(std::max(0, zeile - g_firstRow)));
}

// Total width or height of an axis in coordinate units. The line at GetSize() - 2 is taken as the
// outer edge, so the array must hold at least two entries. Callers compare the value before and
// after an insertion to see whether the grid has grown.
int Extent(const CGridLineArray& a) {
    return a.GetKoordAt(a.GetSize() - 2) - a.GetKoordAt(0);
}

// Line i of the axis separates materials: in some row (column) the cells on either side differ
// and the one after the line holds a number of at least -9.
bool Trennt(const CKelDoc& doc, bool spalten, int i) {
    const int n = spalten ? doc.m_SpaltenKoord.GetZellenAnzahl() : doc.m_ZeilenKoord.GetZellenAnzahl();
    const int quer = spalten ? doc.m_ZeilenKoord.GetZellenAnzahl() : doc.m_SpaltenKoord.GetZellenAnzahl();
    // The outer lines have a cell on one side only and never separate anything. This also covers
    // the index -1 that AusschnittEinfuegen_ZKW passes for a line it did not find.
    if (i <= 0 || i >= n) return false;
    for (int q = 0; q < quer; ++q) {
        const int a = spalten ? g_CellMaterial[q][i - 1] : g_CellMaterial[i - 1][q];
        const int b = spalten ? g_CellMaterial[q][i] : g_CellMaterial[i][q];
        // The test is not symmetric: with 3 before and -12 after the line this row does not count,
        // with -12 before and 3 after it does.
        if (a != b && b >= -9) return true;
    }
    return false;
}

// The name is fixed within the process's temp folder, so each save there replaces the copy of the
// step before.
std::string TempProject() {
    return platform::processTempFolder() + "zkw_projekt.f2d";
}

// 1 when the object was inserted.
int InsertAt(CKelDoc& doc, const std::string& pfad, int refZeile, int refSpalte) {
    // The target is the last selected column and row, so callers set it with SelectCell, or leave
    // the user's selection, before they call.
    if (doc.m_SelSpalten.GetSize() == 0 || doc.m_SelZeilen.GetSize() == 0) return 0;
    const int spalte = doc.m_SelSpalten.GetIndexAt(doc.m_SelSpalten.GetSize() - 1) + g_firstColumn;
    const int zeile = doc.m_SelZeilen.GetIndexAt(doc.m_SelZeilen.GetSize() - 1) + g_firstRow;
    tarnix::files::ArchiveObject objekt;
    try {
        objekt = tarnix::files::readArchiveObject(platform::readFileBytes(platform::resolvePath(pfad)));
    } catch (...) {
        return 0; // a file that cannot be read ends the operation quietly
    }
    if (objekt.tag != tarnix::files::kArchiveTag) {
        platform::hostServices().messageBox(TranslateCompound("Keine Tarnix-Datei!"), "Tarnix");
        return 0;
    }
    const auto& oc = objekt.grid.columns;
    const auto& orow = objekt.grid.rows;
    // The column is aligned by its own line, the row by the line after it, hence the stricter
    // upper bound for refZeile.
    if (refSpalte < 0 || refZeile < 0 || refSpalte >= static_cast<int>(oc.size()) ||
        refZeile + 1 >= static_cast<int>(orow.size()))
        return 0;
    // dx and dy are where the object's coordinate 0 comes to lie in the host. With the target
    // column's line at 500 and the object's reference line at 200, dx is 300. Both are taken
    // before any line is inserted, because an insertion would shift the indices spalte and zeile.
    // A negative offset would start the object before the host's origin and is refused.
    const int dx = doc.m_SpaltenKoord.GetKoordAt(spalte) - oc[static_cast<size_t>(refSpalte)];
    const int dy = doc.m_ZeilenKoord.GetKoordAt(zeile + 1) - orow[static_cast<size_t>(refZeile + 1)];
    if (dx < 0 || dy < 0) return 0;
    if (dx > 0 && !doc.m_SpaltenKoord.IstKoord(dx)) doc.SpaltenlinieEinfuegen(dx);
    if (dy > 0 && !doc.m_ZeilenKoord.IstKoord(dy)) doc.ZeilenlinieEinfuegen(dy);
    // ObjektEinfuegen gets no position, it goes by the selection. One unit past the line lies
    // inside the cell that begins there: for dx 300 the cell is looked up at 301, not on the
    // border between two cells.
    SelectCell(doc, std::max(0, doc.m_ZeilenKoord.FindeZelle(dy + 1)),
               std::max(0, doc.m_SpaltenKoord.FindeZelle(dx + 1)));
    return doc.ObjektEinfuegen(pfad, false);
}

} // namespace

// The plain insertion: the grid is neither reduced nor trimmed afterwards and no engine is told of
// new lines. The result of InsertAt is not passed on.
void CKelDoc::InsertAtReferencePoint(const std::string& pfad, int refZeile, int refSpalte, int) {
    InsertAt(*this, pfad, refZeile, refSpalte);
}

int CKelDoc::ObjektEinfuegen_Referenzpunkt_ZKW(int zeile, int spalte, int refZeile, int refSpalte,
                                               const std::string& pfad, Czkw* engine) {
    try {
        // The grid is reduced before the old lines are recorded, so zeile and spalte count in the
        // reduced grid, and the comparison further down sees only lines that the insertion
        // brought.
        Minimalgitter();
        g_AltSpaltenKoord.CopySortiert(m_SpaltenKoord);
        g_AltZeilenKoord.CopySortiert(m_ZeilenKoord);
        const int w0 = Extent(m_SpaltenKoord);
        SelectCell(*this, zeile, spalte);
        // an object that was not inserted fails the step rather than trimming the host
        if (!InsertAt(*this, pfad, refZeile, refSpalte)) return 0;
        // A wider grid means the object reached past the host's right edge, which leaves cells
        // without a material beside it; they are filled from their neighbours. Otherwise the last
        // column is taken away.
        if (w0 < Extent(m_SpaltenKoord))
            FillUndefinedFromNeighbour(1);
        else
            Doc2::DeleteGridColumns(this, {m_SpaltenKoord.GetZellenAnzahl() - 1});
        Minimalgitter();
        for (int i = 1; i <= m_SpaltenKoord.GetSize() - 2; ++i)
            if (!g_AltSpaltenKoord.IstKoord(m_SpaltenKoord.GetKoordAt(i)) && engine)
                engine->ShiftReiterArray(i, 1);
        for (int i = 1; i <= m_ZeilenKoord.GetSize() - 2; ++i)
            if (!g_AltZeilenKoord.IstKoord(m_ZeilenKoord.GetKoordAt(i)) && engine)
                engine->ShiftReiterArray(i, 0);
        return 1;
    } catch (...) {
        return 0;
    }
}

// This object serves as the workspace: the project is parked in the temporary copy, the section is
// cut out, loaded in its place, resized and saved, and then the copy is loaded back. The new size
// mm applies to the row r1 (vertikal) or the column c1, which becomes cell 0 of the section.
int CKelDoc::AusschnittSpeichern_ZKW(int r1, int c1, int r2, int c2, double mm, int vertikal, int spiegeln,
                                     const std::string& pfad) {
    try {
        Minimalgitter();
        // Read before the document is saved and opened under other names, so that it can be
        // restored at the end.
        const std::string eigenerPfad = GetPathName();
        const std::string kopie = TempProject();
        if (!OnSaveDocument(kopie)) return 0;
        const int nr = m_ZeilenKoord.GetZellenAnzahl(), nc = m_SpaltenKoord.GetZellenAnzahl();
        if (spiegeln) {
            if (vertikal) {
                m_ZeilenKoord.SpiegelKoord();
                ZellenSpiegelnVertikal();
                // Mirroring reverses the cell order, so the indices must follow: of 10 rows, row 2
                // becomes row 7. The section can then run from the cell to the end of the axis in
                // either direction.
                r1 = nr - 1 - r1;
                r2 = nr - 1 - r2;
            } else {
                m_SpaltenKoord.SpiegelKoord();
                ZellenSpiegelnHorizontal();
                c1 = nc - 1 - c1;
            }
        }
        bool rand = false;
        int ok = 0;
        if (vertikal) {
            // Noted now, since after the section is opened the counts are those of the section and
            // no longer tell whether it touched the project's edge.
            rand = c2 == nc;
            ok = BereichSpeichern(r1, c1, nr, c2, pfad);
        } else {
            rand = r2 == nr;
            ok = BereichSpeichern(r1, c1, r2, nc, pfad);
        }
        if (!ok || !OnOpenDocument(pfad)) return 0;
        const int snr = m_ZeilenKoord.GetZellenAnzahl(), snc = m_SpaltenKoord.GetZellenAnzahl();
        if (vertikal) {
            if (!Doc2::ChangeZeilenhoehe(this, 0, mm)) return 0;
            // A section that reached the edge gets its last column 1000 mm wider, so it covers the
            // host up to its edge on insertion; AusschnittEinfuegen_ZKW cuts off what hangs over.
            if (rand &&
                !Doc2::ChangeSpaltenbreite(this, snc - 1, m_SpaltenKoord.GetAbstandMM(snc - 1, snc) + 1000.0))
                return 0;
        } else {
            if (!Doc2::ChangeSpaltenbreite(this, 0, mm)) return 0;
            if (rand &&
                !Doc2::ChangeZeilenhoehe(this, snr - 1, m_ZeilenKoord.GetAbstandMM(snr - 1, snr) + 1000.0))
                return 0;
        }
        if (!OnSaveDocument(pfad) || !OnOpenDocument(kopie)) return 0;
        SetPathName(eigenerPfad);
        return 1;
    } catch (...) {
        return 0;
    }
}

// Inserts a section made by AusschnittSpeichern_ZKW. The old lines are recorded unmirrored,
// because they are compared with the grid after it has been mirrored back.
int CKelDoc::AusschnittEinfuegen_ZKW(int zeile, int spalte, int modus, const std::string& pfad, Czkw* engine,
                                     int, int) {
    try {
        g_AltSpaltenKoord.CopySortiert(m_SpaltenKoord);
        g_AltZeilenKoord.CopySortiert(m_ZeilenKoord);
        // Mirroring twice gives the first orientation again, so the same step runs before and
        // after the insertion. In between, the section extends towards the top (modus 1) or the
        // left (modus 2) of the real project.
        const auto spiegle = [&] {
            if (modus == 1) {
                m_ZeilenKoord.SpiegelKoord();
                ZellenSpiegelnVertikal();
            } else if (modus == 2) {
                m_SpaltenKoord.SpiegelKoord();
                ZellenSpiegelnHorizontal();
            }
        };
        spiegle();
        if (modus == 1) zeile = m_ZeilenKoord.GetZellenAnzahl() - 1 - zeile;
        if (modus == 2) spalte = m_SpaltenKoord.GetZellenAnzahl() - 1 - spalte;
        const int h0 = Extent(m_ZeilenKoord), w0 = Extent(m_SpaltenKoord);
        SelectCell(*this, zeile, spalte);
        if (!ObjektEinfuegen(pfad, false)) return 0;
        spiegle();
        if (modus == 2) FillUndefinedFromNeighbour(0);
        // Taken before columns are deleted, so that both axes are judged by the state right after
        // the insertion.
        const bool hoeher = Extent(m_ZeilenKoord) > h0;
        if (Extent(m_SpaltenKoord) > w0) {
            // After mirroring back, the overhang of modus 2 lies at the left, in column 0. In the
            // other modes it lies at the right and may span several columns, which go one by one
            // until the old width is reached; the last remaining column is kept, so the loop ends.
            if (modus == 2)
                Doc2::DeleteGridColumns(this, {0});
            else
                while (Extent(m_SpaltenKoord) > w0 && m_SpaltenKoord.GetZellenAnzahl() > 1)
                    Doc2::DeleteGridColumns(this, {m_SpaltenKoord.GetZellenAnzahl() - 1});
        }
        if (hoeher) {
            if (modus == 1)
                Doc2::DeleteGridRows(this, {0});
            else
                while (Extent(m_ZeilenKoord) > h0 && m_ZeilenKoord.GetZellenAnzahl() > 1)
                    Doc2::DeleteGridRows(this, {m_ZeilenKoord.GetZellenAnzahl() - 1});
        }
        Minimalgitter();
        if (!engine) return 1;
        for (bool spalten : {true, false}) {
            const CGridLineArray& alt = spalten ? g_AltSpaltenKoord : g_AltZeilenKoord;
            const CGridLineArray& jetzt = spalten ? m_SpaltenKoord : m_ZeilenKoord;
            // First pass: an old inner line that has vanished, or no longer separates materials,
            // is taken back with its index in the old grid. It must run before the second pass,
            // which reports indices of the new grid.
            for (int k = 1; k <= alt.GetSize() - 2; ++k) {
                const int x = alt.GetKoordAt(k);
                if (x == 0) continue;
                const bool da = jetzt.IstKoord(x);
                int idx = -1;
                for (int j = 0; da && j < jetzt.GetSize() - 1; ++j)
                    if (jetzt.GetKoordAt(j) == x) idx = j;
                if (!da || !Trennt(*this, spalten, idx)) engine->UnshiftReiterArray(k, spalten ? 1 : 0);
            }
        }
        for (bool spalten : {true, false}) {
            const CGridLineArray& alt = spalten ? g_AltSpaltenKoord : g_AltZeilenKoord;
            const CGridLineArray& jetzt = spalten ? m_SpaltenKoord : m_ZeilenKoord;
            const int grenze = spalten ? w0 : h0;
            for (int j = 1; j <= jetzt.GetSize() - 2; ++j) {
                const int x = jetzt.GetKoordAt(j);
                if (alt.IstKoord(x) || x >= grenze) continue;
                if (Trennt(*this, spalten, j) || x == 0) engine->ShiftReiterArray(j, spalten ? 1 : 0);
            }
        }
        return 1;
    } catch (...) {
        return 0;
    }
}
