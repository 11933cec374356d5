#!/usr/bin/python3
"""Tables of the secular frequencies of several histories against a reference.

usage: scripts/frequency-table.py TABLE VARIANT[=LABEL] ... [--reference VARIANT[=LABEL] | --la2004]
                                  [--base VARIANT] [--diff A,B[=LABEL]] ... [--modes g5,g6,...]
                                  [--digits N]

  TABLE        the frequencies of the variants: a CSV file with the columns variant, mode, frequency
               (″/yr), as scripts/accuracy-frequencies.sh writes it
  VARIANT      a variant of the table, with an optional column title
  --reference  a variant to compare with (e.g. the direct N-body run); the table adds each variant's
               relative difference from it and the target of the comparison: 0.3 % for every mode
               but s2, which a span of 2 Myr does not determine (no target)
  --la2004     compare with the published La2004 frequencies instead; targets 0.5 % for g5 ... g8,
               s6 ... s8, 1 % for g1 ... g4, s1, s3, s4 and 3 % for s2
  --base       give every other variant's difference from this one in ″/yr, and the largest as a
               fraction of the target (a convergence table); with --la2004 the La2004 targets
  --diff       add a column of the difference A − B of two variants of the table in ″/yr (the effect
               of what the two differ by); may be repeated

Differences beyond their target are marked with an asterisk; a mode orbfreq did not find shows as
"not found". s5 is zero by construction and left out.
"""
import argparse
import csv

MODES = [f'g{k}' for k in range(1, 9)] + [f's{k}' for k in range(1, 9) if k != 5]
LA2004 = dict(zip(MODES, [5.59, 7.452, 17.368, 17.916, 4.257452, 28.2450, 3.087951, 0.673021,
                          -5.59, -7.05, -18.85, -17.755, -26.347855, -2.9925259, -0.691736]))
OUTER = {'g5', 'g6', 'g7', 'g8', 's6', 's7', 's8'}


def target(mode, la2004):
    """Relative target of a mode in the comparison; None where there is none."""
    if la2004:
        return 0.005 if mode in OUTER else 0.03 if mode == 's2' else 0.01
    return None if mode == 's2' else 0.003


def percent(tol):
    return '—' if tol is None else f'{100 * tol:g} %'


def table(path):
    """variant -> mode -> frequency (″/yr)."""
    out = {}
    with open(path) as f:
        for r in csv.DictReader(f):
            out.setdefault(r['variant'], {})[r['mode']] = float(r['frequency'] or 'nan')
    return out


def minus(text):
    return 'not found' if 'nan' in text else text.replace('-', '\u2212')


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('table')
    p.add_argument('variants', nargs='+')
    p.add_argument('--reference')
    p.add_argument('--la2004', action='store_true')
    p.add_argument('--base')
    p.add_argument('--diff', action='append', default=[])
    p.add_argument('--modes')
    p.add_argument('--digits', type=int, default=4)
    args = p.parse_args()
    data = table(args.table)

    def pick(arg):
        name, _, label = arg.partition('=')
        if name not in data:
            raise SystemExit(f'{args.table}: no variant "{name}"')
        return name, label or name, data[name]

    runs = [pick(v) for v in args.variants]
    modes = args.modes.split(',') if args.modes else MODES
    ref = ('La2004', LA2004) if args.la2004 else pick(args.reference)[1:] if args.reference else None
    head = ['mode'] + [label for _, label, _ in runs]
    if args.base:
        base = data[args.base]
        others = [r for r in runs if r[0] != args.base]
        head += [f'{label} − {dict((n, l) for n, l, _ in runs)[args.base]}' for _, label, _ in others]
        head.append('largest / target')
    elif ref:
        head += [ref[0]] + [f'{label} − {ref[0]}' for _, label, _ in runs] + ['target']
    pairs = []
    for arg in args.diff:
        pair, _, label = arg.partition('=')
        a, b = pair.split(',')
        pairs.append((pick(a)[2], pick(b)[2]))
        head.append(label or f'{a} − {b}')
    print('| ' + ' | '.join(head) + ' |')
    print('|' + '---|' * len(head))
    for m in modes:
        cells = [m] + [minus(f'{f[m]:.{args.digits}f}') for _, _, f in runs]
        tol = target(m, args.la2004)
        if args.base:
            diffs = [f[m] - base[m] for _, _, f in others]
            cells += [minus(f'{d:+.{args.digits}f}') for d in diffs]
            cells.append('—' if tol is None else
                         f'{max(abs(d) for d in diffs) / abs(tol * base[m]):.3f}'.replace('-', '\u2212'))
        elif ref:
            r = ref[1][m]
            cells.append(minus(f'{r:.{args.digits}f}'))
            for _, _, f in runs:
                rel = (f[m] - r) / abs(r)
                cells.append(minus(f'{100 * rel:+.2f} %') + ('*' if tol is not None and abs(rel) > tol else ''))
            cells.append(percent(tol))
        cells += [minus(f'{a[m] - b[m]:+.{args.digits}f}') for a, b in pairs]
        print('| ' + ' | '.join(cells) + ' |')


if __name__ == '__main__':
    main()
