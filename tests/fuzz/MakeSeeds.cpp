// Writes the seed corpora of the fuzz targets into the folder given: small
// models of every mode like the examples' (a 2 x 1 rectangle with the
// example's conditions and properties, every kind of record once), the
// same mesh as .vor and .txt, and a library and a settings file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AnalysisStructure.h"
#include "AllModes.h"
#include "AppState.h"
#include "Document.h"
#include "MeshGenerator.h"
#include "TextFileReader.h"

namespace {

// Creates missing parent folders first, so callers can name a path in a folder that does not exist
// yet. A failed write is reported on stderr and the run goes on with the next seed.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  if (WriteFileAtomically(file.string(), bytes) != FileOutcome::Ok) std::fprintf(stderr, "cannot write %s\n", file.c_str());
}

// Fills the given model in place: mesh first, then a material and a thickness whose returned ids
// go to every element, then conditions chosen by the object's class. The side tests compare
// exactly with 0 and 2, the ends of the mesh.
void Build(CAnalysis& a) {
  BuildModel(a, RectangleMesh(2, 1, 2.0, 1.0));
  a.SetMemo("メモ");
  const int m = a.AddMaterial("材料", 2.05e5, 0.3, 7.85e-9, 343000.0, "説明 -S-");
  const int t = a.AddThickness("板厚", 10.0);
  AssignToAllElements(a, m, t);
  auto left = [](double x, double) { return x == 0.0; };
  auto right = [](double x, double) { return x == 2.0; };
  auto other = [](double x, double) { return x != 0.0 && x != 2.0; };
  // The mode is tested as well as the class, so a flow object in a mode other than 3 falls through
  // to the later casts.
  if (auto* f = dynamic_cast<CAnalysisFlow*>(&a); f && a.Mode() == 3) {
    AttachToLines(a, f->AddVelocityBC(CMatrix::Point(-1.0, 0.0)), left);
    AttachToLines(a, f->AddVelocityPotentialBC(1, 0, CMatrix::Point(0.0, 0.0)), right);
  } else if (auto* s = dynamic_cast<CAnalysisStructure*>(&a)) {
    AttachToLines(a, s->AddConstraintBC(1, 1, 0, CMatrix::Point(0.0, 0.0)), left);
    AttachToLines(a, s->AddLoadBC(CMatrix::Point(0.0, -1000.0), "荷重"), right);
  } else if (auto* h = dynamic_cast<CAnalysisHeat*>(&a)) {
    AttachToLines(a, h->AddTemperatureBC(1, 0, 0, CMatrix::Point(20.0, 0.0)), left);
    AttachToLines(a, h->AddHeatFluxBC(CMatrix::Point(5.0, 0.0)), right);
    AttachToLines(a, h->AddConvectionBC(CMatrix::Point(25.0, 15.0)), other);
  } else if (auto* ac = dynamic_cast<CAnalysisAcoustic*>(&a)) {
    AttachToLines(a, ac->AddParticleDisplacementBC(CMatrix::Point(0.001, 0.0)), left);
    AttachToLines(a, ac->AddAdmittanceBC(CMatrix::Point(0.0, 0.0), 100.0, 0.0, 343000.0, 1), right);
    AttachToLines(a, ac->AddPressureBC(1, 0, 0, CMatrix::Point(1.0, 0.0)), other);
    a.Node(1).m_selected = 1;
    a.SetObservationFlag(1, "観測点");
    ac->m_analysisType = 2;
    // The step fits the range exactly: 20, 60 and 100.
    ac->m_freqLower = 20.0;
    ac->m_freqUpper = 100.0;
    ac->m_freqStep = 40.0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velk-make-fuzz-seeds CORPUS-FOLDER\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  RegisterAllModes();
  // Indexed by mode number, so the order here must follow the modes: 2 is heat and 3 is flow.
  const char* names[] = {"structure", "acoustic", "heat", "flow"};
  for (int mode = 0; mode < 4; ++mode) {
    // Set before the document is constructed, since the constructor is given no mode.
    g_analysisMode = mode;
    CVELKDoc doc;
    Build(*doc.Analysis());
    CArchive ar;
    // What is stored opens with a length byte, the four letters VELK and two four-byte integers,
    // version and mode: 1 + 4 + 4 + 4 = 13 bytes to drop below.
    doc.Serialize(ar);
    // The fuzz target puts the header of its mode in front.
    const std::string bytes(ar.Bytes().begin() + 13, ar.Bytes().end());
    Write(root / (std::string("project_") + names[mode]) / "small.body", bytes);
  }
  const CImportedMesh mesh = RectangleMesh(2, 1, 2.0, 1.0);
  const std::string vor = (root / "mesh_import" / "small.vor").string();
  const std::string txt = (root / "model_text" / "small.txt").string();
  std::filesystem::create_directories(root / "mesh_import");
  std::filesystem::create_directories(root / "model_text");
  WriteMeshFile(mesh, vor);
  WriteModelTextFile(mesh, txt);
  // The rows include an empty description, a name with a byte outside ASCII, and the numbers
  // 1e+300 and -0.
  Write(root / "material_library" / "small.lib",
        "Name\tdensity\tyoungs_modulus\tpoissons_ratio\tdescription\r\n"
        "Steel\t7.85e-09\t205000\t0.3\tmild-S-steel-N-grade\r\n"
        "Alu\t2.7e-09\t70000\t0.33\t\r\n"
        "\x8d\x7c\t1e+300\t-0\t0.5\r\n");
  // The section VELK comes twice with different AnaMode values, which gives the fuzzer a duplicate
  // section and key to start from.
  Write(root / "settings" / "setting.ini",
        "[Directory]\r\nModule=/usr/bin/\r\ndata=/home/u/.local/share/velk/data/\r\n"
        "[VELK]\r\nAnaMode=1\r\n[Node]\r\nR=255\r\nG=255\r\nB=0\r\nSize=5\r\n"
        "[Recent File List]\r\nFile1=/home/u/plate.velk\r\n[SelDlgPos]\r\nleft=10\r\n[VELK]\r\nAnaMode=2\r\n");
  return 0;
}
