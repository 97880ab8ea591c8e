/*
 * Tests the way from a DXF drawing to a finished model, one stage after the other: segments with
 * normals, contours collected from block inserts, materials by layer, holes sorted into their
 * outlines, extrusion, the glass slab and the whole build. The early stages get hand-made
 * polycurves or text from DxfText, and the last tests build a fixture drawing and compare its dump
 * with golden files. Segments hold their normals through bare user pointers, so collected contours
 * are kept in a Contours object that frees them at the end of a test.
 */
#include "sectionview/model/ContourSorter.h"
#include "sectionview/model/SectionModel.h"
#include "sectionview/model/tests/dxf_text.h"
#include "sectionview/model/tests/golden.h"
#include "sectionview/model/tests/model_dump.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace {

void expectNear(const QV_C_Vector& a, const QV_C_Vector& b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Joins the points by straight lines; when closed, one more line leads from the last point to the
// first. Four points give four parts closed and three open. The list must not be empty when closed
// is set.
QV_C_PolyCurve chain(const std::vector<QV_C_Vector>& points, bool closed = true) {
    QV_C_PolyCurve p;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        p.Add(QV_C_Line(points[i], points[i + 1]));
    if (closed)
        p.Add(QV_C_Line(points.back(), points.front()));
    return p;
}

// Starts at (x0, y0) and runs along the lower edge first. With x0 < x1 and y0 < y1 it is
// counter-clockwise, so the normals to the right of travel point outwards.
QV_C_PolyCurve box(double x0, double y0, double x1, double y1) {
    return chain({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
}

// For parts made by MakeSegmentNormals alone: the user pointer is followed without a test. The
// reference is good until FreeSegmentNormals runs on the curve.
const FaceNormal& normalOf(const QV_C_Curve& c, int part) {
    return *static_cast<const FaceNormal*>(c.GetPart(part)->GetUserPointer());
}

// Collected contours whose FaceNormal records are freed with the fixture.
class Contours {
public:
    ~Contours() {
        for (CurveInfo& c : list)
            FreeSegmentNormals(c.curve);
    }
    void add(const QV_C_Curve& curve, const char* layer) {
        CModel model(nullptr);
        // The unique_ptr deletes this polycurve at the end of add, but not the FaceNormal records.
        // They live on through the user pointers of the copy in the list, and the destructor frees
        // them there.
        std::unique_ptr<QV_C_PolyCurve> segments(MakeSegmentNormals(model, curve));
        // A failed ASSERT leaves add but not the calling test, which goes on without this contour.
        ASSERT_NE(segments, nullptr);
        list.push_back(CurveInfo{*segments, layer});
    }
    std::vector<CurveInfo> list;
};

// Reads a drawing and collects its contours without building a model, so a test sees them before
// they are moved, sorted or extruded.
struct Collected {
    explicit Collected(const std::string& dxf) {
        QV_C_XrefManager xrefs;
        QV_C_DbStream stream(db, "t", xrefs);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(stream.AdMemRead(dxf.data(), static_cast<uint32_t>(dxf.size())));
        CModel model(nullptr);
        CollectInsertContours(model, db, MakeNamePairs(db), contours.list);
    }
    QV_C_DataBase db;
    Contours contours;
};

// The pairs of a drawing without any layers. A test that needs the pair of a pane layer such as
// GLAS_G1 adds it itself.
std::vector<NamePair> standardPairs() {
    QV_C_DataBase empty;
    return MakeNamePairs(empty);
}

// One record each for PVC, steel and glass. Colours are stored from 0 to 255 and become fractions
// in the model, so the 240 here shows up in a dump as 0.9412.
MATERIALDATEN fixtureMaterials() {
    std::vector<RSP_MATERIAL> recs(3);
    recs[0].id = 1;
    recs[0].layerKeys = "#PVC_OUTSIDE#PVC_INSIDE#";
    recs[0].colorRed = recs[0].colorGreen = recs[0].colorBlue = 240;
    recs[0].roughness = 50;
    recs[0].specularRed = recs[0].specularGreen = recs[0].specularBlue = 60;
    recs[1].id = 2;
    recs[1].layerKeys = "#STEEL_OUTSIDE#STEEL_INSIDE#";
    recs[1].colorRed = recs[1].colorGreen = 120;
    recs[1].colorBlue = 130;
    recs[1].roughness = 33;
    recs[1].specularRed = recs[1].specularGreen = recs[1].specularBlue = 200;
    recs[2].id = 3;
    recs[2].layerKeys = "#GLAS_G#";
    recs[2].colorRed = 150;
    recs[2].colorGreen = 200;
    recs[2].colorBlue = 220;
    // A percentage: 30 leaves an alpha of 0.7, which the mitre test looks for on the slab.
    recs[2].transparency = 30;
    recs[2].specularRed = recs[2].specularGreen = recs[2].specularBlue = 255;
    MATERIALDATEN table;
    table.Assign(recs);
    return table;
}

// ---- section model ----

TEST(SectionModel, ClearEmptiesAllButTheTable) {
    MATERIALDATEN table;
    CModel model(&table);
    model.m_faces.emplace_back();
    model.m_caps.emplace_back();
    model.m_steelCaps.emplace_back();
    model.m_bound.Update(QV_C_Vector(1, 2, 3));
    model.Clear();
    EXPECT_TRUE(model.m_bound.IsEmpty());
    EXPECT_TRUE(model.m_faces.empty());
    EXPECT_TRUE(model.m_caps.empty());
    EXPECT_TRUE(model.m_steelCaps.empty());
    // The table belongs to the host, so Clear must leave the pointer alone; a later build needs
    // it.
    EXPECT_EQ(model.m_materials, &table);
}

// ---- segments and normals ----

TEST(SegmentNormals, RectangleNormalsPointOutOfItWhenCounterClockwise) {
    Contours c;
    c.add(box(0, 0, 100, 50), "PVC_OUTSIDE");
    const QV_C_PolyCurve& seg = c.list[0].curve;
    ASSERT_EQ(seg.GetNumParts(), 4);
    // The normal of direction (x, y) is (y, -x): the lower edge runs along (1, 0) and gets (0,
    // -1), the right edge runs along (0, 1) and gets (1, 0).
    const QV_C_Vector expected[4] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        expectNear(normalOf(seg, i).start, expected[i]);
        expectNear(normalOf(seg, i).end, expected[i]);
    }
    QV_C_PolyCurve cw = box(0, 0, 100, 50);
    cw.Reverse();
    c.add(cw, "PVC_OUTSIDE");
    expectNear(normalOf(c.list[1].curve, 0).start, {1, 0, 0}); // from (0, 0) up to (0, 50): into it
}

TEST(SegmentNormals, ArcChordsShareNormalsAtInnerJointsOnly) {
    Contours c;
    QV_C_PolyCurve profile;
    profile.Add(QV_C_Line({-10, -10, 0}, {10, -10, 0}));
    // A half circle about (10, 0) that starts at -90 degrees, thus at (10, -10), where the line
    // ends, and sweeps round to (10, 10).
    profile.Add(QV_C_Arc::Circular({10, 0, 0}, 10, -std::numbers::pi / 2, std::numbers::pi));
    c.add(profile, "PVC_OUTSIDE");
    const QV_C_PolyCurve& seg = c.list[0].curve;
    // One part for the line and 32 for the arc.
    ASSERT_EQ(seg.GetNumParts(), 33);
    // Parts 1 to 32 are the chords, so the loop covers the 31 joints between them.
    for (int i = 1; i + 1 < 33; ++i)
        expectNear(normalOf(seg, i).end, normalOf(seg, i + 1).start);
    // the line meets the first chord with its own normal: a sharp edge
    expectNear(normalOf(seg, 0).end, {0, -1, 0});
    const QV_C_Line first(seg.GetPart(1)->GetStartPoint(), seg.GetPart(1)->GetEndPoint());
    const QV_C_Vector own(first.GetDirection().y, -first.GetDirection().x, 0);
    expectNear(normalOf(seg, 1).start, own);

    // a full circle: first chord starts and last chord ends with their own normals
    c.add(QV_C_Arc::Circular({0, 0, 0}, 5, 0, 2 * std::numbers::pi), "PVC_OUTSIDE");
    const QV_C_PolyCurve& circle = c.list[1].curve;
    ASSERT_EQ(circle.GetNumParts(), 32);
    const QV_C_Line last(circle.GetPart(31)->GetStartPoint(), circle.GetPart(31)->GetEndPoint());
    expectNear(normalOf(circle, 31).end, {last.GetDirection().y, -last.GetDirection().x, 0});
    // The joint that closes the circle is not averaged. The two chord normals there are 11.25
    // degrees apart, a distance of 2 * sin(5.625 degrees) = 0.196.
    EXPECT_GT(normalOf(circle, 0).start.GetDistance(normalOf(circle, 31).end), 0.1);
}

TEST(SegmentNormals, NothingForDegenerateCurves) {
    CModel model(nullptr);
    QV_C_PolyCurve dots;
    // A line of no length and an arc of radius 0: both are skipped, and with no segment left the
    // result is null rather than an empty polycurve.
    dots.Add(QV_C_Line({1, 1, 0}, {1, 1, 0}));
    dots.Add(QV_C_Arc::Circular({0, 0, 0}, 0, 0, 1));
    EXPECT_EQ(MakeSegmentNormals(model, dots), nullptr);
}

// ---- block inserts ----

TEST(InsertWalk, NestedInsertsArePlacedByEveryEnclosingInsert) {
    const std::string dxf = DxfText()
                                .section("BLOCKS")
                                .block("INNER")
                                .line("PVC_OUTSIDE", 1, 1, 2, 1)
                                .endblk()
                                .block("OUTER")
                                .insert("TEXT", "INNER", 10, 0)
                                .endblk()
                                .endsec()
                                .section("ENTITIES")
                                .insert("0", "OUTER", 100, 50)
                                .endsec()
                                .str();
    Collected c(dxf);
    ASSERT_EQ(c.contours.list.size(), 1u);
    const CurveInfo& info = c.contours.list[0];
    // The layer is the one of the line itself, not that of an insert around it. The inner insert
    // lies on TEXT and is still walked, as the rule about layer 0 concerns inserts at the top
    // level.
    EXPECT_TRUE(info.layer == "PVC_OUTSIDE");
    ASSERT_EQ(info.curve.GetNumParts(), 1);
    // The offsets add up: (1, 1) in INNER, plus (10, 0) in OUTER, plus (100, 50) in the drawing.
    expectNear(info.curve.GetStartPoint(), {111, 51, 0});
}

TEST(InsertWalk, WhatIsCollectedAndWhatNot) {
    const std::string dxf = DxfText()
                                .section("BLOCKS")
                                .block("BASEPOINT")
                                .line("PVC_OUTSIDE", 0, 0, 5, 0)
                                .endblk()
                                .block("A")
                                .line("PVC_OUTSIDE", 0, 0, 1, 0)      // taken
                                .circle("TEXT", 0, 0, 1)              // no pair names TEXT
                                .circle("0", 0, 0, 1)                 // nor 0
                                .circle("pvc_outside", 0, 0, 1)       // names compare with case
                                .line("PVC_INSIDE", 3, 3, 3, 3)       // degenerate: nothing
                                .insert("PVC_OUTSIDE", "BASEPOINT", 0, 0)
                                .endblk()
                                .endsec()
                                .section("ENTITIES")
                                .line("PVC_OUTSIDE", 0, 0, 9, 9)      // top level: never
                                .insert("0", "A", 0, 0)
                                .insert("0", "A", 0, 100)             // twice: twice
                                .insert("TEXT", "A", 0, 200)          // not on layer 0
                                .insert("0", "BASEPOINT", 0, 300)
                                .endsec()
                                .str();
    Collected c(dxf);
    // Of the four top-level inserts the two of A on layer 0 count, and each gives a single
    // contour, the PVC_OUTSIDE line. BASEPOINT adds nothing, whether inserted at the top level or
    // within A.
    ASSERT_EQ(c.contours.list.size(), 2u);
    expectNear(c.contours.list[0].curve.GetStartPoint(), {0, 0, 0});
    expectNear(c.contours.list[1].curve.GetStartPoint(), {0, 100, 0});
}

TEST(InsertWalk, MinsertGridsPlaceTheBlockInEveryCell) {
    // 3 columns 10 apart and 2 rows 20 apart, the grid turned by 90 degrees with the insert
    const std::string dxf = DxfText()
                                .section("BLOCKS")
                                .block("A")
                                .line("PVC_OUTSIDE", 0, 0, 1, 0)
                                .endblk()
                                .endsec()
                                .section("ENTITIES")
                                .insert("0", "A", 100, 0)
                                .pair(50, "90")
                                .pair(70, "3")
                                .pair(71, "2")
                                .pair(44, "10")
                                .pair(45, "20")
                                .endsec()
                                .str();
    Collected c(dxf);
    // The cells come row by row, with the columns as the inner loop. Turned by 90 degrees, a
    // column step of (10, 0) becomes (0, 10) and a row step of (0, 20) becomes (-20, 0), so the
    // last cell starts at (80, 20).
    ASSERT_EQ(c.contours.list.size(), 6u);
    std::size_t i = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            expectNear(c.contours.list[i++].curve.GetStartPoint(), {100.0 - 20 * row, 10.0 * column, 0}, 1e-9);
}

TEST(InsertWalk, EllipsesAndSplinesBecomeChordsOnTheCurve) {
    const std::string dxf = DxfText()
                                .section("BLOCKS")
                                .block("A")
                                .pair(0, "ELLIPSE").pair(8, "PVC_OUTSIDE").pair(10, 0.0).pair(20, 0.0).pair(30, 0.0)
                                .pair(11, 40.0).pair(21, 0.0).pair(31, 0.0).pair(40, 0.5).pair(41, 0.0).pair(42, 6.283185307179586)
                                .pair(0, "SPLINE").pair(8, "PVC_INSIDE").pair(71, "2")
                                .pair(40, 0.0).pair(40, 0.0).pair(40, 0.0).pair(40, 1.0).pair(40, 1.0).pair(40, 1.0)
                                .pair(10, 0.0).pair(20, 0.0).pair(10, 5.0).pair(20, 10.0).pair(10, 10.0).pair(20, 0.0)
                                .endblk()
                                .endsec()
                                .section("ENTITIES")
                                .insert("0", "A", 0, 0)
                                .endsec()
                                .str();
    Collected c(dxf);
    ASSERT_EQ(c.contours.list.size(), 2u);
    const QV_C_Curve& ellipse = c.contours.list[0].curve;
    // The number of chords is left open; a lower limit is enough to tell a curve from a few coarse
    // lines.
    ASSERT_GT(ellipse.GetNumParts(), 16);
    for (int i = 0; i < ellipse.GetNumParts(); ++i) {
        const QV_C_Vector p = ellipse.GetPart(i)->GetStartPoint();
        // The half axes are 40 and, by the ratio 0.5, 20; their squares are 1600 and 400. The
        // start points must lie on the ellipse itself, not just near it.
        EXPECT_NEAR(p.x * p.x / 1600 + p.y * p.y / 400, 1.0, 1e-9);
    }
    const QV_C_Curve& spline = c.contours.list[1].curve;
    ASSERT_GT(spline.GetNumParts(), 4);
    // The knots 0 0 0 1 1 1 at degree 2 pin the curve to its outer control points, (0, 0) and (10,
    // 0), while the middle one at (5, 10) is not touched.
    expectNear(spline.GetStartPoint(), {0, 0, 0});
    expectNear(spline.GetEndPoint(), {10, 0, 0});
}

TEST(InsertWalk, ClockwiseContoursAreTurnedRound) {
    const std::string dxf = DxfText()
                                .section("BLOCKS")
                                .block("A")
                                .polyline("PVC_OUTSIDE", {{0, 0}, {0, 50}, {100, 50}, {100, 0}})
                                .endblk()
                                .endsec()
                                .section("ENTITIES")
                                .insert("0", "A", 0, 0)
                                .endsec()
                                .str();
    Collected c(dxf);
    ASSERT_EQ(c.contours.list.size(), 1u);
    int w = 0;
    // The points in the drawing run up the left side first, which is clockwise. Without the turn,
    // the normals to the right of travel would point into the box and the walls would be lit from
    // the wrong side.
    ASSERT_TRUE(c.contours.list[0].curve.GetWinding(0.001, w));
    EXPECT_EQ(w, QV_WINDING_CCW);
    for (int i = 0; i < 4; ++i) { // every normal points out of the box
        const QV_C_Curve& s = *c.contours.list[0].curve.GetPart(i);
        // The middle of the segment, moved one unit along its normal: for the lower edge (50, 0)
        // becomes (50, -1), just outside the box.
        const QV_C_Vector mid = (s.GetStartPoint() + s.GetEndPoint()) * 0.5 + normalOf(c.contours.list[0].curve, i).start;
        EXPECT_EQ(box(0, 0, 100, 50).ClassifyPoint(mid, 1e-6, {0, 0, 1}), QV_POINT_OUTSIDE);
    }
}

TEST(InsertWalk, CyclesAndExplodingInsertsFailTheBuild) {
    // A inserts B and B inserts A again, so a walk without a depth limit would not end.
    const std::string cycle = DxfText()
                                  .section("BLOCKS")
                                  .block("A")
                                  .line("PVC_OUTSIDE", 0, 0, 1, 0)
                                  .insert("0", "B", 1, 0)
                                  .endblk()
                                  .block("B")
                                  .insert("0", "A", 1, 0)
                                  .endblk()
                                  .endsec()
                                  .section("ENTITIES")
                                  .insert("0", "A", 0, 0)
                                  .endsec()
                                  .str();
    // 400 x 400 inserts of one line: far beyond any section drawing
    DxfText exploding;
    // The 400 x 400 inserts yield 160000 lines, fewer than kMaxContourSegments allows, so that
    // limit is not what stops this build.
    exploding.section("BLOCKS").block("C").line("PVC_OUTSIDE", 0, 0, 1, 0).endblk().block("B");
    for (int i = 0; i < 400; ++i)
        exploding.insert("0", "C", i, 0);
    exploding.endblk().block("A");
    for (int i = 0; i < 400; ++i)
        exploding.insert("0", "B", 0, i);
    exploding.endblk().endsec().section("ENTITIES").insert("0", "A", 0, 0).endsec();

    for (const std::string& dxf : {cycle, exploding.str()}) {
        MATERIALDATEN table;
        CModel model(&table);
        EXPECT_FALSE(
            model.Build("t", reinterpret_cast<const uint8_t*>(dxf.data()), static_cast<uint32_t>(dxf.size()), 0, 0));
        // A failed build must leave nothing half done behind: no faces, no caps and an empty
        // bound.
        EXPECT_TRUE(model.m_faces.empty());
        EXPECT_TRUE(model.m_caps.empty());
        EXPECT_TRUE(model.m_bound.IsEmpty());
    }
}

TEST(InsertWalk, ThousandsOfContoursStackedOnOneAnotherFailTheBuild) {
    // a MINSERT of 1 x 3000 cells without spacing: 3000 triangles, each with 3000 inside contours
    // to try that lie in its box but outside it
    const std::string dxf = DxfText()
                                .section("BLOCKS")
                                .block("A")
                                .line("PVC_OUTSIDE", 0, 0, 10, 0)
                                .line("PVC_OUTSIDE", 10, 0, 0, 10)
                                .line("PVC_OUTSIDE", 0, 10, 0, 0)
                                .line("PVC_INSIDE", 8, 8, 9, 8)
                                .line("PVC_INSIDE", 9, 8, 9, 9)
                                .line("PVC_INSIDE", 9, 9, 8, 9)
                                .line("PVC_INSIDE", 8, 9, 8, 8)
                                .endblk()
                                .endsec()
                                .section("ENTITIES")
                                .insert("0", "A", 0, 0)
                                .pair(70, "1")
                                .pair(71, "3000")
                                .endsec()
                                .str();
    // Seven lines in 3000 cells are 21000 segments, far below kMaxContourSegments, so the failure
    // does not come from that limit. What grows is the pairing: 3000 triangles times 3000 squares
    // are 9 million tries. The square begins at (8, 8), beyond the slanted edge x + y = 10, so no
    // triangle ever takes it as a hole.
    MATERIALDATEN table;
    CModel model(&table);
    EXPECT_FALSE(model.Build("t", reinterpret_cast<const uint8_t*>(dxf.data()), static_cast<uint32_t>(dxf.size()), 0, 0));
    EXPECT_TRUE(model.m_faces.empty());
}

// ---- layer keys and materials ----

TEST(LayerMaterial, KeysGlassAndSteel) {
    const CModel model(nullptr);
    // GLAS_GASKET contains the text GLAS_G but counts neither as glass nor under that key. Where a
    // name holds both GLAS_P and GLAS_S, GLAS_P wins; the text may stand anywhere in the name, but
    // its case must match.
    const struct {
        const char* layer;
        const char* key;
        bool glass;
    } cases[] = {
        {"GLAS_G1", "GLAS_G", true},          {"GLAS_G2", "GLAS_G", true},
        {"GLAS_GASKET", "", false},           {"GLAS_GASKET_WARM", "", false},
        {"GLAS_P_GLAS_S", "GLAS_P", false},   {"X_GLAS_S", "GLAS_S", false},
        {"PVC_OUTSIDE", "", false},           {"glas_g1", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(LayerMaterialKey(model, c.layer) == c.key) << c.layer;
        EXPECT_EQ(IsGlassLayer(model, c.layer), c.glass) << c.layer;
    }
    EXPECT_TRUE(IsSteelOutsideLayer(model, "STEEL_OUTSIDE"));
    EXPECT_FALSE(IsSteelOutsideLayer(model, "STEEL_INSIDE"));
}

TEST(LayerMaterial, ConversionOfTheStoredValues) {
    std::vector<RSP_MATERIAL> recs(4);
    recs[0].id = 5;
    recs[0].layerKeys = "#GLAS_G#";
    recs[0].transparency = 30;
    recs[0].roughness = 33;
    recs[0].colorRed = 255;
    recs[0].colorGreen = 128;
    recs[0].specularBlue = 51;
    recs[1].id = 6;
    recs[1].layerKeys = "#GLAS_GASKET#";
    recs[1].roughness = 100;
    recs[2].id = 7;
    recs[2].layerKeys = "#GLAS_P#PVC_OUTSIDE#";
    recs[3].id = 8;
    recs[3].layerKeys = "STEEL_OUTSIDE";
    MATERIALDATEN table;
    table.Assign(recs);
    // The model keeps just the pointer, so the table has to outlive it.
    const CModel model(&table);

    // GLAS_G2 is looked up under its key GLAS_G, which leads to the record with id 5.
    const FaceMaterial g = LookupLayerMaterial(model, "GLAS_G2", 0);
    EXPECT_FLOAT_EQ(g.alpha, 0.7f);
    // Roughness runs against shininess: 128 * (100 - 33) / 100 = 85.76, cut to 85. Roughness 100
    // gives 0, as for the gasket below, and roughness 0 gives the full 128.
    EXPECT_EQ(g.shininess, 85);
    EXPECT_DOUBLE_EQ(g.color[0], 1.0);
    // Colours are divided by 255: 128 / 255 = 0.50196, and the specular 51 / 255 = 0.2.
    EXPECT_NEAR(g.color[1], 0.50196, 1e-5);
    EXPECT_DOUBLE_EQ(g.color[2], 0.0);
    EXPECT_DOUBLE_EQ(g.specular[2], 0.2);
    // The gasket has no shortened key, so its whole layer name is searched and finds the record
    // with id 6 instead of the glass one.
    const FaceMaterial gasket = LookupLayerMaterial(model, "GLAS_GASKET", 1);
    EXPECT_EQ(gasket.shininess, 0);
    EXPECT_EQ(gasket.alpha, 1.0f);
    EXPECT_EQ(LookupLayerMaterial(model, "GLAS_P_GLAS_S", 0).shininess, 128);
    EXPECT_EQ(LookupLayerMaterial(model, "PVC_OUTSIDE", 0).shininess, 128);

    // Both fall back to the default material, opaque white without shine. A record does hold the
    // text STEEL_OUTSIDE, but without the "#" signs it does not count.
    for (const char* unknown : {"STEEL_OUTSIDE", "TEXT"}) { // keys without "#": not found
        const FaceMaterial d = LookupLayerMaterial(model, unknown, 0);
        EXPECT_EQ(d.shininess, 0);
        EXPECT_EQ(d.alpha, 1.0f);
        EXPECT_EQ(d.color[0], 1.0);
        EXPECT_EQ(d.specular[0], 0.0);
    }
}

// ---- contour sorting ----

TEST(ContourSorting, HolesGoToTheFirstContainingOuterContourOfTheirPair) {
    Contours c;
    c.add(box(0, 0, 100, 100), "PVC_OUTSIDE");   // A
    c.add(box(-50, -50, 200, 200), "PVC_OUTSIDE"); // B contains A
    c.add(box(10, 10, 20, 20), "PVC_INSIDE");    // inside both: A's
    c.add(box(150, 150, 160, 160), "PVC_INSIDE"); // only in B
    c.add(box(30, 30, 40, 40), "STEEL_INSIDE");  // not a PVC hole
    c.add(box(500, 500, 510, 510), "PVC_INSIDE"); // in none
    c.add(box(25, 25, 45, 45), "STEEL_OUTSIDE");
    c.add(box(0, 0, 5, 5), "GLAS_GASKET");
    c.add(box(0, 0, 5, 5), "TEXT");
    const ContourSorter sorter(c.list, standardPairs());
    // Four of the nine contours are outer ones. The TEXT box has no pair, and the PVC_INSIDE box
    // at 500 lies in no outline, so both are dropped.
    ASSERT_EQ(sorter.size(), 4u);
    EXPECT_TRUE(sorter[0].layer == "PVC_OUTSIDE");
    // The box at (10, 10) lies in A and in B; A was collected first and takes it. The STEEL_INSIDE
    // box lies in A as well but is kept for the steel outline, since a hole must be on the inside
    // layer of its outline's pair.
    ASSERT_EQ(sorter[0].holes.size(), 1u);
    expectNear(sorter[0].holes[0].GetStartPoint(), {10, 10, 0});
    ASSERT_EQ(sorter[1].holes.size(), 1u);
    expectNear(sorter[1].holes[0].GetStartPoint(), {150, 150, 0});
    EXPECT_TRUE(sorter[2].layer == "STEEL_OUTSIDE");
    ASSERT_EQ(sorter[2].holes.size(), 1u);
    EXPECT_TRUE(sorter[3].layer == "GLAS_GASKET");
    // The pair of GLAS_GASKET names no inside layer, so such a contour has no holes.
    EXPECT_TRUE(sorter[3].holes.empty());
    EXPECT_EQ(sorter[0].outline.GetNumParts(), 4);

    EXPECT_EQ(ContourSorter({}, standardPairs()).size(), 0u);
}

// ---- extrusion ----

TEST(Extrusion, SquareCutRectangle) {
    Contours c;
    c.add(box(0, 0, 100, 50), "PVC_OUTSIDE");
    const CModel model(nullptr);
    std::vector<PolyGon> faces;
    std::vector<Tessel> caps, steel;
    model.ExtrudeContours(c.list, 300.0, standardPairs(), faces, caps, steel, false, 0);
    // One face per segment. Corners 0 and 1 are the start and end of the segment at z = 0, corners
    // 2 and 3 the end and start at the full length; this order ties the start normal to corners 0
    // and 3.
    ASSERT_EQ(faces.size(), 4u);
    expectNear(faces[0].corners[0], {0, 0, 0});
    expectNear(faces[0].corners[1], {100, 0, 0});
    expectNear(faces[0].corners[2], {100, 0, 300});
    expectNear(faces[0].corners[3], {0, 0, 300});
    expectNear(faces[0].startNormal, {0, -1, 0});
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_TRUE(steel.empty());
    expectNear(caps[0].normal, {0, 0, 1});
    // The far cap sits 0.01 beyond the faces, while the near one lies at z = 0 exactly.
    expectNear(caps[0].outline.GetStartPoint(), {0, 0, 300.01});
    expectNear(caps[0].outline.GetPart(1)->GetStartPoint(), {100, 0, 300.01});
    expectNear(caps[1].normal, {0, 0, -1});
    expectNear(caps[1].outline.GetStartPoint(), {0, 0, 0}); // the other way round
    // The near cap runs against the contour, so its second point is (0, 50) and not (100, 0). Seen
    // along its own normal, it then turns the same way as the far cap does along its normal.
    expectNear(caps[1].outline.GetPart(1)->GetStartPoint(), {0, 50, 0});
}

TEST(Extrusion, MitreSegmentAndItsNormals) {
    Contours c;
    c.add(chain({{0, 10, 0}, {100, 10, 0}}, false), "PVC_OUTSIDE");
    c.add(chain({{100, 40, 0}, {0, 40, 0}}, false), "PVC_INSIDE"); // top edge, normal (0, 1, 0)
    const CModel model(nullptr);
    std::vector<PolyGon> faces;
    std::vector<Tessel> caps, steel;
    model.ExtrudeContours(c.list, 300.0, standardPairs(), faces, caps, steel, true, 0);
    // Two contours with one segment each, times two legs. The first legs of both contours come
    // before the second legs, so faces 0 and 2 belong to the outer contour.
    ASSERT_EQ(faces.size(), 4u);
    // The cut is the plane y = z. At y = 10 the first leg therefore starts at z = 10 and runs to
    // 300; the second leg swaps y and z and runs back from y = 300 to the same edge.
    const QV_C_Vector first[4] = {{0, 10, 10}, {100, 10, 10}, {100, 10, 300}, {0, 10, 300}};
    const QV_C_Vector second[4] = {{0, 300, 10}, {100, 300, 10}, {100, 10, 10}, {0, 10, 10}};
    for (int i = 0; i < 4; ++i) {
        expectNear(faces[0].corners[i], first[i], 1e-9);
        expectNear(faces[2].corners[i], second[i], 1e-9);
    }
    // The second leg swaps y and z in the normals too: (0, 1, 0) on the first leg becomes (0, 0,
    // 1).
    expectNear(faces[1].startNormal, {0, 1, 0});
    expectNear(faces[3].startNormal, {0, 0, 1}, 1e-12);
    // the inside contour is no cap of its own; the open outer one caps at both far ends
    ASSERT_EQ(caps.size(), 2u);
    expectNear(caps[0].outline.GetStartPoint(), {0, 10, 300.01});
    expectNear(caps[1].normal, {0, 1, 0});
    // The second cap lies 0.01 beyond the end of the second leg and runs against the contour, so
    // it starts at x = 100.
    expectNear(caps[1].outline.GetStartPoint(), {100, 300.01, 10}, 1e-9);
}

TEST(Extrusion, CapPointsSteelCapsAndGlass) {
    Contours c;
    c.add(box(20, 40, 30, 45), "STEEL_OUTSIDE");
    c.add(box(20, 50, 44, 80), "GLAS_G1");
    std::vector<NamePair> pairs = standardPairs();
    // Without this pair the pane would belong to no outer layer and would not be extruded.
    pairs.push_back({"GLAS_G1", ""});
    const CModel model(nullptr);
    {
        std::vector<PolyGon> faces;
        std::vector<Tessel> caps, steel;
        model.ExtrudeContours(c.list, 300.0, pairs, faces, caps, steel, true, 0);
        EXPECT_EQ(faces.size(), 4u + 4u + 4u); // two steel legs, one glass slab
        // Across a mitre the glass is a single slab without caps, and the steel caps go to their
        // own list, so this one stays empty.
        EXPECT_TRUE(caps.empty());
        ASSERT_EQ(steel.size(), 2u);
        expectNear(steel[0].outline.GetStartPoint(), {20, 40, 300.01});
        // The steel corner (20, 40) on the second leg: its y of 40 has become z, and y is the
        // leg's length plus 0.01.
        expectNear(steel[1].outline.GetStartPoint(), {20, 300.01, 40}, 1e-9);
    }
    {
        std::vector<PolyGon> faces;
        std::vector<Tessel> caps, steel;
        model.ExtrudeContours(c.list, 300.0, pairs, faces, caps, steel, false, 0);
        EXPECT_EQ(faces.size(), 8u); // glass extruded like any other contour
        // In a square cut the glass is capped at both ends like other contours, next to the two
        // steel caps.
        EXPECT_EQ(caps.size(), 2u);
        EXPECT_EQ(steel.size(), 2u);
    }
    std::vector<PolyGon> faces;
    std::vector<Tessel> caps, steel;
    model.ExtrudeContours({}, 300.0, standardPairs(), faces, caps, steel, true, 0);
    EXPECT_TRUE(faces.empty() && caps.empty() && steel.empty());
}

TEST(GlassSlab, FacesAcrossTheCorner) {
    Contours c;
    c.add(box(20, 15, 44, 80), "GLAS_G1");
    c.add(box(50, 0, 60, 30), "GLAS_G2");
    const CModel model(nullptr);
    bool ok = false;
    // The plane through the origin with normal (0, -1, 1), that is y = z.
    const QV_C_Plane mitre({0, 0, 0}, {0, -1, 1}, ok);
    std::vector<PolyGon> faces;
    model.BuildSideFaces(c.list, mitre, 300.0, faces);
    ASSERT_EQ(faces.size(), 8u);
    // The side is a square in y and z from the pane's lower edge, 15, to the length, 300. The
    // upper edge at 80 does not enter into it.
    const QV_C_Vector side[4] = {{20, 15, 15}, {20, 15, 300}, {20, 300, 300}, {20, 300, 15}};
    const QV_C_Vector end2[4] = {{20, 300, 300}, {44, 300, 300}, {44, 300, 15}, {20, 300, 15}};
    for (int i = 0; i < 4; ++i) {
        expectNear(faces[0].corners[i], side[i]);
        expectNear(faces[3].corners[i], end2[i]);
    }
    // The order of the four faces: the side at the smallest x, the side at the largest x, the end
    // at z = 300 and the end at y = 300. The edges towards the corner get no face.
    const QV_C_Vector normals[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        expectNear(faces[i].startNormal, normals[i]);
        expectNear(faces[i].endNormal, normals[i]);
    }
    // lower edge at y0 = 0: a slab of side L both ways
    expectNear(faces[4].corners[0], {50, 0, 0});
    expectNear(faces[4].corners[2], {50, 300, 300});
}

// ---- model build ----

bool build(CModel& model, const std::string& dxf, uint8_t mitre = 0, uint8_t reserved = 0) {
    return model.Build("profil", reinterpret_cast<const uint8_t*>(dxf.data()), static_cast<uint32_t>(dxf.size()),
                       mitre, reserved);
}

// A drawing with one rectangle in a block that is inserted at the origin on layer 0. The layer
// table is given apart from the rectangle's layer, so a test can draw on a layer the table does
// not list.
std::string oneBlock(const std::vector<std::string>& layers, const std::string& layer, double x0, double y0, double x1,
                     double y1) {
    return DxfText()
        .layers(layers)
        .section("BLOCKS")
        .block("A")
        .polyline(layer, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
        .endblk()
        .endsec()
        .section("ENTITIES")
        .insert("0", "A", 0, 0)
        .endsec()
        .str();
}

TEST(ModelBuild, EmptyAndUnreadableImages) {
    MATERIALDATEN table;
    CModel model(&table);
    // The model is filled first, so the checks below show that a failed build clears the previous
    // result.
    ASSERT_TRUE(build(model, oneBlock({"PVC_OUTSIDE"}, "PVC_OUTSIDE", 0, 0, 10, 10)));
    EXPECT_FALSE(model.m_faces.empty());
    EXPECT_FALSE(model.Build("x", nullptr, 0, 0, 0));
    EXPECT_TRUE(model.m_faces.empty() && model.m_caps.empty() && model.m_bound.IsEmpty());
    EXPECT_FALSE(build(model, "kein dxf"));

    // geometry only at the top level: an empty model, and a success
    const std::string top = DxfText().section("ENTITIES").line("PVC_OUTSIDE", 0, 0, 5, 5).endsec().str();
    // Finding no contour is not an error: the drawing was read, but entities outside blocks are
    // not collected.
    EXPECT_TRUE(build(model, top));
    EXPECT_TRUE(model.m_faces.empty());
}

TEST(ModelBuild, ContoursMoveToTheOriginAndReplaceTheLastModel) {
    MATERIALDATEN table;
    CModel model(&table);
    ASSERT_TRUE(build(model, oneBlock({"PVC_OUTSIDE"}, "PVC_OUTSIDE", 100, -20, 150, 30)));
    // The rectangle spans x 100 to 150 and y -20 to 30. The contours are moved by (-100, 20), so
    // the smallest corner of the model is the origin, and the size stays 50 x 50.
    expectNear(model.m_bound.GetMin(), {0, 0, 0});
    expectNear(model.m_bound.GetMax(), {50, 50, 300});
    EXPECT_EQ(model.m_faces.size(), 4u);
    ASSERT_TRUE(build(model, oneBlock({"PVC_OUTSIDE"}, "PVC_OUTSIDE", 0, 0, 10, 10)));
    // Four faces and not eight: a second build on the same model starts from empty lists.
    EXPECT_EQ(model.m_faces.size(), 4u);
    expectNear(model.m_bound.GetMax(), {10, 10, 300});
    // the caps lie beyond the faces and do not widen the bound
    EXPECT_NEAR(model.m_caps[0].outline.GetStartPoint().z, 300.01, 1e-9);
}

TEST(ModelBuild, LayerPairsOfTheDrawing) {
    const std::string warm = DxfText().layers({"GLASDISTANCER_WARM", "GLAS_G2", "GLAS_GASKET", "pvc_outside", "GLAS_G1"}).str();
    QV_C_DataBase db;
    QV_C_XrefManager xrefs;
    QV_C_DbStream stream(db, "t", xrefs);
    ASSERT_TRUE(stream.AdMemRead(warm.data(), static_cast<uint32_t>(warm.size())));
    const std::vector<NamePair> pairs = MakeNamePairs(db);
    // Eleven pairs come first, then one for each layer whose name contains GLAS_G: GLAS_G1,
    // GLAS_G2 and GLAS_GASKET, in byte order, where digits sort before letters.
    ASSERT_EQ(pairs.size(), 14u);
    // The drawing has the warm layer, so its name takes this place in the list.
    EXPECT_EQ(pairs[4].outside, "GLASDISTANCER_WARM");
    EXPECT_EQ(pairs[11].outside, "GLAS_G1");
    EXPECT_EQ(pairs[12].outside, "GLAS_G2");
    EXPECT_EQ(pairs[13].outside, "GLAS_GASKET");
    EXPECT_EQ(pairs[13].inside, "");
    EXPECT_EQ(FindNamePair(pairs, "pvc_outside"), pairs.end());

    MATERIALDATEN table;
    CModel model(&table);
    // With the warm layer in the table, a contour on plain GLASDISTANCER has no pair and is left
    // out. Once the table lists the plain layer instead, the same rectangle gives four faces.
    ASSERT_TRUE(build(model, oneBlock({"GLASDISTANCER_WARM"}, "GLASDISTANCER", 0, 0, 5, 5)));
    EXPECT_TRUE(model.m_faces.empty());
    ASSERT_TRUE(build(model, oneBlock({"GLASDISTANCER"}, "GLASDISTANCER", 0, 0, 5, 5)));
    EXPECT_EQ(model.m_faces.size(), 4u);
}

// The fixture drawing: nested inserts (three levels, mirrored by scale and by extrusion, turned),
// BASEPOINT inserts, PVC and steel outer contours with their chambers, an arc and a glass pane.
class FixtureBuild : public ::testing::Test {
protected:
    void SetUp() override {
        image = readFileBytes(std::string(TEST_DATA_DIR) + "/section_fixture.dxf");
        // A file that cannot be opened reads as an empty string. A fatal failure in SetUp keeps
        // the test body from running, so the builds do not start on an empty image.
        ASSERT_FALSE(image.empty());
    }
    std::string image;
    MATERIALDATEN table = fixtureMaterials();
};

TEST_F(FixtureBuild, SquareCutMatchesTheGoldenDump) {
    CModel model(&table);
    ASSERT_TRUE(build(model, image, 0, 0));
    // 51 segments of PVC and steel, plus the four of the glass pane.
    EXPECT_EQ(model.m_faces.size(), 55u);
    // Two outer contours not on steel, the PVC profile and the pane, with a cap at both ends.
    EXPECT_EQ(model.m_caps.size(), 4u);
    EXPECT_EQ(model.m_steelCaps.size(), 2u);
    ASSERT_EQ(model.m_caps[0].holes.size(), 2u); // the PVC outline with its two chambers
    expectGolden("section_square.txt", dumpModel(model));

    CModel again(&table);
    ASSERT_TRUE(build(again, image, 0, 1)); // the reserved byte changes nothing
    EXPECT_EQ(dumpModel(again), dumpModel(model));
}

TEST_F(FixtureBuild, MitreCutMatchesTheGoldenDump) {
    CModel model(&table);
    ASSERT_TRUE(build(model, image, 1, 0));
    // The 51 segments are extruded once for each leg, but the pane becomes one slab of four faces:
    // 102 + 4 = 106.
    EXPECT_EQ(model.m_faces.size(), 51u * 2 + 4);
    // The slab has no caps, which leaves the two of the PVC profile.
    EXPECT_EQ(model.m_caps.size(), 2u);
    EXPECT_EQ(model.m_steelCaps.size(), 2u);
    expectGolden("section_mitre.txt", dumpModel(model));

    // the glass pane spans x 20 to 44 and y 15 to 80 once moved: the slab of the worked example
    const PolyGon& slab = model.m_faces[model.m_faces.size() - 4];
    expectNear(slab.corners[0], {20, 15, 15}, 1e-9);
    expectNear(slab.corners[2], {20, 300, 300}, 1e-9);
    EXPECT_FLOAT_EQ(slab.material.alpha, 0.7f);
    expectNear(model.m_bound.GetMin(), {0, 0, 0}, 1e-9);
    // Both legs count: the first reaches z = 300 and the second y = 300, while x keeps the width
    // of the profile, 63.
    expectNear(model.m_bound.GetMax(), {63, 300, 300}, 1e-9);
}

} // namespace
