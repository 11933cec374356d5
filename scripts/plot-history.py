#!/usr/bin/python3
"""Draws the eccentricity and inclination of every planet over a whole history.

usage: plot-history.py TABLE.csv DIR [--dataset TEXT]

TABLE.csv is a wide table of orbtable (one row per epoch, the columns
"NAME e" and "NAME i (deg)" for each planet in it). DIR receives one PNG per
planet, e-i-N-NAME.png, and for the Earth also earth-e-i-esinvarpi.png with
e, i and e sin(varpi). TEXT names the data set in the titles (for example
"degree-10 series from J2000"). Times run in kyr, or in Myr once the history
reaches a million years from J2000.
"""

import argparse
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.ticker import AutoMinorLocator  # noqa: E402

PLANETS = ["Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"]
TIME = "time (yr from J2000)"


PROG = os.path.basename(sys.argv[0]).removesuffix(".py")


class Help(argparse.HelpFormatter):
    """argparse's help with the "Usage:" and "Options:" of the programs' own."""

    def add_usage(self, usage, actions, groups, prefix=None):
        super().add_usage(usage, actions, groups, "Usage: ")


class Failure(Exception):
    """A fault of the input, reported as one line."""


def read_table(path):
    """The header names and the numbers of a CSV table, one column per name."""
    try:
        with open(path, newline="") as f:
            header = next(csv.reader(f), None)
    except OSError as e:
        raise Failure(f"{path}: cannot open the file for reading ({e.strerror})")
    if not header or header[0] != TIME:
        raise Failure(f'{path}, line 1: expected a header row starting with "{TIME}"')
    try:
        data = np.loadtxt(path, delimiter=",", skiprows=1, ndmin=2)
    except ValueError as e:
        raise Failure(f"{path}: expected numbers in every row after the header ({e})")
    if data.shape[0] < 2 or data.shape[1] != len(header):
        raise Failure(f"{path}: expected at least two rows of {len(header)} numbers")
    return {name: data[:, k] for k, name in enumerate(header)}


def time_axis(t):
    """Times in the unit that suits the span, with the axis label."""
    if np.max(np.abs(t)) >= 1e6:
        return t / 1e6, "time from J2000 (Myr)"
    return t / 1e3, "time from J2000 (kyr)"


def span_text(t):
    lo, hi = t[0], t[-1]
    if max(abs(lo), abs(hi)) >= 1e6:
        return f"{lo / 1e6:+.3f} to {hi / 1e6:+.3f} Myr, {len(t):,} epochs"
    return f"{lo / 1e3:+.1f} to {hi / 1e3:+.1f} kyr, {len(t):,} epochs"


def style(ax, ylabel):
    ax.set_ylabel(ylabel)
    ax.xaxis.set_minor_locator(AutoMinorLocator())
    ax.yaxis.set_minor_locator(AutoMinorLocator())
    ax.tick_params(which="both", direction="in", top=True, right=True)
    ax.grid(True, linewidth=0.4, alpha=0.5)


def page(panels, x, xlabel, title, path):
    """One PNG of stacked panels (values, label) over a shared time axis."""
    fig, axes = plt.subplots(len(panels), 1, sharex=True, figsize=(10, 2.6 * len(panels) + 0.8))
    for ax, (y, label) in zip(axes, panels):
        ax.plot(x, y, linewidth=0.8, color="tab:blue")
        style(ax, label)
    axes[-1].set_xlabel(xlabel)
    axes[0].set_xlim(x[0], x[-1])
    fig.suptitle(title)
    fig.tight_layout()
    # Written under a temporary name and renamed, so no half-written picture remains.
    part = path + ".part"
    fig.savefig(part, dpi=100, format="png")
    plt.close(fig)
    os.replace(part, path)


def main(argv):
    p = argparse.ArgumentParser(prog=PROG, description=__doc__.split("\n")[1], formatter_class=Help)
    p._optionals.title = "Options"
    p.add_argument("table")
    p.add_argument("dir")
    p.add_argument("--dataset", default="orbsec history")
    a = p.parse_args(argv)
    cols = read_table(a.table)
    if not os.path.isdir(a.dir):
        raise Failure(f"{a.dir}: expected an existing directory for the pictures")
    t = cols[TIME]
    if np.any(np.diff(t) <= 0):
        raise Failure(f"{a.table}: expected the times in increasing order")
    x, xlabel = time_axis(t)
    span = span_text(t)
    written = []
    for n, name in enumerate(PLANETS, 1):
        e, i = cols.get(f"{name} e"), cols.get(f"{name} i (deg)")
        if e is None or i is None:
            continue
        path = os.path.join(a.dir, f"e-i-{n}-{name.lower()}.png")
        page([(e, "eccentricity e"), (i, "inclination i (deg)\nto the J2000 ecliptic")], x, xlabel,
             f"{name}: {a.dataset}, {span}", path)
        written.append(path)
        if name == "Earth" and f"{name} e sin varpi" in cols:
            path = os.path.join(a.dir, "earth-e-i-esinvarpi.png")
            page([(e, "eccentricity e"), (i, "inclination i (deg)\nto the J2000 ecliptic"),
                  (cols[f"{name} e sin varpi"], "e sin \u03d6\n(\u03d6 from the J2000 equinox)")],
                 x, xlabel, f"Earth\u2013Moon barycentre: {a.dataset}, {span}", path)
            written.append(path)
    if not written:
        raise Failure(f'{a.table}: expected the columns "NAME e" and "NAME i (deg)" of at least one planet')
    for path in written:
        print(path)


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except Failure as e:
        print(f"{PROG}: {e}", file=sys.stderr)
        sys.exit(1)
