// unsecura — partial derivatives of every planet's secular function.
// The secular function of each planet is the doubly averaged disturbing function of
// its pairs, the Laplace-Lagrange theory carried to higher degree in e and s
// (Murray and Dermott, Solar System Dynamics, 1999, ch. 7).
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unallvar.h"

// Adds one term's contribution to a planet's derivatives.
//   Given:    I  exponents of the planet's (a, e, s); J  multipliers of (M, omega, Omega)
//             X  term value; Y  its derivative by the argument
//             E  the planet's element functions
//   Returned: Z  running sums: slots 1..3 += I[L] X / E[L], slots 4..6 += J[L-3] Y
// Notes:
//   A zero exponent adds nothing and divides by nothing, so e = 0 or s = 0 is
//   harmless for terms that carry no power of them.
void SECUFUN(const TINTRES& I, const TINTRES& J, long double X, long double Y, const TKELONE& E,
             TKELONE& Z);

// Adds the contribution of term V to the derivatives Z of planet N.
//   Given:    S  the power tables, filled from E
void TOSECDER(const TSECWORK& S, int N, const TKELALL& E, const TROWVAR& V, TKELONE& Z);

// The derivatives of every planet's secular function by its own elements.
//   Given:    S  the scratch, its power tables filled from E (SIMPLEPOW)
//                and its model's term tables
//             E  element functions
//   Returned: W  W[N][1..6] = dR_N/d(a, e, s, M, omega, Omega), slots 7, 8 zero
// Notes:
//   Terms are summed in table order.
void DERIVASEC(const TSECWORK& S, const TKELALL& E, TKELALL& W);

// DERIVASEC of the default scratch.
void DERIVASEC(const TKELALL& E, TKELALL& W);
