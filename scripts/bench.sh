#!/usr/bin/env bash
# Builds the engine benchmarks in build/ (Release) and runs them: the sums
# per path and thread count, the hand-off to the thread pool, the angle
# reduction, the load of the term files and one whole run per path.
# Arguments go to the benchmark program, e.g.
#   scripts/bench.sh --benchmark_filter=BM_SUMS
#   taskset -c 0,1 scripts/bench.sh          # as on a machine of two cores
# The whole set takes about five minutes, most of it the two reference runs
# (about a minute each: the default set and the one without second-order terms).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target bench_engine >/dev/null
echo "cores usable: $(nproc), load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exec build/bench/engine/bench_engine "$@"
