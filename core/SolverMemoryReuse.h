#pragma once

// While an object of this class lives, the large work blocks that the
// sparse solvers (SuiteSparse) free are kept by the thread that freed them
// and handed to its next factorisation, instead of going back to the system
// and being faulted in page by page again. Many factorisations of one size
// on each thread, as in a frequency sweep, then save most of their page
// faults (about a tenth of a factorisation's time).
//
// Every block is a block of the C library's malloc, so blocks allocated
// before or after the reuse and freed during it (or the other way round)
// are handled correctly; when the solvers were given other allocation
// functions, nothing is changed. The solvers' allocation functions are
// process-wide: no other thread may start or finish a sparse solve while the
// object is made or destroyed. Threads that solve under it release what they
// keep when they end; the creating thread releases its blocks when the
// object is destroyed. Objects do not nest.
class CSolverMemoryReuse {
 public:
  CSolverMemoryReuse();
  ~CSolverMemoryReuse();
  CSolverMemoryReuse(const CSolverMemoryReuse&) = delete;
  CSolverMemoryReuse& operator=(const CSolverMemoryReuse&) = delete;

 private:
  bool m_installed = false;  // false when the solvers had other functions than the C library's
};
