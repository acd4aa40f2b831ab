/*
 * Both functions return the calling thread's own record by reference.
 */
#include "SolveStats.h"

namespace {
thread_local CSolveStats t_stats;
}

CSolveStats& MutableSolveStats() { return t_stats; }
const CSolveStats& LastSolveStats() { return t_stats; }
