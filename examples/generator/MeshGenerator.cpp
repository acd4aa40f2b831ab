/*
 * Builds triangle meshes with their outlines in memory, writes them to text files or puts them
 * into an analysis object, and hands out materials, thicknesses and conditions there. A mesh
 * travels as one CImportedMesh: RectangleMesh or ChannelMesh fills its nodes, triangles and
 * outline, and the writers and BuildModel read these. Node numbers start at 1, so a node's number
 * is its index in the node list plus one. AttachToLines and AssignToAllElements work on the
 * analysis object, so they come after BuildModel.
 */
#include "MeshGenerator.h"

#include <cmath>
#include <cstdio>

#include "Analysis.h"
#include "Format.h"
#include "ShiftJis.h"
#include "TextFileReader.h"

CImportedMesh RectangleMesh(int nx, int ny, double w, double h) {
  CImportedMesh m;
  // The number follows from the order in which the loop below adds the nodes, row by row from the
  // bottom. With nx = 8 a row has 9 nodes, so id(0, 1) = 10 is the first node of the second row.
  // Changing the loop order means changing this formula too.
  auto id = [nx](int i, int j) { return j * (nx + 1) + i + 1; };
  // nx and ny must be at least 1, since both are divisors here.
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) m.nodes.push_back({w * i / nx, h * j / ny});
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // The cell is cut along the diagonal from its lower left to its upper right corner, which
      // both triangles share.
      m.elements.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
      m.elements.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
    }
  // Counter-clockwise around the boundary, back to the first point.
  for (int i = 0; i < nx; ++i) m.outline.push_back({w * i / nx, 0.0});
  // Each side starts at its corner and stops one point before the next corner, which the following
  // side adds, so no corner is doubled. For 8 x 4 cells this gives 24 points, and the closing
  // point makes 25.
  for (int j = 0; j < ny; ++j) m.outline.push_back({w, h * j / ny});
  for (int i = nx; i > 0; --i) m.outline.push_back({w * i / nx, h});
  for (int j = ny; j > 0; --j) m.outline.push_back({0.0, h * j / ny});
  m.outline.push_back({0.0, 0.0});
  return m;
}

namespace {

// Two triangles for every cell of a structured block of node numbers, given
// row by row; `flip` reverses the corner order for blocks whose rows run
// clockwise, so that every triangle is counter-clockwise.
void Triangulate(CImportedMesh& m, const std::vector<std::vector<int>>& ids, bool flip) {
  for (size_t j = 0; j + 1 < ids.size(); ++j)
    for (size_t i = 0; i + 1 < ids[j].size(); ++i) {
      // a, b, c, d run around the cell: a and b from row j, c and d from row j + 1. Row j + 1 must
      // therefore be at least as long as row j.
      const int a = ids[j][i], b = ids[j][i + 1], c = ids[j + 1][i + 1], d = ids[j + 1][i];
      if (flip) {
        m.elements.push_back({a, c, b});
        m.elements.push_back({a, d, c});
      } else {
        m.elements.push_back({a, b, c});
        m.elements.push_back({a, c, d});
      }
    }
}

int AddNode(CImportedMesh& m, double x, double y) {
  m.nodes.push_back({x, y});
  // The size after the push is the 1-based number of the new node.
  return static_cast<int>(m.nodes.size());
}

}  // namespace

// Needs segments and rings of at least 1, a radius below height / 2 and a length above height;
// otherwise the rings or the side blocks fold over or divide by zero.
CImportedMesh ChannelMesh(double length, double height, double radius, int segments, int rings) {
  CImportedMesh m;
  const double a = height / 2;
  const int s = segments;
  // The square's boundary, counter-clockwise from (a, -a): 4 s points.
  std::vector<std::array<double, 2>> square;
  // The corners fall on fixed indices used further down: 0 is (a, -a), s is (a, a), 2 s is (-a, a)
  // and 3 s is (-a, -a).
  for (int k = 0; k < s; ++k) square.push_back({a, -a + height * k / s});
  for (int k = 0; k < s; ++k) square.push_back({a - height * k / s, a});
  for (int k = 0; k < s; ++k) square.push_back({-a, a - height * k / s});
  for (int k = 0; k < s; ++k) square.push_back({-a + height * k / s, -a});
  const int around = 4 * s;

  // O-grid: ring r = 0 on the cylinder, r = rings on the square; each point on
  // the ray from the centre through its square point.
  std::vector<std::vector<int>> ring(rings + 1, std::vector<int>(around + 1));
  for (int r = 0; r <= rings; ++r) {
    // t runs from 0 on the cylinder to 1 on the square. With 4 rings, r = 1 puts the point a
    // quarter of the way out along its ray.
    const double t = static_cast<double>(r) / rings;
    for (int k = 0; k < around; ++k) {
      const double sx = square[k][0], sy = square[k][1];
      const double angle = std::atan2(sy, sx);
      const double cx = radius * std::cos(angle), cy = radius * std::sin(angle);
      ring[r][k] = AddNode(m, cx + (sx - cx) * t, cy + (sy - cy) * t);
    }
    // The extra last column repeats the number of the first node instead of adding a node, so the
    // last cell joins the first and the ring closes without a doubled node.
    ring[r][around] = ring[r][0];
  }
  // Along a row the nodes run counter-clockwise and the rows go outward, which makes the cells
  // clockwise; hence the flip.
  Triangulate(m, ring, true);

  // Blocks left and right of the square, sharing its side nodes.
  const double side = (length - height) / 2;
  // The column count keeps the cells about as wide as they are high. For an 8 x 2 channel with 10
  // segments, side is 3 and a cell is 0.2 high, giving 15 columns. A short side block still gets
  // one.
  const int columns = std::max(1, static_cast<int>(std::lround(side / (height / s))));
  std::vector<std::vector<int>> right(s + 1), left(s + 1);
  for (int j = 0; j <= s; ++j) {
    const int squareRight = j < s ? ring[rings][j] : ring[rings][s];           // x = a, upward
    // The square is numbered downward on its left side, so going upward counts back from 3 s: with
    // s = 10, j = 0 takes index 30 and j = 10 takes index 20.
    const int squareLeft = j < s ? ring[rings][3 * s - j] : ring[rings][2 * s];  // x = -a, upward
    const double y = -a + height * j / s;
    right[j].push_back(squareRight);
    for (int i = 1; i <= columns; ++i) right[j].push_back(AddNode(m, a + side * i / columns, y));
    // Filled from the outer end towards the square, so that x grows along the row as in the right
    // block and both need no flip.
    for (int i = columns; i >= 1; --i) left[j].push_back(AddNode(m, -a - side * i / columns, y));
    left[j].push_back(squareLeft);
  }
  Triangulate(m, right, false);
  Triangulate(m, left, false);

  // Outline: the channel counter-clockwise from its lower left corner, then
  // the cylinder.
  auto at = [&](int node) { return m.nodes[node - 1]; };
  for (int i = 0; i < columns; ++i) m.outline.push_back(at(left[0][i]));
  // Each run stops before the point that begins the next one; this one ends before (a, -a), which
  // is right[0][0].
  for (int k = 3 * s; k < 4 * s; ++k) m.outline.push_back(at(ring[rings][k]));
  for (int i = 0; i < columns; ++i) m.outline.push_back(at(right[0][i]));
  for (int j = 0; j < s; ++j) m.outline.push_back(at(right[j][columns]));
  for (int i = columns; i > 0; --i) m.outline.push_back(at(right[s][i]));
  for (int k = s; k < 2 * s; ++k) m.outline.push_back(at(ring[rings][k]));
  for (int i = columns; i > 0; --i) m.outline.push_back(at(left[s][i]));
  for (int j = s; j > 0; --j) m.outline.push_back(at(left[j][0]));
  m.outline.push_back(at(left[0][0]));
  // The second contour starts directly after the first has returned to its own first point; that
  // repeated point is what separates the two.
  for (int k = 0; k < around; ++k) m.outline.push_back(at(ring[0][k]));
  m.outline.push_back(at(ring[0][0]));
  return m;
}

bool WriteMeshFile(const CImportedMesh& m, const std::string& path) {
  std::string t = "VELK mesh\n";
  t += Format("ノード数 %zu\n", m.nodes.size());
  t += "No.\tX\tY\n";
  for (size_t i = 0; i < m.nodes.size(); ++i) t += Format("%zu %.15g %.15g\n", i + 1, m.nodes[i][0], m.nodes[i][1]);
  t += "\n";
  t += Format("要素数 %zu\n", m.elements.size());
  for (const auto& e : m.elements) t += Format("%d %d %d\n", e[0], e[1], e[2]);
  t += "\n";
  t += "輪郭指定\n";
  t += "No.\tX\tY\n";
  for (size_t i = 0; i < m.outline.size(); ++i)
    t += Format("%zu %.15g %.15g\n", i + 1, m.outline[i][0], m.outline[i][1]);
  t += "end of data\n";
  // The headings hold Japanese text, so the whole text is converted before writing. The outline
  // has no count in this format and is ended by the last line.
  return WriteTextFile(path, ToShiftJis(t));
}

bool WriteModelTextFile(const CImportedMesh& m, const std::string& path) {
  std::string t = "nodes\n";
  t += Format("%zu\n", m.nodes.size());
  for (size_t i = 0; i < m.nodes.size(); ++i) t += Format("%zu\t%.15g\t%.15g\n", i + 1, m.nodes[i][0], m.nodes[i][1]);
  t += "elements\n";
  t += Format("%zu\n", m.elements.size());
  for (const auto& e : m.elements) t += Format("%d\t%d\t%d\n", e[0], e[1], e[2]);
  t += "outline\n";
  // Unlike the mesh file, this format gives the number of outline points, the repeated closing
  // points included.
  t += Format("%zu\n", m.outline.size());
  for (const auto& p : m.outline) t += Format("%.15g\t%.15g\n", p[0], p[1]);
  return WriteTextFile(path, t);
}

void BuildModel(CAnalysis& analysis, const CImportedMesh& mesh) {
  // The triangles refer to nodes by number, so the nodes are created before them.
  analysis.CreateNodes(mesh.nodes);
  analysis.CreateOutline(mesh.outline);
  analysis.CreateElements(mesh.elements);
}

void AssignToAllElements(CAnalysis& analysis, int materialId, int thicknessId) {
  analysis.SetSelection(2, 1);
  analysis.AssignMaterial(materialId);
  // Selected again so that the thickness does not depend on what the material assignment left
  // selected.
  analysis.SetSelection(2, 1);
  analysis.AssignThickness(thicknessId);
}

int AttachToLines(CAnalysis& analysis, int bcId, const std::function<bool(double, double)>& onBoth) {
  int count = 0;
  for (int l = 0; l < analysis.LineCount(); ++l) {
    COutlineLine& line = analysis.Line(l);
    if (!line.m_visible) continue;
    // Only the end points are tested, not the points between them. On an 8 x 4 rectangle a test
    // for x = 0 finds the 4 lines of the left side; the top and bottom lines that touch it have
    // one end elsewhere and are passed over.
    if (onBoth(line.m_start.At(0), line.m_start.At(1)) && onBoth(line.m_end.At(0), line.m_end.At(1))) {
      // Replaces the condition the line had before.
      line.m_bcId = bcId;
      ++count;
    }
  }
  return count;
}
