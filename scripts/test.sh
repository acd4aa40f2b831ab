#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite: once in a
# normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Window tests run under a virtual X server. Then the threaded work runs
# under ThreadSanitizer, and every fuzz target of the file readers briefly
# (build-fuzz/, clang).
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)
scripts/build.sh build -DVELK_BUILD_TESTS=ON
scripts/build.sh build-sanitize -DVELK_SANITIZE=ON -DVELK_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The window tests load Mesa, fontconfig and X11, which keep what they
# allocate until the process ends.
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
# Among them a short random session in the window (60 steps, set by
# VELK_SOAK_STEPS); scripts/long-tests.sh runs the long one and the fuzz
# targets for longer.
for dir in build build-sanitize; do
  echo "== tests in $dir"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
# The threaded work under ThreadSanitizer (build-tsan/, the few programs it
# needs).
scripts/tsan.sh
# Every file reader's fuzz target, a few seconds each (scripts/fuzz.sh runs
# them for as long as asked).
scripts/fuzz.sh all "${VELK_FUZZ_SECONDS:-5}"
