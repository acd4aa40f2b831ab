#pragma once

// The acoustic mode's own texts, for input the calculation refuses.
namespace msg {
inline constexpr const char* kFrequencyStepNotPositive =
    "周波数間隔が0以下のため、周波数ｽﾃｯﾌﾟ解析を実行できません。\r\n"
    "計算条件で0より大きい周波数間隔を指定してください。";
inline constexpr const char* kFrequencyRangeReversed =
    "周波数範囲の上限が下限より小さいため、周波数ｽﾃｯﾌﾟ解析を実行できません。\r\n"
    "計算条件で周波数範囲を確認してください。";
inline constexpr const char* kTooManyFrequencySteps =
    "周波数の数が多すぎるため、周波数ｽﾃｯﾌﾟ解析を実行できません。\r\n"
    "計算条件で周波数範囲と周波数間隔を確認してください。";
inline constexpr const char* kFrequencyStepStopped =
    "周波数ｽﾃｯﾌﾟ解析を中止しました。\r\n計算結果は変更されていません。";
// Follows msg::kSingularSystem: the frequency at which the system is singular.
inline constexpr const char* kSingularFrequencyLine = "\r\n周波数 %g Hz";
}  // namespace msg
