#pragma once

// The fixed texts that the engine shows to the user.
namespace msg {
inline constexpr const char* kCannotCalculate = "計算できません";
inline constexpr const char* kFinished = "計算が終了しました!\r\n計算時間:%d(s)";
inline constexpr const char* kNotCalculated = "計算が実行されていません";
inline constexpr const char* kSelectBC = "境界条件を選択してください";
inline constexpr const char* kDeleteSelectedBCs = "選択した境界条件を削除します";
inline constexpr const char* kLineHasBC =
    "このﾗｲﾝにはすでに境界条件が設定されています。\r\n先に境界条件を削除してください。";
inline constexpr const char* kNodeHasBC =
    "この節点にはすでに境界条件が設定されています。\r\n先に境界条件を削除してください。";
inline constexpr const char* kCannotOpenFile = "ファイルが開けません";
inline constexpr const char* kWrongFormat = "ファイル形式が違います";
inline constexpr const char* kSelectElements = "要素を選択してください";
inline constexpr const char* kSelectLines = "ﾗｲﾝを選択してください";
inline constexpr const char* kSelectOneBC = "境界条件を1つ選択してください";
inline constexpr const char* kChooseFromList = "ﾘｽﾄから選択してください";
inline constexpr const char* kAskCalculate = "計算を実行します";
inline constexpr const char* kUnsupportedFile = "非対応のﾌｧｲﾙです";
// Our own texts, for faults the system reports instead of storing them.
inline constexpr const char* kSingularSystem =
    "連立方程式を解くことができません。\r\n"
    "値を指定する境界条件が無いか、拘束が不足しているため、系が特異です。\r\n"
    "境界条件を確認してください。";
inline constexpr const char* kNoPrescribedValue =
    "連立方程式を解くことができません。\r\n"
    "値を指定する境界条件が1つもありません。\r\n"
    "境界条件を確認してください。";
inline constexpr const char* kNotConverged =
    "反復解法(AMG)が収束しませんでした。\r\n"
    "反復回数:%d 相対残差:%g\r\n"
    "許容残差を大きくするか、直接法で計算してください。";
inline constexpr const char* kBadTolerance = "AMG許容残差には0より大きく1より小さい値を入力してください";
inline constexpr const char* kAmgForLargeModel = "モデルが大きいため、AMG法(反復解法)で解きました。";
inline constexpr const char* kAmgForMemory =
    "直接法に必要なメモリ(%.1f GB)が使用可能なメモリ(%.1f GB)を超えるため、AMG法(反復解法)で解きました。";
inline constexpr const char* kCorruptFile = "ファイルが壊れているため読み込めません";
inline constexpr const char* kCannotWriteFile = "ファイルに書き込めません";
inline constexpr const char* kTooLargeForDense =
    "モデルが大きすぎるため、密行列ソルバーでは計算できません。\r\n疎行列ソルバーを使用してください。";
}  // namespace msg
