// DXF exchange of the thermal program: the import of LINE entities into a new project, the export
// of the outline and the isotherms, and the remembered folders of the DXF and bitmap file dialogs.
// The document members (CKelDoc::NewFromDXF, DXFExport, OnDXFDateiLaden, OnDXFExport) are declared
// in KelDoc.h and defined with these functions.
#pragma once

#include "thermal/model/WindowServices.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CKelDoc;

// ---- remembered folders (option.ini, section "Optionen") ----

// Type 1 the DXF file ("PfadDXF"), 2 the bitmap file ("PfadBMP"). The folder of the remembered
// path up to and including its last backslash or slash; a single backslash when the path has
// neither (or the key is missing); "" without option.ini or for any other type.
std::string ReadLastPath(int type);
// Remembers the full path for type 1 or 2; any other type does nothing.
void WriteLastPath(int type, const std::string& path);

// ---- the open and save file dialogs the exchange functions show ----

// An open or save file dialog run through the dialog runner: the caller fills the framework's
// arguments, a runner answers IDOK with the chosen full path in m_Pfad (tests script it).
class CFileChooser : public CModelDialog {
public:
    CFileChooser(bool oeffnen, std::string standardEndung, std::string dateiname, std::string filter,
                 int templateId = 0)
        : CModelDialog(templateId), m_bOeffnen(oeffnen), m_StandardEndung(std::move(standardEndung)),
          m_Dateiname(std::move(dateiname)), m_Filter(std::move(filter)) {}
    bool m_bOeffnen;
    std::string m_StandardEndung;
    std::string m_Dateiname;
    // Filter in the framework's form: "text|pattern|text|pattern||".
    std::string m_Filter;
    std::string m_Titel;          // empty: the platform's title
    std::string m_InitialOrdner;  // empty: the platform's default folder
    bool m_bMussExistieren = false;
    bool m_bUeberschreibenFragen = false;
    std::string m_Pfad; // the choice
};

// ---- reading DXF text ----

namespace tarnix::files {

// One group of a DXF text file: the code line read as a whole number and the value line without
// its line end (CR LF and LF alike). A line that is too long for a group code or holds no number
// ends the reading as damage.
struct DxfGroup {
    int code = 0;
    std::string value;
};

// Reads the groups of a DXF file one by one; the file ends at the group (0, "EOF") or at the end of
// its bytes, whichever comes first.
class CDxfReader {
public:
    explicit CDxfReader(std::string_view bytes) : m_Bytes(bytes) {}
    // The next group; false at the end of the drawing.
    bool Next(DxfGroup& group);
    // The group read last is given again by the next call.
    void PutBack() { m_bZurueck = true; }
    // Back to the start of the file.
    void Rewind();
    // True when the reading stopped at a line that is not a group code.
    bool Damaged() const { return m_bBeschaedigt; }

private:
    bool NextLine(std::string_view& line);
    std::string_view m_Bytes;
    std::size_t m_Pos = 0;
    DxfGroup m_Letzte;
    bool m_bZurueck = false;
    bool m_bEnde = false;
    bool m_bBeschaedigt = false;
};

// A layer name in the form the document keeps it: the name, followed by one blank. Text that is
// not UTF-8 is taken as Windows-1252.
std::string DxfLayerName(std::string_view value);

// A coordinate in millimetres (decimal comma allowed) as a whole number of 1/100 mm, rounded to
// the nearest one; values beyond the grid's range are clamped.
int DxfKoordinate(std::string_view value);

// What one import did.
struct DxfImportErgebnis {
    bool gelesen = false;       // the file was opened and read to its end
    bool grenzeErreicht = false; // a grid or line limit message ended it
    int linien = 0;             // CAD lines added
    // Entities of the entity sections that the import does not take, by type (the vertices and
    // ends of a polyline belong to it and are not counted).
    std::map<std::string, int> ausgelassen;
};

// The line that tells how many entities of each type an import left out ("2 Objekt(e) CIRCLE
// uebergangen"), one per type; empty when none was.
std::string AusgelasseneObjekte(const DxfImportErgebnis& ergebnis);

// The import steps on a file already in memory: the layer pass (when sammleLayer), the optional
// layer dialog, the entity pass with the mirroring at the end of each entity section (when
// spiegeln), and the limit messages. The interactive import and the import by path both use it,
// and so does the fuzz target.
DxfImportErgebnis ImportDxf(CKelDoc& doc, std::string_view bytes, bool layerDialog, bool spiegeln);

// Appends the isotherm segments of level t (LINE entities, layer "ISO" + the level cut to a whole
// number) for the grid as it stands; the export calls it on the upside-down project. Each block of
// 2 x 2 cells of variable-temperature materials with exactly two crossings on its edges gives one
// segment; the crossings come from IsolineCrossing, which the view's isotherms use as well.
void IsothermenSchreiben(const CKelDoc& doc, double t, std::string& out);

} // namespace tarnix::files

// The interactive import into the new document: file dialog, layer choice, mirroring. 1 when the
// file was read to its end, 0 when the dialog was cancelled, the file could not be read or a limit
// message ended the import.
int DXFLadenMitAuswahl(CKelDoc* doc);
// The import of a named file: every layer, no mirroring. Returns what DXFLadenMitAuswahl returns.
int DXFLaden(CKelDoc* doc, const std::string& path);
// Reads the LINE entity whose (0, "LINE") group was read last and adds it when its layer is one of
// the document's layer names.
void DXFLinieLesen(CKelDoc* doc, tarnix::files::CDxfReader& reader);
