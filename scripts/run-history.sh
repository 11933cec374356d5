#!/usr/bin/env bash
# Extends the forward history of a working directory (made by orbinit) until it
# reaches a given year, one orbfwd run of 10,100 years at a time.
#   usage: scripts/run-history.sh DIR YEARS [orbfwd options, e.g. --threads 1]
# The programs are taken from build/ of this tree unless ORBSEC_BIN names another folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ORBSEC_BIN:-$root/build}"
dir="$1"; years="$2"; shift 2
orbfwd="$bin/runs/orbfwd"
[ -x "$orbfwd" ] || orbfwd="$bin/orbfwd"
cd "$dir"
last() { tail -n 17 zearelem.txt | head -n 1 | tr -d ' \r'; }
while awk -v t="$(last)" -v y="$years" 'BEGIN { exit !(t < y) }'; do
  "$orbfwd" "$@" > /dev/null
done
echo "$dir: history to year $(last)"
