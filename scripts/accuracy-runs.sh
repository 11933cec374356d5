#!/usr/bin/env bash
# Makes one data set per variant and runs each forward to a given year, several at a time.
#   usage: scripts/accuracy-runs.sh OUTDIR YEARS 'NAME:orbinit options' ...
#   e.g.   scripts/accuracy-runs.sh runs 2000000 'mean:--degree 6' 'osc:--osculating --degree 6'
# Each variant gets OUTDIR/NAME (made by orbinit with its options, kept if it exists) and its
# history is extended to YEARS by scripts/run-history.sh, one thread per run. PARALLEL (default 3)
# variants run at once; ORBSEC_BIN names the folder of the programs (default: build/ of this tree).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ORBSEC_BIN:-$root/build}"
orbinit="$bin/tools/orbinit"
[ -x "$orbinit" ] || orbinit="$bin/orbinit"
out="$1"; years="$2"; shift 2
mkdir -p "$out"
run() {
  local name="${1%%:*}" options="${1#*:}"
  # shellcheck disable=SC2086
  [ -d "$out/$name" ] || "$orbinit" $options --jobs 1 "$out/$name" > "$out/$name.log"
  "$root/scripts/run-history.sh" "$out/$name" "$years" --threads 1 >> "$out/$name.log"
  tail -n 1 "$out/$name.log"
}
pids=()
for spec in "$@"; do
  while [ "$(jobs -rp | wc -l)" -ge "${PARALLEL:-3}" ]; do sleep 5; done
  run "$spec" & pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
