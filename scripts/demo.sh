#!/usr/bin/env bash
# The demo: from a fresh clone to a history of the planetary orbits, with
# tables and pictures. Installs what is missing, builds the programs, makes a
# working directory with the default data set (J2000 start, series of the
# default degree), extends the history forward and backward, fits Chebyshev
# series over a shorter span, writes the tables (the climate forcing too) and
# the pictures, and ends with a summary. Run again, it continues the history it finds.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: scripts/demo.sh [options]
options (each also as an environment variable):
  --dir DIR         working directory (ORBSEC_DEMO_DIR, default demo/ in the clone)
  --span YEARS      history from -YEARS to +YEARS (ORBSEC_DEMO_SPAN, default 1000000)
  --fit-span YEARS  orbfit's series from 0 to YEARS (ORBSEC_DEMO_FIT_SPAN,
                    default a tenth of the span)
  --degree D        degree of a new data set's series, 2 to 10 (ORBSEC_DEMO_DEGREE,
                    default 8, the default data set)
  --faithful        the runs' default evaluation, the same to the bit for any number of
                    threads, instead of the restructured one (--fast), which is about
                    three times faster and agrees to about 1e-16 (ORBSEC_DEMO_FAITHFUL=1)
  --build DIR       build directory (ORBSEC_BUILD, default build/ in the clone)
  --no-build        use the programs already built; install and build nothing
  --help            this text
Every run of the programs covers 10,100 years, so a history ends at the first
multiple of 10,100 years at or beyond its target.
EOF
}

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=${ORBSEC_DEMO_DIR:-$ROOT/demo}
SPAN=${ORBSEC_DEMO_SPAN:-1000000}
FITSPAN=${ORBSEC_DEMO_FIT_SPAN:-}
DEGREE=${ORBSEC_DEMO_DEGREE:-}
BUILD=${ORBSEC_BUILD:-$ROOT/build}
DOBUILD=1
EVAL=--fast
[ "${ORBSEC_DEMO_FAITHFUL:-0}" = 1 ] && EVAL=""
while [ $# -gt 0 ]; do
  case $1 in
    --dir) DIR=${2:?--dir needs a directory}; shift 2 ;;
    --span) SPAN=${2:?--span needs a number of years}; shift 2 ;;
    --fit-span) FITSPAN=${2:?--fit-span needs a number of years}; shift 2 ;;
    --degree) DEGREE=${2:?--degree needs a number}; shift 2 ;;
    --build) BUILD=${2:?--build needs a directory}; shift 2 ;;
    --no-build) DOBUILD=0; shift ;;
    --faithful) EVAL=""; shift ;;
    --help | -h) usage; exit 0 ;;
    *) echo "demo: unknown option \"$1\" (try --help)" >&2; exit 2 ;;
  esac
done
WHOLE='^[1-9][0-9]*$'
[[ $SPAN =~ $WHOLE ]] || { echo "demo: a whole number of years from 1 up after --span, got \"$SPAN\"" >&2; exit 2; }
FITSPAN=${FITSPAN:-$(((SPAN + 9) / 10))}
[[ $FITSPAN =~ $WHOLE ]] ||
  { echo "demo: a whole number of years from 1 up after --fit-span, got \"$FITSPAN\"" >&2; exit 2; }
[[ -z $DEGREE || $DEGREE =~ ^(2|4|6|8|10)$ ]] ||
  { echo "demo: a degree of 2, 4, 6, 8 or 10 after --degree, got \"$DEGREE\"" >&2; exit 2; }

START=$SECONDS
STEP=""
step() {
  STEP=$1
  printf '\n==> %s\n' "$1"
}
trap 'echo "demo: stopped while ${STEP:-starting} (see the message above)" >&2' ERR

program() {
  local P
  for P in "$BUILD"/{runs,tools,fit,viewer}/"$1"; do
    [ -x "$P" ] && { echo "$P"; return; }
  done
  echo "demo: $1 is not built in $BUILD (run without --no-build)" >&2
  return 1
}

mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)
if [ $DOBUILD = 1 ]; then
  step "Installing what is missing (apt-get, as root)"
  if ! "$ROOT/scripts/install-deps.sh"; then
    echo "demo: installing the dependencies failed; run scripts/install-deps.sh as root" >&2
    exit 1
  fi
  step "Building the programs in $BUILD"
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$BUILD" -j"$(nproc)" --target programs
fi
ORBINIT=$(program orbinit)
ORBRUN=$(program orbrun)
ORBTABLE=$(program orbtable)
ORBCLIM=$(program orbclim)

mkdir -p "$DIR"
DIR=$(cd "$DIR" && pwd)
if [ -e "$DIR/zearelem.txt" ]; then
  HAVE=$(sed -n 2p "$DIR/roco0102.txt" 2>/dev/null | awk '$1 == "degree" {print $2}')
  step "Continuing the history in $DIR (series of degree ${HAVE:-unknown})"
  if [ -n "$DEGREE" ] && [ -n "$HAVE" ] && [ "$HAVE" != "$DEGREE" ]; then
    echo "This directory holds a data set of degree $HAVE, not $DEGREE: it is continued as it is."
    echo "For a data set of degree $DEGREE, choose another directory with --dir."
  fi
  DEGREE=${HAVE:-${DEGREE:-unknown}}
else
  DEGREE=${DEGREE:-8}
  step "Making the data set in $DIR: J2000 start state, series of degree $DEGREE"
  "$ORBINIT" --degree "$DEGREE" "$DIR"
fi

# orbrun shows its progress, and leaves a history that already reaches the target as it is.
step "Extending the history forward to $SPAN years (orbfwd, in runs of 10,100 years)"
"$ORBRUN" -C "$DIR" forward --to "$SPAN" $EVAL
step "Extending the history backward to -$SPAN years (orbrev)"
"$ORBRUN" -C "$DIR" backward --to "-$SPAN" $EVAL
step "Fitting Chebyshev series from 0 to $FITSPAN years (orbfit)"
"$ORBRUN" -C "$DIR" fit --to "$FITSPAN" $EVAL

step "Writing the tables"
"$ORBTABLE" -C "$DIR" --output "$DIR/history.csv"
"$ORBTABLE" -C "$DIR" --plane invariable --output "$DIR/history-invariable.csv"
"$ORBTABLE" -C "$DIR" --cheb --step 25 --output "$DIR/series.csv"
"$ORBCLIM" "$DIR" --output "$DIR/climate.csv"

step "Drawing the pictures"
mkdir -p "$DIR/pictures"
/usr/bin/python3 "$ROOT/scripts/plot-history.py" "$DIR/history-invariable.csv" "$DIR/pictures" \
  --series "$DIR/series.txt" > /dev/null
/usr/bin/python3 "$ROOT/scripts/plot-climate.py" "$DIR/climate.csv" "$DIR/pictures/climate.png" \
  --series "$DIR/series.txt" > /dev/null

STEP="printing the summary"
cat <<EOF

==> Done in $((SECONDS - START)) s. Everything is in $DIR:
  zearelem.txt, xearelem.txt  the element histories, forward and backward (100-year epochs)
  yearnons.txt, yearcheb.txt  orbfit's state and its Chebyshev series
  history.csv                 both element histories as one table (orbtable)
  history-invariable.csv      the same with the angles to the invariable plane
  series.csv                  the series every 25 years (orbtable --cheb --step 25)
  climate.csv                 obliquity, climatic precession and 65N June insolation
                              every 1,000 years (orbclim)
  pictures/                   e and i (to the invariable plane) of every planet
                              (e-i-N-NAME.png), the Earth's with e sin(varpi)
                              (earth-e-i-esinvarpi.png), and the climate forcing
                              (climate.png)
Run the demo again with a larger --span to extend the history. To see it in
a window: cd $DIR && $BUILD/viewer/orbplot

EOF
"$ORBTABLE" -C "$DIR" --summary
