#pragma once

// A connection to the X server of DISPLAY, held for as long as the object
// lives, made before the test program makes its own (freeglut's, Qt's).
// The tests that ctest runs under one xvfb-run share its server, which
// resets itself whenever its last client leaves; a connection that arrives
// during the reset fails, and freeglut then exits ("failed to open
// display") and Qt aborts. This connection is tried again until the reset
// is over (for a few seconds at most), and while it is held the server
// cannot reset, so the program's own connection that follows succeeds.
// Without DISPLAY, or when the server cannot be reached, nothing is held.
class CHeldDisplay {
 public:
  CHeldDisplay();
  ~CHeldDisplay();
  CHeldDisplay(const CHeldDisplay&) = delete;
  CHeldDisplay& operator=(const CHeldDisplay&) = delete;
  bool Connected() const { return m_display != nullptr; }

 private:
  void* m_display = nullptr;  // owned: an X Display
};
