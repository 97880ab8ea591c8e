// The child window of an embedded view: a QOpenGLWidget (compatibility profile, fixed-function
// OpenGL) that is the C3dView's surface. Qt draws into the widget's frame buffer object, so a
// frame is requested with update() and drawn in paintGL, and a capture reads that buffer.
#pragma once

#include "sectionview/view/c3d_view.h"

#include <QOpenGLWidget>

class C3dViewWidget : public QOpenGLWidget, public C3dViewSurface {
    Q_OBJECT
public:
    // The platform picks the renderer, so the settings' wish for an accelerated one has no say.
    C3dViewWidget(C3dView& view, QWidget* parent);
    ~C3dViewWidget() override;

    // Makes the rendering context now (Qt otherwise waits for the first paint); false when
    // there is none to be had.
    bool EnsureContext();

    bool HasContext() const override;
    void MakeCurrent() override { makeCurrent(); }
    void ReleaseCurrent() override { doneCurrent(); }
    void RequestFrame() override { update(); }
    void SetSize(int width, int height) override { resize(width, height); }
    void GetClientSize(int& width, int& height) const override;
    void SetViewCursor(ViewCursor cursor) override;
    void CaptureMouse(bool) override {} // Qt keeps the mouse with the widget pressed on
    void ClientToScreen(int& x, int& y) const override;

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    C3dView& m_view;
};
