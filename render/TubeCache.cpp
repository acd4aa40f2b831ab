/*
 * Draws wire tubes from display lists that are compiled on first use and found again by exact
 * size. Each drawing or releasing call needs a current GL context.
 */
#include "TubeCache.h"

#include <GL/gl.h>
#include <GL/glu.h>

void CTubeCache::DrawCylinder(double radius, double length) {
  glRotated(90, 1, 0, 0);
  glTranslated(0, 0, -1);
  GLUquadric* q = gluNewQuadric();
  gluQuadricDrawStyle(q, GLU_LINE);
  gluCylinder(q, radius, radius, length, 12, 2);
  gluDeleteQuadric(q);
}

void CTubeCache::Draw(double radius, double length) {
  for (const CEntry& e : m_entries)
    if (e.radius == radius && e.length == length) {
      glCallList(e.list);
      return;
    }
  const GLuint list = glGenLists(1);
  // Without a list nothing is drawn or remembered, so the next call tries again.
  if (list == 0) return;
  m_entries.insert(m_entries.begin(), CEntry{list, radius, length});
  // Compiling also draws, so the first call shows the tube too.
  glNewList(list, GL_COMPILE_AND_EXECUTE);
  glPushMatrix();
  DrawCylinder(radius, length);
  glPopMatrix();
  glEndList();
}

void CTubeCache::Release() {
  for (const CEntry& e : m_entries) glDeleteLists(e.list, 1);
  m_entries.clear();
}
