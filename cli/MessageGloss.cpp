/*
 * Turns an engine message, its figures already filled in, into an English meaning by looking it up
 * in a constant table. The table pairs each message constant, which may be a printf-style pattern,
 * with a meaning. MessageGloss compares the start of the incoming text with the part of each
 * pattern before its first '%' and keeps the row with the longest match. For a failed write and
 * for a failure of Gmsh it then adds a reason, found by WriteReasonGloss or by a second lookup on
 * the rest of the message. A text that matches no row yields an empty string.
 */
#include "MessageGloss.h"

#include <string_view>

#include "AcousticMessages.h"
#include "FileBoundary.h"
#include "FlowMessages.h"
#include "GmshMessages.h"
#include "HeatMessages.h"
#include "Messages.h"
#include "SolveMessages.h"
#include "StructureMessages.h"
#include "VtkExport.h"

namespace {
// One row of the table. Both members must point to static strings, which the constexpr table
// demands anyway.
struct CGloss {
  // The engine's constant itself, not a retyped text: MessageGloss compares this pointer with
  // msg::kCannotWriteFile and msg::kGmshCouldNotRead to recognise the rows that get a reason.
  const char* message;
  // Returned as it stands and not used as a format, so a '%' here needs no doubling. A reason may
  // follow after a colon, so the text carries no full stop at its end.
  const char* meaning;
};

// Every message of the engine with what it means in English, for the
// command line's errors and notes. A message that the engine gains gets its
// line here (the tests walk the message headers for it).
constexpr CGloss kGlosses[] = {
    // Files.
    {msg::kCannotOpenFile, "cannot open the file"},
    {msg::kWrongFormat, "not a file of this format"},
    {msg::kUnsupportedFile, "not a VELK project, or of another version"},
    {msg::kCorruptFile, "the file is damaged and cannot be read"},
    {msg::kCannotWriteFile, "cannot write the file"},
    {msg::kReadFailed, "a read error occurred, so the file was not read"},
    {msg::kFileChanged, "the file changed while it was read; open it again"},
    {msg::kCannotWriteSettings, "cannot write the settings file, so the settings are not saved"},
    {msg::kSettingsNotWrittenOver, "a file that could not be read is not written over"},
    {msg::kTextsChangedOnSave, "these texts hold characters that Shift-JIS cannot store; they are saved as '?'"},
    {msg::kSaveAnyway, "save anyway?"},
    {msg::kRecentPathNotStored, "the path holds characters that Shift-JIS cannot store, so it is not kept as recent"},
    {msg::kOutOfMemory, "not enough memory to process the file"},
    {msg::kVtkSeriesNeedsSweep, "a .pvd series is written only for an acoustic frequency sweep"},
    // Gmsh's meshes and geometries.
    {msg::kGmshOtherElements, "holds elements other than 3-node triangles, lines and points"},
    {msg::kGmshSecondOrder, "a second-order mesh; mesh it with first-order elements"},
    {msg::kGmshNoTriangles, "holds no triangles"},
    {msg::kGmshNotPlanar, "the mesh does not lie in the plane z = 0"},
    {msg::kGmshOpenBoundary, "the boundary of the mesh does not close"},
    {msg::kGmshCouldNotRead, "Gmsh could not read the file"},
    {msg::kGmshSignal, "Gmsh crashed (a signal ended it)"},
    {msg::kGmshExited, "Gmsh ended before it had read the file"},
    {msg::kGmshTimeLimit, "the time limit of the import passed"},
    {msg::kGmshCpuLimit, "the processor time limit was exceeded"},
    {msg::kGmshOutOfMemory, "not enough memory"},
    {msg::kGmshTooManyElements, "more elements than the memory holds; make the mesh-size factor larger"},
    {msg::kGmshDamagedAnswer, "Gmsh's answer is damaged"},
    {msg::kGmshNoHelper, "velk-gmsh-reader cannot be started"},
    {msg::kGmshNoSandbox, "Gmsh cannot be run safely here"},
    {msg::kGmshImportCancelled, "the import was cancelled"},
    {msg::kMeshSizeFactor, "the mesh-size factor must be a positive number"},
    // The calculation.
    {msg::kCannotCalculate, "the model is not complete: a condition or a property is missing"},
    {msg::kFinished, "the calculation has finished"},
    {msg::kNotCalculated, "holds no results"},
    {msg::kAskCalculate, "the calculation runs"},
    {msg::kNoPrescribedValue, "no condition prescribes a value, so the system cannot be solved"},
    {msg::kSingularSystem, "the system is singular: a prescribed value or a support is missing"},
    {msg::kNotConverged, "AMG stopped above its tolerance; raise --tolerance or use --solver sparse"},
    {msg::kBadTolerance, "the AMG tolerance must lie above 0 and below 1"},
    {msg::kAmgForLargeModel, "solved by AMG, as the model is large"},
    {msg::kAmgForMemory, "solved by AMG, as the direct factor would not fit into the memory available"},
    {msg::kTooLargeForDense, "too large for the dense solver; use --solver sparse"},
    {msg::kMatrixNotFinite, "the system matrix holds a value that is not a finite number"},
    {msg::kLoadNotFinite, "a load or prescribed value of the system is not a finite number"},
    {msg::kSolverError, "the solver reported an error; nothing was stored"},
    {msg::kSolutionNotFinite, "the solution is not finite; nothing was stored"},
    {msg::kResidualTooLarge, "the solution does not satisfy the system (relative residual above its bound); nothing was stored"},
    {msg::kUnusableCoordinate, "a coordinate is not a number or lies beyond what can be handled"},
    {msg::kCoincidentNodes, "two corners of an element lie in the same place"},
    {msg::kZeroAreaElement, "an element has no area: its corners coincide or lie on one line"},
    {msg::kUnusableConditionValue, "a boundary condition's value is not a number"},
    {msg::kFloatingPart,
     "a connected part of the mesh (one of its elements and their count named) is held by no condition, so the "
     "system cannot be solved"},
    {msg::kNodeOfNoElement, "a node belongs to no element and no condition holds it"},
    {msg::kFlatElement, "an element is flat: its area is below 1e-6 of the square of its longest edge"},
    // The selection and the operation tree.
    {msg::kSelectBC, "select a boundary condition"},
    {msg::kDeleteSelectedBCs, "the selected boundary conditions are deleted"},
    {msg::kLineHasBC, "this line already has a boundary condition; delete it first"},
    {msg::kNodeHasBC, "this node already has a boundary condition; delete it first"},
    {msg::kSelectElements, "select elements"},
    {msg::kSelectLines, "select lines"},
    {msg::kSelectOneBC, "select one boundary condition"},
    {msg::kChooseFromList, "choose from the list"},
    {msg::kLegendRangeRefused, "the legend's maximum must be above its minimum; the range is unchanged"},
    // Flow.
    {msg::kUnusableFlowDensity, "a medium's density must be a number of 0 or more"},
    {msg::kFlowPartNeedsPotential, "give a line of this part a velocity potential"},
    // Heat.
    {msg::kNoConductivity, "every element's conductivity is 0, so nothing conducts heat; check the materials"},
    {msg::kUnusableConductivity, "a heat material's conductivity must be a number of 0 or more"},
    {msg::kUnusableHeatGeneration, "a heat source's generation is not a number"},
    {msg::kHeatPartNeedsTemperature, "give a line of this part a temperature, or a convection whose coefficient is not 0"},
    // Acoustics.
    {msg::kSelectLinesAcoustic, "select lines"},
    {msg::kSelectOneNode, "select one node"},
    {msg::kRefPressureNotPositive, "the reference pressure must be above 0; it is unchanged"},
    {msg::kNoFrequencyStepTable, "there is no frequency-step result; set a sweep and observation points and calculate"},
    {msg::kFrequencyStepNotPositive, "the frequency step is 0 or less, so the sweep cannot run"},
    {msg::kFrequencyRangeReversed, "the upper frequency is below the lower one, so the sweep cannot run"},
    {msg::kTooManyFrequencySteps, "too many frequencies, so the sweep cannot run"},
    {msg::kUnusableDensity, "a medium's density must be a number of 0 or more"},
    {msg::kUnusableSoundSpeed, "a medium's sound speed must be above 0"},
    {msg::kUnusablePipeDiameter, "a pipe's diameter must be above 0"},
    {msg::kUnusablePipeSoundSpeed, "a pipe's sound speed must be above 0"},
    {msg::kUnusableFrequency, "the frequency must be a number of 0 or more"},
    {msg::kSweepTooLarge, "the sweep needs more memory than the process may use"},
    {msg::kSweepRefused, "the sweep cannot run; check the frequency range and step"},
    {msg::kSweepAskAnyway, "the memory may not suffice; calculate anyway?"},
    {msg::kSweepLong, "the sweep is expected to take long; calculate anyway?"},
    {msg::kSweepOutOfMemory, "not enough memory for the sweep"},
    {msg::kFrequencyStepStopped, "the sweep was stopped; the results are unchanged"},
    {msg::kSingularFrequencyLine, "the frequency at which the system is singular"},
    {msg::kAcousticPartNeedsPressure, "to calculate 0 Hz, give a line of this part a sound pressure"},
    // Structure.
    {msg::kElementWithoutMaterial, "an element has no material; give every element one"},
    {msg::kElementWithoutThickness, "an element has no thickness; give every element one"},
    {msg::kInvalidMaterial, "a material's Young's modulus must be above 0 and its Poisson's ratio between -1 and 0.5"},
    {msg::kInvalidThickness, "a thickness must be above 0"},
    {msg::kSelectLibraryEntryToDelete, "select the material to delete"},
    {msg::kConfirmLibraryDelete, "delete it?"},
    {msg::kCannotReadLibrary, "cannot read the material library"},
    {msg::kLibraryNameExists, "the library holds this name already; overwrite it?"},
    {msg::kLibraryTextNotStorable, "these texts hold characters that Shift-JIS cannot store, so the entry is not added"},
    {msg::kCannotWriteLibrary, "cannot write the material library; its changes are not saved"},
    {msg::kSelectLinesOrNodes, "select lines or nodes"},
    {msg::kContradictoryConstraint, "the constraint contradicts itself"},
    {msg::kStructurePartNeedsSupport, "hold this part so that it can move neither in x nor in y and cannot turn"},
};

// The fixed text of a message: what stands before its first figure.
std::string_view FixedPart(const char* message) {
  // The view borrows the argument's characters and copies nothing, so the argument must outlive
  // the result; the static strings of the table do.
  const std::string_view text(message);
  // Without a '%' find returns npos and substr gives the whole text, so a message without figures
  // is compared in full. A pattern such as "%d nodes" gives an empty view, which the caller has to
  // skip. A doubled "%%" ends the fixed part too.
  return text.substr(0, text.find('%'));
}
}  // namespace

// Nothing is stripped from the front of the message, so a file name or a blank put before the
// engine's text would keep its row from matching. What follows the fixed part is not checked, so
// figures or further lines there do no harm.
std::string MessageGloss(const std::string& message) {
  // A message with figures is known by its text before the first one; of
  // several that begin alike the longest fixed text tells.
  const CGloss* best = nullptr;
  // The search does not stop at the first match, as a longer one may stand further down. The order
  // of the rows matters only between equal fixed texts, where the earlier row stays.
  for (const CGloss& gloss : kGlosses) {
    const std::string_view fixed = FixedPart(gloss.message);
    // rfind with position 0 tests whether the message starts with the fixed text and looks no
    // further in. The empty text is excluded because every message starts with it. With the fixed
    // texts "abc" and "abc def", the message "abc def 5" matches both; 7 characters beat 3,
    // whichever row comes first.
    if (!fixed.empty() && message.rfind(fixed, 0) == 0 && (!best || fixed.size() > FixedPart(best->message).size()))
      best = &gloss;
  }
  // best is dereferenced from here on, so a search without a match has to leave first. The nested
  // call below takes this empty result as "no reason".
  if (!best) return {};
  // A failed write says why, and so does its meaning; so does Gmsh's failure,
  // on the message's second line.
  std::string reason = best->message == msg::kCannotWriteFile ? WriteReasonGloss(message) : "";
  // Compares addresses, not characters; they agree because the row was filled from the same
  // constant.
  if (best->message == msg::kGmshCouldNotRead) {
    // The first line break separates the general failure from its cause. Without one, reason stays
    // empty.
    const size_t next = message.find('\n');
    // The remainder goes through the same table as a message of its own. It is shorter than the
    // message it came from, so the nesting ends. If it begins like msg::kGmshTimeLimit, the result
    // is "Gmsh could not read the file: the time limit of the import passed".
    if (next != std::string::npos) reason = MessageGloss(message.substr(next + 1));
  }
  // A cause without a gloss is left out, and the meaning then stands without a colon. The explicit
  // std::string is needed because + cannot join two character pointers.
  return reason.empty() ? best->meaning : std::string(best->meaning) + ": " + reason;
}
