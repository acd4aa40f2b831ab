#pragma once
#include <vector>

// Display lists of the line markers' wire tubes, one per exact (radius,
// length) pair, kept until the GL context goes away.
class CTubeCache {
 public:
  // Draws the tube's list, compiling it the first time.
  void Draw(double radius, double length);
  // Deletes every list (the context is still current).
  void Release();
  int ListCount() const { return static_cast<int>(m_entries.size()); }

 private:
  struct CEntry {
    unsigned list;
    double radius, length;
  };
  static void DrawCylinder(double radius, double length);

  std::vector<CEntry> m_entries;  // newest first
};
