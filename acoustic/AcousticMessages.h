#pragma once

// The acoustic mode's own texts: its wording of the selection messages, and
// input the commands and the calculation refuse.
namespace msg {
inline constexpr const char* kSelectLinesAcoustic = "ラインを選択してください";
inline constexpr const char* kSelectOneNode = "節点を1つ選択してください";
inline constexpr const char* kRefPressureNotPositive =
    "基準音圧には0より大きい値を入力してください。\r\n基準音圧は変更されていません。";
inline constexpr const char* kNoFrequencyStepTable =
    "周波数ｽﾃｯﾌﾟ解析の結果がありません。\r\n"
    "計算条件で周波数ｽﾃｯﾌﾟ解析を指定し、観測点を設定して計算してください。";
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
