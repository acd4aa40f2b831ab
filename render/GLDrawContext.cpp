/*
 * Draws through OpenGL by collecting coloured points, segments and triangles and sending them as
 * vertex arrays. Colour, point size and line width are only remembered when set; they are applied
 * to the vertices or chosen as the batch key when a shape is added. Vertices are stored
 * untransformed, so whatever changes the matrices must call Flush first. Text and solids bypass
 * the batches through PrepareImmediate, which empties them and hands the remembered state to GL.
 */
#include "GLDrawContext.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include "TubeCache.h"

CGLDrawContext::CGLDrawContext(Mode, CTubeCache& tubes) : m_tubes(tubes) {}

// What is still gathered is drawn here, so the GL context must be current when the object is
// destroyed.
CGLDrawContext::~CGLDrawContext() { Flush(); }

void CGLDrawContext::LoadMatrices(const CMat4& projection, const CMat4& modelView) {
  Flush();
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.m);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView.m);
}

// Red is in the lowest byte of a colour: 0xFF8000 gives red 0, green 128, blue 255. Alpha is fixed
// at 255.
CGLDrawContext::CVertex CGLDrawContext::Vertex(const CDrawPoint& p, int c) const {
  return {static_cast<float>(p.x),
          static_cast<float>(p.y),
          static_cast<float>(p.z),
          {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF), static_cast<uint8_t>((c >> 16) & 0xFF),
           255}};
}

// Points GL straight into the vector, with the vertex size as stride. The vector must not change
// before glDrawArrays has read it, and an empty one has no v[0] to point at.
void CGLDrawContext::DrawArrays(unsigned primitive, const std::vector<CVertex>& v) {
  if (v.empty()) return;
  glVertexPointer(3, GL_FLOAT, sizeof(CVertex), &v[0].x);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(CVertex), v[0].rgba);
  glDrawArrays(primitive, 0, static_cast<GLsizei>(v.size()));
}

// The batches come out as triangles, then lines by rising width, then points by rising size, not
// in the order of the calls. Where depth does not decide, points therefore end up on top.
void CGLDrawContext::Flush() {
  if (m_triangles.empty() && m_lines.empty() && m_points.empty()) return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  DrawArrays(GL_TRIANGLES, m_triangles);
  for (const auto& [width, vertices] : m_lines) {
    glLineWidth(width);
    DrawArrays(GL_LINES, vertices);
  }
  for (const auto& [size, vertices] : m_points) {
    glPointSize(size);
    DrawArrays(GL_POINTS, vertices);
  }
  glPopClientAttrib();
  m_triangles.clear();
  m_lines.clear();
  m_points.clear();
  // The colour array leaves GL's current colour undefined.
  glColor3ub(m_colour & 0xFF, (m_colour >> 8) & 0xFF, (m_colour >> 16) & 0xFF);
}

// Flush returns early when nothing is gathered and then leaves GL's colour alone, so the colour is
// set here in any case.
void CGLDrawContext::PrepareImmediate() {
  Flush();
  glColor3ub(m_colour & 0xFF, (m_colour >> 8) & 0xFF, (m_colour >> 16) & 0xFF);
  glPointSize(m_pointSize);
  glLineWidth(m_lineWidth);
}

void CGLDrawContext::Colour(int colour) { m_colour = colour; }

void CGLDrawContext::Point(const CDrawPoint& p) { m_points[m_pointSize].push_back(Vertex(p, m_colour)); }

void CGLDrawContext::LineLoop(const CDrawPoint* p, int n) {
  if (n < 2) return;
  auto& lines = m_lines[m_lineWidth];
  // A loop of two points is one segment; longer loops close.
  const int segments = n == 2 ? 1 : n;
  // Four points give the segments 0-1, 1-2, 2-3 and 3-0; the remainder brings the last one back to
  // the start.
  for (int i = 0; i < segments; ++i) {
    lines.push_back(Vertex(p[i], m_colour));
    lines.push_back(Vertex(p[(i + 1) % n], m_colour));
  }
}

void CGLDrawContext::Triangle(const CDrawPoint p[3], const int colours[3]) {
  for (int i = 0; i < 3; ++i) m_triangles.push_back(Vertex(p[i], colours[i]));
}

// Splits along the diagonal from corner 0 to corner 2, so the corners must be given in order
// around the quad.
void CGLDrawContext::Quad(const CDrawPoint p[4], int colour) {
  const int c[3] = {colour, colour, colour};
  const CDrawPoint first[3] = {p[0], p[1], p[2]}, second[3] = {p[0], p[2], p[3]};
  Triangle(first, c);
  Triangle(second, c);
}

void CGLDrawContext::Text(const CDrawPoint& at, DrawFont font, const std::string& text) {
  PrepareImmediate();
  void* glutFont = font == DrawFont::Helvetica18 ? GLUT_BITMAP_HELVETICA_18 : GLUT_BITMAP_HELVETICA_12;
  glPushMatrix();
  glPushAttrib(GL_CURRENT_BIT);
  // GL fixes a bitmap's colour when the raster position is set, so the colour must already be
  // current here.
  glRasterPos3d(at.x, at.y, at.z);
  for (unsigned char ch : text) glutBitmapCharacter(glutFont, ch);
  glPopAttrib();
  glPopMatrix();
}

void CGLDrawContext::PushMatrix() {
  Flush();
  glPushMatrix();
}

void CGLDrawContext::PopMatrix() {
  Flush();
  glPopMatrix();
}

// The flush must come first: gathered vertices belong to the old matrix and would otherwise be
// moved as well.
void CGLDrawContext::Translate(double x, double y, double z) {
  Flush();
  glTranslated(x, y, z);
}

void CGLDrawContext::Rotate(double degrees, double x, double y, double z) {
  Flush();
  glRotated(degrees, x, y, z);
}

void CGLDrawContext::Scale(double x, double y, double z) {
  Flush();
  glScaled(x, y, z);
}

void CGLDrawContext::Cone(double baseRadius, double height, int slices, int stacks, bool solid) {
  PrepareImmediate();
  if (solid)
    glutSolidCone(baseRadius, height, slices, stacks);
  else
    glutWireCone(baseRadius, height, slices, stacks);
}

void CGLDrawContext::WireSphere(double radius, int slices, int stacks) {
  PrepareImmediate();
  glutWireSphere(radius, slices, stacks);
}

void CGLDrawContext::Cube(double size, bool solid) {
  PrepareImmediate();
  if (solid)
    glutSolidCube(size);
  else
    glutWireCube(size);
}

void CGLDrawContext::Tube(double radius, double length) {
  PrepareImmediate();
  m_tubes.Draw(radius, length);
}
