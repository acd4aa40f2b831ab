// The material library MP.lib: every entry read is written and read back
// exactly, and the written text reads back to itself.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MaterialLibrary.h"
#include "ShiftJis.h"

namespace {

// Not-a-number differs from itself under ==, so two of them are accepted as equal explicitly.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitialiseFuzzing();
  CMaterialLibrary library("");
  library.ReadText(std::string(reinterpret_cast<const char*>(data), size));
  // The input is not compared with this text: it need not be in the form the library writes. Only
  // what was written once has to survive reading and writing unchanged.
  const std::string text = ToShiftJis(CMaterialLibrary::FileText(library.Entries()));
  CMaterialLibrary back("");
  back.ReadText(text);
  // Comes before the loop, which uses one index for both lists.
  FUZZ_REQUIRE(back.Entries().size() == library.Entries().size());
  for (size_t i = 0; i < back.Entries().size(); ++i) {
    const CMaterialProperty& a = library.Entries()[i];
    const CMaterialProperty& b = back.Entries()[i];
    FUZZ_REQUIRE(a.m_name == b.m_name && a.m_description == b.m_description);
    FUZZ_REQUIRE(Same(a.m_constant1, b.m_constant1) && Same(a.m_constant2, b.m_constant2) &&
                 Same(a.m_constant3, b.m_constant3));
  }
  FUZZ_REQUIRE(ToShiftJis(CMaterialLibrary::FileText(back.Entries())) == text);
  return 0;
}
