/*
 * Hands quadruple-precision arithmetic and its decimal printing to libquadmath; pi is computed
 * once, as four times the arctangent of 1.
 */
#include "terms/series/unquadfl.h"

#include <quadmath.h>

TQUAD QSQRT(TQUAD X) { return sqrtq(X); }
TQUAD QCOS(TQUAD X) { return cosq(X); }
TQUAD QSIN(TQUAD X) { return sinq(X); }
TQUAD QABS(TQUAD X) { return fabsq(X); }
TQUAD QPI() {
  static const TQUAD P = 4 * atanq(TQUAD(1));
  return P;
}

std::string QTOSTRING(TQUAD X) {
  char B[64];
  quadmath_snprintf(B, sizeof B, "%.33Qe", X);
  return B;
}
