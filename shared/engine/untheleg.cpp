/*
 * Packs six elements per planet into blocks of eight components, the reverse of SIMPLEELM up to
 * rounding and whole turns of the angles.
 */
#include "shared/engine/untheleg.h"

#include <cmath>

#include "shared/core/unallcon.h"

void SINGUNELM(const TKELALL& E, TVARALL& V) {
  for (int N = 1; N <= MAXIPA; ++N) {
    const TKELONE& P = E[N];
    V[N] = P[1];
    V[8 + N] = (P[4] + P[5]) + P[6];
    V[16 + N] = P[2] * std::cos(P[5] + P[6]);
    V[24 + N] = P[2] * std::sin(P[5] + P[6]);
    V[32 + N] = P[3] * std::cos(P[6]);
    V[40 + N] = P[3] * std::sin(P[6]);
  }
}
