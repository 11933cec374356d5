#!/usr/bin/env bash
# orbplot's command line: --help, bad options, no display, a missing directory
# or element file; every failure is one line on stderr and status 1, and no
# picture is left behind.
#   usage: cli_orbplot.sh ORBPLOT MKHISTORY
set -euo pipefail
ORBPLOT=$1
MKHISTORY=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
fail() { echo "cli: $*"; exit 1; }

# Runs orbplot with the arguments after the expected text; wants status 1
# and exactly one line on stderr containing that text, nothing on stdout.
refuses() {
  local WANT=$1; shift
  local STATUS=0
  "$ORBPLOT" "$@" >out.txt 2>err.txt || STATUS=$?
  [ "$STATUS" = 1 ] || fail "orbplot $* ended with status $STATUS"
  [ ! -s out.txt ] || fail "orbplot $* wrote to stdout: $(cat out.txt)"
  [ "$(wc -l <err.txt)" = 1 ] || fail "orbplot $* did not write one line: $(cat err.txt)"
  grep -qF -- "$WANT" err.txt || fail "orbplot $* said: $(cat err.txt)"
}

"$ORBPLOT" --help >help.txt
grep -q -- "--png DIR" help.txt && grep -q -- "--size WxH" help.txt || fail "--help lacks the options"

mkdir pictures
refuses 'got "--pgn"' --pgn pictures
refuses 'a value after --png' --png
refuses '--size WxH' --size 1024 --png pictures
refuses '--size WxH' --size 10x10 --png pictures
refuses 'zearelem.txt: cannot open' --png pictures
"$MKHISTORY" 3
refuses 'nowhere: an existing directory' --png nowhere
printf 'oops\r\n' >xearelem.txt
refuses 'xearelem.txt, line 1: expected the time' --png pictures
[ -z "$(ls pictures)" ] || fail "a failed export left $(ls pictures)"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$ORBPLOT" >out.txt 2>err.txt && fail "no display: status 0"
grep -q 'a display for the graphics window' err.txt || fail "no display: $(cat err.txt)"

"$MKHISTORY" 3
"$ORBPLOT" --size 640x480 --png pictures
[ "$(ls pictures | tr '\n' ' ')" = "planet-1.png planet-2.png planet-3.png planet-4.png planet-5.png planet-6.png planet-7.png planet-8.png " ] ||
  fail "the export wrote: $(ls pictures)"
[ "$(identify -format '%wx%h' pictures/planet-4.png)" = "640x480" ] || fail "the pictures are not 640x480"
echo "cli: options, refusals and the export behave"
