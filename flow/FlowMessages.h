#pragma once

// The flow mode's own texts.
namespace msg {
// A medium the calculation refuses, naming the set and the value.
inline constexpr const char* kUnusableFlowDensity =
    "計算できません。\r\n媒体「%s」(ID:%d)の密度(%g)が正しくありません。\r\n密度は0以上の数値にしてください。";
// The last line of msg::kFloatingPart: what holds a part's potential.
inline constexpr const char* kFlowPartNeedsPotential = "この部分のﾗｲﾝに速度ﾎﾟﾃﾝｼｬﾙを設定してください。";
}  // namespace msg
