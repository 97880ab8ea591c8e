// The drawings the chain's DXF converter writes, read back by the thermal program's own import:
// every layer drawing gives exactly the converter's lines, in 1/100 mm.
#include "thermal/files/dxf_exchange.h"
#include "thermal/files/dxf_import_limits.h"
#include "thermal/files/tests/project_fixture.h"

#include "outside/dxfconvert/DxfConvert.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace tarnix::files::testing {
namespace {

using Linie = std::tuple<int, int, int, int>;

// The CAD line table keeps each coordinate pair ordered on its own.
Linie Geordnet(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

class ConverterDrawings : public ProjectTest {};

TEST_F(ConverterDrawings, EveryLayerDrawingImportsToTheConvertersLines)
{
    const std::string fixture = std::string(TEST_DATA_DIR) + "/../../../../outside/dxfconvert/tests/data/section.dxf";
    const dxfconvert::SplitResult split = dxfconvert::convertDrawing(fixture, dir + "data");
    ASSERT_TRUE(split.ok) << split.error;
    ASSERT_FALSE(split.drawings.empty());
    for (const dxfconvert::LayerDrawing& drawing : split.drawings) {
        SCOPED_TRACE(drawing.fileName);
        std::set<Linie> erwartet;
        for (const auto& s : drawing.lines)
            erwartet.insert(Geordnet(static_cast<int>(s.x1), static_cast<int>(s.y1), static_cast<int>(s.x2),
                                     static_cast<int>(s.y2))); // 1/100 mm already

        doc->OnNewDocument();
        ASSERT_EQ(DXFLaden(doc.get(), dir + "data/" + drawing.fileName), 1);
        std::set<Linie> gelesen;
        for (int i = 0; i < g_CadAnzahl; ++i)
            gelesen.insert(Geordnet(g_CadLinien[i].x1, g_CadLinien[i].y1, g_CadLinien[i].x2, g_CadLinien[i].y2));
        EXPECT_EQ(gelesen, erwartet);
        ASSERT_EQ(doc->m_LayerNamen.GetAnzahl(), 1);
        EXPECT_EQ(doc->m_LayerNamen.GetLayer(0), drawing.layer.substr(0, 18) + " ");
    }
}

// The converter refuses exactly the drawings the import would stop at: the grid counts the ends
// of every line, and the line limit is reached at the limit itself.
TEST_F(ConverterDrawings, ConverterAndImportAgreeOnTheLimits)
{
    struct Fall {
        const char* name;
        int linien;
        char art; // 'h' horizontal lines end to end (one column per end), 'v' vertical, 'g' a lattice of unit lines
        bool passt;
    };
    const Fall faelle[] = {
        {"columns from line ends at the limit", kDxfMaxZellen - 1, 'h', true},
        {"columns from line ends one past", kDxfMaxZellen, 'h', false},
        {"rows from line ends one past", kDxfMaxZellen, 'v', false},
        {"lines below the limit", kDxfMaxLinien - 1, 'g', true},
        {"lines at the limit", kDxfMaxLinien, 'g', false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // a frame of its own, so that the converter keeps the coordinates (no margin)
        std::string dxf = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nTARNIX_DRAWINGFRAME\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n";
        dxfconvert::LayerDrawing zeichnung;
        zeichnung.layer = "A";
        for (int k = 0; k < f.linien; ++k) {
            int x1 = k, y1 = 0, x2 = k + 1, y2 = 0;
            if (f.art == 'v') std::swap(x1, y1), std::swap(x2, y2);
            // 150 x 150 cells: the horizontal unit lines of every row, then vertical ones
            if (f.art == 'g' && k < 150 * 151) x1 = k % 150, y1 = k / 150, x2 = x1 + 1, y2 = y1;
            if (f.art == 'g' && k >= 150 * 151) x1 = (k - 150 * 151) / 150, y1 = (k - 150 * 151) % 150, x2 = x1, y2 = y1 + 1;
            dxf += "  0\nLINE\n  8\nA\n 10\n" + std::to_string(x1) + "\n 20\n" + std::to_string(y1) + "\n 11\n" +
                   std::to_string(x2) + "\n 21\n" + std::to_string(y2) + "\n";
            zeichnung.lines.push_back({x1 * 100, y1 * 100, x2 * 100, y2 * 100});
        }
        dxf += "  0\nENDSEC\n  0\nEOF\n";
        const dxf::ReadResult gelesen = dxf::readDrawing(dxf);
        ASSERT_TRUE(gelesen.ok());
        const dxfconvert::SplitResult split = dxfconvert::splitDrawing(*gelesen.drawing);
        EXPECT_EQ(split.ok, f.passt) << split.error;

        doc->OnNewDocument();
        const DxfImportErgebnis import = ImportDxf(*doc, dxfconvert::layerDrawingBytes(zeichnung), false, false);
        EXPECT_EQ(import.gelesen, f.passt);
        EXPECT_EQ(import.grenzeErreicht, !f.passt);
    }
}

} // namespace
} // namespace tarnix::files::testing
