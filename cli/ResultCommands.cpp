/*
 * Carries out four commands that read results from a stored project and write them as text or as
 * one JSON object. Each command opens the project through OpenCalculated, then takes its figures
 * from a CResultSampler or, for reactions, from the analysis itself. Point and sample arguments
 * are checked before the file is opened, so a wrong line costs no reading. Text goes through the
 * terminal's Print and falls silent in quiet mode, while JSON goes straight to stdout and does
 * not.
 */
#include "ResultCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "BoundaryCondition.h"
#include "Document.h"
#include "Format.h"
#include "Messages.h"
#include "ResultSampler.h"
#include "TerminalInterface.h"
#include "TextFileReader.h"

namespace {

// strtod stops at the first character it cannot use, so the whole text was a number only if that
// is the closing zero: "1.5" passes, "1.5mm" does not. Text such as "inf" or "1e999" parses but
// fails the finite test. value is overwritten even when the result is false.
bool Number(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

// "X,Y" as two numbers; false after naming the option.
bool Point(const CParsedCommand& line, const char* option, double& x, double& y, CTerminalInterface& terminal) {
  const std::string text = line.Value(option);
  // The split is at the first comma, so "1,2,3" leaves "2,3" for y, which Number refuses.
  const size_t comma = text.find(',');
  if (comma == std::string::npos || !Number(text.substr(0, comma), x) || !Number(text.substr(comma + 1), y)) {
    terminal.Error("", std::string(option) + " takes a point X,Y, not '" + text + "'");
    return false;
  }
  return true;
}

// A calculated project read into the document; false after saying why.
bool OpenCalculated(CVELKDoc& doc, const std::string& file, CTerminalInterface& terminal) {
  // Step has already printed the engine's messages when it fails, so nothing is added here.
  if (!terminal.Step(file, [&] { return doc.OpenProject(file); })) return false;
  // Tested before the calculated flag, so that an empty project is reported as empty and not as
  // uncalculated.
  if (doc.Analysis()->NodeCount() == 0) {
    terminal.Error(file, "holds no model");
    return false;
  }
  if (doc.Analysis()->m_calculated != 1) {
    terminal.Error(file, std::string(msg::kNotCalculated) + " (holds no results; calculate it with velk-cli solve -o)");
    return false;
  }
  return true;
}

// Ten significant digits. NaN is spelled out because printf may write it with a sign, as "-nan".
std::string Text(double v) { return std::isnan(v) ? "nan" : Format("%.10g", v); }

// JSON has no NaN or infinity, so such a value becomes null; the text output shows the same NaN as
// "nan".
nlohmann::ordered_json JsonNumber(double v) { return std::isfinite(v) ? nlohmann::ordered_json(v) : nullptr; }

}  // namespace

// The line must hold at least two extra arguments, as they are indexed here without a look at
// their number.
int ProbeCommand(const CParsedCommand& line, CTerminalInterface& terminal) {
  double x = 0, y = 0;
  if (!Number(line.Extra()[0], x) || !Number(line.Extra()[1], y)) {
    terminal.Error("", "probe takes the point as two numbers X Y, not '" + line.Extra()[0] + " " + line.Extra()[1] + "'");
    return kExitWrongLine;
  }
  CVELKDoc doc;
  if (!OpenCalculated(doc, line.File(), terminal)) return kExitFailed;
  const CResultSampler sampler(*doc.Analysis());
  const int element = sampler.ElementAt(x, y);
  // A negative index is the sampler's answer for a point in no element, and it must not reach
  // ValuesAt.
  if (element < 0) {
    terminal.Error(line.File(), Format("the point (%g, %g) lies outside the model", x, y));
    return kExitFailed;
  }
  const std::vector<double> values = sampler.ValuesAt(element, x, y);
  if (line.Has("--json")) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // values runs parallel to sampler.Fields(): entry f of one belongs to entry f of the other.
    for (size_t f = 0; f < values.size(); ++f) fields[sampler.Fields()[f].name] = JsonNumber(values[f]);
    // Elements are indexed from 0 inside and shown from 1, so index 0 is printed as element 1,
    // here and in the text below.
    std::fputs((nlohmann::ordered_json{{"x", x}, {"y", y}, {"element", element + 1}, {"values", fields}}.dump() + "\n").c_str(),
               stdout);
    return kExitSuccess;
  }
  std::string text = Format("point: %g, %g\nelement: %d\n", x, y, element + 1);
  for (size_t f = 0; f < values.size(); ++f)
    text += sampler.Fields()[f].name + ": " + Text(values[f]) + " (" + sampler.Fields()[f].unit + ")\n";
  terminal.Print(text);
  return kExitSuccess;
}

int LineCommand(const CParsedCommand& line, CTerminalInterface& terminal) {
  double x0, y0, x1, y1;
  // The first bad point ends the test, so only one of the two options is reported.
  if (!Point(line, "--from", x0, y0, terminal) || !Point(line, "--to", x1, y1, terminal)) return kExitWrongLine;
  // atoi gives 0 for text that does not begin with a number, and the lower limit then refuses it.
  const int samples = std::atoi(line.Value("--samples").c_str());
  if (samples < 2 || samples > 1000000) {
    terminal.Error("", "--samples takes a whole number from 2 to 1000000, not '" + line.Value("--samples") + "'");
    return kExitWrongLine;
  }
  CVELKDoc doc;
  if (!OpenCalculated(doc, line.File(), terminal)) return kExitFailed;
  const CResultSampler sampler(*doc.Analysis());
  const CLineSamples table = SampleLine(sampler, x0, y0, x1, y1, samples);
  // The table is built once as CSV text, which serves both the file and the plain output.
  std::ostringstream csv;
  for (size_t c = 0; c < table.columns.size(); ++c) csv << (c ? "," : "") << table.columns[c];
  csv << "\n";
  for (const auto& row : table.rows) {
    for (size_t c = 0; c < row.size(); ++c) csv << (c ? "," : "") << Text(row[c]);
    csv << "\n";
  }
  // --csv and --json can be combined: the file is written first, then the JSON is printed. If the
  // file cannot be written, the command ends before any JSON appears. The CSV text goes to
  // standard output only when neither option is given.
  if (line.Has("--csv")) {
    const std::string out = line.Value("--csv");
    if (!WriteBinaryFile(out, csv.str())) {
      terminal.Error(out, std::string(msg::kCannotWriteFile) + " (cannot write the file)");
      return kExitFailed;
    }
  }
  if (line.Has("--json")) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& row : table.rows) {
      nlohmann::ordered_json r = nlohmann::ordered_json::array();
      for (double v : row) r.push_back(JsonNumber(v));
      rows.push_back(r);
    }
    std::fputs((nlohmann::ordered_json{{"columns", table.columns}, {"rows", rows}}.dump() + "\n").c_str(), stdout);
  } else if (!line.Has("--csv")) {
    terminal.Print(csv.str());
  }
  return kExitSuccess;
}

int IntegrateCommand(const CParsedCommand& line, CTerminalInterface& terminal) {
  CVELKDoc doc;
  if (!OpenCalculated(doc, line.File(), terminal)) return kExitFailed;
  CAnalysis& a = *doc.Analysis();
  const CResultSampler sampler(a);
  const std::string name = line.Value("--elements");
  std::vector<int> elements;
  // A name other than "all" or "selected" picks nothing, so it ends in the same error as a
  // selection without elements.
  for (int e = 0; e < a.ElementCount(); ++e)
    if (name == "all" || (name == "selected" && a.Element(e).m_selected)) elements.push_back(e);
  if (elements.empty()) {
    terminal.Error(line.File(), "has no elements '" + name + "'");
    return kExitFailed;
  }
  const std::vector<CElementIntegral> integrals = IntegrateElements(sampler, elements);
  // The area is read from the first field's record, and is 0 when there are no fields.
  const double area = integrals.empty() ? 0.0 : integrals[0].area;
  nlohmann::ordered_json json = {{"elements", name}, {"count", elements.size()}, {"area", area}};
  std::string text = Format("elements: %s (%zu)\narea: %.10g\n", name.c_str(), elements.size(), area);
  nlohmann::ordered_json fields = nlohmann::ordered_json::array();
  // One pass fills both forms of the output, so they list the same fields in the same order. The
  // element numbers of the extremes are printed as IntegrateElements gives them, without the 1
  // that ProbeCommand adds to its index.
  for (const CElementIntegral& r : integrals) {
    fields.push_back({{"name", r.name}, {"unit", r.unit}, {"integral", r.integral}, {"mean", r.mean}, {"min", r.minimum},
                      {"min_element", r.minimumElement}, {"max", r.maximum}, {"max_element", r.maximumElement}});
    text += Format("%s: integral %.10g, mean %.10g, min %.10g (element %d), max %.10g (element %d)\n", r.name.c_str(),
                   r.integral, r.mean, r.minimum, r.minimumElement, r.maximum, r.maximumElement);
  }
  json["fields"] = fields;
  if (line.Has("--json"))
    std::fputs((json.dump() + "\n").c_str(), stdout);
  else
    terminal.Print(text);
  return kExitSuccess;
}

int ReactionsCommand(const CParsedCommand& line, CTerminalInterface& terminal) {
  CVELKDoc doc;
  if (!OpenCalculated(doc, line.File(), terminal)) return kExitFailed;
  CAnalysis& a = *doc.Analysis();
  const std::vector<CAnalysis::CReaction> reactions = a.Reactions();
  if (reactions.empty()) {
    terminal.Error(line.File(), "gives no reactions (a structural project whose supports hold nodes gives them)");
    return kExitFailed;
  }
  // Per condition, in the order the conditions first hold a node.
  std::vector<std::pair<int, std::pair<double, double>>> sums;
  double totalX = 0, totalY = 0;
  for (const auto& r : reactions) {
    // A linear search in a vector keeps the order of first appearance, which a map sorted by id
    // would lose. Reactions with conditions 3, 1, 3 and x of 2, 5, 4 give 6 for condition 3, then
    // 5 for condition 1, and a total of 11.
    auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == r.condition; });
    // Inserting may move the vector's storage, so the iterator is taken from insert's return
    // value.
    if (it == sums.end()) it = sums.insert(sums.end(), {r.condition, {0.0, 0.0}});
    it->second.first += r.x;
    it->second.second += r.y;
    totalX += r.x;
    totalY += r.y;
  }
  // An id that FindBC does not find gives an empty name, so its sums are still printed.
  auto nameOf = [&](int id) {
    const CBoundaryCondition* bc = a.FindBC(id);
    return bc ? bc->m_name : std::string();
  };
  if (line.Has("--json")) {
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array(), conditions = nlohmann::ordered_json::array();
    for (const auto& r : reactions) nodes.push_back({{"node", r.node}, {"condition", r.condition}, {"x", r.x}, {"y", r.y}});
    for (const auto& [id, f] : sums)
      conditions.push_back({{"condition", id}, {"name", nameOf(id)}, {"x", f.first}, {"y", f.second}});
    std::fputs((nlohmann::ordered_json{{"nodes", nodes}, {"conditions", conditions}, {"total", {{"x", totalX}, {"y", totalY}}}}
                    .dump() +
                "\n")
                   .c_str(),
               stdout);
    return kExitSuccess;
  }
  std::string text;
  for (const auto& r : reactions) text += Format("node %d (condition %d): %.10g, %.10g\n", r.node, r.condition, r.x, r.y);
  for (const auto& [id, f] : sums)
    text += Format("condition %d %s: %.10g, %.10g\n", id, nameOf(id).c_str(), f.first, f.second);
  text += Format("total: %.10g, %.10g\n", totalX, totalY);
  terminal.Print(text);
  return kExitSuccess;
}
