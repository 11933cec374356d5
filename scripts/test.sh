#!/usr/bin/env bash
# Builds the project in build/ and runs every test, then the library's tests under
# the sanitizers (scripts/test-sanitizers.sh); exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/test-sanitizers.sh
