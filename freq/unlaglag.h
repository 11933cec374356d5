// unlaglag — the Laplace-Lagrange secular modes of the eight planets.
// The Laplace-Lagrange solution of Murray and Dermott, Solar System Dynamics (1999), ch. 7.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unsecsys.h"

using TMATRIX8 = TARRAY<TARRAY<long double, 1, 8>, 1, 8>;  // [planet][mode]

// The modes of the linear secular system dz/dt = i A z, dzeta/dt = i B zeta
// (z = e exp(i varpi), zeta = s exp(i Omega) of the planets).
struct TLLMODES {
  TPLANETS G;       // eigenfrequencies of A by mode g1..g8, radians per year
  TPLANETS S;       // eigenfrequencies of B by mode s1..s8, radians per year (s5 = 0)
  TMATRIX8 ZVEC;    // ZVEC[planet][mode]: eigenvectors of A, component of the mode's own planet 1
  TMATRIX8 ZINV;    // ZINV[mode][planet]: the inverse of ZVEC
  TMATRIX8 ZETAVEC; // the same for B
  TMATRIX8 ZETAINV;
};

// The classical secular matrices of the masses of the data set and the given
// axes, their eigenfrequencies and eigenvectors, with the mode labels.
//   Given:    AXES  semi-major axes, AU
//   Returned: the modes
// Notes:
//   A and B are the degree-2 part of the doubly averaged direct interaction
//   (Laplace coefficients b_3/2^(1) and b_3/2^(2)) turned into rates by the
//   equations of the runs: gravitational factors k^2 m_J of the perturber,
//   L = sqrt(mu a) with the cumulative mu of the planet. With the weights
//   m L they are symmetric, so the eigenproblem is a symmetric one.
//   Mode k is the one whose eigenvector leans most on planet k: of all
//   assignments of modes to planets, the one with the largest product of the
//   normalised components |ZVEC[planet][mode]|; for B the zero mode (the
//   invariable plane) is s5.
TLLMODES LAPLACELAGRANGE(const TPLANETS& AXES);
