// unslowra — the secular rates of the perihelia and nodes at the start: the slow part of the divisors.
#pragma once
#include "shared/core/unalltyp.h"
#include "terms/second/unmeanmo.h"

// The rates of the longitudes of perihelion and node of every planet, rad/day.
struct TSLOWRATES {
  TQPLANETS VARPI, NODE;
};

// The rates of the Laplace-Lagrange system at a start state.
//   Given:    E           element functions of the start (a AU, e, s, M,
//                         omega, Omega radians in slots 1..6)
//             RELATIVITY  whether the perihelia also turn by general relativity
//   Returned: d varpi/dt and d Omega/dt of every planet, rad/day
// Notes:
//   z = e exp(i varpi) and zeta = s exp(i Omega) obey dz/dt = i A z and
//   dzeta/dt = i B zeta at first order in the masses and lowest degree
//   (Murray & Dermott 7.9, 7.10, with the Kepler parameter k^2 (1 + m_j)),
//   so d varpi_j/dt = A_jj + sum_l A_jl (e_l/e_j) cos(varpi_l - varpi_j) and
//   likewise for the nodes with B and s. Where e_j or s_j is below 1e-3 its
//   angle is too ill defined at the start for that ratio (the Earth's node
//   in the J2000 ecliptic), and the angle takes its own rate A_jj or B_jj.
//   Relativity adds 3 k^3 / (c^2 a^(5/2) (1 - e^2)) to A_jj.
TSLOWRATES SLOWANGLERATES(const TKELALL& E, bool RELATIVITY);
