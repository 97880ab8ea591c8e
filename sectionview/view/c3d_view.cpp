// The 3D view's frame (background, lights, camera, the two lists), its camera arithmetic and
// mouse navigation, and the read-back of a frame.
#include "sectionview/view/c3d_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cfenv>
#include <cmath>
#include <numbers>

namespace {

// Red sits in the lowest byte: 0x844C1D gives 29, 76 and 132, or about 0.11, 0.30 and 0.52.
void ColorOf(uint32_t c, GLdouble rgb[3]) {
    rgb[0] = (c & 0xFF) / 255.0;
    rgb[1] = ((c >> 8) & 0xFF) / 255.0;
    rgb[2] = ((c >> 16) & 0xFF) / 255.0;
}

// Makes the surface's context current for the lifetime of the object.
class CurrentContext {
public:
    // Releasing in the destructor covers early returns too, such as those in CaptureBitmap.
    explicit CurrentContext(C3dViewSurface& surface) : m_surface(surface) { m_surface.MakeCurrent(); }
    ~CurrentContext() { m_surface.ReleaseCurrent(); }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

private:
    C3dViewSurface& m_surface;
};

} // namespace

// OpenGL applies the last transformation to the vertices first: the centre of the box goes to the
// origin, is turned about y, then about x, and is finally moved by the offset. The model therefore
// turns about its own centre, and the offset stays in eye directions whatever the rotation.
void ViewCamera::Apply() const {
    glTranslated(offset.x, offset.y, offset.z);
    glRotated(rotX, 1.0, 0.0, 0.0);
    glRotated(rotY, 0.0, 1.0, 0.0);
    const QV_C_Vector c = bound.GetMin() + (bound.GetMax() - bound.GetMin()) * 0.5;
    glTranslated(-c.x, -c.y, -c.z);
}

C3dView::C3dView(CModel* model, ViewPopupCallback popup, void* popupData, ViewMouseCallback mouse,
                 void* mouseData)
    : m_pumper(model), m_model(model), m_popupCallback(popup), m_popupData(popupData), m_mouseCallback(mouse),
      m_mouseData(mouseData) {
    // The bound keeps its default here; ResetView takes it from the model.
    m_camera.offset = DefaultViewOffset;
    m_camera.rotY = 25.0;
    // The drawing code must never trap on a floating-point exception, whatever the host set.
    fedisableexcept(FE_ALL_EXCEPT);
}

// The surface is kept even when the result is false, so a context it gains later can be used
// without another call.
bool C3dView::CreateView(C3dViewSurface* surface) {
    m_surface = surface;
    if (m_surface != nullptr) m_surface->SetViewCursor(ViewCursor::Rotate);
    return m_surface != nullptr && m_surface->HasContext();
}

void C3dView::InitContextState() {
    glShadeModel(GL_SMOOTH);
    // Normals in the display lists must therefore have unit length. The camera only moves and
    // turns, which leaves their length unchanged.
    glDisable(GL_NORMALIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The tracked properties are chosen before tracking is enabled, since enabling it copies the
    // current colour into them at once.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    m_listsStale = true;
}

void C3dView::ContextLost() {
    if (m_surface != nullptr && m_surface->HasContext()) {
        CurrentContext current(*m_surface);
        m_pumper.DeleteLists();
    }
    // Set without a context as well, so that the first frame in a new one compiles the lists
    // again.
    m_listsStale = true;
}

void C3dView::DestroyView() {
    if (m_surface == nullptr) return;
    // Must run while m_surface is still set, as the lists can be deleted only through its context.
    ContextLost();
    m_surface = nullptr;
}

void C3dView::Resize(int width, int height) {
    if (m_surface == nullptr) return;
    m_surface->SetSize(width, height);
    if (m_surface->HasContext() && width > 0 && height > 0) {
        CurrentContext current(*m_surface);
        SetProjection(width, height);
    }
}

void C3dView::SetProjection(int width, int height) {
    // Guards the division by height below; Resize checks the same before it makes the context
    // current.
    if (width <= 0 || height <= 0) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    // The opening angle is vertical. At the default distance of 700 the window shows about 2 * 700
    // * tan(15 degrees) = 375 units in height; whatever is nearer than 10 or farther than 6000 is
    // clipped.
    gluPerspective(30.0, static_cast<double>(width) / height, 10.0, 6000.0);
    glMatrixMode(GL_MODELVIEW);
}

// Requests no frame; the colours show at the next one painted.
void C3dView::SetBackgroundColors(uint32_t colorA, uint32_t colorB) {
    m_colorA = colorA;
    m_colorB = colorB;
}

void C3dView::Render() {
    if (m_surface != nullptr && m_surface->HasContext()) m_surface->RequestFrame();
}

// Needs the context current. The flag is cleared last, so when compiling throws, the next frame
// tries again.
void C3dView::CompileIfStale() {
    if (!m_listsStale) return;
    m_pumper.CompileLists();
    m_listsStale = false;
}

void C3dView::PaintFrame() {
    try {
        CompileIfStale();
        const GLfloat diffuse[4] = {0.0f, 1.0f, 1.0f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GLdouble a[3];
        ColorOf(m_colorA, a);
        glClearColor(static_cast<GLclampf>(a[0]), static_cast<GLclampf>(a[1]), static_cast<GLclampf>(a[2]),
                     1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // With equal colours the clear above has already painted the whole background.
        if (m_colorA != m_colorB) {
            m_background = {1, m_colorA, m_colorB};
            DrawBackground();
        }
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // Comes before the camera, because OpenGL transforms a light's position by the model-view
        // matrix of that moment. With the identity loaded, the light stays with the eye while the
        // model turns.
        SetupLights();
        glPushMatrix();
        m_camera.Apply();
        if (m_pumper.OpaqueList() != 0) glCallList(static_cast<GLuint>(m_pumper.OpaqueList()));
        // Drawn after the opaque list so that transparent surfaces blend with what lies behind
        // them.
        if (m_pumper.TransparentList() != 0) glCallList(static_cast<GLuint>(m_pumper.TransparentList()));
        glPopMatrix();
        glFlush();
    } catch (...) {
        // a frame that fails leaves the previous picture; the next one tries again
    }
}

void C3dView::DrawBackground() const {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Spans the window with -1 to 1 in both directions, so the corners below need no window size.
    glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    // With the depth test off the quad writes no depth either, so no part of the model can be
    // hidden behind it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    GLdouble c1[3], c2[3];
    ColorOf(m_background.color1, c1);
    ColorOf(m_background.color2, c2);
    glBegin(GL_QUADS);
    glColor3dv(c1);
    glVertex2d(-1.0, 1.0);
    glVertex2d(1.0, 1.0);
    glColor3dv(c2);
    glVertex2d(1.0, -1.0);
    glVertex2d(-1.0, -1.0);
    glEnd();
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void C3dView::SetupLights() const {
    // Lights back faces with reversed normals, which matters because PaintFrame turns culling off.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // A w other than 0 makes this a point light; dividing by 1000 still gives the origin, which is
    // the eye.
    const GLfloat position[4] = {0.0f, 0.0f, 0.0f, 1000.0f};
    const GLfloat ambient[4] = {0.18f, 0.18f, 0.18f, 1.0f};
    const GLfloat diffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, diffuse);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 0.0f);
}

void C3dView::RebuildLists() {
    // Marked first, so that without a context the next frame does the compiling.
    m_listsStale = true;
    if (m_surface != nullptr && m_surface->HasContext()) {
        CurrentContext current(*m_surface);
        CompileIfStale();
    }
    ResetView();
}

void C3dView::ResetView() {
    m_camera.offset = DefaultViewOffset;
    m_camera.bound = m_model != nullptr ? m_model->m_bound : QV_C_Bound();
    m_camera.rotX = 0.0;
    m_camera.rotY = 25.0;
    m_savedRotX = m_savedRotY = 0.0;
    m_savedOffset = QV_C_Vector();
}

double C3dView::BoundDiagonal() const {
    // The resulting 0 makes zoom steps move nothing when there is no model or its box is empty.
    if (m_model == nullptr || m_model->m_bound.IsEmpty()) return 0.0;
    return m_model->m_bound.GetMin().GetDistance(m_model->m_bound.GetMax());
}

void C3dView::ZoomStep(bool closer) {
    // A diagonal of 500 gives steps of 50: from -700, one step closer leads to -650.
    const double d = 0.1 * BoundDiagonal();
    m_camera.offset.z += closer ? d : -d;
    Render();
}

void C3dView::RotateStep(double degrees) {
    // QV_GetNormalAngle takes and returns radians, hence the conversion both ways. Unlike
    // ZoomStep, this requests no frame.
    m_camera.rotY =
        QV_GetNormalAngle((m_camera.rotY + degrees) * 3.1415926535898 / 180.0) * 180.0 / std::numbers::pi;
}

std::unique_ptr<QV_Bitmap> C3dView::CaptureBitmap() {
    if (m_surface == nullptr || !m_surface->HasContext()) return nullptr;
    CurrentContext current(*m_surface);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    if (width <= 0 || height <= 0) return nullptr;
    // Drawn again here: what a swapped buffer still holds is not defined.
    PaintFrame();
    auto bitmap = std::make_unique<QV_Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->stride = QV_Bitmap::StrideFor(width);
    bitmap->bits.assign(static_cast<std::size_t>(bitmap->stride) * height, 0);
    glFinish();
    // Rows are written padded to four bytes, 5 pixels taking 16 bytes instead of 15. This must
    // agree with the stride, or rows shift and the read can overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGB, GL_UNSIGNED_BYTE, bitmap->bits.data());
    // OpenGL keeps an error until it is asked for, so one raised while painting also ends in null.
    if (glGetError() != GL_NO_ERROR) return nullptr;
    // The pixels arrive as red-green-blue, but the bitmap holds blue first. The row order needs no
    // change, as OpenGL delivers the bottom row first.
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bitmap->bits.data() + static_cast<std::size_t>(y) * bitmap->stride;
        for (int x = 0; x < width; ++x)
            std::swap(row[3 * x], row[3 * x + 2]);
    }
    return bitmap;
}

void C3dView::HandleMouse(int event, int button, int x, int y) {
    if (event == kMousePress) {
        m_moved = false;
        m_lastX = x;
        m_lastY = y;
        m_dragging = true;
        // Left and middle drags are computed from these values and the press point, so rounding
        // does not add up over many moves.
        m_savedRotX = m_camera.rotX;
        m_savedRotY = m_camera.rotY;
        m_savedOffset = m_camera.offset;
        if (m_surface != nullptr) m_surface->CaptureMouse(true);
    } else if (event == kMouseRelease) {
        if (m_surface != nullptr) m_surface->CaptureMouse(false);
        // The popup appears only if no move event arrived since the press; a right drag is a zoom.
        if (button == kButtonRight && !m_moved && m_popupCallback != nullptr) {
            int sx = x, sy = y;
            if (m_surface != nullptr) m_surface->ClientToScreen(sx, sy);
            m_popupCallback(m_popupData, sx, sy);
        }
        m_dragging = false;
    } else if (event == kMouseMove) {
        int w = 0, h = 0;
        if (m_surface != nullptr) {
            m_surface->SetViewCursor(button == kButtonRight    ? ViewCursor::Zoom
                                     : button == kButtonMiddle ? ViewCursor::Move
                                                               : ViewCursor::Rotate);
            m_surface->GetClientSize(w, h);
        }
        m_moved = true;
        if (m_dragging) {
            const int dx = x - m_lastX;
            const int dy = y - m_lastY;
            if (button == kButtonRight) {
                // The reference point follows the pointer here, so dy covers just the latest move.
                // Its sign picks the direction, and its size does not matter.
                m_lastX = x;
                m_lastY = y;
                const double step = 0.1 * BoundDiagonal();
                m_camera.offset.z += dy < 0 ? step : -step;
            } else if (w > 0 && h > 0) { // a window without area has nothing to measure against
                if (button == kButtonMiddle) {
                    // A drag across the whole window shifts by 360 units, or turns by 360 degrees
                    // in the other branch: 200 of 800 pixels give 90. Window y grows downwards and
                    // the offset upwards, hence the minus below.
                    m_camera.offset.x = m_savedOffset.x + dx * 360.0 / w;
                    m_camera.offset.y = m_savedOffset.y - dy * 360.0 / h;
                } else {
                    m_camera.rotX = m_savedRotX + dy * 360.0 / h;
                    m_camera.rotY = m_savedRotY + dx * 360.0 / w;
                }
            }
            Render();
        }
    }
    // The host hears of every event after the view has handled it; its return value is not used.
    if (m_mouseCallback != nullptr) m_mouseCallback(m_mouseData, event, button, x, y);
}
