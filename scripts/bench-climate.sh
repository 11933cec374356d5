#!/usr/bin/env bash
# Builds the climate benchmark in build/ (Release) and runs it: orbclim's table
# over 1 Myr of 100-year records and 50 Myr of 1,000- and 100-year records, with
# no insolation, the 65N June insolation, and that with the caloric half-years,
# the energy above a threshold and the annual mean. Making the histories of 50
# Myr takes a minute and 700 MB of temporary files. Arguments go to the
# benchmark program, e.g.
#   scripts/bench-climate.sh --benchmark_filter='BM_CLIMATETABLE/span:1000000/'
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target bench_clim >/dev/null
echo "cores usable: $(nproc), load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exec build/bench/clim/bench_clim "$@"
