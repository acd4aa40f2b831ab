#pragma once
#include <vector>

// Why a frequency range cannot be swept.
enum class FrequencyRangeStatus { Ok, StepNotPositive, UpperBelowLower, TooManySteps };

// The number of frequencies of the range, the integer part of
// floor((upper - lower) / step) + 1, so the upper frequency is included when
// the step divides the range. Refused: a step of 0 or less, an upper
// frequency below the lower one (also any of them not a number), and more
// frequencies, or table entries for the observation points, than the
// table can hold.
FrequencyRangeStatus CountFrequencySteps(double lower, double upper, double step, int observationPoints,
                                         int& steps);

// The frequencies of the range as the sweep takes them: lower, then each one
// the previous plus step (accumulated by repeated addition, not lower + i
// step, so the rounding is that of the sweep itself).
std::vector<double> StepFrequencies(double lower, double step, int steps);

// The message for a refused range (empty for Ok).
const char* FrequencyRangeMessage(FrequencyRangeStatus status);
