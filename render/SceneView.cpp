#include "SceneView.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "Analysis.h"
#include "AppState.h"
#include "Format.h"
#include "GLDrawContext.h"
#include "UserInterface.h"

namespace {

// Larger than the 64 hits of a 256-entry buffer, so that a dense mesh seen
// from afar still reports the nearest hit.
constexpr int kSelectBufferSize = 1 << 16;

struct CCaption {
  int colour;
  const char* word;
};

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

void CSceneView::ApplyState() {
  glClearColor(0, 0, 0, 1);
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_POLYGON_OFFSET_LINE);
  glEnable(GL_POLYGON_OFFSET_POINT);
  glPolygonOffset(1, 1);
}

void CSceneView::InitGL() {
  ApplyState();
  m_sceneList = glGenLists(2);
  m_legendList = m_sceneList ? m_sceneList + 1 : 0;
  m_sceneValid = false;
}

void CSceneView::ReleaseGL() {
  if (m_sceneList) glDeleteLists(m_sceneList, 2);
  m_sceneList = m_legendList = 0;
  m_sceneValid = false;
  m_tubes.Release();
}

void CSceneView::SetProjection(int width, int height) {
  m_viewport[0] = m_viewport[1] = 0;
  m_viewport[2] = width > 0 ? width : 1;
  m_viewport[3] = height > 0 ? height : 1;
  glViewport(0, 0, width, height);
}

CSceneView::CSceneKey CSceneView::CurrentKey() {
  return {g_sceneRevision, g_pAnalysis, g_displayKind, g_showNodes, g_showElements, g_showLines, g_showBCs};
}

void CSceneView::DrawModelOrResult() {
  if (!g_pAnalysis) return;
  if (g_displayKind == 0)
    g_pAnalysis->DrawModel(CDrawSwitches{g_showNodes, g_showElements, g_showLines, g_showBCs});
  else
    g_pAnalysis->DrawResult(g_displayKind);
}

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

void CSceneView::BuildSceneList() {
  TakeFrameState();
  const CSceneKey key = CurrentKey();
  if (m_sceneValid && key == m_sceneKey) return;
  if (!m_sceneList) InitGL();
  glNewList(m_sceneList, GL_COMPILE);
  {
    CGLDrawContext dc(CGLDrawContext::Mode::Batch, m_tubes, true);
    CDrawContextScope scope(dc);
    DrawModelOrResult();
  }
  glEndList();
  glNewList(m_legendList, GL_COMPILE);
  if (g_pAnalysis && g_displayKind > 0) {
    CGLDrawContext dc(CGLDrawContext::Mode::Batch, m_tubes, true);
    CDrawContextScope scope(dc);
    g_pAnalysis->DrawLegendTitle(g_displayKind);
  }
  glEndList();
  m_tubes.DefinePending();
  m_sceneKey = key;
  m_sceneValid = true;
  ++m_sceneBuilds;
}

void CSceneView::UnProjectAt(double x, double y, double depth, double out[3]) const {
  if (!UnProjectPoint(x, y, depth, ModelView(), ViewProjection(m_viewport[2], m_viewport[3]), m_viewport, out))
    out[0] = out[1] = out[2] = 0;
}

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

void CSceneView::DrawLegendFrame(CGLDrawContext& dc) {
  const double W = m_viewport[2], H = m_viewport[3];
  const double c = 0.17453288888888888;
  const double A = 20 * std::tan(c), B = 20 * std::tan(c * W / H);
  dc.PushMatrix();
  dc.Translate(-(B / 2 - 20 * B / W), A / 2 - 100 * A / H, 0);
  dc.Flush();
  glCallList(m_legendList);
  dc.PopMatrix();
}

void CSceneView::DrawScene(CGLDrawContext& dc, const CMat4& projection, bool picking) {
  CDrawContextScope scope(dc);
  dc.LoadMatrices(projection, ModelView());
  dc.LoadName(0);
  if (picking) {
    // Only the model can be picked: the frame's own marks (the last picked
    // point among them) would otherwise hide what lies under them.
    DrawModelOrResult();
    dc.Flush();
    return;
  }
  if (m_state.analysis) {
    dc.Flush();
    glCallList(m_sceneList);
  }
  if (m_state.rectSelect) {
    CDrawPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {m_selRect[i][0], m_selRect[i][1], m_selRect[i][2]};
    dc.Colour(0x0000FF);
    dc.LineWidth(1);
    dc.LineLoop(corners, 4);
  }
  if (m_state.displayKind > 0) {
    dc.Colour(0x0000FF);
    dc.PointSize(5);
    dc.Point({m_pickedPoint[0], m_pickedPoint[1], m_pickedPoint[2]});
  }
  dc.Flush();
  // The caption and the legend lie over the model whatever its zoom.
  glDisable(GL_DEPTH_TEST);
  dc.LoadMatrices(projection, CCamera::EyeTransform());
  DrawCaption(dc);
  if (m_state.analysis && m_state.displayKind > 0) DrawLegendFrame(dc);
  dc.Flush();
  glEnable(GL_DEPTH_TEST);
}

void CSceneView::Paint() {
  if (!m_frozen && g_fitViewPending) {
    FitToModel();
    g_fitViewPending = 0;
  }
  ApplyState();
  glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
  if (!m_frozen) BuildSceneList();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  CGLDrawContext dc(CGLDrawContext::Mode::Batch, m_tubes);
  DrawScene(dc, ViewProjection(m_viewport[2], m_viewport[3]), false);
}

unsigned CSceneView::PickAt(int x, int y, double& depth) {
  ApplyState();
  std::vector<GLuint> buffer(kSelectBufferSize);
  glSelectBuffer(kSelectBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);
  const CMat4 projection = CMat4::PickRegion(x, m_viewport[3] - y, 5, 5, m_viewport) *
                           ViewProjection(m_viewport[2], m_viewport[3]);
  {
    CGLDrawContext dc(CGLDrawContext::Mode::Pick, m_tubes);
    DrawScene(dc, projection, true);
  }
  const int hits = glRenderMode(GL_RENDER);
  const CPickHit hit = PickNearestHit(hits, buffer.data(), kSelectBufferSize);
  depth = hit.depth / 4294967295.0;
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(ViewProjection(m_viewport[2], m_viewport[3]).m);
  glMatrixMode(GL_MODELVIEW);
  return hit.name;
}

bool CSceneView::OnLeftButtonDown(int x, int y, bool ctrl, bool shift) {
  m_lastX = x;
  m_lastY = y;
  m_leftDown = true;
  if (m_frozen) return false;
  double depth = 0;
  const unsigned id = PickAt(x, y, depth);
  if (g_pAnalysis && !shift && !ctrl) {
    if (g_selectKind > 0) {
      g_pAnalysis->ToggleSelection(static_cast<int>(id), g_selectKind);
      SceneChanged();
    }
    if (g_displayKind != 0) {
      m_pickedPoint[0] = m_pickedPoint[1] = m_pickedPoint[2] = 0;
      if (id != 0) UnProjectAt(x, y, depth, m_pickedPoint);
      CMatrix point = CMatrix::Point(m_pickedPoint[0], m_pickedPoint[1], m_pickedPoint[2]);
      UserInterface().SetInfoText(g_pAnalysis->GetPointInfoText(point, g_displayKind));
    }
  }
  return true;
}

bool CSceneView::OnLeftButtonUp() {
  m_leftDown = false;
  for (auto& row : m_selRect) row[0] = row[1] = row[2] = 0;
  return true;
}

bool CSceneView::OnMouseMove(int x, int y, bool ctrl, bool shift) {
  bool changed = false;
  if (m_leftDown && ctrl) {
    m_camera.Rotate(x - m_lastX, y - m_lastY);
    m_lastX = x, m_lastY = y;
    changed = true;
  }
  if (m_leftDown && shift) {
    m_camera.Zoom(y - m_lastY);
    m_lastX = x, m_lastY = y;
    changed = true;
  }
  if (m_rightDown && ctrl) {
    m_camera.Pan(x - m_lastX, y - m_lastY);
    m_lastX = x, m_lastY = y;
    changed = true;
  }
  if (m_leftDown && !ctrl && !shift && !m_frozen && g_selectKind > 0) {
    m_currentX = x, m_currentY = y;
    const int corners[4][2] = {{m_lastX, m_lastY}, {m_lastX, y}, {x, y}, {x, m_lastY}};
    for (int i = 0; i < 4; ++i) UnProjectAt(corners[i][0], corners[i][1], 0, m_selRect[i]);
    changed = true;
  }
  return changed;
}

void CSceneView::OnRightButtonDown(int x, int y) {
  m_lastX = x;
  m_lastY = y;
  m_rightDown = true;
}

void CSceneView::OnRightButtonUp() { m_rightDown = false; }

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
    CMatrix bounds(5);
    for (int i = 0; i < 5; ++i) bounds.At(i) = m_state.bounds[i];
    m_camera.FitToModel(bounds);
    return;
  }
  if (!g_pAnalysis) return;
  m_camera.FitToModel(g_pAnalysis->ModelBounds());
}
