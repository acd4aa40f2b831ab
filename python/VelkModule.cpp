// The Python module velk's engine (_velk): models opened, imported or made
// from arrays, the commands of each mode's operation tree with the values of
// their dialogs, the calculation and its results as numpy arrays. Every
// change goes through the same commands and checks as in the window.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "AllModes.h"
#include "AnalysisAcoustic.h"
#include "AppState.h"
#include "Document.h"
#include "GmshImportCommand.h"
#include "GmshMesh.h"
#include "GmshReader.h"
#include "OperationTree.h"
#include "Profile.h"
#include "ResultSampler.h"
#include "ScriptUser.h"
#include "SparseSystem.h"
#include "SystemMatrix.h"
#include "VtkExport.h"
#include "WorkCancel.h"

namespace py = pybind11;

namespace {

// One script user serves every model of the process. The module's start hands its address to
// SetUserInterface and SetProgressHost, which is possible because a function-local static lives
// until the process ends. Run, Command and Solve each call Begin on it before they work and read
// its messages afterwards, so an operation's messages have to be taken before the next one starts.
CScriptUser& User() {
  static CScriptUser user;
  return user;
}

// An error the engine reported, with its messages.
class CVelkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Messages are separated by a newline and lose their carriage returns: "a\r\nb" and "c" become
// "a\nb\nc". No messages give an empty text, which Run takes as its cue to name the failed
// operation instead.
std::string JoinMessages(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& m : messages) {
    if (!text.empty()) text += "\n";
    for (char c : m)
      if (c != '\r') text += c;
  }
  return text;
}

// The sizes are compared first because the subtraction is unsigned and would wrap for a text
// shorter than the suffix. The comparison heeds case, so "A.VOR" does not end with ".vor".
bool EndsWith(const std::string& s, const char* suffix) {
  const std::string tail(suffix);
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A whole number outside 0..3 and an unknown name both fall through to the one error at the end.
// Python's bool derives from int, so True is taken as mode 1.
int ModeNumber(const py::object& mode) {
  if (py::isinstance<py::int_>(mode)) {
    const int n = mode.cast<int>();
    if (n >= 0 && n <= 3) return n;
  } else if (py::isinstance<py::str>(mode)) {
    const std::string key = mode.cast<std::string>();
    const char* keys[] = {"structure", "acoustic", "heat", "flow"};
    for (int n = 0; n < 4; ++n)
      if (key == keys[n]) return n;
  }
  throw py::value_error("mode is 0 'structure', 1 'acoustic', 2 'heat' or 3 'flow'");
}

// A dialog value from Python: bool and int are whole numbers, float a
// number, str a text.
CControlValue ControlValue(const py::handle& value) {
  // The tests go by Python's own types: numpy.float64 derives from float and passes as a number,
  // while numpy.int64 is no int and ends in the type error.
  if (py::isinstance<py::bool_>(value)) return static_cast<long long>(value.cast<bool>());
  if (py::isinstance<py::int_>(value)) return value.cast<long long>();
  if (py::isinstance<py::float_>(value)) return value.cast<double>();
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  throw py::type_error("a dialog value is a number, a bool or a str");
}

// Ids (1-based, as the program shows them) from a sequence of ids or a
// boolean mask over all entities.
std::vector<int> Chosen(const py::object& which, int count, const char* kind) {
  std::vector<int> indices;
  // None gives an empty list. Select takes that as nothing of the kind; Integrate asks for None
  // itself and then uses all elements.
  if (which.is_none()) return indices;
  // ensure returns a null array and clears Python's error when the conversion fails, so the type
  // error below can name the kind.
  py::array array = py::array::ensure(which);
  if (!array) throw py::type_error(std::string(kind) + ": ids or a boolean mask");
  // Masks have to be told apart before the cast to whole numbers, which would turn True and False
  // into the ids 1 and 0.
  if (array.dtype().kind() == 'b') {
    auto mask = array.cast<py::array_t<bool, py::array::c_style | py::array::forcecast>>();
    if (mask.ndim() != 1 || mask.shape(0) != count)
      throw py::value_error(std::string(kind) + ": a mask has one value per entity (" + std::to_string(count) + ")");
    for (int i = 0; i < count; ++i)
      if (mask.at(i)) indices.push_back(i);
    return indices;
  }
  // forcecast matters for an empty list, which NumPy makes a float array: it converts to no ids
  // instead of failing. Ids keep their order, and duplicates stay in the result.
  auto ids = array.cast<py::array_t<long long, py::array::c_style | py::array::forcecast>>();
  for (py::ssize_t k = 0; k < ids.size(); ++k) {
    const long long id = ids.data()[k];
    if (id < 1 || id > count)
      throw py::value_error(std::string(kind) + ": id " + std::to_string(id) + " is not in 1.." + std::to_string(count));
    // The shown id 1 is index 0, and the id equal to count is the last index, count - 1.
    indices.push_back(static_cast<int>(id - 1));
  }
  return indices;
}

// Fills a row-major array of values.size() / columns rows, so 6 values in 2 columns have the shape
// (3, 2). The size has to be a multiple of columns: the division truncates, but the copy writes
// every value.
py::array_t<double> Array2(const std::vector<double>& values, py::ssize_t columns) {
  py::array_t<double> a({static_cast<py::ssize_t>(values.size()) / columns, columns});
  std::copy(values.begin(), values.end(), a.mutable_data());
  return a;
}

// A model owns its document and the operation handler for the document's mode. The engine works
// through the process-wide g_pAnalysis and g_analysisMode, so methods call MakeCurrent, directly
// or through Analysis and Run, before they touch the engine; that lets several models be used in
// turn. Work that loads or writes the document goes through Run, which rebuilds the handler
// afterwards, while Command clicks the handler's tree.
class CScriptModel {
 public:
  // The document takes no argument, so the mode can reach it only through the global, which is
  // therefore set first. Adopt comes last because it reads the mode back from the new document.
  explicit CScriptModel(int mode) {
    g_analysisMode = mode;
    m_doc = std::make_unique<CVELKDoc>();
    Adopt();
  }

  static std::unique_ptr<CScriptModel> Open(const std::string& path) {
    // Mode 3 is only a start value. Once the project is open, the handler is made anew from the
    // mode the document then has.
    auto model = std::make_unique<CScriptModel>(3);
    model->Run("open " + path, [&] { return model->m_doc->OpenProject(path); });
    model->Adopt();
    return model;
  }

  static std::unique_ptr<CScriptModel> Import(const std::string& path, const py::object& mode, double meshSize) {
    auto model = std::make_unique<CScriptModel>(ModeNumber(mode));
    CVELKDoc& doc = *model->m_doc;
    model->Run("import " + path, [&] {
      // The first matching test picks the reader, and meshSize reaches the Gmsh import alone. A
      // path none of them takes gives false, so Run raises.
      const bool ok = EndsWith(path, ".vor") ? doc.ImportMesh(path)
                      : EndsWith(path, ".txt") ? doc.ImportModelText(path)
                      : IsGmshFile(path)     ? ImportGmsh(doc, path, meshSize)
                                             : false;
      // A reader that succeeds but leaves no node counts as a failed import.
      return ok && doc.Analysis()->NodeCount() > 0;
    });
    return model;
  }

  // Nodes (n, 2) and triangles (m, 3) of 0-based node indices; the outline
  // is the mesh's boundary, split at corners, as the Gmsh import makes it.
  static std::unique_ptr<CScriptModel> FromArrays(const py::object& mode, py::array_t<double, py::array::c_style | py::array::forcecast> nodes,
                                                  py::array_t<long long, py::array::c_style | py::array::forcecast> triangles) {
    if (nodes.ndim() != 2 || nodes.shape(1) != 2) throw py::value_error("nodes: an (n, 2) array of x, y");
    if (triangles.ndim() != 2 || triangles.shape(1) != 3) throw py::value_error("triangles: an (m, 3) array of node indices");
    CGmshArrays arrays;
    const py::ssize_t n = nodes.shape(0);
    for (py::ssize_t i = 0; i < n; ++i) {
      // Tags are the 0-based indices plus one, for nodes here and for triangle corners below, so
      // both sides have to keep the same shift. The z of every node is 0.
      arrays.nodeTags.push_back(static_cast<std::size_t>(i + 1));
      arrays.coordinates.insert(arrays.coordinates.end(), {nodes.at(i, 0), nodes.at(i, 1), 0.0});
    }
    for (py::ssize_t e = 0; e < triangles.shape(0); ++e)
      for (int c = 0; c < 3; ++c) {
        const long long k = triangles.at(e, c);
        // Checked before the cast to the unsigned tag, where a negative index would turn into a
        // huge number. With 4 nodes the indices 0..3 pass and become the tags 1..4.
        if (k < 0 || k >= n) throw py::value_error("triangles: node index " + std::to_string(k) + " is not in 0.." + std::to_string(n - 1));
        arrays.triangles.push_back(static_cast<std::size_t>(k + 1));
      }
    arrays.kinds = {{"Triangle 3", 2, 1, 3, static_cast<std::size_t>(triangles.shape(0))}};
    auto model = std::make_unique<CScriptModel>(ModeNumber(mode));
    CImportedMesh mesh;
    // BuildGmshMesh answers with a text: an empty one means the mesh was built, any other is the
    // reason it was refused and becomes the error.
    const std::string refusal = BuildGmshMesh(arrays, mesh);
    if (!refusal.empty()) throw CVelkError(refusal);
    model->Run("the arrays", [&] { return model->m_doc->ImportMeshData(mesh); });
    return model;
  }

  // The copy is made through a project file, so it holds what saving and opening carry over.
  // Opening makes the copy the current analysis; this model becomes current again with its next
  // call.
  std::unique_ptr<CScriptModel> Copy() {
    const std::string path = TemporaryProject();
    Save(path);
    auto copy = Open(path);
    std::filesystem::remove(path);
    return copy;
  }

  // A false from SaveProject raises with the program's messages or, when there are none, with
  // "save", the path and ": failed".
  void Save(const std::string& path) {
    Run("save " + path, [&] { return m_doc->SaveProject(path); });
  }

  int Mode() {
    MakeCurrent();
    return m_doc->Analysis()->Mode();
  }
  bool Calculated() {
    MakeCurrent();
    // Only the value 1 counts as calculated; Solve and CalculatedAnalysis make the same test.
    return m_doc->Analysis()->m_calculated == 1;
  }

  // Row i holds the node with id i + 1. The array is a copy, so writing to it in Python does not
  // move the model's nodes.
  py::array_t<double> Nodes() {
    std::vector<double> xy;
    CAnalysis& a = Analysis();
    for (int i = 0; i < a.NodeCount(); ++i) xy.insert(xy.end(), {a.Node(i).X(), a.Node(i).Y()});
    return Array2(xy, 2);
  }

  py::array_t<long long> Triangles() {
    CAnalysis& a = Analysis();
    py::array_t<long long> t({static_cast<py::ssize_t>(a.ElementCount()), py::ssize_t{3}});
    long long* out = t.mutable_data();
    // The model stores node numbers from 1. One is taken off so that the rows index the array of
    // Nodes directly and can be given back to FromArrays: the numbers 1, 2, 3 come out as 0, 1, 2.
    for (int e = 0; e < a.ElementCount(); ++e)
      for (int c = 0; c < 3; ++c) *out++ = a.Element(e).m_nodeNumbers[c] - 1;
    return t;
  }

  // x0, y0, x1, y1 of every outline line, in id order.
  py::array_t<double> Lines() {
    std::vector<double> ends;
    CAnalysis& a = Analysis();
    for (int i = 0; i < a.LineCount(); ++i) {
      const COutlineLine& l = a.Line(i);
      ends.insert(ends.end(), {l.m_start.At(0), l.m_start.At(1), l.m_end.At(0), l.m_end.At(1)});
    }
    return Array2(ends, 4);
  }

  // Selects exactly these entities (ids or masks), nothing else.
  void Select(const py::object& nodes, const py::object& lines, const py::object& elements) {
    CAnalysis& a = Analysis();
    // The flags of all three kinds are cleared first, since setting alone would add to the former
    // selection. Called without arguments, Select therefore deselects everything.
    for (int i = 0; i < a.NodeCount(); ++i) a.Node(i).m_selected = 0;
    for (int i = 0; i < a.LineCount(); ++i) a.Line(i).m_selected = 0;
    for (int i = 0; i < a.ElementCount(); ++i) a.Element(i).m_selected = 0;
    for (int i : Chosen(nodes, a.NodeCount(), "nodes")) a.Node(i).m_selected = 1;
    for (int i : Chosen(lines, a.LineCount(), "lines")) a.Line(i).m_selected = 1;
    for (int i : Chosen(elements, a.ElementCount(), "elements")) a.Element(i).m_selected = 1;
  }

  // Clicks the tree item (its path below the root, "ﾓﾃﾞﾙ作成/境界条件/...")
  // as the window's tree does, with the values for its dialogs; returns
  // what the program said. A refusal raises with the program's message.
  std::vector<std::string> Command(const std::string& path, const py::dict& values, bool strict) {
    std::map<std::string, CControlValue> given;
    // Converted before Begin, so a value of an unsupported type raises before the script user or
    // the tree is touched.
    for (const auto& [key, value] : values) given[py::str(key)] = ControlValue(value);
    MakeCurrent();
    User().Begin(std::move(given));
    const std::vector<std::string> parts = Split(path);
    // The path is checked against the tree before the click, because ClickPath passes the texts on
    // to the handler without looking them up.
    if (parts.empty() || !HasItem(parts)) throw py::value_error("the tree of this mode has no item '" + path + "'");
    ClickPath(parts);
    CScriptUser& user = User();
    // The checks follow the click, and their order decides which error is raised: a value the
    // dialog refused, then the program's messages, then a label no dialog had. Without strict only
    // the middle one is left out, and the messages are returned instead.
    if (!user.RefusedValue().empty())
      throw py::value_error("the dialog cannot take the value of '" + user.RefusedValue() + "'");
    // The program's own refusal first: it may come before any dialog.
    if (strict && !user.Messages().empty()) throw CVelkError(JoinMessages(user.Messages()));
    // Two cases end here: a dialog lacked a given label, or values were given and no dialog opened
    // at all. In the second no label is reported missing, so the first unused one is named and the
    // list of dialogs reads "none".
    if (!user.MissingLabel().empty() || (user.Dialogs().empty() && !values.empty()))
      throw py::value_error("no dialog of '" + path + "' has a control '" +
                            (user.MissingLabel().empty() ? user.UnusedLabels()[0] : user.MissingLabel()) +
                            "' (dialogs: " + Join(user.Dialogs()) + ")");
    return user.Messages();
  }

  // The tree's items as paths, for finding the one to click.
  std::vector<std::string> TreeItems() {
    MakeCurrent();
    std::vector<std::string> paths;
    // Goes depth first with each parent before its children and leaves out the root's text, the
    // form Command expects: a root holding A, which holds B, gives "A" and "A/B". It is a
    // std::function because the walk calls itself.
    std::function<void(const CTreeItem&, const std::string&)> walk = [&](const CTreeItem& item, const std::string& at) {
      for (const CTreeItem& child : item.children) {
        const std::string path = at.empty() ? child.text : at + "/" + child.text;
        paths.push_back(path);
        walk(child, path);
      }
    };
    walk(Handler().BuildTree(), "");
    return paths;
  }

  // Calculates with the window's checks; the interpreter runs on meanwhile
  // (other threads, Ctrl-C, the progress callback).
  std::vector<std::string> Solve(const std::string& solver, const py::object& tolerance, const py::object& progress) {
    // Starts from the settings in force, so without a tolerance argument the present one is kept.
    CSolverSettings settings = GetSolverSettings();
    if (!SolverKindFromName(solver, settings.kind)) throw py::value_error("solver is 'auto', 'sparse', 'amg' or 'dense'");
    if (!tolerance.is_none()) {
      const double t = tolerance.cast<double>();
      // Written as a negated range so that NaN, for which every comparison is false, is refused
      // too.
      if (!(t > 0 && t < 1)) throw py::value_error("tolerance is a relative residual above 0 and below 1");
      // This rests on the kind just read from the solver's name, so the name has to be resolved
      // first. The kinds 'auto' and 'amg' let a tolerance through.
      if (settings.kind == SolverKind::Sparse || settings.kind == SolverKind::Dense)
        throw py::value_error("tolerance is AMG's and does not apply to the direct solver");
      settings.tolerance = t;
    }
    SetSolverSettings(settings);
    MakeCurrent();
    User().Begin({});
    CAnalysis& a = *m_doc->Analysis();
    // Begin comes before the thread starts and End after it has finished, so that a Request from
    // the loop below falls between them.
    work_cancel::Begin();
    bool interrupted = false;
    {
      // The calculation gets its own thread, and this one wakes every 50 ms to look after Python.
      // The interpreter lock is released for the whole block and taken back only for the moments
      // that touch Python objects or signals.
      py::gil_scoped_release released;
      auto done = std::async(std::launch::async, [&] { a.Calculate(); });
      // Starts at -1 so that a first progress of 0 is reported as well; afterwards the callback
      // runs only when the value has changed.
      int shown = -1;
      while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        py::gil_scoped_acquire held;
        // A nonzero result means a signal handler raised, as Ctrl-C does with KeyboardInterrupt.
        // That Python error stays set while the calculation winds down and is thrown further
        // below.
        if (PyErr_CheckSignals() != 0) {
          interrupted = true;
          work_cancel::Request();
          // Request only asks the calculation to stop, so its end still has to be awaited: the
          // thread uses this function's locals by reference. The lock is let go again for the wait
          // so that other Python threads can run.
          py::gil_scoped_release waiting;
          done.wait();
          break;
        }
        if (!progress.is_none() && User().Progress() != shown) {
          shown = User().Progress();
          // If the callback raises, the future from std::async still waits for the thread in its
          // destructor, so the references the calculation holds stay valid.
          progress(shown);
        }
      }
      // Rethrows here whatever Calculate threw in its thread.
      done.get();
    }
    work_cancel::End();
    // Needs the interpreter lock, which is held again after the block, and picks up the error the
    // signal handler left. It precedes the test of m_calculated, so an interrupted run raises that
    // error and not velk.Error.
    if (interrupted) throw py::error_already_set();
    if (a.m_calculated != 1) throw CVelkError(JoinMessages(User().Messages()));
    return User().Messages();
  }

  // The results with their units, as the VTK export names them.
  py::dict NodeFields() { return Fields(true); }
  py::dict ElementFields() { return Fields(false); }
  // Every result at the point, by name; NaN outside the model.
  py::dict Probe(double x, double y) {
    const CResultSampler sampler(CalculatedAnalysis());
    // The values come in the order of the sampler's Fields, so the index f pairs each value with
    // its name.
    const std::vector<double> values = sampler.ValuesAt(sampler.ElementAt(x, y), x, y);
    py::dict out;
    for (std::size_t f = 0; f < values.size(); ++f) out[py::str(sampler.Fields()[f].name)] = values[f];
    return out;
  }

  // Every result at n points evenly along the line, ends included: a dict of
  // arrays with "distance", "x", "y" and each result (NaN outside).
  py::dict SampleLine(std::pair<double, double> from, std::pair<double, double> to, int samples) {
    // Both ends are among the points, which takes at least two.
    if (samples < 2) throw py::value_error("samples: at least 2");
    const CResultSampler sampler(CalculatedAnalysis());
    // The leading :: is needed because this method hides the free function of the same name.
    const CLineSamples table = ::SampleLine(sampler, from.first, from.second, to.first, to.second, samples);
    py::dict out;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      // The table is stored by rows and Python gets it by columns, each in an array of its own.
      py::array_t<double> column(static_cast<py::ssize_t>(table.rows.size()));
      for (std::size_t r = 0; r < table.rows.size(); ++r) column.mutable_data()[r] = table.rows[r][c];
      out[py::str(table.columns[c])] = column;
    }
    return out;
  }

  // Over the elements (ids or a mask; all by default): per result its
  // area, integral, mean, min and max with their elements' ids.
  py::dict Integrate(const py::object& elements) {
    CAnalysis& a = CalculatedAnalysis();
    std::vector<int> chosen = Chosen(elements, a.ElementCount(), "elements");
    // Chosen gives an empty list for None as well as for an empty choice, so None is asked for
    // again here. An empty list or a mask without a True stays empty and raises below.
    if (elements.is_none())
      for (int e = 0; e < a.ElementCount(); ++e) chosen.push_back(e);
    if (chosen.empty()) throw py::value_error("elements: none chosen");
    const CResultSampler sampler(a);
    py::dict out;
    for (const CElementIntegral& r : IntegrateElements(sampler, chosen)) {
      py::dict d;
      d["area"] = r.area;
      d["integral"] = r.integral;
      d["mean"] = r.mean;
      d["min"] = r.minimum;
      d["min_element"] = r.minimumElement;
      d["max"] = r.maximum;
      d["max_element"] = r.maximumElement;
      out[py::str(r.name)] = d;
    }
    return out;
  }

  // An acoustic frequency sweep's table as arrays: "frequency" (f,), "nodes"
  // (p,) the observation points' ids in the order they appear, "pressure"
  // (f, p). None when the model holds no sweep.
  py::object Sweep() {
    const auto* acoustic = dynamic_cast<const CAnalysisAcoustic*>(&CalculatedAnalysis());
    // Another mode or a table without a sweep's three columns gives None. A model that has not
    // been calculated raises before that, in CalculatedAnalysis.
    if (!acoustic || acoustic->m_freqResults.Cols() != 3 || acoustic->m_freqResults.Rows() == 0) return py::none();
    const CMatrix& t = acoustic->m_freqResults;
    std::vector<double> frequencies;
    std::vector<long long> nodes;
    for (int r = 0; r < t.Rows(); ++r) {
      // Rows hold node id, frequency and pressure, grouped by frequency. A changed frequency opens
      // a new group, and ids are gathered only in the first one. The rows (5, 100), (9, 100), (5,
      // 200), (9, 200) give the frequencies 100 and 200 and the nodes 5 and 9.
      if (frequencies.empty() || t.At(r, 1) != frequencies.back()) frequencies.push_back(t.At(r, 1));
      const long long id = static_cast<long long>(t.At(r, 0));
      if (frequencies.size() == 1) nodes.push_back(id);
    }
    // In that example 2 times 2 equals the 4 rows. The test compares counts only; the table below
    // relies on each frequency listing the points in the same order.
    if (frequencies.size() * nodes.size() != static_cast<std::size_t>(t.Rows()))
      throw CVelkError("the sweep table is not one row per frequency and observation point");
    // The shape of p uses f.size(), so f has to stay the first of the two declared here.
    py::array_t<double> f(static_cast<py::ssize_t>(frequencies.size())), p({f.size(), static_cast<py::ssize_t>(nodes.size())});
    py::array_t<long long> n(static_cast<py::ssize_t>(nodes.size()));
    std::copy(frequencies.begin(), frequencies.end(), f.mutable_data());
    std::copy(nodes.begin(), nodes.end(), n.mutable_data());
    // A row's number is also its place in the row-major (f, p) array: with 2 points, row 3 lands
    // at [1, 1].
    for (int r = 0; r < t.Rows(); ++r) p.mutable_data()[r] = t.At(r, 2);
    py::dict out;
    out["frequency"] = f;
    out["nodes"] = n;
    out["pressure"] = p;
    return std::move(out);
  }

  // The supports' forces at the held nodes: arrays "node" (ids),
  // "condition" (ids), "x" and "y"; empty where the mode gives none.
  py::dict Reactions() {
    // Entry k of the four arrays describes one reaction. Without reactions the dict still has its
    // four keys, each with an array of length 0.
    const std::vector<CAnalysis::CReaction> reactions = CalculatedAnalysis().Reactions();
    const py::ssize_t n = static_cast<py::ssize_t>(reactions.size());
    py::array_t<long long> node(n), condition(n);
    py::array_t<double> x(n), y(n);
    for (py::ssize_t k = 0; k < n; ++k) {
      node.mutable_data()[k] = reactions[k].node;
      condition.mutable_data()[k] = reactions[k].condition;
      x.mutable_data()[k] = reactions[k].x;
      y.mutable_data()[k] = reactions[k].y;
    }
    py::dict out;
    out["node"] = node;
    out["condition"] = condition;
    out["x"] = x;
    out["y"] = y;
    return out;
  }

  py::dict Units() {
    MakeCurrent();
    py::dict units;
    const CVtkGrid grid = ResultGrid(*m_doc->Analysis());
    // Names and units come from the same ResultGrid as in Fields, so the keys match those of the
    // field dicts. If a node and an element result share a name, the element's unit stays, being
    // written last.
    for (const auto* arrays : {&grid.pointData, &grid.cellData})
      for (const CVtkArray& a : *arrays) units[py::str(a.name)] = a.unit;
    return units;
  }

 private:
  // Has to run again whenever the document's mode may have changed, or the commands would come
  // from the former mode's tree.
  void Adopt() { m_handler = CreateOperationHandler(m_doc->Analysis()->Mode()); }
  // Points the engine's globals at this model. Another model may have been current since the last
  // call, so nothing may be assumed about them on entry.
  void MakeCurrent() {
    g_pAnalysis = m_doc->Analysis();
    g_analysisMode = m_doc->Analysis()->Mode();
    if (!m_handler) Adopt();
  }
  CAnalysis& Analysis() {
    MakeCurrent();
    return *m_doc->Analysis();
  }
  CAnalysis& CalculatedAnalysis() {
    CAnalysis& a = Analysis();
    if (a.m_calculated != 1) throw CVelkError("計算が実行されていません");
    return a;
  }
  COperationHandler& Handler() {
    // Reached when CreateOperationHandler gave no handler for the mode, even after MakeCurrent
    // tried again.
    if (!m_handler) throw CVelkError("this mode has no commands");
    return *m_handler;
  }

  // The frame for work on the document: make the model current, start the script user without
  // dialog values, do the work, rebuild the handler. The handler is rebuilt before the result is
  // looked at, so that it fits the document after a failure too. A false result raises; the
  // messages of a successful run are not passed on.
  void Run(const std::string& what, const std::function<bool()>& work) {
    MakeCurrent();
    User().Begin({});
    const bool ok = work();
    Adopt();
    if (!ok) {
      const std::string said = JoinMessages(User().Messages());
      throw CVelkError(said.empty() ? what + ": failed" : said);
    }
  }

  py::dict Fields(bool points) {
    MakeCurrent();
    py::dict fields;
    const CVtkGrid grid = ResultGrid(*m_doc->Analysis());
    for (const CVtkArray& a : points ? grid.pointData : grid.cellData) {
      // Anything but a single component is read as triples x, y, z, of which the first two are
      // kept: 9 values become 3 rows of 2.
      if (a.components == 1) {
        py::array_t<double> v(static_cast<py::ssize_t>(a.values.size()));
        std::copy(a.values.begin(), a.values.end(), v.mutable_data());
        fields[py::str(a.name)] = v;
      } else {
        // Vectors without their z = 0: (count, 2).
        std::vector<double> xy;
        xy.reserve(a.values.size() / 3 * 2);
        for (std::size_t k = 0; k + 2 < a.values.size(); k += 3) xy.insert(xy.end(), {a.values[k], a.values[k + 1]});
        fields[py::str(a.name)] = Array2(xy, 2);
      }
    }
    return fields;
  }

  // An empty path gives no parts, which Command refuses. A slash at the end adds nothing, so "A/"
  // equals "A", but one at the start gives an empty first part that HasItem then looks for.
  static std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream s(path);
    for (std::string part; std::getline(s, part, '/');) parts.push_back(part);
    return parts;
  }
  static std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
    return text.empty() ? "none" : text;
  }
  bool HasItem(const std::vector<std::string>& parts) {
    // The tree is kept in a local because item and next point into it during the whole walk. The
    // path starts below the root, and among siblings with the same text the last one is followed.
    CTreeItem tree = Handler().BuildTree();
    const CTreeItem* item = &tree;
    for (const std::string& part : parts) {
      const CTreeItem* next = nullptr;
      for (const CTreeItem& child : item->children)
        if (child.text == part) next = &child;
      if (!next) return false;
      item = next;
    }
    return true;
  }
  // As the window: the item is handled, and when it asks for its parent to
  // be selected, the parent is handled in turn.
  void ClickPath(std::vector<std::string> parts) {
    const std::string root = Handler().BuildTree().text;
    while (true) {
      const std::string text = parts.empty() ? root : parts.back();
      // The parent is the part before the last, the root's text for a single part, and empty for
      // the root itself.
      const std::string parent = parts.size() >= 2 ? parts[parts.size() - 2] : parts.size() == 1 ? root : "";
      const int before = User().ParentSelections();
      Handler().OnTreeItem(text, parent);
      // A grown count means the handler asked for the parent. For A/B the calls can be (B, A),
      // then (A, root), then (root, ""); with no parts left the loop ends whatever the handler
      // asks.
      if (User().ParentSelections() == before || parts.empty()) return;
      parts.pop_back();
    }
  }
  static std::string TemporaryProject() {
    // The process id keeps processes apart. The address is the same throughout a process, so
    // successive copies reuse one name, and Copy removes the file before the next one writes it.
    return (std::filesystem::temp_directory_path() / ("velk-copy-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(&User())) + ".velk"))
        .string();
  }

  // Declared before the handler so that it is destroyed after it.
  std::unique_ptr<CVELKDoc> m_doc;
  std::unique_ptr<COperationHandler> m_handler;  // the tree of the model's mode
};

}  // namespace

PYBIND11_MODULE(_velk, m) {
  m.doc() = "VELK's engine: models, the commands of each mode, the calculation and its results.";
  // This setup runs once, at import, before Python can make a model. The script user is registered
  // by address and outlives every model.
  RegisterAllModes();
  ConfigureSolverThreads();
  UseSettingsFile("");  // a script's runs do not change with the window's settings
  SetUserInterface(&User());
  SetProgressHost(&User());
  // velk.Error derives from ValueError, so catching ValueError covers the engine's refusals as
  // well as bad arguments.
  py::register_exception<CVelkError>(m, "Error", PyExc_ValueError);

  py::class_<CScriptModel>(m, "Model")
      .def(py::init([](const py::object& mode, py::object nodes, py::object triangles) {
             // An empty model is made only when both arrays are missing; one of them alone goes to
             // FromArrays and its shape checks.
             if (nodes.is_none() && triangles.is_none()) return std::make_unique<CScriptModel>(ModeNumber(mode));
             return CScriptModel::FromArrays(mode, nodes, triangles);
           }),
           py::arg("mode"), py::arg("nodes") = py::none(), py::arg("triangles") = py::none(),
           "An empty model of the mode, or one made of nodes (n, 2) and triangles (m, 3, 0-based node indices);\n"
           "the outline is the mesh's boundary, split at its corners.")
      .def_static("open", &CScriptModel::Open, py::arg("path"), "Opens a project (.velk).")
      .def_static("import_mesh", &CScriptModel::Import, py::arg("path"), py::arg("mode"), py::arg("mesh_size") = 1.0,
                  "Imports a mesh (.vor, .msh), a model text (.txt) or a geometry (.geo, meshed by Gmsh with its sizes\n"
                  "times mesh_size) in the mode.")
      .def("copy", &CScriptModel::Copy, "An independent copy of the model.")
      .def("save", &CScriptModel::Save, py::arg("path"), "Writes the project file, as the window saves it.")
      .def_property_readonly("mode", &CScriptModel::Mode)
      .def_property_readonly("calculated", &CScriptModel::Calculated)
      .def_property_readonly("nodes", &CScriptModel::Nodes)
      .def_property_readonly("triangles", &CScriptModel::Triangles)
      .def_property_readonly("lines", &CScriptModel::Lines)
      .def("select", &CScriptModel::Select, py::arg("nodes") = py::none(), py::arg("lines") = py::none(),
           py::arg("elements") = py::none(),
           "Selects exactly these entities: 1-based ids or a boolean mask over all of a kind.")
      .def("command", &CScriptModel::Command, py::arg("path"), py::arg("values") = py::dict(), py::arg("strict") = true,
           "Clicks the tree item at path (below the root) on the selection, its dialogs taking values by their\n"
           "controls' labels; returns the program's messages. With strict, a message (a refusal) raises velk.Error.")
      .def("tree_items", &CScriptModel::TreeItems, "The paths of the items of the mode's operation tree.")
      .def("solve", &CScriptModel::Solve, py::arg("solver") = "auto", py::arg("tolerance") = py::none(),
           py::arg("progress") = py::none(),
           "Calculates with the checks of the window: solver 'auto', 'sparse', 'amg' or 'dense', AMG's relative\n"
           "tolerance, progress(percent) called meanwhile. Ctrl-C stops it (KeyboardInterrupt, nothing stored); a\n"
           "refusal raises velk.Error with the program's message. Returns the messages.")
      .def_property_readonly("node_fields", &CScriptModel::NodeFields,
                             "The node results by name, as the VTK export names them: (n,) or (n, 2) arrays.")
      .def_property_readonly("element_fields", &CScriptModel::ElementFields,
                             "The element results by name (stresses, velocities, fluxes): (m,) or (m, 2) arrays.")
      .def_property_readonly("units", &CScriptModel::Units, "The unit of each result, in the model's own units.")
      .def_property_readonly("sweep", &CScriptModel::Sweep,
                             "A frequency sweep's table: arrays 'frequency' (f,), 'nodes' (p,, the observation\n"
                             "points' ids) and 'pressure' (f, p); None without a sweep.")
      .def("reactions", &CScriptModel::Reactions,
           "The forces of a calculated plate's supports at the held nodes: arrays 'node', 'condition' (ids), 'x'\n"
           "and 'y'; they balance the applied loads.")
      .def("probe", &CScriptModel::Probe, py::arg("x"), py::arg("y"),
           "Every result at the point (x, y), by name: node results interpolated in the element that holds it,\n"
           "element results as it has them; NaN outside the model.")
      .def("sample_line", &CScriptModel::SampleLine, py::arg("start"), py::arg("end"), py::arg("samples") = 101,
           "Every result at samples points evenly from start to end (x, y pairs), ends included, as arrays by\n"
           "name with 'distance', 'x' and 'y'.")
      .def("integrate", &CScriptModel::Integrate, py::arg("elements") = py::none(),
           "Over the elements (ids or a mask; all by default): for every result its area, integral, mean,\n"
           "and smallest and largest element value with the element's id.");
}
