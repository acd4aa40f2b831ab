#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllModes.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  // Keep the settings file of the tests away from the user's.
  static std::string data =
      (std::filesystem::temp_directory_path() / ("velk-test-data-" + std::to_string(getpid()))).string();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  std::filesystem::remove_all(data);
  RegisterAllModes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
