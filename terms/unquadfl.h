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

// Decimal text with 34 significant digits, for messages and tests.
std::string QTOSTRING(TQUAD X);
