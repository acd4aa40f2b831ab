/*
 * Each command works in one pass: where it needs a selection it tests that first, then shows a
 * dialog or prompt filled from the model or with defaults, and writes to the model only after OK,
 * so Cancel leaves the values as they were. The two helpers above the commands translate between
 * the model's records and the dialog fields. Edits to a condition or to the calculation settings
 * also clear m_calculated, because the stored pressures no longer belong to the new input.
 */
#include "AcousticCommands.h"

#include <cmath>

#include "AcousticDialogs.h"
#include "AcousticMessages.h"
#include "AnalysisAcoustic.h"
#include "Format.h"
#include "FreqStepResultDlg.h"
#include "MaterialProperty.h"
#include "Messages.h"
#include "TreeCommands.h"
#include "UserInterface.h"
#include "ValueDlg.h"

namespace {

constexpr const char* kPressurePrompt = "音圧値の入力";
constexpr const char* kDisplacementPrompt = "粒子変位の入力";

// The admittance dialog preset from a condition.
CAdmittanceDlg AdmittanceDialogOf(const CBCAdmittance& bc) {
  CAdmittanceDlg dlg;
  // Kind 2 (by value) becomes choice 0 and kind 3 (pipe) becomes choice 1; EditAcousticBC adds the
  // 2 back when it stores the choice.
  dlg.m_byShape = bc.m_kind - 2;
  dlg.m_value = bc.m_values.At(0);
  dlg.m_pipeDiameter = bc.m_pipeDiameter;
  dlg.m_endCorrection = bc.FlangeIndex();
  dlg.m_soundSpeed = bc.m_soundSpeed;
  return dlg;
}

// The medium dialog on a material set; true when OK stored its fields.
bool EditMediumRecord(const std::string& name, CMaterialProperty& medium) {
  CAcousticMediumDlg dlg;
  dlg.m_name = name;
  dlg.m_density = medium.m_constant1;
  dlg.m_soundSpeed = medium.m_constant4;
  // The medium is untouched until OK, so a caller may pass a live material set as well as a fresh
  // one.
  if (!UserInterface().RunDialog(dlg)) return false;
  medium.m_name = dlg.m_name;
  medium.m_constant1 = dlg.m_density;
  medium.m_constant4 = dlg.m_soundSpeed;
  return true;
}

}  // namespace

void InputAcousticBC(CAnalysisAcoustic& acoustic, const std::string& parentText) {
  if (acoustic.RequireLineSelection(msg::kSelectLinesAcoustic)) return;
  int id = 0;
  // The caption is compared exactly, half-width kana included; another text returns before a
  // condition is created or the selection changes.
  if (parentText == "音圧" || parentText == "粒子変位") {
    const bool pressure = parentText == "音圧";
    double value = 0.0;
    if (!AskValue(pressure ? kPressurePrompt : kDisplacementPrompt, value)) return;
    const CMatrix values = CMatrix::Point(value, 0, 0);
    id = pressure ? acoustic.AddPressureBC(1, 0, 0, values) : acoustic.AddParticleDisplacementBC(values);
  } else if (parentText == "ｱﾄﾞﾐﾀﾝｽ") {
    CAdmittanceDlg dlg;
    if (!UserInterface().RunDialog(dlg)) return;
    id = acoustic.AddAdmittanceBC(CMatrix::Point(dlg.m_value, 0, 0), dlg.m_pipeDiameter, dlg.m_endCorrection,
                                  dlg.m_soundSpeed, dlg.m_byShape);
  } else {
    return;
  }
  // The attach works on the line selection, so it has to come before SetSelection.
  acoustic.AttachBCToSelectedLines(id);
  acoustic.SetSelection(10, 0);
}

void InputMedium(CAnalysisAcoustic& acoustic) {
  if (acoustic.RequireElementSelection()) return;
  CMaterialProperty medium;
  // The number is only a proposal, with two media "媒体3"; the assignment below goes by the id
  // AddMaterial returns, not by the name.
  if (!EditMediumRecord(Format("媒体%d", static_cast<int>(acoustic.m_materials.size()) + 1), medium)) return;
  const int id = acoustic.AddMaterial(medium.m_name, 0, 0, medium.m_constant1, medium.m_constant4, "");
  acoustic.AssignMaterial(id);
}

void InputObservationPoint(CAnalysisAcoustic& acoustic) {
  const bool others = acoustic.CountSelectedBCs() > 0 || acoustic.CountSelectedElements() > 0 ||
                      acoustic.CountSelectedLines() > 0;
  // An empty node selection passes this test just as a single node does; only several nodes or a
  // selection of another type is turned away.
  if (acoustic.CountSelectedNodes() > 1 || others) {
    ShowMessage(msg::kSelectOneNode);
    acoustic.SetSelection(10, 0);
    return;
  }
  CObservationPointDlg dlg;
  if (UserInterface().RunDialog(dlg)) acoustic.SetObservationFlag(1, dlg.m_name);
}

void EditAcousticBC(CAnalysisAcoustic& acoustic) {
  // Null stands for none and for several selected conditions alike, so one message covers both.
  CBoundaryCondition* bc = acoustic.CountSelectedBCs() == 1 ? acoustic.GetSelectedBC() : nullptr;
  if (!bc) {
    ShowMessage(msg::kSelectOneBC);
    acoustic.SetSelection(10, 0);
    return;
  }
  if (bc->m_kind == 0 || bc->m_kind == 1) {
    double value = bc->m_values.At(0);
    if (AskValue(bc->m_kind == 0 ? kPressurePrompt : kDisplacementPrompt, value)) {
      acoustic.m_calculated = 0;
      bc->m_values.At(0) = value;
    }
  } else if (auto* admittance = dynamic_cast<CBCAdmittance*>(bc)) {
    CAdmittanceDlg dlg = AdmittanceDialogOf(*admittance);
    if (UserInterface().RunDialog(dlg)) {
      acoustic.m_calculated = 0;
      admittance->m_values.At(0) = dlg.m_value;
      admittance->m_pipeDiameter = dlg.m_pipeDiameter;
      admittance->m_flange = dlg.m_endCorrection;
      admittance->m_soundSpeed = dlg.m_soundSpeed;
      // One object serves both kinds, so switching between value and pipe only changes m_kind, and
      // the lines keep their condition.
      admittance->m_kind = dlg.m_byShape + 2;
    }
  }
  acoustic.SetSelection(10, 0);
}

void EditMedia(CAnalysisAcoustic& acoustic) {
  auto& media = acoustic.m_materials;
  // Editing addresses a set by its list position, deletion by its id.
  EditPropertySets(media, [&](int i) { EditMediumRecord(media[i].m_name, media[i]); },
                   [&](int i) { acoustic.DeleteMaterial(media[i].m_id); });
}

void EditCalcConditions(CAnalysisAcoustic& acoustic) {
  CCalcConditionDlg dlg;
  dlg.m_frequency = acoustic.m_frequency;
  dlg.m_lower = acoustic.m_freqLower;
  dlg.m_upper = acoustic.m_freqUpper;
  dlg.m_step = acoustic.m_freqStep;
  dlg.m_stepAnalysis = acoustic.m_analysisType == 2 ? 1 : 0;
  if (!UserInterface().RunDialog(dlg)) return;
  acoustic.m_frequency = dlg.m_frequency;
  acoustic.m_freqLower = dlg.m_lower;
  acoustic.m_freqUpper = dlg.m_upper;
  acoustic.m_freqStep = dlg.m_step;
  // A type other than 2 was shown unchecked, so OK without the check stores 1.
  acoustic.m_analysisType = dlg.m_stepAnalysis ? 2 : 1;
  acoustic.m_calculated = 0;
  MarkDocumentModified();
}

void EditRefPressure(CAnalysisAcoustic& acoustic) {
  double value = acoustic.m_refPressure;
  if (!AskValue("基準音圧の入力", value)) return;
  // The negated comparison also catches a NaN, which plain value <= 0 would let through; isfinite
  // then rules out infinity. m_calculated stays as it is because levels are derived from the
  // stored pressures whenever they are shown.
  if (!(value > 0) || !std::isfinite(value)) {
    ShowMessage(msg::kRefPressureNotPositive);
    return;
  }
  acoustic.m_refPressure = value;
}

bool ShowFreqStepResult(CAnalysisAcoustic& acoustic) {
  if (acoustic.m_calculated != 1) {
    ShowMessage(msg::kNotCalculated);
    return false;
  }
  // A single-frequency run finishes with an empty table, so a calculated model can still end here.
  if (acoustic.m_freqResults.Rows() == 0) {
    ShowMessage(msg::kNoFrequencyStepTable);
    return false;
  }
  CFreqStepResultDlg dlg;
  dlg.Load(acoustic);
  UserInterface().RunDialog(dlg);
  return true;
}
