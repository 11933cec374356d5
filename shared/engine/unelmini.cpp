/*
 * Holds the mass and axis tables and turns them, in one outward pass, into gravitational factors
 * and mean motions.
 */
#include "shared/engine/unelmini.h"

#include <cmath>

#include "shared/core/unallcon.h"

const TPLANETS SYSTEMOFMASS = {{6023600.0L, 408523.71L, 328900.5614L, 3098708.0L, 1047.3486L,
                                3497.898L, 22902.98L, 19412.24L}};
const TPLANETS SEMIMAJORAXI = {{0.3870986L, 0.7233316L, 0.9999988L, 1.5236883L, 5.2025L, 9.5462L,
                                19.194L, 30.071L}};

void FORFACTOM(TMASSFACTORS& FAC) {
  long double F = SQRGAUK;
  for (int N = 1; N <= MAXIPA; ++N) {
    const long double Q = SQRGAUK / SYSTEMOFMASS[N];
    FAC.FAMUS[N] = Q;
    F = F + Q;
    FAC.FAMUP[N] = F;
    FAC.VALAX[N] = SEMIMAJORAXI[N];
    // Kepler's third law, n = sqrt(mu / a^3), where mu already includes planet N's own mass.
    FAC.VALAN[N] = std::sqrt(FAC.FAMUP[N] / ((FAC.VALAX[N] * FAC.VALAX[N]) * FAC.VALAX[N]));
  }
}
