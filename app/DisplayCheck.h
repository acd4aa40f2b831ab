#pragma once
#include <string>

// Whether the window can be shown: QT_QPA_PLATFORM names a platform other
// than X, WAYLAND_DISPLAY a Wayland display, or DISPLAY an X server that
// accepts a connection. Checked
// before the QApplication exists, which would abort without one. When
// false, why holds one line for the user (what is missing, how to run the
// program without a screen).
bool DisplayAvailable(const std::string& program, std::string& why);
