// An offscreen OpenGL context for the tests of the drawing: EGL on the surfaceless platform with
// a pbuffer of the given size (Mesa's software renderer where there is no GPU), and a view
// surface on it that draws each requested frame at once.
#pragma once

#include "sectionview/view/c3d_view.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

class OffscreenGl {
public:
    OffscreenGl(int width, int height) : m_width(width), m_height(height) {
        m_display = sharedDisplay();
        eglBindAPI(EGL_OPENGL_API);
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_DEPTH_SIZE,
                                        24,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(m_display, configAttribs, &config, 1, &count) || count < 1)
            throw std::runtime_error("no EGL pbuffer config");
        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        m_surface = eglCreatePbufferSurface(m_display, config, size);
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, nullptr);
        if (m_surface == EGL_NO_SURFACE || m_context == EGL_NO_CONTEXT)
            throw std::runtime_error("no EGL context");
    }
    ~OffscreenGl() {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
        eglDestroySurface(m_display, m_surface);
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    void makeCurrent() { eglMakeCurrent(m_display, m_surface, m_surface, m_context); }
    void release() { eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Red, green, blue at (x, y), y from the top; context current.
    std::array<int, 3> pixel(int x, int y) const {
        unsigned char p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, m_height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

private:
    // One display for the whole test program, never terminated: the driver stays loaded, so
    // what it keeps to the end is seen as its own.
    static EGLDisplay sharedDisplay() {
        static EGLDisplay display = [] {
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); // nothing into the home folder
            auto getDisplay =
                reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
            if (getDisplay == nullptr)
                throw std::runtime_error("no EGL platform displays");
            EGLDisplay d = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr))
                throw std::runtime_error("EGL does not start");
            return d;
        }();
        return display;
    }

    int m_width, m_height;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
};

// A view surface on an offscreen context: frames are drawn when requested.
class OffscreenSurface : public C3dViewSurface {
public:
    OffscreenSurface(OffscreenGl& gl, C3dView& view) : m_gl(gl), m_view(view) {}
    // What the toolkit does when it has made the context: state, then the projection.
    void initialize() {
        m_gl.makeCurrent();
        m_view.InitContextState();
        m_view.SetProjection(m_gl.width(), m_gl.height());
        m_gl.release();
    }

    bool HasContext() const override { return true; }
    void MakeCurrent() override { m_gl.makeCurrent(); }
    void ReleaseCurrent() override { m_gl.release(); }
    void RequestFrame() override {
        ++frames;
        m_gl.makeCurrent();
        m_view.PaintFrame();
        glFinish();
        m_gl.release();
    }
    void SetSize(int w, int h) override {
        sizeW = w;
        sizeH = h;
    }
    void GetClientSize(int& w, int& h) const override {
        w = m_gl.width();
        h = m_gl.height();
    }
    void SetViewCursor(ViewCursor) override {}
    void CaptureMouse(bool) override {}
    void ClientToScreen(int& x, int& y) const override {
        x += 1000;
        y += 2000;
    }

    int frames = 0;
    int sizeW = -1, sizeH = -1;

private:
    OffscreenGl& m_gl;
    C3dView& m_view;
};

// Where a point of the model lands on the picture (x, y from the top) with the view's camera.
inline std::array<int, 2> projectPoint(OffscreenGl& gl, const C3dView& view, const QV_C_Vector& p) {
    gl.makeCurrent();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    view.Camera().Apply();
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz);
    gl.release();
    return {static_cast<int>(wx), gl.height() - 1 - static_cast<int>(wy)};
}
