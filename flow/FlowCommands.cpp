/*
 * Carries out the flow tree's commands, each moving values from the model into a dialog or prompt
 * and back only after the user confirms, so a cancelled input leaves the model as it was. New
 * conditions and media are first added, which yields an id, and then put on the current selection
 * by that id.
 */
#include "FlowCommands.h"

#include "AnalysisFlow.h"
#include "FlowDialogs.h"
#include "Format.h"
#include "Messages.h"
#include "TreeCommands.h"
#include "UserInterface.h"
#include "ValueDlg.h"

namespace {

constexpr const char* kPotentialPrompt = "速度ﾎﾟﾃﾝｼｬﾙ値の入力";
constexpr const char* kVelocityPrompt = "流速の入力";

}  // namespace

void InputFlowBC(CAnalysisFlow& flow, const std::string& parentText) {
  if (flow.RequireLineSelection()) return;
  const bool potential = parentText == "速度ﾎﾟﾃﾝｼｬﾙ";
  // Past this line, a false potential can only mean a velocity.
  if (!potential && parentText != "流速") return;
  double value = 0;
  if (!AskValue(potential ? kPotentialPrompt : kVelocityPrompt, value)) return;
  const CMatrix values = CMatrix::Point(value, 0, 0);
  const int id = potential ? flow.AddVelocityPotentialBC(1, 0, values) : flow.AddVelocityBC(values);
  flow.AttachBCToSelectedLines(id);
  flow.SetSelection(10, 0);
}

void EditFlowBC(CAnalysisFlow& flow) {
  // The condition is fetched only when exactly one is selected; none, several or a null result all
  // end in the same message.
  CBoundaryCondition* bc = flow.CountSelectedBCs() == 1 ? flow.GetSelectedBC() : nullptr;
  if (!bc) {
    ShowMessage(msg::kSelectOneBC);
    flow.SetSelection(10, 0);
    return;
  }
  double value = bc->m_values.At(0);
  if (AskValue(bc->m_kind == 0 ? kPotentialPrompt : bc->m_kind == 1 ? kVelocityPrompt : "", value)) {
    flow.m_calculated = 0;
    bc->m_values.At(0) = value;
  }
  flow.SetSelection(10, 0);
}

void InputFlowMedium(CAnalysisFlow& flow) {
  if (flow.RequireElementSelection()) return;
  CFlowMediumDlg dlg;
  // The proposed number is the count of media plus one, so an empty list proposes 媒体1.
  dlg.m_name = Format("媒体%d", static_cast<int>(flow.m_materials.size()) + 1);
  dlg.m_density = 0.0;
  if (!UserInterface().RunDialog(dlg)) return;
  const int id = flow.AddMaterial(dlg.m_name, 0, 0, dlg.m_density, 0, "");
  flow.AssignMaterial(id);
}

void EditFlowMedia(CAnalysisFlow& flow) {
  auto& media = flow.m_materials;
  // Both callbacks get a position in the list, while deletion needs the id, so it is looked up at
  // that moment.
  EditPropertySets(media,
                   [&](int i) {
                     CFlowMediumDlg dlg;
                     dlg.m_name = media[i].m_name;
                     dlg.m_density = media[i].m_constant1;
                     if (!UserInterface().RunDialog(dlg)) return;
                     media[i].m_name = dlg.m_name;
                     media[i].m_constant1 = dlg.m_density;
                   },
                   [&](int i) { flow.DeleteMaterial(media[i].m_id); });
}

void EditFlowResultSettings(CAnalysisFlow& flow) {
  CFlowResultDlg dlg;
  // The settings are a copy that must be handed back, whereas the arrow scale lives in the
  // analysis itself; a scale of 0 is computed anew at the next drawing.
  CDisplaySettings settings = flow.GetDisplaySettings();
  dlg.m_showVectors = settings.m_showVectors;
  dlg.m_vectorScale = flow.m_vectorScale;
  if (!UserInterface().RunDialog(dlg)) return;
  flow.m_vectorScale = dlg.m_vectorScale;
  settings.m_showVectors = dlg.m_showVectors;
  flow.SetDisplaySettings(settings);
}
