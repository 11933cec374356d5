#!/usr/bin/python3
"""How much of the Earth's eccentricity error comes from each secular frequency.

usage: scripts/earth-budget.py NBODY_CSV SECULAR_CSV [--until YEARS]

  NBODY_CSV    the whole output of `orbfreq --csv` for the direct N-body run
  SECULAR_CSV  the same for a secular run from the same start

The Earth's z = e exp(i varpi) of the N-body run is rebuilt from its quasi-periodic terms (amplitudes
and phases as found). Then the frequency of every term that carries a mode is replaced by the
secular run's frequency of that mode, one mode at a time and all together, with amplitudes and
phases kept: the change of |z| over 0 ... UNTIL (default 1,000,000 years) is the part of the
eccentricity error that the frequency errors make. What the secular run differs by beyond it comes
from the amplitudes and phases: the eigenvectors and the start state.
"""
import argparse
import csv

import numpy as np

ARCSEC = np.pi / 180 / 3600


def read(path):
    """The modes (name -> frequency) and the Earth's z terms (frequency, amplitude, phase, label)."""
    modes, terms = {}, []
    with open(path) as f:
        for r in csv.reader(line for line in f if not line.startswith('#')):
            if r[0] == 'mode':
                modes[r[1]] = float(r[4])
            elif r[0] == 'term' and r[1] == 'Earth' and r[2] == 'z':
                terms.append((float(r[4]), float(r[5]), float(r[6]), r[8]))
    return modes, terms


def signal(t, terms, frequencies):
    z = np.zeros(len(t), dtype=complex)
    for nu, amp, phase, label in terms:
        z += amp * np.exp(1j * (frequencies.get(label, nu) * ARCSEC * t + np.radians(phase)))
    return z


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('nbody')
    p.add_argument('secular')
    p.add_argument('--until', type=float, default=1e6)
    args = p.parse_args()
    nbody_modes, terms = read(args.nbody)
    secular_modes, _ = read(args.secular)
    t = np.arange(0.0, args.until + 50, 100.0)
    e = np.abs(signal(t, terms, {}))
    labelled = [m for m in dict.fromkeys(label for _, _, _, label in terms) if m in secular_modes]
    print(f'Earth e of the N-body terms with the secular frequencies, 0 ... {args.until:,.0f} years')
    print('| frequencies replaced | δν (″/yr) | largest change of e | first above 0.002 |')
    print('|---|---|---|---|')
    rows = [([m], f'{secular_modes[m] - nbody_modes[m]:+.4f}') for m in labelled]
    rows.sort(key=lambda r: r[0][0])
    rows.append((labelled, ''))
    for modes, dnu in rows:
        d = np.abs(signal(t, terms, {m: secular_modes[m] for m in modes})) - e
        k = np.nonzero(np.abs(d) > 0.002)[0]
        first = f'{t[k[0]]:,.0f}' if len(k) else 'never'
        name = 'all modes' if len(modes) > 1 else modes[0]
        print(f'| {name} | {dnu} | {np.abs(d).max():.4f} | {first} |'.replace('-', '\u2212'))


if __name__ == '__main__':
    main()
