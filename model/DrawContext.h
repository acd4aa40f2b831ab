#pragma once
#include <string>

// A point of the drawing, in the coordinates of the current transformation.
struct CDrawPoint {
  double x = 0, y = 0, z = 0;
};

// The bitmap fonts of labels: 12 points for the caption, the counts and the
// legend, 18 points for boundary-condition labels.
enum class DrawFont { Helvetica12, Helvetica18 };

// What the primitives that follow belong to. On a fine mesh seen from afar
// the view leaves out element edges and thins result arrows wherever they
// would lie closer than a few pixels, so that they do not cover the
// contour; zoomed in, they come back.
enum class DrawLayer : unsigned char { Model, ElementEdges, ResultArrows };

// The primitives with which entities, conditions and legends draw themselves.
// The model knows no graphics library: render/ implements this once with
// OpenGL, tests record the calls. Every primitive has an empty default, so a
// context only implements what it needs. Colours are 0x00BBGGRR.
class CDrawContext {
 public:
  virtual ~CDrawContext() = default;

  // The pick name of what follows (an entity id; 0 names nothing).
  virtual void LoadName(int name) {}
  virtual void Colour(int colour) {}
  virtual void PointSize(double pixels) {}
  virtual void LineWidth(double pixels) {}
  // The layer of what follows (Model until another is set).
  virtual void Layer(DrawLayer layer) {}

  virtual void Point(const CDrawPoint& p) {}
  // A closed loop through the points (two points: one segment).
  virtual void LineLoop(const CDrawPoint* points, int count) {}
  // An arrow from the tail to the tip: its shaft and, at the tip, a head
  // outlined as a triangle (a sixth of the arrow long, a sixth wide, as the
  // load arrows' cones). By default two closed loops, shaft and head.
  virtual void Arrow(const CDrawPoint& tail, const CDrawPoint& tip);
  // A filled triangle; the colours are blended across it.
  virtual void Triangle(const CDrawPoint p[3], const int colours[3]) {}
  // A filled quadrilateral in one colour.
  virtual void Quad(const CDrawPoint p[4], int colour) {}
  // Text in a bitmap font, its first character at the point; colour and
  // transformation are left as they were.
  virtual void Text(const CDrawPoint& at, DrawFont font, const std::string& text) {}
  // A condition's label at the point, naming what lies along `run` (count
  // points of a polyline in the same coordinates; none for a label of
  // nodes). A view may move it along its lines or out of the way of other
  // labels, and leave it out where its lines are shorter than the text;
  // without such care it is plain text.
  virtual void Label(const CDrawPoint& at, DrawFont font, const std::string& text, const CDrawPoint* run, int count) {
    Text(at, font, text);
  }

  virtual void PushMatrix() {}
  virtual void PopMatrix() {}
  virtual void Translate(double x, double y, double z) {}
  virtual void Rotate(double degrees, double x, double y, double z) {}
  virtual void Scale(double x, double y, double z) {}

  // A cone along +z with its base at the origin.
  virtual void Cone(double baseRadius, double height, int slices, int stacks, bool solid) {}
  virtual void WireSphere(double radius, int slices, int stacks) {}
  virtual void Cube(double size, bool solid) {}
  // The line marker's wire tube: turned 90 degrees about x and moved by
  // (0, 0, -1), a cylinder of the radius and length along z, so that it runs
  // from (0, 1, 0) to (0, 1 - length, 0).
  virtual void Tube(double radius, double length) {}
};

// The head of the arrow from the tail to the tip: the tip and the two
// corners behind it, in the plane z = the tip's.
void ArrowHead(const CDrawPoint& tail, const CDrawPoint& tip, CDrawPoint head[3]);

// The context that Draw slots draw into; a silent one when none is set.
void SetDrawContext(CDrawContext* context);
CDrawContext& DrawContext();

// Draws in the layer for the lifetime of the scope, then in Model again.
class CDrawLayerScope {
 public:
  CDrawLayerScope(CDrawContext& context, DrawLayer layer) : m_context(context) { m_context.Layer(layer); }
  ~CDrawLayerScope() { m_context.Layer(DrawLayer::Model); }
  CDrawLayerScope(const CDrawLayerScope&) = delete;
  CDrawLayerScope& operator=(const CDrawLayerScope&) = delete;

 private:
  CDrawContext& m_context;  // borrowed
};

// Makes a context current for the lifetime of the scope.
class CDrawContextScope {
 public:
  explicit CDrawContextScope(CDrawContext& context);
  ~CDrawContextScope();
  CDrawContextScope(const CDrawContextScope&) = delete;
  CDrawContextScope& operator=(const CDrawContextScope&) = delete;

 private:
  CDrawContext* m_previous;  // borrowed: restored at the end of the scope
};
