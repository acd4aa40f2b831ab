/*
 * Keeps a drawn scene as groups of like primitives and as single items, so that it can be drawn
 * and picked again without running the drawing code. The recorder appends to the groups, and
 * Finish then sorts each group into the tiles of a grid over x and y and measures how densely the
 * tiles are filled. Plan turns a view into a step per group and tile and a state per item, which
 * Replay and Pick both follow, so that what is picked is what was shown. Plans index groups, tiles
 * and items by position: make them after Finish and drop them when the recording is filled again.
 */
#include "SceneRecording.h"

#include "TextBitmaps.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

namespace {

// About this many primitives per tile: small enough that a zoomed view
// draws little beyond the window, large enough that a frame makes few calls.
constexpr double kPrimitivesPerTile = 4000;
// At most 64 * 64 = 4096 tiles. The limit is reached at about 16 million primitives; beyond that
// the tiles get fuller instead of more numerous.
constexpr int kMaxTilesPerSide = 64;
// Thinned arrows lie this many times the minimum spacing apart.
constexpr double kArrowSpacingFactor = 2;
// Thinned points lie this many times their size apart.
constexpr double kPointSpacingFactor = 2;

GLenum GLMode(CSceneRecording::Kind kind) {
  switch (kind) {
    case CSceneRecording::Kind::Triangles: return GL_TRIANGLES;
    case CSceneRecording::Kind::TriangleEdges:
    case CSceneRecording::Kind::Lines:
    case CSceneRecording::Kind::Arrows: return GL_LINES;
    default: return GL_POINTS;
  }
}

// The bytes are laid out in memory as red, green, blue, alpha whatever the machine's byte order,
// so the packed word can be passed by address to glColor4ubv and compares equal to the bytes of a
// CVertex colour.
uint32_t PackColour(int c) {
  const uint8_t rgba[4] = {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                           static_cast<uint8_t>((c >> 16) & 0xFF), 255};
  uint32_t packed;
  std::memcpy(&packed, rgba, 4);
  return packed;
}

// The low byte of c is red: 0xFF8000 gives red 0, green 128, blue 255. Alpha is fixed at 255.
CSceneRecording::CVertex VertexAt(double x, double y, double z, int c) {
  return {static_cast<float>(x),
          static_cast<float>(y),
          static_cast<float>(z),
          {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF), static_cast<uint8_t>((c >> 16) & 0xFF),
           255}};
}

unsigned Outcode(const CMat4& mvp, float x, float y, float z) { return mvp.ClipOutcode(x, y, z); }

// True only if all eight corners lie beyond one and the same clip plane. A box outside near a
// corner of the view may still count as visible, which costs some drawing but loses nothing.
bool BoxOutside(const CMat4& mvp, const CSceneRecording::CTile& t) {
  if (t.lo[0] > t.hi[0]) return true;  // an empty tile
  unsigned all = 0x3F;
  // The bits of i choose the corner: i = 5 (binary 101) takes the high x, the low y and the high
  // z. The loop ends as soon as no plane is shared by the corners seen so far.
  for (int i = 0; i < 8 && all; ++i)
    all &= Outcode(mvp, i & 1 ? t.hi[0] : t.lo[0], i & 2 ? t.hi[1] : t.lo[1], i & 4 ? t.hi[2] : t.lo[2]);
  return all != 0;
}

// Window position of a point; false behind the eye.
bool ToWindow(const CMat4& mvp, const int viewport[4], double x, double y, double z, double& wx, double& wy) {
  double c[4];
  mvp.Apply(x, y, z, c);
  // The division by w below needs a point in front of the eye; callers must not use wx and wy
  // after false.
  if (c[3] <= 1e-12) return false;
  // Clip coordinates from -1 to 1 become pixels from the viewport's own corner; its offset is not
  // added. With a width of 800, x / w = 0.5 gives (0.5 + 1) / 2 * 800 = 600.
  wx = (c[0] / c[3] + 1) / 2 * viewport[2];
  wy = (c[1] / c[3] + 1) / 2 * viewport[3];
  return true;
}

}  // namespace

// The groups stay in the list with their kind, size and layer, so later code must expect groups
// with no primitives.
void CSceneRecording::Clear() {
  // The groups keep their memory: the same model recorded again fills them
  // without growing.
  for (CGroup& g : m_groups) {
    g.vertices.clear();
    g.names.clear();
    g.triangles.clear();
    g.colours.clear();
    g.tileStart.clear();
    g.spacing.clear();
  }
  m_items.clear();
  m_tiles.clear();
  m_tilesX = m_tilesY = 1;
  m_lastGroup = -1;
}

// An arrow counts as one primitive, although it is drawn as four segments.
size_t CSceneRecording::PrimitiveCount() const {
  size_t n = m_items.size();
  for (const CGroup& g : m_groups) n += g.Count();
  return n;
}

// Finds the group with exactly this kind, size and layer, or appends one. The group used last is
// tried first, which spares the search while consecutive primitives share these three. Use the
// reference before the next call, since that call may append to m_groups.
CSceneRecording::CGroup& CSceneRecording::Group(Kind kind, float size, DrawLayer layer) {
  if (m_lastGroup >= 0) {
    CGroup& g = m_groups[m_lastGroup];
    if (g.kind == kind && g.size == size && g.layer == layer) return g;
  }
  for (size_t i = 0; i < m_groups.size(); ++i) {
    CGroup& g = m_groups[i];
    if (g.kind == kind && g.size == size && g.layer == layer) {
      m_lastGroup = static_cast<int>(i);
      return g;
    }
  }
  CGroup group;
  group.kind = kind;
  group.size = size;
  group.layer = layer;
  m_groups.push_back(std::move(group));
  m_lastGroup = static_cast<int>(m_groups.size()) - 1;
  return m_groups.back();
}

// A point on the upper border would fall one past the last tile, so the index is clamped: from 0
// with cells of 2.5 and four tiles, x = 10 gives 4, which becomes 3. Tiles are numbered row by
// row: column 2 of row 1 is 1 * 4 + 2 = 6.
int CSceneRecording::TileOf(float x, float y) const {
  const int i = std::clamp(static_cast<int>((x - m_lo[0]) / m_cell[0]), 0, m_tilesX - 1);
  const int j = std::clamp(static_cast<int>((y - m_lo[1]) / m_cell[1]), 0, m_tilesY - 1);
  return j * m_tilesX + i;
}

// A counting sort by tile. Afterwards the primitives of tile t are those from tileStart[t] up to,
// but not including, tileStart[t + 1]. If moved is given, it receives the new index of each old
// one, for those who refer to primitives by index.
void CSceneRecording::SortGroup(CGroup& g, const std::vector<uint32_t>& tileOf, std::vector<uint32_t>* moved) {
  const size_t n = g.Count(), tiles = m_tiles.size();
  const int per = g.PerPrimitive();
  g.tileStart.assign(tiles + 1, 0);
  // Counts go one place up so that the sums turn them into starts. For tileOf {1, 0, 1} and two
  // tiles, tileStart becomes {0, 1, 2} and then {0, 1, 3}; the primitives go to places 1, 0 and 2.
  for (size_t i = 0; i < n; ++i) ++g.tileStart[tileOf[i] + 1];
  for (size_t t = 0; t < tiles; ++t) g.tileStart[t + 1] += g.tileStart[t];
  // Within a tile the primitives keep their drawing order.
  std::vector<uint32_t> next(g.tileStart.begin(), g.tileStart.end() - 1);
  if (moved) moved->resize(n);
  m_scratch.resize(g.vertices.size());
  std::vector<int> names(n);
  std::vector<uint32_t> triangles(g.triangles.size()), colours(g.colours.size());
  for (size_t i = 0; i < n; ++i) {
    const uint32_t to = next[tileOf[i]]++;
    if (moved) (*moved)[i] = to;
    names[to] = g.names[i];
    // Triangle edges have no vertices of their own, so per is 0 for them and only their names,
    // triangle indices and colours move.
    if (per) std::copy_n(&g.vertices[i * per], per, &m_scratch[static_cast<size_t>(to) * per]);
    if (!triangles.empty()) triangles[to] = g.triangles[i], colours[to] = g.colours[i];
  }
  // The swap leaves the old vertex memory in m_scratch, where the next group sorted can use it
  // again.
  if (per) g.vertices.swap(m_scratch);
  g.names.swap(names);
  g.triangles.swap(triangles);
  g.colours.swap(colours);
}

// These are the keys under which the recorder's Triangle stores model triangles. Null when none
// were recorded; the pointer must be fetched again after m_groups is sorted or grows.
const CSceneRecording::CGroup* CSceneRecording::FillGroup() const {
  for (const CGroup& g : m_groups)
    if (g.kind == Kind::Triangles && g.size == 0 && g.layer == DrawLayer::Model) return &g;
  return nullptr;
}

// Brings a recording from drawing order into the form that Plan, Replay and Pick read: groups
// sorted, grid laid, primitives binned, spacing measured. Each step uses the result of the one
// before it.
void CSceneRecording::Finish() {
  // Drawn in this order: triangles, then lines, then points, each by size.
  std::stable_sort(m_groups.begin(), m_groups.end(), [](const CGroup& a, const CGroup& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.size != b.size) return a.size < b.size;
    return a.layer < b.layer;
  });
  // The sort has moved the groups, so the remembered index may now name a different one.
  m_lastGroup = -1;
  float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  size_t primitives = 0;
  for (const CGroup& g : m_groups) {
    primitives += g.Count();
    // Triangle edges add nothing here, and need not: the triangles they refer to are in the fill
    // group.
    for (const CVertex& v : g.vertices) {
      lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
      lo[1] = std::min(lo[1], v.y), hi[1] = std::max(hi[1], v.y);
    }
  }
  // The side is the square root of the number of tiles wanted: 100000 primitives / 4000 = 25
  // tiles, so 5 per side. Small scenes get a single tile. Items are not counted, as they are not
  // put into tiles.
  const int side = primitives == 0 ? 1
                                   : std::clamp(static_cast<int>(std::lround(std::sqrt(primitives / kPrimitivesPerTile))),
                                                1, kMaxTilesPerSide);
  m_tilesX = m_tilesY = side;
  for (int a = 0; a < 2; ++a) {
    m_lo[a] = primitives ? lo[a] : 0;
    const float extent = primitives ? hi[a] - lo[a] : 0;
    // If the scene has no extent along an axis, a cell of 1 keeps TileOf from dividing by zero,
    // and the whole scene falls into the first row or column.
    m_cell[a] = extent > 0 ? extent / side : 1;
  }
  m_tiles.assign(static_cast<size_t>(side) * side, CTile{});
  // The bounds start inverted so that the first vertex sets both. A tile that receives nothing
  // keeps lo above hi, which BoxOutside reads as empty.
  for (CTile& t : m_tiles)
    for (int a = 0; a < 3; ++a) t.lo[a] = std::numeric_limits<float>::max(), t.hi[a] = std::numeric_limits<float>::lowest();

  // The fill first: the outlines follow their triangles.
  std::vector<uint32_t> tileOf, movedTriangles;
  const CGroup* fill = FillGroup();
  std::vector<CGroup*> order;
  // The cast is allowed because the group belongs to this object, which is not const here;
  // FillGroup is const only to serve the drawing methods too.
  if (fill) order.push_back(const_cast<CGroup*>(fill));
  for (CGroup& g : m_groups)
    if (&g != fill) order.push_back(&g);
  for (CGroup* group : order) {
    CGroup& g = *group;
    const int per = g.PerPrimitive();
    tileOf.resize(g.Count());
    if (g.kind == Kind::TriangleEdges) {
      for (size_t i = 0; i < g.Count(); ++i) {
        // The recorder stored the triangle's index in drawing order. The fill has been sorted by
        // now, so the index is translated to the triangle's new place; without this the outline
        // would be drawn around another triangle.
        g.triangles[i] = movedTriangles[g.triangles[i]];
        // The first corner also decided the tile of the triangle itself, so an outline shares its
        // triangle's tile and the tile's box already encloses it.
        const CVertex& v = fill->vertices[3 * static_cast<size_t>(g.triangles[i])];
        tileOf[i] = static_cast<uint32_t>(TileOf(v.x, v.y));
      }
      SortGroup(g, tileOf, nullptr);
      continue;
    }
    for (size_t i = 0; i < g.Count(); ++i) {
      const CVertex* v = &g.vertices[i * per];
      // The first vertex alone decides the tile, but the box grows by all vertices. Boxes may
      // therefore reach over their neighbours, and visibility has to be tested on the box, not on
      // the grid cell.
      tileOf[i] = static_cast<uint32_t>(TileOf(v->x, v->y));
      CTile& t = m_tiles[tileOf[i]];
      for (int k = 0; k < per; ++k) {
        const float p[3] = {v[k].x, v[k].y, v[k].z};
        for (int a = 0; a < 3; ++a) t.lo[a] = std::min(t.lo[a], p[a]), t.hi[a] = std::max(t.hi[a], p[a]);
      }
    }
    SortGroup(g, tileOf, &g == fill ? &movedTriangles : nullptr);
  }

  // How far apart the primitives of the dense layers lie in each tile:
  // element edges about their mean length, arrows (one per element) about
  // the side of the square each one has to itself.
  for (CGroup& g : m_groups) {
    // These groups are drawn whole wherever they are visible, so they keep an empty spacing, which
    // Plan checks for.
    if (g.layer == DrawLayer::Model && g.kind != Kind::Points) continue;
    g.spacing.assign(m_tiles.size(), 0);
    for (size_t t = 0; t < m_tiles.size(); ++t) {
      const uint32_t begin = g.tileStart[t], end = g.tileStart[t + 1];
      if (begin == end) continue;
      if (g.kind == Kind::TriangleEdges) {
        double length = 0;
        for (uint32_t i = begin; i < end; ++i) {
          const CVertex* v = &fill->vertices[3 * static_cast<size_t>(g.triangles[i])];
          for (int k = 0; k < 3; ++k) length += std::hypot(v[(k + 1) % 3].x - v[k].x, v[(k + 1) % 3].y - v[k].y);
        }
        // The mean over three edges per triangle, in model units and measured in x and y only.
        g.spacing[t] = static_cast<float>(length / (3.0 * (end - begin)));
      } else if (g.layer == DrawLayer::ElementEdges && g.kind == Kind::Lines) {
        double length = 0;
        for (uint32_t i = begin; i < end; ++i) {
          const CVertex& a = g.vertices[2 * i];
          const CVertex& b = g.vertices[2 * i + 1];
          length += std::hypot(b.x - a.x, b.y - a.y);
        }
        g.spacing[t] = static_cast<float>(length / (end - begin));
      } else {
        const CTile& tile = m_tiles[t];
        const double area = std::max(0.0f, tile.hi[0] - tile.lo[0]) * std::max(0.0f, tile.hi[1] - tile.lo[1]);
        // The side of the square each primitive would have if the box were shared evenly: 100
        // arrows in a box of 20 by 5 give sqrt(100 / 100) = 1. Primitives on one straight line
        // along an axis can give an area, and so a spacing, of 0.
        g.spacing[t] = static_cast<float>(std::sqrt(area / (end - begin)));
      }
    }
  }
}

// Decides for one view how much of each group to draw. The step of a tile is 0 to leave it out, 1
// to draw it whole and n to draw one primitive in n. It compares the spacing Finish measured,
// turned into pixels, with minSpacing; nothing in the recording changes.
CSceneRecording::CPlan CSceneRecording::Plan(const CMat4& mvp, const int viewport[4], double minSpacing) const {
  CPlan plan;
  const size_t tiles = m_tiles.size();
  plan.tileVisible.assign(tiles, 0);
  std::vector<double> pixelsPerUnit(tiles, 0);
  for (size_t t = 0; t < tiles; ++t) {
    const CTile& tile = m_tiles[t];
    if (BoxOutside(mvp, tile)) continue;
    plan.tileVisible[t] = 1;
    const double c[3] = {(tile.lo[0] + tile.hi[0]) / 2.0, (tile.lo[1] + tile.hi[1]) / 2.0,
                         (tile.lo[2] + tile.hi[2]) / 2.0};
    // The scale is measured by moving the centre of the box a quarter of a cell, which keeps the
    // probe near the tile under perspective. The lower bound keeps d from being zero.
    const double d = std::max<double>({m_cell[0], m_cell[1], 1e-9}) / 4;
    double x0, y0, x1, y1, x2, y2;
    if (!ToWindow(mvp, viewport, c[0], c[1], c[2], x0, y0) || !ToWindow(mvp, viewport, c[0] + d, c[1], c[2], x1, y1) ||
        !ToWindow(mvp, viewport, c[0], c[1] + d, c[2], x2, y2)) {
      // Too close to or behind the eye to measure: the scale counts as infinite, so that a
      // positive spacing is never thinned there.
      pixelsPerUnit[t] = std::numeric_limits<double>::infinity();
      continue;
    }
    // The larger of the two directions counts, so a view tilted along one axis does not thin by
    // its shortened side. With d = 2, moves of 30 and 10 pixels give 15 pixels per unit.
    pixelsPerUnit[t] = std::max(std::hypot(x1 - x0, y1 - y0), std::hypot(x2 - x0, y2 - y0)) / d;
  }
  plan.step.resize(m_groups.size());
  for (size_t k = 0; k < m_groups.size(); ++k) {
    const CGroup& g = m_groups[k];
    std::vector<uint32_t>& step = plan.step[k];
    step.assign(tiles, 0);
    for (size_t t = 0; t < tiles; ++t) {
      if (!plan.tileVisible[t]) continue;
      const double apart = g.spacing.empty() ? 0 : g.spacing[t] * pixelsPerUnit[t];
      if (g.kind == Kind::Points && g.layer == DrawLayer::Model) {
        // Nodes are thinned until they lie at least twice their size (and
        // the minimum spacing) apart: they then cover at most a quarter of
        // the model, whose elements and outline show between them.
        const double keep = std::max(minSpacing, kPointSpacingFactor * g.size);
        // Spacing grows with the square root of the step, hence the square: points 2 pixels apart
        // that should be 8 apart need (8 / 2)^2 = 16, so one in sixteen is drawn. Where the
        // spacing is unknown or zero, all are drawn.
        step[t] = apart > 0 && apart < keep ? static_cast<uint32_t>(std::ceil(std::pow(keep / apart, 2))) : 1;
        continue;
      }
      if (g.layer == DrawLayer::Model) {
        step[t] = 1;
        continue;
      }
      if (g.layer == DrawLayer::ElementEdges) {
        // Edges are drawn whole or not at all; ReplayOutlines relies on this and only asks whether
        // the step is 0.
        step[t] = apart >= minSpacing ? 1 : 0;
      } else if (apart > 0) {
        // Arrows have a length of their own: they keep a few times the
        // spacing of edges, so that the contour shows between them.
        const double arrowSpacing = kArrowSpacingFactor * minSpacing;
        // For a minSpacing of 5 the arrows want 10 pixels: at 4 pixels apart, (10 / 4)^2 = 6.25 is
        // rounded up and one arrow in seven is drawn.
        step[t] = apart >= arrowSpacing ? 1 : static_cast<uint32_t>(std::ceil(std::pow(arrowSpacing / apart, 2)));
      }
    }
  }
  PlanItems(plan, mvp, viewport, minSpacing);
  return plan;
}

// Fills the plan's entries for the items. Cones, spheres and cubes stay shown, plain texts are
// thinned one by one in recording order, and labels are gathered first because their places depend
// on one another.
void CSceneRecording::PlanItems(CPlan& plan, const CMat4& mvp, const int viewport[4], double minSpacing) const {
  plan.itemShown.assign(m_items.size(), 1);
  plan.itemMoved.assign(m_items.size(), 0);
  plan.itemAt.assign(m_items.size(), CDrawPoint{});
  // Other texts: one of the same text per square of minSpacing pixels; none
  // whose place lies outside the window (GL would not draw it either).
  std::unordered_set<std::string> taken;
  const double cell = std::max(minSpacing, 1.0);
  std::vector<CLabel> labels;
  std::vector<size_t> labelItems;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const CItem& item = m_items[i];
    if (item.type != CItem::Type::Text) continue;
    if (item.label) {
      // The label points into the item's run and text instead of copying them, so m_items must not
      // change before PlaceLabels has returned. labelItems keeps the way back from a label to its
      // item.
      labels.push_back({item.matrix, item.at, item.run.data(), static_cast<int>(item.run.size()), item.font, &item.text});
      labelItems.push_back(i);
      continue;
    }
    double p[4];
    item.matrix.Apply(item.at.x, item.at.y, item.at.z, p);
    if (Outcode(mvp, static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]))) {
      plan.itemShown[i] = 0;
      continue;
    }
    double wx = 0, wy = 0;
    ToWindow(mvp, viewport, p[0], p[1], p[2], wx, wy);
    // With cells of 20 pixels, the text "7" at (205, 41) gets the key "10,2,7". The first text
    // recorded in a square keeps it. Equal texts on either side of a square's border are both
    // shown, even if they lie close together.
    const std::string key = std::to_string(std::lround(wx / cell)) + "," + std::to_string(std::lround(wy / cell)) +
                            "," + item.text;
    if (!taken.insert(key).second) plan.itemShown[i] = 0;
  }
  if (labels.empty()) return;
  plan.labels = PlaceLabels(labels, mvp, viewport);
  for (size_t k = 0; k < labels.size(); ++k) {
    const size_t i = labelItems[k];
    plan.itemShown[i] = plan.labels[k].shown;
    plan.itemMoved[i] = plan.labels[k].moved;
    plan.itemAt[i] = plan.labels[k].at;
  }
}

bool CSceneRecording::HasLabels() const {
  return std::any_of(m_items.begin(), m_items.end(), [](const CItem& item) { return item.label; });
}

// Gives the labels of this recording the places that the same labels have in another plan, so that
// both are drawn at the same spot. A label is the same if name, text, run length and matrix agree;
// the first match counts. Labels without a match keep the place already in plan. Each plan must
// belong to its own recording, since entries are found by item index.
void CSceneRecording::AdoptLabels(CPlan& plan, const CSceneRecording& base, const CPlan& basePlan) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    const CItem& item = m_items[i];
    if (!item.label) continue;
    for (size_t j = 0; j < base.m_items.size(); ++j) {
      const CItem& b = base.m_items[j];
      if (!b.label || b.name != item.name || b.text != item.text || b.run.size() != item.run.size() ||
          std::memcmp(b.matrix.m, item.matrix.m, sizeof(b.matrix.m)) != 0)
        continue;
      plan.itemShown[i] = basePlan.itemShown[j];
      plan.itemMoved[i] = basePlan.itemMoved[j];
      plan.itemAt[i] = basePlan.itemAt[j];
      break;
    }
  }
}

void CSceneRecording::DrawItem(const CPlan& plan, size_t i, const CMat4& modelView) const {
  const CItem& item = m_items[i];
  const bool moved = plan.itemMoved[i] != 0;
  // A moved label's place is already in the pass's coordinates; applying the item's own matrix as
  // well would transform it twice.
  glLoadMatrixd(moved ? modelView.m : (modelView * item.matrix).m);
  // The colour has to be set before glRasterPos3d, which takes it over for the bitmaps that
  // follow.
  glColor3ub(item.colour & 0xFF, (item.colour >> 8) & 0xFF, (item.colour >> 16) & 0xFF);
  glPointSize(item.pointSize);
  glLineWidth(item.lineWidth);
  switch (item.type) {
    case CItem::Type::Text: {
      void* font = item.font == DrawFont::Helvetica18 ? GLUT_BITMAP_HELVETICA_18 : GLUT_BITMAP_HELVETICA_12;
      // A condition's label lies over what is drawn at its depth (nodes,
      // lines): placed apart from the others, it is meant to be read.
      glPushAttrib(item.label ? GL_CURRENT_BIT | GL_ENABLE_BIT : GL_CURRENT_BIT);
      // The enable bits pushed above bring the depth test back at glPopAttrib, so the next item is
      // tested against depth as before.
      if (item.label) glDisable(GL_DEPTH_TEST);
      const CDrawPoint& at = moved ? plan.itemAt[i] : item.at;
      glRasterPos3d(at.x, at.y, at.z);
      const CTextBitmap* bitmap =
          NeedsTextBitmap(item.text) ? TextBitmap(item.text, TextPixelSize(item.font)) : nullptr;
      if (bitmap) {
        // The rows of the bitmap are packed to whole bytes, while GL expects rows padded to four;
        // its default of 4 is set again afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The origin lies below rows up, so that the parts under the base line are drawn beneath
        // the raster position.
        glBitmap(bitmap->width, bitmap->height, 0, static_cast<float>(bitmap->below), static_cast<float>(bitmap->width),
                 0, bitmap->rows.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      } else {
        // Read as unsigned, so that bytes above 127 do not become negative character codes. This
        // is also the way out when no bitmap could be had.
        for (unsigned char ch : item.text) glutBitmapCharacter(font, ch);
      }
      glPopAttrib();
      break;
    }
    // The meaning of a and b depends on the type: base radius and height for a cone, radius for a
    // sphere, side for a cube.
    case CItem::Type::Cone:
      if (item.solid)
        glutSolidCone(item.a, item.b, item.slices, item.stacks);
      else
        glutWireCone(item.a, item.b, item.slices, item.stacks);
      break;
    case CItem::Type::WireSphere: glutWireSphere(item.a, item.slices, item.stacks); break;
    case CItem::Type::Cube:
      if (item.solid)
        glutSolidCube(item.a);
      else
        glutWireCube(item.a);
      break;
  }
}

// Draws the recording under a plan made from it. The groups go first, as vertex arrays in client
// memory, and then the items one by one. The modelview matrix is left at modelView.
void CSceneRecording::Replay(const CPlan& plan, const CMat4& modelView) const {
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView.m);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  std::vector<GLuint> indices;
  const CGroup* fill = FillGroup();
  for (size_t k = 0; k < m_groups.size(); ++k) {
    const CGroup& g = m_groups[k];
    // Groups emptied by Clear remain in the list. Taking the address of their first vertex would
    // be invalid, and without this an empty outline group could reach the fill when there is none.
    if (g.Count() == 0) continue;
    if (g.kind == Kind::TriangleEdges) {
      ReplayOutlines(g, *fill, plan.step[k]);
      continue;
    }
    if (g.kind == Kind::Arrows) {
      std::vector<CVertex> lines;
      // Arrow heads are not stored but worked out for each draw. No tile needs filtering, because
      // the plan already gives invisible tiles a step of 0.
      ArrowLines(g, plan.step[k], [](size_t) { return true; }, lines, nullptr);
      if (lines.empty()) continue;
      glLineWidth(g.size);
      glVertexPointer(3, GL_FLOAT, sizeof(CVertex), &lines[0].x);
      glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(CVertex), lines[0].rgba);
      glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
      continue;
    }
    const int per = g.PerPrimitive();
    const GLenum mode = GLMode(g.kind);
    if (g.kind == Kind::Points) glPointSize(g.size);
    if (g.kind == Kind::Lines) glLineWidth(g.size);
    glVertexPointer(3, GL_FLOAT, sizeof(CVertex), &g.vertices[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(CVertex), g.vertices[0].rgba);
    const std::vector<uint32_t>& step = plan.step[k];
    // Neighbouring tiles drawn whole go together in one call.
    uint32_t runBegin = 0, runEnd = 0;
    auto flush = [&] {
      if (runEnd > runBegin) glDrawArrays(mode, static_cast<GLint>(runBegin * per), static_cast<GLsizei>((runEnd - runBegin) * per));
      runBegin = runEnd = 0;
    };
    for (size_t t = 0; t < m_tiles.size(); ++t) {
      const uint32_t begin = g.tileStart[t], end = g.tileStart[t + 1];
      if (begin == end) continue;
      if (step[t] == 1) {
        // A run goes on only if this tile begins where the last one ended. Empty tiles do not
        // break it: tiles covering 0-10, 10-10 and 10-25 become one call of 25 primitives.
        if (runEnd != begin) flush();
        if (runEnd == runBegin) runBegin = begin;
        runEnd = end;
        continue;
      }
      // What was gathered is drawn before a thinned tile, which keeps the tiles in order, and a
      // tile left out ends the run because its vertices lie in between.
      flush();
      if (step[t] == 0) continue;
      indices.clear();
      // Counting starts at the tile's first primitive: from 10 to 20 with a step of 4, primitives
      // 10, 14 and 18 are drawn. Pick counts in the same way.
      for (uint32_t i = begin; i < end; i += step[t])
        for (int v = 0; v < per; ++v) indices.push_back(i * per + v);
      glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    }
    flush();
  }
  // The caller's client arrays are restored before the items, so that GLUT does not draw its
  // shapes with this recording's arrays enabled.
  glPopClientAttrib();
  for (size_t i = 0; i < m_items.size(); ++i)
    if (plan.itemShown[i]) DrawItem(plan, i, modelView);
  glLoadMatrixd(modelView.m);
}

// Draws outlines by indexing the vertices of the fill. Those vertices carry the fill's colours, so
// the colour array is switched off and the outlines' own colours are set through glColor4ubv, one
// batch per colour.
void CSceneRecording::ReplayOutlines(const CGroup& g, const CGroup& fill, const std::vector<uint32_t>& step) const {
  // The triangles' own vertices in one colour per run of outlines.
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(CVertex), &fill.vertices[0].x);
  glLineWidth(g.size);
  std::vector<GLuint> indices;
  uint32_t colour = 0;
  auto flush = [&] {
    if (indices.empty()) return;
    glColor4ubv(reinterpret_cast<const GLubyte*>(&colour));
    glDrawElements(GL_LINES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    indices.clear();
  };
  for (size_t t = 0; t < m_tiles.size(); ++t) {
    if (step[t] == 0) continue;
    for (uint32_t i = g.tileStart[t]; i < g.tileStart[t + 1]; ++i) {
      // One colour holds for a whole draw call, so the outlines gathered so far must go out before
      // the colour changes.
      if (g.colours[i] != colour) {
        flush();
        colour = g.colours[i];
      }
      // Triangle 4 has the vertices 12, 13 and 14, and gives the segments 12-13, 13-14 and 14-12.
      const GLuint v = 3 * g.triangles[i];
      for (GLuint index : {v, v + 1, v + 1, v + 2, v + 2, v}) indices.push_back(index);
    }
  }
  flush();
  // Replay enables the colour array once for all groups, and the groups after this one need it.
  glEnableClientState(GL_COLOR_ARRAY);
}

// Appends eight vertices per arrow: the shaft, then the three sides of its head. names, if wanted,
// gets one entry per arrow in the same order, so arrow a owns the vertices from 8 * a on. keep can
// refuse whole tiles beyond those the plan leaves out.
template <class Keep>
void CSceneRecording::ArrowLines(const CGroup& g, const std::vector<uint32_t>& step, Keep keep, std::vector<CVertex>& out,
                                 std::vector<int>* names) const {
  for (size_t t = 0; t < m_tiles.size(); ++t) {
    if (step[t] == 0 || !keep(t)) continue;
    for (uint32_t i = g.tileStart[t]; i < g.tileStart[t + 1]; i += step[t]) {
      const CVertex& tail = g.vertices[2 * static_cast<size_t>(i)];
      const CVertex& tip = g.vertices[2 * static_cast<size_t>(i) + 1];
      CDrawPoint head[3];
      ArrowHead({tail.x, tail.y, tail.z}, {tip.x, tip.y, tip.z}, head);
      auto at = [&](const CDrawPoint& p) {
        // Starting from a copy of the tip gives the head the tip's colour.
        CVertex v = tip;
        v.x = static_cast<float>(p.x), v.y = static_cast<float>(p.y), v.z = static_cast<float>(p.z);
        return v;
      };
      for (const CVertex& v : {tail, tip, at(head[0]), at(head[1]), at(head[1]), at(head[2]), at(head[2]), at(head[0])})
        out.push_back(v);
      if (names) names->push_back(g.names[i]);
    }
  }
}

// Draws for GL selection what the plan shows, each primitive under its own name. The caller must
// have put a name on the name stack, because glLoadName replaces the top one. It is not allowed
// between glBegin and glEnd, so primitives of different names cannot share a batch as they do in
// Replay.
void CSceneRecording::Pick(const CPlan& plan, const CMat4& pickMvp, const CMat4& modelView) const {
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView.m);
  const CGroup* fill = FillGroup();
  for (size_t k = 0; k < m_groups.size(); ++k) {
    const CGroup& g = m_groups[k];
    const int per = g.PerPrimitive();
    if (g.kind == Kind::TriangleEdges) {
      for (size_t t = 0; t < m_tiles.size(); ++t) {
        // Whole tiles are ruled out by their box first, so that only tiles near the pick region
        // are searched primitive by primitive.
        if (plan.step[k][t] == 0 || BoxOutside(pickMvp, m_tiles[t])) continue;
        for (uint32_t i = g.tileStart[t]; i < g.tileStart[t + 1]; ++i) {
          const CVertex* v = &fill->vertices[3 * static_cast<size_t>(g.triangles[i])];
          // A bit left in all three codes means that the triangle lies entirely beyond that plane
          // and cannot be hit.
          if (pickMvp.ClipOutcode(v[0].x, v[0].y, v[0].z) & pickMvp.ClipOutcode(v[1].x, v[1].y, v[1].z) &
              pickMvp.ClipOutcode(v[2].x, v[2].y, v[2].z))
            continue;
          glLoadName(static_cast<GLuint>(g.names[i]));
          glBegin(GL_LINE_LOOP);
          for (int j = 0; j < 3; ++j) glVertex3f(v[j].x, v[j].y, v[j].z);
          glEnd();
        }
      }
      continue;
    }
    if (g.kind == Kind::Arrows) {
      std::vector<CVertex> lines;
      std::vector<int> names;
      ArrowLines(g, plan.step[k], [&](size_t t) { return !BoxOutside(pickMvp, m_tiles[t]); }, lines, &names);
      glLineWidth(g.size);
      for (size_t a = 0; a < names.size(); ++a) {
        glLoadName(static_cast<GLuint>(names[a]));
        glBegin(GL_LINES);
        // Relies on the eight vertices per arrow that ArrowLines writes: arrow 2 has the vertices
        // 16 to 23. The head can thus be picked as well as the shaft.
        for (int j = 0; j < 8; ++j) glVertex3f(lines[8 * a + j].x, lines[8 * a + j].y, lines[8 * a + j].z);
        glEnd();
      }
      continue;
    }
    const GLenum mode = GLMode(g.kind);
    if (g.kind == Kind::Points) glPointSize(g.size);
    if (g.kind == Kind::Lines) glLineWidth(g.size);
    for (size_t t = 0; t < m_tiles.size(); ++t) {
      const uint32_t step = plan.step[k][t];
      if (step == 0 || BoxOutside(pickMvp, m_tiles[t])) continue;
      for (uint32_t i = g.tileStart[t]; i < g.tileStart[t + 1]; i += step) {
        const CVertex* v = &g.vertices[static_cast<size_t>(i) * per];
        unsigned all = 0x3F;
        for (int j = 0; j < per && all; ++j) all &= Outcode(pickMvp, v[j].x, v[j].y, v[j].z);
        if (all) continue;
        glLoadName(static_cast<GLuint>(g.names[i]));
        glBegin(mode);
        for (int j = 0; j < per; ++j) glVertex3f(v[j].x, v[j].y, v[j].z);
        glEnd();
      }
    }
  }
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (!plan.itemShown[i]) continue;
    glLoadName(static_cast<GLuint>(m_items[i].name));
    DrawItem(plan, i, modelView);
  }
  glLoadMatrixd(modelView.m);
}

// ---- Recording ----

CSceneRecorder::CSceneRecorder(CSceneRecording& recording, bool finish)
    : m_recording(recording), m_finish(finish) {
  m_recording.Clear();
}

// With finish set, the recording is ready for Plan only once the recorder is destroyed. Otherwise
// it stays in drawing order, without tiles, until Finish is called on it.
CSceneRecorder::~CSceneRecorder() {
  if (m_finish) m_recording.Finish();
}

// Transforms the point by the current matrix, or skips this while the matrix is the identity. The
// fourth result is not used, so the matrices must be affine, as translations, rotations and
// scalings are.
CSceneRecording::CVertex CSceneRecorder::Vertex(const CDrawPoint& p, int c) const {
  if (m_identity) return VertexAt(p.x, p.y, p.z, c);
  double out[4];
  m_stack.back().Apply(p.x, p.y, p.z, out);
  return VertexAt(out[0], out[1], out[2], c);
}

void CSceneRecorder::Point(const CDrawPoint& p) {
  auto& g = m_recording.Group(CSceneRecording::Kind::Points, m_pointSize, m_layer);
  g.vertices.push_back(Vertex(p, m_colour));
  g.names.push_back(m_name);
}

void CSceneRecorder::LineLoop(const CDrawPoint* p, int n) {
  if (n < 2) return;
  if (n == 3 && m_layer != DrawLayer::ResultArrows && m_lastTriangle != SIZE_MAX && m_name == m_lastTriangleName) {
    // The outline of the triangle just drawn under the same name is that
    // element's edges, whatever the mode told: it refers to the triangle's
    // vertices and is thinned with the other edges.
    const CSceneRecording::CVertex* t = &m_recording.Fill().vertices[3 * m_lastTriangle];
    bool same = true;
    // The comparison is exact, which works because equal points under an equal matrix give equal
    // floats. The outline must start at the same corner and run the same way round as the
    // triangle.
    for (int i = 0; i < 3 && same; ++i) {
      const auto v = Vertex(p[i], m_colour);
      same = v.x == t[i].x && v.y == t[i].y && v.z == t[i].z;
    }
    if (same) {
      auto& g = m_recording.Group(CSceneRecording::Kind::TriangleEdges, m_lineWidth, DrawLayer::ElementEdges);
      g.names.push_back(m_name);
      g.triangles.push_back(static_cast<uint32_t>(m_lastTriangle));
      g.colours.push_back(PackColour(m_colour));
      return;
    }
  }
  auto& g = m_recording.Group(CSceneRecording::Kind::Lines, m_lineWidth, m_layer);
  // A loop of two points is one segment; longer loops close.
  const int segments = n == 2 ? 1 : n;
  // Each segment is a primitive with its own name, so the segments of one loop may end up in
  // different tiles. The remainder leads back to the start: four points give 0-1, 1-2, 2-3 and
  // 3-0.
  for (int i = 0; i < segments; ++i) {
    g.vertices.push_back(Vertex(p[i], m_colour));
    g.vertices.push_back(Vertex(p[(i + 1) % n], m_colour));
    g.names.push_back(m_name);
  }
}

// Only tail and tip are stored. The tile boxes therefore do not take the head into account.
void CSceneRecorder::Arrow(const CDrawPoint& tail, const CDrawPoint& tip) {
  auto& g = m_recording.Group(CSceneRecording::Kind::Arrows, m_lineWidth, m_layer);
  g.vertices.push_back(Vertex(tail, m_colour));
  g.vertices.push_back(Vertex(tip, m_colour));
  g.names.push_back(m_name);
}

void CSceneRecorder::Triangle(const CDrawPoint p[3], const int colours[3]) {
  auto& g = m_recording.Group(CSceneRecording::Kind::Triangles, 0, m_layer);
  for (int i = 0; i < 3; ++i) g.vertices.push_back(Vertex(p[i], colours[i]));
  g.names.push_back(m_name);
  // Only model triangles are remembered, because m_lastTriangle is an index into the fill group.
  // It counts in drawing order and holds until Finish sorts the fill.
  if (m_layer == DrawLayer::Model) {
    m_lastTriangle = g.Count() - 1;
    m_lastTriangleName = m_name;
  }
}

// Split along the diagonal from p[0] to p[2], so the corners must go round the quad in order. Its
// outline of four points is recorded as plain lines, since LineLoop matches only loops of three.
void CSceneRecorder::Quad(const CDrawPoint p[4], int colour) {
  const int c[3] = {colour, colour, colour};
  const CDrawPoint first[3] = {p[0], p[1], p[2]}, second[3] = {p[0], p[2], p[3]};
  Triangle(first, c);
  Triangle(second, c);
}

// Takes a copy of the current matrix, colour, name and sizes, so later changes to the recorder's
// state do not reach items already recorded.
CSceneRecording::CItem CSceneRecorder::Item(CSceneRecording::CItem::Type type) const {
  CSceneRecording::CItem item;
  item.type = type;
  item.matrix = m_stack.back();
  item.colour = m_colour;
  item.name = m_name;
  item.pointSize = m_pointSize;
  item.lineWidth = m_lineWidth;
  return item;
}

void CSceneRecorder::Text(const CDrawPoint& at, DrawFont font, const std::string& text) {
  auto item = Item(CSceneRecording::CItem::Type::Text);
  item.at = at;
  item.font = font;
  item.text = text;
  m_recording.AddItem(std::move(item));
}

// The run is copied and, like the point, stays in the label's own coordinates; the item's matrix
// applies to both. Without a run it is left empty.
void CSceneRecorder::Label(const CDrawPoint& at, DrawFont font, const std::string& text, const CDrawPoint* run,
                           int count) {
  auto item = Item(CSceneRecording::CItem::Type::Text);
  item.at = at;
  item.font = font;
  item.text = text;
  item.label = true;
  if (run && count > 0) item.run.assign(run, run + count);
  m_recording.AddItem(std::move(item));
}

void CSceneRecorder::PopMatrix() {
  // The bottom matrix is never removed, so there is a current matrix even after one pop too many.
  if (m_stack.size() > 1) m_stack.pop_back();
  // Only the bottom of the stack is known to be the identity.
  m_identity = m_stack.size() == 1;
}

// The new matrix goes on the right, as in GL: the transform given last acts on the points first.
// Translate followed by Rotate turns the points and then shifts them.
void CSceneRecorder::Multiply(const CMat4& m) {
  m_stack.back() = m_stack.back() * m;
  m_identity = false;
}

void CSceneRecorder::Translate(double x, double y, double z) { Multiply(CMat4::Translation(x, y, z)); }

void CSceneRecorder::Rotate(double degrees, double x, double y, double z) {
  Multiply(CMat4::Rotation(degrees, x, y, z));
}

void CSceneRecorder::Scale(double x, double y, double z) { Multiply(CMat4::Scaling(x, y, z)); }

void CSceneRecorder::Cone(double baseRadius, double height, int slices, int stacks, bool solid) {
  auto item = Item(CSceneRecording::CItem::Type::Cone);
  item.a = baseRadius, item.b = height, item.slices = slices, item.stacks = stacks, item.solid = solid;
  m_recording.AddItem(std::move(item));
}

void CSceneRecorder::WireSphere(double radius, int slices, int stacks) {
  auto item = Item(CSceneRecording::CItem::Type::WireSphere);
  item.a = radius, item.slices = slices, item.stacks = stacks;
  m_recording.AddItem(std::move(item));
}

void CSceneRecorder::Cube(double size, bool solid) {
  auto item = Item(CSceneRecording::CItem::Type::Cube);
  item.a = size, item.solid = solid;
  m_recording.AddItem(std::move(item));
}

void CSceneRecorder::Tube(double radius, double length) {
  // The wire cylinder of GLU (12 slices, 2 stacks: three rings and the
  // lines between them) as segments, so that thousands of line markers
  // cost one draw call instead of one each.
  constexpr int kSlices = 12, kStacks = 2;
  // Read from the right: the tube, built along z from 0 to length, is shifted by -1 and then
  // turned onto the y axis. A length of 2 is therefore centred on the origin of the current
  // coordinates.
  const CMat4 frame = m_stack.back() * CMat4::Rotation(90, 1, 0, 0) * CMat4::Translation(0, 0, -1);
  auto corner = [&](int slice, int stack) {
    // Slice 12 wraps round to slice 0 and so gives exactly the same corner, which closes the
    // rings. Slice 3 is at 90 degrees, on the x axis of the circle.
    const double angle = 2 * M_PI * (slice % kSlices) / kSlices;
    double p[4];
    frame.Apply(radius * std::sin(angle), radius * std::cos(angle), length * stack / kStacks, p);
    return CDrawPoint{p[0], p[1], p[2]};
  };
  auto& g = m_recording.Group(CSceneRecording::Kind::Lines, m_lineWidth, m_layer);
  // The corners are already in the pass's coordinates.
  auto segment = [&](const CDrawPoint& a, const CDrawPoint& b) {
    g.vertices.push_back(VertexAt(a.x, a.y, a.z, m_colour));
    g.vertices.push_back(VertexAt(b.x, b.y, b.z, m_colour));
    g.names.push_back(m_name);
  };
  // Three rings of 12 segments, and below 12 lines of two segments each: 36 + 24 = 60 primitives,
  // all under the current name.
  for (int stack = 0; stack <= kStacks; ++stack)
    for (int slice = 0; slice < kSlices; ++slice) segment(corner(slice, stack), corner(slice + 1, stack));
  for (int slice = 0; slice < kSlices; ++slice)
    for (int stack = 0; stack < kStacks; ++stack) segment(corner(slice, stack), corner(slice, stack + 1));
}
