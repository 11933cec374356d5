#!/usr/bin/python3
"""Draws the eccentricity and inclination of every planet over a whole history.

usage: orbplot-history TABLE.csv DIR [--series FILE] [--dataset TEXT]
                       [--format png,pdf,svg] [--dpi N]

TABLE.csv is a wide table of orbtable (one row per epoch, the columns
"NAME e" and "NAME i (deg)", or "NAME i invariable (deg)" of orbtable
--plane invariable, for each planet in it). DIR receives one picture per
planet, e-i-N-NAME.png (e and i), the Earth's as earth-e-i-esinvarpi.png
with e sin(varpi) as a third panel. The titles name the model from the
series record FILE (series.txt of the working directory: its start, degree,
second-order terms and relativity), or TEXT. Times run in kyr, or in Myr
once the history reaches a million years from J2000. --format chooses the
kinds of file, one picture of each kind (PDF and SVG are vector drawings);
--dpi the resolution of PNG, 300 by default, for print.
"""

import argparse
import csv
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

PLANETS = ["Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"]
TIME = "time (yr from J2000)"
FORMATS = ("png", "pdf", "svg")
PROG = os.path.basename(sys.argv[0]).removesuffix(".py")


class Help(argparse.RawDescriptionHelpFormatter):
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


def model_text(path):
    """The model as the series record describes it, for the titles."""
    fields = {}
    try:
        with open(path, newline="") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise Failure(f"{path}: cannot open the file for reading ({e.strerror})")
    for line in lines[1:]:
        name, _, value = line.partition(" ")
        fields[name] = value.strip()
    if "degree" not in fields:
        raise Failure(f'{path}: expected a series record with a line "degree"')
    parts = [fields.get("start", "start unknown"), f"series of degree {fields['degree']}"]
    parts.append("with second order" if fields.get("second-order") == "yes" else "first order only")
    parts.append("with relativity" if fields.get("relativity") == "yes" else "no relativity")
    return ", ".join(parts)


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


def page(panels, x, xlabel, title, stem, formats, dpi):
    """One picture of stacked panels (values, label) over a shared time axis, in each format."""
    fig, axes = plt.subplots(len(panels), 1, sharex=True, figsize=(8, 2.2 * len(panels) + 0.9))
    for ax, (y, label) in zip(axes, panels):
        ax.plot(x, y, linewidth=0.6, color="tab:blue")
        style(ax, label)
    axes[-1].set_xlabel(xlabel)
    axes[0].set_xlim(x[0], x[-1])
    # Long model texts wrap rather than run off the picture.
    fig.suptitle("\n".join(textwrap.fill(line, 90) for line in title.split("\n")), fontsize=10)
    fig.tight_layout()
    paths = []
    for kind in formats:
        path = f"{stem}.{kind}"
        # Written under a temporary name and renamed, so no half-written picture remains.
        part = path + ".part"
        fig.savefig(part, dpi=dpi, format=kind, metadata={"Date": None} if kind in ("pdf", "svg") else None)
        os.replace(part, path)
        paths.append(path)
    plt.close(fig)
    return paths


def inclination(cols, name):
    """The planet's i column and its label, from either plane."""
    if f"{name} i invariable (deg)" in cols:
        return cols[f"{name} i invariable (deg)"], "inclination i (deg)\nto the invariable plane"
    if f"{name} i (deg)" in cols:
        return cols[f"{name} i (deg)"], "inclination i (deg)\nto the J2000 ecliptic"
    return None, None


def main(argv):
    p = argparse.ArgumentParser(prog=PROG, description=__doc__.split("\n")[1], formatter_class=Help)
    p._optionals.title = "Options"
    p.add_argument("table", help="a wide CSV table of orbtable")
    p.add_argument("dir", help="the directory for the pictures")
    p.add_argument("--series", metavar="FILE", help="the series record whose model the titles name")
    p.add_argument("--dataset", metavar="TEXT", help="the data set for the titles, instead of --series")
    p.add_argument("--format", default="png", help="png, pdf, svg or several with commas (default png)")
    p.add_argument("--dpi", type=int, default=300, help="resolution of PNG pictures (default 300)")
    a = p.parse_args(argv)
    formats = a.format.split(",")
    if not all(f in FORMATS for f in formats):
        raise Failure(f'expected png, pdf or svg after --format, separated by commas, got "{a.format}"')
    if not 50 <= a.dpi <= 1200:
        raise Failure(f"expected a resolution from 50 to 1200 after --dpi, got {a.dpi}")
    dataset = a.dataset or (model_text(a.series) if a.series else "orbsec history")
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
        e = cols.get(f"{name} e")
        i, ilabel = inclination(cols, name)
        if e is None or i is None:
            continue
        panels = [(e, "eccentricity e"), (i, ilabel)]
        esin = cols.get(f"{name} e sin varpi invariable", cols.get(f"{name} e sin varpi"))
        if name == "Earth" and esin is not None:
            plane = "invariable plane's node" if f"{name} e sin varpi invariable" in cols else "J2000 equinox"
            panels.append((esin, f"e sin \u03d6\n(\u03d6 from the {plane})"))
            stem, who = "earth-e-i-esinvarpi", "Earth\u2013Moon barycentre"
        else:
            stem, who = f"e-i-{n}-{name.lower()}", name
        written += page(panels, x, xlabel, f"{who}, {span}\n{dataset}", os.path.join(a.dir, stem), formats, a.dpi)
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
