#pragma once

// The texts of a solve that the program's own check refused (SolveCheck.h).
// Each begins with its own words, by which the command line glosses it.
namespace msg {
inline constexpr const char* kMatrixNotFinite =
    "計算できません。\r\n係数行列の値が数値でないか、扱える範囲を超えています(節点ID:%d 値:%g)。\r\n"
    "材料特性などの値の大きさを確認してください。";
inline constexpr const char* kLoadNotFinite =
    "計算できません。\r\n荷重または指定値が数値でないか、扱える範囲を超えています(節点ID:%d 値:%g)。\r\n"
    "境界条件の値の大きさを確認してください。";
inline constexpr const char* kSolverError =
    "連立方程式の解法(%s)がエラーを報告したため、結果は保存されません。\r\n%s";
inline constexpr const char* kSolutionNotFinite =
    "計算結果が数値でないか、扱える範囲を超えたため、結果は保存されません(節点ID:%d 値:%g)。\r\n"
    "境界条件や材料特性の値の大きさを確認してください。";
inline constexpr const char* kResidualTooLarge =
    "計算結果が連立方程式を満たしていないため、結果は保存されません(%s)。\r\n"
    "相対残差:%g 許容値:%g\r\n"
    "直接法で計算するか、モデルを確認してください。";
}  // namespace msg
