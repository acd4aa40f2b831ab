// Memory of the model, its calculation, its project file and its results,
// per node and per element, on the flow benchmark's square mesh.
//   velk-bench-memory NODES [FOLDER]
// Counts every C++ allocation of the process (operator new and delete are
// replaced here): the bytes in use after each step and the most in use during
// it, over what was in use before. The project file is written to FOLDER
// (default /tmp) and removed again. Each step also says how long it took.
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "AllModes.h"
#include "AnalysisFlow.h"
#include "AppState.h"
#include "BenchSupport.h"
#include "Document.h"
#include "MeshGenerator.h"

namespace {

std::atomic<long long> g_inUse{0}, g_peak{0}, g_allocations{0};

void* Allocate(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const long long now = g_inUse += static_cast<long long>(malloc_usable_size(p));
  ++g_allocations;
  long long peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void Release(void* p) {
  if (!p) return;
  g_inUse -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

// One step: what it left in use and the most it had in use, over the
// start, and how long it took.
class CStep {
 public:
  CStep() : m_start(g_inUse.load()), m_allocations(g_allocations.load()) { g_peak = m_start; }
  void Print(const char* label, long long count, const char* per) const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_time).count();
    const double kept = static_cast<double>(g_inUse.load() - m_start);
    const double peak = static_cast<double>(g_peak.load() - m_start);
    const double allocations = static_cast<double>(g_allocations.load() - m_allocations);
    std::printf("  %-20s %7.2f s, kept %8.1f MB (%6.1f B/%s, %4.2f allocations/%s), peak %8.1f MB (%6.1f B/%s)\n",
                label, seconds, kept / 1e6, kept / count, per, allocations / count, per, peak / 1e6, peak / count,
                per);
  }

 private:
  long long m_start, m_allocations;
  std::chrono::steady_clock::time_point m_time = std::chrono::steady_clock::now();
};

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : "/tmp";
  const std::string project = (folder / "velk-bench-memory.velk").string();
  const int side = GridSide(wanted);
  RegisterAllModes();
  g_analysisMode = 3;

  const CImportedMesh mesh = RectangleMesh(side, side, 1.0, 1.0);
  const long long nodes = static_cast<long long>(mesh.nodes.size());
  const long long elements = static_cast<long long>(mesh.elements.size());
  std::printf("memory: %lld nodes, %lld elements; sizeof CNode %zu, CElement %zu, CMatrix %zu\n", nodes, elements,
              sizeof(CNode), sizeof(CElement), sizeof(CMatrix));
  {
    CVELKDoc doc;
    CAnalysisFlow& flow = dynamic_cast<CAnalysisFlow&>(*doc.Analysis());
    {
      CStep step;
      flow.CreateNodes(mesh.nodes);
      step.Print("nodes", nodes, "node");
    }
    flow.CreateOutline(mesh.outline);
    {
      CStep step;
      flow.CreateElements(mesh.elements);
      step.Print("elements", elements, "element");
    }
    AddFlowBenchConditions(flow);
    {
      CStep step;
      flow.Calculate();
      step.Print("calculation", nodes, "node");
    }
    if (flow.m_calculated != 1) return 1;
    {
      CStep step;
      if (!doc.SaveProject(project)) return 1;
      step.Print("saving the project", nodes, "node");
    }
  }
  std::printf("  project file %.1f MB (%.1f B/node)\n", std::filesystem::file_size(project) / 1e6,
              static_cast<double>(std::filesystem::file_size(project)) / nodes);
  {
    CVELKDoc doc;
    {
      CStep step;
      if (!doc.OpenProject(project)) return 1;
      step.Print("opening the project", nodes, "node");
    }
    {
      CStep step;
      doc.Analysis()->PrepareResult(2);
      step.Print("element results", elements, "element");
    }
  }
  std::filesystem::remove(project);
  std::printf("  peak resident memory %.0f MB\n", PeakMemoryMB());
  return 0;
}
