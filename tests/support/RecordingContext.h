/*
 * Drawing calls append records to primitives through Add, which stamps each with the name, colour,
 * sizes, depth and top matrix held at that moment. Setters change only this held state, so they
 * affect later records and leave earlier ones alone. Translate, Scale and Rotate multiply into the
 * top matrix, which PushMatrix duplicates and PopMatrix drops.
 */
#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "DrawContext.h"

// A draw context that writes down what is drawn, with the pick name, the
// colour, the sizes and the transformation in force, for checking drawings
// without a window.
class CRecordingContext : public CDrawContext {
 public:
  // Row-major, applied to column vectors, as OpenGL composes them.
  using CTransform = std::array<double, 16>;
  static constexpr CTransform kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  struct CPrimitive {
    std::string kind;  // "point", "loop", "triangle", "quad", "text", "sphere", "cone", "cube", "tube"
    int name = 0;
    int colour = 0;
    double pointSize = 1, lineWidth = 1;
    std::vector<CDrawPoint> points;
    std::vector<int> colours;  // triangles: the vertex colours
    std::string text;
    DrawFont font = DrawFont::Helvetica12;
    double size1 = 0, size2 = 0;  // radius and length of a tube
    bool solid = false;           // cones and cubes
    int slices = 0;               // cones
    int depth = 0;                // matrix nesting depth
    CTransform transform = kIdentity;
    // Where a point of the primitive's own coordinates lies in the model.
    CDrawPoint ToModel(const CDrawPoint& p) const {
      // The fourth row is left out because the transformations offered here keep it at 0, 0, 0, 1.
      // After Translate(5, 0, 0) and then Scale(2, 2, 2), the point (1, 0, 0) lies at x = 2 * 1 +
      // 5 = 7.
      const auto& m = transform;
      return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
              m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
    }
  };

  CRecordingContext() : m_scope(*this) {}

  void LoadName(int name) override { m_name = name; }
  void Colour(int colour) override { m_colour = colour; }
  void PointSize(double p) override { m_pointSize = p; }
  void LineWidth(double w) override { m_lineWidth = w; }
  void Point(const CDrawPoint& p) override { Add("point").points = {p}; }
  void LineLoop(const CDrawPoint* p, int n) override { Add("loop").points.assign(p, p + n); }
  void Triangle(const CDrawPoint p[3], const int c[3]) override {
    CPrimitive& t = Add("triangle");
    t.points.assign(p, p + 3);
    t.colours.assign(c, c + 3);
  }
  void Quad(const CDrawPoint p[4], int colour) override {
    CPrimitive& q = Add("quad");
    q.points.assign(p, p + 4);
    // Replaces the colour that Add took from m_colour, for this record only; the colour in force
    // stays as it was.
    q.colour = colour;
  }
  void Text(const CDrawPoint& at, DrawFont font, const std::string& text) override {
    CPrimitive& t = Add("text");
    t.points = {at};
    t.font = font;
    t.text = text;
  }
  void PushMatrix() override {
    ++m_depth;
    m_stack.push_back(m_stack.back());
  }
  void PopMatrix() override {
    --m_depth;
    // The bottom matrix stays, because Add and Multiply read the top without checking. m_depth
    // falls regardless, so one pop too many shows as -1.
    if (m_stack.size() > 1) m_stack.pop_back();
  }
  void Translate(double x, double y, double z) override { Multiply({1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1}); }
  void Scale(double x, double y, double z) override { Multiply({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}); }
  void Rotate(double degrees, double x, double y, double z) override {
    const double length = std::sqrt(x * x + y * y + z * z);
    // The matrix below needs a unit axis, so the axis given must not have length 0. A turn of 90
    // degrees about z takes (1, 0, 0) to (0, 1, 0).
    x /= length, y /= length, z /= length;
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
    Multiply({t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0, t * x * y + s * z, t * y * y + c,
              t * y * z - s * x, 0, t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0, 0, 0, 0, 1});
  }
  void WireSphere(double r, int, int) override { Add("sphere").size1 = r; }
  void Cone(double r, double h, int slices, int, bool solid) override {
    CPrimitive& c = Add("cone");
    c.size1 = r;
    c.size2 = h;
    c.slices = slices;
    c.solid = solid;
  }
  void Cube(double s, bool solid) override {
    CPrimitive& c = Add("cube");
    c.size1 = s;
    c.solid = solid;
  }
  void Tube(double r, double l) override {
    CPrimitive& t = Add("tube");
    t.size1 = r;
    t.size2 = l;
  }

  // The pointers lead into primitives, so further drawing may leave them dangling.
  std::vector<const CPrimitive*> OfKind(const std::string& kind) const {
    std::vector<const CPrimitive*> found;
    for (const auto& p : primitives)
      if (p.kind == kind) found.push_back(&p);
    return found;
  }

  std::vector<CPrimitive> primitives;
  int depth() const { return m_depth; }

 private:
  // The reference holds only until the next Add, which may move the vector's elements.
  CPrimitive& Add(const std::string& kind) {
    CPrimitive& p = primitives.emplace_back();
    p.kind = kind;
    p.name = m_name;
    p.colour = m_colour;
    p.pointSize = m_pointSize;
    p.lineWidth = m_lineWidth;
    p.depth = m_depth;
    p.transform = m_stack.back();
    return p;
  }
  void Multiply(const CTransform& b) {
    // The copy is needed because m overwrites the top while the products still read its old
    // values. The new matrix stands on the right, so the transformation given last acts on a point
    // first.
    const CTransform a = m_stack.back();
    CTransform& m = m_stack.back();
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        m[4 * r + c] = 0;
        for (int k = 0; k < 4; ++k) m[4 * r + c] += a[4 * r + k] * b[4 * k + c];
      }
  }

  std::vector<CTransform> m_stack{kIdentity};
  CDrawContextScope m_scope;
  int m_name = 0, m_colour = 0, m_depth = 0;
  double m_pointSize = 1, m_lineWidth = 1;
};
