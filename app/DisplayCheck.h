#pragma once
#include <string>

// Whether the window can be shown: QT_QPA_PLATFORM names a platform other
// than X, WAYLAND_DISPLAY a Wayland display, or DISPLAY an X server that
// accepts a connection. Checked before the QApplication exists, which would
// abort without one. When not available, Why() holds one line for the user
// (what is missing, how to run the program without a screen).
//
// The check's connection to the X server stays open until Release(), to be
// called once the QApplication has made its own: an X server whose last
// client leaves resets itself (a fresh `xvfb-run -a` does), and a connection
// that arrives during the reset fails, so closing the check's connection
// first would let the window's own connection fail now and then.
class CDisplayCheck {
 public:
  explicit CDisplayCheck(const std::string& program);
  ~CDisplayCheck();
  CDisplayCheck(const CDisplayCheck&) = delete;
  CDisplayCheck& operator=(const CDisplayCheck&) = delete;

  bool Available() const { return m_why.empty(); }
  const std::string& Why() const { return m_why; }
  void Release();

 private:
  void* m_display = nullptr;  // owned: the check's X connection (a Display), until Release
  std::string m_why;
};
