#pragma once
#include <cstdint>

#include "TubeCache.h"
#include "ViewMath.h"

class CAnalysis;
class CGLDrawContext;

// The frame of the model view: camera, caption and counts, legend placement,
// the model or result drawing of the current analysis object, the picked
// point and the rubber band, the mouse gestures and picking through the
// selection buffer. It draws into whatever GL context is current and knows
// no window: the shell's widget (or a benchmark) owns the context, makes it
// current and forwards sizes, paints and mouse events.
//
// The model or result drawing is compiled into a display list and rebuilt
// only when g_sceneRevision, the analysis object, the display kind or the
// draw switches change; a paint replays the list.
class CSceneView {
 public:
  CSceneView() = default;
  CSceneView(const CSceneView&) = delete;
  CSceneView& operator=(const CSceneView&) = delete;

  // The GL resources and state: after the context is made, before it goes.
  void InitGL();
  void ReleaseGL();
  void SetProjection(int width, int height);
  // Draws one frame (fitting first when g_fitViewPending is set).
  void Paint();

  // Mouse messages; each returns true when the picture changed.
  bool OnLeftButtonDown(int x, int y, bool ctrl, bool shift);
  bool OnLeftButtonUp();
  bool OnMouseMove(int x, int y, bool ctrl, bool shift);
  void OnRightButtonDown(int x, int y);
  void OnRightButtonUp();

  void FitToModel();
  // The selection pass around the window point (y from the top): the id of
  // the nearest entity (0 for none) and its depth in 0..1.
  unsigned PickAt(int x, int y, double& depth);
  // Where a model point appears in the window (y from the top).
  bool ModelToWindow(double x, double y, double z, double& windowX, double& windowY) const;
  // Forgets the compiled drawing, so the next paint rebuilds it.
  void InvalidateScene() { m_sceneValid = false; }
  // While long work changes the model on another thread, the view touches
  // neither the model nor the application's state: a paint shows the
  // drawing as it was last built (the camera may still move), and a click
  // picks nothing.
  void SetFrozen(bool frozen) { m_frozen = frozen; }
  bool IsFrozen() const { return m_frozen; }

  CCamera m_camera;
  double m_pickedPoint[3] = {0, 0, 0};
  double m_selRect[4][3] = {};
  int Width() const { return m_viewport[2]; }
  int Height() const { return m_viewport[3]; }
  // How often the model drawing was compiled (for tests and benchmarks).
  int SceneBuilds() const { return m_sceneBuilds; }

 private:
  struct CSceneKey {
    unsigned revision = 0;
    const CAnalysis* analysis = nullptr;
    int displayKind = 0, nodes = 0, elements = 0, lines = 0, conditions = 0;
    bool operator==(const CSceneKey&) const = default;
  };
  static CSceneKey CurrentKey();
  // What a frame shows besides the model drawing, taken from the application
  // state with each build (and kept while frozen).
  struct CFrameState {
    bool analysis = false;
    int displayKind = 0, rectSelect = 0, mode = 3, nodes = 0, elements = 0;
    double bounds[5] = {0, 0, 0, 0, 0};  // ModelBounds, for a fit while frozen
  };
  void TakeFrameState();
  void ApplyState();
  void BuildSceneList();
  // The whole frame into the context; the pick pass draws the model itself
  // instead of replaying the list.
  void DrawScene(CGLDrawContext& dc, const CMat4& projection, bool picking);
  void DrawCaption(CGLDrawContext& dc);
  void DrawLegendFrame(CGLDrawContext& dc);
  void DrawModelOrResult();
  CMat4 ModelView() const { return CCamera::EyeTransform() * m_camera.ModelTransform(); }
  void UnProjectAt(double x, double y, double depth, double out[3]) const;

  int m_viewport[4] = {0, 0, 1, 1};
  bool m_leftDown = false, m_rightDown = false;
  int m_lastX = 0, m_lastY = 0;
  int m_currentX = 0, m_currentY = 0;
  unsigned m_sceneList = 0;   // display list of the model or result drawing
  unsigned m_legendList = 0;  // display list of the legend, in its own coordinates
  CFrameState m_state;
  bool m_frozen = false;
  bool m_sceneValid = false;
  CSceneKey m_sceneKey;
  int m_sceneBuilds = 0;
  CTubeCache m_tubes;
};
