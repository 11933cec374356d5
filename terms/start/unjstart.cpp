/*
 * Converts a fixed table of eight orbits in degrees into element functions in radians. STARTJ2000
 * takes each row, turns a negative inclination into a positive sine with the node shifted, and
 * brings the three angles into their ranges with REDUCE.
 */
#include "terms/start/unjstart.h"

#include <cmath>

#include "shared/core/unallcon.h"

namespace {

struct TJ2000 {
  long double A, E, I, L, VARPI, NODE;  // AU, -, degrees
};

const TJ2000 TABLE[MAXIPA] = {
    {0.38709927L, 0.20563593L, 7.00497902L, 252.25032350L, 77.45779628L, 48.33076593L},
    {0.72333566L, 0.00677672L, 3.39467605L, 181.97909950L, 131.60246718L, 76.67984255L},
    {1.00000261L, 0.01671123L, -0.00001531L, 100.46457166L, 102.93768193L, 0.0L},
    {1.52371034L, 0.09339410L, 1.84969142L, -4.55343205L, -23.94362959L, 49.55953891L},
    {5.20288700L, 0.04838624L, 1.30439695L, 34.39644051L, 14.72847983L, 100.47390909L},
    {9.53667594L, 0.05386179L, 2.48599187L, 49.95424423L, 92.59887831L, 113.66242448L},
    {19.18916464L, 0.04725744L, 0.77263783L, 313.23810451L, 170.95427630L, 74.01692503L},
    {30.06992276L, 0.00859048L, 1.77004347L, -55.12002969L, 44.96476227L, 131.78422574L},
};

long double RADIANS(long double DEGREES) { return DEGREES * (PI / 180); }

// Brings X into -pi..pi (LOWEROPEN false) or (-pi, pi] by whole turns.
long double REDUCE(long double X, bool LOWEROPEN) {
  while (X > PI) X -= 2 * PI;
  while (LOWEROPEN ? X <= -PI : X < -PI) X += 2 * PI;
  return X;
}

}  // namespace

void STARTJ2000(TKELALL& E) {
  for (int N = 1; N <= MAXIPA; ++N) {
    const TJ2000& P = TABLE[N - 1];
    // Row 3 shows the case: I = -0.00001531 makes the node 0 + 180 = 180, so omega is 102.93768193
    // - 180 = -77.06231807 degrees. omega must use this shifted NODE, or varpi = omega + Omega
    // would change by half a turn.
    const long double NODE = P.I < 0 ? P.NODE + 180 : P.NODE;
    TKELONE& X = E[N];
    X[1] = P.A;
    X[2] = P.E;
    X[3] = std::fabs(std::sin(RADIANS(P.I)));
    X[4] = REDUCE(RADIANS(P.L - P.VARPI), false);
    X[5] = REDUCE(RADIANS(P.VARPI - NODE), false);
    X[6] = REDUCE(RADIANS(NODE), true);
    X[7] = 0;
    X[8] = 0;
  }
}
