// How the structural mode draws its conditions and results: supports as a
// pyramid on two cubes, forces and forced displacements as arrows, and the
// results on the deformed mesh.
#include <cmath>

#include "AnalysisStructure.h"
#include "ColorScale.h"
#include "DisplaySettings.h"
#include "DrawContext.h"
#include "Format.h"

namespace {

constexpr int kGrey = 0x7D7D7D;
constexpr double kDegreesPerRadian = 57.29579143313326;

// Glyph sizes follow the model diagonal.
double ModelDiagonal() { return g_pAnalysis ? g_pAnalysis->ModelBounds().At(4) : 0.0; }

CDrawPoint At(const CMatrix& m) { return {m.At(0), m.At(1), m.At(2)}; }

// An arrow of length 0.2 D ending at the position and pointing along
// (vx, vy); a solid head for a displacement, a wire one for a force.
void DrawArrowGlyph(const CBoundaryCondition& bc, const CDisplaySettings& s, const CMatrix& at, double diagonal,
                    double vx, double vy, bool solid) {
  CDrawContext& dc = DrawContext();
  dc.PushMatrix();
  dc.Colour(bc.GlyphColour(s));
  dc.Translate(0, 0, s.m_bcOffset);
  dc.Translate(at.At(0), at.At(1), at.At(2));
  dc.Rotate(std::atan2(vy, vx) * kDegreesPerRadian, 0, 0, 1);
  const double size = 0.2 * diagonal;
  dc.Scale(size, size, size);
  bc.DrawArrow(solid);
  dc.PopMatrix();
}

// A wire pyramid with its apex at the position over two cubes, the left one
// solid when x is held and the right one when y is held; 0.05 D high each.
void DrawSupportGlyph(const CBCConstraint& bc, const CDisplaySettings& s, const CMatrix& at, double diagonal) {
  CDrawContext& dc = DrawContext();
  dc.Colour(bc.GlyphColour(s));
  dc.LineWidth(1);
  dc.PushMatrix();
  dc.Translate(0, 0, s.m_bcOffset);
  dc.Translate(at.At(0), at.At(1), at.At(2));
  const double size = 0.05 * diagonal;
  dc.Scale(size, size, size);
  const double cubeX[2] = {-0.25, 0.25};
  const bool held[2] = {bc.m_flag1 == 1, bc.m_flag2 == 1};
  for (int i = 0; i < 2; ++i) {
    dc.PushMatrix();
    dc.Translate(cubeX[i], -0.75, 0);
    dc.Cube(0.5, held[i]);
    dc.PopMatrix();
  }
  // The cone stands on +z; laid onto -y and turned by 45 degrees its four
  // slices make a pyramid with its apex at the origin and its base 0.5 below.
  dc.PushMatrix();
  dc.Scale(1, 1, 0.5);
  dc.Translate(0, -0.5, 0);
  dc.Rotate(45, 0, 1, 0);
  dc.Rotate(90, -1, 0, 0);
  dc.Cone(0.7, 0.5, 4, 1, false);
  dc.PopMatrix();
  dc.PopMatrix();
}

std::string ValueLabel(const char* format, const CBoundaryCondition& bc) {
  return Format(format, bc.m_values.At(0), bc.m_values.At(1));
}

}  // namespace

void CBCLoad::Draw(const CDisplaySettings& s) {
  if (!g_pAnalysis) return;
  DrawContext().LoadName(m_id);
  const double diagonal = ModelDiagonal();
  const double fx = m_values.At(0), fy = m_values.At(1);
  const std::string label = ValueLabel("   F=(%g,%g)", *this);
  for (int i = 0; i < g_pAnalysis->LineCount(); ++i) {
    const COutlineLine& line = g_pAnalysis->Line(i);
    if (line.m_bcId != m_id) continue;
    const CMatrix middle = line.Midpoint();
    DrawArrowGlyph(*this, s, middle, diagonal, fx, fy, false);
    DrawLineMarker(line, s);
  }
  DrawRunLabels(s, label);
  for (int i = 0; i < g_pAnalysis->NodeCount(); ++i) {
    const CNode& node = g_pAnalysis->Node(i);
    if (node.m_bcId != m_id) continue;
    DrawBCText(s, node.m_coordinates, label);
    DrawArrowGlyph(*this, s, node.m_coordinates, diagonal, fx, fy, false);
    DrawPointMarker(s, node.m_coordinates);
  }
}

void CBCConstraint::Draw(const CDisplaySettings& s) {
  if (!g_pAnalysis) return;
  DrawContext().LoadName(m_id);
  const double diagonal = ModelDiagonal();
  const bool forced = IsForcedDisplacement();
  const double ux = m_values.At(0), uy = m_values.At(1);
  const std::string label = ValueLabel("   X=(%g,%g)", *this);
  for (int i = 0; i < g_pAnalysis->LineCount(); ++i) {
    const COutlineLine& line = g_pAnalysis->Line(i);
    if (line.m_bcId != m_id) continue;
    DrawLineMarker(line, s);
    const CMatrix middle = line.Midpoint();
    if (forced)
      DrawArrowGlyph(*this, s, middle, diagonal, ux, uy, true);
    else
      DrawSupportGlyph(*this, s, middle, diagonal);
  }
  if (forced) DrawRunLabels(s, label);
  for (int i = 0; i < g_pAnalysis->NodeCount(); ++i) {
    const CNode& node = g_pAnalysis->Node(i);
    if (node.m_bcId != m_id) continue;
    if (forced) {
      DrawBCText(s, node.m_coordinates, label);
      DrawPointMarker(s, node.m_coordinates);
      DrawArrowGlyph(*this, s, node.m_coordinates, diagonal, ux, uy, true);
    } else {
      DrawSupportGlyph(*this, s, node.m_coordinates, diagonal);
    }
  }
}

void CAnalysisStructure::DrawConditions(const CDisplaySettings& settings) {
  for (auto& bc : m_constraints) bc.Draw(settings);
  for (auto& bc : m_loads) bc.Draw(settings);
}

void CAnalysisStructure::DrawLegendTitle(int kind) {
  static const char* const kTitles[] = {"ABSOLUTE DISPLACEMENT", "STRESS-X", "STRESS-Y", "STRESS-XY",
                                        "MAX PRINCIPAL STRESS", "MIN PRINCIPAL STRESS", "STRESS-VON MISES"};
  DrawRangeLegend(kind >= 1 && kind <= 7 ? kTitles[kind - 1] : "---");
}

void CAnalysisStructure::DrawResult(int kind) {
  const CDisplaySettings settings = m_displaySettings;
  for (int i = 0; i < ElementCount(); ++i)
    StructuralElement(i).DrawDeformed(m_resultMax, m_resultMin, kind, settings, m_vectorScale);
}

// No matrix is pushed around an element: nothing in it transforms, and a
// push would end the batch of triangles that a large model is drawn in.
void CElementStructure::DrawDeformed(double maximum, double minimum, int kind, const CDisplaySettings& s,
                                     double scale) {
  if (!m_visible) return;
  CDrawContext& dc = DrawContext();
  dc.LoadName(m_id);
  double values[3] = {0, 0, 0};
  if (kind == 1) {
    for (int c = 0; c < 3; ++c) values[c] = DisplacementMagnitude(*Node(c));
  } else if (kind > 1) {
    values[0] = values[1] = values[2] = StressComponent(kind - 2);
  }
  int colours[3];
  CDrawPoint undeformed[3], deformed[3];
  for (int c = 0; c < 3; ++c) {
    colours[c] = ValueToColor(values[c], maximum, minimum);
    const CNode& n = *Node(c);
    undeformed[c] = At(n.m_coordinates);
    deformed[c] = {undeformed[c].x + scale * n.m_values.At(0), undeformed[c].y + scale * n.m_values.At(1),
                   undeformed[c].z + scale * n.m_values.At(2)};
  }
  dc.Triangle(deformed, colours);
  if (s.m_showEdge) {
    dc.LineWidth(1);
    dc.Colour(kGrey);
    dc.LineLoop(deformed, 3);
  }
  if (s.m_showUndeformed) {
    // The undeformed mesh is as dense as the element edges, and thinned
    // with them where it would hide the result.
    CDrawLayerScope edges(dc, DrawLayer::ElementEdges);
    dc.LineWidth(1);
    dc.Colour(s.m_undeformedColour);
    dc.LineLoop(undeformed, 3);
  }
}
