#pragma once
#include <QStringList>
#include <string>

// The filters of the file dialogs, as "description|pattern|...||".
inline constexpr const char* kProjectFilter = "VELKﾌｧｲﾙ(*.velk)|*.velk||";
inline constexpr const char* kMeshFilter = "メッシュデータ(*.vor)|*.vor|すべてのファイル(*.*)|*.*||";
inline constexpr const char* kModelTextFilter = "ﾃｷｽﾄﾃﾞｰﾀ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*||";
inline constexpr const char* kGmshFilter = "Gmshﾌｧｲﾙ|*.msh;*.geo|すべてのファイル(*.*)|*.*||";
inline constexpr const char* kVtkFilter = "VTKﾌｧｲﾙ(*.vtu)|*.vtu|VTK時系列(*.pvd)|*.pvd||";
inline constexpr const char* kResultFilter = "ﾓﾃﾞﾙﾃﾞｰﾀ(*.txt)|*.txt|すべてのファイル(*.*)|*.*||";

// The same filters as Qt's file dialog takes them: "description (patterns)"
// (a description that already ends with its patterns is kept as it is), and
// "*.*" as "*" so that it matches names without a dot as well; patterns
// joined by ";" are given to Qt apart.
QStringList QtNameFilters(const std::string& filter);
