// The mesh (.vor) and model text (.txt) imports (VELK_FUZZ_TEXT selects the
// latter): what reads builds a model that the calculation's first steps take.
#include <cstdint>
#include <string>

#include "Analysis.h"
#include "FuzzSupport.h"
#include "MeshImport.h"
#include "ModeRegistry.h"
#include "ModelTextImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitialiseFuzzing();
  CImportedMesh mesh;
  std::string bytes(reinterpret_cast<const char*>(data), size);
#ifdef VELK_FUZZ_TEXT
  const ImportStatus status = ReadModelTextBytes(std::move(bytes), mesh);
#else
  const ImportStatus status = ReadMeshText(std::move(bytes), mesh);
#endif
  if (status != ImportStatus::Ok) {
    FUZZ_REQUIRE(status != ImportStatus::ValueRefused || !mesh.refusal.empty());
    return 0;
  }
  FUZZ_REQUIRE(mesh.NodeNumbersValid());
  auto analysis = CreateAnalysisObject(3);
  analysis->CreateNodes(mesh.nodes);
  analysis->CreateOutline(mesh.outline);
  analysis->CreateElements(mesh.elements);
  ExerciseModel(*analysis);
  return 0;
}
