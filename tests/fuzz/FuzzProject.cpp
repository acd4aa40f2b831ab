// The project file of one mode (VELK_FUZZ_MODE): the input is the body after
// the header of that mode. Whatever loads must also store, and storing what
// was loaded and loading that again gives the same bytes.
#include <cstdint>
#include <vector>

#include "Archive.h"
#include "Document.h"
#include "FuzzSupport.h"

namespace {

std::vector<uint8_t> Stored(CVELKDoc& doc) {
  CArchive ar;
  doc.Serialize(ar);
  return ar.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitialiseFuzzing();
  CArchive header;
  header << std::string("VELK") << int32_t{CVELKDoc::kVersion} << int32_t{VELK_FUZZ_MODE};
  std::vector<uint8_t> bytes = header.Bytes();
  bytes.insert(bytes.end(), data, data + size);

  CVELKDoc doc;
  if (!doc.LoadProjectBytes(std::move(bytes))) {
    FUZZ_REQUIRE(doc.Analysis()->NodeCount() == 0 && doc.Analysis()->ElementCount() == 0);
    return 0;
  }
  ExerciseModel(*doc.Analysis());
  const std::vector<uint8_t> once = Stored(doc);
  FUZZ_REQUIRE(doc.LoadProjectBytes(once));
  FUZZ_REQUIRE(Stored(doc) == once);
  return 0;
}
