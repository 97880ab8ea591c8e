/*
 * Moves a project between the live program state and the ProjectArchive record that the codec
 * reads and writes. Saving runs through captureArchive, which gathers the selected grid range,
 * materials, labels, lines and fonts; loading runs through applyArchive, which puts them back.
 * Both walk the same layout tables and resolve each field name with findHolder, so a field is
 * saved from and restored to the same variable. Much of that state is process-wide, so applying an
 * archive overwrites the settings and cell matrices of the project that is open.
 * CKelDoc::Serialize therefore parses the file first, then resets the document, and lets the
 * archive be applied last.
 */
#include "thermal/files/document_binding.h"

#include "thermal/files/RahmenKWert.h"
#include "thermal/files/archive_codec.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"

#include <cstring>
#include <stdexcept>

namespace tarnix::files {

namespace {

// Ties a field name to the address of its variable; the pointer type held in the variant later
// selects the conversion in readHolder and writeHolder. A name must match the layout table's
// spelling exactly, otherwise the lookup fails and the field is skipped on both save and load.
// Just addresses are stored, so the table does not depend on when the variables get their values.
struct NamedHolder {
    const char* name;
    HolderPtr ptr;
};

// Every field that the project files carry, by the names of the layout tables.
const NamedHolder kGlobals[] = {
    {"g_showIsotherms", &g_showIsotherms}, {"g_showOutline", &g_showOutline},
    {"g_showGridDistances", &g_showGridDistances}, {"g_showMaterialNames", &g_showMaterialNames},
    {"g_showMaterialNumbers", &g_showMaterialNumbers}, {"g_showCadLines", &g_showCadLines},
    {"g_showFullGrid", &g_showFullGrid}, {"g_showMaterialFields", &g_showMaterialFields},
    {"g_showTemperatureFields", &g_showTemperatureFields}, {"g_showHeatFluxFields", &g_showHeatFluxFields},
    {"g_showNoFields", &g_showNoFields}, {"g_showCellTemperatures", &g_showCellTemperatures},
    {"g_showIsothermLabels", &g_showIsothermLabels}, {"g_showScale", &g_showScale},
    {"g_showLabels", &g_showLabels}, {"g_useColours", &g_useColours}, {"g_writeCalcLogs", &g_writeCalcLogs},
    {"isothermen", &g_Farbe_isothermen}, {"umrandung", &g_Farbe_umrandung}, {"lineal", &g_Farbe_lineal},
    {"matnamen", &g_Farbe_matnamen}, {"gitterbemassen", &g_Farbe_gitterbemassen},
    {"isothermenbemassen", &g_Farbe_isothermenbemassen}, {"tempfelder", &g_Farbe_tempfelder},
    {"selzellen", &g_Farbe_selzellen}, {"cadlinien", &g_Farbe_cadlinien}, {"zoomfenster", &g_Farbe_zoomfenster},
    {"temperaturfelder", &g_Farbe_temperaturfelder}, {"waermestromfelder", &g_Farbe_waermestromfelder},
    {"epsilon_t", &g_epsilon_t}, {"epsilon_q", &g_epsilon_q}, {"relax", &g_relax},
    {"autorelax", &g_autorelax}, {"TFlag", &g_TFlag}, {"tempschleif", &g_tempschleif},
    {"calc_laufAnz", &g_calc_laufAnz}, {"g_zoomPercent", &g_zoomPercent}, {"g_firstColumn", &g_firstColumn},
    {"g_firstRow", &g_firstRow}, {"g_viewOriginX", &g_viewOriginX}, {"g_viewOriginY", &g_viewOriginY},
    {"abfrage_fuellen", &g_abfrage_fuellen},
    {"masstab", &g_Drucken_masstab}, {"datei", &g_Drucken_datei}, {"bearbeiter", &g_Drucken_bearbeiter},
    {"datum", &g_Drucken_datum}, {"zeit", &g_Drucken_zeit}, {"materialien", &g_Drucken_materialien},
    {"skala", &g_Drucken_skala}, {"gitter", &g_Drucken_gitter}, {"info", &g_Drucken_info},
    {"projekt_links", &g_Drucken_projekt_links}, {"projekt_oben", &g_Drucken_projekt_oben},
    {"legende_links", &g_Drucken_legende_links}, {"legende_oben", &g_Drucken_legende_oben},
    {"fuss", &g_Drucken_fuss},
    {"breite_iso", &g_breite_iso}, {"breite_isoA", &g_breite_isoA}, {"breite_isoB", &g_breite_isoB},
    {"breite_isoC", &g_breite_isoC}, {"temp_isoA", &g_temp_isoA}, {"temp_isoB", &g_temp_isoB},
    {"temp_isoC", &g_temp_isoC},
    {"TprojektMin", &g_TprojektMin}, {"TprojektMax", &g_TprojektMax}, {"stromMin", &g_stromMin},
    {"stromMax", &g_stromMax}, {"TisoMin", &g_TisoMin}, {"TisoMax", &g_TisoMax}, {"TisoSchritt", &g_TisoSchritt},
    {"tempFlag", &g_tempFlag}, {"stromFlag", &g_stromFlag}, {"isoFlag", &g_isoFlag},
    {"g_showIsobars", &g_showIsobars}, {"g_showPressureFields", &g_showPressureFields},
    {"g_showHumidityIsolines", &g_showHumidityIsolines}, {"g_showIsolineLabels", &g_showIsolineLabels},
    {"g_showVapourFlowFields", &g_showVapourFlowFields}, {"g_showCellPressure", &g_showCellPressure},
    {"g_showIsobarLabels", &g_showIsobarLabels}, {"g_showHumidityFields", &g_showHumidityFields},
    {"g_showCellHumidity", &g_showCellHumidity},
    {"breite_isobaren", &g_breite_isobaren}, {"breite_isobarenA", &g_breite_isobarenA},
    {"breite_isobarenB", &g_breite_isobarenB}, {"breite_isobarenC", &g_breite_isobarenC},
    {"druck_isobarenA", &g_druck_isobarenA}, {"druck_isobarenB", &g_druck_isobarenB},
    {"druck_isobarenC", &g_druck_isobarenC}, {"breite_reliso", &g_breite_reliso},
    {"breite_relisoA", &g_breite_relisoA}, {"breite_relisoB", &g_breite_relisoB},
    {"breite_relisoC", &g_breite_relisoC}, {"prozent_relisoA", &g_prozent_relisoA},
    {"prozent_relisoB", &g_prozent_relisoB}, {"prozent_relisoC", &g_prozent_relisoC},
    {"g_PfeldMin", &g_PfeldMin}, {"g_PfeldMax", &g_PfeldMax}, {"g_RFfeldMin", &g_RFfeldMin},
    {"g_RFfeldMax", &g_RFfeldMax}, {"stromMin_Feuchte", &g_stromMin_Feuchte},
    {"stromMax_Feuchte", &g_stromMax_Feuchte}, {"PisoMin", &g_PisoMin}, {"PisoMax", &g_PisoMax},
    {"PisoSchritt", &g_PisoSchritt}, {"g_RFisoMin", &g_RFisoMin}, {"g_RFisoMax", &g_RFisoMax},
    {"g_RFisoSchritt", &g_RFisoSchritt},
    {"g_PfeldFlag", &g_PfeldFlag}, {"g_RFfeldFlag", &g_RFfeldFlag}, {"stromFlag_Feuchte", &g_stromFlag_Feuchte},
    {"isobarenFlag", &g_isobarenFlag}, {"g_RFisoFlag", &g_RFisoFlag},
    {"epsilon_p", &g_epsilon_p}, {"epsilon_g", &g_epsilon_g},
};

} // namespace

// Handles the two special cases first, the document's own member and the indexed names, and then
// searches the table from the front. On false, out is left as it was, so callers must test the
// result before using it.
bool findHolder(CKelDoc& doc, const char* name, HolderPtr& out)
{
    if (std::strcmp(name, "m_raster") == 0) {
        out = &doc.m_Raster;
        return true;
    }
    // The 10 is the length of the prefix including the bracket, so name + 10 starts at the digits
    // and atoi stops at the closing bracket. For "g_KrWerte[3]" k is 3 and the element used is
    // kRahmenKWertAnzahl - 4; index 0 maps to the last element.
    if (std::strncmp(name, "g_KrWerte[", 10) == 0) {
        // the files keep the frame-value window's values in the reverse order
        int k = std::atoi(name + 10);
        // The range check keeps a layout name with a larger index than the array from yielding an
        // address outside it.
        if (k < 0 || k >= kRahmenKWertAnzahl) return false;
        out = &g_RahmenKWertWerte[kRahmenKWertAnzahl - 1 - k];
        return true;
    }
    for (const auto& h : kGlobals)
        if (std::strcmp(h.name, name) == 0) {
            out = h.ptr;
            return true;
        }
    return false;
}

// Doubles travel in v.d and every other type in v.i; the member not used keeps its default. A
// colour is carried as the same 32 bits in a signed integer, which writeHolder turns back.
FieldValue readHolder(const HolderPtr& p)
{
    FieldValue v;
    std::visit(
        [&](auto* x) {
            using T = std::remove_pointer_t<decltype(x)>;
            if constexpr (std::is_same_v<T, double>) v.d = *x;
            else if constexpr (std::is_same_v<T, COLORREF>) v.i = static_cast<std::int32_t>(*x);
            else v.i = *x;
        },
        p);
    return v;
}

// The counterpart of readHolder: the target's type, not the value, decides which member is read. A
// 16-bit target takes the value narrowed, so 65537 would arrive as 1. Colours go through uint32_t,
// so a negative stored number such as -1 becomes 0xFFFFFFFF again.
void writeHolder(const HolderPtr& p, const FieldValue& v)
{
    std::visit(
        [&](auto* x) {
            using T = std::remove_pointer_t<decltype(x)>;
            if constexpr (std::is_same_v<T, double>) *x = v.d;
            else if constexpr (std::is_same_v<T, COLORREF>) *x = static_cast<COLORREF>(static_cast<std::uint32_t>(v.i));
            else *x = static_cast<T>(v.i);
        },
        p);
}

LOGFONT toLogFont(const FontRecord& f)
{
    LOGFONT lf;
    lf.lfHeight = f.lfHeight;
    lf.lfWidth = f.lfWidth;
    lf.lfEscapement = f.lfEscapement;
    lf.lfOrientation = f.lfOrientation;
    lf.lfWeight = f.lfWeight;
    // The position in bytes is the only thing that identifies these eight settings, so this order
    // and the list in fromLogFont must be changed together.
    lf.lfItalic = f.bytes[0];
    lf.lfUnderline = f.bytes[1];
    lf.lfStrikeOut = f.bytes[2];
    lf.lfCharSet = f.bytes[3];
    lf.lfOutPrecision = f.bytes[4];
    lf.lfClipPrecision = f.bytes[5];
    lf.lfQuality = f.bytes[6];
    lf.lfPitchAndFamily = f.bytes[7];
    SetFaceName(lf, f.face.c_str());
    return lf;
}

FontRecord fromLogFont(const LOGFONT& lf)
{
    FontRecord f;
    f.lfHeight = lf.lfHeight;
    f.lfWidth = lf.lfWidth;
    f.lfEscapement = lf.lfEscapement;
    f.lfOrientation = lf.lfOrientation;
    f.lfWeight = lf.lfWeight;
    f.bytes = {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet,
               lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily};
    // A face name that fills the whole array has no terminating zero; strnlen stops at the array's
    // end in that case.
    f.face = std::string(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    return f;
}

int fillKindForName(const std::string& name)
{
    if (name == g_strAdiabat) return 2;
    if (name == g_strND) return 3;
    return 0;
}

ProjectArchive captureArchive(CKelDoc& doc)
{
    ProjectArchive a;
    a.tag = std::string(kArchiveTag);
    for (std::size_t k = 0; k < kHeadFields.size(); ++k) {
        HolderPtr p;
        // An unknown name leaves its slot at the default value, and the slots after it keep their
        // positions.
        if (findHolder(doc, kHeadFields[k].name, p)) a.head[k] = readHolder(p);
    }

    const int c0 = doc.m_BereichVonSpalte, c1 = doc.m_BereichBisSpalte;
    const int r0 = doc.m_BereichVonZeile, r1 = doc.m_BereichBisZeile;
    const auto& cols = doc.m_SpaltenKoord.Values();
    const auto& rows = doc.m_ZeilenKoord.Values();
    // The line lists end with a marker entry, so the last usable line is size - 2; with 5 entries
    // c1 may be at most 3. The check also rejects an empty list and must precede the indexing
    // below. The exception reaches SchreibeArchiv before it calls writeFileReplacing.
    if (c0 < 0 || c1 < c0 || c1 + 1 >= static_cast<int>(cols.size()) || r0 < 0 || r1 < r0 ||
        r1 + 1 >= static_cast<int>(rows.size()) || c1 - c0 > kMaxCells || r1 - r0 > kMaxCells)
        throw std::out_of_range("range of the grid to save");
    // Coordinates are stored relative to the first line of the range, so a saved section becomes a
    // project that starts at 0. Lines at 100, 250 and 400 are written as 0, 150 and 300, followed
    // by the end marker.
    for (int k = c0; k <= c1; ++k) a.grid.columns.push_back(cols[k] - cols[c0]);
    a.grid.columns.push_back(kEndMarker);
    for (int k = r0; k <= r1; ++k) a.grid.rows.push_back(rows[k] - rows[r0]);
    a.grid.rows.push_back(kEndMarker);

    a.cells.reserve(static_cast<std::size_t>(r1 - r0 + 1) * (c1 - c0 + 1));
    // One record is written per pair of grid lines, row by row, which is the order applyCells
    // expects.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            CellRecord cell;
            // The last line of each direction closes the grid and has no cell behind it, so its
            // records keep their defaults. With three lines each way there are nine records, of
            // which four carry cell data.
            if (r != r1 && c != c1) {
                cell.material = g_CellMaterial[r][c];
                cell.temperature = static_cast<float>(g_CellTemperature[r][c]);
                cell.heatSource = static_cast<float>(g_CellHeatSource[r][c]);
                cell.couplingY = static_cast<float>(g_CellCouplingY[r][c]);
                cell.couplingX = static_cast<float>(g_CellCouplingX[r][c]);
            }
            a.cells.push_back(cell);
        }

    // The order of the table is kept, because the fill kinds below belong to the materials by
    // position. Numeric values are narrowed to float, so a saved and reloaded project can differ
    // from the one in memory in the later digits.
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
        const CMATERIAL& m = *g_ProjectMaterials.GetAt(i);
        MaterialRecord r;
        r.name = m.m_Name;
        r.group = m.m_Gruppe;
        r.remark = m.m_Bemerkung;
        r.transportValue = static_cast<float>(m.m_Waermetransport.m_Wert);
        r.transportType = m.m_Waermetransport.m_Typ;
        r.temperatureValue = static_cast<float>(m.m_Temperatur.m_Wert);
        r.temperatureType = m.m_Temperatur.m_Typ;
        r.powerValue = static_cast<float>(m.m_Waermeleistung.m_Wert);
        r.powerType = m.m_Waermeleistung.m_Typ;
        r.colour = static_cast<std::int32_t>(m.m_Farbe);
        r.number = m.m_Nummer;
        r.area = static_cast<float>(m.m_Flaeche);
        r.heatFlow = static_cast<float>(m.m_Q);
        // Gathers the ten separate members in the order in which addLoadedMaterial hands them back
        // to AddMaterial.
        const double wtk[10] = {m.m_WTK1, m.m_WTK2, m.m_WTK3, m.m_WTK4, m.m_WTK5,
                                m.m_WTK6, m.m_WTK7, m.m_WTK8, m.m_WTK9, m.m_WTK10};
        for (int k = 0; k < 10; ++k) r.wtk[k] = static_cast<float>(wtk[k]);
        r.changeable = m.m_Aenderbar;
        r.hatch = m.m_Schraffur;
        a.materials.push_back(std::move(r));
    }
    for (auto n : doc.m_FreieNummern.Values()) a.freeNumbers.push_back(n);
    // The project info comes first and the three info lines follow; applyArchive relies on this
    // order.
    a.texts = {g_ProjektInfo, g_InfoZeilen[0], g_InfoZeilen[1], g_InfoZeilen[2]};
    for (int i = 0; i < doc.m_Texte.GetSize(); ++i) {
        const CTEXT& t = *doc.m_Texte.GetAt(i);
        LabelRecord l;
        l.font = fromLogFont(t.m_LogFont);
        l.column = t.m_Spalte;
        l.row = t.m_Zeile;
        l.posX = t.m_PosX;
        l.posY = t.m_PosY;
        l.transparent = t.m_Transparent;
        l.leaderLine = t.m_Verbindungslinie;
        l.text = t.m_Text;
        l.colour = t.m_Farbe;
        l.showTemperature = t.m_TemperaturAnzeigen;
        l.showName = t.m_NameAnzeigen;
        l.temperature = static_cast<float>(t.m_Temperatur);
        l.name = t.m_Name;
        a.labels.push_back(std::move(l));
    }
    // One print choice per material, whatever the list holds at the moment (a new document's list
    // is filled only by a load).
    const auto& kinds = doc.m_FuellArt.Values();
    for (std::size_t k = 0; k < a.materials.size(); ++k)
        a.fillKinds.push_back(k < kinds.size() ? kinds[k] : fillKindForName(a.materials[k].name));
    for (int i = 0; i < g_CadAnzahl; ++i) {
        const CADLINIE& c = g_CadLinien[i];
        a.cadLines.push_back({c.x1, c.y1, c.x2, c.y2});
    }
    a.labelFont = fromLogFont(*doc.m_pLogFontBeschriftung);
    a.minMaxOFT = doc.m_bAnzeigeMinMaxOFT;
    for (std::size_t k = 0; k < kMoistureFields.size(); ++k) {
        HolderPtr p;
        if (findHolder(doc, kMoistureFields[k].name, p)) a.moisture[k] = readHolder(p);
    }
    a.printFont = fromLogFont(*doc.m_pLogFontDrucken);
    for (std::size_t k = 0; k < kMoistureTailFields.size(); ++k) {
        HolderPtr p;
        if (findHolder(doc, kMoistureTailFields[k].name, p)) a.moistureTail[k] = readHolder(p);
    }
    // Marks the moisture part as complete; applyArchive uses this number as the count of fields it
    // may restore.
    a.moistureFieldsRead = ProjectArchive::kMoistureComplete;
    return a;
}

// The hatch is a separate argument and r.hatch is not looked at here, so the caller has to pass a
// checked number, as applyArchive does with loadedHatch.
void addLoadedMaterial(const MaterialRecord& r, int hatch)
{
    MATWERT wt{r.transportValue, r.transportType};
    MATWERT te{r.temperatureValue, r.temperatureType};
    MATWERT wl{r.powerValue, r.powerType};
    g_ProjectMaterials.AddMaterial(r.name, r.group, r.remark, &wt, &te, &wl, static_cast<COLORREF>(r.colour), r.number,
                                   r.area, r.heatFlow, r.wtk[0], r.wtk[1], r.wtk[2], r.wtk[3], r.wtk[4], r.wtk[5],
                                   r.wtk[6], r.wtk[7], r.wtk[8], r.wtk[9], r.changeable, hatch);
}

// Expects the list of a freshly reset document, since just the entry 0 and the end marker are
// taken out; any other line would stay among the loaded ones. The file's values bring their own
// first line and end marker.
void replaceGridLines(CGridLineArray& lines, const std::vector<std::int32_t>& values)
{
    lines.RemoveKoord(0);
    lines.RemoveKoord(kGridEndMarker);
    for (auto v : values) lines.AddSortiert(v);
}

// Fills the matrices from their first element, wherever the saved range lay in its project.
// Without couplings the two coupling matrices keep their present contents.
void applyCells(const GridRecord& grid, const std::vector<CellRecord>& cells, bool withCouplings)
{
    const int nC = grid.cellColumns(), nR = grid.cellRows();
    for (int i = 0; i <= nR; ++i)
        for (int j = 0; j <= nC; ++j) {
            // Each row holds nC + 1 records because of the closing line: with three cell columns,
            // row 2, column 1 is record 2 * 4 + 1 = 9. The vector must therefore hold at least (nR
            // + 1) * (nC + 1) records.
            const CellRecord& c = cells[static_cast<std::size_t>(i) * (nC + 1) + j];
            g_CellMaterial[i][j] = c.material;
            g_CellTemperature[i][j] = c.temperature;
            g_CellHeatSource[i][j] = c.heatSource;
            if (withCouplings) {
                g_CellCouplingY[i][j] = c.couplingY;
                g_CellCouplingX[i][j] = c.couplingX;
            }
        }
}

// The reserved names are tested first, so for them the number in the file has no effect. For other
// materials 20 is kept, while 21 or -1 becomes 2.
int loadedHatch(const MaterialRecord& r)
{
    if (r.name == g_strAdiabat) return 1;
    if (r.name == g_strND) return 0;
    // a hatch outside the table of 21 bitmaps would be drawn from beyond it
    return (r.hatch < 0 || r.hatch > 20) ? 2 : r.hatch;
}

// Expects a document that has just been reset, as replaceGridLines does. The individual steps
// replace, rather than merge with, the materials, texts and lines already there.
void applyArchive(CKelDoc& doc, const ProjectArchive& a)
{
    for (std::size_t k = 0; k < kHeadFields.size(); ++k) {
        HolderPtr p;
        if (findHolder(doc, kHeadFields[k].name, p)) writeHolder(p, a.head[k]);
    }

    replaceGridLines(doc.m_SpaltenKoord, a.grid.columns);
    replaceGridLines(doc.m_ZeilenKoord, a.grid.rows);
    // A first cell that no grid can have is damage (the drawing's cell sums would run past int):
    // the view then starts at the grid's first cell.
    if (g_firstColumn < 0 || g_firstColumn > kMaxCells) g_firstColumn = 0;
    // This has to come after the head fields are written, since they may have brought in the view
    // position being checked.
    if (g_firstRow < 0 || g_firstRow > kMaxCells) g_firstRow = 0;
    applyCells(a.grid, a.cells, true);
    doc.m_LadeSpalten = a.grid.cellColumns();
    doc.m_LadeZeilen = a.grid.cellRows();

    g_ProjectMaterials.RemoveAll();
    doc.m_FreieNummern.RemoveAll();
    doc.m_FuellArt.RemoveAll();
    for (const auto& r : a.materials) {
        // Adds one kind per material derived from its name, so the list matches the table even
        // when the archive's own choices are not taken over below.
        doc.m_FuellArt.Add(static_cast<uint16_t>(fillKindForName(r.name)));
        addLoadedMaterial(r, loadedHatch(r));
    }
    for (auto n : a.freeNumbers) doc.m_FreieNummern.Add(static_cast<uint16_t>(n));

    g_ProjektInfo = a.texts[0];
    for (int k = 0; k < 3; ++k) g_InfoZeilen[k] = a.texts[k + 1];

    doc.m_Texte.DeleteAllTexte();
    for (const auto& l : a.labels) {
        LOGFONT lf = toLogFont(l.font);
        doc.m_Texte.AddText(l.column, l.row, l.posX, l.posY, l.transparent, l.leaderLine, l.text, l.colour, &lf,
                            l.showTemperature, l.showName, l.temperature, l.name);
    }

    // The stored print choices replace the ones built from the names when they belong to this
    // table; the reserved materials are always drawn black and white.
    if (a.fillKinds.size() == a.materials.size()) {
        doc.m_FuellArt.RemoveAll();
        for (std::size_t k = 0; k < a.materials.size(); ++k) {
            // A reserved material keeps its fixed kind 2 or 3 whatever was stored. For the others
            // a stored value from 0 to 3 is kept and anything else, such as 7, becomes 0.
            int fixed = fillKindForName(a.materials[k].name);
            int stored = a.fillKinds[k];
            doc.m_FuellArt.Add(static_cast<uint16_t>(fixed ? fixed : (stored >= 0 && stored <= 3 ? stored : 0)));
        }
    }

    // Lines are appended one at a time, so the previous project's lines have to be cleared first.
    CadLinienLeeren();
    for (const auto& c : a.cadLines) CadLinieAnhaengen({c.x1, c.y1, c.x2, c.y2});

    *doc.m_pLogFontBeschriftung = toLogFont(a.labelFont);
    doc.m_bAnzeigeMinMaxOFT = a.minMaxOFT;

    // Counts down the moisture fields that the file really held, so a file that ends early
    // restores just its leading part. With a count of 5, the first five fields are written (if the
    // table has that many) and the rest keep their present values; with 0 the whole part is
    // skipped.
    int left = a.moistureFieldsRead;
    for (std::size_t k = 0; k < kMoistureFields.size() && left > 0; ++k, --left) {
        HolderPtr p;
        if (findHolder(doc, kMoistureFields[k].name, p)) writeHolder(p, a.moisture[k]);
    }
    // The print font counts as one field between the two tables, matching the order in
    // captureArchive. If the count is already 0 it drops to -1 here, and the loop below does not
    // run.
    if (left-- > 0) *doc.m_pLogFontDrucken = toLogFont(a.printFont);
    // The count drops for each slot, even when its name is unknown, because it measures positions
    // in the file and not successful writes.
    for (std::size_t k = 0; k < kMoistureTailFields.size() && left > 0; ++k, --left) {
        HolderPtr p;
        if (findHolder(doc, kMoistureTailFields[k].name, p)) writeHolder(p, a.moistureTail[k]);
    }
}

} // namespace tarnix::files
