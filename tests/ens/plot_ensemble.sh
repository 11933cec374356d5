#!/usr/bin/env bash
# The ensemble's picture: scripts/plot-ensemble.py draws a small ensemble's
# report into a PNG file, and refuses a directory without one in one line.
#   tests/ens/plot_ensemble.sh SOURCE BUILD
set -euo pipefail
SOURCE=$1 BUILD=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
"$BUILD/tools/orbinit" --degree 2 ds >/dev/null
"$BUILD/runs/orbens" ens --from ds --members 3 --perturb e:mercury:1e-9 --lyapunov 2 --fast --step 1000 \
  --every 1000 --to 30000 >/dev/null
/usr/bin/python3 "$SOURCE/scripts/plot-ensemble.py" ens ens.png --title "three members"
[ "$(head -c 8 ens.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "no PNG file" >&2; exit 1; }
# Without shadows the picture leaves out the exponent's panel.
"$BUILD/runs/orbens" plain --from ds --members 2 --perturb e:mercury:1e-9 --fast --step 1000 --every 1000 \
  --to 20000 >/dev/null
/usr/bin/python3 "$SOURCE/scripts/plot-ensemble.py" plain plain.png
[ "$(head -c 8 plain.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "no PNG file without shadows" >&2; exit 1; }
if /usr/bin/python3 "$SOURCE/scripts/plot-ensemble.py" ds none.png 2>err; then echo "accepted a data set" >&2; exit 1; fi
grep -qx "plot-ensemble.py: ds/members.csv: cannot open the file for reading (No such file or directory)" err
