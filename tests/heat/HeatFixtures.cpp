/*
 * Builds small heat models for the tests in two steps: a mesh goes into a fresh analysis, then
 * helpers define a material or a condition and store its id on the elements or on chosen outline
 * lines. The mesh has to come first, because the helpers only touch elements and lines that
 * already exist. HeatTestModels wraps these steps in functions, so a model is built when its
 * function is called and two calls share no object.
 */
#include "HeatFixtures.h"

#include <cmath>

#include "ExampleModels.h"
#include "MeshGenerator.h"

std::unique_ptr<CAnalysisHeat> HeatModel(const CImportedMesh& mesh) {
  auto heat = std::make_unique<CAnalysisHeat>();
  BuildModel(*heat, mesh);
  return heat;
}

int GiveConductivity(CAnalysisHeat& heat, double k) {
  const int id = heat.AddMaterial("k", 0, 0, k, 0, "");
  for (int i = 0; i < heat.ElementCount(); ++i) heat.Element(i).m_materialId = id;
  return id;
}

int TemperatureOn(CAnalysisHeat& heat, double T, const std::function<bool(double, double)>& onBoth) {
  const int id = heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(T, 0));
  AttachToLines(heat, id, onBoth);
  return id;
}

int FluxOn(CAnalysisHeat& heat, double q, const std::function<bool(double, double)>& onBoth) {
  const int id = heat.AddHeatFluxBC(CMatrix::Point(q, 0));
  AttachToLines(heat, id, onBoth);
  return id;
}

int ConvectionOn(CAnalysisHeat& heat, double tc, double alpha, const std::function<bool(double, double)>& onBoth) {
  // Component 0 holds the outside temperature and component 1 the transfer coefficient; the other
  // two kinds pass 0 there.
  const int id = heat.AddConvectionBC(CMatrix::Point(tc, alpha));
  AttachToLines(heat, id, onBoth);
  return id;
}

std::vector<double> Temperatures(const CAnalysisHeat& heat) {
  std::vector<double> t;
  for (int i = 0; i < heat.NodeCount(); ++i) t.push_back(heat.Node(i).m_values.At(0));
  return t;
}

std::vector<CHeatTestModel> HeatTestModels() {
  std::vector<CHeatTestModel> models;
  models.push_back({"every line at one temperature", [] {
                      auto heat = HeatModel(RectangleMesh(4, 3, 2.0, 1.0));
                      GiveConductivity(*heat, 3.0);
                      TemperatureOn(*heat, 37.0, [](double, double) { return true; });
                      return heat;
                    }});
  models.push_back({"slab with convection and flux", [] {
                      auto heat = HeatModel(RectangleMesh(6, 2, 3.0, 1.0));
                      GiveConductivity(*heat, 2.0);
                      // The exact comparisons need side nodes that lie exactly on 0, 3 and 1. A
                      // side line ending at a top corner has only one end at y = 1, so the flux
                      // does not take lines from the sides, and the bottom keeps no condition.
                      TemperatureOn(*heat, 100.0, [](double x, double) { return x == 0.0; });
                      ConvectionOn(*heat, 20.0, 4.0, [](double x, double) { return x == 3.0; });
                      FluxOn(*heat, 7.5, [](double, double y) { return y == 1.0; });
                      return heat;
                    }});
  models.push_back({"generation between two temperatures", [] {
                      auto heat = HeatModel(RectangleMesh(8, 2, 2.0, 0.5));
                      GiveConductivity(*heat, 1.5);
                      const int q = heat->AddThickness("Q", 5.0);
                      // Heat generation is kept as a thickness definition, so q = 5 reaches an
                      // element through m_thicknessId. The exact peak midway is 5 * 2 * 2 / (8 *
                      // 1.5), about 1.67.
                      for (int i = 0; i < heat->ElementCount(); ++i) heat->Element(i).m_thicknessId = q;
                      TemperatureOn(*heat, 0.0, [](double x, double) { return x == 0.0 || x == 2.0; });
                      return heat;
                    }});
  models.push_back({"convection only, two materials, a hot spot", [] {
                      // Around a cylinder held by nothing: only the outer
                      // convection fixes the level.
                      auto heat = HeatModel(ChannelMesh(6.0, 2.0, 0.4, 6, 4));
                      const int copper = heat->AddMaterial("Cu", 0, 0, 380.0, 0, "");
                      const int steel = heat->AddMaterial("Fe", 0, 0, 50.0, 0, "");
                      const int spot = heat->AddThickness("spot", 2e3);
                      for (int i = 0; i < heat->ElementCount(); ++i) {
                        CElement& e = heat->Element(i);
                        const double x = e.Node(0)->X();
                        // The first node alone decides, so an element that straddles x = 0 gets
                        // one material, and x = 0 itself counts as steel.
                        e.m_materialId = x < 0 ? copper : steel;
                        if (x > 1.5 && x < 2.5) e.m_thicknessId = spot;
                      }
                      ConvectionOn(*heat, 15.0, 30.0, [](double x, double y) {
                        return std::abs(x) > 2.999 || std::abs(y) > 0.999;
                      });
                      return heat;
                    }});
  for (const CExampleProject& example : ExampleProjects()) {
    if (example.mode != 2 || example.calculated) continue;  // the calculated copy is the same model
    // The function is copied into the lambda, which runs after the loop's reference is gone.
    models.push_back({example.file, [build = example.build] {
                        auto heat = std::make_unique<CAnalysisHeat>();
                        build(*heat);
                        return heat;
                      }});
  }
  return models;
}
