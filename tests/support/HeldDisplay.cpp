#include "HeldDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

CHeldDisplay::CHeldDisplay() {
  if (!std::getenv("DISPLAY")) return;
  // A reset takes milliseconds; a server that stays away for seconds is gone.
  for (int attempt = 0; attempt < 250 && !m_display; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m_display = XOpenDisplay(nullptr);
  }
}

CHeldDisplay::~CHeldDisplay() {
  if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
}
