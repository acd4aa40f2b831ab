#include "SolverMemoryReuse.h"

#include <SuiteSparse_config.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Blocks below this size come and go through malloc as they are.
constexpr size_t kLargeBlock = 256 * 1024;
// A thread keeps at most this many blocks.
constexpr size_t kKeptBlocks = 32;

// The blocks one thread keeps; released when the thread ends.
struct CKeptBlocks {
  std::vector<void*> blocks;
  ~CKeptBlocks() { Release(); }
  void Release() {
    for (void* p : blocks) std::free(p);
    blocks.clear();
  }
  // The smallest kept block of at least `size` bytes, taken out; null when
  // none fits (a block more than twice as large is not used up for it).
  void* Take(size_t size) {
    size_t best = blocks.size();
    for (size_t i = 0; i < blocks.size(); ++i) {
      const size_t usable = malloc_usable_size(blocks[i]);
      if (usable >= size && usable <= 2 * size &&
          (best == blocks.size() || usable < malloc_usable_size(blocks[best])))
        best = i;
    }
    if (best == blocks.size()) return nullptr;
    void* p = blocks[best];
    blocks.erase(blocks.begin() + static_cast<long>(best));
    return p;
  }
};

thread_local CKeptBlocks t_kept;

void* ReusedMalloc(size_t size) {
  if (size >= kLargeBlock)
    if (void* p = t_kept.Take(size)) return p;
  return std::malloc(size);
}

void* ReusedCalloc(size_t count, size_t size) {
  if (size != 0 && count > static_cast<size_t>(-1) / size) return nullptr;
  const size_t bytes = count * size;
  if (bytes >= kLargeBlock)
    if (void* p = t_kept.Take(bytes)) return std::memset(p, 0, bytes);
  return std::calloc(count, size);
}

// Shrinking keeps the block as it is, so that it can serve the next
// factorisation at full size.
void* ReusedRealloc(void* p, size_t size) {
  if (!p) return ReusedMalloc(size);
  if (size != 0 && size <= malloc_usable_size(p) && malloc_usable_size(p) >= kLargeBlock) return p;
  return std::realloc(p, size);
}

void ReusedFree(void* p) {
  if (!p) return;
  if (malloc_usable_size(p) >= kLargeBlock && t_kept.blocks.size() < kKeptBlocks) {
    t_kept.blocks.push_back(p);
    return;
  }
  std::free(p);
}

}  // namespace

CSolverMemoryReuse::CSolverMemoryReuse() {
  auto& c = SuiteSparse_config;
  // Only over the C library's own functions: the kept blocks are theirs.
  m_installed = c.malloc_func == &std::malloc && c.calloc_func == &std::calloc && c.realloc_func == &std::realloc &&
                c.free_func == &std::free;
  if (!m_installed) return;
  c.malloc_func = ReusedMalloc;
  c.calloc_func = ReusedCalloc;
  c.realloc_func = ReusedRealloc;
  c.free_func = ReusedFree;
}

CSolverMemoryReuse::~CSolverMemoryReuse() {
  if (!m_installed) return;
  auto& c = SuiteSparse_config;
  c.malloc_func = &std::malloc;
  c.calloc_func = &std::calloc;
  c.realloc_func = &std::realloc;
  c.free_func = &std::free;
  t_kept.Release();
}
