/*
 * Holds the message texts as constants that any source file can include without duplicate
 * definitions. Some are printf formats: the caller's arguments must match their placeholders in
 * number, type and order, which the const char* type does not show. Line breaks inside a text are
 * written \r\n.
 */
#pragma once

// The fixed texts that the engine shows to the user.
namespace msg {
inline constexpr const char* kCannotCalculate = "計算できません";
// Takes one int, the elapsed seconds.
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
// Takes an int, the iteration count, then a double, the relative residual.
inline constexpr const char* kNotConverged =
    "反復解法(AMG)が収束しませんでした。\r\n"
    "反復回数:%d 相対残差:%g\r\n"
    "許容残差を大きくするか、直接法で計算してください。";
// Both ends are excluded: 0 and 1 are themselves refused values according to this text.
inline constexpr const char* kBadTolerance = "AMG許容残差には0より大きく1より小さい値を入力してください";
inline constexpr const char* kAmgForLargeModel = "モデルが大きいため、AMG法(反復解法)で解きました。";
// Takes two doubles in GB, the memory needed and then the memory available. One decimal is shown,
// so 8.04 and 8.01 both read 8.0.
inline constexpr const char* kAmgForMemory =
    "直接法に必要なメモリ(%.1f GB)が使用可能なメモリ(%.1f GB)を超えるため、AMG法(反復解法)で解きました。";
// Values a calculation refuses, naming the entity and the value.
inline constexpr const char* kUnusableCoordinate =
    "計算できません。\r\n%sの座標値(%g , %g)が数値でないか、扱える範囲を超えています。";
// Takes the element id, then the ids of the two nodes. ElementShapes tests for this before the
// area, so a collapsed edge is reported with its nodes and not as a zero area.
inline constexpr const char* kCoincidentNodes =
    "計算できません。\r\n要素(ID:%d)の節点(ID:%d)と節点(ID:%d)が同じ位置にあります。\r\nメッシュを確認してください。";
// Takes the element id. ElementShapes uses it for an area that is not greater than 0, which
// includes NaN; three distinct nodes on one straight line are the typical case.
inline constexpr const char* kZeroAreaElement =
    "計算できません。\r\n面積が0の要素があります(要素ID:%d)。\r\n"
    "節点が重なっているか一直線に並んでいないか、メッシュを確認してください。";
// Takes the condition's name as a C string, its id, and the first of its values that is not
// finite.
inline constexpr const char* kUnusableConditionValue =
    "計算できません。\r\n境界条件「%s」(ID:%d)の値が数値ではありません(%g)。\r\n境界条件を確認してください。";
inline constexpr const char* kCorruptFile = "ファイルが壊れているため読み込めません";
inline constexpr const char* kCannotWriteFile = "ファイルに書き込めません";
inline constexpr const char* kReadFailed = "ファイルの読み込み中にエラーが発生したため、読み込めません";
inline constexpr const char* kFileChanged = "読み込み中にファイルが変更されたため、読み込めません。\r\nもう一度開いてください。";
inline constexpr const char* kCannotWriteSettings = "設定ファイルに書き込めないため、設定は保存されません。\r\n%s";
// Ends in a colon because the affected texts are to follow it.
inline constexpr const char* kTextsChangedOnSave =
    "次の文字列にはShift-JISで保存できない文字が含まれています。\r\nその文字は'?'に置き換えて保存されます:";
inline constexpr const char* kSaveAnyway = "このまま保存しますか？";
inline constexpr const char* kRecentPathNotStored =
    "このファイルのパスにはShift-JISで保存できない文字が含まれているため、最近使ったファイルの一覧に加えません:\r\n「%s」";
inline constexpr const char* kOutOfMemory = "メモリが不足しているため、ファイルを処理できません";
inline constexpr const char* kTooLargeForDense =
    "モデルが大きすぎるため、密行列ソルバーでは計算できません。\r\n疎行列ソルバーを使用してください。";
}  // namespace msg
