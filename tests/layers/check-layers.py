#!/usr/bin/python3
"""Checks that every include of the library folders points down the layers.

Usage: check-layers.py SOURCE_DIR

Each folder of the table may include its own headers and those of the
folders listed for it, and no others; a source folder that the table does
not know is an error too, so that a new folder takes its place on purpose.
Programs, tools, tests and benchmarks may include anything.
"""
import os
import re
import sys

CORE = ["shared/core"]
ENGINE = CORE + ["shared/engine"]
FILES = ENGINE + ["shared/files"]
SHARED = FILES + ["shared/run"]
SERIES = CORE + ["terms/series"]
FIRST = ENGINE + ["terms/series", "terms/first"]

ALLOWED = {
    "shared/core": [],
    "shared/engine": CORE,
    "shared/files": ENGINE,
    "shared/run": FILES,
    "platform": CORE,
    "fit": SHARED,
    "viewer": SHARED + ["platform"],
    "terms/series": CORE,
    "terms/first": ENGINE + ["terms/series"],
    "terms/second": FIRST,
    "terms/start": ENGINE + ["terms/series"],
    "terms/set": SHARED + ["terms/series", "terms/first", "terms/second", "terms/start"],
    "freq": SHARED + ["terms/series"],
    "clim": SHARED,
    "ens": SHARED + ["fit"],
}
FREE = {"runs", "tools", "tests", "bench"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main():
    top = sys.argv[1]
    faults = []
    for folder in sorted(set(ALLOWED) | {"shared", "terms"}):
        base = os.path.join(top, folder)
        if not os.path.isdir(base):
            continue
        for name in sorted(os.listdir(base)):
            path = os.path.join(base, name)
            rel = folder + "/" + name
            if os.path.isdir(path):
                if rel not in ALLOWED:
                    faults.append(f"{rel}: a folder with no place in the layers")
                continue
            if not name.endswith((".h", ".cpp")):
                continue
            if folder not in ALLOWED:
                faults.append(f"{rel}: a source outside the layers' folders")
                continue
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = os.path.dirname(m.group(1))
                    if target != folder and target not in ALLOWED[folder]:
                        faults.append(f"{rel}, line {number}: includes {m.group(1)}, "
                                      f"which {folder}/ may not use")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
