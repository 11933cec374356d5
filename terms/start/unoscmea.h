// unoscmea — osculating and mean elements of the planets at first order in the masses.
#pragma once
#include "terms/start/unlonrat.h"

// How the short-period terms are computed.
struct TMAPSETUP {
  TMASSES MASSES = HELIOMASSES();
  int NODES = 64;   // grid points per mean longitude, a power of two
  int JOBS = 2;     // threads
};

// The short-period part of the elements at a mean state.
//   Given:    MEAN   mean elements (an integration vector: a, lambda, k, h,
//                    q, p of each planet)
//             S      masses, grid and threads
//   Returned: DELTA  osculating minus mean elements, in the same layout
// Notes:
//   Heliocentric osculating elements with the Kepler parameter MU_i obey
//   Lagrange's equations with R_ij = GM_j (1/Delta_ij - r_i.r_j/r_j^3)
//   exactly. At first order each element x of planet i moves by
//   sum_j sum_{k != 0} c_k exp(i k.lambda) / (i k.nu), c_k the Fourier
//   coefficients over (lambda_i, lambda_j) of dx/dt at the mean elements
//   and nu the mean-longitude rates (MEANLONGITUDERATES). The Poisson
//   brackets do not depend on the mean longitudes, so the time integral of
//   the gradient's short-period part goes through Lagrange's equations
//   once. lambda gains dn/da times the integral of the axis's part. Every
//   short-period term the grid resolves is kept, the near-resonant ones
//   with their small divisors among them.
void SHORTPERIODPART(const TVARALL& MEAN, const TMAPSETUP& S, TVARALL& DELTA);

// Osculating elements of a mean state: MEAN + DELTA(MEAN).
void MEANTOOSCULATING(const TVARALL& MEAN, const TMAPSETUP& S, TVARALL& OSC);

// Mean elements of an osculating state.
//   Given:    OSC   osculating elements (same layout)
//             S     masses, grid and threads
//   Returned: MEAN  the state whose osculating elements are OSC
//             the number of iterations it took
// Notes:
//   Fixed-point iteration MEAN := OSC - DELTA(MEAN) from MEAN = OSC until no
//   component moves by more than 1e-15 (of the axis for a); a state where it
//   does not settle within 100 iterations is an error.
int OSCULATINGTOMEAN(const TVARALL& OSC, const TMAPSETUP& S, TVARALL& MEAN);

// The same for element functions, as the history files hold them.
//   Given:    OSC   slots 1..6 (a AU, e, s, M, omega, Omega rad) of every planet
//             S     masses, grid and threads
//   Returned: MEAN  the mean elements in slots 1..6 (M and omega in -pi..pi,
//                   Omega in (-pi, pi]), slots 7 and 8 zero
//             the number of iterations
int OSCULATINGTOMEANELEMENTS(const TKELALL& OSC, const TMAPSETUP& S, TKELALL& MEAN);
