#!/usr/bin/env bash
# Times orbens on the default data set (degree 8) in a temporary folder:
#   1. 64 members over 1 Myr on all usable cores, in batches (--batch) and,
#      with --extended, in extended precision (--fast) as well;
#   2. the scaling over MPI ranks on this machine: 32 members over 1 Myr in
#      batches, one thread per rank, on 1, 2 and 4 ranks.
# Both with the 1,000-year step and a record every 100,000 years. Prints the
# wall-clock seconds of each with the machine's cores and load.
#   scripts/bench-ensemble.sh [--extended]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target orbens orbinit >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
if [ "$(id -u)" = 0 ]; then export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1; fi
"$ROOT/build/tools/orbinit" --jobs "$(nproc)" ds >/dev/null
SPAN=(--perturb e:mercury:1e-10 --step 1000 --every 100000 --to 1000000)
N=0
# Wall-clock seconds of a command, its output dropped.
timed() {
  local T0 T1
  T0=$(date +%s.%N)
  "$@" >/dev/null
  T1=$(date +%s.%N)
  awk -v A="$T0" -v B="$T1" 'BEGIN { printf "%.1f", B - A }'
}
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), cores usable: $(nproc)"
echo "64 members, 1 Myr, all cores:"
echo "  --batch: $(timed "$ROOT/build/runs/orbens" b64 --from ds --members 64 --batch "${SPAN[@]}") s (load before: $(load))"
if [ "${1:-}" = --extended ]; then
  echo "  --fast:  $(timed "$ROOT/build/runs/orbens" f64 --from ds --members 64 --fast "${SPAN[@]}") s (load before: $(load))"
fi
echo "32 members, 1 Myr, --batch, one thread per rank:"
for P in 1 2 4; do
  N=$((N + 1))
  echo "  $P rank(s): $(timed mpirun --oversubscribe -n "$P" "$ROOT/build/runs/orbens" "m$N" --from ds --members 32 \
    --batch --threads 1 "${SPAN[@]}") s (load before: $(load))"
done
