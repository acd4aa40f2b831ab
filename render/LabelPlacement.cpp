/*
 * Decides where labels are drawn so that they stay inside the window and do not cover one another.
 * Each anchor is projected to pixels; a label along a run of points moves to the middle of the
 * run's visible part when the run is cut off. Labels are taken in their given order, so earlier
 * ones claim their boxes first and later ones shift by a line or two or stay hidden. A moved
 * label's pixel position is carried back through the inverse matrix for drawing. The result has
 * one entry per label, at the same index.
 */
#include "LabelPlacement.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include "TextBitmaps.h"

namespace {

void* GlutFont(DrawFont font) { return font == DrawFont::Helvetica18 ? GLUT_BITMAP_HELVETICA_18 : GLUT_BITMAP_HELVETICA_12; }

struct CBox {
  double x0, y0, x1, y1;
  // The comparisons are strict, so boxes that merely share an edge do not overlap.
  bool Overlaps(const CBox& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

// A point in the window: x, y in pixels from the lower left, depth in 0..1.
struct CWindowPoint {
  double x = 0, y = 0, depth = 0;
  bool valid = false;
};

CWindowPoint ToWindow(const CMat4& m, const int viewport[4], const CDrawPoint& p) {
  double c[4];
  m.Apply(p.x, p.y, p.z, c);
  CWindowPoint w;
  // On or behind the eye's plane the division has no meaning, so the point stays invalid.
  if (c[3] <= 1e-12) return w;
  // From -1..1 to pixels: in a window 800 wide, 0 becomes 400.
  w.x = (c[0] / c[3] + 1) / 2 * viewport[2];
  w.y = (c[1] / c[3] + 1) / 2 * viewport[3];
  w.depth = (c[2] / c[3] + 1) / 2;
  w.valid = true;
  return w;
}

// The piece of the segment a-b inside the window (Liang-Barsky); false
// when none is.
bool ClipToWindow(CWindowPoint& a, CWindowPoint& b, double width, double height) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.depth - a.depth;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x, width - a.x, a.y, height - a.y};
  // Negative p enters across an edge and raises t0, positive p leaves and lowers t1. For x from
  // -100 to 300 in a width of 200, t0 is 0.25 and t1 is 0.75, leaving 0..200.
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // Kept because a is overwritten before b is computed from it.
  const CWindowPoint start = a;
  a = {start.x + t0 * dx, start.y + t0 * dy, start.depth + t0 * dz, true};
  b = {start.x + t1 * dx, start.y + t1 * dy, start.depth + t1 * dz, true};
  return true;
}

// The middle of the run's visible part and that part's length; whether the
// whole run is visible.
CWindowPoint VisibleMiddle(const CLabel& label, const CMat4& m, const int viewport[4], double& length, bool& whole) {
  const double width = viewport[2], height = viewport[3];
  std::vector<CWindowPoint> points(label.runCount);
  for (int i = 0; i < label.runCount; ++i) points[i] = ToWindow(m, viewport, label.run[i]);
  std::vector<std::pair<CWindowPoint, CWindowPoint>> pieces;
  length = 0;
  whole = true;
  for (int i = 0; i + 1 < label.runCount; ++i) {
    CWindowPoint a = points[i], b = points[i + 1];
    if (!a.valid || !b.valid) {
      whole = false;
      continue;
    }
    const CWindowPoint fullA = a, fullB = b;
    if (!ClipToWindow(a, b, width, height)) {
      whole = false;
      continue;
    }
    if (a.x != fullA.x || a.y != fullA.y || b.x != fullB.x || b.y != fullB.y) whole = false;
    pieces.emplace_back(a, b);
    length += std::hypot(b.x - a.x, b.y - a.y);
  }
  // Walks half the visible length along the pieces: with pieces of 30 and 70, 50 is sought, and
  // the middle lies 20 into the second. Without pieces the result is an invalid point.
  double left = length / 2;
  for (const auto& [a, b] : pieces) {
    const double piece = std::hypot(b.x - a.x, b.y - a.y);
    if (left <= piece) {
      const double t = piece > 0 ? left / piece : 0;
      return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.depth + t * (b.depth - a.depth), true};
    }
    left -= piece;
  }
  return {};
}

}  // namespace

int TextPixelSize(DrawFont font) { return font == DrawFont::Helvetica18 ? 18 : 14; }

double LabelWidth(DrawFont font, const std::string& text) {
  // When no bitmap is to be had, the width comes from the GLUT font below.
  if (NeedsTextBitmap(text))
    if (const CTextBitmap* bitmap = TextBitmap(text, TextPixelSize(font))) return bitmap->width;
  // Without GLUT (a context-free test) a width near the fonts' average.
  if (!glutGet(GLUT_INIT_STATE)) return static_cast<double>(text.size()) * (font == DrawFont::Helvetica18 ? 10 : 7);
  return glutBitmapLength(GlutFont(font), reinterpret_cast<const unsigned char*>(text.c_str()));
}

void LabelHeights(DrawFont font, double& above, double& below) {
  above = font == DrawFont::Helvetica18 ? 14 : 9;
  below = font == DrawFont::Helvetica18 ? 4 : 3;
}

std::vector<CLabelPlace> PlaceLabels(const std::vector<CLabel>& labels, const CMat4& mvp, const int viewport[4]) {
  std::vector<CLabelPlace> places(labels.size());
  CMat4 inverse;
  const bool invertible = mvp.Invert(inverse);
  const double width = viewport[2], height = viewport[3];
  std::vector<CBox> taken;
  for (size_t i = 0; i < labels.size(); ++i) {
    const CLabel& label = labels[i];
    const CMat4 m = mvp * label.matrix;
    const CWindowPoint own = ToWindow(m, viewport, label.at);
    const double textWidth = LabelWidth(label.font, *label.text);
    CWindowPoint where = own;
    if (label.runCount >= 2) {
      double visible = 0;
      bool whole = false;
      const CWindowPoint middle = VisibleMiddle(label, m, viewport, visible, whole);
      // Text longer than the visible part of its run is left out.
      if (visible < textWidth) continue;
      // A run the window shows whole keeps its label where the model put it.
      if (!whole || !own.valid) where = middle;
    } else {
      if (m.ClipOutcode(label.at.x, label.at.y, label.at.z)) continue;
    }
    if (!where.valid) continue;
    double above, below;
    LabelHeights(label.font, above, below);
    // Kept inside the window, a pixel from its edges.
    const double xMax = width - textWidth - 1, yMin = below + 1, yMax = height - above - 1;
    // Also guarantees the ordered bounds std::clamp requires.
    if (xMax < 1 || yMax < yMin) continue;
    const double x = std::clamp(where.x, 1.0, xMax);
    const double lineHeight = above + below + 2;
    bool placed = false;
    double y = 0;
    // Tries the place itself, then one line up, one down, two up, two down. For the smaller font a
    // line is 9 + 3 + 2 = 14 pixels.
    for (const double shift : {0.0, lineHeight, -lineHeight, 2 * lineHeight, -2 * lineHeight}) {
      y = std::clamp(where.y + shift, yMin, yMax);
      const CBox box{x, y - below, x + textWidth, y + above};
      if (std::none_of(taken.begin(), taken.end(), [&](const CBox& b) { return b.Overlaps(box); })) {
        taken.push_back(box);
        placed = true;
        break;
      }
    }
    if (!placed) continue;
    CLabelPlace& place = places[i];
    place.shown = true;
    const CBox& box = taken.back();
    place.x0 = box.x0, place.y0 = box.y0, place.x1 = box.x1, place.y1 = box.y1;
    // An unmoved label keeps its own coordinates and needs no inverse.
    if (own.valid && x == own.x && y == own.y) continue;
    if (!invertible) {
      place.shown = false;
      // The box is given back so that a hidden label blocks no later one.
      taken.pop_back();
      continue;
    }
    // Back into the pass's coordinates at the depth of the lines.
    double p[4];
    // Undoes ToWindow's scaling: x = 600 in a width of 800 becomes 0.5. The inverse is that of mvp
    // without label.matrix, so the point is in the pass's coordinates, not the label's.
    inverse.Apply(2 * x / width - 1, 2 * y / height - 1, 2 * where.depth - 1, p);
    if (std::fabs(p[3]) <= 1e-300) {
      place.shown = false;
      taken.pop_back();
      continue;
    }
    place.moved = true;
    place.at = {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
  }
  return places;
}
