#pragma once
#include <functional>

class CAnalysis;

// How a selection by region changes the selection of its category.
enum class SelectionChange {
  Replace,  // the entities inside become the selection of the category
  Add,      // they are selected, the others keep theirs
  Remove,   // they are deselected, the others keep theirs
};

// Whether a model point lies in the region (the view's rectangle, say).
using RegionTest = std::function<bool(double x, double y, double z)>;

// The selection by a region of the entities of the category (1 nodes,
// 2 elements, 3 outline lines, 4 conditions, 10 all), visible ones only: a
// node inside the region by its place, an element by its three corners, a
// line by its two ends, a condition by one of the lines or nodes that
// carry it. Returns how many entities lay inside.
int SelectInRegion(CAnalysis& analysis, int category, const RegionTest& inside, SelectionChange change);
