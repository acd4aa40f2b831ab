#pragma once
#include "Messages.h"

// The texts of the structural mode for the user.
namespace msg {
// Elements whose properties the stiffness cannot be formed of.
inline constexpr const char* kElementWithoutMaterial =
    "計算できません。\r\n材料特性が設定されていない要素があります(要素ID:%d)。\r\n"
    "すべての要素に材料特性を設定してください。";
inline constexpr const char* kElementWithoutThickness =
    "計算できません。\r\n板厚特性が設定されていない要素があります(要素ID:%d)。\r\n"
    "すべての要素に板厚特性を設定してください。";
inline constexpr const char* kInvalidMaterial =
    "計算できません。\r\n材料特性「%s」(ID:%d)の値が正しくありません。\r\n"
    "弾性率は0より大きく、ポアソン比は-1より大きく0.5より小さい値にしてください。";
inline constexpr const char* kInvalidThickness =
    "計算できません。\r\n板厚特性「%s」(ID:%d)の板厚が正しくありません。\r\n"
    "板厚は0より大きい値にしてください。";
inline constexpr const char* kDegenerateElement = kZeroAreaElement;  // shared with every mode
// The last line of msg::kFloatingPart: what holds a part in the plane.
inline constexpr const char* kStructurePartNeedsSupport =
    "この部分がx方向にもy方向にも動かず、回転もしないように拘束してください"
    "(1つの節点だけの拘束では回転が止まりません)。";
// The material library.
inline constexpr const char* kSelectLibraryEntryToDelete = "削除する材料特性セットを選択してください";
inline constexpr const char* kConfirmLibraryDelete = "削除しますか？";
inline constexpr const char* kCannotReadLibrary = "材料ライブラリを読み込めません。\r\n%s";
inline constexpr const char* kLibraryNameExists = "ライブラリ内に同じ名前があります。上書きしますか？";
// Followed by the texts, one to a line: the entry is not added.
inline constexpr const char* kLibraryTextNotStorable =
    "次の文字列にはShift-JISで保存できない文字が含まれているため、材料ライブラリに追加できません:";
inline constexpr const char* kCannotWriteLibrary =
    "材料ライブラリに書き込めません。\r\n%s\r\nライブラリの変更は保存されていません。";
// The commands of the operation tree.
inline constexpr const char* kSelectLinesOrNodes = "ﾗｲﾝ又はﾉｰﾄﾞを選択してください";
inline constexpr const char* kContradictoryConstraint = "矛盾してます";
}  // namespace msg
