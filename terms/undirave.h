// undirave — the double average of 1/|r_I - r_J| by direct numerical quadrature.
#pragma once
#include "shared/unalltyp.h"

// Average over both mean anomalies and its derivatives, computed without
// any series: Kepler's equation by Newton, the 2-D trapezoid rule on a
// NODES x NODES grid (geometric convergence for the periodic analytic
// integrand), derivatives of the integrand by forward-mode differentiation.
//   Given:    EI, EJ  element functions of the two planets (slots 1..6:
//                     a AU, e, s = sin i, M, omega, Omega radians; M unused)
//             NODES   nodes per mean anomaly
//   Returned: F       the average, 1/AU
//             DF      DF[1..6] derivatives in a, e, s, M, omega, Omega of I,
//                     DF[7..12] those of J (the M derivatives are 0)
void DIRECTAVERAGE(const TKELONE& EI, const TKELONE& EJ, int NODES, long double& F,
                   TARRAY<long double, 1, 12>& DF);
