// The steps of the unattended DXF run, the surface-temperature file and the narrow-gap closing.
#include "thermal/ui/app/dxf_automation.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "autochain/common/ChainFiles.h"
#include "platform/host_services.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/winpath.h"
#include "thermal/files/txtfile.h"
#include "thermal/materials/material_access.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/commands.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/edit/cell_fill.h"

namespace fs = std::filesystem;

namespace {

// What the run writes; removed at its start so that a failed run leaves none of them.
constexpr const char* kResults[] = {"OFT.ini",       "gesamt.w2d",    "Iso.dxf",       "M_result.bmp",
                                    "I_result.bmp",  "T_result.bmp",  "W_result.bmp",  "I2_result.bmp",
                                    "MI_result.bmp", "IT_result.bmp"};

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// umlauts have where char is signed.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The error code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file, and so does a folder.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(platform::resolvePath(path), ec);
}

// Temperature type of every project material number, for the cell walks.
std::map<int, int> TemperatureTypes() {
    std::map<int, int> types;
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
        const CMATERIAL* m = g_ProjectMaterials.GetAt(i);
        types[m->m_Nummer] = m->m_Temperatur.m_Typ;
    }
    return types;
}

// Keeps the moisture option off while the run's heat calculation runs.
class HeatRunOnly {
public:
    // The old value is put back by the destructor, so the user's setting returns on every way out
    // of the scope, including the early return for a refused start. Copying is deleted because a
    // second object would restore it a second time.
    HeatRunOnly() : m_Feuchte(g_FeuchteRechnen) { g_FeuchteRechnen = 0; }
    ~HeatRunOnly() { g_FeuchteRechnen = m_Feuchte; }
    HeatRunOnly(const HeatRunOnly&) = delete;
    HeatRunOnly& operator=(const HeatRunOnly&) = delete;

private:
    int m_Feuchte;
};

// One run over one document. Run turns each drawing into a numbered project with Layer, merges
// these projects, and then works on the merged grid with PlaceAir, Refine and SavePictures. A step
// that can fail returns 0 or the 1 from Fatal, which the caller must pass on at once because Fatal
// has already closed the protocol.
class DxfRun {
public:
    DxfRun(CKelViewWnd& view, CMainFrameWnd& frame)
        : m_View(view), m_Frame(frame), m_Doc(*view.GetDocument()), m_F(GetProgrammPfad()) {
        // Data appends "data/" directly, so the program path needs a separator at its end. An
        // empty path stays empty, which makes the work folder relative instead of placing it under
        // the root.
        if (!m_F.empty() && m_F.back() != '/' && m_F.back() != '\\') m_F += '/';
    }
    int Run();

private:
    std::string Data(const std::string& name) const { return m_F + "data/" + name; }
    // Reads the raw text of a value for protocol and error lines; the calculations use the parsed
    // values in m_A. It needs m_Zuordnung, so it must not be called before Run has set it.
    std::string Text(const char* section, const std::string& key, const char* def) const {
        return platform::readProfileString(section, key, def, m_Zuordnung, chain::kRunValueSize);
    }
    void Log(const std::string& line) {
        try {
            m_Log.WriteLine(line);
        } catch (const CTxtFileException&) {
            // the protocol is a record of the run; a full disk must not change its outcome
        }
    }
    // A fatal error: the message (logged by the headless host), the protocol line, exit code 1.
    int Fatal(const std::string& text) {
        platform::hostServices().messageBox(text, "tarnix2", platform::MessageButtons::Ok,
                                            platform::MessageIcon::Error);
        Log(text);
        m_Log.Close();
        return 1;
    }
    cell_edit::CCellEditor Editor() { return cell_edit::CCellEditor(m_Doc, &m_Frame, &m_View); }
    // The combo box holds the materials of the current project (the fills take theirs from it).
    void RefreshCombo() {
        // Cleared first, so that materials of the previously loaded project do not stay selectable
        // beside the new ones.
        m_Frame.ClearMaterialCombo();
        for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
            m_Frame.AddMaterialToCombo(g_ProjectMaterials.GetMaterialName(i));
    }
    bool EnsureProjectMaterial(const std::string& name) {
        // The database is only asked when the project lacks the material, so one that came in with
        // a layer is kept and not copied a second time.
        return materials::ContainsName(g_ProjectMaterials, name) ||
               cell_edit::CopyMaterialFromDatabase(m_Doc, &m_Frame, name) == 1;
    }
    // Asked anew at each call because inserting and removing grid lines changes the counts; a
    // count kept in a local variable is stale after such a step.
    int Nc() const { return m_Doc.m_SpaltenKoord.GetZellenAnzahl(); }
    int Nr() const { return m_Doc.m_ZeilenKoord.GetZellenAnzahl(); }
    void CreateMaterial(const std::string& name, const chain::RunLayer& layer, double ti);
    int Layer(int i);
    int RemoveSafetyLines();
    int PlaceAir(int nC, int nR);
    void Refine();
    int SavePictures();

    CKelViewWnd& m_View;
    CMainFrameWnd& m_Frame;
    CKelDoc& m_Doc;
    std::string m_F;
    std::string m_Zuordnung;
    chain::RunAssignment m_A;
    CTxtFile m_Log;
};

// Adds a material to the database for a layer whose own material could not be copied from there.
// The type chooses the transport type: 3 for LUFT, 4 for GAS, 2 for RAND, and 1 for any other
// text, which then conducts with the given lambda. Layer copies the result into the project
// afterwards.
void DxfRun::CreateMaterial(const std::string& name, const chain::RunLayer& layer, double ti) {
    const std::string kind = Upper(layer.type);
    const double lambda = layer.leitf; // the reader raises 0 or less to 0.001
    const double eps = static_cast<float>(layer.emission);
    MATWERT transport{lambda, 1}, temperature{0.0, 2}, power{0.0, 1};
    COLORREF colour = static_cast<COLORREF>(std::rand());
    // Slot 0 carries the conductivity and slot 7 the emissivity. The GAS branch replaces all ten
    // values but puts the layer's emissivity back into slot 7.
    double w[10] = {lambda, 0, 0, 0, 0, 0, 0, eps, 0, 0};
    if (kind == "LUFT") {
        transport.m_Typ = 3;
    } else if (kind == "GAS") {
        transport.m_Typ = 4;
        // argon after EN 673 with its gradients per kelvin, and the slope angle
        const double gas[10] = {0.01634, 5e-05, static_cast<float>(1.762), static_cast<float>(-0.00623),
                                static_cast<float>(519.0), static_cast<float>(2.101e-05),
                                static_cast<float>(6.33e-08), eps, 0, static_cast<float>(90.0)};
        std::copy(std::begin(gas), std::end(gas), w);
    } else if (kind == "RAND") {
        transport.m_Typ = 2;
        // Temperature type 1 goes with a given temperature, here the inside one, while the other
        // kinds keep type 2. WriteSurfaceTemperatures tells air from surface cells by these two
        // types.
        temperature = {ti, 1};
        power = {0.0, 4};
        colour = 0xff80ff;
        const int k = materials::FindName(g_DatabaseMaterials, kInnenluft);
        w[0] = 1.0;
        // The coefficient comes from the database's inside air where that exists; -4.0 stands in
        // when the name is not found, so index -1 is never used.
        w[1] = k >= 0 ? g_DatabaseMaterials.GetAt(k)->m_WTK2 : -4.0;
    }
    g_DatabaseMaterials.AddMaterial(name, "auto", "automatisch generiertes Material", &transport, &temperature, &power,
                                    colour, 0, 0.0, 0.0, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], 1,
                                    1);
}

// Converts drawing i into the project file i.w2d, which Run later opens or inserts by that same
// number. It replaces the current document, so nothing of the previous layer survives except its
// saved file and any material added to the database.
int DxfRun::Layer(int i) {
    const chain::RunLayer& layer = m_A.layers[static_cast<std::size_t>(i)];
    const std::string path = Data(layer.file);
    if (!IsFile(path)) return Fatal("Schwerer Fehler - Datei: " + path + " nicht gefunden!");
    std::string bytes;
    try {
        bytes = platform::readFileBytes(platform::resolvePath(path));
    } catch (const platform::FileError&) {
        return Fatal("Schwerer Fehler - Datei: " + path + " nicht gefunden!");
    }
    // Only the converter's drawings carry the layer cut and the origin the run relies on.
    if (!chain::isConverterDrawing(bytes))
        return Fatal("Es handelt sich nicht um eine DXF-Datei von Marlek. Das Programm wird daher beendet!");
    Log("DXF-Datei: " + path);
    if (!m_Doc.NewFromDXF(platform::resolvePath(path)))
        return Fatal("Fehler - DXF-Datei " + path + " enthält keine Linien!");
    Log("\t\t- Laden der DXF-Datei erfolgreich");
    g_showOutline = 0;
    g_showCadLines = 1;
    RefreshCombo();

    // The counts are taken before the insertions, so they index the last line of the drawing. One
    // coordinate unit is 0.01 mm, hence + 1 adds an extra column and row only that wide around the
    // outer edge.
    int nC = Nc(), nR = Nr();
    m_Doc.SpaltenlinieEinfuegen(m_Doc.m_SpaltenKoord.GetKoordAt(nC) + 1);
    m_Doc.ZeilenlinieEinfuegen(m_Doc.m_ZeilenKoord.GetKoordAt(nR) + 1);
    m_View.FitWholeProject();
    Log("\t\t- Sicherheitsreiter eingefügt");

    std::string name = layer.material;
    Log("Material: " + name);
    if (Upper(layer.type) == "RAND") name = kRandluft;
    if (cell_edit::CopyMaterialFromDatabase(m_Doc, &m_Frame, name) != 1) {
        // The layer number keeps generated names apart: a material "Holz" missing from the
        // database becomes "Holz_2" in layer 2. From here on the name differs from layer.material,
        // so lookups must use the local name.
        name += "_" + std::to_string(i);
        Log("\t\t- Material neu erzeugen: " + name);
        Log("\t\t:: Leitf.: " + Text("Leitf", std::to_string(i), "0"));
        Log("\t\t:: Emiss.: " + Text("Emission", std::to_string(i), "0"));
        Log("\t\t:: Typ   : " + layer.type);
        CreateMaterial(name, layer, m_A.tempInnen);
        if (cell_edit::CopyMaterialFromDatabase(m_Doc, &m_Frame, name) != 1)
            return Fatal("Fehler - kann Material " + name + " nicht hinzufügen!");
        Log("\t\t- Material hinzugefügt");
    }
    // The test uses the name from the assignment, not the local one, which may have been changed
    // to the edge air or given a suffix.
    if (Upper(layer.material) != chain::kFrameMaterial) {
        // The counts must be read again here, since the two inserted lines added a column and a
        // row that have to be filled as well.
        nC = Nc();
        nR = Nr();
        // The index needs no check, because a failed copy of this name has already ended the
        // layer.
        const int k = materials::FindName(g_ProjectMaterials, name);
        const CMATERIAL* m = g_ProjectMaterials.GetAt(k);
        for (int r = 0; r < nR; ++r)
            for (int c = 0; c < nC; ++c) {
                g_CellMaterial[r][c] = m->m_Nummer;
                // The cell gets the material's start temperature together with its number, so that
                // the two matrices agree.
                g_CellTemperature[r][c] = m->m_Temperatur.m_Wert;
            }
        Log("Material zugewiesen");
    }
    // Transparent background: the area outside the drawing's outline becomes undefined again.
    cell_edit::CCellEditor editor = Editor();
    editor.SelectOneCell(nC - 1, 0);
    editor.SelectMaterial(g_strND);
    editor.FillArea(0, false);
    Log("Hintergrund transparent");

    const std::string target = Data(std::to_string(i) + ".w2d");
    if (!m_Doc.OnSaveDocument(platform::resolvePath(target)))
        return Fatal("Fehler - Datei " + target + " kann nicht gespeichert werden!");
    Log("Datei gespeichert: " + target);
    return 0;
}

// Takes back the extra outer column and row that Layer added, as far as they are still there after
// merging. Only the last line of an axis is removed, so the indices of the remaining cells stay
// valid.
int DxfRun::RemoveSafetyLines() {
    const int nC = Nc(), nR = Nr();
    const auto empty = [](int r0, int r1, int c0, int c1) {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                if (g_CellMaterial[r][c] != 0) return false;
        return true;
    };
    // Only a line 0.01 mm beyond the drawing whose cells stayed undefined is a safety line.
    const bool row = nR > 1 && m_Doc.m_ZeilenKoord.GetKoordAt(nR) - m_Doc.m_ZeilenKoord.GetKoordAt(nR - 1) < 2 &&
                     empty(nR - 1, nR, 0, nC);
    if (nC > 1 && m_Doc.m_SpaltenKoord.GetKoordAt(nC) - m_Doc.m_SpaltenKoord.GetKoordAt(nC - 1) < 2 &&
        empty(0, nR, nC - 1, nC))
        m_Doc.m_SpaltenKoord.RemoveKoordAt(nC);
    if (row) m_Doc.m_ZeilenKoord.RemoveKoordAt(Nr());
    Log("Sicherheitsreiter gelöscht");
    return 0;
}

// Whole millimetres of an air point as the run counts them; a value beyond every grid (or no
// number) stays beyond it instead of overflowing, and keeps its sign.
int AirMillimetres(double mm) {
    // The cast cuts towards zero: 12.9 becomes 12 and -0.5 becomes 0, which passes as a valid
    // coordinate. The limits also keep the later multiplication by 100 within int, since 1000000 *
    // 100 is 100 million.
    if (mm > -1.0e6 && mm < 1.0e6) return static_cast<int>(mm);
    // The value is -2 and not -1 because PlaceAir reads -1 for the inside point as "last column"
    // or "last row". A value that is no number fails both comparisons above and the one here, so
    // it ends up at 1000000.
    return mm < 0 ? -2 : 1000000;
}

// Fills the outside and then the inside air, each starting from the cell that holds its point. It
// runs before the project is mirrored, so y is used directly here, whereas
// WriteSurfaceTemperatures has to count it from the other end.
int DxfRun::PlaceAir(int nC, int nR) {
    m_View.FitWholeProject();
    const std::string ax = Text("LUFT", "Aussenx", "-1"), ay = Text("LUFT", "Ausseny", "-1");
    const int x = AirMillimetres(m_A.aussenx), y = AirMillimetres(m_A.ausseny);
    if (x < 0) {
        Log("Fehler! - Luftkoordinaten sind falsch: x=" + ax);
        return Fatal("Fehler: X-Luftkoordinate kleiner 0!");
    }
    // Millimetres become hundredths, and the + 1 moves the point just past a grid line. So x = 0
    // asks for coordinate 1, which lies in the first column and not on the line in front of it.
    const int col = m_Doc.m_SpaltenKoord.FindeZelle(x * 100 + 1);
    Log("Aussenx=" + ax);
    if (y < 0) {
        Log("Fehler! - Luftkoordinaten sind falsch: y=" + ay);
        return Fatal("Fehler: Y-Luftkoordinate kleiner 0!");
    }
    const int row = m_Doc.m_ZeilenKoord.FindeZelle(y * 100 + 1);
    Log("Ausseny=" + ay);
    // This also catches a coordinate beyond the grid, for which AirMillimetres gave 1000000.
    // Without the check the fill would start from a cell that does not exist.
    if (col < 0 || col >= nC || row < 0 || row >= nR)
        return Fatal("Fehler: Außenluftpunkt x=" + ax + " y=" + ay + " liegt außerhalb des Gitters!");
    cell_edit::CCellEditor editor = Editor();
    editor.SelectOneCell(col, row);
    editor.SelectMaterial(kAussenluft);
    editor.FillArea(1, false);
    Log(std::string("Außenluft eingefügt: ") + kAussenluft);

    const std::string ix = Text("LUFT", "Innenx", "-1"), iy = Text("LUFT", "Inneny", "-1");
    const int xi = AirMillimetres(m_A.innenx), yi = AirMillimetres(m_A.inneny);
    // Exactly -1 picks the last column; any other negative value becomes column -1 and is refused
    // by the range check below. The outside point has no such default, there every negative value
    // is an error.
    const int ci = xi == -1 ? nC - 1 : xi < 0 ? -1 : m_Doc.m_SpaltenKoord.FindeZelle(xi * 100 + 1);
    Log("Innenx=" + ix);
    const int ri = yi == -1 ? nR - 1 : yi < 0 ? -1 : m_Doc.m_ZeilenKoord.FindeZelle(yi * 100 + 1);
    Log("Inneny=" + iy);
    if (ci < 0 || ci >= nC || ri < 0 || ri >= nR)
        return Fatal("Fehler: Innenluftpunkt x=" + ix + " y=" + iy + " liegt außerhalb des Gitters!");
    editor.SelectOneCell(ci, ri);
    editor.SelectMaterial(kInnenluft);
    editor.FillArea(1, false);
    Log(std::string("Innenluft eingefügt: ") + kInnenluft);
    return 0;
}

void DxfRun::Refine() {
    const auto pass = [this](CGridLineArray& lines, bool rows, int small, int large) {
        int prev = 0;
        // The count is read in every round because the insertions below lengthen the array being
        // walked.
        for (int k = 2; k < lines.GetZellenAnzahl(); ++k) {
            // Whole millimetres, cut off: a cell from 1000 to 1390 is 3.9 mm wide and counts as 3.
            const int cur = static_cast<int>((lines.GetKoordAt(k + 1) - lines.GetKoordAt(k)) / 100);
            const int at = lines.GetKoordAt(k);
            // The new line lies 0.1 mm inside the larger of the two cells, on the side of the
            // smaller one. For rows of 3 mm and then 40 mm meeting at 2000 the line goes to 2010;
            // in the opposite order it goes to 1990.
            if (prev < small && cur > large) {
                rows ? m_Doc.ZeilenlinieEinfuegen(at + 10) : m_Doc.SpaltenlinieEinfuegen(at + 10);
            } else if (prev > large && cur < small) {
                rows ? m_Doc.ZeilenlinieEinfuegen(at - 10) : m_Doc.SpaltenlinieEinfuegen(at - 10);
            }
            prev = cur;
        }
    };
    pass(m_Doc.m_ZeilenKoord, true, 5, 10);
    pass(m_Doc.m_SpaltenKoord, false, 10, 20);
    m_Doc.Autosplitten(20, 0, 1);
    const int W = m_Doc.m_SpaltenKoord.GetKoordAt(Nc()) - m_Doc.m_SpaltenKoord.GetKoordAt(0);
    const int H = m_Doc.m_ZeilenKoord.GetKoordAt(Nr()) - m_Doc.m_ZeilenKoord.GetKoordAt(0);
    // A line that is already there is not inserted again. W and H are extents used as coordinates,
    // so this relies on the grid starting at 0; with W = 10000, a width of 100 mm, the right-hand
    // line goes to 9950.
    if (!m_Doc.m_SpaltenKoord.IstKoord(50)) m_Doc.SpaltenlinieEinfuegen(50);
    if (!m_Doc.m_ZeilenKoord.IstKoord(50)) m_Doc.ZeilenlinieEinfuegen(50);
    if (!m_Doc.m_SpaltenKoord.IstKoord(W - 50)) m_Doc.SpaltenlinieEinfuegen(W - 50);
    if (!m_Doc.m_ZeilenKoord.IstKoord(H - 50)) m_Doc.ZeilenlinieEinfuegen(H - 50);
}

// Needs the results of the finished calculation and leaves the display flags changed. The first
// four pictures show up only as files, the other three are checked by the returned name, which is
// empty on failure.
int DxfRun::SavePictures() {
    const auto save = [this](const char* name) { return !m_View.SaveViewAsBmp(1, Data(name)).empty(); };
    m_View.SaveResultPictures(1, Data("result.bmp"));
    // Run deleted these files at its start, so one that exists now was written by this run and
    // cannot be an old picture.
    for (const char* n : {"M_result.bmp", "I_result.bmp", "T_result.bmp", "W_result.bmp"})
        if (!IsFile(Data(n))) return Fatal("Fehler - Bild " + Data(n) + " kann nicht gespeichert werden!");
    g_showIsotherms = 0;
    m_View.OnIsothermen();
    const bool hadNoFields = g_showNoFields != 0;
    // Exactly one field kind may be 1, so the other seven are cleared along with setting this one.
    // The grid is only refreshed when the kind really changed.
    g_showNoFields = 1;
    g_showMaterialFields = g_showTemperatureFields = g_showHeatFluxFields = g_showHumidityFields = 0;
    g_showPressureFields = g_showVapourFlowFields = g_showCondensateFields = 0;
    if (!hadNoFields) m_View.RefreshGrid();
    if (!save("I2_result.bmp")) return Fatal("Fehler - Bild " + Data("I2_result.bmp") + " kann nicht gespeichert werden!");
    g_showOutline = 1;
    if (!save("MI_result.bmp")) return Fatal("Fehler - Bild " + Data("MI_result.bmp") + " kann nicht gespeichert werden!");
    m_View.OnTemperaturfelder();
    if (!save("IT_result.bmp")) return Fatal("Fehler - Bild " + Data("IT_result.bmp") + " kann nicht gespeichert werden!");
    Log("Bitmap's gespeichert in: " + m_F + "data");
    return 0;
}

// Returns the exit code, 0 for a complete run and 1 for any fatal error. The order of the steps
// matters: the layers are merged before gaps are closed, air is placed before the rest is filled,
// and the mirroring comes before refinement, calculation and output.
int DxfRun::Run() {
    std::error_code ec;
    // Comes first because the next step deletes files in this folder, which must not happen
    // through a link. The protocol is not open yet, so the message is shown directly and not by
    // way of Fatal.
    if (chain::isLinkedFolder(m_F + "data")) {
        platform::hostServices().messageBox(chain::kLinkedWorkFolderMessage, "tarnix2");
        return 1;
    }
    // The error code is ignored on purpose: a result that does not exist yet is the normal case.
    for (const char* name : kResults) fs::remove(platform::resolvePath(Data(name)), ec);
    g_showMaterialFields = 1;

    if (!m_Log.Open(platform::resolvePath(Data("import.txt")),
                    CTxtFile::modeCreate | CTxtFile::modeWrite | CTxtFile::modeNoLink)) {
        platform::hostServices().messageBox(TranslateCompound("Fehler beim anlegen der Protokolldatei"), "tarnix2");
        return 1;
    }
    m_Zuordnung = platform::resolvePath(Data("zuordnung.ini"));
    if (!IsFile(m_Zuordnung) || !chain::readRunAssignment(m_Zuordnung, m_A))
        return Fatal("Schwerer Fehler - Datei: " + Data("zuordnung.ini") + " nicht gefunden!");
    Log("INI-Datei: " + m_Zuordnung);
    Log("Alle DXF-Dateien bearbeiten:");
    Log(std::string(49, '-'));
    if (!m_A.badFile.empty())
        return Fatal("Schwerer Fehler - Datei: " + m_A.badFile + " liegt nicht im Ordner data!");
    if (m_A.layers.empty()) return Fatal("Schwerer Fehler - keine DXF-Datei in " + m_Zuordnung + " angegeben!");
    const double ta = static_cast<float>(m_A.tempAussen), ti = static_cast<float>(m_A.tempInnen);
    // The temperature factor in WriteSurfaceTemperatures divides by ti - ta. Both are compared
    // after rounding to float, so values that differ only beyond float precision count as equal
    // too.
    if (ti == ta) return Fatal("Fehler: Innen- und Außenlufttemperatur sind gleich!");

    const int layers = static_cast<int>(m_A.layers.size());
    // All layers are converted before the first is opened again, because each one uses the same
    // document.
    for (int i = 0; i < layers; ++i)
        if (const int rc = Layer(i)) return rc;

    Log(std::string(52, '-'));
    const std::string first = Data("0.w2d");
    if (!m_Doc.OnOpenDocument(platform::resolvePath(first))) return Fatal("Fehler - Datei " + first + " kann nicht geöffnet werden!");
    Log("Datei geöffnet: " + first);
    for (int j = 1; j < layers; ++j) {
        const std::string path = Data(std::to_string(j) + ".w2d");
        Editor().SelectOneCell(0, 0);
        if (!m_Doc.ObjektEinfuegen(platform::resolvePath(path), false))
            return Fatal("Fehler - Datei " + path + " kann nicht eingefügt werden!");
        Log("Datei eingefügt: " + path);
    }
    RefreshCombo();
    g_showCadLines = 0;
    g_showOutline = 0;
    m_Doc.Minimalgitter();
    Log("Projekt gespiegelt");
    RemoveSafetyLines();
    // Must come before the air is placed and the remaining cells are filled: it recognises a gap
    // by material number 0, which those steps overwrite. The limit is 0.5 mm.
    FillNarrowGaps(0.5f);

    // Both air materials must be in the project before PlaceAir selects them by name. The lookups
    // after it rely on this as well and therefore use the found index without a check.
    if (!EnsureProjectMaterial(kAussenluft))
        return Fatal("Fehler - kann Außenluft nicht hinzufügen da Material >Luft außen 0,04< nicht gefunden!");
    if (!EnsureProjectMaterial(kInnenluft))
        return Fatal("Fehler - kann Innenluft nicht hinzufügen da Material >Luft innen 0,13< nicht gefunden!");
    const int nC = Nc(), nR = Nr();
    if (const int rc = PlaceAir(nC, nR)) return rc;

    CMATERIAL* aussen = g_ProjectMaterials.GetAt(materials::FindName(g_ProjectMaterials, kAussenluft));
    CMATERIAL* innen = g_ProjectMaterials.GetAt(materials::FindName(g_ProjectMaterials, kInnenluft));
    // The values of the run replace those that came from the database, for this project only.
    aussen->m_Temperatur.m_Wert = ta;
    Log("Aussenlufttemperatur = " + Text("TEMPERATUR", "Aussen", "-5"));
    aussen->m_Waermetransport.m_Wert = m_A.rse;
    Log("Aussenluft-Übergangswiderstand = " + Text("UEBERGANG", "Aussen", "0.04"));
    innen->m_Temperatur.m_Wert = ti;
    Log("Innenlufttemperatur = " + Text("TEMPERATUR", "Innen", "20"));
    innen->m_Waermetransport.m_Wert = m_A.rsi;
    Log("Inneluft-Übergangswiderstand 1 = " + Text("UEBERGANG", "Innen1", "0.13"));

    if (!EnsureProjectMaterial(kLueckenluft))
        return Fatal("Fehler - kann nicht Füllen da Material >Luft 10077-2 (Auto)< nicht gefunden!");
    const int gap = g_ProjectMaterials.GetAt(materials::FindName(g_ProjectMaterials, kLueckenluft))->m_Nummer;
    for (int r = 0; r < nR; ++r)
        for (int c = 0; c < nC; ++c)
            if (g_CellMaterial[r][c] == 0 || g_CellMaterial[r][c] == -1) g_CellMaterial[r][c] = gap;
    Log(std::string("Lücken gefüllt mit: ") + kLueckenluft);

    g_TisoMin = -5.0;
    g_TisoMax = 20.0;
    g_TisoSchritt = 1.0;
    g_stromMin = 0.001;
    g_stromMax = 400.0;
    g_breite_isoA = g_breite_isoB = g_breite_isoC = 2;
    g_temp_isoA = 13;
    g_temp_isoB = 10;
    g_temp_isoC = 0;
    g_isoFlag = g_stromFlag = g_tempFlag = 2;
    g_TprojektMin = ta + 0.001;
    g_TprojektMax = ti - 0.001;
    // Coordinates, cells and texts are mirrored together; leaving one out would put materials or
    // labels at the wrong height. From here on a y of the assignment has to be subtracted from the
    // total height.
    m_Doc.m_ZeilenKoord.SpiegelKoord();
    m_Doc.ZellenSpiegelnVertikal();
    m_Doc.MirrorTexteObenUnten();
    Editor().SelectOneCell(0, 0);
    // The pixel positions belong to the grid before mirroring and are dropped before the view is
    // fitted again.
    m_Doc.m_SpaltenPixel.RemoveAll();
    m_Doc.m_ZeilenPixel.RemoveAll();
    m_Doc.SetModifiedFlag();
    m_View.FitWholeProject();

    Refine();

    m_View.FitWholeProject();
    m_Doc.ProjektZuruecksetzenZufall();
    {
        // The run drives the heat calculation only: no vapour run follows it, so its check of the
        // moisture values must not run either. The option itself stays as the user set it.
        const HeatRunOnly heatOnly;
        solver::OnStart(&m_Doc, m_View);
        // A refused start yields no results at all.
        if (!g_heatRunFlag) return Fatal("Fehler - die Berechnung wurde nicht gestartet (Prüfung vor dem Rechnen)!");
        // The calculation advances step by step on this thread, and pumping messages in between
        // keeps the window and its cancel dialog responsive. The flag only tells that the run has
        // ended, so success is asked for separately below.
        while (g_heatRunFlag) {
            RechneSchritt();
            CDlgAbbruch::PumpMessages();
        }
    }
    if (solver::LastHeatRunFailed()) return Fatal("Fehler - die Berechnung ist fehlgeschlagen!");
    Log("Datei berechnet");

    // Points that cannot be evaluated are reported; the results of the run stay.
    std::vector<std::string> refused;
    // The inside temperature is passed before the outside one. The return value is not used, as a
    // project without a surface minimum still counts as a successful run.
    WriteSurfaceTemperatures(m_Zuordnung, platform::resolvePath(Data("OFT.ini")), ti, ta, &refused);
    for (const std::string& why : refused) {
        platform::hostServices().messageBox(why, "tarnix2", platform::MessageButtons::Ok,
                                            platform::MessageIcon::Warning);
        Log(why);
    }
    if (const int rc = SavePictures()) return rc;
    if (!m_Doc.DXFExport(0, platform::resolvePath(Data("Iso.dxf"))))
        return Fatal("Fehler - " + Data("Iso.dxf") + " kann nicht gespeichert werden!");
    Log("DXF-File gespeichert in: " + m_F + "data");
    const std::string gesamt = Data("gesamt.w2d");
    if (!m_Doc.OnSaveDocument(platform::resolvePath(gesamt)))
        return Fatal("Fehler - Datei " + gesamt + " kann nicht gespeichert werden!");
    Log("Gesamt-Datei gespeichert: " + gesamt);
    Log("Import erfolgreich");
    m_Log.Close();
    return 0;
}

} // namespace

int RunDxfAutomation(CKelViewWnd& view, CMainFrameWnd& frame) {
    DxfRun run(view, frame);
    return run.Run();
}

// Looks up the temperatures at the requested points and the lowest surface temperature beside the
// warmest air, and writes them to oft. It works on g_pDoc and needs ti and ta to differ. It
// returns 1 when a minimum was written and 0 when there was none; refused points and a failed
// write do not change that, they are reported through refused, which may be null.
int WriteSurfaceTemperatures(const std::string& zuordnung, const std::string& oft, double ti, double ta,
                             std::vector<std::string>* refused) {
    std::error_code ec;
    // Removed first, so that no old file remains when nothing is written, since finish commits
    // only after at least one entry.
    fs::remove(oft, ec);
    CKelDoc& doc = *g_pDoc;
    const CGridLineArray& cols = doc.m_SpaltenKoord;
    const CGridLineArray& rows = doc.m_ZeilenKoord;
    const int nC = cols.GetZellenAnzahl(), nR = rows.GetZellenAnzahl();
    const float H = static_cast<float>((rows.GetKoordAt(nR) - rows.GetKoordAt(0)) / 100.0);
    // composed whole and written at the end, never through a link planted in the work folder
    platform::ProfileFileWriter file(oft, false);
    bool written = false;
    const auto write = [&](const char* section, const std::string& key, const std::string& value) {
        file.put(section, key, value);
        written = true;
    };
    const auto finish = [&](int rc) {
        if (written && !file.commit() && refused)
            refused->push_back("Fehler - " + oft + " kann nicht geschrieben werden!");
        return rc;
    };
    // A refused point stands in the file under "Fehler" with its number, and goes to the caller.
    const auto refuse = [&](int i, const std::string& why) {
        write("Fehler", std::to_string(i), why);
        if (refused) refused->push_back(why);
    };
    const auto blank = [](const std::string& t) { return t.find_first_not_of(" \t") == std::string::npos; };
    const std::vector<chain::SurfacePoint> points = chain::readRunSurfacePoints(zuordnung);
    // Points are numbered from 1 in the file. A skipped or refused point keeps its number, so the
    // entries under "OFT" can have gaps but still match the assignment.
    for (int i = 1; i <= static_cast<int>(points.size()); ++i) {
        const std::string& xs = points[i - 1].x;
        const std::string& ys = points[i - 1].y;
        // the assignment editor writes a point it was given no coordinates for as empty keys
        if (blank(xs) && blank(ys)) continue;
        // A single blank coordinate passes here and is refused later together with the points
        // outside the grid.
        const auto number = [&](const std::string& t) { return blank(t) || platform::parseDouble(t).has_value(); };
        if (!number(xs) || !number(ys)) {
            refuse(i, "Fehler: OFT-Punkt " + std::to_string(i) + " (x=" + xs + ", y=" + ys + ") ist keine Zahl!");
            continue;
        }
        const float x = static_cast<float>(platform::atofC(xs)), y = static_cast<float>(platform::atofC(ys));
        if (x < 0 && x != -99.0f) {
            refuse(i, "Fehler: X-Koordinate für OFT kleiner 0!");
            continue;
        }
        // A coordinate of -99 marks the end of the list, so neither this point nor any after it is
        // evaluated. For y this is tested before the distance, because H + 99 would look like a
        // valid one.
        if (y == -99.0f) break;
        // The project was mirrored before, so y is turned into the distance from the first row
        // line: with H = 300 and y = 100 the row is looked up at 200 mm.
        const float d = H - y;
        if (d < 0) {
            refuse(i, "Fehler: Y-Koordinate für OFT kleiner 0!");
            continue;
        }
        if (x == -99.0f) break;
        // a coordinate beyond every grid (or no number at all) cannot become a grid coordinate
        const auto grid = [](float mm) {
            // Hundredths of a millimetre, cut off: 12.345 gives 1234. The upper limit lies below
            // the int32_t maximum, and a value that is no number fails the comparison, so the cast
            // cannot overflow.
            const float v = mm * 100.0f;
            return v >= 0.0f && v < 2.0e9f ? static_cast<int32_t>(v) : -1;
        };
        const int32_t gx = grid(x), gd = grid(d);
        const int c = gx < 0 ? -1 : cols.FindeZelle(gx);
        const int r = gd < 0 ? -1 : rows.FindeZelle(gd);
        // on the grid's first line a point belongs to no cell (the cell before the line is none)
        if (blank(xs) || blank(ys) || c < 0 || c >= nC || r < 0 || r >= nR) {
            refuse(i, "Fehler: OFT-Punkt " + std::to_string(i) + " (x=" + xs + ", y=" + ys +
                          ") liegt außerhalb des Gitters!");
            continue;
        }
        write("x", std::to_string(i), xs);
        write("y", std::to_string(i), ys);
        write("OFT", std::to_string(i), platform::formatC("%6.3lf", g_CellTemperature[r][c]));
    }

    const std::map<int, int> types = TemperatureTypes();
    const auto type = [&](int number) {
        const auto it = types.find(number);
        // A number that is not in the project, such as that of an undefined cell, gets 0 and so
        // counts neither as air nor as surface.
        return it == types.end() ? 0 : it->second;
    };
    // First step of the minimum: the highest temperature among cells of type 1 identifies the
    // inside air. It is held as float, which is why the next loop casts before testing for
    // equality.
    float tmax = -1e9f;
    for (int r = 0; r < nR; ++r)
        for (int c = 0; c < nC; ++c)
            if (type(g_CellMaterial[r][c]) == 1 && g_CellTemperature[r][c] > tmax)
                tmax = static_cast<float>(g_CellTemperature[r][c]);
    // Second step: among the four neighbours of those warmest air cells, the coldest one of type 2
    // is the surface minimum. Diagonal neighbours do not count, and of several equally cold cells
    // the one visited last gives the position.
    float tmin = 1e9f;
    int posR = -1, posC = -1;
    for (int r = 0; r < nR; ++r)
        for (int c = 0; c < nC; ++c) {
            const int m = g_CellMaterial[r][c];
            if (m == 0 || type(m) != 1 || static_cast<float>(g_CellTemperature[r][c]) != tmax) continue;
            const int nb[4][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
            for (const auto& n : nb) {
                if (n[0] < 0 || n[0] >= nR || n[1] < 0 || n[1] >= nC) continue;
                const int nm = g_CellMaterial[n[0]][n[1]];
                if (nm == 0 || type(nm) != 2 || g_CellTemperature[n[0]][n[1]] > tmin) continue;
                tmin = static_cast<float>(g_CellTemperature[n[0]][n[1]]);
                posR = n[0];
                posC = n[1];
            }
        }
    // Without a surface cell next to the inside air there is no minimum to report.
    if (posR < 0) return finish(0);
    write("minOFT", "T", platform::formatC("%6.3lf", static_cast<double>(tmin)));
    // The position is that of the cell's first column and row line, not its centre. For y the
    // distance is turned round again, so it counts in the same direction as the points of the
    // assignment.
    write("minOFT", "x", platform::formatC("%6.2lf", (cols.GetKoordAt(posC) - cols.GetKoordAt(0)) / 100.0));
    write("minOFT", "y", platform::formatC("%6.2lf", H - (rows.GetKoordAt(posR) - rows.GetKoordAt(0)) / 100.0));
    // The factor places the minimum between outside 0 and inside 1. With ta = -5, ti = 20 and a
    // minimum of 12.6 it is 17.6 / 25 = 0.704.
    write("minOFT", "f", platform::formatC("%6.3lf", (Runden(tmin, 3) - ta) / (ti - ta)));
    return finish(1);
}

// Gives undefined cells between two materials the material before them when the gap is at most w
// millimetres wide. The rows go first, so the column pass sees their filled cells as material and
// measures only what is left.
void FillNarrowGaps(float w) {
    CKelDoc& doc = *g_pDoc;
    // The material before the gap, carried from line to line and from the row pass into the
    // column pass.
    int a = 0;
    // One pass over lines of cells: cell(line, k) is cell k of the line, along the grid lines
    // `along`; cells 1 … n - 1 are looked at, the gap width counts the cells before them.
    const auto pass = [&](int lines, const CGridLineArray& along, auto cell) {
        for (int line = 0; line < lines; ++line) {
            float s = 0;
            int n = 0;
            for (int k = 1; k < along.GetZellenAnzahl(); ++k) {
                if (cell(line, k) == 0) {
                    s += static_cast<float>(along.GetAbstandMM(k - 1, k));
                    ++n;
                    continue;
                }
                // A gap is only closed once a defined cell follows, so one that runs to the end of
                // a line stays open. With n = 2 and k = 5 the loop writes cells 4, 3 and 2, the
                // last being the cell before the gap; as n is at most k - 1, the index never falls
                // below 0.
                if (n > 0 && s <= w)
                    for (int j = k - 1; j >= k - 1 - n; --j) cell(line, j) = a;
                a = cell(line, k);
                s = 0;
                n = 0;
            }
        }
    };
    // The lambdas return references, so the same pass can write into the matrix. The second one
    // swaps the two indices, which turns the walk along rows into one along columns.
    pass(doc.m_ZeilenKoord.GetZellenAnzahl(), doc.m_SpaltenKoord, [](int r, int c) -> int& { return g_CellMaterial[r][c]; });
    pass(doc.m_SpaltenKoord.GetZellenAnzahl(), doc.m_ZeilenKoord, [](int c, int r) -> int& { return g_CellMaterial[r][c]; });
}
