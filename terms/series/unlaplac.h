// unlaplac — Laplace coefficients and their derivatives in alpha.
// The Laplace coefficients b_s^(j)(alpha) of Murray and Dermott, Solar System Dynamics
// (1999), ch. 6.
#pragma once
#include <vector>

#include "terms/series/unquadfl.h"

// Taylor coefficients in alpha of half the Laplace coefficients,
//   T[j][k] = (1/k!) d^k/dalpha^k [ b_s^(j)(alpha) / 2 ],
//   b_s^(j)(alpha) = (1/pi) Int_0^2pi cos(j psi) (1 - 2 alpha cos psi + alpha^2)^(-s) dpsi.
struct TLAPLACE {
  TQUAD ALPHA;
  int TWOS;                           // 2 s, an odd positive integer
  std::vector<std::vector<TQUAD>> T;  // T[j][k], j = 0..JMAX, k = 0..KMAX
};

// Computes the table from the power series of the Laplace coefficients.
//   Given:    ALPHA  ratio of the axes, 0 < ALPHA < 1
//             TWOS   2 s (1, 3, 5, ...)
//             JMAX   highest j
//             KMAX   highest derivative order
//   Returned: the table
// Notes:
//   b_s^(j) = 2 (s)_j / j! alpha^j sum_t (s)_t (s+j)_t / (t! (j+1)_t) alpha^(2t)
//   (a hypergeometric series), differentiated term by term. Every term is
//   positive, so each entry carries the full relative precision, also the
//   tiny ones of large j at small alpha that a quadrature would only give
//   to an absolute error. The terms fall like alpha^(2t) once past their peak.
TLAPLACE LAPLACETABLE(TQUAD ALPHA, int TWOS, int JMAX, int KMAX);
