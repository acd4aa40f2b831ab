#pragma once
#include <string>

// A Gmsh geometry script (".geo") is a program: besides the geometry it can
// run shell commands, write, rename and delete files, read other files and
// end the process. A geometry from outside must not do any of that when it
// is imported, so we refuse a script that holds such a statement.
//
// Returns the first such statement ("SystemCall", "Printf >", an option of
// "General." or "Solver." ...), or "" when the script keeps to geometry,
// meshing options and expressions. Comments and strings are skipped.
std::string GeoScriptRefusal(const std::string& script);
