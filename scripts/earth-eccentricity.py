#!/usr/bin/python3
"""The Earth's eccentricity of secular histories against the direct N-body run, low-passed.

usage: scripts/earth-eccentricity.py NBODY HISTORY[=LABEL] ... [--until YEARS] [--window YEARS]
                                     [--slab YEARS] [--plot FILE] [--secular]

  NBODY    the N-body elements file (t, then a e s M omega Omega of each planet, every 100 years)
  HISTORY  a forward element file (zearelem.txt) of a secular run from the same start, with an
           optional label for the table and the plot

The N-body eccentricity of the Earth-Moon barycentre is low-passed by a centred running mean over
WINDOW years (default 2000; shortened at the ends of the run), which removes the short-period
terms the secular theory averages out. For each history the table gives the largest difference
over 0 ... UNTIL (default 1,000,000 years), the first time it exceeds 0.002 and 0.005, and the root
mean square. With --secular, NBODY is instead a forward element file of another secular run,
taken as it stands (no low-pass), to compare the runs with each other. --slab adds a table of the largest difference in each interval of that length, which
shows where in time the difference grows; --plot draws both eccentricities and the differences.
"""
import argparse

import numpy as np


def history(path, planet=3):
    """Times (years) and eccentricities of one planet from an element file."""
    lines = open(path).read().replace('\r\n', '\n').replace('\r', '\n').split('\n')
    t, e = [], []
    for r in range(0, len(lines) - 16, 17):
        t.append(float(lines[r].split()[0]))
        e.append(float(lines[r + 2 * planet - 1].split()[1]))
    return np.array(t), np.array(e)


def lowpass(t, y, window):
    half = int(round(window / (t[1] - t[0]) / 2))
    c = np.concatenate([[0.0], np.cumsum(y)])
    i = np.arange(len(y))
    lo, hi = np.maximum(i - half, 0), np.minimum(i + half + 1, len(y))
    return (c[hi] - c[lo]) / (hi - lo)


def first_above(t, d, limit):
    k = np.nonzero(np.abs(d) > limit)[0]
    return f'{t[k[0]]:,.0f}' if len(k) else 'never'


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('nbody')
    p.add_argument('histories', nargs='+')
    p.add_argument('--until', type=float, default=1e6)
    p.add_argument('--window', type=float, default=2000.0)
    p.add_argument('--slab', type=float)
    p.add_argument('--plot')
    p.add_argument('--secular', action='store_true')
    args = p.parse_args()
    if args.secular:
        tn, en = history(args.nbody)
        print(f'Earth-Moon e against the secular run {args.nbody}, 0 ... {args.until:,.0f} years')
    else:
        nb = np.loadtxt(args.nbody, usecols=(0, 14))
        tn, en = nb[:, 0], lowpass(nb[:, 0], nb[:, 1], args.window)
        print(f'Earth-Moon e against the N-body run low-passed over {args.window:.0f} years, '
              f'0 ... {args.until:,.0f} years')
    digits = 7 if args.secular else 4
    print('| history | largest \u0394e | at year | first above 0.002 | first above 0.005 | rms |')
    print('|---|---|---|---|---|---|')
    curves = []
    for item in args.histories:
        path, _, label = item.partition('=')
        th, eh = history(path)
        keep = th <= args.until
        th, eh = th[keep], eh[keep]
        ref = np.interp(th, tn, en)
        if th[-1] > tn[-1]:
            raise SystemExit(f'{path}: the history goes beyond the N-body run')
        d = eh - ref
        k = np.argmax(np.abs(d))
        print(f'| {label or path} | {abs(d[k]):.{digits}f} | {th[k]:,.0f} | {first_above(th, d, 0.002)} '
              f'| {first_above(th, d, 0.005)} | {np.sqrt(np.mean(d * d)):.{digits}f} |')
        curves.append((label or path, th, eh, d))
    if args.slab:
        edges = np.arange(0.0, args.until + args.slab / 2, args.slab)
        print(f'\nLargest |\u0394e| in each {args.slab:,.0f} years')
        print('| history | ' + ' | '.join(f'{a / 1e3:.0f}\u2013{b / 1e3:.0f} kyr' for a, b in zip(edges, edges[1:])) + ' |')
        print('|---|' + '---|' * (len(edges) - 1))
        for label, th, eh, d in curves:
            cells = [f'{np.abs(d[(th >= a) & (th <= b)]).max():.{digits}f}' for a, b in zip(edges, edges[1:])]
            print(f'| {label} | ' + ' | '.join(cells) + ' |')
    if args.plot:
        import matplotlib
        matplotlib.use('Agg')
        import matplotlib.pyplot as plt
        fig, ax = plt.subplots(2, 1, figsize=(10, 7), sharex=True, gridspec_kw={'height_ratios': [3, 2]})
        keep = tn <= args.until
        ax[0].plot(tn[keep] / 1e3, en[keep], color='black', lw=1.2,
                   label=args.nbody if args.secular else 'N-body, low-passed')
        for label, th, eh, d in curves:
            ax[0].plot(th / 1e3, eh, lw=0.8, label=label)
            ax[1].plot(th / 1e3, d, lw=0.8, label=label)
        for lim in (0.002, 0.005):
            ax[1].axhline(lim, color='grey', lw=0.5, ls='--')
            ax[1].axhline(-lim, color='grey', lw=0.5, ls='--')
        ax[0].set_ylabel('Earth-Moon eccentricity')
        ax[1].set_ylabel('secular \u2212 N-body')
        ax[1].set_xlabel('years from J2000 (thousands)')
        ax[0].legend(fontsize=8)
        fig.tight_layout()
        fig.savefig(args.plot, dpi=110)


if __name__ == '__main__':
    main()
