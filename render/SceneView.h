#pragma once
#include <cstdint>
#include <vector>

#include "SceneRecording.h"
#include "TubeCache.h"
#include "ViewMath.h"

class CAnalysis;
class CEntity;
class CGLDrawContext;

// The frame of the model view: camera, caption and counts, legend placement,
// the model or result drawing of the current analysis object, the picked
// point and the rubber band, the mouse gestures and picking through the
// selection buffer. It draws into whatever GL context is current and knows
// no window: the shell's widget (or a benchmark) owns the context, makes it
// current and forwards sizes, paints and mouse events.
//
// The model or result drawing is recorded once (CSceneRecording) and only
// when g_sceneRevision, the analysis object, the display kind or the draw
// switches change; a paint replays the recording, without the tiles outside
// the window and with the element edges and result arrows thinned where
// they would lie denser than a few pixels apart. A selection change does not
// record the model again: after a pick toggle the entities whose selection
// changed are drawn over the recording, and when nothing else changed the
// frame starts from the picture of the recording kept from the last full
// frame; when many changed (a whole selection), they are drawn again only
// to lend the recording their new colours, which the next frame replays.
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

  // Mouse messages; each returns true when the picture changed. With the
  // selection dialog's rectangle on, a left drag selects the entities of
  // its category inside the rectangle (Shift adds them, Ctrl removes them)
  // instead of turning or zooming; a click still toggles.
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
  // Forgets the recorded drawing, so the next paint records it again.
  void InvalidateScene() { m_sceneValid = false; }
  // Only the selection changed: the next paint draws the entities whose
  // selection differs from the recording over it.
  void SelectionChanged() { m_selectionChanged = true; }
  // While long work changes the model on another thread, the view touches
  // neither the model nor the application's state: a paint shows the
  // drawing as it was last recorded (the camera may still move), and a
  // click picks nothing.
  void SetFrozen(bool frozen) { m_frozen = frozen; }
  bool IsFrozen() const { return m_frozen; }

  // Takes the pick mark away until the next result query: the model, its
  // results or the mode it marked changed.
  void ClearPick() { m_pickShown = false; }
  bool PickShown() const { return m_pickShown; }

  CCamera m_camera;
  double m_pickedPoint[3] = {0, 0, 0};
  double m_selRect[4][3] = {};
  int Width() const { return m_viewport[2]; }
  int Height() const { return m_viewport[3]; }
  // How often the model drawing was recorded, how often the selected
  // entities were drawn over it, how often they recoloured it, and how many
  // frames started from the kept picture (for tests and benchmarks).
  int SceneBuilds() const { return m_sceneBuilds; }
  int OverlayBuilds() const { return m_overlayBuilds; }
  int Recolours() const { return m_recolours; }
  int KeptPictureFrames() const { return m_keptPictureFrames; }
  const CSceneRecording& Recording() const { return m_base; }
  // The conditions' labels the current camera shows, as the next frame
  // places them (for tests).
  std::vector<CLabelPlace> ShownLabels() const;

  // Element edges and result arrows closer than this many pixels are left
  // out or thinned (edges this far apart leave most of the fill to see).
  static constexpr double kMinDetailSpacing = 8;

 private:
  bool m_pickShown = false;  // a result query marked m_pickedPoint
  struct CSceneKey {
    unsigned revision = 0;
    const CAnalysis* analysis = nullptr;
    int displayKind = 0, nodes = 0, elements = 0, lines = 0, conditions = 0;
    bool operator==(const CSceneKey&) const = default;
  };
  static CSceneKey CurrentKey();
  // What a frame shows besides the model drawing, taken from the application
  // state with each paint (and kept while frozen).
  struct CFrameState {
    bool analysis = false;
    int displayKind = 0, rectSelect = 0, mode = 3, nodes = 0, elements = 0;
    double bounds[5] = {0, 0, 0, 0, 0};  // ModelBounds, for a fit while frozen
  };
  void TakeFrameState();
  // The kept picture belongs to one recording, camera and window size.
  struct CPictureKey {
    int builds = -1, viewport[4] = {0, 0, 0, 0};
    CCamera camera;
    bool operator==(const CPictureKey&) const = default;
  };
  CPictureKey PictureKey() const;

  void ApplyState();
  void BuildScene();
  // The entities of the recording and their selection as recorded.
  void TrackSelection();
  // After a selection change: the entities whose selection differs from the
  // recording, drawn over it or, when many, recolouring it (or, when the
  // model changed unseen, a new recording).
  void UpdateSelectionOverlay();
  struct CChanged {
    CEntity* entity;
    size_t tracked;  // in m_tracked
  };
  void DrawChanged(const std::vector<CChanged>& changed) const;
  void RecolourScene(const std::vector<CChanged>& changed);
  void DrawModelOrResult();
  void DrawMarks(CGLDrawContext& dc);
  void DrawCaption(CGLDrawContext& dc);
  void DrawLegendFrame(CGLDrawContext& dc, const CMat4& projection);
  void KeepPicture(const CPictureKey& key);
  void RestorePicture();
  CMat4 ModelView() const { return CCamera::EyeTransform() * m_camera.ModelTransform(); }
  void UnProjectAt(double x, double y, double depth, double out[3]) const;

  int m_viewport[4] = {0, 0, 1, 1};
  bool m_leftDown = false, m_rightDown = false;
  int m_lastX = 0, m_lastY = 0;
  int m_currentX = 0, m_currentY = 0;
  bool m_rectangleDrag = false;  // the left button drags a selection rectangle
  bool m_rectangleAdds = false, m_rectangleRemoves = false;
  void SelectInRectangle();
  CSceneRecording m_base;     // the model or result drawing
  CSceneRecording m_legend;   // the legend, in its own coordinates
  CSceneRecording m_overlay;  // the entities whose selection changed since m_base
  bool m_sceneValid = false;
  bool m_selectionChanged = false;
  CSceneKey m_sceneKey;
  CFrameState m_state;
  bool m_frozen = false;
  int m_sceneBuilds = 0, m_overlayBuilds = 0, m_recolours = 0, m_keptPictureFrames = 0;

  // An entity of the recording, found again by its place (or, for a
  // condition, its id), so that nothing dangles if the model changed unseen.
  enum class EntityKind : uint8_t { Node, Element, Line, Condition };
  struct CTracked {
    int index;  // in the node, element or line array; the id of a condition
    int id;
    EntityKind kind;
    bool selected;  // as recorded in m_base
  };
  CEntity* Find(const CTracked& t) const;
  std::vector<CTracked> m_tracked;  // empty: selection changes record anew
  int m_maxTrackedId = 0;

  CPictureKey m_pictureKey;
  bool m_pictureValid = false;
  std::vector<uint32_t> m_pictureColour;
  std::vector<float> m_pictureDepth;
  CTubeCache m_tubes;
};
