/*
 * Builds the table columns of a planet, angles in degrees, either from stored elements by way of
 * the integration vector or directly from the non-singular variables.
 */
#include "tools/untabval.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/core/unallmat.h"
#include "shared/engine/untheleg.h"

namespace {

// Degrees per radian, formed from the 80-bit pi.
const long double DEGREE = 180.0L / PI;

long double INCLINATION(long double S) { return std::asin(S) * DEGREE; }

}  // namespace

long double DEGREES360(long double RADIANS) {
  // A tiny negative angle can round to exactly 360 in the first loop; the second then brings it to
  // 0.
  long double D = RADIANS * DEGREE;
  while (D < 0.0L) D += 360.0L;
  while (D >= 360.0L) D -= 360.0L;
  return D;
}

void TABFROMELEMENTS(const TKELALL& EA, TARRAY<TTABVALUES, 1, 8>& R) {
  TVARALL V;
  SINGUNELM(EA, V);
  for (int N = 1; N <= MAXIPA; ++N) {
    const TKELONE& EP = EA[N];
    // The vector keeps each variable in a block of eight: planet 3 takes V[19], V[27], V[35] and
    // V[43].
    R[N] = TTABVALUES{EP[1],          EP[2],     INCLINATION(EP[3]), DEGREES360(EP[5] + EP[6]),
                      DEGREES360(EP[6]), V[16 + N], V[24 + N],        V[32 + N],
                      V[40 + N]};
  }
}

TTABVALUES TABFROMVARIABLES(long double A, long double K, long double H, long double Q, long double P) {
  // Q = 0.3 and P = 0.4 give S = 0.5, an inclination of 30 degrees.
  const long double S = std::sqrt(Q * Q + P * P);
  return TTABVALUES{A,
                    std::sqrt(K * K + H * H),
                    INCLINATION(S),
                    DEGREES360(DATANP(H, K)),
                    DEGREES360(DATANP(P, Q)),
                    K,
                    H,
                    Q,
                    P};
}
