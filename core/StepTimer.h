#pragma once
#include <chrono>

// Seconds since a moment of the steady clock.
inline double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds of the steps of a longer piece of work, for the timings that the
// benchmarks print.
class CStepTimer {
 public:
  // Seconds since the last lap (or the start).
  double Lap() {
    const auto now = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(now - m_lap).count();
    m_lap = now;
    return s;
  }
  double Total() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
  }

 private:
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point m_lap = m_start;
};
