/*
 * Solves an example model of each of four analysis modes, exports the results as VTK files and
 * checks that a separate Python reader gets back the mesh and values the program holds. ReadBack
 * turns the reader's text into CReadFile records, which ExpectMesh and ExpectArray compare with
 * the model. Other tests cover a frequency sweep, names and frequencies that are hard to write
 * out, and exports that must be refused. One test builds its model by hand and looks at the grid
 * in memory, without a file. The tests share the global g_analysisMode and set it to 3 at their
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "AnalysisAcoustic.h"
#include "AnalysisHeat.h"
#include "AppState.h"
#include "Document.h"
#include "ElementStructure.h"
#include "Format.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TestModels.h"
#include "VtkExport.h"

namespace {

// Values lie tuple by tuple: component c of tuple i is values[i * components + c].
struct CReadArray {
  int components = 0;
  std::string unit;
  std::vector<double> values;
};

// One file as VTK's own reader sees it (tests/modes/read_vtk.py).
struct CReadFile {
  // The time step stays text, so that a test can convert it itself and compare every digit.
  std::string timestep, name;
  std::vector<double> points;  // x, y, z
  std::vector<int> cells;      // 3 per triangle
  std::map<std::string, CReadArray> arrays;  // "point:name" or "cell:name", blanks as _
};

// Parses the reader's words in order: "file" starts a record and what follows fills the latest
// one. Points and cells must come before the arrays, whose lengths are worked out from them.
std::vector<CReadFile> ReadBack(const std::string& path) {
  // The single quotes carry blanks, &, <, > and double quotes through the shell unchanged; the
  // path itself must hold no single quote. Errors join the output, so a failure shows the reader's
  // own message.
  const std::string command =
      "/usr/bin/python3 " VELK_SOURCE_DIR "/tests/modes/read_vtk.py '" + path + "' 2>&1";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // Zero means the reader ended normally with exit code 0. If the pipe never opened, the text is
    // empty and so is the list, which the callers' checks of the file count catch.
    EXPECT_EQ(pclose(pipe), 0) << text;
  }
  std::istringstream in(text);
  std::vector<CReadFile> files;
  std::string word;
  while (in >> word) {
    if (word == "file") {
      files.emplace_back();
      in >> files.back().timestep >> files.back().name;
    } else if (word == "points" || word == "cells") {
      size_t count = 0;
      in >> count;
      // Both kinds have three numbers per entry: x, y, z of a point or the three corners of a
      // triangle. Corner indices pass through a double, which holds any int exactly.
      for (size_t i = 0; i < 3 * count; ++i) {
        double v;
        in >> v;
        if (word == "points") files.back().points.push_back(v);
        else files.back().cells.push_back(static_cast<int>(v));
      }
    } else if (word == "point" || word == "cell") {
      std::string name;
      CReadArray a;
      in >> name >> a.components >> a.unit;
      // The number of values is not taken from the array's own line: 12 point coordinates mean 4
      // points, so a point array of 3 components reads 12 values.
      const size_t tuples = word == "point" ? files.back().points.size() / 3 : files.back().cells.size() / 3;
      a.values.resize(tuples * a.components);
      for (double& v : a.values) in >> v;
      files.back().arrays[word + ":" + name] = a;
    } else {
      // An unknown word means the text is out of step or is an error message, so parsing stops and
      // returns what it has.
      ADD_FAILURE() << "unexpected output: " << text.substr(0, 500);
      break;
    }
  }
  return files;
}

// The mesh in the file is the model's.
void ExpectMesh(const CReadFile& f, const CAnalysis& a) {
  ASSERT_EQ(f.points.size(), 3u * a.NodeCount());
  for (int i = 0; i < a.NodeCount(); ++i) {
    EXPECT_EQ(f.points[3 * i], a.Node(i).X());
    EXPECT_EQ(f.points[3 * i + 1], a.Node(i).Y());
  }
  ASSERT_EQ(f.cells.size(), 3u * a.ElementCount());
  // The model numbers its nodes from 1 and the file from 0, so node 1 must appear as index 0.
  for (int e = 0; e < a.ElementCount(); ++e)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(f.cells[3 * e + c], a.Element(e).m_nodeNumbers[c] - 1);
}

// An array of the file equals the program's value for every point or cell.
void ExpectArray(const CReadFile& f, const std::string& key, const std::string& unit, int components,
                 int count, const std::function<double(int, int)>& value) {
  auto it = f.arrays.find(key);
  ASSERT_NE(it, f.arrays.end()) << key;
  EXPECT_EQ(it->second.unit, unit) << key;
  ASSERT_EQ(it->second.components, components) << key;
  // Checked before the loop, which indexes values without a bounds check.
  ASSERT_EQ(it->second.values.size(), static_cast<size_t>(count * components)) << key;
  // Equality is exact, so the file must keep every bit of a double. ASSERT leaves at the first
  // difference, giving one message instead of one per element.
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < components; ++c)
      ASSERT_EQ(it->second.values[i * components + c], value(i, c)) << key << " " << i << "," << c;
}

// Component c of the heat flux of an element, -k grad T, with the gradient
// from the shape functions' coefficients in the program's order of sums.
double HeatFlux(const CElementHeat& e, int c) {
  if (c == 2) return 0.0;
  double a[3], b[3], cy[3], g = 0;
  e.ShapeCoefficients(a, b, cy);
  // Floating-point sums depend on their order, and ExpectArray allows no rounding difference.
  for (int k = 0; k < 3; ++k) g += (c == 0 ? b[k] : cy[k]) * e.Node(k)->m_values.At(0);
  EXPECT_GT(e.Conductivity(), 0.0) << "element " << e.m_id;
  return -e.Conductivity() * g;
}

// The checks are EXPECT because ASSERT cannot be used in a function that returns a value. The
// analysis is reached through the document, so the caller keeps doc alive while using it.
CAnalysis& OpenAndCalculate(CVELKDoc& doc, const char* example) {
  EXPECT_TRUE(doc.OpenProject(std::string(VELK_SOURCE_DIR) + "/examples/" + example));
  CAnalysis& a = *doc.Analysis();
  a.Calculate();
  EXPECT_EQ(a.m_calculated, 1) << example;
  return a;
}

}  // namespace

TEST(VtkExport, EveryModesResultsReadBackWithVtksReaderAsTheProgramHasThem) {
  CTempFolder folder;
  CScriptedInterface ui;
  const struct {
    const char* example;
    std::function<void(const CReadFile&, CAnalysis&)> check;
    // The total number of point and cell arrays, which catches an array that the check does not
    // name.
    size_t arrays;
  } cases[] = {
      {"flow-channel.velk",
       [](const CReadFile& f, CAnalysis& a) {
         const int n = a.NodeCount(), m = a.ElementCount();
         ExpectArray(f, "point:potential", "length*velocity", 1, n, [&](int i, int) { return a.Node(i).m_values.At(0); });
         // Results 1 and 2 are the in-plane components; the third is zero because the model is
         // flat and the file's vectors have three components.
         ExpectArray(f, "cell:velocity", "velocity", 3, m,
                     [&](int e, int c) { return c < 2 ? a.Element(e).FlowResult(1 + c) : 0.0; });
         ExpectArray(f, "cell:speed", "velocity", 1, m, [&](int e, int) { return a.Element(e).FlowResult(3); });
         ExpectArray(f, "cell:dynamic_pressure", "density*velocity^2", 1, m,
                     [&](int e, int) { return a.Element(e).FlowResult(0); });
       },
       4},
      {"plate-structure.velk",
       [](const CReadFile& f, CAnalysis& a) {
         ExpectArray(f, "point:displacement", "length", 3, a.NodeCount(),
                     [&](int i, int c) { return c < 2 ? a.Node(i).m_values.At(c) : 0.0; });
         // The order matters: the position of a name is the index passed to StressComponent.
         const char* names[7] = {"sigma_x", "sigma_y", "tau_xy", "sigma_1", "sigma_2", "von_Mises", "sigma_z"};
         for (int k = 0; k < 7; ++k)
           ExpectArray(f, std::string("cell:") + names[k], "force/length^2", 1, a.ElementCount(),
                       [&](int e, int) { return static_cast<CElementStructure&>(a.Element(e)).StressComponent(k); });
       },
       8},
      {"fin-heat.velk",
       [](const CReadFile& f, CAnalysis& a) {
         ExpectArray(f, "point:temperature", "temperature", 1, a.NodeCount(),
                     [&](int i, int) { return a.Node(i).m_values.At(0); });
         auto& heat = static_cast<CAnalysisHeat&>(a);
         double largest = 0;
         ExpectArray(f, "cell:heat_flux", "power/length^2", 3, a.ElementCount(), [&](int e, int c) {
           const double q = HeatFlux(heat.HeatElement(e), c);
           largest = std::max(largest, std::abs(q));
           return q;
         });
         // Without this, a flux of zero everywhere would match on both sides and prove nothing.
         EXPECT_GT(largest, 0.0) << "the fin conducts heat";
       },
       2},
      {"duct-acoustic.velk",
       [](const CReadFile& f, CAnalysis& a) {
         auto& ac = static_cast<CAnalysisAcoustic&>(a);
         ExpectArray(f, "point:pressure", "pressure", 1, a.NodeCount(), [&](int i, int) { return a.Node(i).m_values.At(0); });
         ExpectArray(f, "point:SPL", "dB", 1, a.NodeCount(),
                     [&](int i, int) { return ac.SoundPressureLevel(a.Node(i).m_values.At(0)); });
       },
       2},
  };
  for (const auto& c : cases) {
    CVELKDoc doc;
    CAnalysis& a = OpenAndCalculate(doc, c.example);
    const std::string path = folder.Path(std::string(c.example) + ".vtu");
    ASSERT_TRUE(ExportVtk(a, path)) << c.example;
    const auto files = ReadBack(path);
    ASSERT_EQ(files.size(), 1u) << c.example;
    ExpectMesh(files[0], a);
    c.check(files[0], a);
    EXPECT_EQ(files[0].arrays.size(), c.arrays) << c.example;
  }
  g_analysisMode = 3;
}

TEST(VtkExport, TheHeatFluxIsMinusConductivityTimesTheTemperatureGradient) {
  // T = 10 x + 4 y on two triangles, conductivity 3: q = (-30, -12) in both.
  CScriptedInterface ui;
  // Set before the document is made, since the cast below needs a heat analysis.
  g_analysisMode = 2;
  CVELKDoc doc;
  auto& heat = static_cast<CAnalysisHeat&>(*doc.Analysis());
  heat.CreateNodes({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  heat.CreateOutline({{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}});
  heat.CreateElements({{1, 2, 3}, {1, 3, 4}});
  const int k = heat.AddMaterial("k3", 0, 0, 3.0, 0, "");
  for (int e = 0; e < 2; ++e) heat.Element(e).m_materialId = k;
  for (int i = 0; i < 4; ++i) heat.Node(i).m_values.At(0) = 10 * heat.Node(i).X() + 4 * heat.Node(i).Y();
  // Marks the hand-set temperatures as a result without solving, so the expected flux follows from
  // the formula alone: -3 * 10 = -30 and -3 * 4 = -12.
  heat.m_calculated = 1;
  const CVtkGrid grid = ResultGrid(heat);
  ASSERT_EQ(grid.cellData.size(), 1u);
  EXPECT_EQ(grid.cellData[0].name, "heat flux");
  ASSERT_EQ(grid.cellData[0].values.size(), 6u);
  for (int e = 0; e < 2; ++e) {
    EXPECT_NEAR(grid.cellData[0].values[3 * e], -30.0, 1e-12);
    EXPECT_NEAR(grid.cellData[0].values[3 * e + 1], -12.0, 1e-12);
    EXPECT_EQ(grid.cellData[0].values[3 * e + 2], 0.0);
  }
  g_analysisMode = 3;
}

TEST(VtkExport, ASweepBecomesASeriesOverFrequencyMatchingItsTable) {
  CTempFolder folder;
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(VELK_SOURCE_DIR "/examples/duct-acoustic.velk"));
  auto& a = static_cast<CAnalysisAcoustic&>(*doc.Analysis());
  a.m_freqLower = 100;
  a.m_freqUpper = 300;
  a.m_freqStep = 100;
  a.Calculate();
  ASSERT_EQ(a.m_calculated, 1);
  // Copied before the export, so that the end of the test can show the node values are unchanged
  // to the last bit.
  std::vector<double> field;
  for (int i = 0; i < a.NodeCount(); ++i) field.push_back(a.Node(i).m_values.At(0));

  const std::string path = folder.Path("duct.pvd");
  ASSERT_TRUE(ExportVtk(a, path));
  const auto files = ReadBack(path);
  ASSERT_EQ(files.size(), 3u);
  // Each file's pressure at the observation points is the sweep's table row
  // of its frequency (rows by frequency, then observation points in node
  // order).
  int row = 0;
  // The row is not reset between files: it runs on through the whole table, and the check after
  // the loop shows that no row was left over.
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(files[s].name, "duct_000" + std::to_string(s) + ".vtu");
    EXPECT_EQ(std::stod(files[s].timestep), 100.0 * (s + 1));
    ExpectMesh(files[s], a);
    const auto& p = files[s].arrays.at("point:pressure").values;
    for (int i = 0; i < a.NodeCount(); ++i) {
      if (!a.Node(i).m_observation) continue;
      EXPECT_EQ(a.m_freqResults.At(row, 0), a.Node(i).m_id);
      EXPECT_EQ(a.m_freqResults.At(row, 1), 100.0 * (s + 1));
      // The tolerance is relative to the table's value, as pressures may differ widely in size.
      EXPECT_NEAR(p[i], a.m_freqResults.At(row, 2), 1e-9 * std::abs(a.m_freqResults.At(row, 2)));
      ++row;
    }
  }
  EXPECT_EQ(row, a.m_freqResults.Rows());
  // The model still holds the field of its calculation.
  for (int i = 0; i < a.NodeCount(); ++i) ASSERT_EQ(a.Node(i).m_values.At(0), field[i]);
  g_analysisMode = 3;
}

// A series named with XML's special characters (an escape written out
// literally among them) and frequencies that "%g" would round together:
// every file is found under its own name, at its own exact frequency.
TEST(VtkExport, ASeriesKeepsSpecialCharactersOfItsNameAndEveryDigitOfItsFrequencies) {
  CTempFolder folder;
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(VELK_SOURCE_DIR "/examples/duct-acoustic.velk"));
  auto& a = static_cast<CAnalysisAcoustic&>(*doc.Analysis());
  // Three frequencies that differ only in the seventh digit; "%g" keeps six and would print 250
  // for each.
  a.m_freqLower = 250.0001;
  a.m_freqUpper = 250.0003;
  a.m_freqStep = 0.0001;
  a.Calculate();
  ASSERT_EQ(a.m_calculated, 1);
  // The name already holds "&amp;", which must become "&amp;amp;" in the file. Leaving it as it is
  // would make a reader look for "r&d" instead.
  const std::string stem = "r&amp;d<1>\"q\"";
  ASSERT_TRUE(ExportVtk(a, folder.Path(stem + ".pvd")));
  const std::string pvd = ReadFileBytes(folder.Path(stem + ".pvd"));
  EXPECT_NE(pvd.find("file=\"r&amp;amp;d&lt;1&gt;&quot;q&quot;_0000.vtu\""), std::string::npos) << pvd;
  const auto files = ReadBack(folder.Path(stem + ".pvd"));
  std::vector<double> frequencies;
  // Rows of one frequency follow one another, so skipping repeats leaves each frequency once, with
  // the exact bits the sweep used rather than a retyped decimal.
  for (int r = 0; r < a.m_freqResults.Rows(); ++r)
    if (frequencies.empty() || frequencies.back() != a.m_freqResults.At(r, 1)) frequencies.push_back(a.m_freqResults.At(r, 1));
  ASSERT_EQ(frequencies.size(), 3u);
  ASSERT_EQ(Format("%g", frequencies[0]), Format("%g", frequencies[1])) << "six digits would not tell them apart";
  ASSERT_EQ(files.size(), 3u);
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(files[s].name, stem + "_000" + std::to_string(s) + ".vtu");
    EXPECT_EQ(std::stod(files[s].timestep), frequencies[s]) << files[s].timestep;
    ExpectMesh(files[s], a);
  }
  g_analysisMode = 3;
}

TEST(VtkExport, RefusesWithAMessageAndWritesNothing) {
  CTempFolder folder;
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(VELK_SOURCE_DIR "/examples/flow-channel.velk"));
  CAnalysis& a = *doc.Analysis();
  EXPECT_FALSE(ExportVtk(a, folder.Path("a.vtu")));  // before the calculation
  a.Calculate();
  // Drops what the first refusal and the calculation reported, so the two messages below belong to
  // the two exports that follow.
  ui.messages.clear();
  EXPECT_FALSE(ExportVtk(a, folder.Path("a.pvd")));  // no sweep
  EXPECT_FALSE(ExportVtk(a, folder.Path("missing/a.vtu")));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].find("周波数ｽﾃｯﾌﾟ解析"), std::string::npos);
  EXPECT_EQ(ui.messages[1],
            std::string(msg::kCannotWriteFile) + "\r\n" + folder.Path("missing/a.vtu") + "\r\n保存先のフォルダがありません");
  // Also shows that the missing folder was not created and no partial file was left.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
  g_analysisMode = 3;
}
