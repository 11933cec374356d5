#!/usr/bin/env bash
# Makes one data set per variant and runs each forward to a given year, several at a time.
#   usage: scripts/accuracy-runs.sh OUTDIR YEARS 'NAME:orbinit options' ...
#   e.g.   scripts/accuracy-runs.sh runs 2000000 'mean:--degree 6' 'osc:--osculating --degree 6'
# Each variant gets OUTDIR/NAME (made by orbinit with its options, kept if it exists) and its
# history is extended to YEARS by scripts/run-history.sh. PARALLEL (default 3) variants run at
# once, each with the orbfwd options of ORBSEC_RUN_OPTIONS (default "--threads 1").
# ORBSEC_BIN names the build folder of orbinit (default: build/ of this tree); ORBSEC_RUN_BIN that
# of orbfwd (default: ORBSEC_BIN), so that the runs can use another build of the same programs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ORBSEC_BIN:-$root/build}"
orbinit="$bin/tools/orbinit"
[ -x "$orbinit" ] || orbinit="$bin/orbinit"
runoptions="${ORBSEC_RUN_OPTIONS:---threads 1}"
out="$1"; years="$2"; shift 2
mkdir -p "$out"
run() {
  local name="${1%%:*}" options="${1#*:}"
  # shellcheck disable=SC2086
  [ -d "$out/$name" ] || "$orbinit" $options --jobs 1 "$out/$name" > "$out/$name.log"
  # shellcheck disable=SC2086
  ORBSEC_BIN="${ORBSEC_RUN_BIN:-$bin}" "$root/scripts/run-history.sh" "$out/$name" "$years" $runoptions \
    >> "$out/$name.log"
  tail -n 1 "$out/$name.log"
}
pids=()
for one in "$@"; do
  while [ "$(jobs -rp | wc -l)" -ge "${PARALLEL:-3}" ]; do sleep 5; done
  run "$one" & pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
