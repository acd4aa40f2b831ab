#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "DrawContext.h"
#include "ViewMath.h"

class CTubeCache;

// The drawing interface on OpenGL 1.1, GLU and freeglut, in one of two
// ways:
// - Batch: points, segments and triangles are gathered per point size and
//   line width and drawn with vertex arrays in a few calls (flushed before
//   every transformation, text or solid), so that a display list of a whole
//   model replays quickly; pick names are left out.
// - Pick: every primitive is drawn on its own under its pick name for the
//   selection buffer, except those that the CPU can tell lie wholly outside
//   the pick region (which could not make a hit anyway).
// The context mirrors the model-view matrix on the CPU for that test, so
// every transformation of a pass must go through it.
class CGLDrawContext : public CDrawContext {
 public:
  enum class Mode { Batch, Pick };

  // tubes: borrowed, lives as long as the GL context.
  CGLDrawContext(Mode mode, CTubeCache& tubes, bool compilingList = false);
  ~CGLDrawContext() override;

  // Loads the matrices of the pass (into GL and into the CPU copy).
  void LoadMatrices(const CMat4& projection, const CMat4& modelView);
  const CMat4& ModelView() const { return m_stack.back(); }
  // Draws what is gathered (Batch).
  void Flush();

  void LoadName(int name) override;
  void Colour(int colour) override;
  void PointSize(double pixels) override { m_pointSize = static_cast<float>(pixels); }
  void LineWidth(double pixels) override { m_lineWidth = static_cast<float>(pixels); }
  void Point(const CDrawPoint& p) override;
  void LineLoop(const CDrawPoint* points, int count) override;
  void Triangle(const CDrawPoint p[3], const int colours[3]) override;
  void Quad(const CDrawPoint p[4], int colour) override;
  void Text(const CDrawPoint& at, DrawFont font, const std::string& text) override;
  void PushMatrix() override;
  void PopMatrix() override;
  void Translate(double x, double y, double z) override;
  void Rotate(double degrees, double x, double y, double z) override;
  void Scale(double x, double y, double z) override;
  void Cone(double baseRadius, double height, int slices, int stacks, bool solid) override;
  void WireSphere(double radius, int slices, int stacks) override;
  void Cube(double size, bool solid) override;
  void Tube(double radius, double length) override;

 private:
  struct CVertex {
    float x, y, z;
    uint8_t rgba[4];
  };
  CVertex Vertex(const CDrawPoint& p, int colour) const;
  void Multiply(const CMat4& m);
  // Pick: true when all points lie outside one clip plane.
  bool OutsidePickRegion(const CDrawPoint* points, int count) const;
  // Sets GL's colour and sizes to the context's before an immediate call.
  void PrepareImmediate();
  static void DrawArrays(unsigned primitive, const std::vector<CVertex>& vertices);

  Mode m_mode;
  CTubeCache& m_tubes;  // borrowed
  bool m_compiling;
  int m_colour = 0xFFFFFF;
  float m_pointSize = 1, m_lineWidth = 1;
  CMat4 m_projection = CMat4::Identity();
  std::vector<CMat4> m_stack{CMat4::Identity()};  // model-view, CPU copy
  std::vector<CVertex> m_triangles;
  std::map<float, std::vector<CVertex>> m_lines;   // by line width
  std::map<float, std::vector<CVertex>> m_points;  // by point size
};
