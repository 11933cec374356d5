#!/usr/bin/env bash
# Redraws the pictures of README.md and docs/ and the numbers of the default
# data set that they quote, from the default data set as orbinit makes it
# today: the demo's history of +-1 Myr (made or continued by scripts/demo.sh),
# the Earth's picture of the plotting script, the viewer's picture of Mercury,
# the climate forcing of the last million years, beside each picture a text file naming its data set (the test
# picture_datasets compares it with the series record orbinit writes), and
# the marked blocks of the documents that quote the default set's
# frequencies. Run it after a change of the default data set, and commit
# what it changes.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/redraw-pictures.sh [--dir DIR] [--no-build]
  --dir DIR    the demo's working directory (default demo/ in the clone)
  --no-build   use the programs already built in build/
EOF
}

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=$ROOT/demo
DEMOARGS=()
while [ $# -gt 0 ]; do
  case $1 in
    --dir) DIR=${2:?--dir needs a directory}; shift 2 ;;
    --no-build) DEMOARGS+=(--no-build); shift ;;
    --help | -h) usage; exit 0 ;;
    *) echo "redraw-pictures: unknown option \"$1\" (try --help)" >&2; exit 2 ;;
  esac
done
BUILD=$ROOT/build
IMG=$ROOT/docs/img
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

# The history of the default set, as the demo makes it with its defaults.
"$ROOT/scripts/demo.sh" --dir "$DIR" "${DEMOARGS[@]}" > "$T/demo.txt"
grep -q "^degree      8" "$DIR/series.txt" ||
  { echo "redraw-pictures: $DIR holds another data set than the default one" >&2; exit 1; }
FIRST=$(head -n 2 "$DIR/history.csv" | tail -n 1 | cut -d, -f 1)
LAST=$(tail -n 1 "$DIR/history.csv" | cut -d, -f 1)

# A sidecar: how the picture was drawn and the series record of its data
# set, without the record's time stamp.
sidecar() {
  {
    echo "docs/img/$1: drawn by scripts/redraw-pictures.sh"
    echo "history     scripts/demo.sh, $FIRST to $LAST years, runs with --fast"
    echo "drawing     $2"
    echo "series record of the data set, without its time stamp:"
    tr -d '\r' < "$DIR/series.txt" | tail -n +2 | grep -v '^made '
  } > "$IMG/${1%.png}.txt"
}

/usr/bin/python3 "$ROOT/scripts/plot-history.py" "$DIR/history-invariable.csv" "$T" --series "$DIR/series.txt" \
  --dpi 150 > /dev/null
cp "$T/earth-e-i-esinvarpi.png" "$IMG/"
sidecar earth-e-i-esinvarpi.png "scripts/plot-history.py --dpi 150 of orbtable --plane invariable"
(cd "$DIR" && "$BUILD/viewer/orbplot" --png "$T")
cp "$T/planet-1.png" "$IMG/orbplot-mercury.png"
sidecar orbplot-mercury.png "orbplot --png (1024 x 768)"
"$BUILD/tools/orbclim" "$DIR" --from -1000000 --to 0 --output "$T/climate.csv"
/usr/bin/python3 "$ROOT/scripts/plot-climate.py" "$T/climate.csv" "$IMG/climate-forcing.png" \
  --series "$DIR/series.txt" --dpi 100 > /dev/null
sidecar climate-forcing.png "orbclim --from -1000000 --to 0, scripts/plot-climate.py --series series.txt --dpi 100"

# The frequencies of the default set, with and without the projection.
"$BUILD/tools/orbfreq" --csv --jobs 4 "$DIR" > "$T/proj.csv" &
"$BUILD/tools/orbfreq" --csv --jobs 4 --no-projection "$DIR" > "$T/own.csv"
wait $!
/usr/bin/python3 - "$T/proj.csv" "$T/own.csv" "$ROOT" "$FIRST" "$LAST" "$DIR/series.txt" <<'EOF'
import csv, re, sys
proj, own, root, first, last, series = sys.argv[1:]
fields = dict(line.rstrip("\r\n").partition(" ")[::2] for line in open(series, newline="").readlines()[1:])
model = (fields.get("start", "").strip() + ", " +
         ("with relativity" if fields.get("relativity", "").strip() == "yes" else "no relativity"))


def modes(path):
    m = {}
    with open(path) as f:
        for row in csv.reader(line for line in f if not line.startswith("#")):
            if row and row[0] == "mode":
                m[row[1]] = float(row[4]) if row[4] else None
    return m


P, O = modes(proj), modes(own)


def cell(v, outer):
    if v is None:
        return "not found"
    return f"{v:.5f}" if outer else f"{v:.4f}"


span = f"{float(first) / 1e6:+.2f} to {float(last) / 1e6:+.2f} Myr"
rows = []
for k in range(1, 9):
    outer = k >= 5
    g, s = f"g{k}", f"s{k}"
    rows.append(f"| {g} | {cell(P[g], outer)} | {cell(O[g], outer)} | {s} | "
                f"{'0' if k == 5 else cell(P[s], outer)} | {'0' if k == 5 else cell(O[s], outer)} |")
table = ("The demo's history of the default data set (" + model + "), " + span +
         ", in ″/yr (`orbfreq` with and without `--no-projection`):\n\n"
         "| mode | projection | no projection | mode | projection | no projection |\n"
         "|---|---|---|---|---|---|\n" + "\n".join(rows) + "\n")
g2, g5 = P["g2"], P["g5"]
period = 1296000 / (g2 - g5) / 1000
cycle = (f"  the default data set ({model}), {span}: g2 = {g2:.4f}, g5 = {g5:.4f} ″/yr, so g2 − g5\n"
         f"  has a period of **{period:.1f} kyr**.\n")


def replace(path, name, text):
    with open(path, encoding="utf-8") as f:
        s = f.read()
    pattern = re.compile(f"(<!-- {name}: begin -->\n).*?(<!-- {name}: end -->)", re.S)
    if not pattern.search(s):
        sys.exit(f"redraw-pictures: {path}: expected the markers of the block {name}")
    with open(path, "w", encoding="utf-8") as f:
        f.write(pattern.sub(lambda m: m.group(1) + text + m.group(2), s))


replace(f"{root}/docs/frequency-analysis.md", "default-frequencies", table)
replace(f"{root}/README.md", "default-cycle", cycle)
print(f"405-kyr cycle of the default set: {period:.1f} kyr (g2 {g2:.4f}, g5 {g5:.4f})")
EOF
echo "Redrawn: docs/img/earth-e-i-esinvarpi.png, orbplot-mercury.png, climate-forcing.png and their .txt; the default set's"
echo "frequencies in docs/frequency-analysis.md and its long cycle in README.md. Look at them before committing."
