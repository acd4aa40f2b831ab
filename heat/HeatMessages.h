#pragma once

// The heat mode's own texts.
namespace msg {
// Every element has conductivity 0 (none has a heat material with k != 0):
// nothing conducts, so there is no temperature field to calculate.
inline constexpr const char* kNoConductivity =
    "連立方程式を解くことができません。\r\n"
    "すべての要素の熱伝導率が0です。\r\n"
    "材料特性を確認してください。";
// Properties the calculation refuses, naming the set and the value.
inline constexpr const char* kUnusableConductivity =
    "計算できません。\r\n材料特性「%s」(ID:%d)の熱伝導率(%g)が正しくありません。\r\n"
    "熱伝導率は0以上の数値にしてください。";
inline constexpr const char* kUnusableHeatGeneration =
    "計算できません。\r\n発熱要素「%s」(ID:%d)の発熱量(%g)が数値ではありません。";
// The last line of msg::kFloatingPart: what holds a part's temperatures.
inline constexpr const char* kHeatPartNeedsTemperature = "この部分のﾗｲﾝに温度か外気温度(熱伝達係数が0でないもの)を設定してください。";
}  // namespace msg
