// unsecuro — Lagrange's equations for the components of the integration vector.
// Lagrange's planetary equations, as in C. D. Murray and S. F. Dermott, Solar
// System Dynamics (Cambridge University Press, 1999), ch. 6.
#pragma once
#include "shared/core/unalltyp.h"

// Derivatives of a and lambda of every planet: F[1..16].
//   Given:    E  element functions; D  derivative triples; W  secular derivatives
//   Returned: F  da/dt = DAO1 W4, dlambda/dt = n - DAO1 W1 - (DET2+DET1)/e W2 - (DES3+DES2)/s W3
void EQUONETWO(const TKELALL& E, const TKELDAN& D, const TKELALL& W, TVARALL& F);

// Derivatives of e cos(varpi) and e sin(varpi): F[17..32].
void EQUTREFUR(const TKELALL& E, const TKELDAN& D, const TKELALL& W, TVARALL& F);

// Derivatives of s cos(Omega) and s sin(Omega): F[33..48].
void EQUFIVESI(const TKELALL& E, const TKELDAN& D, const TKELALL& W, TVARALL& F);

// All 48 derivatives: EQUONETWO, EQUTREFUR, EQUFIVESI in this order.
// Notes:
//   The equations divide by e and by s as written; a planet with e = 0 or
//   s = 0 is a division by zero.
void EQUSECULA(const TKELALL& E, const TKELDAN& D, const TKELALL& W, TVARALL& F);
