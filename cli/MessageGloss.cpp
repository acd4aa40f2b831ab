#include "MessageGloss.h"

#include <string_view>

#include "GmshMessages.h"
#include "Messages.h"
#include "SolveMessages.h"
#include "VtkExport.h"

namespace {
struct CGloss {
  const char* message;
  const char* meaning;
};

// The engine's messages about files, models and calculations.
constexpr CGloss kGlosses[] = {
    {msg::kCannotOpenFile, "cannot open the file"},
    {msg::kWrongFormat, "not a file of this format"},
    {msg::kUnsupportedFile, "not a VELK project, or of another version"},
    {msg::kCorruptFile, "the file is damaged and cannot be read"},
    {msg::kCannotWriteFile, "cannot write the file"},
    {msg::kNotCalculated, "holds no results"},
    // Before the plain refusal, whose text begins theirs.
    {msg::kMatrixNotFinite, "the system matrix holds a value that is not a finite number"},
    {msg::kLoadNotFinite, "a load or prescribed value of the system is not a finite number"},
    {msg::kCannotCalculate, "the model is not complete: a condition or a property is missing"},
    {msg::kNoPrescribedValue, "no condition prescribes a value, so the system cannot be solved"},
    {msg::kSingularSystem, "the system is singular: a prescribed value or a support is missing"},
    {msg::kTooLargeForDense, "too large for the dense solver; use --solver sparse"},
    {msg::kGmshOtherElements, "holds elements other than 3-node triangles, lines and points"},
    {msg::kGmshSecondOrder, "a second-order mesh; mesh it with first-order elements"},
    {msg::kGmshNoTriangles, "holds no triangles"},
    {msg::kGmshNotPlanar, "the mesh does not lie in the plane z = 0"},
    {msg::kGmshOpenBoundary, "the boundary of the mesh does not close"},
    {msg::kGeoStatementRefused, "the geometry runs commands or uses files, which an import does not allow"},
    {msg::kMeshSizeFactor, "the mesh-size factor must be a positive number"},
    {msg::kVtkSeriesNeedsSweep, "a .pvd series is written only for an acoustic frequency sweep"},
    {msg::kNotConverged, "AMG stopped above its tolerance; raise --tolerance or use --solver sparse"},
    {msg::kSolverError, "the solver reported an error; nothing was stored"},
    {msg::kSolutionNotFinite, "the solution is not finite; nothing was stored"},
    {msg::kResidualTooLarge, "the solution does not satisfy the system (relative residual above its bound); nothing was stored"},
};
}  // namespace

std::string MessageGloss(const std::string& message) {
  // A message with figures is known by its text before the first one.
  for (const CGloss& gloss : kGlosses) {
    const std::string_view fixed = std::string_view(gloss.message).substr(0, std::string_view(gloss.message).find('%'));
    if (message.rfind(fixed, 0) == 0) return gloss.meaning;
  }
  return {};
}
