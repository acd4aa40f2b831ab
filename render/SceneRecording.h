#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "DrawContext.h"
#include "LabelPlacement.h"
#include "ViewMath.h"

// One drawing pass (a model or result drawing, a legend, the selected
// entities) kept on the CPU: its points, segments and triangles in the
// coordinates of the pass, grouped by kind, size and layer and sorted into
// tiles of the drawing's area, and the few items that GL draws itself
// (texts and solids) with their transformations. Nothing of the model
// is kept.
//
// A frame replays it with vertex arrays and leaves out the tiles outside
// the window and, where element edges or result arrows would lie denser
// than a few pixels apart, those layers: edges are left out, arrows
// thinned. A pick hands the selection buffer only the primitives that the
// CPU cannot rule out, under their names, in the frame's order.
class CSceneRecording {
 public:
  struct CVertex {
    float x, y, z;
    uint8_t rgba[4];
  };
  // TriangleEdges: the closed outline of a triangle just drawn (an element
  // and its edges), kept as the triangle's index and the outline's colour
  // instead of six vertices of its own.
  // Arrows: tail and tip, one primitive, so that thinning keeps or leaves
  // out a whole arrow; a frame adds the heads of those it draws.
  enum class Kind : uint8_t { Triangles, TriangleEdges, Lines, Arrows, Points };

  // Primitives of one kind, size and layer, sorted by tile.
  struct CGroup {
    Kind kind = Kind::Triangles;
    float size = 1;  // line width or point size
    DrawLayer layer = DrawLayer::Model;
    std::vector<CVertex> vertices;    // 3, 2 or 1 per primitive; none for TriangleEdges
    std::vector<int> names;           // one per primitive
    std::vector<uint32_t> triangles;  // TriangleEdges: the triangle of the Model triangles group
    std::vector<uint32_t> colours;    // TriangleEdges: RGBA bytes of each outline
    std::vector<uint32_t> tileStart;  // first primitive of each tile; one more at the end
    std::vector<float> spacing;       // dense layers: how far apart the tile's primitives lie
    int PerPrimitive() const {
      switch (kind) {
        case Kind::Triangles: return 3;
        case Kind::Lines: return 2;
        case Kind::Arrows: return 2;
        case Kind::Points: return 1;
        default: return 0;
      }
    }
    size_t Count() const { return names.size(); }
  };

  // What GL draws itself, under the transformation it was drawn with.
  struct CItem {
    enum class Type : uint8_t { Text, Cone, WireSphere, Cube } type = Type::Text;
    CMat4 matrix = CMat4::Identity();
    int colour = 0, name = 0;
    float pointSize = 1, lineWidth = 1;
    double a = 0, b = 0;  // cone: radius, height; sphere: radius; cube: size
    int slices = 0, stacks = 0;
    bool solid = false;
    DrawFont font = DrawFont::Helvetica12;
    CDrawPoint at;
    std::string text;
    // A condition's label (placed by LabelPlacement) and the lines it names,
    // in the item's coordinates.
    bool label = false;
    std::vector<CDrawPoint> run;
  };

  struct CTile {
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  };

  // How a frame shows each group in each tile: 0 leaves it out, k draws
  // every k-th primitive; and which items it draws, and where: a
  // condition's label goes where LabelPlacement puts it, another text is
  // left out where the same text is already drawn within a few pixels.
  struct CPlan {
    std::vector<uint8_t> tileVisible;
    std::vector<std::vector<uint32_t>> step;  // per group, per tile
    std::vector<uint8_t> itemShown;
    std::vector<uint8_t> itemMoved;   // drawn at itemAt instead of its own point
    std::vector<CDrawPoint> itemAt;   // in the pass's coordinates
    std::vector<CLabelPlace> labels;  // the conditions' labels, in item order
  };

  void Clear();
  // Sorts the primitives into tiles; called once the pass is recorded.
  void Finish();
  bool Empty() const { return PrimitiveCount() == 0; }
  size_t PrimitiveCount() const;

  // The plan of a frame: tiles outside the clip volume of mvp are left out;
  // the dense layers are thinned where, at the viewport's pixel size, their
  // primitives lie closer than minSpacing pixels; so are labels repeated
  // within minSpacing pixels.
  CPlan Plan(const CMat4& mvp, const int viewport[4], double minSpacing) const;
  // The labels of this pass (entities drawn again over `base`) go where
  // base's plan put the same labels, so that a selected condition's label
  // covers its old self even where it had to move.
  void AdoptLabels(CPlan& plan, const CSceneRecording& base, const CPlan& basePlan) const;
  bool HasLabels() const;
  // Draws the plan; modelView: the transformation the pass was recorded in.
  void Replay(const CPlan& plan, const CMat4& modelView) const;
  // The selection pass: the planned primitives that may touch the clip
  // volume of pickMvp, each under its name; then the items.
  void Pick(const CPlan& plan, const CMat4& pickMvp, const CMat4& modelView) const;

  // Recording (CSceneRecorder).
  CGroup& Group(Kind kind, float size, DrawLayer layer);
  // The group of the triangles that TriangleEdges refer to.
  CGroup& Fill() { return Group(Kind::Triangles, 0, DrawLayer::Model); }
  void AddItem(CItem item) { m_items.push_back(std::move(item)); }

  // A selection change without recording anew: `drawn` holds the entities
  // whose selection changed, drawn again (not finished), under their names
  // (all at most maxName); their primitives and items here take its
  // colours. False when the two do not draw those entities alike (other
  // groups or counts, or more than one colour per entity and group): this
  // recording is then partly recoloured and must be recorded anew.
  bool Recolour(const CSceneRecording& drawn, int maxName);

  const std::vector<CGroup>& Groups() const { return m_groups; }
  const std::vector<CItem>& Items() const { return m_items; }
  const std::vector<CTile>& Tiles() const { return m_tiles; }

 private:
  // Sorts by tile; the primitive i goes to place moved[i] when asked.
  void SortGroup(CGroup& g, const std::vector<uint32_t>& tileOfPrimitive, std::vector<uint32_t>* moved);
  const CGroup* FillGroup() const;
  int TileOf(float x, float y) const;
  void PlanItems(CPlan& plan, const CMat4& mvp, const int viewport[4], double minSpacing) const;
  void DrawItem(const CPlan& plan, size_t i, const CMat4& modelView) const;
  void ReplayOutlines(const CGroup& g, const CGroup& fill, const std::vector<uint32_t>& step) const;
  // The planned arrows of the tiles that pass `keep`, each as its shaft and
  // the three sides of its head (8 vertices).
  template <class Keep>
  void ArrowLines(const CGroup& g, const std::vector<uint32_t>& step, Keep keep, std::vector<CVertex>& out,
                  std::vector<int>* names) const;

  std::vector<CGroup> m_groups;  // in the order a frame draws them
  std::vector<CItem> m_items;    // in drawing order, after the groups
  std::vector<CTile> m_tiles;
  int m_tilesX = 1, m_tilesY = 1;
  float m_lo[2] = {0, 0}, m_cell[2] = {1, 1};
  int m_lastGroup = -1;
  std::vector<CVertex> m_scratch;  // reused by the sorts
};

// The draw context that records a pass into a CSceneRecording: the
// primitives are transformed into the pass's coordinates at once, the items
// keep their transformation.
class CSceneRecorder : public CDrawContext {
 public:
  // recording: borrowed, cleared first; finish: sorted into tiles at the
  // end (not for a pass that only lends its colours, see Recolour).
  explicit CSceneRecorder(CSceneRecording& recording, bool finish = true);
  ~CSceneRecorder() override;

  void LoadName(int name) override { m_name = name; }
  void Colour(int colour) override { m_colour = colour; }
  void PointSize(double pixels) override { m_pointSize = static_cast<float>(pixels); }
  void LineWidth(double pixels) override { m_lineWidth = static_cast<float>(pixels); }
  void Layer(DrawLayer layer) override { m_layer = layer; }
  void Point(const CDrawPoint& p) override;
  void LineLoop(const CDrawPoint* points, int count) override;
  void Arrow(const CDrawPoint& tail, const CDrawPoint& tip) override;
  void Triangle(const CDrawPoint p[3], const int colours[3]) override;
  void Quad(const CDrawPoint p[4], int colour) override;
  void Text(const CDrawPoint& at, DrawFont font, const std::string& text) override;
  void Label(const CDrawPoint& at, DrawFont font, const std::string& text, const CDrawPoint* run, int count) override;
  void PushMatrix() override { m_stack.push_back(m_stack.back()); }
  void PopMatrix() override;
  void Translate(double x, double y, double z) override;
  void Rotate(double degrees, double x, double y, double z) override;
  void Scale(double x, double y, double z) override;
  void Cone(double baseRadius, double height, int slices, int stacks, bool solid) override;
  void WireSphere(double radius, int slices, int stacks) override;
  void Cube(double size, bool solid) override;
  void Tube(double radius, double length) override;

 private:
  CSceneRecording::CVertex Vertex(const CDrawPoint& p, int colour) const;
  CSceneRecording::CItem Item(CSceneRecording::CItem::Type type) const;
  void Multiply(const CMat4& m);

  CSceneRecording& m_recording;  // borrowed
  bool m_finish;
  // The last triangle, whose outline may follow.
  int m_lastTriangleName = 0;
  size_t m_lastTriangle = SIZE_MAX;
  std::vector<CMat4> m_stack{CMat4::Identity()};
  bool m_identity = true;  // the top of the stack is the identity
  int m_colour = 0xFFFFFF, m_name = 0;
  float m_pointSize = 1, m_lineWidth = 1;
  DrawLayer m_layer = DrawLayer::Model;
};
