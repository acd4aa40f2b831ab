#pragma once
#include <string>

class CAnalysis;

// The element results of a calculated model as a table beside the node
// table of the result export: a heading line, then one line per element —
// its id, the x and y of its centre, and every element result as the VTK
// export names it (a vector as its x and y), tab-separated. UTF-8 here; the
// writer turns it into Shift-JIS with CR LF as the result export is.
std::string ElementResultTableText(CAnalysis& analysis);

// Writes the table; false after a message (not calculated, or the file
// cannot be written, named with the reason).
bool ExportElementResults(CAnalysis& analysis, const std::string& path);
