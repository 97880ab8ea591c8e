// The section the section-generation module hands to the 3D view: plain CAD drawings become the
// view's form (closed contours with their chambers), a drawing already in that form goes as it is,
// and a drawing without a closed contour gives the view no solid.
#include "outside/advertisement/section_drawing.h"
#include "sectionview/model/SectionModel.h"
#include "sectionview/model/tests/dxf_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string ReadFixture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Built {
    cutgen::SectionImage section;
    std::size_t faces = 0, caps = 0, holes = 0;
    QV_C_Bound bound;
};

Built Build(const std::string& bytes) {
    Built b;
    const dxf::ReadResult read = dxf::readDrawing(bytes);
    EXPECT_TRUE(read.ok()) << read.error;
    if (!read.ok()) return b;
    b.section = cutgen::MakeSectionImage(*read.drawing, bytes);
    MATERIALDATEN table;
    table.Assign(b.section.materials);
    CModel model(&table);
    EXPECT_TRUE(model.Build(QV_C_String(""), reinterpret_cast<const uint8_t*>(b.section.image.data()),
                            static_cast<uint32_t>(b.section.image.size()), 0, 0));
    b.faces = model.m_faces.size();
    b.caps = model.m_caps.size() + model.m_steelCaps.size();
    for (const Tessel& t : model.m_caps)
        b.holes += t.holes.size();
    b.bound = model.m_bound;
    return b;
}

TEST(CutgenSection, PlainDrawingsBecomeTheViewsSection) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t contours, caps, holes;
        double width, height; // of the piece's bound
    };
    DxfText open; // an L of two lines and an unclosed polyline: nothing closes
    open.section("ENTITIES").line("0", 0, 0, 50, 0).line("0", 50, 0, 50, 30).endsec();
    DxfText circles; // a ring of two circles, drawn far from the origin, and a lone circle
    circles.layers({"0", "ROHR"}).section("ENTITIES").circle("ROHR", 1000, 1000, 10).circle("ROHR", 1000, 1000, 8);
    circles.circle("0", 1050, 1000, 5).endsec();
    const Case cases[] = {
        // outline of 36 lines and 4 corner arcs with a T-slot on each side, and a bore of two arcs
        {"T-slot", ReadFixture(TEST_DATA_DIR "/nutprofil.dxf"), 2, 2, 2, 40, 40},
        // the chain's window drawing: the frame (open polyline closed by an ARC) and the panel;
        // the gaskets come as block inserts, the hatch and texts add nothing
        {"window", ReadFixture(TEST_DATA_DIR "/../../../../autochain/launcher/tests/data/fenster_cad.dxf"), 2, 4, 0,
         78, 265},
        {"ring", circles.str(), 3, 4, 2, 65, 20},
        {"open", open.str(), 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = Build(c.bytes);
        EXPECT_TRUE(b.section.converted);
        EXPECT_EQ(b.section.contours, c.contours);
        EXPECT_EQ(b.caps, c.caps); // two ends of every outline
        EXPECT_EQ(b.holes, c.holes);
        EXPECT_EQ(b.faces == 0, c.contours == 0);
        if (c.contours == 0) continue;
        EXPECT_NEAR(b.bound.GetMax().x - b.bound.GetMin().x, c.width, 0.01);
        EXPECT_NEAR(b.bound.GetMax().y - b.bound.GetMin().y, c.height, 0.01);
    }
}

TEST(CutgenSection, EachLayerGetsAPairAndAColourOfItsOwn) {
    DxfText dxf;
    dxf.layers({"0", "RAHMEN", "FLUEGEL"}).section("ENTITIES");
    dxf.polyline("FLUEGEL", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}).polyline("RAHMEN", {{20, 0}, {30, 0}, {30, 10}, {20, 10}});
    const Built b = Build(dxf.endsec().str());
    ASSERT_EQ(b.section.materials.size(), 2u);
    // in the order of the layer table
    EXPECT_EQ(b.section.materials[0].layerKeys, "#PVC_OUTSIDE#PVC_INSIDE#");
    EXPECT_EQ(b.section.materials[1].layerKeys, "#ALU_OUTSIDE#ALU_INSIDE#");
    EXPECT_NE(b.section.materials[0].colorRed, b.section.materials[1].colorRed);
    EXPECT_NE(b.section.image.find("\nALU_OUTSIDE\n"), std::string::npos);
    EXPECT_EQ(b.caps, 4u);
}

TEST(CutgenSection, ADrawingInTheViewsFormGoesAsItIs) {
    DxfText dxf;
    dxf.layers({"0", "PVC_OUTSIDE"}).section("BLOCKS").block("PROFILE");
    dxf.polyline("PVC_OUTSIDE", {{0, 0}, {100, 0}, {100, 60}, {0, 60}}).endblk().endsec();
    const std::string bytes = dxf.section("ENTITIES").insert("0", "PROFILE", 0, 0).endsec().str();
    const Built b = Build(bytes);
    EXPECT_FALSE(b.section.converted);
    EXPECT_EQ(b.section.image, bytes);
    EXPECT_EQ(b.caps, 2u);
    ASSERT_EQ(b.section.materials.size(), 2u); // one per layer of the drawing
    EXPECT_EQ(b.section.materials[1].layerKeys, "#PVC_OUTSIDE#");
}

// A square (0,0)-(10,10) of four lines with its bottom drawn a second time: the outline is found in
// whichever order and direction the five pieces come, and the square shows once.
TEST(CutgenSection, APieceDrawnTwiceIsUsedOnce) {
    struct Line {
        double x0, y0, x1, y1;
    };
    const Line square[] = {{0, 0, 10, 0}, {0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}};
    std::vector<int> order = {0, 1, 2, 3, 4};
    int drawings = 0;
    do {
        for (int reversed = 0; reversed < 32; reversed += 5) { // a few of the ways to draw them backwards
            DxfText dxf;
            dxf.section("ENTITIES");
            for (std::size_t k = 0; k < order.size(); ++k) {
                const Line& l = square[order[k]];
                if (reversed >> k & 1)
                    dxf.line("0", l.x1, l.y1, l.x0, l.y0);
                else
                    dxf.line("0", l.x0, l.y0, l.x1, l.y1);
            }
            const Built b = Build(dxf.endsec().str());
            ASSERT_EQ(b.section.contours, 1u) << "drawing " << drawings;
            EXPECT_EQ(b.caps, 2u);
            EXPECT_NEAR(b.bound.GetMax().x - b.bound.GetMin().x, 10.0, 1e-9);
            ++drawings;
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// Two rectangles side by side, each drawn whole, so that the side they share is there twice: both
// keep their outline.
TEST(CutgenSection, ContoursSharingASideKeepTheirOutlines) {
    DxfText dxf;
    dxf.section("ENTITIES");
    dxf.line("0", 0, 0, 10, 0).line("0", 10, 0, 10, 10).line("0", 10, 10, 0, 10).line("0", 0, 10, 0, 0);
    dxf.line("0", 10, 0, 20, 0).line("0", 20, 0, 20, 10).line("0", 20, 10, 10, 10).line("0", 10, 10, 10, 0);
    const Built b = Build(dxf.endsec().str());
    EXPECT_EQ(b.section.contours, 2u);
    EXPECT_EQ(b.caps, 4u);
    EXPECT_EQ(b.holes, 0u);
}

// A profile of many pieces: an outline of 720 lines with three chambers of 90 lines each. Shuffled
// and with every other piece drawn backwards it gives the same contours as in drawing order.
TEST(CutgenSection, ShuffledPiecesGiveTheSameContours) {
    struct Line {
        double x0, y0, x1, y1;
    };
    std::vector<Line> lines;
    const auto circle = [&](double cx, double cy, double r, int n) {
        for (int i = 0; i < n; ++i) {
            const double a0 = 2.0 * 3.14159265358979 * i / n, a1 = 2.0 * 3.14159265358979 * ((i + 1) % n) / n;
            lines.push_back({cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1)});
        }
    };
    circle(0, 0, 100, 720);
    for (const double x : {-50.0, 0.0, 50.0})
        circle(x, 0, 15, 90);
    const auto drawing = [](const std::vector<Line>& pieces) {
        DxfText dxf;
        dxf.section("ENTITIES");
        for (const Line& l : pieces)
            dxf.line("0", l.x0, l.y0, l.x1, l.y1);
        return dxf.endsec().str();
    };
    const Built inOrder = Build(drawing(lines));
    std::mt19937 random(7);
    std::shuffle(lines.begin(), lines.end(), random);
    for (std::size_t i = 0; i < lines.size(); i += 2)
        lines[i] = {lines[i].x1, lines[i].y1, lines[i].x0, lines[i].y0};
    const Built shuffled = Build(drawing(lines));
    for (const Built* b : {&inOrder, &shuffled}) {
        EXPECT_EQ(b->section.contours, 4u);
        EXPECT_EQ(b->caps, 2u);
        EXPECT_EQ(b->holes, 6u);
        EXPECT_EQ(b->faces, 720u + 3u * 90u);
    }
    EXPECT_NEAR(shuffled.bound.GetMax().x - shuffled.bound.GetMin().x, inOrder.bound.GetMax().x - inOrder.bound.GetMin().x, 1e-6);
}

} // namespace
