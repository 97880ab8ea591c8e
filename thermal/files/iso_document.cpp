/*
 * Moves projects between the open document and the plain images that the format readers and
 * writers use. Loading parses the whole file into an image first and only then resets the document
 * and fills it, so a parse error leaves the open project alone. Saving goes the other way: the
 * document is captured into an image, which is turned into bytes and written. Much of the project
 * lives in globals (materials, cells, CAD lines, notes, frame values), so the apply functions must
 * replace these along with the document's own members.
 */
#include "thermal/files/iso_document.h"

#include "thermal/files/RahmenKWert.h"
#include "thermal/files/document_binding.h"
#include "thermal/files/file_messages.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

#include "platform/codepage.h"
#include "platform/winpath.h"

#include <algorithm>

namespace tarnix::files {

// The row is the file's gas code minus 1: code 4 reads row 3, "Argon 0.1". The ten values become
// the material's wtk values.
const GasFill kValdrixGasFills[6] = {
    {"Luft 0.9", {0.062, 0.099, 0.123, 0.139, 0.151, 0.16, 0.169, 0.179, 0.186, 0.188}},
    {"Luft 0.1", {0.08, 0.151, 0.215, 0.27, 0.317, 0.357, 0.404, 0.479, 0.499, 0.514}},
    {"Luft 0.2", {0.077, 0.141, 0.195, 0.24, 0.276, 0.306, 0.341, 0.395, 0.408, 0.417}},
    {"Argon 0.1", {0.116, 0.216, 0.301, 0.372, 0.431, 0.478, 0.532, 0.607, 0.63, 0.647}},
    {"Argon 0.2", {0.11, 0.196, 0.264, 0.317, 0.359, 0.392, 0.428, 0.476, 0.49, 0.5}},
    {"Krypton 0.1", {0.207, 0.364, 0.479, 0.563, 0.621, 0.712, 0.726, 0.744, 0.771, 0.79}},
};

// Indexed by the record's position in the file, so reordering entries recolours converted
// projects.
const COLORREF kValdrixColours[32] = {
    0xFFFFFF, 0xF0F0F0, 0xAAAAFF, 0x8888FF, 0xFFAAAA, 0xFF8888, 0xFFFF80, 0xFFFF00, 0x80FFFF, 0x00FFFF, 0x00376F,
    0x004891, 0x5C80FF, 0x8000FF, 0xA1A1A1, 0xC0C0C0, 0xBC7878, 0x838383, 0xB6B6B6, 0x1EFF04, 0x808040, 0x804000,
    0xFF0080, 0x00E6E6, 0x008080, 0x408080, 0x245B31, 0xA76179, 0x78A398, 0x808080, 0x008080, 0x009000,
};

namespace {

// The frame values are global and would otherwise carry over from the project open before.
void resetFrameValues()
{
    std::fill(std::begin(g_RahmenKWertWerte), std::end(g_RahmenKWertWerte), 0.0);
}

} // namespace

void applyIsoProject(CKelDoc& doc, const IsoProject& p)
{
    // Comes first, because a field the file lacks keeps the value this step leaves.
    doc.OnNewDocument();
    resetFrameValues();
    bool rasterStored = false;
    for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k) {
        if (!p.present[k]) continue;
        HolderPtr h;
        if (std::string_view(kIsoHeadFields[k].name) == "m_raster") rasterStored = true;
        // A stored field for which the document has no holder is dropped.
        if (findHolder(doc, kIsoHeadFields[k].name, h)) writeHolder(h, p.head[k]);
    }
    // A file without the raster field gets 100 here, whatever the new-document step set.
    if (!rasterStored) doc.m_Raster = 100;

    replaceGridLines(doc.m_SpaltenKoord, p.grid.columns);
    replaceGridLines(doc.m_ZeilenKoord, p.grid.rows);
    applyCells(p.grid, p.cells, p.hasCouplings);

    g_ProjectMaterials.RemoveAll();
    doc.m_FreieNummern.RemoveAll();
    doc.m_FuellArt.RemoveAll();
    for (const auto& r : p.materials) {
        int hatch = r.hatch;
        // Versions count downwards, so this means files before -6, which store no hatch. The two
        // system materials get theirs by name; the others keep the number readIsoProject dealt
        // out.
        if (p.version > -6) hatch = r.name == g_strAdiabat ? 1 : r.name == g_strND ? 0 : r.hatch;
        // A hatch outside 0 to 20 becomes 2.
        addLoadedMaterial(r, (hatch < 0 || hatch > 20) ? 2 : hatch);
    }
    // One print choice per material: the stored list when it fits the table, else from the names.
    if (p.hasFillKinds && p.fillKinds.size() == p.materials.size()) {
        // A stored kind outside 0 to 3 becomes 0.
        for (auto f : p.fillKinds) doc.m_FuellArt.Add(static_cast<uint16_t>(f >= 0 && f <= 3 ? f : 0));
    } else {
        for (const auto& r : p.materials) doc.m_FuellArt.Add(static_cast<uint16_t>(fillKindForName(r.name)));
    }
    for (auto n : p.freeNumbers) doc.m_FreieNummern.Add(static_cast<uint16_t>(n));
    g_ProjektInfo = p.notes;

    doc.m_Texte.DeleteAllTexte();
    // Older files hold neither info lines nor labels; their label list stays empty after the
    // deletion above.
    if (p.version <= -6) {
        for (int k = 0; k < 3; ++k) g_InfoZeilen[k] = p.infoLines[k];
        for (const auto& l : p.labels) {
            LOGFONT lf = toLogFont(l.font);
            doc.m_Texte.AddText(l.column, l.row, l.posX, l.posY, l.transparent, l.leaderLine, l.text, l.colour, &lf,
                                l.showTemperature, l.showName, l.temperature, l.name);
        }
    }
    CadLinienLeeren();
    for (const auto& c : p.cadLines) CadLinieAnhaengen({c.x1, c.y1, c.x2, c.y2});
    // Without a stored print font the document keeps its current one, and its min/max setting too.
    if (p.hasPrintFont) {
        *doc.m_pLogFontDrucken = toLogFont(p.printFont);
        doc.m_bAnzeigeMinMaxOFT = p.minMaxOFT;
    }
}

// Takes the saved range into the document's own fields before anything is captured; the range
// stays set there afterwards.
IsoProject captureIsoProject(CKelDoc& doc, int ersteSpalte, int ersteZeile, int letzteSpalte, int letzteZeile)
{
    // The archive image carries everything the old format holds; only the forms differ.
    doc.m_BereichVonSpalte = ersteSpalte;
    doc.m_BereichVonZeile = ersteZeile;
    doc.m_BereichBisSpalte = letzteSpalte;
    doc.m_BereichBisZeile = letzteZeile;
    ProjectArchive a = captureArchive(doc);
    IsoProject p;
    for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k) {
        HolderPtr h;
        // The writer puts out each head field, so a field without a holder is still marked present
        // and keeps its default value.
        p.present[k] = true;
        if (findHolder(doc, kIsoHeadFields[k].name, h)) p.head[k] = readHolder(h);
    }
    p.grid = a.grid;
    p.cells = a.cells;
    p.materials = a.materials;
    p.freeNumbers = a.freeNumbers;
    p.notes = a.texts[0];
    // Text 0 holds the notes, texts 1 to 3 the info lines.
    for (int k = 0; k < 3; ++k) p.infoLines[k] = a.texts[k + 1];
    p.labels = a.labels;
    p.hasFillKinds = true;
    p.fillKinds = a.fillKinds;
    p.cadLines = a.cadLines;
    p.hasPrintFont = true;
    p.printFont = a.printFont;
    p.minMaxOFT = a.minMaxOFT == 1 ? 1 : 0;
    return p;
}

// Builds a project from the predecessor's data: sizes become grid positions, the 32 records become
// materials, and the cells are then pointed at the new material numbers through recordNumber.
void applyValdrixProject(CKelDoc& doc, const ValdrixProject& p)
{
    doc.OnNewDocument();
    resetFrameValues();
    int sum = 0;
    // Turns single heights into absolute positions by a running sum: 5, 10, 20 give 500, 1500,
    // 3500. The columns below restart the sum at 0.
    for (auto h : p.rowHeights) doc.m_ZeilenKoord.AddSortiert((sum += h) * 100);
    sum = 0;
    for (auto w : p.columnWidths) doc.m_SpaltenKoord.AddSortiert((sum += w) * 100);

    doc.m_FreieNummern.RemoveAll();
    // Refills the pool in ascending order, since the records take their numbers from its front.
    for (int n = 1; n <= 1000; ++n) doc.m_FreieNummern.Add(static_cast<uint16_t>(n));
    g_ProjectMaterials.RemoveAll();
    doc.EnsureSystemMaterialien();
    doc.m_FuellArt.RemoveAll();
    // The print choices run parallel to the material table: these two stand for the system
    // materials, and each record added below appends a 0.
    doc.m_FuellArt.Add(3);
    doc.m_FuellArt.Add(2);

    // Record t keeps its own number t + 1: number 0 belongs to the undefined material.
    int recordNumber[32];
    int hatch = 2;
    for (int t = 0; t < 32; ++t) {
        const ValdrixRecord& r = p.records[t];
        // Taken before the record is checked, so a dropped record still uses up its number: if
        // record 4 is dropped, record 5 still gets 6.
        recordNumber[t] = doc.m_FreieNummern.RemoveErstenIndex();
        // Hatches run from 2 to 20 and start again: record 18 gets 20, record 19 gets 2.
        if (hatch > 20) hatch = 2;
        const int h = hatch++;
        // Only the exact value 0x40 counts; with any further bit set the record is read by its low
        // bits.
        const bool adiabatic = r.flags == 0x40;
        const int kind = r.flags & 0x0C;
        std::string name = platform::cp1252ToUtf8(oemToAnsi(r.name));
        MATWERT wt{r.a, 1};
        MATWERT te{static_cast<double>(r.temperature), 2};
        MATWERT wl{r.b, 1};
        double wtk[10] = {r.a, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (adiabatic) {
            wt = {1e30, 2};
            te.m_Typ = 1;
            wl.m_Typ = 4;
        } else {
            // The low two bits set the temperature and power types, bits 0x0C the transport type.
            // Flags 0x05 give te type 1, wl type 4 and wt type 2.
            switch (r.flags & 0x03) {
            case 1: te.m_Typ = 1, wl.m_Typ = 4; break;
            case 2: te.m_Typ = 2, wl.m_Typ = 3; break;
            case 3: te.m_Typ = 2, wl.m_Typ = 2; break;
            default: break; // no behaviour: a variable temperature without heat power
            }
            if (kind == 0x04) {
                wt.m_Typ = 2;
            } else if (kind == 0x0C) {
                // range first: converting a value beyond int (or NaN) is undefined
                const bool known = r.a >= 1 && r.a <= 6 && r.a == static_cast<int>(r.a);
                const int code = known ? static_cast<int>(r.a) : 0;
                if (!known) {
                    recordNumber[t] = -2; // no material: its cells stay undefined
                    continue;
                }
                // The gas fill's translated name replaces the record's own, and its table replaces
                // all ten wtk values; wt keeps the code as its value.
                const GasFill& gas = kValdrixGasFills[code - 1];
                name = TranslateCompound(gas.name);
                wt.m_Typ = 5;
                std::copy(std::begin(gas.resistance), std::end(gas.resistance), wtk);
            }
        }
        while (g_ProjectMaterials.ContainsMaterialName(name)) name += "*";
        // Stars have made the name unique by now: a second "Holz" is added as "Holz*", a third as
        // "Holz**".
        g_ProjectMaterials.AddMaterial(name, "", "", &wt, &te, &wl, kValdrixColours[t], recordNumber[t], 0, 0, wtk[0],
                                       wtk[1], wtk[2], wtk[3], wtk[4], wtk[5], wtk[6], wtk[7], wtk[8], wtk[9], 1, h);
        doc.m_FuellArt.Add(0);
    }

    const int rows = static_cast<int>(p.rowHeights.size()), cols = static_cast<int>(p.columnWidths.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::size_t k = static_cast<std::size_t>(r) * cols + c;
            // -1 is kept as it is, 5 becomes record 5's number, and a dropped record or an index
            // outside 0 to 31 gives 0.
            const int b = p.cellMaterial[k];
            // A byte that names no record of the file leaves the cell undefined.
            g_CellMaterial[r][c] = b == -1 ? -1 : (b >= 0 && b < 32 && recordNumber[b] > 0 ? recordNumber[b] : 0);
            // The file holds hundredths: 2150 becomes 21.5.
            g_CellTemperature[r][c] = p.cellTemperature[k] * 0.01;
        }
    if (CKelView* view = doc.GetView())
        doc.ZoomBereich(0, cols - 1, 0, rows - 1, view->GetClientWidth(), view->GetClientHeight() - 27);
}

bool LadeAltesFormat(CKelDoc& doc, const std::string& path, std::string_view bytes)
{
    try {
        // Must come before the format test, which answers false for so short a file and would lead
        // to the conversion question.
        if (bytes.size() < 2) throw platform::ArchiveTruncated("file too short");
        if (isOldBinaryIso(bytes)) {
            // The file is read to the end before the document is touched; a reader that throws
            // leaves the open project as it was.
            IsoProject p = readIsoProject(bytes);
            applyIsoProject(doc, p);
        } else {
            // The question comes before the file is parsed, so a damaged file is reported only
            // after OK.
            if (!AskOkCancel("Diese Projektdatei wurde mit dem Programm Valdrix erstellt.\n\n\t \tKonvertieren ?"))
                return false;
            ValdrixProject p = readValdrixProject(bytes);
            applyValdrixProject(doc, p);
        }
        return true;
    } catch (const IsoTooLarge&) {
        // Only these two kinds of exception become a message; others pass on to the caller.
        ShowFileMessage("Projekt zu groß !", MessageIcon::exclamation);
    } catch (const platform::ArchiveError& e) {
        ShowFileMessage("Die Datei " + path + " ist beschädigt oder unvollständig und wurde nicht geladen (" +
                            e.what() + ").",
                        MessageIcon::exclamation);
    }
    return false;
}

} // namespace tarnix::files

using namespace tarnix::files;

// Returns 1 when the file is written, 0 after showing the error.
int CKelDoc::SpeichernIso(const std::string& path, int ersteSpalte, int ersteZeile, int letzteSpalte, int letzteZeile)
{
    try {
        IsoProject p = captureIsoProject(*this, ersteSpalte, ersteZeile, letzteSpalte, letzteZeile);
        // The complete image is built in memory before the write starts, so a failure while
        // building it leaves an existing file alone.
        platform::writeFileReplacing(platform::resolvePath(path), writeIsoProject(p));
        return 1;
    } catch (const std::exception& e) {
        ShowFileMessage("Fehler beim Speichern der Datei " + path + " (" + e.what() + ").", MessageIcon::exclamation);
        return 0;
    }
}
