// C3dView: the drawing of an embedded 3D view. It draws the background, lights the scene, places
// the camera, replays the model's two display lists, navigates by mouse, zooms, advances the
// auto-rotation and reads a frame back as a bitmap.
//
// The window and its rendering context belong to a C3dViewSurface (a QOpenGLWidget in the
// library, an offscreen EGL context in the tests). The surface calls PaintFrame with the context
// current whenever a frame is due; everything else here makes the context current itself and
// releases it when done. Without a context, Render, CaptureBitmap and the projection do nothing,
// while mouse handling and the camera arithmetic still work.
#pragma once

#include "outside/qvgeom/qvsystem.h"
#include "sectionview/view/pumper.h"

#include <cstdint>
#include <memory>

enum class ViewCursor { Rotate, Zoom, Move }; // the "DREH", "ZOOM" and "MOVE" cursors

// Mouse codes shared with the host form.
enum ViewMouseEvent { kMousePress = 0, kMouseRelease = 1, kMouseMove = 2 };
enum ViewMouseButton { kButtonLeft = 0, kButtonMiddle = 1, kButtonRight = 2 };

class C3dViewSurface {
public:
    virtual ~C3dViewSurface() = default;
    virtual bool HasContext() const = 0;
    virtual void MakeCurrent() = 0;
    virtual void ReleaseCurrent() = 0;
    // A frame is due: the surface calls C3dView::PaintFrame now or at its next paint.
    virtual void RequestFrame() = 0;
    virtual void SetSize(int width, int height) = 0;
    virtual void GetClientSize(int& width, int& height) const = 0;
    virtual void SetViewCursor(ViewCursor cursor) = 0;
    virtual void CaptureMouse(bool capture) = 0;
    virtual void ClientToScreen(int& x, int& y) const = 0;
};

struct BackgroundFill {
    uint8_t mode = 0; // 1: vertical gradient
    uint32_t color1 = 0xFFFFFF;
    uint32_t color2 = 0xFFFFFF;
};

struct ViewCamera {
    QV_C_Vector offset;
    QV_C_Bound bound;
    double rotX = 0.0;
    double rotY = 0.0;

    void Apply() const; // OpenGL: onto the model-view matrix
};

inline const QV_C_Vector DefaultViewOffset{0.0, 0.0, -700.0};

using ViewPopupCallback = void (*)(void* data, int screenX, int screenY);
using ViewMouseCallback = int (*)(void* data, int event, int button, int x, int y);

class C3dView {
public:
    C3dView(CModel* model, ViewPopupCallback popup, void* popupData, ViewMouseCallback mouse,
            void* mouseData);
    C3dView(const C3dView&) = delete;
    C3dView& operator=(const C3dView&) = delete;

    // Takes the surface (not owned) the view draws on; false when it has no rendering context.
    bool CreateView(C3dViewSurface* surface);
    // Deletes the display lists while the context is still there and lets go of the surface.
    void DestroyView();
    // The surface's context was just made (or made anew): OpenGL state and, at the next frame,
    // the display lists. ContextLost: the lists die with the old context.
    void InitContextState();
    void ContextLost();

    void Resize(int width, int height);
    void SetProjection(int width, int height); // context current
    void SetBackgroundColors(uint32_t colorA, uint32_t colorB);
    void Render();
    // One frame into the current draw target, context current. Errors are swallowed.
    void PaintFrame();
    void RebuildLists();
    void ResetView();
    void ZoomStep(bool closer);
    void RotateStep(double degrees);
    // The frame as it is now, drawn again into the context's own buffer and read back; null
    // without a context or when the viewport is empty.
    std::unique_ptr<QV_Bitmap> CaptureBitmap();
    void HandleMouse(int event, int button, int x, int y);

    const ViewCamera& Camera() const { return m_camera; }
    ViewCamera& Camera() { return m_camera; }
    const CPumper& Pumper() const { return m_pumper; }
    C3dViewSurface* Surface() const { return m_surface; }
    uint32_t ColorA() const { return m_colorA; }
    uint32_t ColorB() const { return m_colorB; }

private:
    void DrawBackground() const;
    void SetupLights() const;
    void CompileIfStale();
    double BoundDiagonal() const;

    C3dViewSurface* m_surface = nullptr;
    uint32_t m_colorA = 0x844C1D;
    uint32_t m_colorB = 0xFFFFFF;
    BackgroundFill m_background;
    CPumper m_pumper;
    CModel* m_model;
    ViewCamera m_camera;
    bool m_listsStale = true;
    int m_lastX = 0;
    int m_lastY = 0;
    double m_savedRotX = 0.0;
    double m_savedRotY = 0.0;
    QV_C_Vector m_savedOffset;
    bool m_moved = false;
    bool m_dragging = false;
    ViewPopupCallback m_popupCallback;
    void* m_popupData;
    ViewMouseCallback m_mouseCallback;
    void* m_mouseData;
};
