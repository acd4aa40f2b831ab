// How nodes, outline lines, elements and the glyphs of boundary conditions
// draw themselves into the current draw context.
#include <cmath>

#include "Analysis.h"
#include "BoundaryCondition.h"
#include "ColorScale.h"
#include "DisplaySettings.h"
#include "DrawContext.h"
#include "Element.h"
#include "LineRuns.h"
#include "Node.h"
#include "OutlineLine.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kGrey = 0x7D7D7D;
// Red is the low byte, so full blue and green make cyan.
constexpr int kCyan = 0xFFFF00;

CDrawPoint At(const CMatrix& m) { return {m.At(0), m.At(1), m.At(2)}; }
CDrawPoint At(const CNode* n) { return At(n->m_coordinates); }

// The length that observation spheres and line markers are sized by. Without an analysis object it
// is 0 and they shrink to nothing.
double ModelDiagonal() { return g_pAnalysis ? g_pAnalysis->ModelBounds().At(4) : 0.0; }

void DrawCorners(const CElement& e, CDrawContext& dc, int edgeColour) {
  const CDrawPoint corners[3] = {At(e.Node(0)), At(e.Node(1)), At(e.Node(2))};
  // The scope sets the layer back to Model on return, so what the caller draws next is not thinned
  // out as an element edge.
  CDrawLayerScope layer(dc, DrawLayer::ElementEdges);
  dc.LineWidth(1);
  dc.Colour(edgeColour);
  dc.LineLoop(corners, 3);
}

}  // namespace

void CNode::Draw(const CDisplaySettings& s) const {
  if (!m_visible) return;
  CDrawContext& dc = DrawContext();
  dc.LoadName(m_id);
  dc.Colour(m_selected ? s.m_selectColour : s.m_nodeColour);
  dc.PointSize(s.m_nodeSize);
  dc.Point(At(m_coordinates));
  if (!m_observation) return;
  dc.LineWidth(1);
  dc.PushMatrix();
  dc.Translate(X(), Y(), m_coordinates.At(2));
  // The unit sphere becomes 1% of the model diagonal in radius: with a diagonal of 200 the radius
  // is 2 and the label below sits 3 to the right and 3 up.
  const double scale = 0.01 * ModelDiagonal();
  dc.Scale(scale, scale, scale);
  // A selected node keeps the selection colour set above for its sphere and its name; otherwise
  // both are cyan.
  if (!m_selected) dc.Colour(kCyan);
  dc.WireSphere(1.0, 10, 10);
  dc.PopMatrix();
  // The point's name beside it, clear of the sphere.
  if (m_name.empty()) return;
  const double beside = 1.5 * scale;
  // The matrix is already popped, so this position is in model coordinates and not scaled like the
  // sphere.
  dc.Label({X() + beside, Y() + beside, m_coordinates.At(2)}, DrawFont::Helvetica12, m_name.Str(), nullptr, 0);
}

void COutlineLine::Draw(const CDisplaySettings& s) const {
  if (!m_visible) return;
  CDrawContext& dc = DrawContext();
  dc.LoadName(m_id);
  dc.Colour(m_selected ? s.m_selectColour : s.m_lineColour);
  dc.LineWidth(s.m_lineSize);
  const CDrawPoint ends[2] = {At(m_start), At(m_end)};
  dc.LineLoop(ends, 2);
}

void CElement::Draw(const CDisplaySettings& s) { DrawFilled(s, s.m_elementColour); }

// The selection colour replaces the fill colour given by the caller. It shows in the fill alone:
// with m_paintFill off, a selected element looks like any other, since its edges are white either
// way.
void CElement::DrawFilled(const CDisplaySettings& s, int fillColour) {
  if (!m_visible) return;
  CDrawContext& dc = DrawContext();
  dc.LoadName(m_id);
  if (s.m_paintFill) {
    const CDrawPoint corners[3] = {At(Node(0)), At(Node(1)), At(Node(2))};
    const int colour = m_selected ? s.m_selectColour : fillColour;
    const int colours[3] = {colour, colour, colour};
    dc.Colour(colour);
    dc.Triangle(corners, colours);
  }
  if (s.m_showEdge) DrawCorners(*this, dc, kWhite);
}

void CElement::DrawValueContour(const double values[3], double maximum, double minimum, const CDisplaySettings& s) {
  if (!m_visible) return;
  CDrawContext& dc = DrawContext();
  dc.LoadName(m_id);
  int colours[3];
  // One colour per corner, which the context blends across the triangle. Selection has no effect
  // on a contour.
  for (int c = 0; c < 3; ++c) colours[c] = ValueToColor(values[c], maximum, minimum);
  const CDrawPoint corners[3] = {At(Node(0)), At(Node(1)), At(Node(2))};
  dc.Triangle(corners, colours);
  if (s.m_showEdge) DrawCorners(*this, dc, kGrey);
}

// Kinds below 4 draw the filled triangle, with an arrow on top when m_showVectors is on. Kind 4
// leaves out the fill and draws the arrow in the colour of the speed.
void CElement::DrawContour(double maximum, double minimum, int kind, const CDisplaySettings& s) {
  if (!m_visible) return;
  CDrawContext& dc = DrawContext();
  double values[3] = {0, 0, 0};
  if (kind == 1) {
    for (int c = 0; c < 3; ++c) values[c] = Node(c)->m_values.At(0);
  } else if (kind == 2 || kind == 3 || kind == 4) {
    // Pressure and speed are one value per element, so the three corners are equal and the fill is
    // uniform; potentials in kind 1 differ by node and are blended.
    const double v = FlowResult(kind == 2 ? 0 : 3);
    values[0] = values[1] = values[2] = v;
  }
  const CDrawPoint corners[3] = {At(Node(0)), At(Node(1)), At(Node(2))};
  if (kind < 4) {
    DrawValueContour(values, maximum, minimum, s);
  } else {
    dc.LoadName(m_id);  // the speed arrows alone, without the fill
    if (s.m_showEdge) DrawCorners(*this, dc, kGrey);
  }
  if (s.m_showVectors || kind == 4) {
    const int colourI = ValueToColor(values[0], maximum, minimum);
    const double scale = g_pAnalysis ? g_pAnalysis->m_vectorScale : 0.0;
    CDrawPoint arrow[2];
    // The arrow starts at the centroid, summed up from the zero that CDrawPoint begins with:
    // corners (0, 0), (3, 0) and (0, 3) give (1, 1).
    for (int c = 0; c < 3; ++c) {
      arrow[0].x += corners[c].x / 3.0;
      arrow[0].y += corners[c].y / 3.0;
      arrow[0].z += corners[c].z / 3.0;
    }
    // With a scale of 0.5 and a velocity of (2, 0), a tail at (1, 1) has its tip at (2, 1).
    // Without an analysis object the scale is 0 and the tip falls on the tail.
    arrow[1] = {arrow[0].x + scale * FlowResult(1), arrow[0].y + scale * FlowResult(2), arrow[0].z};
    CDrawLayerScope layer(dc, DrawLayer::ResultArrows);
    dc.LineWidth(1);
    // White stands out against the filled contour; in kind 4 there is no fill, so the arrow itself
    // carries the speed colour.
    dc.Colour(kind == 4 ? colourI : kWhite);
    dc.Arrow(arrow[0], arrow[1]);
  }
}

// ---- Boundary-condition glyphs ----

int CBoundaryCondition::GlyphColour(const CDisplaySettings& s) const {
  return m_selected ? s.m_selectColour : s.m_bcColour;
}

void CBoundaryCondition::DrawBCText(const CDisplaySettings& s, const CMatrix& position, const std::string& text) const {
  if (!s.m_showBCText) return;
  CDrawContext& dc = DrawContext();
  dc.Colour(GlyphColour(s));
  dc.LoadName(m_id);
  dc.PushMatrix();
  // m_bcOffset moves the label along z, off the plane of the mesh. The translations put the local
  // origin at the label, which is why Label gets (0, 0, 0).
  dc.Translate(0, 0, s.m_bcOffset);
  dc.Translate(position.At(0), position.At(1), position.At(2));
  dc.Label({0, 0, 0}, DrawFont::Helvetica18, text, nullptr, 0);
  dc.PopMatrix();
}

void CBoundaryCondition::DrawRunLabels(const CDisplaySettings& s, const std::string& text) const {
  if (!s.m_showBCText || !g_pAnalysis) return;
  const CAnalysis& a = *g_pAnalysis;
  CDrawContext& dc = DrawContext();
  std::vector<CDrawPoint> run;
  // One label for each run of lines that carry this condition, not one for each line.
  for (const CLineRun& r : CarryingLineRuns(a, m_id)) {
    double middle[3];
    RunMiddle(a, r, middle);
    // The run's points relative to the label, where it is drawn from.
    run.clear();
    auto add = [&](const CMatrix& p) {
      run.push_back({p.At(0) - middle[0], p.At(1) - middle[1], p.At(2) - middle[2]});
    };
    // The start of the first line and then the end of each line: three lines give four points.
    // This relies on r.lines being in order, with each line starting where the one before it ends.
    // With the middle at (5, 0, 0), a single line from (2, 0, 0) to (8, 0, 0) gives (-3, 0, 0) and
    // (3, 0, 0).
    add(a.Line(r.lines.front()).m_start);
    for (int i : r.lines) add(a.Line(i).m_end);
    dc.Colour(GlyphColour(s));
    dc.LoadName(m_id);
    dc.PushMatrix();
    dc.Translate(0, 0, s.m_bcOffset);
    dc.Translate(middle[0], middle[1], middle[2]);
    dc.Label({0, 0, 0}, DrawFont::Helvetica18, text, run.data(), static_cast<int>(run.size()));
    dc.PopMatrix();
  }
}

void CBoundaryCondition::DrawPointMarker(const CDisplaySettings& s, const CMatrix& position) const {
  CDrawContext& dc = DrawContext();
  dc.Colour(GlyphColour(s));
  dc.LoadName(m_id);
  dc.PushMatrix();
  // Only the offset goes into the matrix; the point itself is passed in model coordinates.
  dc.Translate(0, 0, s.m_bcOffset);
  dc.PointSize(10);
  dc.Point(At(position));
  dc.PopMatrix();
}

// Draws an arrow of length 1 along +x with its tip at the origin. It sets no colour and no
// position, so the caller must set the colour and the transformation first.
void CBoundaryCondition::DrawArrow(bool solid) const {
  CDrawContext& dc = DrawContext();
  dc.LineWidth(1);
  dc.LoadName(m_id);
  // The cone stands on +z; turned onto +x from x = -1/6 its apex is the origin.
  dc.PushMatrix();
  dc.Translate(-1.0 / 6.0, 0, 0);
  dc.Rotate(90, 0, 1, 0);
  dc.Cone(1.0 / 12.0, 1.0 / 6.0, 6, 1, solid);
  dc.PopMatrix();
  // The shaft starts at the base of the cone and ends at x = -1, so it does not run through the
  // head.
  const CDrawPoint shaft[2] = {{-1.0 / 6.0, 0, 0}, {-1.0, 0, 0}};
  dc.LineLoop(shaft, 2);
}

void CBoundaryCondition::DrawLineMarker(const COutlineLine& line, const CDisplaySettings& s) const {
  CDrawContext& dc = DrawContext();
  dc.Colour(GlyphColour(s));
  const double radius = 0.005 * ModelDiagonal();
  const double length = line.Length();
  // The tube points along -y once it is moved to the origin, so 90 degrees are added to the
  // direction of the line. For a line from (0, 0) to (4, 0) the angle is 90, which turns -y onto
  // +x.
  const double angle =
      std::atan2(line.m_end.At(1) - line.m_start.At(1), line.m_end.At(0) - line.m_start.At(0)) * 57.29579143313326 +
      90.0;
  dc.LoadName(m_id);
  dc.LineWidth(1);
  dc.PushMatrix();
  dc.Translate(0, 0, s.m_bcOffset);
  dc.Translate(line.m_start.At(0), line.m_start.At(1), line.m_start.At(2));
  dc.Rotate(angle, 0, 0, 1);
  // Tube begins at (0, 1, 0); this brings its beginning to the origin, and so to the start of the
  // line. It must come after Rotate, so that the shift is made along the tube's own axis.
  dc.Translate(0, -1, 0);
  dc.Tube(radius, length);
  dc.PopMatrix();
}

void CBoundaryCondition::DrawOnCarryingLines(const CDisplaySettings& s, const std::string& label) const {
  if (!g_pAnalysis) return;
  for (int i = 0; i < g_pAnalysis->LineCount(); ++i) {
    const COutlineLine& line = g_pAnalysis->Line(i);
    if (line.m_bcId != m_id) continue;
    DrawLineMarker(line, s);
  }
  // Called once after the loop, as it goes through the runs itself. The markers above are drawn
  // even when m_showBCText is off; the labels are not.
  DrawRunLabels(s, label);
}
