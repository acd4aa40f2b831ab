/*
 * Builds the element table from one CResultSampler, converts it from UTF-8 to Shift-JIS and writes
 * it inside the callback given to RunAtFileBoundary, whose outcome decides between true and a
 * message.
 */
#include "ElementResultTable.h"

#include "Analysis.h"
#include "FileBoundary.h"
#include "Format.h"
#include "Messages.h"
#include "ResultSampler.h"
#include "ShiftJis.h"
#include "TextFileReader.h"
#include "UserInterface.h"

std::string ElementResultTableText(CAnalysis& a) {
  const CResultSampler sampler(a);
  std::string text = "<要素情報>\nID\tX座標\tY座標";
  // The heading and the rows below walk Fields() in the same order and both leave out node fields;
  // the two filters must stay alike or the columns shift.
  for (const auto& f : sampler.Fields())
    if (!f.onNodes) text += "\t" + f.name;
  text += "\n";
  const CVtkGrid& grid = sampler.Grid();
  for (int e = 0; e < a.ElementCount(); ++e) {
    double cx = 0, cy = 0;
    for (int k = 0; k < 3; ++k) {
      const std::size_t p = 3 * static_cast<std::size_t>(grid.connectivity[3 * static_cast<std::size_t>(e) + k]);
      // The centre is the mean of the corners: x of 0, 3 and 6 adds 0 + 1 + 2 = 3.
      cx += grid.points[p] / 3;
      cy += grid.points[p + 1] / 3;
    }
    text += Format("%d\t%g\t%g", a.Element(e).m_id, cx, cy);
    for (int f = 0; f < static_cast<int>(sampler.Fields().size()); ++f)
      if (!sampler.Fields()[f].onNodes) text += Format("\t%g", sampler.ElementValue(e, f));
    text += "\n";
  }
  return text;
}

bool ExportElementResults(CAnalysis& analysis, const std::string& path) {
  if (analysis.m_calculated != 1) {
    ShowMessage(msg::kNotCalculated);
    return false;
  }
  const FileOutcome outcome = RunAtFileBoundary(
      [&] {
        return WriteTextFile(path, ToShiftJis(ElementResultTableText(analysis))) ? FileOutcome::Ok
                                                                                 : FileOutcome::WriteFailed;
      },
      true);
  if (outcome == FileOutcome::Ok) return true;
  ShowMessage(FileWriteMessage(outcome, path));
  return false;
}
