// unslowra — the secular rates of the perihelia and nodes at the start: the slow part of the divisors.
#pragma once
#include "shared/core/unalltyp.h"
#include "terms/second/unmeanmo.h"

// The rates of the longitudes of perihelion and node of every planet, rad/day.
struct TSLOWRATES {
  TQPLANETS VARPI, NODE;
};

// The mean rates of the slow angles in the Laplace-Lagrange system of a start.
//   Given:    E           element functions of the start (a AU, e, s, M,
//                         omega, Omega radians in slots 1..6)
//             RELATIVITY  whether the perihelia also turn by general relativity
//   Returned: d varpi/dt and d Omega/dt of every planet, rad/day
// Notes:
//   z = e exp(i varpi) and zeta = s exp(i Omega) obey dz/dt = i A z and
//   dzeta/dt = i B zeta at first order in the masses and lowest degree
//   (Murray & Dermott 7.9, 7.10, with the Kepler parameter k^2 (1 + m_j));
//   relativity adds 3 k^3 / (c^2 a^(5/2) (1 - e^2)) to A_jj. Each planet's
//   z and zeta are sums of the modes of A and B; over a long time varpi_j
//   and Omega_j turn on average at the frequency of the mode of largest
//   amplitude in them (exactly so when it exceeds all the others together),
//   which is the rate returned: a property of the orbits, not of the
//   instant, and defined for the Earth's node at s = 0 too. The matrices
//   are symmetric in the variables sqrt(m_j sqrt(a_j)) z_j but for the
//   planets' own masses in their Kepler parameters; the mean of the two
//   halves is diagonalised (Jacobi rotations in 80-bit arithmetic).
TSLOWRATES SLOWANGLERATES(const TKELALL& E, bool RELATIVITY);
