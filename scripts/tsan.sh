#!/bin/sh
# Builds the work that runs on several threads under ThreadSanitizer
# (build-tsan/, only the programs it needs) and runs it: the window's long
# work and its cancel, the calculation's cancel and its phases, the acoustic
# sweep and its runner, and the progress bars' hand-over between threads.
# Any report fails the run.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELK_TSAN=ON -DVELK_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan --target core_tests model_tests acoustic_tests LongWorkWindowTest \
  ${VELK_TSAN_JOBS:+-j "$VELK_TSAN_JOBS"}
# halt_on_error: the first race ends the program with a non-zero status.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/tests/tsan.supp"
build-tsan/tests/core_tests --gtest_filter='ProgressHost.*:DenseSolve.ProgressPositions'
build-tsan/tests/model_tests --gtest_filter='CalculationCancel.*'
build-tsan/tests/acoustic_tests --gtest_filter='SweepRunner.*:FrequencySweep.*:SweepBounds.*'
xvfb-run -a -s "-screen 0 1280x1024x24" build-tsan/tests/LongWorkWindowTest
echo "ThreadSanitizer: no reports"
