/*
 * Defines the commands of velk-cli: the table that describes their options and the functions that
 * run most of them. Each run is wrapped so that the settings file is chosen first; the function
 * then checks its option combinations, reads the model into a CVELKDoc, does its work and writes
 * its outputs. Reading, calculating and writing go through the terminal's Step, and a false result
 * ends the command with kExitFailed. The solver settings and g_analysisMode are process-wide, so
 * they are set before the calculation or the document that depends on them. Standard output
 * carries one thing at a time: a summary, a JSON object or an output named "-".
 */
#include "Commands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "AnalysisAcoustic.h"
#include "AppState.h"
#include "Document.h"
#include "FileBoundary.h"
#include "GmshImportCommand.h"
#include "GmshReader.h"
#include "Messages.h"
#include "ElementResultTable.h"
#include "ModelSummary.h"
#include "ResultCommands.h"
#include "Profile.h"
#include "SolverSettingsPage.h"
#include "StandardStreams.h"
#include "SystemMatrix.h"
#include "TerminalInterface.h"
#include "TextFileReader.h"
#include "UserInterface.h"
#include "VtkExport.h"

namespace {

// Shared by the reading steps and HoldsModel, so that a file that cannot be read as a model and
// one without nodes are described alike.
constexpr const char* kNoModel = "holds no model";

// The size test comes first because s.size() - n would wrap around for a string shorter than the
// suffix. The comparison is case-sensitive: "a.VOR" does not end with ".vor".
bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Compares the files themselves rather than the spelling of their paths, so "a.txt" and "./a.txt"
// match. An output that does not exist yet makes equivalent report an error through ec and return
// false, which lets import go on to create it.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

// Reads a project, or imports a mesh (.vor, .msh, .geo) or a model text (.txt), into
// the document; "-" reads a project from standard input. False after saying why.
bool ReadModel(CVELKDoc& doc, const std::string& file, CTerminalInterface& terminal) {
  if (IsStandardStream(file)) {
    // Has to stay alive until Step returns, as the document is read from the path it provides.
    const CStandardInput in;
    if (!in.Ok()) {
      terminal.Error(file, "cannot read standard input");
      return false;
    }
    return terminal.Step(file, [&] { return doc.OpenProject(in.Path()); }, kNoModel);
  }
  return terminal.Step(
      file,
      [&] {
        // The ending alone decides the reader, and a name that matches none of the mesh or text
        // endings is opened as a project.
        return EndsWith(file, ".vor")   ? doc.ImportMesh(file)
               : EndsWith(file, ".txt") ? doc.ImportModelText(file)
               : IsGmshFile(file)       ? ImportGmsh(doc, file)
                                        : doc.OpenProject(file);
      },
      kNoModel);
}

// Opens a project, "-" from standard input; false after saying why.
bool OpenProjectFile(CVELKDoc& doc, const std::string& file, CTerminalInterface& terminal) {
  // A named file is opened as a project whatever its ending, so solve and export do not import a
  // mesh as info does. Only "-" goes on to ReadModel, whose branch for standard input opens a
  // project as well.
  if (!IsStandardStream(file)) return terminal.Step(file, [&] { return doc.OpenProject(file); });
  return ReadModel(doc, file, terminal);
}

// Writes one output of a command through write(path): to the named file,
// or, for "-", to standard output once it is complete (name: the temporary
// file's name, whose ending chooses the format). False after saying why.
bool WriteOutput(CTerminalInterface& terminal, const std::string& given, const char* name,
                 const std::function<bool(const std::string&)>& write) {
  // Empty for a named file. For "-" it holds the temporary output until the function returns,
  // because Copy still needs what write has put there.
  std::optional<CStandardOutput> stream;
  if (IsStandardStream(given)) stream.emplace(name);
  const std::string path = stream ? stream->Path() : given;
  // Errors are reported under the name the user gave, "-" included, and not under the temporary
  // path. If write fails, Copy is not reached and no partial output is sent to standard output.
  if (!terminal.Step(given, [&] { return write(path); })) return false;
  if (stream && !stream->Copy()) {
    terminal.Error(given, "cannot write to standard output");
    return false;
  }
  return true;
}

// A document can open without error and still have no nodes; solve, import and export stop here in
// that case.
bool HoldsModel(CVELKDoc& doc, const std::string& file, CTerminalInterface& terminal) {
  if (doc.Analysis()->NodeCount() > 0) return true;
  terminal.Error(file, kNoModel);
  return false;
}

// The solver settings of the settings file, with the command line's choice
// and tolerance over them; false after saying what is wrong.
bool ChooseSolver(const CParsedCommand& line, CTerminalInterface& terminal) {
  // Reads the profile that WithSettings selected before the command ran. The options below replace
  // single values in this copy, so whatever is not given on the command line keeps the settings
  // file's value.
  CSolverSettings settings = ReadSolverSettings(AppProfile());
  if (line.Has("--solver")) {
    // The option's choices have been checked: every name is a kind.
    SolverKindFromName(line.Value("--solver"), settings.kind);
  }
  if (line.Has("--tolerance")) {
    const std::string text = line.Value("--tolerance");
    char* end = nullptr;
    const double tolerance = std::strtod(text.c_str(), &end);
    // The end pointer must have reached the terminator, so "1e-8x" is refused although strtod
    // reads a number from its beginning. UsableTolerance then judges the range.
    if (text.empty() || *end != '\0' || !UsableTolerance(tolerance)) {
      terminal.Error("", "--tolerance takes a relative residual above 0 and below 1, not '" + text + "'");
      return false;
    }
    // Tests the kind after both sources are merged: --tolerance alone is also refused when the
    // settings file chooses sparse or dense.
    if (settings.kind == SolverKind::Sparse || settings.kind == SolverKind::Dense) {
      terminal.Error("", "--tolerance is AMG's and does not apply to the direct solver; use --solver amg or auto");
      return false;
    }
    settings.tolerance = tolerance;
  }
  // Put in force only after every check has passed, so a refused command line leaves the process's
  // solver settings as they were.
  SetSolverSettings(settings);
  return true;
}

// The outputs of solve that may be "-": at most one of them, and then the
// summary stays off standard output; false after saying what is wrong.
bool CheckStandardOutput(const CParsedCommand& line, CTerminalInterface& terminal) {
  // Each option adds 1 when it is given as "-": "-o - --vtu -" counts 2 and is refused, while "-o
  // - --vtu a.vtu" counts 1 and only silences the summary.
  int streams = 0;
  for (const char* option : {"-o", "--export", "--vtu", "--sweep-table"})
    streams += line.Has(option) && IsStandardStream(line.Value(option));
  if (streams > 1) {
    terminal.Error("", "only one output can go to standard output (-)");
    return false;
  }
  if (streams == 1 && line.Has("--json")) {
    terminal.Error("", "--json prints to standard output, where an output (-) already goes");
    return false;
  }
  if (streams == 1) terminal.SetQuiet(true);
  return true;
}

// Returns kExitWrongLine for option combinations that cannot work, including a sweep output asked
// of a project without a sweep, and kExitFailed once reading, calculating or writing fails. Solve
// builds on that difference when it decides whether to print a JSON error object.
int SolveProject(const CParsedCommand& line, CTerminalInterface& terminal) {
  const std::string& project = line.File();
  const bool json = line.Has("--json");
  // Must come before CheckStandardOutput, which turns quiet on for an output to "-"; set
  // afterwards, this line could turn it off again and mix the summary into that output.
  terminal.SetQuiet(line.Has("--quiet") || json);
  if (!ChooseSolver(line, terminal) || !CheckStandardOutput(line, terminal)) return kExitWrongLine;
  if (line.Has("--vtu") && IsStandardStream(line.Value("--vtu")) && IsStandardStream(project)) {
    terminal.Error("", "standard input and standard output cannot both be used here");
    return kExitWrongLine;
  }

  CVELKDoc doc;
  if (!OpenProjectFile(doc, project, terminal)) return kExitFailed;
  if (!HoldsModel(doc, project, terminal)) return kExitFailed;
  CAnalysis* analysis = doc.Analysis();
  // Null for the other kinds of analysis, so a sweep is recognised only in an acoustic project
  // whose m_analysisType is 2.
  auto* acoustic = dynamic_cast<CAnalysisAcoustic*>(analysis);
  const bool sweep = acoustic && acoustic->m_analysisType == 2;
  // What the project cannot give is refused before the calculation.
  const char* sweepOption = line.Has("--sweep-table")                             ? "--sweep-table"
                            : line.Has("--vtu") && EndsWith(line.Value("--vtu"), ".pvd") ? "--vtu OUT.pvd"
                                                                                 : nullptr;
  // Past this point --sweep-table implies that acoustic is not null, which the table's writer
  // below relies on. An output of "--vtu -" does not end in .pvd and therefore asks for no sweep.
  if (sweepOption && !sweep) {
    terminal.Error(project, std::string(sweepOption) +
                                " needs an acoustic project set for a frequency sweep; this is " +
                                (acoustic ? "set for a single frequency" : "not an acoustic project"));
    return kExitWrongLine;
  }
  // The outcome is read from m_calculated, where 1 means calculated, and that comparison is what
  // Step receives as success or failure.
  if (!terminal.Step(project, [&] {
        analysis->Calculate();
        return analysis->m_calculated == 1;
      }, "could not be calculated"))
    return kExitFailed;
  if (json)
    std::fputs(ModelSummaryJson(*analysis).c_str(), stdout);
  else
    terminal.Print(ModelSummary(*analysis));

  // The outputs are written in this fixed order, whatever their order on the command line. The
  // first failure ends the command, and outputs written before it stay in place.
  if (line.Has("-o") &&
      !WriteOutput(terminal, line.Value("-o"), "out.velk", [&](const std::string& path) { return doc.SaveProject(path); }))
    return kExitFailed;
  if (line.Has("--export") && !WriteOutput(terminal, line.Value("--export"), "results.txt",
                                           [&](const std::string& path) { return doc.ExportResults(path); }))
    return kExitFailed;
  if (line.Has("--vtu") && !WriteOutput(terminal, line.Value("--vtu"), "out.vtu",
                                        [&](const std::string& path) { return ExportVtk(*analysis, path); }))
    return kExitFailed;
  if (line.Has("--sweep-table") &&
      !WriteOutput(terminal, line.Value("--sweep-table"), "table.txt", [&](const std::string& path) {
        // The failure message is raised here, unlike in the other outputs, whose writers' results
        // are simply handed on to Step.
        if (WriteTextFile(path, acoustic->FrequencyTableText())) return true;
        ShowMessage(FileWriteMessage(FileOutcome::WriteFailed, path));
        return false;
      }))
    return kExitFailed;
  return kExitSuccess;
}

// The facts of a model on standard output, as text or with --json as one
// JSON object; nothing with --quiet.
void PrintFacts(const CParsedCommand& line, const CAnalysis& analysis, CTerminalInterface& terminal) {
  if (line.Has("--quiet")) return;
  if (line.Has("--json"))
    std::fputs(ModelFactsJson(analysis).c_str(), stdout);
  else
    terminal.Print(ModelFacts(analysis));
}

// With --json a solve whose work failed still prints one JSON object: the
// errors that standard error shows, so that a script reading the summary
// reads them (a wrong command line, status 2, prints nothing there).
int Solve(const CParsedCommand& line, CTerminalInterface& terminal) {
  const int status = SolveProject(line, terminal);
  // The ordered JSON type keeps the keys as listed, so "status" comes before "errors" in the
  // printed object.
  if (status == kExitFailed && line.Has("--json"))
    std::fputs((nlohmann::ordered_json{{"status", status}, {"errors", terminal.Errors()}}.dump() + "\n").c_str(), stdout);
  return status;
}

// Does not call HoldsModel, so the facts of a file that was read successfully are printed even
// when its node count is zero.
int Info(const CParsedCommand& line, CTerminalInterface& terminal) {
  terminal.SetQuiet(line.Has("--quiet") || line.Has("--json"));
  CVELKDoc doc;
  if (!ReadModel(doc, line.File(), terminal)) return kExitFailed;
  PrintFacts(line, *doc.Analysis(), terminal);
  return kExitSuccess;
}

int Import(const CParsedCommand& line, CTerminalInterface& terminal) {
  const std::string& mesh = line.File();
  const std::string out = line.Value("-o");
  // Silenced also when the project goes to standard output, since printed facts would end up in
  // the middle of the project's data.
  terminal.SetQuiet(line.Has("--quiet") || line.Has("--json") || IsStandardStream(out));
  if (IsStandardStream(mesh)) {
    terminal.Error("", "import reads a mesh by the ending of its name (.vor, .txt, .msh, .geo), so it needs a file, not -");
    return kExitWrongLine;
  }
  if (IsStandardStream(out) && line.Has("--json")) {
    terminal.Error("", "--json prints to standard output, where the project (-o -) already goes");
    return kExitWrongLine;
  }
  if (SameFile(mesh, out)) {
    terminal.Error(out, "is the file being imported; name another with -o");
    return kExitWrongLine;
  }
  double meshSize = 1.0;
  if (line.Has("--mesh-size")) {
    const std::string text = line.Value("--mesh-size");
    char* end = nullptr;
    meshSize = std::strtod(text.c_str(), &end);
    // Refuses the option for anything but a geometry, then text without a number, text after the
    // number, and unusable values. Writing !(meshSize > 0) also catches NaN, for which every
    // ordered comparison is false, and isfinite catches "inf".
    if (!IsGmshGeometry(mesh) || end == text.c_str() || *end != '\0' || !(meshSize > 0) || !std::isfinite(meshSize)) {
      terminal.Error("", IsGmshGeometry(mesh) ? "--mesh-size takes a positive number, not '" + text + "'"
                                              : "--mesh-size is for .geo geometries, which Gmsh meshes on import");
      return kExitWrongLine;
    }
  }
  // Set before the document is constructed, in the same order as the benchmark models are made.
  // The conversion gets "0" to "3" only, because the option's choices were checked by the parser
  // and its fallback is "3".
  g_analysisMode = std::stoi(line.Value("--mode"));
  CVELKDoc doc;
  if (!terminal.Step(mesh,
                     [&] {
                       // Differs from ReadModel in its last case: a name with no known mesh ending
                       // is read as model text here, not as a project.
                       return EndsWith(mesh, ".vor") ? doc.ImportMesh(mesh)
                              : IsGmshFile(mesh)     ? ImportGmsh(doc, mesh, meshSize)
                                                     : doc.ImportModelText(mesh);
                     },
                     kNoModel))
    return kExitFailed;
  if (!HoldsModel(doc, mesh, terminal)) return kExitFailed;
  if (!WriteOutput(terminal, out, "out.velk", [&](const std::string& path) { return doc.SaveProject(path); }))
    return kExitFailed;
  // Has is false when the fallback supplied the mode, which is how the default is noticed. The
  // note goes out as an error message, away from the facts or JSON on standard output, and does
  // not change the exit status; --quiet has to be tested here because quiet mode still lets errors
  // through.
  if (!line.Has("--mode") && !line.Has("--quiet"))
    terminal.Error(mesh, "imported in mode 3 (flow), as no --mode was given");
  // The facts are left out when the project itself has gone to standard output.
  if (!IsStandardStream(out)) PrintFacts(line, *doc.Analysis(), terminal);
  return kExitSuccess;
}

// Works on results already stored in the project and does not calculate. The combination of "-o -"
// with --json is refused before anything is opened.
int Export(const CParsedCommand& line, CTerminalInterface& terminal) {
  const std::string& project = line.File();
  const std::string out = line.Value("-o");
  terminal.SetQuiet(line.Has("--quiet") || line.Has("--json") || IsStandardStream(out));
  if (IsStandardStream(out) && line.Has("--json")) {
    terminal.Error("", "--json prints to standard output, where the tables (-o -) already go");
    return kExitWrongLine;
  }
  CVELKDoc doc;
  if (!OpenProjectFile(doc, project, terminal)) return kExitFailed;
  if (!HoldsModel(doc, project, terminal)) return kExitFailed;
  // The engine's "not calculated" is a fact about the project, not the output.
  if (doc.Analysis()->m_calculated != 1) {
    // The export is attempted only so that its own message reaches the user through Step; the text
    // is dropped and the command fails whatever Step returns.
    std::string text;
    terminal.Step(project, [&] { return doc.ResultExportText(text); });
    return kExitFailed;
  }
  const bool elements = line.Has("--elements");
  if (!WriteOutput(terminal, out, "results.txt", [&](const std::string& path) {
        return elements ? ExportElementResults(*doc.Analysis(), path) : doc.ExportResults(path);
      }))
    return kExitFailed;
  if (line.Has("--json")) {
    std::error_code ec;
    // Here out is a real path, as "-" together with --json was refused above. If the size cannot
    // be read, ec is set and 0 is printed instead.
    const auto bytes = std::filesystem::file_size(out, ec);
    std::fputs(nlohmann::ordered_json({{"written", out}, {"bytes", ec ? 0 : bytes}}).dump().append("\n").c_str(), stdout);
  }
  return kExitSuccess;
}

// Every command's settings: the file named by --settings or VELK_SETTINGS,
// or none, so that a batch run does not change with the window's settings.
CCommandSpec WithSettings(CCommandSpec command) {
  // Added in one place, so that every command of the table accepts --settings and shows it as the
  // last option in its usage.
  command.options.push_back(COptionSpec::Value(
      "--settings", "FILE", "read the solver settings from this settings file (default: VELK_SETTINGS, or none)"));
  // The capture copies the command's own function before the assignment replaces it, so the
  // wrapper calls the original run and not itself.
  command.run = [run = command.run](const CParsedCommand& line, CTerminalInterface& terminal) {
    const char* variable = std::getenv("VELK_SETTINGS");
    // Chosen before run is called, because ChooseSolver reads the profile inside it. A --settings
    // on the command line wins over the environment variable.
    UseSettingsFile(line.Has("--settings") ? line.Value("--settings") : variable ? variable : "");
    return run(line, terminal);
  };
  return command;
}

}  // namespace

const std::vector<CCommandSpec>& Commands() {
  using O = COptionSpec;
  const O quiet = O::Switch("--quiet", "print nothing but errors");
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The rows are filled by position and must follow the members of CCommandSpec: name,
  // operand, summary, options, run, extra operands. The 2 that ends the probe row stands for its X
  // and Y, and it also makes the parser accept negative numbers there. The empty fallback of
  // --solver keeps a default out of the usage and leaves the choice to the settings.
  static const std::vector<CCommandSpec> commands = {
      WithSettings({"solve",
                    "PROJECT.velk",
                    "calculate a project and print a summary",
                    {
                        O::Value("-o", "OUT.velk", "write the calculated project"),
                        O::Value("--export", "RESULT.txt", "write the result tables (Shift-JIS, CR LF)"),
                        O::Value("--vtu", "OUT.vtu|OUT.pvd",
                                 "write the results for ParaView (.pvd: an acoustic sweep's series)"),
                        O::Value("--sweep-table", "TABLE.txt", "write an acoustic sweep's node id, frequency, pressure rows"),
                        O::Value("--solver", "auto|sparse|amg|dense",
                                 "automatic, sparse direct, AMG or the dense reference (default: the settings', auto)")
                            .Choices({"auto", "sparse", "amg", "dense"}, ""),
                        O::Value("--tolerance", "REL", "AMG's relative residual (default: the settings', 1e-10)"),
                        quiet,
                        O::Switch("--json", "print the summary as one JSON object, and nothing else"),
                    },
                    Solve}),
      WithSettings({"info",
                    "FILE",
                    "print mode, counts and results of a .velk, .vor, .txt, .msh or .geo",
                    {quiet, O::Switch("--json", "print the facts as one JSON object")},
                    Info}),
      WithSettings({"import",
                    "MESH.vor|MODEL.txt|MESH.msh|GEOMETRY.geo",
                    "make a project of a mesh, a model text or a Gmsh mesh or geometry and print its facts",
                    {
                        O::Value("--mode", "N", "0 structure, 1 acoustics, 2 heat, 3 flow").Choices({"0", "1", "2", "3"}, "3"),
                        O::Value("--mesh-size", "F", "multiply the mesh sizes of a .geo by F when Gmsh meshes it"),
                        O::Value("-o", "OUT.velk", "the project to write").Required(),
                        quiet,
                        O::Switch("--json", "print the facts as one JSON object"),
                    },
                    Import}),
      WithSettings({"probe",
                    "PROJECT.velk X Y",
                    "print every result of a calculated project at the point (X, Y)",
                    {quiet, O::Switch("--json", "print the values as one JSON object")},
                    ProbeCommand,
                    2}),
      WithSettings({"line",
                    "PROJECT.velk",
                    "print every result along the line from one point to another, as CSV",
                    {O::Value("--from", "X,Y", "where the line begins").Required(),
                     O::Value("--to", "X,Y", "where it ends").Required(),
                     O::Value("--samples", "N", "how many points, evenly apart, ends included").Choices({}, "101"),
                     O::Value("--csv", "OUT.csv", "write the table there instead of printing it"), quiet,
                     O::Switch("--json", "print the table as one JSON object")},
                    LineCommand}),
      WithSettings({"integrate",
                    "PROJECT.velk",
                    "integrate every result over the elements: area, integral, mean, smallest and largest and where",
                    {O::Value("--elements", "all|selected", "all elements, or those the project has selected").Choices({"all", "selected"}, "all"),
                     quiet, O::Switch("--json", "print the figures as one JSON object")},
                    IntegrateCommand}),
      WithSettings({"reactions",
                    "PROJECT.velk",
                    "print the forces of a calculated plate's supports, per node, per condition and in total",
                    {quiet, O::Switch("--json", "print them as one JSON object")},
                    ReactionsCommand}),
      WithSettings({"export",
                    "PROJECT.velk",
                    "write the result tables of a calculated project",
                    {O::Value("-o", "RESULT.txt", "the text to write (Shift-JIS, CR LF)").Required(),
                     O::Switch("--elements", "the element results (stresses, velocities, fluxes) instead of the tables"),
                     quiet,
                     O::Switch("--json", "print what was written as one JSON object")},
                    Export}),
  };
  return commands;
}
