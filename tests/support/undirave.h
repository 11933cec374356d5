// undirave — the double average of 1/|r_I - r_J| by direct numerical quadrature.
#pragma once
#include <complex>

#include "shared/core/unalltyp.h"
#include "terms/second/unsecbra.h"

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

// One harmonic of the mean longitudes of the perturbation of two planets
// per unit of k^2 m_I m_J, F = 1/|r_I - r_J| - v_I.v_J / k^2 (v = n a u from
// Kepler's law with mu = k^2), by the same quadrature:
//   h = (1/4 pi^2) Int Int F exp(-i (KI lambda_I + KJ lambda_J)) dlambda_I dlambda_J
// over the mean longitudes lambda = M + varpi at fixed varpi = omega + Omega.
//   Given:    EI, EJ  elements of the two planets (slots 1 a AU, 2 e, 3 s,
//                     5 omega, 6 Omega radians)
//             KI, KJ  the multipliers of lambda_I, lambda_J
//             NODES   nodes per mean longitude
//   Returned: H       h, 1/AU
//             DH      DH[1..5] derivatives in a, e, s, varpi, Omega of I at
//                     fixed mean longitudes, DH[6..10] those of J
void DIRECTHARMONIC(const TKELONE& EI, const TKELONE& EJ, int KI, int KJ, int NODES,
                    std::complex<long double>& H, TARRAY<std::complex<long double>, 1, 10>& DH);

// The second-order secular function of one harmonic and its conjugate (as
// ADDSECONDORDER gives it, U/d + V/d^2, per unit of k^2 m of the other
// planet) from the bracket formula with h and its derivatives by DIRECTHARMONIC:
//   -k^2 (m_q B_p + m_p B_q),  B_j = -(k_j/d) d|h|^2/dL_j + (k_j^2 dn_j/dL_j / d^2) |h|^2
//                                   + (i/d) {h, conj h} over (-varpi_j, Gamma_j), (-Omega_j, Z_j).
//   Given:    EP, EQ  elements of the inner and the outer planet (as DIRECTHARMONIC)
//             KP, KQ  the harmonic
//             P       the pair (masses, axes, actions, dn/dL)
//             NP, NQ  mean motions of the divisor d = KP NP + KQ NQ, rad/day
//             NODES   nodes per mean longitude
//   Returned: the function, 1/AU
long double DIRECTSECOND(const TKELONE& EP, const TKELONE& EQ, int KP, int KQ, const TBRAPAIR& P, long double NP,
                         long double NQ, int NODES);
