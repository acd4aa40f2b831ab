/*
 * Collects the mesh and the results of a model into a CVtkGrid and writes it for ParaView.
 * ResultGrid lays down points and triangles, then lets one function per analysis mode append its
 * named arrays. ExportVtk writes that grid once, or for a ".pvd" path hands over to ExportSweep,
 * which solves and writes one grid per frequency and then the collection. The sweep works on the
 * caller's model, so the node values it overwrites are saved first and restored afterwards.
 */
#include "VtkExport.h"

#include <filesystem>

#include "AcousticMessages.h"
#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AnalysisStructure.h"
#include "ElementStructure.h"
#include "FileBoundary.h"
#include "Format.h"
#include "FrequencySteps.h"
#include "Messages.h"
#include "ProgressBar.h"
#include "TextFileReader.h"
#include "UserInterface.h"

namespace {

// Only reserves room; the caller must append components values for each point or cell, in index
// order.
CVtkArray Array(const char* name, const char* unit, int components, std::size_t count) {
  CVtkArray a{name, unit, components, {}};
  a.values.reserve(count * components);
  return a;
}

void FlowArrays(CAnalysis& a, CVtkGrid& g) {
  CVtkArray phi = Array("potential", "length*velocity", 1, a.NodeCount());
  for (int i = 0; i < a.NodeCount(); ++i) phi.values.push_back(a.Node(i).m_values.At(0));
  const int m = a.ElementCount();
  CVtkArray v = Array("velocity", "velocity", 3, m);
  CVtkArray speed = Array("speed", "velocity", 1, m);
  CVtkArray q = Array("dynamic pressure", "density*velocity^2", 1, m);
  for (int e = 0; e < m; ++e) {
    CElement& el = a.Element(e);
    // FlowResult is read by number: 1 and 2 are the velocity components, 3 the speed and 0 the
    // dynamic pressure.
    v.values.insert(v.values.end(), {el.FlowResult(1), el.FlowResult(2), 0.0});
    speed.values.push_back(el.FlowResult(3));
    q.values.push_back(el.FlowResult(0));
  }
  g.pointData.push_back(std::move(phi));
  g.cellData.insert(g.cellData.end(), {std::move(v), std::move(speed), std::move(q)});
}

void StructureArrays(CAnalysis& a, CVtkGrid& g) {
  CVtkArray u = Array("displacement", "length", 3, a.NodeCount());
  for (int i = 0; i < a.NodeCount(); ++i)
    u.values.insert(u.values.end(), {a.Node(i).m_values.At(0), a.Node(i).m_values.At(1), 0.0});
  g.pointData.push_back(std::move(u));
  // The order is tied to StressComponent: name k labels component k, so the two must change
  // together.
  const char* names[7] = {"sigma_x", "sigma_y", "tau_xy", "sigma_1", "sigma_2", "von Mises", "sigma_z"};
  const int m = a.ElementCount();
  std::vector<CVtkArray> stress;
  for (const char* name : names) stress.push_back(Array(name, "force/length^2", 1, m));
  for (int e = 0; e < m; ++e) {
    // The unchecked cast relies on ResultGrid calling this for mode 0 only.
    auto& el = static_cast<CElementStructure&>(a.Element(e));
    for (int k = 0; k < 7; ++k) stress[k].values.push_back(el.StressComponent(k));
  }
  for (auto& s : stress) g.cellData.push_back(std::move(s));
}

void HeatArrays(CAnalysisHeat& a, CVtkGrid& g) {
  CVtkArray t = Array("temperature", "temperature", 1, a.NodeCount());
  for (int i = 0; i < a.NodeCount(); ++i) t.values.push_back(a.Node(i).m_values.At(0));
  g.pointData.push_back(std::move(t));
  CVtkArray q = Array("heat flux", "power/length^2", 3, a.ElementCount());
  for (int e = 0; e < a.ElementCount(); ++e) {
    const CElementHeat& el = a.HeatElement(e);
    double sa[3], b[3], c[3], gx = 0, gy = 0;
    el.ShapeCoefficients(sa, b, c);
    // The temperature gradient is the sum of shape coefficients times corner temperatures,
    // constant over the element. With b = (-1, 1, 0) and temperatures 20, 30, 20, gx is 10.
    for (int k = 0; k < 3; ++k) {
      gx += b[k] * el.Node(k)->m_values.At(0);
      gy += c[k] * el.Node(k)->m_values.At(0);
    }
    const double k = el.Conductivity();
    // The minus sign makes heat flow toward the colder side: gx = 10 with conductivity 2 gives
    // -20.
    q.values.insert(q.values.end(), {-k * gx, -k * gy, 0.0});
  }
  g.cellData.push_back(std::move(q));
}

void AcousticArrays(CAnalysisAcoustic& a, CVtkGrid& g) {
  CVtkArray p = Array("pressure", "pressure", 1, a.NodeCount());
  CVtkArray level = Array("SPL", "dB", 1, a.NodeCount());
  for (int i = 0; i < a.NodeCount(); ++i) {
    p.values.push_back(a.Node(i).m_values.At(0));
    level.values.push_back(a.SoundPressureLevel(a.Node(i).m_values.At(0)));
  }
  g.pointData.push_back(std::move(p));
  g.pointData.push_back(std::move(level));
}

// Shows the message itself, so callers just pass the false on.
bool Write(const std::string& path, const CVtkGrid& grid) {
  if (WriteBinaryFile(path, VtuBytes(grid))) return true;
  ShowMessage(FileWriteMessage(FileOutcome::WriteFailed, path));
  return false;
}

// The series of a sweep: every frequency of the range solved again and
// written, then the field the model held put back.
bool ExportSweep(CAnalysisAcoustic& a, const std::string& path) {
  int observed = 0, steps = 0;
  for (int i = 0; i < a.NodeCount(); ++i) observed += a.Node(i).m_observation != 0;
  // The range is checked, and steps filled in, before anything is solved, so a refusal leaves the
  // model's field untouched.
  if (CountFrequencySteps(a.m_freqLower, a.m_freqUpper, a.m_freqStep, observed, steps) != FrequencyRangeStatus::Ok) {
    ShowMessage(msg::kVtkSeriesNeedsSweep);
    return false;
  }
  // Only component 0 of each node is kept, the one AcousticArrays reads and the loop at the end
  // puts back.
  std::vector<double> held(a.NodeCount());
  for (int i = 0; i < a.NodeCount(); ++i) held[i] = a.Node(i).m_values.At(0);
  const std::filesystem::path collection(path);
  const std::string stem = collection.stem().string();
  std::vector<std::pair<double, std::string>> files;
  CProgressBar bar;
  bar.Create(2);
  bar.SetRange(0, 100);
  bool ok = true;
  const std::vector<double> frequencies = StepFrequencies(a.m_freqLower, a.m_freqStep, steps);
  for (int s = 0; s < steps && ok; ++s) {
    if (!a.SolveAtFrequency(frequencies[s])) {
      // Leaves by break, not return, so that the held values are still restored below.
      ShowMessage(std::string(msg::kSingularSystem) + Format(msg::kSingularFrequencyLine, frequencies[s]));
      ok = false;
      break;
    }
    // The bare file name goes into the collection, while the folder is added only for writing.
    // Step 12 of "duct.pvd" becomes "duct_0012.vtu".
    const std::string name = stem + Format("_%04d.vtu", s);
    ok = Write((collection.parent_path() / name).string(), ResultGrid(a));
    files.emplace_back(frequencies[s], name);
    // Counts finished steps, so the first of four shows 25 and the last reaches 100.
    bar.SetPos(static_cast<int>(100.0 * (s + 1) / steps));
  }
  // Reached after success, a singular frequency and a failed write alike.
  for (int i = 0; i < a.NodeCount(); ++i) a.Node(i).m_values.At(0) = held[i];
  if (!ok) return false;
  // The collection is written last, once every file it names has been written.
  if (WriteBinaryFile(path, PvdBytes(files))) return true;
  ShowMessage(FileWriteMessage(FileOutcome::WriteFailed, path));
  return false;
}

bool EndsWithPvd(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  return ext == ".pvd" || ext == ".PVD";
}

}  // namespace

CVtkGrid ResultGrid(CAnalysis& a) {
  CVtkGrid g;
  g.points.reserve(3 * static_cast<std::size_t>(a.NodeCount()));
  for (int i = 0; i < a.NodeCount(); ++i) g.points.insert(g.points.end(), {a.Node(i).X(), a.Node(i).Y(), 0.0});
  g.connectivity.reserve(3 * static_cast<std::size_t>(a.ElementCount()));
  // Node numbers in the model count from 1 and VTK's from 0, so nodes 1, 2 and 5 become 0, 1 and
  // 4.
  for (int e = 0; e < a.ElementCount(); ++e)
    for (int c = 0; c < 3; ++c) g.connectivity.push_back(a.Element(e).m_nodeNumbers[c] - 1);
  // An uncalculated model yields the bare mesh with no arrays.
  if (a.m_calculated != 1) return g;
  // The casts are unchecked: each mode number must belong to the class it is cast to. Any number
  // other than 0, 1 and 2 is treated as flow.
  switch (a.Mode()) {
    case 0: StructureArrays(a, g); break;
    case 1: AcousticArrays(static_cast<CAnalysisAcoustic&>(a), g); break;
    case 2: HeatArrays(static_cast<CAnalysisHeat&>(a), g); break;
    default: FlowArrays(a, g); break;
  }
  return g;
}

bool ExportVtk(CAnalysis& analysis, const std::string& path) {
  if (analysis.m_calculated != 1) {
    ShowMessage(msg::kNotCalculated);
    return false;
  }
  if (!EndsWithPvd(path)) return Write(path, ResultGrid(analysis));
  // The cast gives null for a model of another mode, which must be tested before m_analysisType is
  // read.
  auto* acoustic = dynamic_cast<CAnalysisAcoustic*>(&analysis);
  if (!acoustic || acoustic->m_analysisType != 2) {
    ShowMessage(msg::kVtkSeriesNeedsSweep);
    return false;
  }
  return ExportSweep(*acoustic, path);
}
