/*
 * Turns a frequency range into a step count, refusing what cannot be swept, and lists the
 * frequencies for an accepted count.
 */
#include "FrequencySteps.h"

#include <climits>
#include <cmath>

#include "AcousticMessages.h"

namespace {
// A guard against a mistyped step (1e-9 for 1): ten million frequencies are
// far beyond any sweep one would wait for.
constexpr double kMaxSteps = 1e7;
}  // namespace

FrequencyRangeStatus CountFrequencySteps(double lower, double upper, double step, int observationPoints,
                                         int& steps) {
  steps = 0;
  // The negated comparisons here and below also refuse NaN, for which a plain comparison is false.
  if (!(step > 0)) return FrequencyRangeStatus::StepNotPositive;
  if (!(upper >= lower)) return FrequencyRangeStatus::UpperBelowLower;
  // From 100 to 200 by 30 this gives floor(3.33) + 1 = 4 frequencies: 100, 130, 160 and 190.
  const double count = std::floor((upper - lower) / step) + 1.0;
  // Tested as a double, because converting an infinite or oversized count to int is undefined. The
  // product is the number of table entries, three per point and frequency.
  if (!(count <= kMaxSteps) || count * observationPoints * 3.0 > INT_MAX) return FrequencyRangeStatus::TooManySteps;
  steps = static_cast<int>(count);
  return FrequencyRangeStatus::Ok;
}

std::vector<double> StepFrequencies(double lower, double step, int steps) {
  std::vector<double> frequencies;
  frequencies.reserve(steps);
  double f = lower;
  for (int i = 0; i < steps; ++i) {
    frequencies.push_back(f);
    f = f + step;
  }
  return frequencies;
}

const char* FrequencyRangeMessage(FrequencyRangeStatus status) {
  switch (status) {
    case FrequencyRangeStatus::StepNotPositive: return msg::kFrequencyStepNotPositive;
    case FrequencyRangeStatus::UpperBelowLower: return msg::kFrequencyRangeReversed;
    case FrequencyRangeStatus::TooManySteps: return msg::kTooManyFrequencySteps;
    case FrequencyRangeStatus::Ok: break;
  }
  return "";
}
