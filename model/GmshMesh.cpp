#include "GmshMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "Format.h"
#include "GmshMessages.h"
#include "Messages.h"

namespace {

// Consecutive edges count as one straight line when the sine of the angle
// between an edge and the first edge of its line stays below this. Nodes
// that Gmsh puts on a straight curve lie on it to rounding; any real bend is
// far larger.
constexpr double kCollinear = 1e-6;

// Position of a node tag in the node arrays.
class CTagIndex {
 public:
  // False when a tag occurs twice.
  bool Build(const std::vector<std::size_t>& tags) {
    const std::size_t n = tags.size();
    m_byTag.resize(n);
    std::iota(m_byTag.begin(), m_byTag.end(), 0);
    if (!std::is_sorted(tags.begin(), tags.end()))
      std::sort(m_byTag.begin(), m_byTag.end(), [&](int a, int b) { return tags[a] < tags[b]; });
    m_sorted.resize(n);
    for (std::size_t i = 0; i < n; ++i) m_sorted[i] = tags[m_byTag[i]];
    for (std::size_t i = 1; i < n; ++i)
      if (m_sorted[i] == m_sorted[i - 1]) return false;
    // Gmsh numbers nodes densely as a rule: then a table is the fastest lookup.
    if (n > 0 && m_sorted.back() <= 4 * n + 1024) {
      m_dense.assign(m_sorted.back() + 1, -1);
      for (std::size_t i = 0; i < n; ++i) m_dense[m_sorted[i]] = m_byTag[i];
    }
    return true;
  }
  // -1 for an unknown tag.
  int Find(std::size_t tag) const {
    if (!m_dense.empty()) return tag < m_dense.size() ? m_dense[tag] : -1;
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), tag);
    return it != m_sorted.end() && *it == tag ? m_byTag[it - m_sorted.begin()] : -1;
  }
  // Node positions in increasing tag order.
  const std::vector<int>& ByTag() const { return m_byTag; }

 private:
  std::vector<int> m_byTag;
  std::vector<std::size_t> m_sorted;
  std::vector<int> m_dense;
};

std::string RefusedKinds(const std::vector<CGmshArrays::CElementKind>& kinds) {
  bool secondOrder = false, other = false;
  for (const auto& k : kinds) {
    if (k.count == 0) continue;
    if (k.order > 1) secondOrder = true;
    else if (k.dimension > 2 || (k.dimension == 2 && !(k.nodesPerElement == 3 && k.name.rfind("Triangle", 0) == 0)))
      other = true;
  }
  if (secondOrder) return Format(msg::kGmshSecondOrder, DescribeElementKinds(kinds).c_str());
  if (other) return Format(msg::kGmshOtherElements, DescribeElementKinds(kinds).c_str());
  return "";
}

uint64_t EdgeKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
}

// Adjacency in compressed rows: the targets of vertex v are
// target[start[v] .. start[v + 1]).
struct CAdjacency {
  std::vector<int> start, target;
  template <class Each>
  void Build(int vertices, Each each) {  // each(fn) calls fn(from, to) for every edge, twice the same way
    start.assign(vertices + 1, 0);
    each([&](int from, int) { ++start[from + 1]; });
    for (int v = 0; v < vertices; ++v) start[v + 1] += start[v];
    target.resize(start[vertices]);
    std::vector<int> fill(start.begin(), start.end() - 1);
    each([&](int from, int to) { target[fill[from]++] = to; });
    // Sorted rows: a lookup stays fast at a node of very many triangles.
    for (int v = 0; v < vertices; ++v) std::sort(target.begin() + start[v], target.begin() + start[v + 1]);
  }
  bool Has(int from, int to) const {
    return std::binary_search(target.begin() + start[from], target.begin() + start[from + 1], to);
  }
};

// The closed chains of boundary edges, each as its vertices in walking
// order (0-based node positions). A vertex where the boundary touches itself
// splits the chain there, so no chain passes a vertex twice. False when a
// chain does not close.
bool BoundaryLoops(const CAdjacency& boundary, int vertices, std::vector<std::vector<int>>& loops) {
  std::vector<int> next(boundary.start.begin(), boundary.start.end() - 1);  // first unused edge of each vertex
  std::vector<int> position(vertices, -1);
  std::vector<int> path;
  for (int a = 0; a < vertices; ++a) {
    while (next[a] < boundary.start[a + 1]) {
      path.assign(1, a);
      position[a] = 0;
      int current = a;
      for (;;) {
        if (next[current] == boundary.start[current + 1]) {
          if (path.size() == 1) break;
          return false;
        }
        const int v = boundary.target[next[current]++];
        if (position[v] >= 0) {
          const int p = position[v];
          loops.emplace_back(path.begin() + p, path.end());
          for (std::size_t k = p + 1; k < path.size(); ++k) position[path[k]] = -1;
          path.resize(p + 1);
        } else {
          position[v] = static_cast<int>(path.size());
          path.push_back(v);
        }
        current = v;
      }
      position[a] = -1;
    }
  }
  return true;
}

struct CBoundaryEdge {
  double dx, dy;
  int physical;  // -1: on no physical curve
};

bool SameLine(const CBoundaryEdge& first, const CBoundaryEdge& e) {
  if (first.physical != e.physical) return false;
  const double cross = first.dx * e.dy - first.dy * e.dx;
  const double dot = first.dx * e.dx + first.dy * e.dy;
  return dot > 0 && std::abs(cross) <= kCollinear * std::hypot(first.dx, first.dy) * std::hypot(e.dx, e.dy);
}

// A physical group is named as in Gmsh, by its tag when it has no name.
std::string PhysicalName(const std::map<int, std::string>& names, int physical) {
  auto it = names.find(physical);
  return it != names.end() && !it->second.empty() ? it->second : Format("%d", physical);
}

// The element group of each triangle from its physical surface (tags below
// 1 are none); the groups in the order of their tags.
void ElementGroupsOf(const CGmshArrays& in, CImportedMesh& out) {
  std::map<int, int> position;
  for (int physical : in.trianglePhysicals)
    if (physical > 0) position.emplace(physical, 0);
  if (position.empty()) return;
  for (auto& [physical, at] : position) {
    at = static_cast<int>(out.elementGroupNames.size());
    out.elementGroupNames.push_back(PhysicalName(in.surfaceNames, physical));
  }
  out.elementGroups.reserve(in.trianglePhysicals.size());
  for (int physical : in.trianglePhysicals) out.elementGroups.push_back(physical > 0 ? position[physical] : -1);
}

}  // namespace

std::string DescribeElementKinds(const std::vector<CGmshArrays::CElementKind>& kinds) {
  std::string text;
  for (const auto& k : kinds) {
    if (k.count == 0) continue;
    if (!text.empty()) text += ", ";
    text += Format("%s: %zu", k.name.c_str(), k.count);
  }
  return text.empty() ? "なし" : text;
}

std::string BuildGmshMesh(const CGmshArrays& in, CImportedMesh& out) {
  out = {};
  const std::size_t n = in.nodeTags.size();
  if (in.coordinates.size() != 3 * n || in.triangles.size() % 3 != 0 ||
      in.curveLines.size() != 2 * in.curvePhysicals.size() || n >= (1u << 31) || in.triangles.size() / 3 >= (1u << 31) ||
      (!in.trianglePhysicals.empty() && in.trianglePhysicals.size() != in.triangles.size() / 3))
    return msg::kWrongFormat;
  if (std::string refused = RefusedKinds(in.kinds); !refused.empty()) return refused;
  if (in.triangles.empty()) return Format(msg::kGmshNoTriangles, DescribeElementKinds(in.kinds).c_str());
  CTagIndex index;
  if (!index.Build(in.nodeTags)) return msg::kWrongFormat;

  // The nodes that triangles use, numbered in tag order.
  std::vector<int> number(n, 0);
  for (std::size_t tag : in.triangles) {
    const int i = index.Find(tag);
    if (i < 0) return msg::kWrongFormat;
    number[i] = 1;
  }
  double extent = 0, height = 0;
  int count = 0;
  for (int i : index.ByTag()) {
    if (!number[i]) continue;
    number[i] = ++count;
    const double* c = &in.coordinates[3 * static_cast<std::size_t>(i)];
    if (!std::isfinite(c[2])) {
      out = {};
      return msg::kWrongFormat;
    }
    // x and y as every import takes them: a point the geometry cannot use
    // is refused by name.
    if (!out.AddNode(count, c[0], c[1])) {
      const std::string refusal = out.refusal;
      out = {};
      return refusal;
    }
    extent = std::max({extent, std::abs(c[0]), std::abs(c[1])});
    height = std::max(height, std::abs(c[2]));
  }
  if (height > 1e-9 * extent) {
    out = {};
    return msg::kGmshNotPlanar;
  }

  const std::size_t m = in.triangles.size() / 3;
  out.elements.resize(m);
  for (std::size_t t = 0; t < m; ++t) {
    auto& e = out.elements[t];
    for (int c = 0; c < 3; ++c) e[c] = number[index.Find(in.triangles[3 * t + c])];
    if (e[0] == e[1] || e[1] == e[2] || e[0] == e[2]) {
      out = {};
      return msg::kWrongFormat;
    }
  }

  // Half-edges of the triangles turned counter-clockwise; a boundary edge is
  // one whose reverse no triangle has.
  auto turned = [&](const std::array<int, 3>& e) {
    const auto& p = out.nodes[e[0] - 1];
    const auto& q = out.nodes[e[1] - 1];
    const auto& r = out.nodes[e[2] - 1];
    const double area = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
    return area < 0 ? std::array<int, 3>{e[0] - 1, e[2] - 1, e[1] - 1} : std::array<int, 3>{e[0] - 1, e[1] - 1, e[2] - 1};
  };
  CAdjacency halfEdges;
  halfEdges.Build(count, [&](auto fn) {
    for (const auto& e : out.elements) {
      const auto v = turned(e);
      fn(v[0], v[1]);
      fn(v[1], v[2]);
      fn(v[2], v[0]);
    }
  });
  CAdjacency boundary;
  boundary.Build(count, [&](auto fn) {
    for (int a = 0; a < count; ++a)
      for (int k = halfEdges.start[a]; k < halfEdges.start[a + 1]; ++k)
        if (!halfEdges.Has(halfEdges.target[k], a)) fn(a, halfEdges.target[k]);
  });
  std::vector<std::vector<int>> loops;
  if (!BoundaryLoops(boundary, count, loops)) {
    out = {};
    return msg::kGmshOpenBoundary;
  }

  // The physical curve of each boundary edge: the first line given for it.
  std::vector<std::pair<uint64_t, int>> physicals;
  for (std::size_t l = 0; l < in.curvePhysicals.size(); ++l) {
    const int a = index.Find(in.curveLines[2 * l]), b = index.Find(in.curveLines[2 * l + 1]);
    if (a < 0 || b < 0 || !number[a] || !number[b]) continue;  // a line apart from the triangles
    physicals.emplace_back(EdgeKey(number[a] - 1, number[b] - 1), in.curvePhysicals[l]);
  }
  std::stable_sort(physicals.begin(), physicals.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  auto physicalOf = [&](int a, int b) {
    auto it = std::lower_bound(physicals.begin(), physicals.end(), EdgeKey(a, b),
                               [](const auto& x, uint64_t key) { return x.first < key; });
    return it != physicals.end() && it->first == EdgeKey(a, b) ? it->second : -1;
  };
  auto nameOf = [&](int physical) -> std::string {
    return physical < 0 ? "" : PhysicalName(in.physicalNames, physical);
  };

  std::vector<CBoundaryEdge> edges;
  for (const auto& loop : loops) {
    const int size = static_cast<int>(loop.size());
    edges.resize(size);
    for (int i = 0; i < size; ++i) {
      const int a = loop[i], b = loop[(i + 1) % size];
      edges[i] = {out.nodes[b][0] - out.nodes[a][0], out.nodes[b][1] - out.nodes[a][1], physicalOf(a, b)};
    }
    // Start at a corner, so that no straight side is cut where the walk began.
    int first = 0;
    for (int i = 0; i < size; ++i)
      if (!SameLine(edges[(i + size - 1) % size], edges[i])) {
        first = i;
        break;
      }
    if (!out.outline.empty()) out.lineNames.push_back("");  // the hidden jump to this contour
    const CBoundaryEdge* lineStart = nullptr;
    for (int k = 0; k < size; ++k) {
      const int i = (first + k) % size;
      if (lineStart && SameLine(*lineStart, edges[i])) continue;
      lineStart = &edges[i];
      out.outline.push_back(out.nodes[loop[i]]);
      out.lineNames.push_back(nameOf(edges[i].physical));
    }
    out.outline.push_back(out.nodes[loop[first]]);
  }
  ElementGroupsOf(in, out);
  return "";
}
