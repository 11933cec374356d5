// unsecbra — the secular terms of second order in the masses that one harmonic of a pair produces.
#pragma once
#include "terms/second/unharmon.h"
#include "terms/series/unpoisso.h"

// The two planets of a pair as the bracket needs them: index 0 the inner
// planet p, 1 the outer q; actions and rates per unit mass.
struct TBRAPAIR {
  TQUAD MASS[2];    // m, solar masses
  TQUAD AXIS[2];    // a, AU
  TQUAD ACTION[2];  // L = sqrt(mu a), AU^2/day
  TQUAD DNDL[2];    // dn/dL of the Keplerian motion, -3 n / L, rad/day per AU^2/day
};

// The second-order secular function of one harmonic and its conjugate, in
// the two parts that the divisor d = k.n divides once and twice.
//   Given:    H    the harmonic k = (KP, KQ) of the perturbation per unit of
//                  k^2 m_p m_q (1/AU), to degree H.DEG
//             P    the pair
//             DEG  degree of the result in e and s, even
//   Returned: U, V += the parts of the secular function per unit of k^2 m of
//                  the other planet, as the files hold it: U/d + V/d^2 (1/AU,
//                  d in rad/day). Poisson series of shape (4, DEG) in the
//                  exponential form of unpoisso, even in the angles
//                  (varpi_p, Omega_p, varpi_q, Omega_q)
// Notes:
//   With H1 = -k^2 m_p m_q F, the generator chi = sum_k h_k/(i k.n) exp(ik.lambda)
//   solves {H0, chi} + H1 - <H1> = 0 ({f, g} = sum df/dq dg/dp - df/dp dg/dq),
//   and the secular Hamiltonian of second order is H2 = 1/2 <{H1 - <H1>, chi}>.
//   The bracket of the mass-weighted variables is sum_j (1/m_j) times that of
//   planet j's variables per unit mass, canonical pairs (lambda, L),
//   (-varpi, Gamma = L - G), (-Omega, Z = G - H); so
//   H2 = k^4 m_p m_q (m_q B_p + m_p B_q) with, for k and -k together,
//     B_j = -(k_j/d) d|h|^2/dL_j + (k_j^2 dn_j/dL_j / d^2) |h|^2 + (i/d) {h, conj h}_j,
//   d = k.n, the L-derivatives at fixed Gamma and Z, the last bracket over
//   (-varpi_j, Gamma_j) and (-Omega_j, Z_j). Planet I's disturbing function
//   is -H2/m_I = k^2 m_J (-k^2 (m_q B_p + m_p B_q)): the same function
//   per unit of k^2 m_J for both planets. Through a, e and s,
//     de/dGamma = beta/(L e), de/dL = -beta (1 - beta)/(L e),
//     ds/dGamma = -ds/dL = c (1 - c)/(L beta s), ds/dZ = c/(L beta s),
//   beta = sqrt(1 - e^2), c = sqrt(1 - s^2). Each division by e (by s) is
//   applied to the derivative by varpi (by Omega), whose terms carry at least
//   one power of e (of s), so every factor is a polynomial. The harmonic must
//   reach degree DEG + 2 - |KP + KQ| for the result to be complete at DEG.
void ADDSECONDORDER(const THARMFUN& H, const TBRAPAIR& P, int DEG, TPOISSON& U, TPOISSON& V);

// The divisor of a harmonic with the secular rates of its slow angles.
struct TSLOWDIVISOR {
  TQUAD D;                   // k.n, rad/day
  TQUAD RATES[MAXANGLE];     // rates of varpi_p, Omega_p, varpi_q, Omega_q, rad/day
};

// The parts of a harmonic whose terms each have their own divisor.
struct TSLOWPARTS {
  TPOISSON U1, U2;  // the part over d with the divisors to the powers 1 and 2
  TPOISSON V2, V3;  // the part over d^2 with the divisors to the powers 2 and 3
};

// ADDSECONDORDER with the divisor of each term k.n + K.r, K its multipliers
// of (varpi_p, Omega_p, varpi_q, Omega_q) and r their secular rates.
//   Given:    H, P, DEG  as ADDSECONDORDER
//             SLOW       d = k.n and the rates
//   Returned: X          += the parts: the function is U1 + V2 and its
//                        derivative in d is -(U2 + 2 V3)
// Notes:
//   The generator of the slowly turning argument k.lambda + K.angles has
//   the divisor of its own frequency, k.n + K.r. In the bracket
//   <{conj h exp(-ik.lambda), chi}> each product of a term of h and one of
//   conj h then counts with the mean of the inverse powers of their two
//   divisors (the conjugate product carries the other), which for r = 0 is
//   U/d + V/d^2 of ADDSECONDORDER.
void ADDSECONDORDERSLOW(const THARMFUN& H, const TBRAPAIR& P, int DEG, const TSLOWDIVISOR& SLOW, TSLOWPARTS& X);
