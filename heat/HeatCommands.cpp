/*
 * Carries out the heat mode's input and edit commands: check the selection, ask through a dialog,
 * then change the model. New conditions and property sets are added only after the user confirms,
 * and their ids are then given to the selected lines or elements. Editing works in place on the
 * stored values, so the ids that lines and elements hold stay valid.
 */
#include "HeatCommands.h"

#include "AnalysisHeat.h"
#include "HeatDialogs.h"
#include "Messages.h"
#include "TreeCommands.h"
#include "UserInterface.h"
#include "ValueDlg.h"

namespace {

constexpr const char* kTemperaturePrompt = "境界温度の入力";
constexpr const char* kFluxPrompt = "熱流速の入力";

// The arguments are both the values first shown and the result; after a cancel they are unchanged.
bool AskConvection(double& tc, double& alpha) {
  CConvectionDlg dlg;
  dlg.m_ambientTemperature = tc;
  dlg.m_alpha = alpha;
  if (!UserInterface().RunDialog(dlg)) return false;
  tc = dlg.m_ambientTemperature;
  alpha = dlg.m_alpha;
  return true;
}

}  // namespace

// The branch is chosen by exact comparison with the tree's item text, so a renamed item must be
// renamed here too; unknown text does nothing.
void InputHeatBC(CAnalysisHeat& heat, const std::string& parentText) {
  if (heat.RequireLineSelection()) return;
  int id = 0;
  if (parentText == "温度") {
    double T = 0.0;
    if (!AskValue(kTemperaturePrompt, T)) return;
    id = heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(T, 0, 0));
  } else if (parentText == "熱流速") {
    double q = 0.0;
    if (!AskValue(kFluxPrompt, q)) return;
    id = heat.AddHeatFluxBC(CMatrix::Point(q, 0, 0));
  } else if (parentText == "外気温度") {
    double tc = 0.0, alpha = 0.0;
    if (!AskConvection(tc, alpha)) return;
    id = heat.AddConvectionBC(CMatrix::Point(tc, alpha, 0));
  } else {
    return;
  }
  heat.AttachBCToSelectedLines(id);
  heat.SetSelection(10, 0);
}

void InputHeatMaterial(CAnalysisHeat& heat) {
  if (heat.RequireElementSelection()) return;
  CHeatMaterialDlg dlg;
  if (!UserInterface().RunDialog(dlg)) return;
  // The conductivity is the fourth argument because AddMaterial takes its first constant there;
  // EditHeatMaterials reads it back from m_constant1.
  heat.AssignMaterial(heat.AddMaterial(dlg.m_name, 0, 0, dlg.m_conductivity, 0, ""));
}

void InputHeatSource(CAnalysisHeat& heat) {
  if (heat.RequireElementSelection()) return;
  CHeatSourceDlg dlg;
  if (!UserInterface().RunDialog(dlg)) return;
  // The generation rate is stored as a thickness set, so it shares that list and the elements'
  // m_thicknessId.
  heat.AssignThickness(heat.AddThickness(dlg.m_name, dlg.m_generation));
}

void EditHeatBC(CAnalysisHeat& heat) {
  // The count is checked first: with none or several selected there is no single condition to
  // edit.
  CBoundaryCondition* bc = heat.CountSelectedBCs() == 1 ? heat.GetSelectedBC() : nullptr;
  if (!bc) {
    ShowMessage(msg::kSelectOneBC);
    heat.SetSelection(10, 0);
    return;
  }
  // A reference, so assigning to v changes the condition itself; the dialogs work on copies until
  // OK.
  CMatrix& v = bc->m_values;
  if (bc->m_kind == 2) {
    double tc = v.At(0), alpha = v.At(1);
    if (AskConvection(tc, alpha)) {
      // New surroundings give another temperature field, as a new
      // temperature or flux does.
      heat.m_calculated = 0;
      v = CMatrix::Point(tc, alpha, 0);
    }
  } else {
    double value = v.At(0);
    if (AskValue(bc->m_kind == 0 ? kTemperaturePrompt : kFluxPrompt, value)) {
      heat.m_calculated = 0;
      // Kinds 0 and 1 use only the first value; the others stay as they are.
      v.At(0) = value;
    }
  }
  heat.SetSelection(10, 0);
}

// The first callback edits set i, the second deletes it. Deletion goes by id through
// DeleteMaterial, which also resets the elements that used the set; erasing the list entry alone
// would leave them with a dead id.
void EditHeatMaterials(CAnalysisHeat& heat) {
  EditPropertySets(heat.m_materials,
                   [&heat](int i) {
                     CHeatMaterialDlg dlg;
                     dlg.m_name = heat.m_materials[i].m_name;
                     dlg.m_conductivity = heat.m_materials[i].m_constant1;
                     if (!UserInterface().RunDialog(dlg)) return;
                     heat.m_materials[i].m_name = dlg.m_name;
                     heat.m_materials[i].m_constant1 = dlg.m_conductivity;
                   },
                   [&heat](int i) { heat.DeleteMaterial(heat.m_materials[i].m_id); });
}

// Works as EditHeatMaterials does, with the generation rate held in m_thickness.
void EditHeatSources(CAnalysisHeat& heat) {
  EditPropertySets(heat.m_thicknesses,
                   [&heat](int i) {
                     CHeatSourceDlg dlg;
                     dlg.m_name = heat.m_thicknesses[i].m_name;
                     dlg.m_generation = heat.m_thicknesses[i].m_thickness;
                     if (!UserInterface().RunDialog(dlg)) return;
                     heat.m_thicknesses[i].m_name = dlg.m_name;
                     heat.m_thicknesses[i].m_thickness = dlg.m_generation;
                   },
                   [&heat](int i) { heat.DeleteThickness(heat.m_thicknesses[i].m_id); });
}
