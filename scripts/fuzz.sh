#!/bin/sh
# Fuzzes the file readers with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang 14, build folder build-fuzz/).
#
#   scripts/fuzz.sh list               the targets
#   scripts/fuzz.sh TARGET SECONDS     one target for that long
#   scripts/fuzz.sh all SECONDS        every target in turn, each that long
#
# Each target starts from its seeds in tests/fuzz/corpus/TARGET and keeps
# what it finds in build-fuzz/corpus/TARGET; a crash is written to
# build-fuzz/crashes/ and ends the run with a non-zero status. Extra
# libFuzzer options may follow (for example -jobs=4 -workers=4).
set -e
cd "$(dirname "$0")/.."
targets="project_structure project_acoustic project_heat project_flow mesh_import model_text material_library settings
  gmsh_mesh gmsh_helper"
if [ "$1" = list ] || [ $# -lt 2 ]; then
  [ "$1" = list ] || echo "usage: scripts/fuzz.sh TARGET|all SECONDS [libFuzzer options]" >&2
  echo "$targets"
  [ "$1" = list ]
  exit
fi
target=$1
seconds=$2
shift 2
if [ "${VELK_FUZZ_NO_BUILD:-0}" != 1 ]; then
  CC=clang-14 CXX=clang++-14 scripts/build.sh build-fuzz -DVELK_FUZZ=ON -DVELK_BUILD_APP=OFF \
    -DVELK_BUILD_TESTS=OFF -DVELK_BUILD_BENCH=OFF
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
[ "$target" = all ] && list=$targets || list=$target
passed=0
failed=0
for t in $list; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus" build-fuzz/crashes
  echo "== fuzz_$t for $seconds s"
  # The limits keep one input from taking the whole machine: 2 GB of memory
  # and 10 s of time (the readers refuse what would need more).
  if build-fuzz/tests/fuzz/fuzz_$t "$corpus" "tests/fuzz/corpus/$t" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/crashes/"$t"- "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fuzz_$t failed: see build-fuzz/crashes/$t-*"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
