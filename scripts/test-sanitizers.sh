#!/usr/bin/env bash
# Builds tests under AddressSanitizer with UndefinedBehaviorSanitizer in
# build-asan/ and runs them there: by default the library's units, the readers
# under mutated files and the hostile cases of the runs. Then the thread pool
# and the solutions stepped on threads over one model under ThreadSanitizer in
# build-tsan/. Only those test programs and what they need are built (as CI
# does). Any finding fails the test that made it; exits non-zero when a test
# fails.
#   --all  every quick test under AddressSanitizer, and the identity tests
#          under ThreadSanitizer too (several times as long)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)
ALL=0
[[ ${1:-} == --all ]] && ALL=1

# The tests under folder DIR of a sanitizer build, those of unbuilt programs aside.
runin() {
  local DIR=$1
  shift
  ctest --test-dir "$DIR" --output-on-failure -j"$JOBS" -E '_NOT_BUILT$' "$@"
}

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DORBSEC_SANITIZE=address,undefined
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
if ((ALL)); then
  cmake --build build-asan -j"$JOBS"
  runin build-asan -LE '^slow$'
else
  cmake --build build-asan -j"$JOBS" --target test_shared test_fuzz test_hostile test_numerics test_fit
  for DIR in shared numerics fit; do runin build-asan/tests/$DIR; done
  runin build-asan/tests/runs -R '^Cases/HOSTILE\.'
fi

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Release -DORBSEC_SANITIZE=thread
export TSAN_OPTIONS=halt_on_error=1
THREADED='POOLRUN|POOLRUNDeathTest|TOPOOLSIZE|TOPOOLAUTO|SOLUTIONS'
if ((ALL)); then
  cmake --build build-tsan -j"$JOBS" --target test_shared test_runs
  runin build-tsan -R "^($THREADED|IDENTITY)\\."
else
  cmake --build build-tsan -j"$JOBS" --target test_shared
  runin build-tsan/tests/shared -R "^($THREADED)\\."
fi
