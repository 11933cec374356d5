/*
 * Checks each planet's elements before the equations use them, replacing exact zeros in place, and
 * holds the per-planet accuracy bounds.
 */
#include "shared/engine/undomain.h"

#include <cmath>
#include <cstdio>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"

// The largest of 0.05, 0.10, 0.15, ... at which bench/terms/termecc (degree
// 8, 384 nodes) finds the derivatives within 1 % for both neighbours.
const TARRAY<long double, 1, 8> ACCURATEECC = {{0.4L, 0.15L, 0.1L, 0.15L, 0.25L, 0.25L, 0.2L, 0.15L}};
const TARRAY<long double, 1, 8> ACCURATESINI = {{0.3L, 0.15L, 0.1L, 0.15L, 0.3L, 0.25L, 0.2L, 0.15L}};

// Needs the range of the 80-bit type: as a double, 2^-8000 would underflow to 0.
const long double ZEROSUBSTITUTE = std::ldexp(1.0L, -8000);

std::string DOMAINTEXT(long double X) {
  // The longest finite text has 26 characters: sign, 18 digits, point and an exponent such as
  // e-4932.
  char B[48];
  std::snprintf(B, sizeof B, "%.18Lg", X);
  return B;
}

void SIMPLEDOMAIN(TKELALL& E) {
  for (int N = 1; N <= MAXIPA; ++N) {
    TKELONE& P = E[N];
    // RUNERROR throws, so the first bad value ends the loop, with earlier planets' zeros already
    // replaced.
    const auto FAIL = [N](const char* WHAT, const char* RANGE, long double X) {
      RUNERROR("", 0,
               std::string("expected the ") + WHAT + " of planet " + std::to_string(N) + " " + RANGE +
                   ", reached " + DOMAINTEXT(X));
    };
    if (!WITHIN(P[1], MINAXIS, MAXAXIS)) FAIL("semi-major axis", "from 0.1 to 1000 AU", P[1]);
    if (!BELOWONE(P[2])) FAIL("eccentricity", "below 1", P[2]);
    if (!BELOWONE(P[3])) FAIL("sine of the inclination", "below 1", P[3]);
    // A zero of either sign compares equal here.
    if (P[2] == 0.0L) P[2] = ZEROSUBSTITUTE;
    if (P[3] == 0.0L) P[3] = ZEROSUBSTITUTE;
  }
}
