#!/bin/sh
# The long runs that the test command keeps short:
#
#   scripts/long-tests.sh [SECONDS]   all three parts below, fuzzing each
#                                     target SECONDS (default 600)
#   scripts/long-tests.sh fuzz SECONDS   every fuzz target for that long
#   scripts/long-tests.sh soak [STEPS]   the random window session, STEPS
#                                        steps (default 10000), in the
#                                        sanitizer build
#   scripts/long-tests.sh tsan           the ThreadSanitizer build and its tests
#
# A soak run prints its seed; VELK_SOAK_SEED=N replays it.
set -e
cd "$(dirname "$0")/.."
part=${1:-all}
case $part in
  fuzz | soak | tsan | all) if [ $# -gt 0 ]; then shift; fi ;;
  *[!0-9]*) echo "usage: scripts/long-tests.sh [fuzz SECONDS | soak [STEPS] | tsan | SECONDS]" >&2; exit 2 ;;
  *) part=all ;;
esac

fuzz() {
  scripts/fuzz.sh all "${1:-600}"
}

soak() {
  scripts/build.sh build-sanitize -DVELK_SANITIZE=ON -DVELK_BUILD_BENCH=OFF
  # Leaks are looked for when the program ends; the libraries below the
  # window keep their caches until then (tests/lsan.supp).
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0" VELK_SOAK_STEPS="${1:-10000}" \
    xvfb-run -a -s "-screen 0 1280x1024x24" build-sanitize/tests/SoakWindowTest
}

case $part in
  fuzz) fuzz "$@" ;;
  soak) soak "$@" ;;
  tsan) scripts/tsan.sh ;;
  all)
    soak
    scripts/tsan.sh
    fuzz "$@"
    ;;
esac
