#!/usr/bin/env bash
# The demo end to end in a temporary directory, in its short form: a data set
# of degree 2 and one run each way. Checks what it leaves and prints, and that
# a second run continues instead of starting over.
# usage: demo_short.sh BUILDDIR
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "demo_short: $*" >&2; exit 1; }

"$ROOT/scripts/demo.sh" --no-build --build "$BUILD" --dir "$T/demo" --degree 2 --span 10000 > "$T/first.txt" 2>&1 ||
  { cat "$T/first.txt"; fail "the demo failed"; }
D=$T/demo
for F in zearelem.txt xearelem.txt yearnons.txt yearcheb.txt history.csv history-invariable.csv series.csv \
  climate.csv; do
  [ -s "$D/$F" ] || fail "no $F"
done
# One run each way: epochs -10100 .. 10100, the shared epoch once; the series every 25 years over one run.
[ "$(wc -l < "$D/history.csv")" = $((1 + 203)) ] || fail "history.csv has $(wc -l < "$D/history.csv") lines"
[ "$(wc -l < "$D/series.csv")" = $((1 + 405)) ] || fail "series.csv has $(wc -l < "$D/series.csv") lines"
head -n 1 "$D/history.csv" | grep -q '^time (yr from J2000),Mercury a (AU),Mercury e,Mercury i (deg),' ||
  fail "history.csv has another header"
head -n 1 "$D/history-invariable.csv" |
  grep -q '^time (yr from J2000),Mercury a (AU),Mercury e,Mercury i invariable (deg),' ||
  fail "history-invariable.csv has another header"
# One picture per planet, the Earth's once, with its e sin(varpi).
for N in 1-mercury 2-venus 4-mars 5-jupiter 6-saturn 7-uranus 8-neptune; do
  P=$D/pictures/e-i-$N.png
  [ "$(head -c 8 "$P" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$P is not a PNG"
done
[ -s "$D/pictures/earth-e-i-esinvarpi.png" ] || fail "no picture of the Earth's e sin(varpi)"
[ ! -e "$D/pictures/e-i-3-earth.png" ] || fail "the Earth's e and i drawn twice"
# The climate table every 1,000 years over -10,000 .. 10,000, and its picture.
[ "$(wc -l < "$D/climate.csv")" = $((1 + 21)) ] || fail "climate.csv has $(wc -l < "$D/climate.csv") lines"
head -n 1 "$D/climate.csv" | grep -q '^time (yr from J2000),obliquity (deg),' || fail "climate.csv has another header"
[ "$(head -c 8 "$D/pictures/climate.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "no picture of the climate forcing"
ls "$D/pictures" | grep -qv '\.png$' && fail "a picture left half-written"
# It ends with the summary: a line of epochs, a header and eight planets.
tail -n 10 "$T/first.txt" | head -n 1 | grep -qx '203 epochs from -10100 to 10100 years from J2000; i in degrees from the J2000 ecliptic' ||
  { tail -n 12 "$T/first.txt"; fail "the summary does not close the output"; }
tail -n 8 "$T/first.txt" | awk '{print $1}' | tr '\n' ' ' | grep -qx 'Mercury Venus Earth Mars Jupiter Saturn Uranus Neptune ' ||
  fail "the summary does not list the eight planets"
grep -q "Everything is in $D" "$T/first.txt" || fail "the demo does not say where everything is"

# Vector pictures on request, titled with the model of the series record.
mkdir "$T/vector"
/usr/bin/python3 "$ROOT/scripts/plot-history.py" "$D/history-invariable.csv" "$T/vector" --series "$D/series.txt" \
  --format pdf,svg > /dev/null || fail "no vector pictures"
[ "$(head -c 5 "$T/vector/e-i-5-jupiter.pdf")" = "%PDF-" ] || fail "e-i-5-jupiter.pdf is not a PDF"
grep -q "series of degree 2" "$T/vector/earth-e-i-esinvarpi.svg" ||
  fail "the title does not name the model"
[ "$(ls "$T/vector" | wc -l)" = 16 ] || fail "expected 8 pictures in each of two formats"
/usr/bin/python3 "$ROOT/scripts/plot-climate.py" "$D/climate.csv" "$T/climate.svg" --series "$D/series.txt" \
  > /dev/null || fail "no vector picture of the climate forcing"
grep -q "series of degree 2" "$T/climate.svg" || fail "the climate title does not name the model"

# The plotting script on a table it cannot use: one line, status 1, no picture.
mkdir "$T/none"
for BAD in "$D/zearelem.txt" "$T/missing.csv"; do
  if /usr/bin/python3 "$ROOT/scripts/plot-history.py" "$BAD" "$T/none" > "$T/out.txt" 2> "$T/err.txt"; then
    fail "plot-history.py accepted $BAD"
  fi
  [ "$(wc -l < "$T/err.txt")" = 1 ] && grep -q "^plot-history: $BAD" "$T/err.txt" || { cat "$T/err.txt"; fail "no one-line error for $BAD"; }
done
[ -z "$(ls "$T/none")" ] || fail "plot-history.py left a file after an error"
if /usr/bin/python3 "$ROOT/scripts/plot-climate.py" "$D/history.csv" "$T/none/c.png" > "$T/out.txt" 2> "$T/err.txt"; then
  fail "plot-climate.py accepted a table of orbtable"
fi
[ "$(wc -l < "$T/err.txt")" = 1 ] && grep -q "^plot-climate: $D/history.csv, line 1" "$T/err.txt" ||
  { cat "$T/err.txt"; fail "no one-line error from plot-climate.py"; }
[ -z "$(ls "$T/none")" ] || fail "plot-climate.py left a file after an error"

# A second run continues: nothing to integrate, the histories unchanged.
cp "$D/zearelem.txt" "$D/xearelem.txt" "$D/yearcheb.txt" "$T/"
"$ROOT/scripts/demo.sh" --no-build --build "$BUILD" --dir "$D" --span 10000 > "$T/second.txt" 2>&1 ||
  { cat "$T/second.txt"; fail "the second run failed"; }
grep -q "Continuing the history in $D (series of degree 2)" "$T/second.txt" || fail "the second run does not continue"
[ "$(grep -c 'already reaches year .*: nothing to run' "$T/second.txt")" = 3 ] || fail "the second run integrated again"
for F in zearelem.txt xearelem.txt yearcheb.txt; do cmp -s "$D/$F" "$T/$F" || fail "the second run changed $F"; done

# A larger span extends the same history.
"$ROOT/scripts/demo.sh" --no-build --build "$BUILD" --dir "$D" --span 20000 > "$T/third.txt" 2>&1 ||
  { cat "$T/third.txt"; fail "the third run failed"; }
[ "$(wc -l < "$D/history.csv")" = $((1 + 405)) ] || fail "the larger span did not extend the history"
cmp -s "$T/zearelem.txt" <(head -c "$(stat -c %s "$T/zearelem.txt")" "$D/zearelem.txt") ||
  fail "the larger span did not continue the forward history"
