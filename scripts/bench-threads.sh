#!/usr/bin/env bash
# The default thread count against fixed ones while other work keeps BUSY
# cores busy: starts BUSY busy processes (ended at the exit), then times, in
# rounds, one whole `orbrun forward --to YEARS` of the default data set from
# J2000 at each --threads of the list and at the default, and prints the
# medians and the default against the best fixed count.
#   scripts/bench-threads.sh [--busy 7] [--cpus 0-14] [--years 100000] [--step 3000]
#                            [--threads "1 2 4 6 8 10 12 15"] [--rounds 3] [-- orbrun options]
# The runs use --fast unless the options after -- say --faithful (the default
# evaluation) or --reference. --cpus restricts the runs and the busy
# processes to those cores (taskset), to make a machine of that size. Give
# the load with the figures: the machine may be shared. BUILD names another
# build directory (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(realpath -m "${BUILD:-build}")
BUSY=7 CPUS="0-$(($(nproc) - 1))" YEARS=100000 STEP=3000 THREADS="1 2 4 6 8 10 12 15" ROUNDS=3
EXTRA=(--fast)
while (($#)); do
  case $1 in
    --busy) BUSY=$2; shift 2 ;;
    --cpus) CPUS=$2; shift 2 ;;
    --years) YEARS=$2; shift 2 ;;
    --step) STEP=$2; shift 2 ;;
    --threads) THREADS=$2; shift 2 ;;
    --rounds) ROUNDS=$2; shift 2 ;;
    --)
      shift
      EXTRA=()
      for A in "$@"; do [[ $A == --faithful ]] || EXTRA+=("$A"); done
      [[ " $* " == *" --faithful "* || " $* " == *" --reference "* || " $* " == *" --fast "* ]] || EXTRA+=(--fast)
      break ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "bench-threads.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
  esac
done
cmake -S . -B "$BIN" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BIN" -j"$(nproc)" --target orbinit orbrun >/dev/null
WORK=$(mktemp -d)
PIDS=()
cleanup() {
  for P in "${PIDS[@]}"; do kill "$P" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
"$BIN/tools/orbinit" "$WORK/start" >/dev/null
for ((K = 0; K < BUSY; ++K)); do
  taskset -c "$CPUS" bash -c 'while :; do :; done' &
  PIDS+=($!)
done
sleep 1
echo "cores $CPUS, $BUSY busy processes, load average $(cut -d' ' -f1-3 /proc/loadavg)"

# Seconds of one whole orbrun from J2000 with the given --threads option (none for the default).
run() {
  rm -rf "$WORK/run" && cp -r "$WORK/start" "$WORK/run"
  local T0 T1
  T0=$(date +%s.%N)
  taskset -c "$CPUS" "$BIN/runs/orbrun" forward --to "$YEARS" --step "$STEP" "$@" "${EXTRA[@]}" -C "$WORK/run" >/dev/null
  T1=$(date +%s.%N)
  echo "$T1 - $T0" | bc -l
}
: >"$WORK/times"
for ((R = 1; R <= ROUNDS; ++R)); do
  LINE="default $(run)"
  for T in $THREADS; do LINE="$LINE $T $(run --threads "$T")"; done
  echo "$LINE" >>"$WORK/times"
  echo "round $R: $LINE (load $(cut -d' ' -f1 /proc/loadavg))"
done
/usr/bin/python3 - "$WORK/times" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
times = {}
for r in rows:
    for k in range(0, len(r), 2):
        times.setdefault(r[k], []).append(float(r[k + 1]))
med = {k: statistics.median(v) for k, v in times.items()}
best = min((v, k) for k, v in med.items() if k != "default")
print("medians: " + ", ".join(f"{k} {v:.2f} s" for k, v in med.items()))
print(f"best fixed: --threads {best[1]} {best[0]:.2f} s; default {med['default']:.2f} s, "
      f"{100 * (med['default'] / best[0] - 1):+.0f} % against it")
PY
