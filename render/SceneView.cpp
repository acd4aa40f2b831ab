/*
 * Draws the 3D view from CPU recordings of the model or result and turns mouse input into camera
 * moves and selections. Paint copies the application's state, records the scene anew only when its
 * key differs, then draws over it the entities whose selection changed, the marks, the caption and
 * the legend. PickAt sends the same recording through GL's selection buffer. A click or rectangle
 * only sets m_selectionChanged; the next Paint settles it by an overlay, a recolouring or a new
 * recording. While m_frozen is set, Paint and PickAt leave the model alone and work from what is
 * already recorded.
 */
#include "SceneView.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <vector>

#include "Analysis.h"
#include "AppState.h"
#include "Format.h"
#include "RectangleSelection.h"
#include "GLDrawContext.h"
#include "UserInterface.h"

namespace {

// Larger than the 64 hits of a 256-entry buffer, so that a dense mesh seen
// from afar still reports the nearest hit.
constexpr int kSelectBufferSize = 1 << 16;
// Recordings this large keep the picture of their last full frame, so that
// a pick toggle redraws only what it changed.
constexpr size_t kKeepPictureFrom = 20000;
// More changed entities than this recolour the recording instead of being
// drawn over it (drawn over the kept picture, a few cost less than a frame).
constexpr size_t kMaxOverlayEntities = 20000;

struct CCaption {
  int colour;
  const char* word;
};

// A mode outside 0 to 4 gets an empty word, so the caption then shows the prefix alone.
CCaption ModeCaption(int mode) {
  switch (mode) {
    case 0: return {0x0000FF, "STRUCTURE"};
    case 1: return {0x00FF00, "ACOUSTICS"};
    case 2: return {0xFF0000, "THERM"};
    case 3: return {0x00FFFF, "FLOW"};
    case 4: return {0xFFFF00, "ELECTROMAGNETISM"};
    default: return {0x00FFFF, ""};
  }
}

}  // namespace

// Everything the kept picture depends on except the selection: the overlay is drawn on top of the
// picture, and RecolourScene drops the picture itself. The build count stands for the recording's
// content.
CSceneView::CPictureKey CSceneView::PictureKey() const {
  CPictureKey key;
  key.builds = m_sceneBuilds;
  std::copy(m_viewport, m_viewport + 4, key.viewport);
  key.camera = m_camera;
  return key;
}

// Run at the start of each Paint and PickAt, so neither relies on state left by earlier drawing.
void CSceneView::ApplyState() {
  glClearColor(0, 0, 0, 1);
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_POLYGON_OFFSET_LINE);
  glEnable(GL_POLYGON_OFFSET_POINT);
  // Pushes polygons slightly back in depth, so that lines and points drawn in the same plane pass
  // the GL_LESS test instead of flickering through the fill.
  glPolygonOffset(1, 1);
}

void CSceneView::InitGL() {
  ApplyState();
  m_sceneValid = false;
  m_pictureValid = false;
}

void CSceneView::ReleaseGL() {
  m_sceneValid = false;
  m_pictureValid = false;
  m_tubes.Release();
}

// m_viewport never holds a size below 1, because later code divides by it (W / H in
// DrawLegendFrame) and sizes the picture buffers with it. Paint sets the GL viewport from it
// again.
void CSceneView::SetProjection(int width, int height) {
  m_viewport[0] = m_viewport[1] = 0;
  m_viewport[2] = width > 0 ? width : 1;
  m_viewport[3] = height > 0 ? height : 1;
  glViewport(0, 0, width, height);
}

// Whatever alters the recorded drawing must show up here, if only as a new g_sceneRevision, or
// BuildScene keeps the old recording. The selection is absent because it travels through
// m_selectionChanged.
CSceneView::CSceneKey CSceneView::CurrentKey() {
  return {g_sceneRevision, g_pAnalysis, g_displayKind, g_showNodes, g_showElements, g_showLines, g_showBCs};
}

// The copy lets a frozen view draw its caption, marks and legend, and fit its camera, without
// touching g_pAnalysis. Without an analysis the old bounds stay, so m_state.analysis must be
// tested before they are used.
void CSceneView::TakeFrameState() {
  m_state.analysis = g_pAnalysis != nullptr;
  m_state.displayKind = g_displayKind;
  m_state.rectSelect = g_rectSelect;
  m_state.mode = g_analysisMode;
  m_state.nodes = g_pAnalysis ? g_pAnalysis->NodeCount() : 0;
  m_state.elements = g_pAnalysis ? g_pAnalysis->ElementCount() : 0;
  if (g_pAnalysis) {
    const CMatrix bounds = g_pAnalysis->ModelBounds();
    for (int i = 0; i < 5; ++i) m_state.bounds[i] = bounds.At(i);
  }
}

// Draws into whichever context is in scope, so the caller opens a CDrawContextScope first. Kind 0
// is the plain model, under the display switches; other kinds are results.
void CSceneView::DrawModelOrResult() {
  if (!g_pAnalysis) return;
  if (g_displayKind == 0)
    g_pAnalysis->DrawModel(CDrawSwitches{g_showNodes, g_showElements, g_showLines, g_showBCs});
  else
    g_pAnalysis->DrawResult(g_displayKind);
}

void CSceneView::BuildScene() {
  const CSceneKey key = CurrentKey();
  if (m_sceneValid && key == m_sceneKey) return;
  {
    // The recorder sorts the recording into tiles when it is destroyed. The braces end its life
    // before TrackSelection reads the groups and before a frame plans them.
    CSceneRecorder dc(m_base);
    CDrawContextScope scope(dc);
    DrawModelOrResult();
  }
  {
    // Runs without a result too: creating the recorder clears the legend, so that none is left
    // from an earlier display.
    CSceneRecorder dc(m_legend);
    CDrawContextScope scope(dc);
    if (g_pAnalysis && g_displayKind > 0) g_pAnalysis->DrawLegendTitle(g_displayKind);
  }
  // The new recording already shows the current selection, so the overlay and any pending change
  // are obsolete.
  m_overlay.Clear();
  m_selectionChanged = false;
  m_sceneKey = key;
  m_sceneValid = true;
  m_pictureValid = false;
  ++m_sceneBuilds;
  TrackSelection();
}

// Notes the selection state that m_base shows, as the baseline for UpdateSelectionOverlay. It
// reads names from m_base, so it must follow the recording. When the list stays empty, a selection
// change leads to a new recording.
void CSceneView::TrackSelection() {
  m_tracked.clear();
  // Only the plain model shows the selection.
  if (!g_pAnalysis || g_displayKind != 0) return;
  CAnalysis& a = *g_pAnalysis;
  int maxId = 0;
  auto track = [&](const CEntity& e, int index, EntityKind kind) {
    m_tracked.push_back({index, e.m_id, kind, e.m_selected != 0});
    maxId = std::max(maxId, e.m_id);
  };
  for (int i = 0; i < a.NodeCount(); ++i) track(a.Node(i), i, EntityKind::Node);
  for (int i = 0; i < a.ElementCount(); ++i) track(a.Element(i), i, EntityKind::Element);
  for (int i = 0; i < static_cast<int>(a.m_lines.size()); ++i) track(a.m_lines[i], i, EntityKind::Line);
  // The conditions are the other names of the drawing.
  std::vector<uint8_t> known(static_cast<size_t>(maxId) + 1, 0);
  for (const CTracked& t : m_tracked)
    if (t.id > 0) known[t.id] = 1;
  std::vector<int> others;
  // Collects each unknown name once. Names up to maxId are looked up in the table, larger ones by
  // search: with ids up to 120, name 7 is a table lookup and 300 is searched for. All calls must
  // precede the loop that tracks conditions, since track can raise maxId beyond the table's size.
  auto consider = [&](int name) {
    if (name <= 0 || (name <= maxId && known[name])) return;
    if (name <= maxId) known[name] = 1;
    if (std::find(others.begin(), others.end(), name) == others.end()) others.push_back(name);
  };
  for (const auto& g : m_base.Groups())
    for (int name : g.names) consider(name);
  for (const auto& item : m_base.Items()) consider(item.name);
  for (int id : others)
    if (CBoundaryCondition* bc = a.FindBC(id)) track(*bc, id, EntityKind::Condition);
  // Includes the conditions' ids, because Recolour requires every redrawn name to be at most this
  // value.
  m_maxTrackedId = maxId;
}

// Returns null when the place is gone or now holds another id, which reveals a model changed since
// the recording. Needs a non-null g_pAnalysis: Paint comes here only while the key, pointer
// included, still matches.
CEntity* CSceneView::Find(const CTracked& t) const {
  CAnalysis& a = *g_pAnalysis;
  CEntity* e = nullptr;
  switch (t.kind) {
    case EntityKind::Node:
      if (t.index < a.NodeCount()) e = &a.Node(t.index);
      break;
    case EntityKind::Element:
      if (t.index < a.ElementCount()) e = &a.Element(t.index);
      break;
    case EntityKind::Line:
      if (t.index < static_cast<int>(a.m_lines.size())) e = &a.m_lines[t.index];
      break;
    case EntityKind::Condition: e = a.FindBC(t.id); break;
  }
  return e && e->m_id == t.id ? e : nullptr;
}

// Compares with the state in the recording, not with the previous overlay, so the overlay always
// holds the full difference. Selecting an element and then deselecting it leaves nothing changed
// and an empty overlay.
void CSceneView::UpdateSelectionOverlay() {
  m_selectionChanged = false;
  if (m_tracked.empty()) {
    m_sceneValid = false;
    return;
  }
  std::vector<CChanged> changed;
  for (size_t i = 0; i < m_tracked.size(); ++i) {
    const CTracked& t = m_tracked[i];
    CEntity* e = Find(t);
    if (!e) {
      // The model changed under the recording.
      m_sceneValid = false;
      return;
    }
    if ((e->m_selected != 0) != t.selected) changed.push_back({e, i});
  }
  // Exactly 20000 changes are still drawn as an overlay; 20001 recolour the recording.
  if (changed.size() > kMaxOverlayEntities) {
    RecolourScene(changed);
    return;
  }
  CSceneRecorder dc(m_overlay);
  CDrawContextScope scope(dc);
  DrawChanged(changed);
  ++m_overlayBuilds;
}

// Obeys the same switches as the recording, so an entity hidden there does not appear through the
// overlay. The casts rely on each entity having been found through the tracked entry whose kind is
// tested.
void CSceneView::DrawChanged(const std::vector<CChanged>& changed) const {
  const CDisplaySettings settings = g_pAnalysis->GetDisplaySettings();
  for (const CChanged& c : changed) {
    switch (m_tracked[c.tracked].kind) {
      case EntityKind::Element:
        if (g_showElements) static_cast<CElement*>(c.entity)->Draw(settings);
        break;
      case EntityKind::Line:
        if (g_showLines) static_cast<COutlineLine*>(c.entity)->Draw(settings);
        break;
      case EntityKind::Node:
        if (g_showNodes) static_cast<CNode*>(c.entity)->Draw(settings);
        break;
      case EntityKind::Condition:
        if (g_showBCs) static_cast<CBoundaryCondition*>(c.entity)->Draw(settings);
        break;
    }
  }
}

void CSceneView::RecolourScene(const std::vector<CChanged>& changed) {
  // Kept only while it lends its colours: it may be as large as the model.
  CSceneRecording redrawn;
  {
    // Left unsorted, as Recolour expects of the recording that lends its colours.
    CSceneRecorder dc(redrawn, false);
    CDrawContextScope scope(dc);
    DrawChanged(changed);
  }
  if (!m_base.Recolour(redrawn, m_maxTrackedId)) {
    // m_base may be partly recoloured by now; marking it invalid makes the BuildScene call that
    // follows in Paint record it anew.
    m_sceneValid = false;
    return;
  }
  // The baseline moves along with the colours; otherwise the next comparison would report these
  // entities as changed again.
  for (const CChanged& c : changed) m_tracked[c.tracked].selected = c.entity->m_selected != 0;
  // The recording now shows every change the overlay held.
  m_overlay.Clear();
  // The picture still has the old colours, and its key would not reveal that.
  m_pictureValid = false;
  ++m_recolours;
}

// When the point cannot be unprojected the result is the origin, so callers need no test. Depth
// runs from 0 at the near plane to 1 at the far plane.
void CSceneView::UnProjectAt(double x, double y, double depth, double out[3]) const {
  if (!UnProjectPoint(x, y, depth, ModelView(), ViewProjection(m_viewport[2], m_viewport[3]), m_viewport, out))
    out[0] = out[1] = out[2] = 0;
}

// Turns pixel positions into points on the near plane under the fixed eye transformation, so the
// text stays put while the camera moves. Paint must have loaded the same two matrices into dc.
void CSceneView::DrawCaption(CGLDrawContext& dc) {
  const CMat4 eye = CCamera::EyeTransform();
  const CMat4 normal = ViewProjection(m_viewport[2], m_viewport[3]);
  auto at = [&](double x, double y) {
    double p[3] = {0, 0, 0};
    UnProjectPoint(x, y, 0, eye, normal, m_viewport, p);
    return CDrawPoint{p[0], p[1], p[2]};
  };
  const CCaption caption = ModeCaption(m_state.mode);
  dc.Colour(caption.colour);
  dc.Text(at(10, 20), DrawFont::Helvetica12, std::string("VELK-") + caption.word);
  dc.Colour(0xFFFFFF);
  dc.Text(at(20, 40), DrawFont::Helvetica12, Format("NODE    :%d", m_state.nodes));
  dc.Text(at(20, 60), DrawFont::Helvetica12, Format("ELEMENT :%d", m_state.elements));
}

void CSceneView::DrawLegendFrame(CGLDrawContext& dc, const CMat4& projection) {
  const double W = m_viewport[2], H = m_viewport[3];
  const double c = 0.17453288888888888;
  const double A = 20 * std::tan(c), B = 20 * std::tan(c * W / H);
  // The caption batched so far must be drawn under its own matrices before Replay draws outside
  // dc.
  dc.Flush();
  // Offsets of 20 and 100 pixels are scaled by B / W and A / H. For an 800 by 800 window A and B
  // are about 3.53, which gives a shift of about (-1.68, 1.32).
  const CMat4 frame = CCamera::EyeTransform() * CMat4::Translation(-(B / 2 - 20 * B / W), A / 2 - 100 * A / H, 0);
  m_legend.Replay(m_legend.Plan(projection * frame, m_viewport, 0), frame);
}

void CSceneView::DrawMarks(CGLDrawContext& dc) {
  // The frame's own marks name nothing, so a click on them picks no entity.
  dc.LoadName(0);
  if (m_state.rectSelect) {
    CDrawPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {m_selRect[i][0], m_selRect[i][1], m_selRect[i][2]};
    dc.Colour(0x0000FF);
    dc.LineWidth(1);
    dc.LineLoop(corners, 4);
  }
  if (m_state.displayKind > 0 && m_pickShown) {
    dc.Colour(0x0000FF);
    dc.PointSize(5);
    dc.Point({m_pickedPoint[0], m_pickedPoint[1], m_pickedPoint[2]});
  }
  // The marks need the model's matrices and the depth test, both of which Paint changes right
  // after this.
  dc.Flush();
}

// Must run after the recording is drawn and before the overlay and marks, so that the picture
// holds the recording alone and later frames can put other selections over it.
void CSceneView::KeepPicture(const CPictureKey& key) {
  const size_t pixels = static_cast<size_t>(m_viewport[2]) * m_viewport[3];
  m_pictureColour.resize(pixels);
  m_pictureDepth.resize(pixels);
  // Both formats take 4 bytes per pixel, so rows carry no padding: a width of 801 gives 3204
  // bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, m_viewport[2], m_viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, m_pictureColour.data());
  // As floats the depth comes back exactly, so that what is drawn over it
  // at the same depth still passes.
  glReadPixels(0, 0, m_viewport[2], m_viewport[3], GL_DEPTH_COMPONENT, GL_FLOAT, m_pictureDepth.data());
  m_pictureKey = key;
  m_pictureValid = true;
}

// Overwrites colour and depth of the whole window, so no clear is needed. It leaves identity
// matrices behind, and the caller has to load its own again.
void CSceneView::RestorePicture() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Under identity matrices this is the window's lower left corner, where glDrawPixels starts.
  glRasterPos2f(-1, -1);
  // With the test off the colour pixels are neither rejected nor written to the depth buffer.
  glDisable(GL_DEPTH_TEST);
  glDrawPixels(m_viewport[2], m_viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, m_pictureColour.data());
  glEnable(GL_DEPTH_TEST);
  // Depth is written only while the test is enabled, so it is set to let everything pass. The
  // colour mask keeps these pixels from painting over the picture just restored.
  glDepthFunc(GL_ALWAYS);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDrawPixels(m_viewport[2], m_viewport[3], GL_DEPTH_COMPONENT, GL_FLOAT, m_pictureDepth.data());
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LESS);
}

void CSceneView::Paint() {
  if (!m_frozen) {
    if (g_fitViewPending) {
      FitToModel();
      g_fitViewPending = 0;
    }
    TakeFrameState();
    // An overlay makes sense only over a recording that is otherwise current; with another key
    // BuildScene records the new selection anyway. This call may invalidate the scene, so
    // BuildScene has to come after it.
    if (m_selectionChanged && m_sceneValid && CurrentKey() == m_sceneKey) UpdateSelectionOverlay();
    BuildScene();
  }
  ApplyState();
  glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
  const CMat4 projection = ViewProjection(m_viewport[2], m_viewport[3]);
  const CMat4 modelView = ModelView();
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.m);
  glMatrixMode(GL_MODELVIEW);
  const CPictureKey key = PictureKey();
  if (m_pictureValid && key == m_pictureKey) {
    RestorePicture();
    ++m_keptPictureFrames;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection.m);
    glMatrixMode(GL_MODELVIEW);
  } else {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_state.analysis)
      m_base.Replay(m_base.Plan(projection * modelView, m_viewport, kMinDetailSpacing), modelView);
    m_pictureValid = false;
    if (m_base.PrimitiveCount() >= kKeepPictureFrom) KeepPicture(key);
  }
  if (!m_overlay.Empty()) {
    // Drawn over the recording at the same depth.
    glDepthFunc(GL_LEQUAL);
    CSceneRecording::CPlan plan = m_overlay.Plan(projection * modelView, m_viewport, kMinDetailSpacing);
    // The base is planned again because a frame that restored the picture made no plan. This is
    // done only when there are labels to place.
    if (m_overlay.HasLabels())
      m_overlay.AdoptLabels(plan, m_base, m_base.Plan(projection * modelView, m_viewport, kMinDetailSpacing));
    m_overlay.Replay(plan, modelView);
    glDepthFunc(GL_LESS);
  }
  CGLDrawContext dc(CGLDrawContext::Mode::Batch, m_tubes);
  CDrawContextScope scope(dc);
  dc.LoadMatrices(projection, modelView);
  DrawMarks(dc);
  // The caption and the legend lie over the model whatever its zoom.
  glDisable(GL_DEPTH_TEST);
  dc.LoadMatrices(projection, CCamera::EyeTransform());
  DrawCaption(dc);
  if (m_state.analysis && m_state.displayKind > 0) DrawLegendFrame(dc, projection);
  dc.Flush();
  glEnable(GL_DEPTH_TEST);
}

unsigned CSceneView::PickAt(int x, int y, double& depth) {
  if (!m_frozen) {
    TakeFrameState();
    BuildScene();
  }
  ApplyState();
  std::vector<GLuint> buffer(kSelectBufferSize);
  glSelectBuffer(kSelectBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  // glLoadName replaces the top of the name stack and fails on an empty one, so an entry must
  // exist. Name 0 stands for no entity.
  glPushName(0);
  const CMat4 normal = ViewProjection(m_viewport[2], m_viewport[3]);
  // Narrows the clip volume to 5 by 5 pixels around the cursor. GL counts y from the bottom: in a
  // window 600 high, y = 20 becomes 580. The plan below uses the normal projection instead, so
  // that thinning matches the visible frame.
  const CMat4 pick = CMat4::PickRegion(x, m_viewport[3] - y, 5, 5, m_viewport) * normal;
  const CMat4 modelView = ModelView();
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(pick.m);
  // Only the model can be picked, as the frame shows it: the frame's own
  // marks (the last picked point among them) would hide what lies under them.
  if (m_state.analysis)
    m_base.Pick(m_base.Plan(normal * modelView, m_viewport, kMinDetailSpacing), pick * modelView, modelView);
  // Leaving selection mode returns the number of hits, or a negative number when the buffer
  // overflowed.
  const int hits = glRenderMode(GL_RENDER);
  const CPickHit hit = PickNearestHit(hits, buffer.data(), kSelectBufferSize);
  // GL stores hit depths scaled to the full 32-bit range; dividing brings them back to 0 to 1, as
  // UnProjectAt takes them.
  depth = hit.depth / 4294967295.0;
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(normal.m);
  glMatrixMode(GL_MODELVIEW);
  return hit.name;
}

bool CSceneView::OnLeftButtonDown(int x, int y, bool ctrl, bool shift) {
  m_lastX = x;
  m_lastY = y;
  m_currentX = x, m_currentY = y;
  m_leftDown = true;
  // The position and button are noted first, so that camera drags still work while frozen.
  if (m_frozen) return false;
  m_rectangleDrag = g_rectSelect && g_selectKind > 0 && g_pAnalysis;
  // Shift wins when both keys are held.
  m_rectangleAdds = shift, m_rectangleRemoves = ctrl && !shift;
  double depth = 0;
  const unsigned id = PickAt(x, y, depth);
  // With a modifier the press starts a camera move or a rectangle that adds or removes, so it must
  // not toggle what lies under the cursor.
  if (g_pAnalysis && !shift && !ctrl) {
    if (g_selectKind > 0) {
      g_pAnalysis->ToggleSelection(static_cast<int>(id), g_selectKind);
      m_selectionChanged = true;
    }
    if (g_displayKind != 0) {
      m_pickedPoint[0] = m_pickedPoint[1] = m_pickedPoint[2] = 0;
      if (id != 0) UnProjectAt(x, y, depth, m_pickedPoint);
      m_pickShown = true;
      CMatrix point = CMatrix::Point(m_pickedPoint[0], m_pickedPoint[1], m_pickedPoint[2]);
      UserInterface().SetInfoText(g_pAnalysis->GetPointInfoText(point, g_displayKind));
    }
  }
  return true;
}

bool CSceneView::OnLeftButtonUp() {
  m_leftDown = false;
  // A drag counts from 3 pixels in either direction: from (100, 100), release at (102, 101) is
  // still a click, at (103, 100) a rectangle.
  if (m_rectangleDrag && !m_frozen && g_pAnalysis && g_selectKind > 0 &&
      (std::abs(m_currentX - m_lastX) > 2 || std::abs(m_currentY - m_lastY) > 2))
    SelectInRectangle();
  m_rectangleDrag = false;
  for (auto& row : m_selRect) row[0] = row[1] = row[2] = 0;
  return true;
}

// Camera moves advance m_lastX and m_lastY, so each event applies only its own step; a rectangle
// leaves them as its fixed corner. The result tells whether the view changed.
bool CSceneView::OnMouseMove(int x, int y, bool ctrl, bool shift) {
  bool changed = false;
  // A selection rectangle takes the left button with every modifier.
  const bool rectangle = m_rectangleDrag && m_leftDown;
  if (m_leftDown && ctrl && !rectangle) {
    m_camera.Rotate(x - m_lastX, y - m_lastY);
    m_lastX = x, m_lastY = y;
    changed = true;
  }
  // With Ctrl held too, the rotation has already used up the motion and the zoom step is 0.
  if (m_leftDown && shift && !rectangle) {
    m_camera.Zoom(y - m_lastY);
    m_lastX = x, m_lastY = y;
    changed = true;
  }
  if (m_rightDown && ctrl) {
    m_camera.Pan(x - m_lastX, y - m_lastY);
    m_lastX = x, m_lastY = y;
    changed = true;
  }
  if (m_leftDown && (rectangle || (!ctrl && !shift)) && !m_frozen && g_selectKind > 0) {
    m_currentX = x, m_currentY = y;
    // Goes round the rectangle so that the line loop does not cross itself: from (100, 100) to
    // (150, 130) the corners are (100, 100), (100, 130), (150, 130), (150, 100).
    const int corners[4][2] = {{m_lastX, m_lastY}, {m_lastX, y}, {x, y}, {x, m_lastY}};
    for (int i = 0; i < 4; ++i) UnProjectAt(corners[i][0], corners[i][1], 0, m_selRect[i]);
    changed = true;
  }
  return changed;
}

void CSceneView::SelectInRectangle() {
  const double x0 = std::min(m_lastX, m_currentX), x1 = std::max(m_lastX, m_currentX);
  const double y0 = std::min(m_lastY, m_currentY), y1 = std::max(m_lastY, m_currentY);
  const CMat4 mvp = ViewProjection(m_viewport[2], m_viewport[3]) * ModelView();
  const double width = m_viewport[2], height = m_viewport[3];
  // Where the model point appears in the window, y from the top as the mouse counts.
  auto inside = [&](double x, double y, double z) {
    double c[4];
    mvp.Apply(x, y, z, c);
    // A point behind the eye would be mirrored into the window by the division.
    if (c[3] <= 0) return false;
    // At 800 by 600, normalised (0.5, 0.5) lands at x = 600, y = 150.
    const double wx = (c[0] / c[3] + 1) / 2 * width, wy = height - (c[1] / c[3] + 1) / 2 * height;
    return wx >= x0 && wx <= x1 && wy >= y0 && wy <= y1;
  };
  const SelectionChange change =
      m_rectangleAdds ? SelectionChange::Add : m_rectangleRemoves ? SelectionChange::Remove : SelectionChange::Replace;
  SelectInRegion(*g_pAnalysis, g_selectKind, inside, change);
  m_selectionChanged = true;
}

void CSceneView::OnRightButtonDown(int x, int y) {
  m_lastX = x;
  m_lastY = y;
  m_rightDown = true;
}

void CSceneView::OnRightButtonUp() { m_rightDown = false; }

// Plans m_base as Paint does, with the same spacing, so the places match the frame for the current
// camera.
std::vector<CLabelPlace> CSceneView::ShownLabels() const {
  const CSceneRecording::CPlan plan =
      m_base.Plan(ViewProjection(m_viewport[2], m_viewport[3]) * ModelView(), m_viewport, kMinDetailSpacing);
  std::vector<CLabelPlace> shown;
  for (const CLabelPlace& place : plan.labels)
    if (place.shown) shown.push_back(place);
  return shown;
}

// True does not mean visible: points outside the window or behind the eye get coordinates too. wy
// counts from the top.
bool CSceneView::ModelToWindow(double x, double y, double z, double& wx, double& wy) const {
  double c[4];
  (ViewProjection(m_viewport[2], m_viewport[3]) * ModelView()).Apply(x, y, z, c);
  if (c[3] == 0) return false;
  wx = m_viewport[0] + (c[0] / c[3] + 1) / 2 * m_viewport[2];
  wy = m_viewport[3] - ((c[1] / c[3] + 1) / 2 * m_viewport[3] + m_viewport[1]);
  return true;
}

void CSceneView::FitToModel() {
  if (m_frozen) {
    // The model belongs to the running work: fit what is drawn.
    if (!m_state.analysis) return;
    // These bounds come from the last TakeFrameState, since the model itself must not be read now.
    CMatrix bounds(5);
    for (int i = 0; i < 5; ++i) bounds.At(i) = m_state.bounds[i];
    m_camera.FitToModel(bounds);
    return;
  }
  if (!g_pAnalysis) return;
  m_camera.FitToModel(g_pAnalysis->DrawnBounds(g_displayKind));
}
