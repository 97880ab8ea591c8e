// DXF import: the LINE entities of a drawing become CAD lines and, where they run horizontally or
// vertically, grid lines. The file is read as code/value groups, so that a text value that looks
// like a keyword or a group code is never taken for one.
#include "thermal/files/dxf_exchange.h"

#include "thermal/files/document_files.h"
#include "thermal/files/dxf_import_limits.h"
#include "thermal/files/file_messages.h"
#include "thermal/files/option_ini.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/EditUtilities.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Options.h"

#include "platform/codepage.h"
#include "platform/host_services.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/winpath.h"

#include <cmath>
#include <filesystem>

namespace {

// Reads DXF text into CAD lines of the document and remembers the paths chosen in the file
// dialogs. CDxfReader splits the bytes into code/value groups; ImportDxf runs over them twice,
// first to gather the layer names, then to take the LINE entities whose layer is among those
// names. DXFLinieLesen reads one entity up to the next code 0 and hands that group back to the
// loop. DXFLadenMitAuswahl and DXFLaden load the bytes and call ImportDxf; NewFromDXF and
// OnDXFDateiLaden start a new project first, since the lines are added to the document as it
// stands.
const char* LastPathKey(int type)
{
    if (type == 1) return "PfadDXF";
    if (type == 2) return "PfadBMP";
    return nullptr;
}

// Strips blanks and tabs; a CR at the line end has already been removed by NextLine. The result is
// a view into the same characters, so it must not outlive them.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Decides for DxfLayerName whether a name needs converting. The lead byte sets how many
// continuation bytes (10xxxxxx) must follow: 0xC3 asks for one, while 0xFC, the Windows-1252 u
// umlaut, fits no pattern and gives false. An empty text is valid.
bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is refused before its missing bytes would be
        // read.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace

std::string ReadLastPath(int type)
{
    const char* key = LastPathKey(type);
    if (!key) return "";
    const std::string ini = tarnix::files::OptionIniPath();
    if (!std::filesystem::exists(platform::resolvePath(ini))) return "";
    std::string pfad = platform::readProfileString("Optionen", key, "", ini, 300);
    // Paths chosen here are native; remembered Windows paths keep their backslashes.
    auto slash = pfad.find_last_of("\\/");
    if (slash == std::string::npos) return "\\";
    return pfad.substr(0, slash + 1);
}

void WriteLastPath(int type, const std::string& path)
{
    const char* key = LastPathKey(type);
    if (!key) return;
    platform::writePrivateProfileString("Optionen", key, path, tarnix::files::OptionIniPath());
}

namespace tarnix::files {

// The line is a view into m_Bytes, so those bytes must stay alive while it is used. An empty line
// still returns true; false means the end of the bytes. A last line without a line feed is
// returned like the others.
bool CDxfReader::NextLine(std::string_view& line)
{
    if (m_Pos >= m_Bytes.size()) return false;
    std::size_t end = m_Bytes.find('\n', m_Pos);
    std::size_t next = end == std::string_view::npos ? m_Bytes.size() : end + 1;
    if (end == std::string_view::npos) end = m_Bytes.size();
    line = m_Bytes.substr(m_Pos, end - m_Pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_Pos = next;
    return true;
}

// A group put back comes first, from m_Letzte, without moving m_Pos. Once m_bEnde is set, every
// call returns false until Rewind. The caller's group stays untouched whenever the result is
// false.
bool CDxfReader::Next(DxfGroup& group)
{
    if (m_bZurueck) {
        m_bZurueck = false;
        if (m_bEnde) return false;
        group = m_Letzte;
        return true;
    }
    if (m_bEnde) return false;
    std::string_view codeZeile, wert;
    if (!NextLine(codeZeile)) {
        m_bEnde = true;
        return false;
    }
    auto code = platform::parseInteger(Trim(codeZeile));
    if (!code || *code < -5 || *code > 1071) {
        // A blank line as the last one of the file is a normal end. Text that is no number, a code
        // outside -5 .. 1071, or a blank line with more bytes after it counts as damage.
        m_bBeschaedigt = !Trim(codeZeile).empty() || m_Pos < m_Bytes.size();
        m_bEnde = true;
        return false;
    }
    // A code line at the very end of the file gets an empty value.
    if (!NextLine(wert)) wert = {};
    m_Letzte.code = static_cast<int>(*code);
    m_Letzte.value.assign(wert);
    if (m_Letzte.code == 0 && Trim(wert) == "EOF") {
        m_bEnde = true;
        return false;
    }
    group = m_Letzte;
    return true;
}

// The layer pass runs the reader to its end, so without this the entity pass would get no group at
// all.
void CDxfReader::Rewind()
{
    m_Pos = 0;
    m_bZurueck = m_bEnde = m_bBeschaedigt = false;
}

// Both passes build their names here, so that a name collected in the first equals the one looked
// up in the second: WAND becomes "WAND " with its trailing blank.
std::string DxfLayerName(std::string_view value)
{
    std::string name = IsValidUtf8(value) ? std::string(value) : platform::cp1252ToUtf8(value);
    return name + " ";
}

int DxfKoordinate(std::string_view value)
{
    const double mm = ParseDecimalComma(std::string(value));
    // Infinity and NaN become 0; std::clamp would pass a NaN on to the cast, whose result is then
    // undefined.
    if (!std::isfinite(mm)) return 0;
    // Example: "12,346" is 12.346 mm, which gives 1234.6 and is rounded to 1235.
    const double v = std::round(mm * 100.0);
    // The limit stops one short of kGridEndMarker, so no imported coordinate can equal the marker.
    constexpr double grenze = kGridEndMarker - 1.0;
    return static_cast<int>(std::clamp(v, -grenze, grenze));
}

namespace {

bool IstGruppe(const DxfGroup& g, int code, std::string_view wert)
{
    return g.code == code && Trim(g.value) == wert;
}

// Layer pass: every layer group of the file, each name once, in the order of first appearance.
void SammleLayer(CKelDoc& doc, CDxfReader& reader)
{
    // Sections are not looked at, so layers used inside blocks are collected as well as those of
    // the entities.
    DxfGroup g;
    while (reader.Next(g)) {
        if (g.code != 8) continue;
        std::string name = DxfLayerName(g.value);
        if (!doc.m_LayerNamen.IsLayer(name)) doc.m_LayerNamen.AddLayer(name);
    }
}

void ZeigeMeldung(const char* text)
{
    ShowFileMessage(text, MessageIcon::exclamation);
}

} // namespace

static_assert(kDxfMaxLinien <= kMaxCadLinien, "the CAD line table holds every line the import takes");
static_assert(kDxfMaxZellen < kCellStride - 1, "the cell matrices hold the largest grid the import makes");

// A limit undoes nothing: the lines read so far stay in the document and gelesen stays false.
// DXFLadenMitAuswahl then returns 0, upon which OnDXFDateiLaden starts a new project.
DxfImportErgebnis ImportDxf(CKelDoc& doc, std::string_view bytes, bool layerDialog, bool spiegeln)
{
    DxfImportErgebnis ergebnis;
    CDxfReader reader(bytes);
    SammleLayer(doc, reader);
    if (layerDialog) {
        CLAYER dlg(&doc);
        dlg.OnInitDialog();
        // OnOK runs only after IDOK; with any other answer the import goes on without it.
        if (dlg.DoModal() == IDOK) dlg.OnOK();
    }

    const StatusFensterHandle fenster = ShowStatusFenster(4);
    // The table may already hold lines; linien counts those added from here on.
    const int vorher = g_CadAnzahl;
    reader.Rewind();
    DxfGroup g;
    bool inEntities = false;
    // Closes an entity section, at ENDSEC or at the end of a file that lacks it. The mirroring
    // comes before the limit checks, so an import stopped by a limit is turned as well. On false
    // the status window is already destroyed, and the caller must return without destroying it
    // again. The grid limit is tested first, so at most one message appears; reaching a limit
    // exactly counts.
    auto abschnittEnde = [&]() -> bool {
        inEntities = false;
        if (spiegeln) {
            doc.m_ZeilenKoord.SpiegelKoord();
            SpiegelCadLinien();
        }
        if (doc.m_SpaltenKoord.GetZellenAnzahl() >= kDxfMaxZellen ||
            doc.m_ZeilenKoord.GetZellenAnzahl() >= kDxfMaxZellen) {
            GetStatusFensterHost().Destroy(fenster);
            ZeigeMeldung("Es koennen nicht fuer alle CAD-Linien die entsprechenden Gitterlinien generiert werden!\n"
                         "Die maximale Anzahl der zur Verfuegung stehenden Gitterlinien ist bereits erreicht.");
            return false;
        }
        if (g_CadAnzahl >= kDxfMaxLinien) {
            GetStatusFensterHost().Destroy(fenster);
            ZeigeMeldung("Zuviele CAD-Linien!\nEs koennen nicht alle CAD-Linien eingelesen werden.");
            return false;
        }
        return true;
    };
    bool sectionStart = false;
    while (reader.Next(g)) {
        if (!inEntities) {
            // (0, SECTION) followed by (2, ENTITIES)
            if (sectionStart && IstGruppe(g, 2, "ENTITIES")) inEntities = true;
            // Set after the test above, so there it still describes the previous group: ENTITIES
            // counts only directly behind SECTION, and the same word used as a name elsewhere
            // opens nothing.
            sectionStart = IstGruppe(g, 0, "SECTION");
            continue;
        }
        if (IstGruppe(g, 0, "ENDSEC")) {
            if (!abschnittEnde()) {
                ergebnis.grenzeErreicht = true;
                ergebnis.linien = g_CadAnzahl - vorher;
                return ergebnis;
            }
        } else if (IstGruppe(g, 0, "LINE")) {
            DXFLinieLesen(&doc, reader);
        } else if (g.code == 0) {
            const std::string typ(Trim(g.value));
            // A POLYLINE with three vertices and its SEQEND adds 1 under its own name, not 5.
            if (typ != "VERTEX" && typ != "SEQEND" && typ != "ATTRIB") ++ergebnis.ausgelassen[typ];
        }
    }
    // A file that ends inside its entity section keeps what was read, as at its end.
    if (inEntities && !abschnittEnde()) {
        ergebnis.grenzeErreicht = true;
        ergebnis.linien = g_CadAnzahl - vorher;
        return ergebnis;
    }
    // Reached even when no line was added; the message further down then tells the user why.
    ergebnis.gelesen = true;
    ergebnis.linien = g_CadAnzahl - vorher;

    if (CKelView* view = doc.GetView()) {
        const int spalten = doc.m_SpaltenKoord.GetZellenAnzahl();
        const int zeilen = doc.m_ZeilenKoord.GetZellenAnzahl();
        doc.ZoomBereich(0, spalten - 1, 0, zeilen - 1, view->GetClientWidth(), view->GetClientHeight() + 27);
    }
    GetStatusFensterHost().Destroy(fenster);
    // The import takes lines only; whatever else the drawing holds is named, so that a drawing of
    // polylines does not come in as a few stray strokes without a word.
    const std::string ausgelassen = AusgelasseneObjekte(ergebnis);
    // Without a line, one message gives the reason together with the skipped types. With lines,
    // skipped types are just listed as information, and if none were skipped no message appears.
    if (ergebnis.linien == 0) {
        const std::string text = reader.Damaged() ? "Die DXF-Datei ist beschaedigt: es wurde keine Linie gelesen."
                                                  : "Die DXF-Datei enthaelt keine Linie der gewaehlten Layer.";
        ShowFileMessage(ausgelassen.empty() ? text : text + "\n" + ausgelassen, MessageIcon::exclamation);
    } else if (!ausgelassen.empty()) {
        ShowFileMessage("Es werden nur Linien (LINE) eingelesen.\n" + ausgelassen, MessageIcon::information);
    }
    return ergebnis;
}

std::string AusgelasseneObjekte(const DxfImportErgebnis& ergebnis)
{
    std::string text;
    // The map is ordered by its key, so the types appear sorted by name.
    for (const auto& [typ, anzahl] : ergebnis.ausgelassen) {
        if (!text.empty()) text += "\n";
        text += std::to_string(anzahl) + " Objekt(e) " + typ + " uebergangen";
    }
    return text;
}

} // namespace tarnix::files

// To be called right after Next has returned (0, "LINE"). The codes may come in any order, and a
// repeated one overwrites the earlier value. A LINE without code 8 is on layer 0 and is added only
// when "0 " is among the document's names.
void DXFLinieLesen(CKelDoc* doc, tarnix::files::CDxfReader& reader)
{
    // Every group up to the next entity belongs to this line; a missing code keeps its default.
    // A line of paper space (67 = 1) belongs to a sheet's border or title block, not the section.
    std::string layer = "0 ";
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool papierbereich = false;
    tarnix::files::DxfGroup g;
    while (reader.Next(g)) {
        if (g.code == 0) {
            reader.PutBack();
            break;
        }
        switch (g.code) {
        case 8: layer = tarnix::files::DxfLayerName(g.value); break;
        case 10: x1 = tarnix::files::DxfKoordinate(g.value); break;
        case 20: y1 = tarnix::files::DxfKoordinate(g.value); break;
        case 11: x2 = tarnix::files::DxfKoordinate(g.value); break;
        case 21: y2 = tarnix::files::DxfKoordinate(g.value); break;
        // A value that is no whole number counts as 0, which keeps the line.
        case 67: papierbereich = platform::parseInteger(Trim(g.value)).value_or(0) == 1; break;
        default: break;
        }
    }
    // AddCadLinie takes both x values first and then both y values; passing x1, y1, x2, y2 would
    // compile and give wrong lines.
    if (!papierbereich && doc->m_LayerNamen.IsLayer(layer)) AddCadLinie(x1, x2, y1, y2, doc);
}

namespace {

// Reads the file; a message and false when it cannot be read.
bool LeseDatei(const std::string& path, std::string& bytes)
{
    try {
        bytes = platform::readFileBytes(platform::resolvePath(path));
        return true;
    } catch (const platform::FileError&) {
        tarnix::files::ShowFileMessage("Die DXF-Datei kann nicht gelesen werden:\n" + path,
                                       tarnix::files::MessageIcon::exclamation);
        return false;
    }
}

} // namespace

int DXFLadenMitAuswahl(CKelDoc* doc)
{
    CFileChooser datei(true, "dxf", "", "DXF-Dateien (*.dxf)|*.dxf||", 32942);
    datei.m_bMussExistieren = true;
    datei.m_InitialOrdner = ReadLastPath(1);
    if (datei.DoModal() != IDOK || datei.m_Pfad.empty()) return 0;
    // Remembered before the file is read, so the next dialog starts from this path's folder even
    // if the reading fails.
    WriteLastPath(1, datei.m_Pfad);
    std::string bytes;
    if (!LeseDatei(datei.m_Pfad, bytes)) return 0;
    const auto ergebnis = tarnix::files::ImportDxf(*doc, bytes, true, true);
    return ergebnis.gelesen ? 1 : 0;
}

int DXFLaden(CKelDoc* doc, const std::string& path)
{
    // the imported project has no name of its own: the window says which drawing it came from
    if (g_pMainFrame) g_pMainFrame->SetCaption(path);
    std::string bytes;
    if (!LeseDatei(path, bytes)) return 0;
    const auto ergebnis = tarnix::files::ImportDxf(*doc, bytes, false, false);
    return ergebnis.gelesen ? 1 : 0;
}

int CKelDoc::NewFromDXF(const std::string& path)
{
    tarnix::files::NewProject(*this);
    const int ok = DXFLaden(this, path);
    // DXFLaden also returns 1 for a drawing read to its end without a line, so the line count
    // decides as well.
    return ok && g_CadAnzahl > 0 ? 1 : 0;
}

// Each early return lies before NewProject, so a cancelled file dialog or a failed save leaves the
// user's project loaded. From NewProject on the old contents are given up, and a failed import can
// only fall back to another new project. The views are refreshed whether the import ran or not,
// once that point is passed.
void CKelDoc::OnDXFDateiLaden()
{
    if (IsModified()) {
        auto antwort = platform::hostServices().messageBox(TranslateCompound("Wollen Sie das aktuelle Projek speichern?"),
                                                           "tarnix2", platform::MessageButtons::YesNo,
                                                           platform::MessageIcon::Question);
        // The changes are only given up for No: a project without a name (or the start project)
        // is saved under a name the user chooses, and a save that does not happen keeps it.
        if (antwort == platform::MessageAnswer::Yes) {
            std::string pfad = GetPathName();
            if (pfad.empty() || GetDateiname(pfad) == g_strInitF2d) {
                CFileChooser datei(false, "f2d", "", "Tarnix Dateien (*.f2d)|*.f2d||");
                datei.m_bUeberschreibenFragen = true;
                if (datei.DoModal() != IDOK || datei.m_Pfad.empty()) return;
                pfad = datei.m_Pfad;
            }
            if (!OnSaveDocument(pfad)) return;
            // Set after the save has succeeded; earlier, a failed save would leave the project
            // carrying the name of a file that was not written.
            SetPathName(pfad);
        }
    }
    tarnix::files::NewProject(*this);
    if (m_SpaltenKoord.GetSize() > 2 || m_ZeilenKoord.GetSize() > 2) {
        tarnix::files::ShowFileMessage("Funktion nur bei neuem Projekt moeglich!\n"
                                       "Bitte oeffnen Sie ein neues Projekt mit dem Befehl \"Datei-Neu\".");
    } else {
        g_showOutline = 0;
        // A result of 0 can leave a partly read drawing in the document, for instance after a
        // limit message, so the project is started afresh once more.
        if (DXFLadenMitAuswahl(this) == 0) tarnix::files::NewProject(*this);
    }
    UpdateAllViews(nullptr, 5);
}
