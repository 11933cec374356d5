#!/usr/bin/env bash
# Our long-step runs against the direct N-body integration of the same
# planets (REBOUND's WHFast, the reference of ../shared/nbody), in turn on
# the same cores: each round times WHFast over NBODY years on one core, then
# `orbrun forward --to YEARS --fast --step STEP` of the default data set
# from J2000 on that core and on the THREADS cores that follow it, and
# prints the medians, the speed per year of each and the ratios.
#   scripts/bench-nbody.sh [--years 1000000] [--step 3000] [--nbody 10100] [--rounds 3]
#                          [--core 2] [--threads 4] [--whfast PATH] [-- orbrun options]
# WHFast's cost grows in proportion to the years it integrates, so a short
# N-body run (10,100 years, about a second) gives its speed per year. Give
# the load with the figures: the machine may be shared. BUILD names another
# build directory (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(realpath -m "${BUILD:-build}")
YEARS=1000000 STEP=3000 NBODY=10100 ROUNDS=3 CORE=2 THREADS=4 WHFAST=
EXTRA=()
while (($#)); do
  case $1 in
    --years) YEARS=$2; shift 2 ;;
    --step) STEP=$2; shift 2 ;;
    --nbody) NBODY=$2; shift 2 ;;
    --rounds) ROUNDS=$2; shift 2 ;;
    --core) CORE=$2; shift 2 ;;
    --threads) THREADS=$2; shift 2 ;;
    --whfast) WHFAST=$2; shift 2 ;;
    --) shift; EXTRA=("$@"); break ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "bench-nbody.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
  esac
done
if [[ -z $WHFAST ]]; then
  for D in .. ../..; do [[ -x $D/shared/nbody/bin/whfast_run ]] && WHFAST=$D/shared/nbody/bin/whfast_run && break; done
fi
[[ -n $WHFAST && -x $WHFAST ]] || { echo "bench-nbody.sh: no whfast_run; give --whfast PATH" >&2; exit 2; }
cmake -S . -B "$BIN" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BIN" -j"$(nproc)" --target orbinit orbrun >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BIN/tools/orbinit" "$WORK/start" >/dev/null
MANY="$CORE-$((CORE + THREADS - 1))"

# Seconds of one whole orbrun from J2000 on the cores given.
ours() {
  rm -rf "$WORK/run" && cp -r "$WORK/start" "$WORK/run"
  local T0 T1
  T0=$(date +%s.%N)
  taskset -c "$1" "$BIN/runs/orbrun" forward --to "$YEARS" --fast --step "$STEP" --threads "$2" -C "$WORK/run" \
    "${EXTRA[@]}" >/dev/null
  T1=$(date +%s.%N)
  echo "$T1 - $T0" | bc -l
}
REACHED=0
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg); cores $(nproc)"
: >"$WORK/times"
for ((R = 1; R <= ROUNDS; ++R)); do
  N=$(taskset -c "$CORE" "$WHFAST" "$NBODY" | sed -E 's/.*: ([0-9.]+) s wall.*/\1/')
  ONE=$(ours "$CORE" 1)
  MORE=$(ours "$MANY" "$THREADS")
  echo "$N $ONE $MORE" >>"$WORK/times"
  printf 'round %d: WHFast %s s for %s yr; ours %.3f s on core %s, %.3f s on cores %s (load %s)\n' "$R" "$N" "$NBODY" \
    "$ONE" "$CORE" "$MORE" "$MANY" "$(cut -d' ' -f1 /proc/loadavg)"
done
REACHED=$(awk 'NR % 17 == 1 {t = $1} END {print t}' "$WORK/run/zearelem.txt")
/usr/bin/python3 - "$WORK/times" "$NBODY" "$REACHED" "$THREADS" "$STEP" <<'PY'
import statistics, sys
rows = [list(map(float, l.split())) for l in open(sys.argv[1])]
nbody, reached, threads, step = float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
n, one, more = (statistics.median(c) for c in zip(*rows))
print(f"medians of {len(rows)} rounds: WHFast {n:.3f} s for {nbody:.0f} yr = {nbody / n:,.0f} yr/s; "
      f"orbrun --fast --step {step} to year {reached:.0f}: {one:.2f} s on one core = {reached / one:,.0f} yr/s, "
      f"{more:.2f} s on {threads} = {reached / more:,.0f} yr/s")
print(f"ours against WHFast per year: {(reached / one) / (nbody / n):.1f}x on one core, "
      f"{(reached / more) / (nbody / n):.1f}x on {threads} cores; {threads} cores against one: {one / more:.2f}x")
PY
