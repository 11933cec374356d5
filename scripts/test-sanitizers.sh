#!/usr/bin/env bash
# Builds the tests under AddressSanitizer with UndefinedBehaviorSanitizer in
# build-asan/ and runs the quick ones there; then the thread pool and the
# identity tests under ThreadSanitizer in build-tsan/. Any finding fails the
# test that made it. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DORBSEC_SANITIZE=address,undefined
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS" -LE slow

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Release -DORBSEC_SANITIZE=thread
cmake --build build-tsan -j"$JOBS" --target test_shared test_runs
TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir build-tsan --output-on-failure -j"$JOBS" -R '^(POOLRUN|TOPOOLSIZE|IDENTITY)\.'
