#!/usr/bin/env bash
# End to end: the real orbplot in a window on a virtual X display. Keys are
# typed with xdotool and the window is captured with xwd; each capture must
# equal, pixel for pixel, the picture that "orbplot --png" draws headless, and
# q must end the program with status 0.
#   usage: e2e_orbplot.sh ORBPLOT MKHISTORY
set -euo pipefail
ORBPLOT=$1
MKHISTORY=$2
for TOOL in Xvfb xdotool xwd convert compare xlogo; do
  command -v "$TOOL" >/dev/null || { echo "e2e: $TOOL is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

WORK=$(mktemp -d)
XVFB=""
VIEWER=""
COVER=""
cleanup() {
  for P in $COVER $VIEWER $XVFB; do kill "$P" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "e2e: $*"; exit 1; }

# Waits up to $1 tenths of a second for the command after it to succeed.
waitfor() {
  local TENTHS=$1; shift
  for ((K = 0; K < TENTHS; K++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

cd "$WORK"
"$MKHISTORY" 21
mkdir expected
"$ORBPLOT" --png expected

# A free display number: Xvfb picks it and writes it to the descriptor given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display.txt >xvfb.log 2>&1 &
XVFB=$!
waitfor 100 test -s display.txt || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=":$(cat display.txt)"
export SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

( "$ORBPLOT" >viewer.out 2>&1; echo $? >viewer.status ) &
VIEWER=$!
WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^orbplot$' | head -1) || fail "no orbplot window"

# True when the window shows exactly the picture given.
shows() {
  xwd -id "$WINDOW" -silent 2>/dev/null | convert xwd:- capture.png 2>/dev/null || return 1
  [ "$(compare -metric AE capture.png "$1" null: 2>&1)" = "0" ]
}
pixel() { convert capture.png -format "%[pixel:p{$1,$2}]" info:; }

waitfor 100 shows expected/planet-1.png || fail "Mercury was not drawn first"
# Chosen pixels of the 1024 x 768 layout: background, panel, frame of box 1, its value axis, box 4.
[ "$(pixel 0 0)" = "srgb(85,255,85)" ] || fail "background is $(pixel 0 0)"
[ "$(pixel 10 10)" = "srgb(255,255,85)" ] || fail "panel is $(pixel 10 10)"
[ "$(pixel 12 12)" = "srgb(0,0,170)" ] || fail "frame of box 1 is $(pixel 12 12)"
[ "$(pixel 92 100)" = "srgb(0,0,0)" ] || fail "value axis of box 1 is $(pixel 92 100)"
[ "$(pixel 600 40)" = "srgb(255,255,255)" ] || fail "box 4 is $(pixel 600 40)"

xdotool windowfocus --sync "$WINDOW"
xdotool key 5
waitfor 100 shows expected/planet-5.png || fail "key 5 did not draw Jupiter"
xdotool key Right  # no character: 0 and a code, so the next planet
waitfor 100 shows expected/planet-6.png || fail "the arrow key did not draw Saturn"

# Cover the window with another and take it away: the picture must come back.
xlogo -geometry 400x300+300+300 &
COVER=$!
waitfor 100 xdotool search --sync --onlyvisible --class xlogo >/dev/null || fail "no covering window"
kill "$COVER"
wait "$COVER" 2>/dev/null || true
COVER=""
waitfor 100 shows expected/planet-6.png || fail "the picture did not come back after being covered"

xdotool windowfocus --sync "$WINDOW"
xdotool key q
waitfor 100 test -s viewer.status || fail "q did not end orbplot"
[ "$(cat viewer.status)" = "0" ] || fail "orbplot ended with status $(cat viewer.status): $(cat viewer.out)"
[ ! -s viewer.out ] || fail "orbplot wrote to the console: $(cat viewer.out)"
echo "e2e: orbplot drew Mercury, Jupiter and Saturn as headless, kept its picture, ended on q"
