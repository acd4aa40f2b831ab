// The settings file setting.ini: the text a save writes reads back to
// itself, and a value written is the value read, also where the file held
// a section or a key twice.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitialiseFuzzing();
  CProfile profile;  // no file: writes stay in memory
  profile.LoadText(std::string(reinterpret_cast<const char*>(data), size));
  const std::string text = profile.FileText();
  CProfile back;
  back.LoadText(text);
  FUZZ_REQUIRE(back.FileText() == text);

  // A key taken from the input itself, so that it may name one that is there.
  const std::string key =
      size > 8 ? std::string(reinterpret_cast<const char*>(data) + 1, size % 7) : std::string("Size");
  profile.WriteString("Node", key, "12");
  FUZZ_REQUIRE(profile.GetString("node", key, "") == "12");
  profile.WriteInt("VELK", "AnaMode", 2);
  FUZZ_REQUIRE(profile.GetInt("VELK", "AnaMode", 3) == 2);
  return 0;
}
