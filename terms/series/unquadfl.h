// unquadfl — the 113-bit real type of the series generator.
#pragma once
#include <string>

// Quadruple precision (__float128, software arithmetic of libquadmath).
// The generator works in it throughout: the radial expansions subtract
// large binomial sums, and 80 bits would lose the last digits of the
// amplitudes that the files must carry to 21 significant digits.
using TQUAD = __float128;

TQUAD QSQRT(TQUAD X);
TQUAD QCOS(TQUAD X);
TQUAD QSIN(TQUAD X);
TQUAD QABS(TQUAD X);
TQUAD QPI();

// X == 0 (either sign) by its bits: the software comparison is a library
// call, and the sparse loops test far more coefficients than they multiply.
inline bool QZERO(TQUAD X) {
  static_assert(sizeof(TQUAD) == 16, "__float128 of 16 bytes");
  unsigned long long W[2];
  __builtin_memcpy(W, &X, sizeof W);
  // Little-endian: W[1] holds the sign bit, the exponent and the top of the fraction.
  return W[0] == 0 && (W[1] & 0x7fffffffffffffffULL) == 0;
}

// Decimal text with 34 significant digits, for messages and tests.
std::string QTOSTRING(TQUAD X);
