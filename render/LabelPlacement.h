#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "DrawContext.h"
#include "ViewMath.h"

// Where a frame draws the labels of conditions, in window pixels. A label
// names a run of outline lines (or nodes): it goes to the middle of the
// part of its run that the window shows, is kept inside the window, and
// never covers a label placed before it: it moves a line's height up or
// down, or is left out when there is no room. A label whose visible lines
// are shorter than its text is left out too. Zoomed in, the labels have
// room again and all come back where they belong.
struct CLabel {
  CMat4 matrix;                 // of the label's own coordinates into the pass's
  CDrawPoint at;                // where its text begins, in its own coordinates
  const CDrawPoint* run = nullptr;  // the lines it names, in its own coordinates
  int runCount = 0;
  DrawFont font = DrawFont::Helvetica18;
  const std::string* text = nullptr;
};

struct CLabelPlace {
  bool shown = false;
  // False: drawn at its own point. True: at `at`, in the pass's coordinates.
  bool moved = false;
  CDrawPoint at;
  // The pixels it covers, from the lower left of the viewport.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The places of the labels under mvp (the pass's coordinates to clip
// space) in a viewport, in the labels' order (earlier ones keep their place).
std::vector<CLabelPlace> PlaceLabels(const std::vector<CLabel>& labels, const CMat4& mvp, const int viewport[4]);

// The width of the text in pixels, and the height of the font's lines
// above and below the base line.
double LabelWidth(DrawFont font, const std::string& text);
// The pixel size of the font for texts beyond ASCII (TextBitmaps).
int TextPixelSize(DrawFont font);
void LabelHeights(DrawFont font, double& above, double& below);
