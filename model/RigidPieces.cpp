#include "RigidPieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "Analysis.h"
#include "ConnectedParts.h"
#include "PartHold.h"

namespace {

// Pieces that only the exact test of their pins can decide, at most.
constexpr int kMostPinnedPieces = 100;

// The elements at each node, as offsets into one array.
struct CElementsAtNodes {
  std::vector<int> start, element;
  explicit CElementsAtNodes(const CAnalysis& a) : start(a.NodeCount() + 1, 0), element(3 * a.ElementCount()) {
    for (int i = 0; i < a.ElementCount(); ++i)
      for (int c = 0; c < 3; ++c) ++start[a.Element(i).m_nodeNumbers[c]];
    for (int k = 0; k < a.NodeCount(); ++k) start[k + 1] += start[k];
    std::vector<int> next(start.begin(), start.end() - 1);
    for (int i = 0; i < a.ElementCount(); ++i)
      for (int c = 0; c < 3; ++c) element[next[a.Element(i).m_nodeNumbers[c] - 1]++] = i;
  }
};

bool HasNode(const CElement& e, int number) {
  return e.m_nodeNumbers[0] == number || e.m_nodeNumbers[1] == number || e.m_nodeNumbers[2] == number;
}

// The distinct roots of the elements at node k.
void RootsAt(const CElementsAtNodes& at, int k, CDisjointSets& bodies, std::vector<int>& roots) {
  roots.clear();
  for (int j = at.start[k]; j < at.start[k + 1]; ++j) {
    const int r = bodies.Root(at.element[j]);
    if (std::find(roots.begin(), roots.end(), r) == roots.end()) roots.push_back(r);
  }
}

struct CPin {
  int node, a, b;  // node index, the two pieces
};

// Whether the pins and holds leave a rigid motion (a, b, t) of some piece,
// t its turn times its size, about its centre: Gaussian elimination with
// partial pivoting on the rows of the constraints. The first piece whose
// unknown has no pivot, or -1.
int FirstFreeOfPinned(const CAnalysis& a, const std::vector<int>& pieces, const std::vector<CPartHold>& holds,
                      const std::vector<CPin>& pins, const std::vector<int>& column) {
  const int u = static_cast<int>(pieces.size()), cols = 3 * u;
  std::vector<std::vector<double>> rows;
  auto centre = [&](int p, int axis) { return 0.5 * (holds[p].lo[axis] + holds[p].hi[axis]); };
  auto size = [&](int p) {
    const double s = std::hypot(holds[p].hi[0] - holds[p].lo[0], holds[p].hi[1] - holds[p].lo[1]);
    return s > 0 ? s : 1.0;
  };
  // The x (y) velocity of piece p at (x, y), added with the sign into the row.
  auto addX = [&](std::vector<double>& row, int p, double y, double sign) {
    row[3 * column[p]] += sign;
    row[3 * column[p] + 2] -= sign * (y - centre(p, 1)) / size(p);
  };
  auto addY = [&](std::vector<double>& row, int p, double x, double sign) {
    row[3 * column[p] + 1] += sign;
    row[3 * column[p] + 2] += sign * (x - centre(p, 0)) / size(p);
  };
  for (int p : pieces) {
    const CPartHold& h = holds[p];
    if (h.x)
      for (double y : {h.yLoOfX, h.yHiOfX}) addX(rows.emplace_back(cols, 0.0), p, y, 1);
    if (h.y)
      for (double x : {h.xLoOfY, h.xHiOfY}) addY(rows.emplace_back(cols, 0.0), p, x, 1);
  }
  for (const CPin& pin : pins) {
    if (column[pin.a] < 0 || column[pin.b] < 0) continue;
    const CNode& n = a.Node(pin.node);
    std::vector<double>& x = rows.emplace_back(cols, 0.0);
    addX(x, pin.a, n.Y(), 1);
    addX(x, pin.b, n.Y(), -1);
    std::vector<double>& y = rows.emplace_back(cols, 0.0);
    addY(y, pin.a, n.X(), 1);
    addY(y, pin.b, n.X(), -1);
  }
  size_t rank = 0;
  for (int c = 0; c < cols; ++c) {
    size_t best = rank;
    for (size_t r = rank; r < rows.size(); ++r)
      if (std::fabs(rows[r][c]) > std::fabs(rows[best][c])) best = r;
    if (best >= rows.size() || std::fabs(rows[best][c]) <= 1e-9) return pieces[c / 3];
    std::swap(rows[rank], rows[best]);
    for (size_t r = rank + 1; r < rows.size(); ++r) {
      const double f = rows[r][c] / rows[rank][c];
      if (f != 0)
        for (int k = c; k < cols; ++k) rows[r][k] -= f * rows[rank][k];
    }
    ++rank;
  }
  return -1;
}

}  // namespace

CFreePiece FirstFreeRigidPiece(const CAnalysis& a, const std::vector<int>& held) {
  const int n = a.NodeCount(), m = a.ElementCount();
  const CElementsAtNodes at(a);
  // Elements that share an edge are one body.
  CDisjointSets bodies(m);
  for (int i = 0; i < m; ++i)
    for (int c = 0; c < 3; ++c) {
      const int from = a.Element(i).m_nodeNumbers[c], to = a.Element(i).m_nodeNumbers[(c + 1) % 3];
      for (int j = at.start[from - 1]; j < at.start[from]; ++j)
        if (at.element[j] != i && HasNode(a.Element(at.element[j]), to)) bodies.Join(i, at.element[j]);
    }
  // Bodies that share two nodes at different places move as one, until no
  // more join (each round joins at least two, or ends).
  std::vector<int> roots;
  for (bool joined = true; joined;) {
    joined = false;
    std::unordered_map<uint64_t, int> firstShared;  // (body, body) -> a node they share
    for (int k = 0; k < n; ++k) {
      RootsAt(at, k, bodies, roots);
      for (size_t i = 0; i < roots.size(); ++i)
        for (size_t j = i + 1; j < roots.size(); ++j) {
          const uint64_t lo = std::min(roots[i], roots[j]), hi = std::max(roots[i], roots[j]);
          const auto [it, first] = firstShared.emplace(lo << 32 | hi, k);
          if (!first && (a.Node(it->second).X() != a.Node(k).X() || a.Node(it->second).Y() != a.Node(k).Y())) {
            joined = bodies.Join(roots[i], roots[j]) || joined;
            RootsAt(at, k, bodies, roots);
            i = roots.size();  // the roots changed: this node again in the next round
            break;
          }
        }
    }
  }
  // The pieces in the order of their first elements.
  std::vector<int> pieceOfRoot(m, -1);
  CFreePiece none;
  std::vector<CFreePiece> pieces;
  for (int i = 0; i < m; ++i) {
    int& p = pieceOfRoot[bodies.Root(i)];
    if (p < 0) {
      p = static_cast<int>(pieces.size());
      pieces.push_back({i, 0});
    }
    ++pieces[p].elementCount;
  }
  if (pieces.size() < 2) return none;  // one body: its part's holds decided it
  // What holds each piece directly, and the pins between pieces.
  std::vector<CPartHold> holds(pieces.size());
  std::vector<CPin> pins;
  std::vector<std::vector<int>> pinsOf(pieces.size());
  for (int k = 0; k < n; ++k) {
    RootsAt(at, k, bodies, roots);
    for (int& r : roots) r = pieceOfRoot[r];
    for (int p : roots) holds[p].AddNode(a.Node(k), held[2 * k] != 0, held[2 * k + 1] != 0);
    for (size_t j = 1; j < roots.size(); ++j) {
      pinsOf[roots[0]].push_back(static_cast<int>(pins.size()));
      pinsOf[roots[j]].push_back(static_cast<int>(pins.size()));
      pins.push_back({k, roots[0], roots[j]});
    }
  }
  // A held piece holds the pieces pinned to it at those nodes, in both
  // directions; they may then hold others.
  std::vector<char> fixed(pieces.size(), 0);
  std::vector<int> queue;
  for (size_t p = 0; p < pieces.size(); ++p)
    if (holds[p].HoldsRigidMotion()) fixed[p] = 1, queue.push_back(static_cast<int>(p));
  while (!queue.empty()) {
    const int p = queue.back();
    queue.pop_back();
    for (int i : pinsOf[p]) {
      const int q = pins[i].a == p ? pins[i].b : pins[i].a;
      if (fixed[q]) continue;
      holds[q].AddNode(a.Node(pins[i].node), true, true);
      if (holds[q].HoldsRigidMotion()) fixed[q] = 1, queue.push_back(q);
    }
  }
  // The others hold one another only together, as an arch of pinned
  // pieces does: the exact test of their constraints decides.
  std::vector<int> open, column(pieces.size(), -1);
  for (size_t p = 0; p < pieces.size(); ++p)
    if (!fixed[p]) column[p] = static_cast<int>(open.size()), open.push_back(static_cast<int>(p));
  if (open.empty() || open.size() > kMostPinnedPieces) return none;
  const int free = FirstFreeOfPinned(a, open, holds, pins, column);
  return free < 0 ? none : pieces[free];
}
