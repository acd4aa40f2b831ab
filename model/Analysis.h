#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Archive.h"
#include "BoundaryCondition.h"
#include "DisplaySettings.h"
#include "ElementArray.h"
#include "Group.h"
#include "LineEdgeIndex.h"
#include "MaterialProperty.h"
#include "Matrix.h"
#include "Node.h"
#include "OutlineLine.h"
#include "StepTimer.h"
#include "SystemMatrix.h"
#include "ThicknessProperty.h"

// Mode members that a project body keeps between the shared items (the
// acoustic body stores its frequency settings and its table there). Each
// runs both when storing and when loading; an empty one stores nothing.
struct CBodyExtras {
  std::function<void(CArchive&)> afterCalculated;   // after the calculated flag
  std::function<void(CArchive&)> afterNodeCount;    // between the node count and the nodes
  std::function<void(CArchive&)> afterThicknesses;  // between the thickness sets and the groups
};

// The four draw switches of the plain model, in this order.
struct CDrawSwitches {
  int nodes = 1, elements = 1, lines = 1, conditions = 1;
};

// Seconds spent in the steps of the last calculation (for benchmarks), and
// the solver that ran: its name, why it was chosen, and for AMG its
// iterations and final relative residual.
struct CCalculationTimings {
  double index = 0, prescribed = 0, load = 0, assemble = 0, eliminate = 0;
  double analyse = 0, factorise = 0, solve = 0, store = 0, total = 0;
  std::string method;
  SolverChoice choice = SolverChoice::AsSet;
  int iterations = 0;
  double residual = 0;
  double factorBytes = 0, availableBytes = 0;  // the automatic choice's figures
};

// The model shared by all analysis modes and the virtual interface through
// which the document, the view, the operation tree and the dialogs drive any
// mode. CAnalysisFlow (potential flow) is the root mode; structural, acoustic
// and heat modes override the slots their behaviour needs. The object owns the
// node, element and outline-line arrays and the property-set lists; each mode
// owns its boundary-condition lists. Exactly one object exists at a time and
// g_pAnalysis points to it (set by the constructor).
class CAnalysis {
 public:
  CAnalysis();
  CAnalysis(const CAnalysis&) = delete;
  CAnalysis& operator=(const CAnalysis&) = delete;
  virtual ~CAnalysis();

  // ---- The interface of all modes, in slot order ----
  virtual std::string GetInfoText() = 0;                                    // 0
  virtual std::string GetElementInfoText(int elementId, int kind);          // 1
  virtual std::string GetPointInfoText(const CMatrix& point, int kind) = 0; // 2
  virtual CBoundaryCondition* GetSelectedBC() = 0;                          // 3
  virtual void PrepareResult(int kind) = 0;                                 // 4
  virtual CBoundaryCondition* FindBC(int id) = 0;                           // 5
  // The legend of a result kind with its title; nothing by default.
  virtual void DrawLegendTitle(int kind) {}                                 // 6
  // Every element coloured by the result between m_resultMax and m_resultMin.
  virtual void DrawResult(int kind);                                        // 7
  virtual void SetSelection(int category, int value);                       // 8
  virtual void ToggleSelection(int id, int category);                       // 9
  // The plain model: elements, outline lines, nodes, then the mode's
  // conditions (DrawConditions), each as its switch says.
  virtual void DrawModel(const CDrawSwitches& switches);                    // 10
  virtual void Serialize(CArchive& ar, int version) = 0;                    // 11
  virtual void Calculate() = 0;                                             // 12
  virtual bool AssignThickness(int id);                                     // 13
  virtual bool AssignMaterial(int id);                                      // 14
  virtual int CountSelectedBCs() = 0;                                       // 15
  virtual int CountSelectedElements();                                      // 16
  virtual void DeleteBC(int id) = 0;                                        // 17
  virtual void DeleteSelectedBCs() = 0;                                     // 18
  virtual void ClearModel();                                                // 19
  virtual void CreateElements(const std::vector<std::array<int, 3>>& triples) = 0;  // 20
  // 21 destructor (above)
  virtual int CheckModel();                                                 // 22
  virtual void ApplyPrescribed(CSystemMatrix& K, const CMatrix& u, CMatrix& F,
                               const std::vector<int>& flags);              // 23
  virtual std::unique_ptr<CSystemMatrix> AssembleMatrix();                  // 24
  virtual CMatrix BuildPrescribed(std::vector<int>& flags) = 0;             // 25
  virtual CMatrix BuildLoadVector();                                        // 26

  // The first value the model cannot mean, as the message that names its
  // entity and the value; "" when every value can be used. Shared rules
  // first: finite coordinates of nodes and outline lines, no element whose
  // corners coincide or whose area is 0 or below 1e-6 of the square of its
  // longest edge, finite values of the conditions on lines and nodes; then
  // the mode's own (ModeUnusableValue).
  std::string UnusableValue() const;
  // The mode's rules for the properties and settings its equations use
  // (finite, signs, ranges), next to the mode.
  virtual std::string ModeUnusableValue() const { return ""; }
  // For those rules: the first message the rule gives for a material (or
  // thickness) set that an element uses, in list order; "" when none.
  std::string FirstRefusedMaterial(const std::function<std::string(const CMaterialProperty&)>& rule) const;
  std::string FirstRefusedThickness(const std::function<std::string(const CThicknessProperty&)>& rule) const;

  // How the prescribed values hold a connected part of the mesh (elements
  // sharing nodes): Level, one unknown per node, fixed by any held node;
  // Rigid, the two displacements, fixed when no plane rigid motion (the two
  // translations and the turn) is left.
  enum class PartHold { Level, Rigid };
  // The message that names the first part, in element order, which the held
  // unknowns (non-zero entries, DofsPerNode() per node, as the prescribed
  // flags) leave floating: one of its element ids, its element count and
  // the mode's remedy line; or a node of no element whose unknowns are not
  // all held. "" when everything is held.
  std::string FloatingPartMessage(const std::vector<int>& held, PartHold rule, const char* remedy) const;

  // The analysis mode index of the object: 0 structural, 1 acoustic, 2 heat,
  // 3 flow.
  virtual int Mode() const = 0;
  // Unknowns per node: 1, or 2 for the structural displacements.
  virtual int DofsPerNode() const { return 1; }
  // What the node results hold, one name for each value a node stores
  // (the command line's summary names its ranges with them).
  virtual std::vector<std::string> NodeResultNames() const = 0;
  // What holds a calculated model where its values are prescribed: at every
  // node with a held direction, K u - F there (for a plate, the force its
  // supports exert), with the condition that holds it. Empty where the mode
  // gives none.
  struct CReaction {
    int node = 0;       // the node's id
    int condition = 0;  // the id of the condition that holds it
    double x = 0, y = 0;
  };
  virtual std::vector<CReaction> Reactions() { return {}; }
  // Draws the mode's boundary conditions, list by list (DrawModel's last step).
  virtual void DrawConditions(const CDisplaySettings& settings) {}

  // ---- Model entities ----
  void CreateNodes(const std::vector<std::array<double, 2>>& points);
  void CreateOutline(const std::vector<std::array<double, 2>>& points);
  int AddMaterial(const std::string& name, double constant2, double constant3, double constant1,
                  double constant4, const std::string& description);
  int AddThickness(const std::string& name, double thickness);
  void DeleteMaterial(int id);
  void DeleteThickness(int id);
  void SetObservationFlag(int flag, const std::string& name);
  // (xmin, ymin, xmax, ymax, diagonal) of the start points of the outline lines.
  CMatrix ModelBounds() const;
  // The same extent of what the display kind draws; a mode that draws a
  // result beyond the model (the deformed shape) widens ModelBounds.
  virtual CMatrix DrawnBounds(int kind) const { return ModelBounds(); }
  int CountSelectedNodes() const;
  int CountSelectedLines() const;

  // ---- Boundary conditions on lines and nodes ----
  // The checks of the commands that act on a selection: true when refused,
  // after the message and with everything deselected. Elements: at least one
  // selected element and no selected line or node; lines: at least one
  // selected line and no selected element or node (the message is the mode's
  // own where its wording differs).
  bool RequireElementSelection();
  bool RequireLineSelection(const char* message = nullptr);

  void ClearBCReferences(int id);
  bool AttachBCToSelectedLines(int id);
  bool AttachBCToSelectedNodes(int id);

  void SetResultRange(double maximum, double minimum) {
    m_resultMax = maximum;
    m_resultMin = minimum;
  }
  const CDisplaySettings& GetDisplaySettings() const { return m_displaySettings; }
  void SetDisplaySettings(const CDisplaySettings& s) { m_displaySettings = s; }
  const std::string& GetMemo() const { return m_memo; }
  void SetMemo(const std::string& memo) { m_memo = memo; }

  int NodeCount() const { return static_cast<int>(m_nodes.size()); }
  int ElementCount() const { return m_elements ? m_elements->Count() : 0; }
  int LineCount() const { return m_outlinePointCount > 1 ? m_outlinePointCount - 1 : 0; }
  int OutlinePointCount() const { return m_outlinePointCount; }
  CNode& Node(int i) { return m_nodes[i]; }
  const CNode& Node(int i) const { return m_nodes[i]; }
  CElement& Element(int i) { return m_elements->At(i); }
  const CElement& Element(int i) const { return m_elements->At(i); }
  COutlineLine& Line(int i) { return m_lines[i]; }
  const COutlineLine& Line(int i) const { return m_lines[i]; }

  // The node, element and outline tables of GetInfoText, which every mode
  // shares (only the tables of selected entities appear).
  std::string NodeElementLineTables() const;

  // Elements with an edge on each outline line: the index of the running
  // calculation, or one built for this call outside a calculation.
  std::shared_ptr<const CLineEdgeIndex> EdgeIndex();
  // Calls fn(condition, element, edge, edge length) for every element edge on
  // an outline line whose condition (FindBC of the line's BC id) has the kind:
  // lines in array order, for each line the elements in array order. This is
  // the walk of every boundary operation.
  template <class Fn>
  void ForEachConditionEdge(int kind, Fn fn);
  // The same walk for operations that also need the line:
  // fn(line, condition, element, edge, edge length).
  template <class Fn>
  void ForEachConditionLineEdge(int kind, Fn fn);
  // The prescribed values of the lines with conditions of kind 0: both nodes
  // of every edge on such a line get value component 0 and flag 1 (by
  // assignment: the line and element visited last win).
  void PrescribeOnLines(CMatrix& u, std::vector<int>& flags);

  // ---- Fields ----
  std::vector<CNode> m_nodes;
  std::vector<COutlineLine> m_lines;        // outline point count - 1 lines
  std::unique_ptr<CElementArray> m_elements;  // the mode's element class
  std::vector<CThicknessProperty> m_thicknesses;
  std::vector<CMaterialProperty> m_materials;
  std::vector<CGroup> m_groups;
  int m_outlinePointCount = 0;
  int m_calculated = 0;
  unsigned m_resultRevision = 0;  // counts the node results stored (not saved)
  double m_resultMax = 0;
  double m_resultMin = 0;
  CDisplaySettings m_displaySettings;
  std::string m_memo;
  double m_vectorScale = 0;  // flow: arrow length factor (0: compute at next drawing); structure: deformation scale
  CCalculationTimings m_timings;

 protected:
  // Resets counts, arrays, ids, range, scale, calculated flag and memo.
  void Reset();

  template <class TElement>
  void CreateElementsOf(const std::vector<std::array<int, 3>>& triples);

  // The shared head (ids, calculated flag, nodes, elements, outline) and tail
  // (materials, thickness sets, groups, memo) of every mode's project body.
  template <class TElement>
  void SerializeModelHead(CArchive& ar, const CBodyExtras& extras = {});
  void SerializeModelTail(CArchive& ar, const CBodyExtras& extras = {});
  template <class T>
  void SerializeList(CArchive& ar, std::vector<T>& list, size_t minBytesEach);

  // A zero global matrix of the current solver for the model's unknowns; null
  // (after a message) when the dense reference cannot hold the model.
  std::unique_ptr<CSystemMatrix> NewSystemMatrix();
  // Solves K u = F with the current solver and notes the solver's figures in
  // the timings; the result tells whether it solved.
  CSolveResult SolveSystem(CSystemMatrix& K, const CMatrix& F, MatrixKind kind);

  // The end of a calculation: solves K u = F and stores u as the node results,
  // sets the calculated flag, finishes the timings and shows the elapsed
  // time. A singular system or iterations that did not converge are
  // reported instead, store nothing and leave the calculated flag 0; false
  // then. A cancelled solve returns false and changes nothing. The matrix is
  // consumed.
  bool SolveAndStore(std::unique_ptr<CSystemMatrix> K, const CMatrix& F, MatrixKind kind, CStepTimer& timer,
                     long startSeconds);
  // The message of a solve that failed: what failed, the node it concerns
  // and the figures of the check.
  std::string SolveFaultMessage(const CSolveResult& result) const;
  // Node results from the solution: (u(k d), u(k d + 1) or 0, 0) for node k
  // with d = DofsPerNode().
  void StoreNodeResults(const CMatrix& u);

  // The legend of the current range under the title, squeezed to a tenth in
  // x (the view places it); nothing before a calculation. What the modes'
  // DrawLegendTitle draws.
  void DrawRangeLegend(const std::string& title);

  // Model checks and messages of the calculation protocol, which every
  // mode's Calculate passes first: "計算できません" when CheckModel >= 1, else
  // the message of the first value the model cannot mean (UnusableValue).
  bool RefuseIncompleteModel();
  // Shows the FloatingPartMessage, if any, before anything is assembled:
  // true when the calculation is refused (the results stay, the calculated
  // flag is cleared, as for a singular system).
  bool RefuseFloatingParts(const std::vector<int>& held, PartHold rule, const char* remedy);
  void ReportElapsed(long startSeconds);

 private:
  void SerializeIdsAndNodes(CArchive& ar, const CBodyExtras& extras);
  // Checks the node numbers of loaded elements, points them at the nodes and
  // turns clockwise elements counter-clockwise.
  void FinishLoadingElements();
  void SerializeOutline(CArchive& ar);
  // Loading: the largest id read so far, so that the stored next id, which
  // a damaged file may hold too small (even 0), is raised past every id the
  // file holds once the body is read; new entities then never share an id.
  void NoteLoadedId(int id) {
    if (id > m_largestLoadedId) m_largestLoadedId = id;
  }
  void RaiseNextIdPastLoaded();
  int m_largestLoadedId = 0;
  friend class CEdgeIndexScope;
  std::shared_ptr<const CLineEdgeIndex> m_edgeIndex;  // set during a calculation
};

// The current analysis object.
extern CAnalysis* g_pAnalysis;

// Keeps one edge index for the duration of a calculation.
class CEdgeIndexScope {
 public:
  explicit CEdgeIndexScope(CAnalysis& analysis);
  ~CEdgeIndexScope();

 private:
  CAnalysis& m_analysis;
};

// Minimum stored sizes of the records, used to refuse impossible counts.
namespace archive_size {
constexpr size_t kNode = 77, kElement = 32, kLine = 72, kCondition = 25;
constexpr size_t kMaterial = 38, kThickness = 13, kGroup = 9;
}  // namespace archive_size

// ---- Template members ----

template <class TElement>
void CAnalysis::CreateElementsOf(const std::vector<std::array<int, 3>>& triples) {
  const int m = static_cast<int>(triples.size());
  auto array = std::make_unique<CElementArrayOf<TElement>>(m);
  for (int k = 0; k < m; ++k) {
    CElement& e = array->At(k);
    for (int c = 0; c < 3; ++c) e.m_nodeNumbers[c] = triples[k][c];
    e.ResolveNodes(m_nodes.data());
    e.NormalizeOrientation();
    e.SetId(TakeNextEntityId());
  }
  m_elements = std::move(array);
}

template <class TElement>
void CAnalysis::SerializeModelHead(CArchive& ar, const CBodyExtras& extras) {
  SerializeIdsAndNodes(ar, extras);
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(ElementCount());
    for (int i = 0; i < ElementCount(); ++i) Element(i).Serialize(ar);
  } else {
    int32_t count = ar.ReadCount(archive_size::kElement);
    auto array = std::make_unique<CElementArrayOf<TElement>>(count);
    for (int i = 0; i < count; ++i) {
      array->At(i).Serialize(ar);
      NoteLoadedId(array->At(i).m_id);
    }
    m_elements = std::move(array);
    FinishLoadingElements();
  }
  SerializeOutline(ar);
}

template <class Fn>
void CAnalysis::ForEachConditionEdge(int kind, Fn fn) {
  ForEachConditionLineEdge(kind, [&fn](const COutlineLine&, CBoundaryCondition& bc, CElement& e,
                                       const CLineEdge& edge, double length) { fn(bc, e, edge, length); });
}

template <class Fn>
void CAnalysis::ForEachConditionLineEdge(int kind, Fn fn) {
  const auto index = EdgeIndex();
  std::vector<CLineEdge> edges;
  for (int l = 0; l < LineCount(); ++l) {
    const COutlineLine& line = Line(l);
    if (line.m_bcId == 0) continue;
    CBoundaryCondition* bc = FindBC(line.m_bcId);
    if (!bc || bc->m_kind != kind) continue;
    index->EdgesOnLine(l, edges);
    for (const CLineEdge& edge : edges) {
      CElement& e = Element(edge.element);
      fn(line, *bc, e, edge, edge.Length(e));
    }
  }
}

template <class T>
void CAnalysis::SerializeList(CArchive& ar, std::vector<T>& list, size_t minBytesEach) {
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(list.size());
    for (auto& item : list) item.Serialize(ar);
  } else {
    int32_t count = ar.ReadCount(minBytesEach);
    list.clear();
    list.resize(count);
    for (auto& item : list) {
      item.Serialize(ar);
      NoteLoadedId(item.m_id);
    }
  }
}
