#pragma once
#include <chrono>

// Times the steps of a calculation one after the other (for the figures in
// CCalculationTimings).
class CStepTimer {
 public:
  // Seconds since the previous step, or since the timer was made.
  double Step() {
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return seconds;
  }
  // Seconds since the timer was made.
  double Total() const { return std::chrono::duration<double>(Clock::now() - m_begin).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point m_begin = Clock::now();
  Clock::time_point m_last = m_begin;
};
