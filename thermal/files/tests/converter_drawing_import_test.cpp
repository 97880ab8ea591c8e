// The drawings the chain's DXF converter writes, read back by the thermal program's own import:
// every layer drawing gives exactly the converter's lines, in 1/100 mm.
#include "thermal/files/dxf_exchange.h"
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

} // namespace
} // namespace tarnix::files::testing
