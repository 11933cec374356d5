#!/usr/bin/python3
"""Largest differences between two element files at the times both hold.

usage: compare-histories.py A B [--per-planet]

Prints the largest |difference| of e, s = sin i, the longitude of perihelion
varpi = omega + Omega, the node Omega and the mean longitude lambda = M + varpi
(angles in radians, taken modulo 2 pi), over all planets and all common epochs,
and where each occurs. --per-planet adds a line per planet.
"""
import sys

import numpy as np

NAMES = ["Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"]


def read(path):
    """Times and a (records, 8, 6) array of a e s M omega Omega."""
    with open(path) as f:
        words = f.read().split()
    per = 1 + 8 * 7
    n = len(words) // per
    if n * per != len(words):
        sys.exit(f"compare-histories: {path}: not a whole number of 17-line records")
    rec = np.array(words, dtype=object).reshape(n, per)
    t = rec[:, 0].astype(np.float64)
    body = rec[:, 1:].reshape(n, 8, 7)
    el = np.empty((n, 8, 6))
    for k, col in enumerate((0, 1, 2, 4, 5, 6)):  # column 3 is the planet number
        el[:, :, k] = body[:, :, col].astype(np.float64)
    return t, el


def wrap(x):
    return (x + np.pi) % (2 * np.pi) - np.pi


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit(__doc__.strip())
    (ta, a), (tb, b) = read(args[0]), read(args[1])
    common, ia, ib = np.intersect1d(ta, tb, return_indices=True)
    if len(common) == 0:
        sys.exit("compare-histories: no common epochs")
    a, b = a[ia], b[ib]
    diffs = {
        "e": np.abs(a[:, :, 1] - b[:, :, 1]),
        "s": np.abs(a[:, :, 2] - b[:, :, 2]),
        "varpi": np.abs(wrap((a[:, :, 4] + a[:, :, 5]) - (b[:, :, 4] + b[:, :, 5]))),
        "Omega": np.abs(wrap(a[:, :, 5] - b[:, :, 5])),
        "lambda": np.abs(wrap((a[:, :, 3] + a[:, :, 4] + a[:, :, 5]) - (b[:, :, 3] + b[:, :, 4] + b[:, :, 5]))),
    }
    print(f"{len(common)} common epochs from {common[0]:.0f} to {common[-1]:.0f} years")
    for name, d in diffs.items():
        r, p = np.unravel_index(np.argmax(d), d.shape)
        print(f"max d{name:7s} {d[r, p]:.2e}  ({NAMES[p]}, year {common[r]:.0f})")
    if "--per-planet" in sys.argv:
        print("planet   " + " ".join(f"{n:>9s}" for n in diffs))
        for p in range(8):
            print(f"{NAMES[p]:8s} " + " ".join(f"{d[:, p].max():9.2e}" for d in diffs.values()))


main()
