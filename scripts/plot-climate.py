#!/usr/bin/python3
"""Draws the classic stacked figure of the climate forcing from an orbclim table.

usage: plot-climate.py TABLE.csv PICTURE [--series FILE] [--dataset TEXT]
                      [--insolation COLUMN] [--dpi N]

TABLE.csv is a CSV table of orbclim with its header row. PICTURE receives
four panels over a shared time axis: the eccentricity e, the obliquity, the
climatic precession e sin(varpi) and the daily insolation at 65 N on the June
solstice (or the insolation column named by --insolation, the whole header
text). Its extension chooses the kind of file: .png, or .pdf and .svg for
vector drawings; --dpi is the resolution of PNG, 300 by default, for print.
The title names the model from the series record FILE (series.txt of the
history's directory: its start, degree, second-order terms and relativity),
or TEXT. Times run in kyr, or in Myr once the table reaches a million years
from J2000.
"""

import argparse
import csv
import importlib.util
import os
import sys
import textwrap

import matplotlib

matplotlib.use("Agg")
# Text stays text in SVG, to be found and edited.
matplotlib.rcParams["svg.fonttype"] = "none"
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.ticker import AutoMinorLocator  # noqa: E402

TIMES = {"time (yr from J2000)": 1.0, "time (kyr from J2000)": 1e3}
SUMMER = "insolation 65N june-solstice"
FORMATS = ("png", "pdf", "svg")


# The history's picture script reads the series record and reports faults
# as one line; the climate picture shares both.
_SPEC = importlib.util.spec_from_file_location(
    "plot_history", os.path.join(os.path.dirname(os.path.realpath(__file__)), "plot-history.py"))
_HISTORY = importlib.util.module_from_spec(_SPEC)
_SPEC.loader.exec_module(_HISTORY)
Failure = _HISTORY.Failure
model_text = _HISTORY.model_text


def read_table(path):
    """The header names and the numbers of a CSV table, one column per name."""
    try:
        with open(path, newline="") as f:
            header = next(csv.reader(f), None)
    except OSError as e:
        raise Failure(f"{path}: cannot open the file for reading ({e.strerror})")
    if not header or header[0] not in TIMES:
        raise Failure(f'{path}, line 1: expected a header row of orbclim, starting with "time (yr from J2000)"')
    try:
        data = np.loadtxt(path, delimiter=",", skiprows=1, ndmin=2)
    except ValueError as e:
        raise Failure(f"{path}: expected numbers in every row after the header ({e})")
    if data.shape[0] < 2 or data.shape[1] != len(header):
        raise Failure(f"{path}: expected at least two rows of {len(header)} numbers")
    cols = {name: data[:, k] for k, name in enumerate(header)}
    return header, cols, cols[header[0]] * TIMES[header[0]]


def column(header, cols, path, name, prefix=False):
    for h in header:
        if h == name or (prefix and h.startswith(name + " (")):
            return h, cols[h]
    raise Failure(f'{path}, line 1: expected a column "{name}"')


def main(argv):
    p = argparse.ArgumentParser(prog="plot-climate", description=__doc__.split("\n")[1])
    p.add_argument("table")
    p.add_argument("picture")
    p.add_argument("--series", metavar="FILE", help="the series record whose model the title names")
    p.add_argument("--dataset", metavar="TEXT", help="the data set for the title, instead of --series")
    p.add_argument("--insolation", default=None)
    p.add_argument("--dpi", type=int, default=300, help="resolution of a PNG picture (default 300)")
    a = p.parse_args(argv)
    kind = os.path.splitext(a.picture)[1][1:].lower()
    if kind not in FORMATS:
        raise Failure(f'{a.picture}: expected a picture name ending in .png, .pdf or .svg')
    if not 50 <= a.dpi <= 1200:
        raise Failure(f"expected a resolution from 50 to 1200 after --dpi, got {a.dpi}")
    dataset = a.dataset or (model_text(a.series) if a.series else "orbsec history")
    header, cols, t = read_table(a.table)
    if np.any(np.diff(t) <= 0):
        raise Failure(f"{a.table}: expected the times in increasing order")
    _, e = column(header, cols, a.table, "e")
    _, eps = column(header, cols, a.table, "obliquity (deg)")
    _, prec = column(header, cols, a.table, "e sin varpi")
    if a.insolation:
        name, q = column(header, cols, a.table, a.insolation)
    else:
        name, q = column(header, cols, a.table, SUMMER, prefix=True)
    label = name.replace("insolation ", "").replace(" (", "\n(").replace("; ", ",\n")
    big = max(abs(t[0]), abs(t[-1])) >= 1e6
    x, xlabel = (t / 1e6, "time from J2000 (Myr)") if big else (t / 1e3, "time from J2000 (kyr)")
    panels = [(e, "eccentricity e", "tab:blue"), (eps, "obliquity \u03b5 (deg)", "tab:green"),
              (prec, "climatic precession\ne sin \u03d6\u0303", "tab:purple"),
              (q, label, "tab:red")]
    fig, axes = plt.subplots(len(panels), 1, sharex=True, figsize=(10, 2.3 * len(panels) + 0.8))
    for ax, (y, ylabel, colour) in zip(axes, panels):
        ax.plot(x, y, linewidth=0.7, color=colour)
        ax.set_ylabel(ylabel)
        ax.xaxis.set_minor_locator(AutoMinorLocator())
        ax.yaxis.set_minor_locator(AutoMinorLocator())
        ax.tick_params(which="both", direction="in", top=True, right=True)
        ax.grid(True, linewidth=0.4, alpha=0.5)
    axes[-1].set_xlabel(xlabel)
    axes[0].set_xlim(x[0], x[-1])
    span = f"{x[0]:g} to {x[-1]:g} {'Myr' if big else 'kyr'}"
    title = (f"Climate forcing of the Earth's orbit: {dataset}, {span}\n"
             "\u03d6\u0303 the perihelion from the moving equinox (heliocentric)")
    # Long model texts wrap rather than run off the picture.
    fig.suptitle("\n".join(textwrap.fill(line, 90) for line in title.split("\n")))
    fig.tight_layout()
    # Written under a temporary name and renamed, so no half-written picture remains.
    part = a.picture + ".part"
    try:
        fig.savefig(part, dpi=a.dpi, format=kind)
        os.replace(part, a.picture)
    except OSError as err:
        raise Failure(f"{a.picture}: cannot write the picture ({err.strerror})")
    finally:
        plt.close(fig)
    print(a.picture)


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except Failure as e:
        print(f"plot-climate: {e}", file=sys.stderr)
        sys.exit(1)
