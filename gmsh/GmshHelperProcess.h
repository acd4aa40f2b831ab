#pragma once
#include <string>

#include "GmshMesh.h"

// Runs the helper program velk-gmsh-reader on one file and takes its mesh
// back through a pipe, checked as untrusted input. The helper is found in
// VELK_GMSH_READER when that is set, else beside the running program, else
// where the build tree made it.
//
// The wait ends early, with the helper killed, when the time limit
// ("[Gmsh] TimeLimit" seconds in the settings, 180 by default) has passed,
// when the work is cancelled (work_cancel::StopHere), when the helper
// reports more elements than the memory can hold, or sends more than that.
// Returns "" with the arrays filled, or the message for the user (naming
// the file where the helper failed).
std::string RunGmshHelper(const std::string& path, bool geometry, double meshSizeFactor, CGmshArrays& arrays);

// The settings' time limit of one import in seconds (at least 1).
int GmshTimeLimitSeconds();
// Where the helper program is looked for first ("" when not found).
std::string GmshHelperPath();
