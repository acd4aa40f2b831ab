#pragma once

// The texts of the Gmsh import. "%s" is what the mesh holds
// (DescribeElementKinds); in kGmshCouldNotRead the file's name and why.
namespace msg {
inline constexpr const char* kGmshOtherElements =
    "3節点の三角形と線・点以外の要素を含むﾒｯｼｭは読み込めません。\r\nﾒｯｼｭの要素: %s";
inline constexpr const char* kGmshSecondOrder =
    "2次要素のﾒｯｼｭは読み込めません。1次要素でﾒｯｼｭを作成してください。\r\nﾒｯｼｭの要素: %s";
inline constexpr const char* kGmshNoTriangles = "三角形要素がありません。\r\nﾒｯｼｭの要素: %s";
inline constexpr const char* kGmshNotPlanar = "z = 0 の平面にないﾒｯｼｭは読み込めません";
inline constexpr const char* kGmshOpenBoundary = "ﾒｯｼｭの境界が閉じていません";
// The helper program that runs Gmsh ended without a mesh.
inline constexpr const char* kGmshCouldNotRead = "Gmshが %s を読み込めませんでした。\r\n%s";
inline constexpr const char* kGmshSignal = "Gmshが異常終了しました(ｼｸﾞﾅﾙ %d)";
inline constexpr const char* kGmshExited = "Gmshが途中で終了しました(終了ｺｰﾄﾞ %d)";
inline constexpr const char* kGmshTimeLimit = "制限時間 %d 秒を過ぎました";
inline constexpr const char* kGmshCpuLimit = "CPU時間の制限を超えました";
inline constexpr const char* kGmshOutOfMemory = "ﾒﾓﾘが足りません";
inline constexpr const char* kGmshTooManyElements =
    "要素数がﾒﾓﾘに収まる %llu を超えます。ﾒｯｼｭｻｲｽﾞ係数を大きくしてください";
inline constexpr const char* kGmshDamagedAnswer = "Gmshの結果が壊れています";
inline constexpr const char* kGmshNoHelper = "velk-gmsh-reader を起動できません";
inline constexpr const char* kGmshNoSandbox = "Gmshを安全に実行する準備ができません";
inline constexpr const char* kGmshImportCancelled = "ｲﾝﾎﾟｰﾄを中止しました";
inline constexpr const char* kMeshSizeFactor = "ﾒｯｼｭｻｲｽﾞ係数は正の数を入力してください";
}  // namespace msg
