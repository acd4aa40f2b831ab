#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ImportedMesh.h"

class CAnalysis;
class CAnalysisStructure;

// The mesh of the flow example: a channel 8 x 2 with a cylinder of radius
// 0.5 in its middle.
CImportedMesh ChannelExampleMesh();

// The Gmsh geometry of the structural example made with Gmsh
// (plate-holes.geo): a steel plate with two holes, its sides and holes
// named by physical curves.
const char* PlateHolesGeometry();

// Steel (N, mm) of the given thickness on every element of a plate.
void AssignSteel(CAnalysisStructure& plate, const char* thicknessName, double thickness);

// An example project: its file name, mode, how its model is built into an
// empty analysis object of that mode, and whether it is stored calculated.
struct CExampleProject {
  std::string file;
  int mode;
  std::function<void(CAnalysis&)> build;
  bool calculated = false;
};

// Every example project of every mode that the program has.
std::vector<CExampleProject> ExampleProjects();
