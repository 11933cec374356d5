#!/usr/bin/env bash
# How far the restructured evaluation (--fast) drifts from the default one
# over many runs: makes the default data set (orbinit), runs orbfwd N times
# (default 100: a million years) with each, and prints the largest
# difference of e and of s over all records and planets.
#   scripts/fastdiff.sh [N]
# Takes N times the length of one default run and one fast run. BUILD names
# another build directory (default build); ORBINIT_OPTIONS are given to
# orbinit (e.g. ORBINIT_OPTIONS=--first-order for the set without the
# second-order terms).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(realpath -m "${BUILD:-build}")
RUNS=${1:-100}
cmake -S . -B "$BIN" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BIN" -j"$(nproc)" --target orbinit orbfwd >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# shellcheck disable=SC2086
"$BIN/tools/orbinit" ${ORBINIT_OPTIONS:-} "$WORK/default" >/dev/null
cp -r "$WORK/default" "$WORK/fast"
for ((K = 1; K <= RUNS; ++K)); do
  (cd "$WORK/default" && "$BIN/runs/orbfwd" >/dev/null)
  (cd "$WORK/fast" && "$BIN/runs/orbfwd" --fast >/dev/null)
done
/usr/bin/python3 - "$WORK/default/zearelem.txt" "$WORK/fast/zearelem.txt" <<'PY'
import sys
from decimal import Decimal

def records(path):
    lines = open(path, newline="").read().split("\r\n")[:-1]
    for k in range(0, len(lines), 17):
        yield Decimal(lines[k]), [lines[k + 2 * n + 1].split() for n in range(8)]

worst = {"e": (Decimal(0), 0, 0), "s": (Decimal(0), 0, 0)}
count = 0
for (t, a), (u, b) in zip(records(sys.argv[1]), records(sys.argv[2])):
    assert t == u, "records out of step"
    count += 1
    for n in range(8):
        for name, col in (("e", 1), ("s", 2)):
            d = abs(Decimal(a[n][col]) - Decimal(b[n][col]))
            if d > worst[name][0]:
                worst[name] = (d, t, n + 1)
print(f"{count} records, the last at year {t}")
for name in ("e", "s"):
    d, t, n = worst[name]
    print(f"largest difference of {name}: {float(d):.3e} (planet {n}, year {t})")
PY
