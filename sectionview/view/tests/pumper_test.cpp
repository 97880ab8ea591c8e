// Display lists and cap tessellation, drawn in an offscreen context and checked by pixels.
#include "sectionview/view/pumper.h"
#include "sectionview/view/tests/offscreen_gl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Runs counterclockwise from (x0, y0). Swapping the second and fourth corners reverses the
// direction but keeps the start, and the modulo joins the last corner to the first.
QV_C_PolyCurve square(double x0, double y0, double x1, double y1, bool clockwise = false) {
    std::vector<QV_C_Vector> p = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    if (clockwise) std::swap(p[1], p[3]);
    QV_C_PolyCurve c;
    for (std::size_t i = 0; i < p.size(); ++i)
        c.Add(QV_C_Line(p[i], p[(i + 1) % p.size()]));
    return c;
}

FaceMaterial colored(double r, double g, double b, float alpha = 1.0f) {
    FaceMaterial m;
    m.color[0] = r, m.color[1] = g, m.color[2] = b;
    m.alpha = alpha;
    return m;
}

// A flat quad at z = 0, its corners in the order that CompileList sends them to GL_QUADS.
PolyGon quad(double x0, double y0, double x1, double y1, const FaceMaterial& m) {
    PolyGon f;
    f.corners[0] = {x0, y0, 0};
    f.corners[1] = {x1, y0, 0};
    f.corners[2] = {x1, y1, 0};
    f.corners[3] = {x0, y1, 0};
    f.startNormal = f.endNormal = {0, 0, 1};
    f.material = m;
    return f;
}

Tessel cap(QV_C_PolyCurve outline, std::vector<QV_C_PolyCurve> holes, const FaceMaterial& m) {
    Tessel t;
    t.outline = std::move(outline);
    t.holes = std::move(holes);
    t.material = m;
    t.normal = {0, 0, 1};
    return t;
}

// Draws lists on black with plain colours (no lighting) in the square [-1, 1]^2.
class ListDrawing : public ::testing::Test {
protected:
    // The model gets no material table; the tests fill its face and cap vectors directly.
    ListDrawing() : gl(100, 100), model(nullptr), pumper(&model) {}
    ~ListDrawing() override {
        gl.makeCurrent();
        // The pumper is destroyed after this body, when no context is current. With the lists
        // deleted here, its destructor has no GL call left to make.
        pumper.DeleteLists();
        gl.release();
    }
    void compile() {
        gl.makeCurrent();
        pumper.CompileLists();
        gl.release();
    }
    // Leaves the context current on purpose, because at() reads pixels from it afterwards.
    void draw(int list) {
        gl.makeCurrent();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Without depth test and lighting, a pixel shows the recorded colour unchanged, and with
        // identity matrices model coordinates fill the picture from -1 to 1.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (list != 0) glCallList(static_cast<GLuint>(list));
        glFinish();
    }
    // pixel at model coordinates in [-1, 1]
    std::array<int, 3> at(double x, double y) {
        // Each unit is 50 pixels: (0.6, 0) reads pixel (80, 50). y is turned over because pixel()
        // counts from the top. A coordinate of x = 1 or y = -1 would fall just outside the
        // picture.
        return gl.pixel(static_cast<int>((x + 1) * 50), static_cast<int>((1 - y) * 50));
    }

    OffscreenGl gl;
    CModel model;
    CPumper pumper;
};

constexpr std::array<int, 3> kBlack = {0, 0, 0};
constexpr std::array<int, 3> kRed = {255, 0, 0};
constexpr std::array<int, 3> kGreen = {0, 255, 0};

TEST_F(ListDrawing, EmptyModelGivesTwoEmptyLists) {
    compile();
    // Even without faces both names are valid, so callers can replay them without a special case.
    EXPECT_NE(pumper.OpaqueList(), 0);
    EXPECT_NE(pumper.TransparentList(), 0);
    draw(pumper.OpaqueList());
    EXPECT_EQ(at(0, 0), kBlack);
    draw(pumper.TransparentList());
    EXPECT_EQ(at(0, 0), kBlack);
    EXPECT_TRUE(pumper.BadCaps().empty());
}

TEST_F(ListDrawing, AlphaPicksTheList) {
    struct Case {
        float alpha;
        bool transparent;
    } cases[] = {{1.0f, false}, {0.999f, true}, {0.5f, true}};
    // 0.999 shows that the comparison with 1 is exact: the slightest transparency moves a face to
    // the other list. The quad and the cap lie apart, so one drawing tests both code paths.
    for (const Case& c : cases) {
        model.m_faces = {quad(-0.5, -0.5, 0.5, 0.5, colored(1, 0, 0, c.alpha))};
        model.m_caps = {cap(square(0.6, 0.6, 0.9, 0.9), {}, colored(0, 1, 0, c.alpha))};
        compile();
        draw(pumper.OpaqueList());
        // Tested only for not being black, as blending may change the shade.
        const bool inOpaque = at(0, 0) != kBlack;
        const bool capInOpaque = at(0.75, 0.75) != kBlack;
        draw(pumper.TransparentList());
        const bool inTransparent = at(0, 0) != kBlack;
        const bool capInTransparent = at(0.75, 0.75) != kBlack;
        EXPECT_EQ(inOpaque, !c.transparent) << c.alpha;
        EXPECT_EQ(inTransparent, c.transparent) << c.alpha;
        EXPECT_EQ(capInOpaque, !c.transparent) << c.alpha;
        EXPECT_EQ(capInTransparent, c.transparent) << c.alpha;
    }
}

TEST_F(ListDrawing, CapHolesStayOpenWhateverTheirDirection) {
    // one outline, two chambers: one running the same way, one the other way round
    model.m_caps = {cap(square(-0.9, -0.9, 0.9, 0.9),
                        {square(-0.7, -0.5, -0.1, 0.5), square(0.1, -0.5, 0.7, 0.5, true)},
                        colored(1, 0, 0))};
    compile();
    draw(pumper.OpaqueList());
    // The first chamber runs the same way as the outline, so its winding number is 2. A nonzero
    // rule would fill it; only the odd rule leaves both chambers open.
    EXPECT_EQ(at(-0.4, 0), kBlack);
    EXPECT_EQ(at(0.4, 0), kBlack);
    EXPECT_EQ(at(0, 0), kRed);      // the web between the chambers
    EXPECT_EQ(at(0, 0.7), kRed);    // above them
    EXPECT_EQ(at(0.95, 0), kBlack); // outside
    EXPECT_TRUE(pumper.BadCaps().empty());
}

TEST_F(ListDrawing, CrossingOutlinesAreSplitAndBadCapsReported) {
    // The edges from p[0] to p[1] and from p[2] to p[3] cross at the origin, which is not an input
    // point, so GLU must ask OnCombine for it. The two lobes wind in opposite directions, 1 and
    // -1, and both are odd and filled.
    QV_C_PolyCurve bowTie;
    const QV_C_Vector p[4] = {{-0.8, -0.8, 0}, {0.8, 0.8, 0}, {0.8, -0.8, 0}, {-0.8, 0.8, 0}};
    for (int i = 0; i < 4; ++i)
        bowTie.Add(QV_C_Line(p[i], p[(i + 1) % 4]));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    model.m_caps = {
        cap(bowTie, {}, colored(1, 0, 0)),
        cap(square(-0.5, -0.5, nan, 0.5), {}, colored(0, 1, 0)),
    };
    // 1e200 is finite and passes the pumper's own check, but it is beyond the largest coordinate
    // GLU accepts, so this error arrives through OnError.
    model.m_steelCaps = {cap(square(-1e200, -0.5, 1e200, 0.5), {}, colored(0, 0, 1))};
    compile();
    draw(pumper.OpaqueList());
    EXPECT_EQ(at(0.6, 0), kRed); // right lobe of the crossing outline
    EXPECT_EQ(at(-0.6, 0), kRed);
    EXPECT_EQ(at(0, 0.6), kBlack);
    // The crossing outline is not an error. The NaN cap fails in both passes yet is listed once,
    // and the plain caps come before the steel ones.
    ASSERT_EQ(pumper.BadCaps().size(), 2u);
    EXPECT_FALSE(pumper.BadCaps()[0].steel);
    EXPECT_EQ(pumper.BadCaps()[0].index, 1u);
    EXPECT_TRUE(pumper.BadCaps()[1].steel);
    EXPECT_FALSE(pumper.BadCaps()[1].text.empty());
}

TEST_F(ListDrawing, SecondCompileHoldsOnlyTheSecondModel) {
    model.m_faces = {quad(-0.9, -0.5, -0.1, 0.5, colored(1, 0, 0))};
    compile();
    const int first = pumper.OpaqueList();
    model.m_faces = {quad(0.1, -0.5, 0.9, 0.5, colored(0, 1, 0))};
    compile();
    draw(pumper.OpaqueList());
    EXPECT_EQ(at(-0.5, 0), kBlack);
    EXPECT_EQ(at(0.5, 0), kGreen);
    gl.makeCurrent();
    // GL may hand out a freed name again, so the old name must either be in use by one of the new
    // lists or no longer be a list.
    EXPECT_TRUE(first == pumper.OpaqueList() || first == pumper.TransparentList() || !glIsList(first));
    pumper.DeleteLists();
    EXPECT_EQ(pumper.OpaqueList(), 0);
    EXPECT_EQ(pumper.TransparentList(), 0);
    gl.release();
}

TEST_F(ListDrawing, SideFaceCornersTakeTheirNormals) {
    // the light shines along the view axis: a normal towards it lights fully, one across it not
    PolyGon f = quad(-0.8, -0.8, 0.8, 0.8, colored(1, 1, 1));
    f.startNormal = {0, 0, 1};
    f.endNormal = {1, 0, 0};
    model.m_faces = {f};
    compile();
    // Feedback mode returns the lit colour of each vertex instead of pixels, so the normals can be
    // checked corner by corner. draw() is not used because it switches the lighting off.
    gl.makeCurrent();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    // Lets the colour recorded by glColor act as the lit material.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // The last component 0 makes this a direction, not a place. Together with no ambient light, a
    // normal across it yields black.
    const GLfloat dir[4] = {0, 0, 1, 0};
    const GLfloat none[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, dir);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    // Enough for either form of the quad: one polygon takes 2 + 4 * 7 = 30 values, two triangles
    // take 2 * (2 + 3 * 7) = 46.
    std::vector<GLfloat> feedback(64);
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D_COLOR, feedback.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(static_cast<GLuint>(pumper.OpaqueList()));
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small; the loop then does not run and the counts below fail.
    const GLint n = glRenderMode(GL_RENDER);
    gl.release();
    // polygons (the quad may come as two triangles): a token, the vertex count, then x y z r g b a
    int left = 0, right = 0;
    for (GLint i = 0; i < n;) {
        ASSERT_EQ(feedback[i], GL_POLYGON_TOKEN);
        const int count = static_cast<int>(feedback[i + 1]);
        for (int v = 0; v < count; ++v) {
            // Skips the token and the count, then seven values for each earlier vertex; entry 0 is
            // the window x and entry 3 is red.
            const GLfloat* vertex = &feedback[i + 2 + 7 * v];
            // The matrices are still the identity, so x = -0.8 lands at pixel 10 and x = 0.8 at
            // 90.
            if (vertex[0] < 50) { // corners 0 and 3: startNormal, towards the light
                ++left;
                EXPECT_GT(vertex[3], 0.9f);
            } else { // corners 1 and 2: endNormal, across it
                ++right;
                EXPECT_LT(vertex[3], 0.1f);
            }
        }
        i += 2 + 7 * count;
    }
    // One quad gives two vertices on each side; split into two triangles it repeats the diagonal's
    // ends and gives three.
    EXPECT_GE(left, 2);
    EXPECT_GE(right, 2);
}

} // namespace
