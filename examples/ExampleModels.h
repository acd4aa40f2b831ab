#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ImportedMesh.h"

class CAnalysis;

// The mesh of the flow example: a channel 8 x 2 with a cylinder of radius
// 0.5 in its middle.
CImportedMesh ChannelExampleMesh();

// An example project: its file name, mode and how its model is built into an
// empty analysis object of that mode.
struct CExampleProject {
  std::string file;
  int mode;
  std::function<void(CAnalysis&)> build;
};

// Every example project of every mode that the program has.
std::vector<CExampleProject> ExampleProjects();
