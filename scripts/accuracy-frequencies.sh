#!/usr/bin/env bash
# The secular frequencies of several histories and of the direct N-body run, as one CSV table.
#   usage: scripts/accuracy-frequencies.sh NBODY RUNDIR YEARS NAME ... > frequencies.csv
#   e.g.   scripts/accuracy-frequencies.sh nbody_fwd_2Myr.txt runs 2000000 osc2 osc1
# orbfreq analyses the N-body file (variant "nbody") and RUNDIR/NAME/zearelem.txt over 0 ... YEARS;
# the table holds one line per variant and mode: variant,mode,frequency,amplitude (″/yr, and the
# mode's amplitude in e or sin i). ORBSEC_BIN names the build folder (default: build/ of this tree);
# FREQ_JOBS the threads of each analysis (default 2). With FREQ_KEEP=DIR the whole output of each
# analysis is kept as DIR/NAME.csv (for scripts/earth-budget.py).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ORBSEC_BIN:-$root/build}"
orbfreq="$bin/tools/orbfreq"
[ -x "$orbfreq" ] || orbfreq="$bin/orbfreq"
nbody="$1"; dir="$2"; years="$3"; shift 3
analyse() {  # NAME orbfreq-input...: the mode lines of orbfreq --csv, prefixed with the variant
  local name="$1" keep="${FREQ_KEEP:-}"; shift
  "$orbfreq" --csv --jobs "${FREQ_JOBS:-2}" --to "$years" "$@" |
    if [ -n "$keep" ]; then tee "$keep/$name.csv"; else cat; fi |
    awk -F, -v v="$name" '$1 == "mode" { print v "," $2 "," $5 "," $6 }'
}
[ -z "${FREQ_KEEP:-}" ] || mkdir -p "$FREQ_KEEP"
echo "variant,mode,frequency,amplitude"
analyse nbody --nbody "$nbody"
for name in "$@"; do analyse "$name" "$dir/$name/zearelem.txt"; done
