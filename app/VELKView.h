#pragma once
#include <QOpenGLWidget>

#include "SceneView.h"

// The one OpenGL view of the model. It only draws and forwards the mouse:
// the frame, the camera and picking are CSceneView's; GL resources are made
// in initializeGL and released when the context goes away.
class CVELKView : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit CVELKView(QWidget* parent = nullptr);
  ~CVELKView() override;

  // The format the view asks for: a 2.1 compatibility context, double
  // buffered, 24-bit colour, a 32-bit depth buffer when there is one (24
  // otherwise, which Qt picks when 32 cannot be had).
  static QSurfaceFormat RequestedFormat();

  void FitToModel();
  // Copies the picture, exactly the view's size, to the clipboard.
  void CopyViewToClipboard();
  // Redraws with the model drawing rebuilt.
  void SceneChangedRedraw();
  // See CSceneView::SetFrozen: while long work runs.
  void SetFrozen(bool frozen);

  CSceneView& Scene() { return m_scene; }
  // Whether the context has the fixed-function pipeline the drawing needs.
  bool HasUsableGL() const { return m_usableGL; }

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void ReleaseGL();

  CSceneView m_scene;
  bool m_usableGL = false;
};

// The current view (set by its constructor).
extern CVELKView* g_pView;
