#pragma once
#include <string>

// A message may end in lines that a library wrote (Gmsh's own English
// error, "Gmsh: ..."): they are detail for the user, not part of the
// program's sentence, so the window shows them apart and the command line
// prints them on a line of their own after the message and its meaning.
struct CMessageParts {
  std::string message;  // the program's own text
  std::string detail;   // the library's lines, "" when there are none
};
CMessageParts SplitLibraryDetail(const std::string& text);
