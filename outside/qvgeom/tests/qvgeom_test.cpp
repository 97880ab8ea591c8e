#include "outside/qvgeom/qvdabase.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

void expectNear(const QV_C_Vector& a, const QV_C_Vector& b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

QV_C_PolyCurve rectangle(double x0, double y0, double x1, double y1) {
    QV_C_PolyCurve p;
    p.Add(QV_C_Line({x0, y0, 0}, {x1, y0, 0}));
    p.Add(QV_C_Line({x1, y0, 0}, {x1, y1, 0}));
    p.Add(QV_C_Line({x1, y1, 0}, {x0, y1, 0}));
    p.Add(QV_C_Line({x0, y1, 0}, {x0, y0, 0}));
    return p;
}

TEST(QvMatrix, ComposesInTheOrderOfTheCalls) {
    QV_C_Matrix44 m;
    m.RotateX(1.570796326795);
    m.Translate({0, 300.01, 0});
    expectNear(m.TransformPoint({20, 40, 0}), {20, 300.01, 40});

    // entity matrix, then the inner insert, then the outer one
    QV_C_Matrix44 inner, outer, product;
    inner.Translate({10, 0, 0});
    outer.Translate({100, 50, 0});
    product.Mult(inner);
    product.Mult(outer);
    expectNear(product.TransformPoint({1, 1, 0}), {111, 51, 0});

    QV_C_Matrix44 turnThenMove;
    turnThenMove.RotateZ(kPi / 2);
    turnThenMove.Translate({5, 0, 0});
    expectNear(turnThenMove.TransformPoint({1, 0, 0}), {5, 1, 0});
    expectNear(turnThenMove.TransformVector({1, 0, 0}), {0, 1, 0});
}

TEST(QvMatrix, InsertPlacement) {
    const struct {
        const char* name;
        QV_C_Vector scale;
        double rotationDeg;
        QV_C_Vector position;
        QV_C_Vector extrusion;
        QV_C_Vector base;
        QV_C_Vector point;
        QV_C_Vector expected;
    } cases[] = {
        {"plain", {1, 1, 1}, 0, {100, 50, 0}, {0, 0, 1}, {0, 0, 0}, {1, 1, 0}, {101, 51, 0}},
        {"base point", {1, 1, 1}, 0, {100, 50, 0}, {0, 0, 1}, {5, 5, 0}, {5, 5, 0}, {100, 50, 0}},
        {"scaled", {2, 3, 1}, 0, {0, 0, 0}, {0, 0, 1}, {1, 1, 0}, {2, 2, 0}, {2, 3, 0}},
        {"mirrored by scale", {-1, 1, 1}, 0, {10, 0, 0}, {0, 0, 1}, {0, 0, 0}, {2, 3, 0}, {8, 3, 0}},
        {"turned", {1, 1, 1}, 90, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"scale before turn", {2, 1, 1}, 90, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 2, 0}},
        {"extrusion down mirrors x", {1, 1, 1}, 0, {10, 0, 0}, {0, 0, -1}, {0, 0, 0}, {1, 2, 0}, {-11, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QV_C_Matrix44 m = QV_C_EntInsert::GetIcsToWcsMatrix(c.scale.x, c.scale.y, c.scale.z,
                                                                   c.rotationDeg * kPi / 180.0, c.position,
                                                                   c.extrusion, c.base);
        expectNear(m.TransformPoint(c.point), c.expected);
    }
}

TEST(QvGeometry, BoundsPlanesAndVectors) {
    QV_C_Bound b;
    EXPECT_TRUE(b.IsEmpty());
    b.Update(QV_C_Vector(1, 5, 0));
    b.Update(QV_C_Vector(-2, 3, 4));
    EXPECT_FALSE(b.IsEmpty());
    expectNear(b[0], {-2, 3, 0});
    expectNear(b[1], {1, 5, 4});
    QV_C_Bound empty;
    b.Update(empty);
    expectNear(b.GetMin(), {-2, 3, 0});

    // a full circle reaches its extremes between the chord points
    QV_C_Bound c;
    QV_C_Arc::Circular({1, 1, 0}, 2, 0.3, 2 * kPi).ExtendBound(c);
    expectNear(c.GetMin(), {-1, -1, 0});
    expectNear(c.GetMax(), {3, 3, 0});
    QV_C_Bound quarter;
    QV_C_Arc::Circular({0, 0, 0}, 1, kPi / 4, kPi / 2).ExtendBound(quarter);
    EXPECT_NEAR(quarter.GetMax().y, 1.0, 1e-12);
    EXPECT_NEAR(quarter.GetMin().y, std::sqrt(0.5), 1e-12);

    bool ok = false;
    const QV_C_Plane mitre({0, 0, 0}, {0, -1, 1}, ok);
    EXPECT_TRUE(ok);
    QV_C_Vector hit;
    ASSERT_TRUE(mitre.Intersect(QV_C_Line({100, 10, 0}, {100, 10, 300}), hit));
    expectNear(hit, {100, 10, 10});
    EXPECT_FALSE(mitre.Intersect(QV_C_Line({0, 1, 1}, {5, 1, 1}), hit));
    QV_C_Plane bad({0, 0, 0}, {0, 0, 0}, ok);
    EXPECT_FALSE(ok);

    QV_C_Vector v(3, 4, 0);
    EXPECT_TRUE(v.Unitize());
    expectNear(v, {0.6, 0.8, 0});
    QV_C_Vector zero;
    EXPECT_FALSE(zero.Unitize());
    expectNear(QV_C_Vector(1, 2, 3).Negate(), {-1, -2, -3});
    EXPECT_DOUBLE_EQ(QV_C_Vector(0, 0, 0).GetDistance({3, 0, 4}), 5.0);
    expectNear(QV_C_Line({1, 1, 0}, {1, 5, 0}).GetDirection(), {0, 1, 0});
    EXPECT_TRUE(QV_C_Line({1, 1, 0}, {1, 1, 0}).IsDegenerated());
}

TEST(QvCurves, WindingAndPointClassification) {
    QV_C_PolyCurve rect = rectangle(0, 0, 100, 50);
    int w = 0;
    ASSERT_TRUE(rect.GetWinding(0.001, w));
    EXPECT_EQ(w, QV_WINDING_CCW);
    QV_C_PolyCurve cw = rect;
    cw.Reverse();
    ASSERT_TRUE(cw.GetWinding(0.001, w));
    EXPECT_EQ(w, QV_WINDING_CW);
    expectNear(cw.GetStartPoint(), {0, 0, 0});
    expectNear(cw.GetPart(0)->GetEndPoint(), {0, 50, 0});
    EXPECT_FALSE(QV_C_Line({0, 0, 0}, {5, 5, 0}).GetWinding(0.001, w)); // open: undecided
    QV_C_Arc circle = QV_C_Arc::Circular({0, 0, 0}, 5, 0, 2 * kPi);
    ASSERT_TRUE(circle.GetWinding(0.001, w));
    EXPECT_EQ(w, QV_WINDING_CCW);

    const QV_C_Vector up(0, 0, 1);
    const struct {
        QV_C_Vector p;
        int expected;
    } cases[] = {{{50, 25, 0}, QV_POINT_INSIDE},  {{150, 25, 0}, QV_POINT_OUTSIDE},
                 {{100, 25, 0}, QV_POINT_ON},     {{0, 0, 0}, QV_POINT_ON},
                 {{-1e-3, 25, 0}, QV_POINT_OUTSIDE}, {{50, 25, 7}, QV_POINT_INSIDE}};
    for (const auto& c : cases) {
        EXPECT_EQ(rect.ClassifyPoint(c.p, 1e-6, up), c.expected) << c.p.x << " " << c.p.y;
        EXPECT_EQ(cw.ClassifyPoint(c.p, 1e-6, up), c.expected);
    }
    EXPECT_EQ(circle.ClassifyPoint({4.9, 0, 0}, 1e-6, up), QV_POINT_INSIDE);
    EXPECT_EQ(circle.ClassifyPoint({3.6, 3.6, 0}, 1e-6, up), QV_POINT_OUTSIDE);
}

TEST(QvCurves, PolyCurvesCopyPartsWithTheirUserPointers) {
    int tagA = 0, tagB = 0;
    QV_C_PolyCurve inner;
    QV_C_Line a({0, 0, 0}, {1, 0, 0});
    a.SetUserPointer(&tagA);
    QV_C_Line b({1, 0, 0}, {1, 1, 0});
    b.SetUserPointer(&tagB);
    inner.Add(a);
    inner.Add(b);
    QV_C_PolyCurve outer;
    outer.Add(inner); // flattened: its parts are the lines
    ASSERT_EQ(outer.GetNumParts(), 2);
    EXPECT_EQ(outer.GetPart(0)->GetKind(), QV_CURVE_LINE);
    EXPECT_EQ(outer.GetPart(1)->GetUserPointer(), &tagB);
    QV_C_PolyCurve copy = outer;
    copy.Move({0, 0, 5});
    EXPECT_EQ(copy.GetPart(0)->GetUserPointer(), &tagA);
    expectNear(copy.GetStartPoint(), {0, 0, 5});
    expectNear(outer.GetStartPoint(), {0, 0, 0});
    copy.Reverse();
    EXPECT_EQ(copy.GetPart(0)->GetUserPointer(), &tagB);
    expectNear(copy.GetPart(0)->GetStartPoint(), {1, 1, 5});
    EXPECT_FALSE(outer.IsDegenerated());
    EXPECT_TRUE(QV_C_PolyCurve().IsDegenerated());
    outer.Add(outer);
    EXPECT_EQ(outer.GetNumParts(), 4);

    QV_C_TArray<QV_C_Vector> pts;
    QV_C_Arc::Circular({0, 0, 0}, 1, 0, kPi).GetChordPoints(32, pts);
    ASSERT_EQ(pts.GetSize(), 33);
    expectNear(pts[16], {0, 1, 0});
    expectNear(pts[32], {-1, 0, 0});
    QV_C_Arc arc = QV_C_Arc::Circular({0, 0, 0}, 1, 0, kPi);
    arc.Reverse();
    expectNear(arc.GetStartPoint(), {-1, 0, 0});
    EXPECT_TRUE(QV_C_Arc::Circular({0, 0, 0}, 0, 0, kPi).IsDegenerated());
}

TEST(QvDataBase, ReadsADrawingImage) {
    const std::string dxf =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nPVC_OUTSIDE\n62\n3\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nP\n10\n5\n20\n0\n30\n0\n"
        "0\nLWPOLYLINE\n8\nPVC_OUTSIDE\n90\n2\n70\n0\n10\n0\n20\n0\n42\n1\n10\n20\n20\n0\n"
        "0\nCIRCLE\n8\nGLAS_G1\n10\n0\n20\n0\n40\n2\n210\n0\n220\n0\n230\n-1\n"
        "0\nTEXT\n8\nTEXT\n1\nhallo\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\np\n10\n1\n20\n2\n0\nINSERT\n2\nMISSING\n0\nENDSEC\n0\nEOF\n";
    QV_C_DataBase db(nullptr, nullptr);
    QV_C_XrefManager xrefs;
    QV_C_DbStream stream(db, "profil", xrefs);
    ASSERT_TRUE(stream.AdMemRead(dxf.data(), static_cast<uint32_t>(dxf.size()), nullptr, nullptr, nullptr, nullptr));

    QV_C_TableIterator lt = db.GetTableIterator(QV_TABLE_LAYER);
    std::string names;
    while (QV_C_TOType* l = db.GetNextLayerRef(lt))
        names += std::string(l->GetName().c_str()) + ";";
    EXPECT_EQ(names, "PVC_OUTSIDE;0;GLAS_G1;TEXT;");
    QV_C_TableIterator other = db.GetTableIterator(3);
    EXPECT_EQ(db.GetNextLayerRef(other), nullptr);

    QV_C_EntityIterator it = db.GetEntityIterator();
    QV_C_Entity* insert = db.GetNextEntityRef(it);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->GetKind(), QV_ENT_INSERT);
    EXPECT_TRUE(insert->GetLayer()->GetName() == "0");
    QV_C_TabBlockDef* block = insert->GetBlockDef(); // names of blocks ignore case
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->GetName() == "P");
    expectNear(block->GetBasePoint(), {5, 0, 0});
    QV_C_Entity* unresolved = db.GetNextEntityRef(it);
    ASSERT_NE(unresolved, nullptr);
    EXPECT_EQ(unresolved->GetBlockDef(), nullptr);
    EXPECT_EQ(db.GetNextEntityRef(it), nullptr);

    QV_C_EntityIterator bi = block->GetEntityIterator();
    QV_C_Entity* poly = block->GetNextEntityDefRef(bi);
    std::unique_ptr<QV_C_Curve> pc(poly->NewCurve());
    ASSERT_NE(pc, nullptr);
    ASSERT_EQ(pc->GetNumParts(), 1);
    ASSERT_EQ(pc->GetPart(0)->GetKind(), QV_CURVE_ARC); // bulge 1: a half circle
    QV_C_TArray<QV_C_Vector> pts;
    pc->GetPart(0)->GetChordPoints(2, pts);
    expectNear(pts[1], {10, -10, 0});

    QV_C_Entity* circle = block->GetNextEntityDefRef(bi);
    std::unique_ptr<QV_C_Curve> cc(circle->NewCurve());
    ASSERT_NE(cc, nullptr);
    cc->Transform(circle->GetMatrix()); // extrusion (0, 0, -1): seen from above it turns clockwise
    int w = 0;
    ASSERT_TRUE(cc->GetWinding(0.001, w));
    EXPECT_EQ(w, QV_WINDING_CW);
    QV_C_Entity* text = block->GetNextEntityDefRef(bi);
    EXPECT_EQ(text->NewCurve(), nullptr);
    EXPECT_EQ(block->GetNextEntityDefRef(bi), nullptr);
}

TEST(QvDataBase, RefusesWhatIsNoDrawing) {
    for (const std::string& bytes : {std::string(), std::string("kein dxf")}) {
        QV_C_DataBase db;
        QV_C_XrefManager xrefs;
        QV_C_DbStream stream(db, "x", xrefs);
        EXPECT_FALSE(stream.AdMemRead(bytes.data(), static_cast<uint32_t>(bytes.size())));
        EXPECT_FALSE(stream.GetErrorText().empty());
        EXPECT_TRUE(db.m_entities.empty());
    }
}

} // namespace
