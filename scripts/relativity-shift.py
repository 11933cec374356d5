#!/usr/bin/python3
"""The shift of the secular frequencies g1 ... g8 by the relativistic perihelion advance, in the
Laplace-Lagrange (degree 2) theory of the eight planets.

usage: scripts/relativity-shift.py

An estimate independent of the term files: the classical matrix of the eccentricity vectors
(Murray and Dermott, Solar System Dynamics, ch. 7) with the masses of the runs and the J2000 axes,
its eigenvalues without and with the advance 3 k^3 / (c^2 a^(5/2) (1 - e^2)) added on the diagonal
(e at J2000). The full theory moves the frequencies themselves by up to 15 %; their relativistic
shifts follow the same eigenvectors to a few per cent.
"""
import numpy as np

K = 0.01720209895                      # Gaussian constant, AU^(3/2) / day
C = 299792458.0 * 86400 / 149597870700.0  # AU / day
INVMASS = [6023600, 408523.71, 328900.5614, 3098708, 1047.3486, 3497.898, 22902.98, 19412.24]
AXES = [0.38709927, 0.72333566, 1.00000261, 1.52371034, 5.20288700, 9.53667594, 19.18916464, 30.06992276]
ECC = [0.20563593, 0.00677672, 0.01671123, 0.09339410, 0.04838624, 0.05386179, 0.04725744, 0.00859048]
ARCSEC_PER_YEAR = 180 / np.pi * 3600 * 365.25
# The modes in rising order of frequency, as they fall for these masses and axes.
ORDER = ['g8', 'g7', 'g5', 'g1', 'g2', 'g3', 'g4', 'g6']


def laplace(s, j, alpha, nodes=4096):
    psi = 2 * np.pi * np.arange(nodes) / nodes
    return 2 * np.mean(np.cos(j * psi) / (1 - 2 * alpha * np.cos(psi) + alpha * alpha) ** s)


def matrix(relativity):
    m = 1 / np.array(INVMASS)
    a = np.array(AXES)
    n = K * np.sqrt(1 + m) / a ** 1.5
    A = np.zeros((8, 8))
    for j in range(8):
        for k in range(8):
            if j == k:
                continue
            alpha = min(a[j], a[k]) / max(a[j], a[k])
            abar = alpha if a[k] > a[j] else 1.0
            f = n[j] / 4 * m[k] / (1 + m[j]) * alpha * abar
            A[j, j] += f * laplace(1.5, 1, alpha)
            A[j, k] = -f * laplace(1.5, 2, alpha)
        if relativity:
            A[j, j] += 3 * K ** 3 / (C * C * a[j] ** 2.5 * (1 - ECC[j] ** 2))
    return A * ARCSEC_PER_YEAR


def main():
    plain = np.sort(np.linalg.eigvals(matrix(False)).real)
    rel = np.sort(np.linalg.eigvals(matrix(True)).real)
    rates = [3 * K ** 3 / (C * C * a ** 2.5 * (1 - e * e)) * ARCSEC_PER_YEAR for a, e in zip(AXES, ECC)]
    print('relativistic advance of each perihelion ("/yr):', ' '.join(f'{r:.3g}' for r in rates))
    print('| mode | Laplace-Lagrange ("/yr) | with relativity | shift |')
    print('|---|---|---|---|')
    for name, p, r in zip(ORDER, plain, rel):
        print(f'| {name} | {p:.4f} | {r:.4f} | {r - p:+.4f} |')


if __name__ == '__main__':
    main()
