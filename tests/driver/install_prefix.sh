#!/usr/bin/env bash
# Installs the build given as $1 into a fresh prefix: every program the build
# makes lands in PREFIX/bin and nothing else is installed; then the installed
# programs alone make a small data set and extend it by one run.
set -euo pipefail
BUILD=$1
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
fail() { echo "install_prefix: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" > /dev/null
for P in orbfwd orbrev orbfit orbrun orbplot orbinit orbterms orbcheb; do
  [ -x "$PREFIX/bin/$P" ] || fail "$P is not in bin"
done
# Every program the build makes in a folder of its own (tests and benchmarks aside).
find "$BUILD" -mindepth 2 -maxdepth 2 -type f -perm -u+x | grep -v -E "^$BUILD/(tests|bench|CMakeFiles)/" |
  while read -r F; do
    [ -x "$PREFIX/bin/$(basename "$F")" ] || fail "the program $(basename "$F") is built but not installed"
  done
[ "$(ls -A "$PREFIX")" = bin ] || fail "more than bin installed: $(ls -A "$PREFIX")"

cd "$PREFIX"
OUT=$(PATH="$PREFIX/bin" orbinit --degree 2 data)
[ "$OUT" = "data: Simon et al. 1994 mean elements at J2000, term files of degree 2 with relativity" ] || fail "orbinit said: $OUT"
OUT=$(PATH="$PREFIX/bin" orbrun forward --to 100 -C data)
case "$OUT" in
  *"zearelem.txt ends at year 10100 (target 100): 1 run, 10100 years in "*) ;;
  *) fail "orbrun said: $OUT" ;;
esac
[ "$(grep -c $'^     10100.00000\r$' data/zearelem.txt)" = 1 ] || fail "no record at year 10100"
