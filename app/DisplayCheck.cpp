/*
 * Tests whether a needed X server answers, leaving a reason in m_why on failure or an open
 * connection in m_display until Release.
 */
#include "DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace {
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}
}  // namespace

CDisplayCheck::CDisplayCheck(const std::string& program) {
  // A platform named (offscreen, wayland, ...) needs no X server; xcb does.
  const std::string platform = IsSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  // An unset or empty platform skips the X test only if WAYLAND_DISPLAY is set; "offscreen" skips
  // it, "xcb" goes on.
  if (platform.empty() ? IsSet("WAYLAND_DISPLAY") : platform.rfind("xcb", 0) != 0) return;
  const std::string hint = "; run it on a desktop, or under a virtual X server: xvfb-run -a " + program;
  if (!IsSet("DISPLAY")) {
    m_why = program + ": no display found (DISPLAY and WAYLAND_DISPLAY are not set)" + hint;
    return;
  }
  m_display = XOpenDisplay(nullptr);
  if (!m_display)
    m_why = program + ": no display found (cannot connect to the X server DISPLAY=" + std::getenv("DISPLAY") + ")" + hint;
}

CDisplayCheck::~CDisplayCheck() { Release(); }

void CDisplayCheck::Release() {
  if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
  // Cleared so that the destructor does not close the connection again after an explicit Release.
  m_display = nullptr;
}
