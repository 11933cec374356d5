// unlonrat — the rates of the mean longitudes of the planets' mean orbits.
#pragma once
#include "shared/engine/unsecsys.h"

// The gravitational parameters of a heliocentric model of the planets.
struct TMASSES {
  TPLANETS GM;  // k^2 m_N of each disturbing planet, AU^3/day^2
  TPLANETS MU;  // k^2 (1 + m_N), the Kepler parameter of planet N's heliocentric orbit
};

// The parameters of the planets of SYSTEMOFMASS about the Sun.
TMASSES HELIOMASSES();

// The rates of the mean longitudes at first order in the masses.
//   Given:    V      mean elements of the planets (an integration vector:
//                    a, lambda, k, h, q, p of each)
//             M      the gravitational parameters
//             NODES  grid points per mean longitude, a power of two
//             JOBS   threads
//   Returned: NU     NU[N] = sqrt(MU_N / a_N^3) + <dlambda_N/dt - n_N>, rad/day
// Notes:
//   The secular part is Lagrange's equation for lambda with the average
//   over both mean longitudes of every pair's disturbing function (the
//   indirect part averages to zero). These are the frequencies of the
//   short-period terms k.lambda of the mean orbits.
void MEANLONGITUDERATES(const TVARALL& V, const TMASSES& M, int NODES, int JOBS, TPLANETS& NU);
