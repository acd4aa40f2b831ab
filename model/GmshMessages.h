#pragma once

// The texts of the Gmsh import. "%s" is what the mesh holds
// (DescribeElementKinds) or, for a refused geometry script, the statement.
namespace msg {
inline constexpr const char* kGmshOtherElements =
    "3節点の三角形と線・点以外の要素を含むﾒｯｼｭは読み込めません。\r\nﾒｯｼｭの要素: %s";
inline constexpr const char* kGmshSecondOrder =
    "2次要素のﾒｯｼｭは読み込めません。1次要素でﾒｯｼｭを作成してください。\r\nﾒｯｼｭの要素: %s";
inline constexpr const char* kGmshNoTriangles = "三角形要素がありません。\r\nﾒｯｼｭの要素: %s";
inline constexpr const char* kGmshNotPlanar = "z = 0 の平面にないﾒｯｼｭは読み込めません";
inline constexpr const char* kGmshOpenBoundary = "ﾒｯｼｭの境界が閉じていません";
inline constexpr const char* kGeoStatementRefused =
    "このｼﾞｵﾒﾄﾘﾌｧｲﾙは読み込めません。\r\n"
    "ﾌｧｲﾙやｺﾏﾝﾄﾞを扱う命令 %s を含んでいます。";
inline constexpr const char* kMeshSizeFactor = "ﾒｯｼｭｻｲｽﾞ係数は正の数を入力してください";
}  // namespace msg
