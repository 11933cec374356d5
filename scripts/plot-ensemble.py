#!/usr/bin/python3
"""Draws an ensemble of orbens: the separation of its members from the
reference member and the distribution of Mercury's eccentricity over time.

usage: plot-ensemble.py ENSEMBLE PICTURE.png [--title TEXT]

ENSEMBLE is the directory of an ensemble whose report orbens has written
(members.csv, lyapunov.csv). PICTURE.png receives panels over a shared
time axis in Myr: the separation of every member from member 0 (log scale,
the norm of docs/ensembles.md), the finite-time Lyapunov exponent of every
member with a shadow (left out when no member has one; its axis spans the
exponents after the first tenth of the span, as the first renormalisations
give exponents many times the final one), and Mercury's e over the members:
its median, the band of the middle 90 % and the extremes.
"""

import argparse
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


class Failure(Exception):
    """A fault of the input, reported as one line."""


def read_rows(path, columns):
    """The named columns of a CSV table as lists of floats (NaN for empty cells)."""
    try:
        with open(path, newline="") as f:
            rows = list(csv.reader(f))
    except OSError as e:
        raise Failure(f"{path}: cannot open the file for reading ({e.strerror})")
    if not rows:
        raise Failure(f"{path}: expected a header row")
    header = rows[0]
    for c in columns:
        if c not in header:
            raise Failure(f"{path}, line 1: expected the column {c}")
    out = {c: [] for c in columns}
    for n, row in enumerate(rows[1:], 2):
        for c in columns:
            text = row[header.index(c)] if header.index(c) < len(row) else ""
            try:
                out[c].append(float(text) if text else float("nan"))
            except ValueError:
                raise Failure(f"{path}, line {n}: expected a number in the column {c}, found {text!r}")
    return {c: np.array(v) for c, v in out.items()}


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("ensemble")
    p.add_argument("picture")
    p.add_argument("--title", default="")
    a = p.parse_args()
    m = read_rows(os.path.join(a.ensemble, "members.csv"), ["year", "member", "separation", "e_mercury"])
    ly = read_rows(os.path.join(a.ensemble, "lyapunov.csv"), ["year", "member", "exponent_per_myr"])
    shadows = len(ly["member"]) > 0
    fig, ax = plt.subplots(3 if shadows else 2, 1, sharex=True, figsize=(8, 9 if shadows else 6.5),
                           constrained_layout=True)
    myr = m["year"] / 1e6
    for k in np.unique(m["member"])[1:]:
        sel = (m["member"] == k) & (m["separation"] > 0)
        ax[0].semilogy(myr[sel], m["separation"][sel], lw=0.6, alpha=0.6)
    ax[0].set_ylabel("separation from member 0")
    if shadows:
        for k in np.unique(ly["member"]):
            sel = ly["member"] == k
            ax[1].plot(ly["year"][sel] / 1e6, ly["exponent_per_myr"][sel], lw=0.8, label=f"member {int(k)}")
        years = np.abs(ly["year"])
        late = ly["exponent_per_myr"][years >= 0.1 * years.max()]
        late = late[np.isfinite(late)]
        if len(late):
            pad = 0.1 * (late.max() - late.min()) or 0.1 * abs(late.max()) or 0.1
            ax[1].set_ylim(late.min() - pad, late.max() + pad)
        ax[1].set_ylabel("Lyapunov exponent (1/Myr)")
        ax[1].legend(fontsize="small", ncol=4)
    times = np.unique(m["year"])
    q = np.array([np.nanpercentile(m["e_mercury"][m["year"] == t], [0, 5, 50, 95, 100]) for t in times])
    t = times / 1e6
    ax[-1].fill_between(t, q[:, 0], q[:, 4], color="0.85", label="all members")
    ax[-1].fill_between(t, q[:, 1], q[:, 3], color="tab:blue", alpha=0.4, label="middle 90 %")
    ax[-1].plot(t, q[:, 2], color="tab:blue", lw=1, label="median")
    ax[-1].set_ylabel("Mercury's e")
    ax[-1].set_xlabel("time (Myr from J2000)")
    ax[-1].legend(fontsize="small")
    if a.title:
        fig.suptitle(a.title)
    fig.savefig(a.picture, dpi=110)


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"plot-ensemble.py: {e}", file=sys.stderr)
        sys.exit(1)
