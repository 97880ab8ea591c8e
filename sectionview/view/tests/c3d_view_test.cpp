// The 3D view's frame, capture, camera and mouse navigation, and pixel checks of built sections.
#include "sectionview/view/c3d_view.h"
#include "sectionview/view/tests/offscreen_gl.h"
#include "sectionview/view/tests/section_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Colours as the registry keeps them, 0x00BBGGRR.
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;

// Compares channel by channel; the default tolerance leaves room for rounding and slight shading
// differences.
bool near(const std::array<int, 3>& p, int r, int g, int b, int tolerance = 12) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}

MATERIALDATEN redPvc() {
    MATERIALDATEN table;
    table.m_items = {redPvcRecord()};
    return table;
}

// Members are built in the order they are declared: the model takes a pointer to materials, the
// view one to the model, and the surface references to gl and view. Reordering them would hand out
// references to objects that do not exist yet.
struct Fixture {
    explicit Fixture(int w = 200, int h = 200)
        : gl(w, h), materials(redPvc()), model(&materials), view(&model, nullptr, nullptr, nullptr, nullptr),
          surface(gl, view) {
        // Sets the GL state and the projection before the view is attached and can ask for frames.
        surface.initialize();
        EXPECT_TRUE(view.CreateView(&surface));
        // Two equal colours give a plain white background, which the tests use to recognise places
        // where nothing was drawn.
        view.SetBackgroundColors(kWhite, kWhite);
    }
    // The surface is declared after the view and so is destroyed first; taking the view down here
    // happens while both still exist.
    ~Fixture() { view.DestroyView(); }
    // A failing ASSERT leaves only this helper, not the test that called it.
    void build(const std::string& dxf, uint8_t mitre) {
        ASSERT_TRUE(model.Build("t", reinterpret_cast<const uint8_t*>(dxf.data()),
                                static_cast<uint32_t>(dxf.size()), mitre, 0));
        ASSERT_FALSE(model.m_faces.empty());
        view.RebuildLists();
    }
    std::array<int, 3> pixelAt(const QV_C_Vector& p) {
        // Draws a new frame for each query, so camera changes made directly by a test show up
        // without further calls.
        view.Render();
        const auto xy = projectPoint(gl, view, p);
        // projectPoint has released the context again, and reading pixels needs it current.
        gl.makeCurrent();
        auto px = gl.pixel(xy[0], xy[1]);
        gl.release();
        return px;
    }

    OffscreenGl gl;
    MATERIALDATEN materials;
    CModel model;
    C3dView view;
    OffscreenSurface surface;
};

TEST(C3dViewFrame, EmptyModelShowsTheGradientAndCapturesBottomUpRows) {
    Fixture f(101, 60);
    f.view.RebuildLists();
    f.view.SetBackgroundColors(kBlue, kGreen);
    f.view.Render();
    // Creating the view, changing the background and rebuilding the lists have requested no frame;
    // the one counted comes from Render.
    EXPECT_EQ(f.surface.frames, 1);
    const auto bitmap = f.view.CaptureBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 101);
    EXPECT_EQ(bitmap->height, 60);
    // Rows are padded to a multiple of four bytes: 101 * 3 = 303, rounded up to 304. An odd width
    // is chosen so that the padding shows.
    EXPECT_EQ(bitmap->stride, 304);
    uint8_t r, g, b;
    bitmap->GetPixel(50, 0, r, g, b);
    EXPECT_TRUE(near({r, g, b}, 0, 0, 255)) << int(r) << " " << int(g) << " " << int(b);
    bitmap->GetPixel(50, 59, r, g, b);
    EXPECT_TRUE(near({r, g, b}, 0, 255, 0)) << int(r) << " " << int(g) << " " << int(b);
    bitmap->GetPixel(50, 30, r, g, b);
    // Row 30 of 0 to 59 is just past the middle: about 130 green and 125 blue, hence the wider
    // tolerance.
    EXPECT_TRUE(near({r, g, b}, 0, 128, 128, 20)); // halfway

    f.view.SetBackgroundColors(kGreen, kGreen); // plain
    const auto plain = f.view.CaptureBitmap();
    plain->GetPixel(0, 0, r, g, b);
    // With equal colours there is nothing to interpolate, so opposite corners must match exactly.
    EXPECT_TRUE(near({r, g, b}, 0, 255, 0, 0));
    plain->GetPixel(100, 59, r, g, b);
    EXPECT_TRUE(near({r, g, b}, 0, 255, 0, 0));
}

TEST(C3dViewFrame, CapsShowTheChambers) {
    Fixture f;
    f.build(chamberSection(), 0);
    // The default turn of 25 degrees would show the chamber walls at an angle and hide the
    // opening.
    f.view.Camera().rotY = 0; // straight along the bar onto its back cap
    const double zCap = 300.01;
    EXPECT_TRUE(near(f.pixelAt({50, 30, zCap}), 255, 255, 255)) << "through the chamber";
    const auto web = f.pixelAt({10, 30, zCap});
    // Red is only bounded from below because lighting may darken it; the low green is what tells
    // the profile from the white background.
    EXPECT_GT(web[0], 150);
    EXPECT_LT(web[1], 40);
    const auto top = f.pixelAt({50, 55, zCap});
    EXPECT_GT(top[0], 150);
    EXPECT_LT(top[1], 40);
    EXPECT_TRUE(near(f.pixelAt({50, 80, zCap}), 255, 255, 255)) << "beside the profile";
    EXPECT_TRUE(f.view.Pumper().BadCaps().empty());
}

TEST(C3dViewFrame, MitreCornerCloses) {
    Fixture f;
    f.build(sectionDrawing({{"PVC_OUTSIDE", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}}}), 1);
    // Repeated from build, whose own ASSERT cannot stop this test.
    ASSERT_FALSE(f.model.m_faces.empty());
    // look along the x axis: the two legs form an L, the mitre its corner square
    f.view.Camera().rotY = 90;
    int background = 0, checked = 0;
    // 17 by 17 points over the corner square, and 99 more along the seam, make 388 checks, each
    // with its own frame. Misses are counted so that one message reports them all.
    for (double y = 1; y < 50; y += 3) {
        for (double z = 1; z < 50; z += 3) {
            ++checked;
            const auto p = f.pixelAt({0, y, z});
            // A wider tolerance makes this check stricter, as more near-white pixels count as a
            // gap.
            if (near(p, 255, 255, 255, 30)) ++background;
        }
    }
    // along the seam itself, where a gap would show
    for (double t = 0.5; t < 50; t += 0.5) {
        ++checked;
        if (near(f.pixelAt({0, t, t}), 255, 255, 255, 30)) ++background;
    }
    EXPECT_EQ(background, 0) << "of " << checked;
    EXPECT_TRUE(near(f.pixelAt({0, 150, 150}), 255, 255, 255)) << "inside the L";
    EXPECT_FALSE(near(f.pixelAt({0, 25, 200}), 255, 255, 255)) << "first leg";
    EXPECT_FALSE(near(f.pixelAt({0, 200, 25}), 255, 255, 255)) << "second leg";
}

TEST(C3dViewFrame, DefaultViewAndProjection) {
    Fixture f;
    f.build(chamberSection(), 0);
    const ViewCamera& c = f.view.Camera();
    EXPECT_EQ(c.offset, DefaultViewOffset);
    EXPECT_EQ(c.rotX, 0.0);
    EXPECT_EQ(c.rotY, 25.0);
    // the centre of the bound lands in the middle of the picture
    const QV_C_Vector centre = c.bound.GetMin() + (c.bound.GetMax() - c.bound.GetMin()) * 0.5;
    const auto xy = projectPoint(f.gl, f.view, centre);
    // The picture is 200 by 200; one pixel of slack covers projectPoint cutting the coordinates to
    // integers.
    EXPECT_NEAR(xy[0], 100, 1);
    EXPECT_NEAR(xy[1], 100, 1);

    f.gl.makeCurrent();
    GLdouble before[16], after[16];
    glGetDoublev(GL_PROJECTION_MATRIX, before);
    f.gl.release();
    // A width of zero gives no usable aspect ratio. The surface still learns the size, and the
    // matrix must stay identical to the last bit, so the loop below compares without tolerance.
    f.view.Resize(0, 300); // sized, projection kept
    EXPECT_EQ(f.surface.sizeW, 0);
    EXPECT_EQ(f.surface.sizeH, 300);
    f.gl.makeCurrent();
    glGetDoublev(GL_PROJECTION_MATRIX, after);
    f.gl.release();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(before[i], after[i]);
}

TEST(C3dViewFrame, ContextLossRecompilesAtTheNextFrame) {
    Fixture f;
    f.build(chamberSection(), 0);
    f.view.ContextLost();
    EXPECT_EQ(f.view.Pumper().OpaqueList(), 0);
    f.view.Camera().rotY = 0;
    // RebuildLists is not called here: the frame itself has to notice the missing lists and
    // compile them.
    f.view.Render();
    EXPECT_NE(f.view.Pumper().OpaqueList(), 0);
    const auto web = f.pixelAt({10, 30, 300.01});
    EXPECT_GT(web[0], 150);
    EXPECT_LT(web[1], 40);
}

// A surface without a rendering context: the camera arithmetic still works.
class NoContext : public C3dViewSurface {
public:
    bool HasContext() const override { return false; }
    // Calling this or RequestFrame fails the test, so any mouse path that draws without a context
    // is caught.
    void MakeCurrent() override { FAIL() << "no context to make current"; }
    void ReleaseCurrent() override {}
    void RequestFrame() override { FAIL(); }
    void SetSize(int, int) override {}
    // Unequal sides give each axis its own scale: 360 / 400 = 0.9 per pixel across and 360 / 300 =
    // 1.2 down, so mixed-up axes show.
    void GetClientSize(int& w, int& h) const override { w = 400, h = 300; }
    void SetViewCursor(ViewCursor c) override { cursor = c; }
    void CaptureMouse(bool) override {}
    void ClientToScreen(int& x, int& y) const override { x += 10, y += 20; }
    ViewCursor cursor = ViewCursor::Rotate;
};

struct MouseRecord {
    std::vector<std::array<int, 2>> popups;
    std::vector<std::array<int, 5>> events;
};

void onPopup(void* data, int x, int y) {
    static_cast<MouseRecord*>(data)->popups.push_back({x, y});
}
int onMouse(void* data, int e, int b, int x, int y) {
    // The fifth entry is a constant 0; four values come from the view.
    static_cast<MouseRecord*>(data)->events.push_back({e, b, x, y, 0});
    return 0;
}

// The view gets pointers to record and is attached to surface. Both are declared before it, so
// they outlive it.
struct MouseFixture {
    MouseFixture() : model(nullptr), view(&model, onPopup, &record, onMouse, &record) {
        model.ExtendBound([] {
            QV_C_Bound b;
            b.Update(QV_C_Vector(0, 0, 0));
            b.Update(QV_C_Vector(30, 40, 0)); // diagonal 50: one zoom step is 5
            return b;
        }());
        view.CreateView(&surface);
        view.ResetView();
    }
    NoContext surface;
    MouseRecord record;
    CModel model;
    C3dView view;
};

TEST(C3dViewMouse, DragsTurnMoveAndZoom) {
    MouseFixture f;
    // The fixture has already attached the surface, so a second attempt is refused.
    EXPECT_FALSE(f.view.CreateView(&f.surface));
    EXPECT_EQ(f.view.CaptureBitmap(), nullptr);

    // left drag over the whole height: one full turn about x
    f.view.HandleMouse(kMousePress, kButtonLeft, 10, 0);
    f.view.HandleMouse(kMouseMove, kButtonLeft, 10, 150);
    f.view.HandleMouse(kMouseMove, kButtonLeft, 110, 300);
    // A drag is not wrapped at a full turn, so this is 360 and not 0.
    EXPECT_DOUBLE_EQ(f.view.Camera().rotX, 360.0);
    EXPECT_DOUBLE_EQ(f.view.Camera().rotY, 25.0 + 100 * 360.0 / 400);
    f.view.HandleMouse(kMouseRelease, kButtonLeft, 110, 300);

    // middle drag moves, measured from the press
    f.view.HandleMouse(kMousePress, kButtonMiddle, 0, 0);
    f.view.HandleMouse(kMouseMove, kButtonMiddle, 40, 30);
    EXPECT_EQ(f.surface.cursor, ViewCursor::Move);
    EXPECT_DOUBLE_EQ(f.view.Camera().offset.x, 40 * 360.0 / 400);
    // Window y grows downwards while the offset grows upwards, hence the sign: 30 pixels down give
    // -36.
    EXPECT_DOUBLE_EQ(f.view.Camera().offset.y, -30 * 360.0 / 300);
    f.view.HandleMouse(kMouseRelease, kButtonMiddle, 40, 30);

    // right drag: one step per move, upwards closer, level or downwards away
    const double z0 = f.view.Camera().offset.z;
    f.view.HandleMouse(kMousePress, kButtonRight, 100, 100);
    f.view.HandleMouse(kMouseMove, kButtonRight, 100, 99);
    f.view.HandleMouse(kMouseMove, kButtonRight, 100, 10);
    // Only the direction counts, not the distance: moves of 1 and 89 pixels upwards give 5 each.
    EXPECT_DOUBLE_EQ(f.view.Camera().offset.z, z0 + 10);
    f.view.HandleMouse(kMouseMove, kButtonRight, 200, 10);
    EXPECT_DOUBLE_EQ(f.view.Camera().offset.z, z0 + 5);
    EXPECT_EQ(f.surface.cursor, ViewCursor::Zoom);
    f.view.HandleMouse(kMouseRelease, kButtonRight, 200, 10);
    EXPECT_TRUE(f.record.popups.empty()); // moved: no popup

    f.view.HandleMouse(kMousePress, kButtonRight, 7, 8);
    f.view.HandleMouse(kMouseRelease, kButtonRight, 7, 8);
    ASSERT_EQ(f.record.popups.size(), 1u);
    // The popup position is in screen coordinates: 7 + 10 and 8 + 20 through ClientToScreen.
    EXPECT_EQ(f.record.popups[0], (std::array<int, 2>{17, 28}));

    // Four events from the left drag, three from the middle, five from the right and two from the
    // right click.
    EXPECT_EQ(f.record.events.size(), 14u); // every event reaches the host form
    EXPECT_EQ(f.record.events.front(), (std::array<int, 5>{kMousePress, kButtonLeft, 10, 0, 0}));

    // moves without a press change nothing
    const ViewCamera before = f.view.Camera();
    f.view.HandleMouse(kMouseMove, kButtonLeft, 300, 300);
    EXPECT_EQ(f.view.Camera().rotX, before.rotX);

    f.view.ZoomStep(true);
    EXPECT_DOUBLE_EQ(f.view.Camera().offset.z, before.offset.z + 5);
    f.view.ZoomStep(false);
    f.view.ZoomStep(false);
    EXPECT_DOUBLE_EQ(f.view.Camera().offset.z, before.offset.z - 5);
}

TEST(C3dViewMouse, RotateStepStaysWithinOneTurn) {
    MouseFixture f;
    f.view.RotateStep(340.0);
    // 25 + 340 = 365 wraps to 5; the step back then gives -5, which wraps to 355.
    EXPECT_NEAR(f.view.Camera().rotY, 5.0, 1e-9);
    f.view.RotateStep(-10.0);
    EXPECT_NEAR(f.view.Camera().rotY, 355.0, 1e-9);
}

} // namespace
