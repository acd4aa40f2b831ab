#pragma once
#include <string>

#include "VtuWriter.h"

class CAnalysis;

namespace msg {
inline constexpr const char* kVtkSeriesNeedsSweep = "時系列(*.pvd)に出力できるのは周波数ｽﾃｯﾌﾟ解析の結果だけです";
}  // namespace msg

// Results for ParaView. Every mode's results, named, with units in the
// model's own units (no unit system is imposed, so a unit names the kind of
// quantity; the level is in dB):
//   flow       point: potential; cell: velocity (vector), speed, dynamic pressure
//   structure  point: displacement (vector); cell: sigma_x, sigma_y, tau_xy,
//              sigma_1, sigma_2 (principal), von Mises, sigma_z (plane strain)
//   heat       point: temperature; cell: heat flux (vector, -k grad T)
//   acoustics  point: pressure, SPL
// Vectors have three components, z = 0.

// The mesh, and the results of a calculated model.
CVtkGrid ResultGrid(CAnalysis& analysis);

// Writes the results: a ".pvd" path takes the frequency series of an
// acoustic frequency-step analysis (each frequency solved again, since the
// sweep keeps only the observation points; files NAME_0000.vtu ... beside
// the collection), any other path one ".vtu" file of the field the model
// holds. False after a message: not calculated ("計算が実行されていません"),
// a series of a model that is no frequency sweep, a file that cannot be
// written, a singular frequency.
bool ExportVtk(CAnalysis& analysis, const std::string& path);
