/*
 * Two atomic flags carry a cancel from the requesting thread to the work.
 */
#include "WorkCancel.h"

#include <atomic>

namespace work_cancel {

namespace {
std::atomic<bool> g_requested{false};
std::atomic<bool> g_stopped{false};
}  // namespace

void Begin() {
  g_requested = false;
  g_stopped = false;
}

void End() { Begin(); }

void Request() { g_requested = true; }

bool StopHere() {
  if (!g_requested) return false;
  // A request after the last check never gets here, so Stopped() stays false.
  g_stopped = true;
  return true;
}

bool Stopped() { return g_stopped; }

}  // namespace work_cancel
