/*
 * Carries out the structural mode's input and edit commands by passing values between dialogs and
 * the model. The input commands check the selection first, then run a dialog, and only after it is
 * confirmed add a condition or property set and attach it by its id. The edit commands fill a
 * dialog from what the model holds and write back on confirmation, so cancelling leaves the stored
 * values alone. ConstraintOf serves both the input and the edit of constraints, which keeps their
 * rules the same.
 */
#include "StructureCommands.h"

#include "AnalysisStructure.h"
#include "Messages.h"
#include "StructureDialogs.h"
#include "StructureMessages.h"
#include "TreeCommands.h"
#include "UserInterface.h"

namespace {

// A flag of 1 prescribes its direction at the matching entry of values; 0 leaves that direction
// free.
struct CConstraintValues {
  int flagX = 0, flagY = 0;
  CMatrix values = CMatrix(3);
};

// What the boundary-condition dialog describes: a support holds the checked
// directions at 0, a forced displacement both directions at the typed
// values. A support that holds nothing is refused (false, after telling).
bool ConstraintOf(const CBCInputDlg& dlg, CConstraintValues& c) {
  if (dlg.m_mode == CBCInputDlg::kForcedDisplacement) {
    // Both flags are set even for a typed 0: (0.5, 0) moves x by 0.5 and holds y at 0 rather than
    // leaving it free.
    c.flagX = c.flagY = 1;
    c.values = CMatrix::Point(dlg.m_x, dlg.m_y);
    return true;
  }
  c.flagX = dlg.m_fixX ? 1 : 0;
  c.flagY = dlg.m_fixY ? 1 : 0;
  c.values = CMatrix::Point(0, 0);
  if (c.flagX == 0 && c.flagY == 0) {
    ShowMessage(msg::kContradictoryConstraint);
    return false;
  }
  return true;
}

// Conditions act on outline lines and nodes: at least one of them, and no
// element, must be selected. True when refused, after telling and with
// everything deselected.
bool RequireLineOrNodeSelection(CAnalysisStructure& model) {
  if (model.CountSelectedElements() == 0 && (model.CountSelectedLines() > 0 || model.CountSelectedNodes() > 0))
    return false;
  ShowMessage(msg::kSelectLinesOrNodes);
  model.SetSelection(10, 0);
  return true;
}

// The initialiser follows the member order of CMaterialFields, hence constants 2, 3, 1. Reordering
// those members would swap the numbers without a compile error, as all three are doubles.
CMaterialFields FieldsOf(const CMaterialProperty& m) {
  return {m.m_name, m.m_constant2, m.m_constant3, m.m_constant1, m.m_description};
}

}  // namespace

void InputStructBC(CAnalysisStructure& model, const std::string& parentText) {
  if (RequireLineOrNodeSelection(model)) return;
  // The calculation reads id 0 on a node as no condition; both branches that reach the attaching
  // below replace it.
  int id = 0;
  // The text is compared exactly, and any other text ends the command with model and selection
  // unchanged.
  if (parentText == "拘束・変位") {
    CBCInputDlg dlg;
    CConstraintValues c;
    // ConstraintOf runs only once the dialog is confirmed, and its refusal returns before a
    // condition is added.
    if (!UserInterface().RunDialog(dlg) || !ConstraintOf(dlg, c)) return;
    id = model.AddConstraintBC(c.flagX, c.flagY, 0, c.values);
  } else if (parentText == "荷重") {
    CLoadDlg dlg;
    if (!UserInterface().RunDialog(dlg)) return;
    id = model.AddLoadBC(CMatrix::Point(dlg.m_fx, dlg.m_fy), dlg.m_name);
  } else {
    return;
  }
  // Each refuses what already carries a condition, with its own message;
  // the new condition stays where it could be attached.
  model.AttachBCToSelectedLines(id);
  model.AttachBCToSelectedNodes(id);
  model.SetSelection(10, 0);
}

void InputStructMaterial(CAnalysisStructure& model) {
  // A true result means refused, as with RequireLineOrNodeSelection, so the dialog does not open.
  if (model.RequireElementSelection()) return;
  CMaterialDlg dlg;
  if (!UserInterface().RunDialog(dlg)) return;
  const CMaterialFields& f = dlg.m_fields;
  // The set is created only after confirmation, so a cancelled dialog leaves no unused material
  // behind.
  const int id = model.AddMaterial(f.name, f.youngsModulus, f.poissonsRatio, f.density, 0, f.description);
  model.AssignMaterial(id);
}

void InputStructThickness(CAnalysisStructure& model) {
  if (model.RequireElementSelection()) return;
  CThicknessDlg dlg;
  if (!UserInterface().RunDialog(dlg)) return;
  model.AssignThickness(model.AddThickness(dlg.m_name, dlg.m_thickness));
}

void EditStructMaterials(CAnalysisStructure& model) {
  EditPropertySets(model.m_materials,
                   [&](int i) {
                     CMaterialProperty& m = model.m_materials[i];
                     CMaterialDlg dlg;
                     // The dialog works on a copy of the set's values. The id is not among them,
                     // so the edited set keeps the id it is referred to by.
                     dlg.m_fields = FieldsOf(m);
                     if (!UserInterface().RunDialog(dlg)) return;
                     // The fourth constant is not the structural mode's and stays.
                     m.m_name = dlg.m_fields.name;
                     m.m_constant1 = dlg.m_fields.density;
                     m.m_constant2 = dlg.m_fields.youngsModulus;
                     m.m_constant3 = dlg.m_fields.poissonsRatio;
                     m.m_description = dlg.m_fields.description;
                   },
                   [&](int i) { model.DeleteMaterial(model.m_materials[i].m_id); });
}

void EditStructThicknesses(CAnalysisStructure& model) {
  EditPropertySets(model.m_thicknesses,
                   [&](int i) {
                     CThicknessProperty& t = model.m_thicknesses[i];
                     CThicknessDlg dlg;
                     dlg.m_name = t.m_name;
                     dlg.m_thickness = t.m_thickness;
                     if (!UserInterface().RunDialog(dlg)) return;
                     // Only name and thickness are replaced; the id stays, as for materials.
                     t.m_name = dlg.m_name;
                     t.m_thickness = dlg.m_thickness;
                   },
                   [&](int i) { model.DeleteThickness(model.m_thicknesses[i].m_id); });
}

void EditStructBC(CAnalysisStructure& model) {
  // GetSelectedBC is asked only when exactly one condition is selected; none or several end in the
  // message below.
  CBoundaryCondition* bc = model.CountSelectedBCs() == 1 ? model.GetSelectedBC() : nullptr;
  if (!bc) {
    ShowMessage(msg::kSelectOneBC);
    model.SetSelection(10, 0);
    return;
  }
  // Kind 1 is a load, the same number BuildLoadVector uses to pick line loads.
  if (bc->m_kind == 1) {
    CLoadDlg dlg;
    dlg.m_name = bc->m_name;
    dlg.m_fx = bc->m_values.At(0);
    dlg.m_fy = bc->m_values.At(1);
    if (UserInterface().RunDialog(dlg)) {
      // Results computed with the old force no longer fit the model, so they are marked as not
      // calculated, but only when the dialog is confirmed.
      model.m_calculated = 0;
      bc->m_values.At(0) = dlg.m_fx;
      bc->m_values.At(1) = dlg.m_fy;
      bc->m_name = dlg.m_name;
    }
  } else if (auto* constraint = dynamic_cast<CBCConstraint*>(bc)) {
    CBCInputDlg dlg;
    // The mode decides which dialog fields ConstraintOf reads back, so it has to be set from the
    // stored condition: typed values for a forced displacement, the two direction checks for a
    // support.
    if (constraint->IsForcedDisplacement()) {
      dlg.m_mode = CBCInputDlg::kForcedDisplacement;
      dlg.m_x = constraint->m_values.At(0);
      dlg.m_y = constraint->m_values.At(1);
    } else {
      dlg.m_fixX = constraint->m_flag1;
      dlg.m_fixY = constraint->m_flag2;
    }
    if (UserInterface().RunDialog(dlg)) {
      model.m_calculated = 0;
      CConstraintValues c;
      if (!ConstraintOf(dlg, c)) return;  // the condition stays as it was
      constraint->m_values = c.values;
      constraint->m_flag1 = c.flagX;
      constraint->m_flag2 = c.flagY;
    }
  }
  // Reached after a cancelled dialog too; only a refused constraint returns earlier and keeps the
  // selection.
  model.SetSelection(10, 0);
}

void EditStructResultSettings(CAnalysisStructure& model) {
  CStructResultDlg dlg;
  // This is a copy of all display settings. One member is changed and the whole is handed back at
  // the end, so the other settings keep their values.
  CDisplaySettings settings = model.GetDisplaySettings();
  dlg.m_magnification = model.m_vectorScale;
  dlg.m_showUndeformed = settings.m_showUndeformed;
  if (!UserInterface().RunDialog(dlg)) return;
  // Confirmed unchanged, the automatic magnification stays automatic.
  if (dlg.m_magnification != model.m_vectorScale) model.SetTypedMagnification(dlg.m_magnification);
  settings.m_showUndeformed = dlg.m_showUndeformed;
  model.SetDisplaySettings(settings);
}
