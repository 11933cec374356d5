// unmutinc — the inclination part of the mutual angle of two orbits.
#pragma once
#include <vector>

#include "terms/series/unpoisso.h"

// Angles of the series here: (theta_p, theta_q, Omega_p, Omega_q), theta the
// true longitude Omega + omega + f. Small quantities: (s_p, s_q), s = sin i.
// With c = cos^2(i/2) = (1 + cos i)/2 and h = sin^2(i/2) = 1 - c, the unit
// vectors satisfy r_p . r_q / (r_p r_q) = cos(theta_p - theta_q) + X with
//   X = (c_p c_q - 1) cos(theta_p - theta_q) + c_p h_q cos(theta_p + theta_q - 2 Omega_q)
//     + h_p c_q cos(theta_p + theta_q - 2 Omega_p) + h_p h_q cos(theta_p - theta_q - 2 Omega_p + 2 Omega_q)
//     + (s_p s_q / 2) [cos(theta_p - theta_q - Omega_p + Omega_q) - cos(theta_p + theta_q - Omega_p - Omega_q)].
// X has degree 2 or more in the inclinations.

// The series of sin^2(i/2) = (1 - sqrt(1 - s^2))/2 in s (one variable).
TSERDEG HALFSINSQUARED(int DEG);

// X as a Poisson series truncated at degree DEG.
TPOISSON MUTUALX(int DEG);

// X^0 .. X^NMAX, each truncated at degree DEG.
std::vector<TPOISSON> MUTUALXPOWERS(int NMAX, int DEG);

// The factor of (r_p r_q X)^N / D^(2N + 1) in the inverse distance expanded
// in X, D the distance without X: C(-1/2, N) (-2)^N = binomial(2N, N) / 2^N.
TQUAD MUTUALXFACTOR(int N);
