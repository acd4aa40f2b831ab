#pragma once
// The main function of a window test program: skipped (77) without a
// display, a settings folder of its own, the application process prepared
// as the real program prepares it, then the Qt Test class runs.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>

#include "HeldDisplay.h"
#include "VELKApp.h"

namespace window_test {

template <class TTest>
int RunWindowTest(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // Mesa unloads its driver at exit, and the leak report then holds frames
  // it cannot name; kept loaded, tests/lsan.supp can name them (and
  // ThreadSanitizer, which leaves the driver's calls out, keeps it known).
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    std::fprintf(stderr, "skipped: no display (run under xvfb-run)\n");
    return 77;
  }
  // Keep the settings file of the test away from the user's.
  static QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  // Held until the application has its own connection to the shared X
  // server, which then keeps it from resetting.
  auto held = std::make_unique<CHeldDisplay>();
  QApplication application(argc, argv);
  held.reset();
  PrepareApplicationProcess();
  TTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace window_test

#define VELK_WINDOW_TEST_MAIN(TestClass) \
  int main(int argc, char** argv) { return window_test::RunWindowTest<TestClass>(argc, argv); }
