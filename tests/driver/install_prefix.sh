#!/usr/bin/env bash
# Installs the build given as $1 into a fresh prefix: every program the build
# makes lands in PREFIX/bin with its manual page, the plotting script as the
# command orbplot-history, the documents in share/doc; then the installed
# programs alone, run from another directory, make a small data set and
# extend it by one run.
set -euo pipefail
BUILD=$1
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
fail() { echo "install_prefix: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" > /dev/null
for P in orbfwd orbrev orbfit orbrun orbplot orbinit orbterms orbcheb orbtable orbfreq orbplot-history; do
  [ -x "$PREFIX/bin/$P" ] || fail "$P is not in bin"
  [ -s "$PREFIX/share/man/man1/$P.1" ] || fail "$P has no manual page"
done
# Every program the build makes in a folder of its own (tests and benchmarks aside).
find "$BUILD" -mindepth 2 -maxdepth 2 -type f -perm -u+x | grep -v -E "^$BUILD/(tests|bench|CMakeFiles|man)/" |
  while read -r F; do
    [ -x "$PREFIX/bin/$(basename "$F")" ] || fail "the program $(basename "$F") is built but not installed"
  done
[ "$(ls -A "$PREFIX" | tr '\n' ' ')" = "bin share " ] || fail "more than bin and share installed: $(ls -A "$PREFIX")"
[ -s "$PREFIX/share/doc/orbsec/README.md" ] && [ -s "$PREFIX/share/doc/orbsec/tables.md" ] ||
  fail "the documents are not in share/doc/orbsec"
grep -q '^\.SH OPTIONS' "$PREFIX/share/man/man1/orbtable.1" || fail "orbtable's page has no OPTIONS section"

cd "$PREFIX"
OUT=$(PATH="$PREFIX/bin" orbinit --degree 2 data)
[ "$OUT" = "data: Simon et al. 1994 mean elements at J2000, term files of degree 2 with relativity" ] || fail "orbinit said: $OUT"
OUT=$(PATH="$PREFIX/bin" orbrun forward --to 100 -C data)
case "$OUT" in
  *"zearelem.txt ends at year 10100 (target 100): 1 run, 10100 years in "*) ;;
  *) fail "orbrun said: $OUT" ;;
esac
[ "$(grep -c $'^     10100.00000\r$' data/zearelem.txt)" = 1 ] || fail "no record at year 10100"
# The plotting command from the prefix, on a table of the installed orbtable.
PATH="$PREFIX/bin:/usr/bin:/bin" orbtable -C data --planets earth --output data/h.csv
mkdir data/pictures
PATH="$PREFIX/bin:/usr/bin:/bin" orbplot-history data/h.csv data/pictures > /dev/null
[ -s data/pictures/earth-e-i-esinvarpi.png ] || fail "orbplot-history drew no picture"

