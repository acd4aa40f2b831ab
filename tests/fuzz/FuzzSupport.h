#pragma once
#include <cstdio>
#include <cstdlib>

class CAnalysis;

// Once per fuzzing process: the "C" locale, every mode registered, a silent
// user interface, and a settings folder of its own.
void InitialiseFuzzing();

// The model checks that a calculation starts with and the boundary index of
// every outline line: what a model read from a file meets first.
void ExerciseModel(CAnalysis& analysis);

// A property that must hold for every input: stop with a report otherwise.
#define FUZZ_REQUIRE(condition)                                           \
  do {                                                                    \
    if (!(condition)) {                                                   \
      std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                       \
    }                                                                     \
  } while (0)
