/*
 * Hosts the model's scene in a Qt widget: Qt's GL callbacks set up, size and paint the CSceneView,
 * and mouse events are passed to it in device pixels. Each new context decides m_usableGL afresh;
 * without desktop OpenGL the widget stays open and blank. State changes only request a repaint
 * through update(), and the drawing follows later in paintGL.
 */
#include "VELKView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTimer>

#include "AppState.h"

CVELKView* g_pView = nullptr;

QSurfaceFormat CVELKView::RequestedFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setDepthBufferSize(32);
  return f;
}

CVELKView::CVELKView(QWidget* parent) : QOpenGLWidget(parent) {
  g_pView = this;
  // Must come before the widget is first shown, because Qt creates the context then and ignores a
  // later format.
  setFormat(RequestedFormat());
  // Without tracking, move events arrive only while a button is held, so plain hovering costs
  // nothing.
  setMouseTracking(false);
  setFocusPolicy(Qt::StrongFocus);
}

CVELKView::~CVELKView() {
  // The base class destroys the context after this object is gone: no
  // signal of it may reach this object then.
  if (context()) disconnect(context(), nullptr, this, nullptr);
  // The context still exists here; once the base destructor has run, the scene's GL objects could
  // no longer be released.
  ReleaseGL();
  // A view created later has already put itself into g_pView, and that pointer must survive this
  // destructor.
  if (g_pView == this) g_pView = nullptr;
}

void CVELKView::initializeGL() {
  QOpenGLContext* ctx = context();
  m_usableGL = ctx && ctx->isValid() && !ctx->isOpenGLES();
  // A new context (the widget moved to another window) needs its own lists.
  connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, &CVELKView::ReleaseGL, Qt::UniqueConnection);
  if (m_usableGL) {
    m_scene.InitGL();
    return;
  }
  // The view stays open and draws nothing; say why once the window is up.
  QTimer::singleShot(0, this, [this] {
    QMessageBox::critical(this, "ERROR", "Creating HGLRC Failed....");
  });
}

void CVELKView::ReleaseGL() {
  // A view that was never shown has no context and nothing to release.
  if (!m_usableGL || !context()) return;
  makeCurrent();
  m_scene.ReleaseGL();
  doneCurrent();
}

void CVELKView::resizeGL(int w, int h) {
  // Qt passes logical sizes while the framebuffer has device pixels: 800 x 600 at ratio 1.5 gives
  // a projection of 1200 x 900.
  const qreal ratio = devicePixelRatioF();
  if (m_usableGL) m_scene.SetProjection(static_cast<int>(w * ratio), static_cast<int>(h * ratio));
}

void CVELKView::paintGL() {
  if (m_usableGL) m_scene.Paint();
}

void CVELKView::FitToModel() {
  m_scene.FitToModel();
  update();
}

void CVELKView::SceneChangedRedraw() {
  SceneChanged();
  update();
}

void CVELKView::SetFrozen(bool frozen) {
  m_scene.SetFrozen(frozen);
  update();
}

void CVELKView::CopyViewToClipboard() {
  QImage picture = grabFramebuffer();
  QGuiApplication::clipboard()->setImage(picture);
}

void CVELKView::mousePressEvent(QMouseEvent* e) {
  // Scaled as in resizeGL, so that the picked point matches the drawn one.
  const int x = static_cast<int>(e->position().x() * devicePixelRatioF());
  const int y = static_cast<int>(e->position().y() * devicePixelRatioF());
  if (e->button() == Qt::LeftButton) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier, shift = e->modifiers() & Qt::ShiftModifier;
    if (m_usableGL) {
      // Qt makes the context current for its GL callbacks but not for mouse events.
      makeCurrent();
      m_scene.OnLeftButtonDown(x, y, ctrl, shift);
      doneCurrent();
    }
    update();
  } else if (e->button() == Qt::RightButton) {
    m_scene.OnRightButtonDown(x, y);
  }
}

void CVELKView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    m_scene.OnLeftButtonUp();
    update();
  } else if (e->button() == Qt::RightButton) {
    m_scene.OnRightButtonUp();
  }
}

void CVELKView::mouseMoveEvent(QMouseEvent* e) {
  const int x = static_cast<int>(e->position().x() * devicePixelRatioF());
  const int y = static_cast<int>(e->position().y() * devicePixelRatioF());
  const bool ctrl = e->modifiers() & Qt::ControlModifier, shift = e->modifiers() & Qt::ShiftModifier;
  // The scene's answer decides whether this move needs a new frame.
  if (m_scene.OnMouseMove(x, y, ctrl, shift)) update();
}
