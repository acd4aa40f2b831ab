#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "DrawContext.h"
#include "ViewMath.h"

class CTubeCache;

// The drawing interface on OpenGL 1.1, GLU and freeglut for what a frame
// draws straight away (marks, caption, legend frame): points, segments and
// triangles are gathered per point size and line width and drawn with
// vertex arrays in a few calls, flushed before every transformation, text
// or solid. Pick names are left out: picking goes through the recording.
class CGLDrawContext : public CDrawContext {
 public:
  // Batch is the only mode left; callers still name it.
  enum class Mode { Batch };

  // tubes: borrowed, lives as long as the GL context.
  CGLDrawContext(Mode mode, CTubeCache& tubes);
  ~CGLDrawContext() override;

  // Loads the matrices of the pass.
  void LoadMatrices(const CMat4& projection, const CMat4& modelView);
  // Draws what is gathered.
  void Flush();

  void LoadName(int) override {}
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
  // Sets GL's colour and sizes to the context's before an immediate call.
  void PrepareImmediate();
  static void DrawArrays(unsigned primitive, const std::vector<CVertex>& vertices);

  CTubeCache& m_tubes;  // borrowed
  int m_colour = 0xFFFFFF;
  float m_pointSize = 1, m_lineWidth = 1;
  std::vector<CVertex> m_triangles;
  std::map<float, std::vector<CVertex>> m_lines;   // by line width
  std::map<float, std::vector<CVertex>> m_points;  // by point size
};
