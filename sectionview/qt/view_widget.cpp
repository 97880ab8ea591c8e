// The view's OpenGL child window: context set-up, frames, and the mouse and wheel messages.
#include "sectionview/qt/view_widget.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>

namespace {

int ButtonCode(Qt::MouseButton b) {
    return b == Qt::RightButton ? kButtonRight : b == Qt::MiddleButton ? kButtonMiddle : kButtonLeft;
}

} // namespace

C3dViewWidget::C3dViewWidget(C3dView& view, QWidget* parent) : QOpenGLWidget(parent), m_view(view) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1); // display lists, the fixed pipeline and GLU
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    setFormat(format);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

C3dViewWidget::~C3dViewWidget() {
    // QOpenGLWidget destroys the context after this part of the widget is gone
    if (context() != nullptr) {
        disconnect(context(), nullptr, this, nullptr);
        m_view.ContextLost();
    }
}

bool C3dViewWidget::EnsureContext() {
    if (!HasContext()) grabFramebuffer(); // initialises the context and draws once, visible or not
    return HasContext();
}

bool C3dViewWidget::HasContext() const {
    return context() != nullptr && context()->isValid();
}

void C3dViewWidget::GetClientSize(int& width, int& height) const {
    width = this->width();
    height = this->height();
}

void C3dViewWidget::SetViewCursor(ViewCursor cursor) {
    setCursor(cursor == ViewCursor::Zoom   ? Qt::SizeVerCursor
              : cursor == ViewCursor::Move ? Qt::SizeAllCursor
                                           : Qt::OpenHandCursor);
}

void C3dViewWidget::ClientToScreen(int& x, int& y) const {
    const QPoint p = mapToGlobal(QPoint(x, y));
    x = p.x();
    y = p.y();
}

void C3dViewWidget::initializeGL() {
    m_view.InitContextState();
    // The context goes when the widget moves to another window: its lists go with it, and the
    // next frame compiles them into the new one.
    connect(
        context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { m_view.ContextLost(); },
        Qt::DirectConnection);
}

void C3dViewWidget::resizeGL(int width, int height) {
    const qreal ratio = devicePixelRatioF();
    m_view.SetProjection(static_cast<int>(width * ratio), static_cast<int>(height * ratio));
}

void C3dViewWidget::paintGL() {
    m_view.PaintFrame();
}

void C3dViewWidget::mousePressEvent(QMouseEvent* event) {
    m_view.HandleMouse(kMousePress, ButtonCode(event->button()), event->position().toPoint().x(),
                       event->position().toPoint().y());
}

void C3dViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    m_view.HandleMouse(kMouseRelease, ButtonCode(event->button()), event->position().toPoint().x(),
                       event->position().toPoint().y());
}

void C3dViewWidget::mouseMoveEvent(QMouseEvent* event) {
    const Qt::MouseButtons held = event->buttons();
    const int button = held & Qt::LeftButton     ? kButtonLeft
                       : held & Qt::RightButton  ? kButtonRight
                       : held & Qt::MiddleButton ? kButtonMiddle
                                                 : kButtonLeft;
    m_view.HandleMouse(kMouseMove, button, event->position().toPoint().x(), event->position().toPoint().y());
    setFocus();
}

void C3dViewWidget::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0) m_view.ZoomStep(delta > 0); // one step per message, whatever its size
    event->accept();
}
