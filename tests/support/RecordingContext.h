#pragma once
#include <string>
#include <vector>

#include "DrawContext.h"

// A draw context that writes down what is drawn, with the pick name, the
// colour and the sizes in force, for checking drawings without a window.
class CRecordingContext : public CDrawContext {
 public:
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
    int depth = 0;                // matrix nesting depth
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
    q.colour = colour;
  }
  void Text(const CDrawPoint& at, DrawFont font, const std::string& text) override {
    CPrimitive& t = Add("text");
    t.points = {at};
    t.font = font;
    t.text = text;
  }
  void PushMatrix() override { ++m_depth; }
  void PopMatrix() override { --m_depth; }
  void WireSphere(double r, int, int) override { Add("sphere").size1 = r; }
  void Cone(double r, double h, int, int, bool) override { Add("cone").size1 = r; }
  void Cube(double s, bool) override { Add("cube").size1 = s; }
  void Tube(double r, double l) override {
    CPrimitive& t = Add("tube");
    t.size1 = r;
    t.size2 = l;
  }

  std::vector<const CPrimitive*> OfKind(const std::string& kind) const {
    std::vector<const CPrimitive*> found;
    for (const auto& p : primitives)
      if (p.kind == kind) found.push_back(&p);
    return found;
  }

  std::vector<CPrimitive> primitives;
  int depth() const { return m_depth; }

 private:
  CPrimitive& Add(const std::string& kind) {
    CPrimitive& p = primitives.emplace_back();
    p.kind = kind;
    p.name = m_name;
    p.colour = m_colour;
    p.pointSize = m_pointSize;
    p.lineWidth = m_lineWidth;
    p.depth = m_depth;
    return p;
  }

  CDrawContextScope m_scope;
  int m_name = 0, m_colour = 0, m_depth = 0;
  double m_pointSize = 1, m_lineWidth = 1;
};
