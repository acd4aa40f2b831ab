#include "TestModels.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MeshGenerator.h"

std::unique_ptr<CAnalysisFlow> FlowModel(const CImportedMesh& mesh) {
  auto flow = std::make_unique<CAnalysisFlow>();
  BuildModel(*flow, mesh);
  return flow;
}

CTempFolder::CTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velk-test-XXXXXX").string();
  m_path = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
}

CTempFolder::~CTempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
