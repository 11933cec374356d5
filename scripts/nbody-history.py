#!/usr/bin/python3
"""Writes a direct N-body run's elements as the element files of a history.

usage: nbody-history.py NBODY.txt DIR [--to YEARS]

NBODY.txt is a run file of the N-body references kept beside the repository
(nbody/, nbody-real/): one line per epoch from J2000 every 100 years, the
time in Julian years, then a, e, s = sin I, M, omega, Omega of the eight
planets, heliocentric osculating elements from the J2000 ecliptic. DIR, a
new directory, receives zearelem.txt with every epoch from 0 to YEARS (the
whole run by default) and xearelem.txt with the epoch 0 alone, in the
layout of the runs, so that orbclim and orbtable read the N-body orbit as
they read ours: for example the climate forcing of the N-body run against
that of a secular run from the same start. DIR is written whole or not at
all.
"""

import argparse
import os
import shutil
import sys


class Failure(Exception):
    """A fault of the input, reported as one line."""


def record(v):
    """One record of the element files: the time, then two lines a planet, CR LF."""
    out = [f"{v[0]:16.5f}\r\n"]
    for p in range(8):
        a, e, s, m, w, node = v[1 + 6 * p: 7 + 6 * p]
        out.append(f"{a:25.16e}{e:25.16e}{s:25.16e} {p + 1}\r\n{m:25.16e}{w:25.16e}{node:25.16e}\r\n")
    return "".join(out)


def convert(path, part, to):
    try:
        f = open(path)
    except OSError as e:
        raise Failure(f"{path}: cannot open the file for reading ({e.strerror})")
    with f, open(os.path.join(part, "zearelem.txt"), "w", newline="") as z:
        last = None
        for n, line in enumerate(f, 1):
            try:
                v = [float(x) for x in line.split()]
            except ValueError:
                raise Failure(f"{path}, line {n}: expected numbers only")
            if len(v) != 49:
                raise Failure(f"{path}, line {n}: expected a time and 48 elements, found {len(v)} numbers")
            expected = 0.0 if last is None else last + 100
            if abs(v[0] - expected) > 1e-6:
                raise Failure(f"{path}, line {n}: expected the epoch {expected:g}, found {v[0]:g}")
            if v[0] > to:
                break
            text = record(v)
            if last is None:
                with open(os.path.join(part, "xearelem.txt"), "w", newline="") as x:
                    x.write(text)
            z.write(text)
            last = v[0]
    if last is None or last == 0:
        raise Failure(f"{path}: expected at least two epochs from 0 to {to:g}")


def main(argv):
    p = argparse.ArgumentParser(prog="nbody-history", description=__doc__.split("\n")[1])
    p.add_argument("nbody")
    p.add_argument("dir")
    p.add_argument("--to", type=float, default=float("inf"), metavar="YEARS")
    a = p.parse_args(argv)
    if os.path.exists(a.dir):
        raise Failure(f"{a.dir}: expected a new directory, found one")
    part = a.dir.rstrip("/") + ".part"
    try:
        os.makedirs(part)
    except OSError as e:
        raise Failure(f"{part}: cannot make the directory ({e.strerror})")
    try:
        convert(a.nbody, part, a.to)
        os.rename(part, a.dir)
    except OSError as e:
        shutil.rmtree(part, ignore_errors=True)
        raise Failure(f"{a.dir}: cannot write the history ({e.strerror})")
    except Failure:
        shutil.rmtree(part, ignore_errors=True)
        raise
    print(a.dir)


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except Failure as e:
        print(f"nbody-history: {e}", file=sys.stderr)
        sys.exit(1)
