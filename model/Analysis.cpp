/*
 * Keeps the model that an analysis mode builds on: nodes, outline lines, elements and property
 * sets, with their selection, info texts and storage. Entities refer to property sets and
 * conditions by id, where 0 means none, so a deletion must also clear the references. Commands act
 * on what is selected and visible and then deselect it. Loading depends on order:
 * SerializeIdsAndNodes restarts the tracking of the largest id, and SerializeModelTail finally
 * lifts the id counter past it.
 */
#include "Analysis.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ElementGroups.h"
#include "Format.h"
#include "LineEdgeIndex.h"
#include "LineGroups.h"
#include "Messages.h"
#include "UserInterface.h"

CAnalysis* g_pAnalysis = nullptr;

// The newest analysis takes over the global pointer, even while an older one still exists.
CAnalysis::CAnalysis() {
  g_pAnalysis = this;
  Reset();
}

CAnalysis::~CAnalysis() {
  // If a newer analysis has already taken the pointer, destroying this one must not clear it.
  if (g_pAnalysis == this) g_pAnalysis = nullptr;
}

// Materials and thicknesses are kept here; ClearModel empties them before it calls this.
void CAnalysis::Reset() {
  m_nodes.clear();
  m_lines.clear();
  m_elements.reset();
  m_outlinePointCount = 0;
  g_nextEntityId = 1;
  m_resultMax = m_resultMin = 0.0;
  m_vectorScale = 0.0;
  m_calculated = 0;
  m_memo.clear();
}

void CAnalysis::ClearModel() {
  m_elements.reset();
  m_nodes.clear();
  m_lines.clear();
  m_materials.clear();
  m_thicknesses.clear();
  Reset();
}

std::string CAnalysis::GetElementInfoText(int, int) { return ""; }

// ---- Entities ----

void CAnalysis::CreateNodes(const std::vector<std::array<double, 2>>& points) {
  // Clearing before resizing gives each node its default state; resizing alone would keep old
  // selections, conditions and results.
  m_nodes.clear();
  m_nodes.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    m_nodes[i].m_coordinates.At(0) = points[i][0];
    m_nodes[i].m_coordinates.At(1) = points[i][1];
    m_nodes[i].SetId(TakeNextEntityId());
  }
}

// The points list closed contours one after another, each repeating its first point at its end.
// The points A B C A D E F D make 7 lines; the fourth, A to D, only jumps between contours and is
// hidden. The comparison is exact, so a closing point must equal its start to the last bit.
void CAnalysis::CreateOutline(const std::vector<std::array<double, 2>>& points) {
  const int n = static_cast<int>(points.size());
  m_outlinePointCount = n;
  m_lines.clear();
  if (n < 2) return;
  m_lines.resize(n - 1);
  double sx = points[0][0], sy = points[0][1];
  bool begun = false;
  for (int k = 0; k <= n - 2; ++k) {
    COutlineLine& line = m_lines[k];
    // A contour's first point equals its own start; without this flag it would pass for the
    // closing point.
    if (!begun) {
      begun = true;
    } else if (points[k][0] != sx || points[k][1] != sy) {
      // still inside the current contour
    } else {
      // The contour has just closed: this line jumps to the next contour.
      line.m_visible = 0;
      sx = points[k + 1][0];
      sy = points[k + 1][1];
      begun = false;
    }
    // Jump lines also get ends and an id, so line k always joins points k and k + 1 and n points
    // mean n - 1 lines, which SerializeOutline relies on.
    line.m_start.At(0) = points[k][0];
    line.m_start.At(1) = points[k][1];
    line.m_end.At(0) = points[k + 1][0];
    line.m_end.At(1) = points[k + 1][1];
    line.SetId(TakeNextEntityId());
  }
}

// The constants come in the order 2, 3, 1, 4, all as double, so the compiler won't notice a swap.
int CAnalysis::AddMaterial(const std::string& name, double constant2, double constant3, double constant1,
                           double constant4, const std::string& description) {
  CMaterialProperty m;
  m.m_name = name;
  m.m_constant1 = constant1;
  m.m_constant2 = constant2;
  m.m_constant3 = constant3;
  m.m_constant4 = constant4;
  m.m_description = description;
  m.m_id = TakeNextEntityId();
  m_materials.push_back(m);
  return m.m_id;
}

int CAnalysis::AddThickness(const std::string& name, double thickness) {
  CThicknessProperty t;
  t.m_name = name;
  t.m_thickness = thickness;
  t.m_id = TakeNextEntityId();
  m_thicknesses.push_back(t);
  return t.m_id;
}

// Only the elements that used the deleted set lose it; the others keep
// theirs.
void CAnalysis::DeleteMaterial(int id) {
  std::erase_if(m_materials, [id](const CMaterialProperty& m) { return m.m_id == id; });
  for (int i = 0; i < ElementCount(); ++i)
    if (Element(i).m_materialId == id) Element(i).m_materialId = 0;
}

void CAnalysis::DeleteThickness(int id) {
  std::erase_if(m_thicknesses, [id](const CThicknessProperty& t) { return t.m_id == id; });
  for (int i = 0; i < ElementCount(); ++i)
    if (Element(i).m_thicknessId == id) Element(i).m_thicknessId = 0;
}

// Hidden nodes that are selected get the flag and name too, but stay selected.
void CAnalysis::SetObservationFlag(int flag, const std::string& name) {
  if (CountSelectedNodes() == 0) return;
  for (auto& node : m_nodes) {
    if (node.m_selected == 0) continue;
    node.m_observation = flag;
    if (node.m_visible) node.m_selected = 0;
    node.m_name = name;
  }
}

// Returns xmin, ymin, xmax, ymax and the diagonal; a 3 by 4 rectangle gives 5 for the last. Start
// points suffice for closed contours, since each end point is also the start of some line. Without
// lines the result is left as constructed.
CMatrix CAnalysis::ModelBounds() const {
  CMatrix b(5);
  if (LineCount() == 0) return b;
  double xmin = m_lines[0].m_start.At(0), xmax = xmin;
  double ymin = m_lines[0].m_start.At(1), ymax = ymin;
  for (const auto& line : m_lines) {
    xmin = std::min(xmin, line.m_start.At(0));
    xmax = std::max(xmax, line.m_start.At(0));
    ymin = std::min(ymin, line.m_start.At(1));
    ymax = std::max(ymax, line.m_start.At(1));
  }
  b.At(0) = xmin;
  b.At(1) = ymin;
  b.At(2) = xmax;
  b.At(3) = ymax;
  b.At(4) = std::sqrt((xmax - xmin) * (xmax - xmin) + (ymax - ymin) * (ymax - ymin));
  return b;
}

int CAnalysis::CountSelectedNodes() const {
  return static_cast<int>(std::count_if(m_nodes.begin(), m_nodes.end(), [](const CNode& n) { return n.m_selected == 1; }));
}

int CAnalysis::CountSelectedLines() const {
  return static_cast<int>(
      std::count_if(m_lines.begin(), m_lines.end(), [](const COutlineLine& l) { return l.m_selected == 1; }));
}

int CAnalysis::CountSelectedElements() {
  int count = 0;
  for (int i = 0; i < ElementCount(); ++i)
    if (Element(i).m_selected == 1) ++count;
  return count;
}

// ---- Selection ----

void CAnalysis::SetSelection(int category, int value) {
  // Categories are 1 for nodes, 2 for elements, 3 for lines and 10 for all three. Hidden entities
  // keep their state.
  if (category == 1 || category == 10)
    for (auto& n : m_nodes)
      if (n.m_visible) n.m_selected = value;
  if (category == 2 || category == 10)
    for (int i = 0; i < ElementCount(); ++i)
      if (Element(i).m_visible) Element(i).m_selected = value;
  if (category == 3 || category == 10)
    for (auto& l : m_lines)
      if (l.m_visible) l.m_selected = value;
}

// Flips the entity with this id within the category; a hidden one is left alone.
void CAnalysis::ToggleSelection(int id, int category) {
  auto toggle = [id](CEntity& e) {
    if (e.m_id == id && e.m_visible) e.m_selected = e.m_selected ? 0 : 1;
  };
  if (category == 1 || category == 10)
    for (auto& n : m_nodes) toggle(n);
  if (category == 2 || category == 10)
    for (int i = 0; i < ElementCount(); ++i) toggle(Element(i));
  if (category == 3 || category == 10)
    for (auto& l : m_lines) toggle(l);
}

// Returns whether at least one element took the id. Elements served are deselected, so the next
// assignment starts from a fresh selection.
bool CAnalysis::AssignThickness(int id) {
  bool changed = false;
  for (int i = 0; i < ElementCount(); ++i) {
    CElement& e = Element(i);
    if (e.m_selected && e.m_visible) {
      e.m_thicknessId = id;
      e.m_selected = 0;
      changed = true;
    }
  }
  return changed;
}

bool CAnalysis::AssignMaterial(int id) {
  bool changed = false;
  for (int i = 0; i < ElementCount(); ++i) {
    CElement& e = Element(i);
    if (e.m_selected && e.m_visible) {
      e.m_materialId = id;
      e.m_selected = 0;
      changed = true;
    }
  }
  return changed;
}

// Counts the missing parts: 0 for a complete model, 3 for an empty one.
int CAnalysis::CheckModel() {
  return (ElementCount() == 0 ? 1 : 0) + (NodeCount() == 0 ? 1 : 0) + (m_outlinePointCount == 0 ? 1 : 0);
}

// ---- Boundary-condition references ----

void CAnalysis::ClearBCReferences(int id) {
  // Only references are cleared; the conditions themselves sit in the mode's own lists, such as
  // m_temperatureBCs in the heat mode.
  for (auto& l : m_lines)
    if (l.m_bcId == id) l.m_bcId = 0;
  for (auto& n : m_nodes)
    if (n.m_bcId == id) n.m_bcId = 0;
}

namespace {

// Gives the selected visible entities the condition id; stops with the
// message at the first one that already has a condition.
template <class List>
bool AttachToSelected(List& entities, int id, const char* alreadyMessage) {
  bool changed = false;
  for (auto& e : entities) {
    if (!e.m_selected || !e.m_visible) continue;
    // Entities passed before this stop already carry the new id, so false does not mean that
    // nothing changed.
    if (e.m_bcId != 0) {
      ShowMessage(alreadyMessage);
      return false;
    }
    e.m_bcId = id;
    e.m_selected = 0;
    changed = true;
  }
  return changed;
}

}  // namespace

bool CAnalysis::AttachBCToSelectedLines(int id) { return AttachToSelected(m_lines, id, msg::kLineHasBC); }

bool CAnalysis::AttachBCToSelectedNodes(int id) { return AttachToSelected(m_nodes, id, msg::kNodeHasBC); }

// ---- Texts ----

std::string CAnalysis::NodeElementLineTables() const {
  // Each table gets its heading with its first selected entity, so a kind without a selection
  // leaves no trace and no selection at all gives an empty text.
  std::string text;
  bool heading = false;
  for (const auto& n : m_nodes) {
    if (!n.m_selected) continue;
    if (!heading) {
      text += "<節点情報>\r\n";
      text += "ID\tX座標\tY座標\t境界条件ID\t計算値x\t計算値y\r\n";
      heading = true;
    }
    text += Format("%d\t%g\t%g\t%d\t%g\t%g\r\n", n.m_id, n.X(), n.Y(), n.m_bcId, n.m_values.At(0), n.m_values.At(1));
  }
  heading = false;
  // Elements grouped by an import (Gmsh's physical surfaces) add their group.
  bool grouped = false;
  for (int i = 0; i < ElementCount(); ++i) {
    const CElement& e = Element(i);
    if (!e.m_selected) continue;
    if (!heading) {
      // Decided once, together with the heading, so that all rows have as many columns as it
      // announces.
      grouped = !ElementGroupNames(*this).empty();
      text += "<要素情報>\r\n";
      text += grouped ? "ID\tI\tJ\tK\t材料特性ID\tｼｪﾙ特性ID\t名前\r\n" : "ID\tI\tJ\tK\t材料特性ID\tｼｪﾙ特性ID\r\n";
      heading = true;
    }
    text += Format("%d\t%d\t%d\t%d\t%d\t%d", e.m_id, e.Node(0)->m_id, e.Node(1)->m_id, e.Node(2)->m_id,
                   e.m_materialId, e.m_thicknessId);
    if (grouped) {
      // An element outside the groups still gets the tab and an empty name, which keeps the
      // columns aligned.
      const CGroup* group = FindGroup(m_groups, e.m_reserved);
      text += "\t" + (group ? group->m_name : std::string());
    }
    text += "\r\n";
  }
  heading = false;
  // Lines named by an import (Gmsh's physical curves) add their name.
  const bool named = !LineGroupNames(*this).empty();
  for (const auto& l : m_lines) {
    if (!l.m_selected) continue;
    if (!heading) {
      text += "<ﾗｲﾝ情報>\r\n";
      text += named ? "ID\t境界条件ID\t名前\r\n" : "ID\t境界条件ID\r\n";
      heading = true;
    }
    // The temporary string behind c_str() lives until the end of the full expression, long enough
    // for Format to read it.
    text += named ? Format("%d\t%d\t%s\r\n", l.m_id, l.m_bcId, LineGroupName(*this, l).c_str())
                  : Format("%d\t%d\r\n", l.m_id, l.m_bcId);
  }
  return text;
}

// ---- Project body ----

void CAnalysis::SerializeIdsAndNodes(CArchive& ar, const CBodyExtras& extras) {
  // Both branches must visit the same fields in the same order. The extras let a mode place data
  // of its own at fixed points, and they run at the same points when storing and loading.
  if (ar.IsStoring()) {
    ar << g_nextEntityId << m_calculated;
    if (extras.afterCalculated) extras.afterCalculated(ar);
    ar << static_cast<int32_t>(m_nodes.size());
    if (extras.afterNodeCount) extras.afterNodeCount(ar);
    for (auto& n : m_nodes) n.Serialize(ar);
    return;
  }
  ar >> g_nextEntityId >> m_calculated;
  // Must precede the first NoteLoadedId, or ids from an earlier load would raise the counter.
  m_largestLoadedId = 0;
  if (extras.afterCalculated) extras.afterCalculated(ar);
  int32_t count = ar.ReadCount(archive_size::kNode);
  if (extras.afterNodeCount) extras.afterNodeCount(ar);
  m_nodes.clear();
  m_nodes.resize(count);
  for (auto& n : m_nodes) {
    n.Serialize(ar);
    NoteLoadedId(n.m_id);
  }
}

void CAnalysis::RaiseNextIdPastLoaded() {
  // Adding 1 to INT_MAX would overflow, so it is kept as it is. A stored counter of 5 with a
  // largest id of 12 becomes 13; a zero or negative counter becomes at least 1.
  const int past = m_largestLoadedId < INT_MAX ? m_largestLoadedId + 1 : INT_MAX;
  g_nextEntityId = std::max({g_nextEntityId, past, 1});
}

// Needs the nodes loaded first. Numbers run from 1 to the node count and are checked before
// ResolveNodes uses them; a bad one ends the load with an exception.
void CAnalysis::FinishLoadingElements() {
  const int n = NodeCount();
  for (int i = 0; i < ElementCount(); ++i) {
    CElement& e = Element(i);
    for (int c = 0; c < 3; ++c)
      if (e.m_nodeNumbers[c] < 1 || e.m_nodeNumbers[c] > n) throw CArchiveException("node number out of range");
    e.ResolveNodes(m_nodes.data());
    e.NormalizeOrientation();
  }
}

void CAnalysis::SerializeOutline(CArchive& ar) {
  if (ar.IsStoring()) {
    // The number stored is that of the points, not the lines: 5 means that 4 lines follow.
    ar << m_outlinePointCount;
    for (auto& l : m_lines) l.Serialize(ar);
    return;
  }
  int32_t points = 0;
  ar >> points;
  if (points < 0) throw CArchiveException("negative count");
  // Guarded because 0 - 1 in an unsigned type would wrap to a huge count; 0 or 1 point means no
  // lines.
  const size_t lines = points > 1 ? static_cast<size_t>(points) - 1 : 0;
  // Dividing the remaining bytes avoids the overflow a multiplication could bring, and the test
  // comes before resize allocates.
  if (lines > ar.Remaining() / archive_size::kLine) throw CArchiveException("count larger than the file");
  m_outlinePointCount = points;
  m_lines.clear();
  m_lines.resize(lines);
  for (auto& l : m_lines) {
    l.Serialize(ar);
    NoteLoadedId(l.m_id);
  }
}

// The order of the lists is the file's layout, with the mode's extra data between thicknesses and
// groups.
void CAnalysis::SerializeModelTail(CArchive& ar, const CBodyExtras& extras) {
  SerializeList(ar, m_materials, archive_size::kMaterial);
  SerializeList(ar, m_thicknesses, archive_size::kThickness);
  if (extras.afterThicknesses) extras.afterThicknesses(ar);
  SerializeList(ar, m_groups, archive_size::kGroup);
  if (ar.IsStoring()) {
    ar << m_memo;
  } else {
    ar >> m_memo;
    // Comes last, when the ids noted during the load are all in; raising the counter earlier could
    // miss some.
    RaiseNextIdPastLoaded();
  }
}
