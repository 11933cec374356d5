// unrelrow — the relativistic precession of the perihelia as rows of the term files.
#pragma once
#include <vector>

#include "shared/core/unalltyp.h"

// The speed of light, AU/day (299792458 m/s, 86400 s, 149597870700 m).
constexpr long double LIGHTSPEED = 173.14463267424032928L;

// The planet J whose file (I, J) carries the rows of planet I: Jupiter, and
// Saturn for Jupiter itself.
int RELATIVITYPARTNER(int I);

// The averaged first post-Newtonian potential of planet I as rows.
//   Given:    I    planet 1..8
//             DEG  even degree in e, 2..10
//   Returned: rows of file (I, RELATIVITYPARTNER(I)) whose sum, once the
//             reader multiplies it by FAMUS[J], is
//             R_GR = 3 k^4 / (c^2 a^2 sqrt(1 - e^2)) = 3 k^4 / (c^2 a^2) sum_n C(2n, n) / 4^n e^2n
//             truncated at e^DEG: exponents of a_I (-2) and e_I (2n) only,
//             no angle, amplitudes divided by k^2 m_J
// Notes:
//   Lagrange's equation dvarpi/dt = sqrt(1 - e^2)/(L e) dR/de turns it into
//   the perihelion advance 3 k^3 / (c^2 a^(5/2) (1 - e^2)) of a test body
//   about the Sun (GM = k^2), with the run's own L = sqrt(mu a).
std::vector<TROWVAR> RELATIVITYROWS(int I, int DEG);
