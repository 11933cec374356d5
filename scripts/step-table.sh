#!/usr/bin/env bash
# The integrator's step against the 100-year step: makes the default data
# set (orbinit), runs it forward over SPAN years (default 1,000,000) with
# the 100-year step and with each longer step, as orbrun does, and prints a
# table: the mean sweeps of a step, the evaluations of the right-hand side
# per run, how many fewer than with the 100-year step, and the largest
# differences of e, s, the longitude of perihelion and the node from the
# 100-year history (and of e from the 200-year one, which agrees with the
# 500-year one to a few 1e-17 and stands for the converged solution).
#   scripts/step-table.sh [--span YEARS] [--steps "200 500 1000 ..."] [--faithful] [--threads N]
# With --fast (the default; --faithful for the default evaluation) the
# 100-year run of a million years takes a minute or two, each longer step
# a quarter of that. BUILD names another build directory (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(realpath -m "${BUILD:-build}")
SPAN=1000000
STEPS="200 500 1000 2000 3000 4000 5000"
EVAL=--fast
THREADS=()
while (($#)); do
  case $1 in
    --span) SPAN=$2; shift 2 ;;
    --steps) STEPS=$2; shift 2 ;;
    --faithful) EVAL=; shift ;;
    --threads) THREADS=(--threads "$2"); shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "step-table.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
  esac
done
cmake -S . -B "$BIN" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BIN" -j"$(nproc)" --target orbinit steptable >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BIN/tools/orbinit" "$WORK/start" >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), span $SPAN years, evaluation ${EVAL:-default}"
declare -A COST
for S in 100 $STEPS; do
  cp -r "$WORK/start" "$WORK/$S"
  # shellcheck disable=SC2086
  COST[$S]=$(cd "$WORK/$S" && "$BIN/bench/engine/steptable" "$SPAN" "$S" $EVAL "${THREADS[@]}" | tail -1)
done
printf '| step | sweeps per step | evaluations per run | fewer than 100 yr | max Δe | max Δs | max Δϖ (rad) | max ΔΩ (rad) | max Δe from 200 yr |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
EVALS100=$(sed -E 's/.* ([0-9.]+) per run.*/\1/' <<<"${COST[100]}")
for S in 100 $STEPS; do
  SWEEPS=$(sed -E 's/.* ([0-9.]+) sweeps per step.*/\1/' <<<"${COST[$S]}")
  EVALS=$(sed -E 's/.* ([0-9.]+) per run.*/\1/' <<<"${COST[$S]}")
  read -r DE DS DW DN <<<"$(/usr/bin/python3 scripts/compare-histories.py "$WORK/100/zearelem.txt" "$WORK/$S/zearelem.txt" |
    awk '/max d(e|s|varpi|Omega) / {printf "%s ", $3}')"
  if [[ -d $WORK/200 ]]; then
    DE2=$(/usr/bin/python3 scripts/compare-histories.py "$WORK/200/zearelem.txt" "$WORK/$S/zearelem.txt" | awk '/max de / {print $3}')
  else
    DE2=—
  fi
  printf '| %s | %s | %.0f | %.1f× | %s | %s | %s | %s | %s |\n' "$S" "$SWEEPS" "$EVALS" \
    "$(echo "$EVALS100 / $EVALS" | bc -l)" "$DE" "$DS" "$DW" "$DN" "$DE2"
done
