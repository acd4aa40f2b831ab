#pragma once

// The heat mode's own texts.
namespace msg {
// Every element has conductivity 0 (none has a heat material with k != 0):
// nothing conducts, so there is no temperature field to calculate.
inline constexpr const char* kNoConductivity =
    "連立方程式を解くことができません。\r\n"
    "すべての要素の熱伝導率が0です。\r\n"
    "材料特性を確認してください。";
}  // namespace msg
