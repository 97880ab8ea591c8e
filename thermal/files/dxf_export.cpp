// DXF export: the outline and the material boundaries on layer UMRISS and the isotherms as short
// segments, one layer per level. The project is turned upside down while the drawing is built
// (the DXF y axis points up) and put back exactly afterwards, whatever happens.
#include "thermal/files/dxf_exchange.h"

#include "thermal/files/file_messages.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/EditUtilities.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

#include "platform/numbers.h"
#include "platform/winpath.h"

#include <cmath>
#include <vector>

namespace {

// Turns the grid project into DXF text and writes it to a file; coordinates are held in hundredths
// of a millimetre and printed in millimetres, so 12345 becomes 123.45. DXFExport copies the row
// lines and the CAD line table, mirrors the project, collects the material boundaries in that
// table and appends outline, boundaries and isotherms to one string. The project is put back when
// the inner block ends, before the file is written. The isotherms read the shared cell matrices
// and the project materials, so they have to be built while the project is still mirrored.
std::string Mm(double hundredths)
{
    return platform::formatC("%.2f", hundredths * 0.01);
}

// layerKopf goes in right after the entity name and must hold complete code/value pairs with a
// closing line feed; the isotherms use it to add a colour (code 62) as well. Codes 10, 20, 30 are
// the start point and 11, 21, 31 the end point, with z fixed at 0.
void LinieSchreiben(std::string& out, const std::string& layerKopf, double x1, double y1, double x2, double y2)
{
    out += "  0\nLINE\n";
    out += layerKopf;
    out += " 10\n" + Mm(x1) + "\n 20\n" + Mm(y1) + "\n 30\n0.00\n";
    out += " 11\n" + Mm(x2) + "\n 21\n" + Mm(y2) + "\n 31\n0.00\n";
}

// Text mode of the original: every line feed is written as CR LF.
std::string MitCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        // The text is built with LF alone; a CR already in it would end up doubled.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Puts the grid, the cells and the CAD line table back as they were when it was made.
class ProjektZurueck {
public:
    // Must be made before the first change, because it copies the row lines and the CAD lines as
    // they stand. The clamp keeps the copied range inside g_CadLinien whatever the count says. The
    // cell matrices are not copied: the destructor flips them a second time instead.
    explicit ProjektZurueck(CKelDoc& doc)
        : m_Doc(doc), m_Zeilen(doc.m_ZeilenKoord), m_Cad(g_CadLinien, g_CadLinien + std::clamp(g_CadAnzahl, 0, kMaxCadLinien))
    {
    }
    // To be called once the cells have been flipped: if an exception comes earlier, the destructor
    // restores the row lines and leaves the unflipped cells alone.
    void Gespiegelt() { m_bGespiegelt = true; }
    ~ProjektZurueck()
    {
        if (m_bGespiegelt) m_Doc.ZellenSpiegelnVertikal(); // with the mirrored row lines still in place
        m_Doc.m_ZeilenKoord = m_Zeilen;
        CadLinienLeeren();
        for (const CADLINIE& l : m_Cad) CadLinieAnhaengen(l);
    }
    ProjektZurueck(const ProjektZurueck&) = delete;
    ProjektZurueck& operator=(const ProjektZurueck&) = delete;

private:
    CKelDoc& m_Doc;
    CGridLineArray m_Zeilen;
    std::vector<CADLINIE> m_Cad;
    bool m_bGespiegelt = false;
};

// The default, not variable, also stands for a missing material, so its cells take part in no
// isotherm.
struct ZellMaterial {
    bool variabel = false;
    double lambda = 0.0;
};

// The materials by cell number (-1 .. kMaxMaterialNummer), looked up once per level.
class MaterialNachNummer {
public:
    MaterialNachNummer() : m_Tabelle(kMaxMaterialNummer + 2)
    {
        // Index n + 1 moves the range -1 .. kMaxMaterialNummer to 0 .. kMaxMaterialNummer + 1,
        // hence the table size. A number without a material keeps the default entry.
        for (int n = -1; n <= kMaxMaterialNummer; ++n)
            if (const CMATERIAL* m = g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(n)))
                m_Tabelle[static_cast<std::size_t>(n + 1)] = {m->m_Temperatur.m_Typ == 2, m->m_Waermetransport.m_Wert};
    }
    ZellMaterial operator()(int zeile, int spalte) const
    {
        const int n = g_CellMaterial[zeile][spalte];
        return n < -1 || n > kMaxMaterialNummer ? ZellMaterial{} : m_Tabelle[static_cast<std::size_t>(n + 1)];
    }

private:
    std::vector<ZellMaterial> m_Tabelle;
};

} // namespace

namespace tarnix::files {

// Each block is the rectangle between the centres of four neighbouring cells, with their
// temperatures at its corners. Edge A joins t00 and t01, B t00 and t10, C t10 and t11, D t01 and
// t11. Example for t = 20: t00 = t10 = 18 and t01 = t11 = 22 cross A and C, which gives one
// segment from the centre line of row r to that of row r + 1.
void IsothermenSchreiben(const CKelDoc& doc, double t, std::string& out)
{
    const CGridLineArray& X = doc.m_SpaltenKoord;
    const CGridLineArray& Y = doc.m_ZeilenKoord;
    const int spalten = X.GetZellenAnzahl(), zeilen = Y.GetZellenAnzahl();
    // The cast makes the sum a double: lines at 100 and 205 give 152.5, not 152.
    auto mitteX = [&](int c) { return (X.GetKoordAt(c) + static_cast<double>(X.GetKoordAt(c + 1))) / 2.0; };
    auto mitteY = [&](int r) { return (Y.GetKoordAt(r) + static_cast<double>(Y.GetKoordAt(r + 1))) / 2.0; };
    auto breite = [&](int c) { return X.GetKoordAt(c + 1) - X.GetKoordAt(c); };
    auto hoehe = [&](int r) { return Y.GetKoordAt(r + 1) - Y.GetKoordAt(r); };
    // Edges A and D count a level equal to both temperatures; B and C need a change across it.
    auto kreuztAD = [t](double t1, double t2) {
        return (t1 <= t && t2 > t) || (t1 >= t && t2 < t) || (t1 == t && t2 == t);
    };
    // A level passing exactly through one corner must not count on both edges that meet there.
    // With t = 20, t00 = 18, t10 = 20 and t11 = 22, edge B counts the corner and edge C does not,
    // since its first value is neither below nor above t.
    auto kreuztBC = [t](double t1, double t2) { return (t1 < t && t2 >= t) || (t1 > t && t2 <= t); };
    // The cast cuts toward zero, so 20.0 and 20.5 share the layer ISO20, and -0.5 goes to ISO0.
    const std::string layerKopf = "  8\nISO" + std::to_string(static_cast<int>(t)) + "\n 62\n     1\n";
    const MaterialNachNummer MaterialDerZelle;

    for (int r = zeilen - 2; r >= 0; --r) {
        for (int c = 0; c + 1 < spalten; ++c) {
            const ZellMaterial m00 = MaterialDerZelle(r, c), m01 = MaterialDerZelle(r, c + 1);
            const ZellMaterial m10 = MaterialDerZelle(r + 1, c), m11 = MaterialDerZelle(r + 1, c + 1);
            if (!m00.variabel || !m01.variabel || !m10.variabel || !m11.variabel) continue;
            const double t00 = g_CellTemperature[r][c], t01 = g_CellTemperature[r][c + 1];
            const double t10 = g_CellTemperature[r + 1][c], t11 = g_CellTemperature[r + 1][c + 1];
            double px[4], py[4];
            int n = 0;
            auto punkt = [&](double x, double y) {
                if (n < 4) {
                    px[n] = x;
                    py[n] = y;
                }
                ++n;
            };
            // The result of IsolineCrossing is added to the centre of the edge's first cell, so
            // temperatures, sizes and lambdas must all be passed in the same cell order.
            if (kreuztAD(t00, t01))
                punkt(mitteX(c) + IsolineCrossing(t00, t01, t, breite(c), breite(c + 1), m00.lambda, m01.lambda),
                      mitteY(r));
            if (kreuztBC(t00, t10))
                punkt(mitteX(c),
                      mitteY(r) + IsolineCrossing(t00, t10, t, hoehe(r), hoehe(r + 1), m00.lambda, m10.lambda));
            if (kreuztBC(t10, t11))
                punkt(mitteX(c) + IsolineCrossing(t10, t11, t, breite(c), breite(c + 1), m10.lambda, m11.lambda),
                      mitteY(r + 1));
            if (kreuztAD(t01, t11))
                punkt(mitteX(c + 1),
                      mitteY(r) + IsolineCrossing(t01, t11, t, hoehe(r), hoehe(r + 1), m01.lambda, m11.lambda));
            if (n == 2) LinieSchreiben(out, layerKopf, px[0], py[0], px[1], py[1]);
        }
    }
}

} // namespace tarnix::files

// Mode 1 asks for the file and the temperature range; any other mode takes the given path and
// steps by 1 from the lowest to the highest temperature. Returns 1 once the file is written, 0
// after a cancelled file dialog, for a grid that is too small or on a write error.
int CKelDoc::DXFExport(int mode, const std::string& path)
{
    std::string ziel = path;
    if (mode == 1) {
        CFileChooser datei(false, "dxf", "", "DXF-Dateien (*.dxf)|*.dxf||", 32855);
        datei.m_bUeberschreibenFragen = true;
        datei.m_InitialOrdner = ReadLastPath(1);
        if (datei.DoModal() != IDOK || datei.m_Pfad.empty()) return 0;
        WriteLastPath(1, datei.m_Pfad);
        ziel = datei.m_Pfad;
    }
    // With fewer than two entries the index GetSize() - 2 used for the far edges would be
    // negative.
    if (m_SpaltenKoord.GetSize() < 2 || m_ZeilenKoord.GetSize() < 2) return 0;

    std::string text;
    {
        StatusFensterHandle fenster = ShowStatusFenster(5);
        // The order matters: copy first, then mirror rows and cells, then collect the boundaries,
        // so that these lie in mirrored coordinates.
        ProjektZurueck zurueck(*this);
        m_ZeilenKoord.SpiegelKoord();
        ZellenSpiegelnVertikal();
        zurueck.Gespiegelt();
        MaterialgrenzenZuCadLinien();

        text = "  0\nSECTION\n  2\nENTITIES\n";
        const std::string umriss = "  8\nUMRISS\n";
        const double x0 = m_SpaltenKoord.GetKoordAt(0), y0 = m_ZeilenKoord.GetKoordAt(0);
        const double xn = m_SpaltenKoord.GetKoordAt(m_SpaltenKoord.GetSize() - 2);
        const double yn = m_ZeilenKoord.GetKoordAt(m_ZeilenKoord.GetSize() - 2);
        LinieSchreiben(text, umriss, x0, y0, x0, yn);
        LinieSchreiben(text, umriss, x0, y0, xn, y0);
        for (int i = 0; i < g_CadAnzahl; ++i) {
            const CADLINIE& l = g_CadLinien[i];
            if (l.x1 != -1) LinieSchreiben(text, umriss, l.x1, l.y1, l.x2, l.y2);
        }
        GetStatusFensterHost().Destroy(fenster);

        double tMin = 0.0, tMax = 0.0;
        GetMinMaxTemperatur(tMin, tMax);
        double schritt = 1.0;
        bool isothermen = true;
        if (mode == 1) {
            CTEMPFELDERMINMAX bereich(this, tMin, tMax, 5.0, 1, 2);
            if (bereich.DoModal() == IDOK) {
                tMin = bereich.m_Min;
                tMax = bereich.m_Max;
                schritt = bereich.m_Schritt;
            } else {
                // Cancelling the range dialog drops the isotherms alone; the outline is still
                // written.
                isothermen = false;
            }
        }
        // A step that would never reach the maximum writes no isotherms rather than hang.
        if (!(schritt > 0.0) || !std::isfinite(tMin) || !std::isfinite(tMax)) isothermen = false;
        if (isothermen) {
            fenster = ShowStatusFenster(6);
            // From 10 to 12.5 in steps of 1 this writes 10, 11 and 12; the maximum gets a line
            // only when a step lands on it.
            for (double t = tMin; t <= tMax; t += schritt) tarnix::files::IsothermenSchreiben(*this, t, text);
            GetStatusFensterHost().Destroy(fenster);
        }
        text += "  0\nENDSEC\n  0\nEOF\n";
    }
    // The project already stands as before, so a failed write leaves nothing mirrored behind the
    // message.
    try {
        platform::writeFileReplacing(platform::resolvePath(ziel), MitCrLf(text));
    } catch (const platform::FileError&) {
        tarnix::files::ShowFileMessage("Die DXF-Datei kann nicht geschrieben werden:\n" + ziel);
        return 0;
    }
    return 1;
}

void CKelDoc::OnDXFExport()
{
    DXFExport(1, "");
}
