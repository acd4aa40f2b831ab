#pragma once
#include <vector>

// Display lists of the line markers' wire tubes, one per exact (radius,
// length) pair, kept until the GL context goes away. A list asked for while
// another list is being compiled is only named then (GL lets a list call a
// list that is defined later) and defined by DefinePending afterwards.
class CTubeCache {
 public:
  // Draws (or, while compiling, calls) the tube's list.
  void Draw(double radius, double length, bool compiling);
  // Defines the lists named while compiling.
  void DefinePending();
  // Deletes every list (the context is still current).
  void Release();
  int ListCount() const { return static_cast<int>(m_entries.size()); }

 private:
  struct CEntry {
    unsigned list;
    double radius, length;
    bool defined;
  };
  static void DrawCylinder(double radius, double length);

  std::vector<CEntry> m_entries;  // newest first
};
