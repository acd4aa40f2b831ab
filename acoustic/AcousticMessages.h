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
// Values the calculation refuses, naming the medium or the setting.
inline constexpr const char* kUnusableDensity =
    "計算できません。\r\n媒質「%s」(ID:%d)の密度(%g)が正しくありません。\r\n密度は0以上の数値にしてください。";
inline constexpr const char* kUnusableSoundSpeed =
    "計算できません。\r\n媒質「%s」(ID:%d)の音速(%g)が正しくありません。\r\n"
    "音速は0より大きい数値にしてください。";
// The open end of a pipe: its diameter and its sound speed, each above 0
// (0 makes the admittance infinite, a negative one means no pipe).
inline constexpr const char* kUnusablePipeDiameter =
    "計算できません。\r\n境界条件「%s」(ID:%d)の管直径(%g)が正しくありません。\r\n"
    "管直径は0より大きい数値にしてください。";
inline constexpr const char* kUnusablePipeSoundSpeed =
    "計算できません。\r\n境界条件「%s」(ID:%d)の音速(%g)が正しくありません。\r\n"
    "音速は0より大きい数値にしてください。";
inline constexpr const char* kUnusableFrequency =
    "計算できません。\r\n%s(%g Hz)が正しくありません。\r\n計算条件で0以上の数値を指定してください。";
// A sweep beyond what the process may use: the memory it needs, then what
// there is (GB); refused on the command line, asked in the window.
inline constexpr const char* kSweepTooLarge =
    "周波数ｽﾃｯﾌﾟ解析に約%.3gGBのメモリが必要ですが、使用できるメモリは約%.3gGBです。";
inline constexpr const char* kSweepRefused =
    "\r\n周波数ｽﾃｯﾌﾟ解析を実行できません。\r\n計算条件で周波数範囲と周波数間隔を確認してください。";
inline constexpr const char* kSweepAskAnyway = "\r\nメモリが不足して計算できない可能性があります。計算を続けますか？";
// A sweep that would take long (the estimate in minutes), asked in the window.
inline constexpr const char* kSweepLong = "周波数ｽﾃｯﾌﾟ解析に約%.0f分かかる見込みです。計算を続けますか？";
inline constexpr const char* kSweepOutOfMemory = "メモリが不足しているため、周波数ｽﾃｯﾌﾟ解析を実行できません。";
inline constexpr const char* kFrequencyStepStopped =
    "周波数ｽﾃｯﾌﾟ解析を中止しました。\r\n計算結果は変更されていません。";
// The last line of msg::kFloatingPart: at 0 Hz only a pressure fixes the
// level of the pressures.
inline constexpr const char* kAcousticPartNeedsPressure = "周波数0 Hzを計算するには、この部分のラインに音圧を設定してください。";
// Follows msg::kSingularSystem: the frequency at which the system is singular.
inline constexpr const char* kSingularFrequencyLine = "\r\n周波数 %g Hz";
}  // namespace msg
