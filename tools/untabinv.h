// untabinv — the table's angles referred to the invariable plane of the eight planets.
#pragma once
#include <vector>

#include "tools/untabval.h"

// The plane normal to the total orbital angular momentum of the planets.
//   Given:    P     every planet's values, referred to the J2000 ecliptic
//   Returned: INCL  its inclination to the J2000 ecliptic, radians
//             NODE  the longitude of its ascending node on that ecliptic, radians
// Notes:
//   Planet N adds m_N sqrt(mu_N a_N (1 - e_N^2)) times its orbit normal,
//   m_N its mass and mu_N the cumulative 1 + m_1 + ... + m_N (solar
//   masses) of the runs' momenta: the sum whose component normal to the
//   ecliptic the secular equations keep.
void INVARIABLEPLANE(const TARRAY<TTABVALUES, 1, 8>& P, long double& INCL, long double& NODE);

// One planet's values referred to another plane.
//   Given:    V           the values, referred to the J2000 ecliptic
//             INCL, NODE  the plane's inclination to that ecliptic and its
//                         ascending node on it, radians
//   Returned: the values with i, Omega, varpi and the four products referred
//             to the plane: Omega from the plane's ascending node on the
//             ecliptic, varpi = Omega + omega with omega measured from the
//             orbit's node on the plane; a and e unchanged
TTABVALUES TOPLANE(const TTABVALUES& V, long double INCL, long double NODE);

// Every epoch referred to the invariable plane of that epoch.
//   Given:    EPOCHS  referred to the J2000 ecliptic
//   Returned: EPOCHS  referred to the invariable plane, all planets
void TOINVARIABLEPLANE(std::vector<TTABEPOCH>& EPOCHS);
