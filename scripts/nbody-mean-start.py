#!/usr/bin/python3
"""Compares the mean start state of a data set with the running mean of the direct N-body run at t = 0.

usage: scripts/nbody-mean-start.py NBODY FREQUENCIES ELEMENTS [--span YEARS]

  NBODY        the N-body elements file (t, then a e s M omega Omega of each planet, every 100 years)
  FREQUENCIES  the frequency analysis of that run (lines "Planet z : +f(amp) ..." and "Planet zeta : ...")
  ELEMENTS     the first record of an element file, e.g. zearelem.txt of `orbinit --osculating DIR`

The running mean of the N-body run at t = 0: the semi-major axis averaged over 0 ... SPAN (its
secular part is constant), and z = e exp(i varpi), zeta = s exp(i Omega) fitted over the same
span by least squares with the frequencies of the run's own analysis and evaluated at t = 0. The
100-year sampling folds the short periods into periods of centuries to millennia (Jupiter-Saturn
synodic terms into 7.4 and 3.7 kyr), which the long span averages down. For each planet the table
gives the difference of the data set's start from that mean, that of the osculating start (the
N-body run's first record), and the size of the correction itself. The fit with ten frequencies
follows the giants; the inner planets' motion (many modes, slowly drifting) it does not, so there
the comparison resolves nothing below about 1e-4 while their corrections are smaller still.
"""
import argparse
import re

import numpy as np

NAMES = ['Mercury', 'Venus', 'EMB', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune']
ARCSEC = np.pi / 180 / 3600


def first_record(path):
    """a, z, zeta of the eight planets from the first record of an element file."""
    numbers = [float(x) for x in open(path).read().replace('\r', ' ').split()[:1 + 8 * 7]]
    out = []
    for n in range(8):
        a, e, s, _, m, w, o = numbers[1 + 7 * n:8 + 7 * n]
        del _, m
        out.append((a, e * np.exp(1j * (w + o)), s * np.exp(1j * o)))
    return out


def frequencies(path):
    table = {}
    for line in open(path):
        m = re.match(r'^(\w+)\s+(z|zeta)\s*:(.*)$', line)
        if m:
            table[(m.group(1), m.group(2))] = [float(x) for x in re.findall(r'([+-]\d+\.\d+)\(', m.group(3))]
    return table


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('nbody')
    p.add_argument('frequencies')
    p.add_argument('elements')
    p.add_argument('--span', type=float, default=400000.0, help='years of the N-body run to average (default 400000)')
    args = p.parse_args()
    d = np.loadtxt(args.nbody)
    d = d[d[:, 0] <= args.span]
    t = d[:, 0]
    freq = frequencies(args.frequencies)
    mean = first_record(args.elements)
    print(f'running mean of the N-body run over 0 ... {args.span:.0f} years; differences at t = 0')
    print('| planet | a: start − N-body (AU) | a: osculating − N-body | Δz: start | osculating | start − osculating '
          '| Δζ: start | osculating | start − osculating |')
    print('|---|---|---|---|---|---|---|---|---|')
    for n, name in enumerate(NAMES):
        a, e, s, m, w, o = (d[:, 1 + 6 * n + j] for j in range(6))
        del m
        z, zeta = e * np.exp(1j * (w + o)), s * np.exp(1j * o)
        fit = []
        for key, y in (('z', z), ('zeta', zeta)):
            basis = np.exp(1j * np.outer(t, np.array(freq[(name, key)]) * ARCSEC))
            c, *_ = np.linalg.lstsq(basis, y, rcond=None)
            fit.append(c.sum())
        am = a.mean()
        a0, z0, s0 = mean[n]
        print(f'| {name} | {a0 - am:+.1e} | {a[0] - am:+.1e} | {abs(z0 - fit[0]):.1e} | {abs(z[0] - fit[0]):.1e} '
              f'| {abs(z0 - z[0]):.1e} | {abs(s0 - fit[1]):.1e} | {abs(zeta[0] - fit[1]):.1e} | {abs(s0 - zeta[0]):.1e} |')


if __name__ == '__main__':
    main()
