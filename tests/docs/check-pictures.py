#!/usr/bin/python3
"""Checks that the committed pictures show the data set the demo makes today.

usage: check-pictures.py ORBINIT IMGDIR

Every picture the redraw script draws (earth-e-i-esinvarpi.png,
orbplot-mercury.png, climate-forcing.png) must have its sidecar NAME.txt, and the series record
in each sidecar must be the one orbinit writes now with its defaults: all
its lines but the time stamp. orbinit runs with --degree 2, so that the
check takes seconds; the sidecar's degree is checked against orbinit's
default degree instead. Every other picture needs a sidecar too, saying how
it was drawn and from what. A picture whose data set differs fails the test:
scripts/redraw-pictures.sh draws it again.
"""

import os
import re
import subprocess
import sys
import tempfile

DRAWN = ["earth-e-i-esinvarpi.png", "orbplot-mercury.png", "climate-forcing.png"]


def record(lines):
    """The fields of a series record, by name, without the time stamp."""
    out = {}
    for line in lines:
        name, _, value = line.partition(" ")
        if name and name != "made":
            out[name] = value.strip()
    return out


def main(orbinit, imgdir):
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([orbinit, "--degree", "2", os.path.join(tmp, "d")], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(tmp, "d", "series.txt"), newline="") as f:
            today = record(f.read().splitlines()[1:])
        helptext = subprocess.run([orbinit, "--help"], check=True, capture_output=True, text=True).stdout
    default = re.search(r"--degree D .*\(default (\d+)\)", helptext)
    today["degree"] = default.group(1) if default else "?"
    for picture in sorted(os.listdir(imgdir)):
        if picture.endswith(".png") and picture not in DRAWN:
            if not os.path.exists(os.path.join(imgdir, picture[: -len(".png")] + ".txt")):
                failures.append(f"{os.path.join(imgdir, picture)}: no sidecar saying how it was drawn")
    for picture in DRAWN:
        sidecar = os.path.join(imgdir, picture[: -len(".png")] + ".txt")
        if not os.path.exists(sidecar):
            failures.append(f"{sidecar}: no sidecar naming the data set of {picture}")
            continue
        with open(sidecar, encoding="utf-8") as f:
            lines = f.read().splitlines()
        start = next((k for k, line in enumerate(lines) if line.startswith("series record")), None)
        if start is None:
            failures.append(f"{sidecar}: expected a line \"series record ...\"")
            continue
        drawn = record(lines[start + 1:])
        for name in sorted(set(today) | set(drawn)):
            if today.get(name) != drawn.get(name):
                failures.append(f"{sidecar}: {name} is \"{drawn.get(name)}\" in the picture's data set, "
                                f"\"{today.get(name)}\" in orbinit's today")
    for line in failures:
        print(line)
    if failures:
        print("check-pictures: scripts/redraw-pictures.sh draws the pictures of the default set again")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
