/*
 * Fills the Kepler part of each mean motion in one pass, then sums the other planets' averaged
 * pulls into the secular rate, which divides by it.
 */
#include "terms/second/unmeanmo.h"

#include <string>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/core/unrunerr.h"
#include "terms/series/unlaplac.h"

TMEANMOTION MEANMOTIONS(const TQPLANETS& AXES) {
  const TQUAD K2 = SQRGAUK;
  TMEANMOTION R;
  for (int J = 1; J <= MAXIPA; ++J) {
    // Written as a negation so that a NaN axis fails too.
    if (!(AXES[J] > 0)) RUNERROR("", 0, "a positive semi-major axis for planet " + std::to_string(J));
    const TQUAD A = AXES[J];
    R.KEPLER[J] = QSQRT(K2 * (1 + 1 / TQUAD(SYSTEMOFMASS[J])) / (A * A * A));
  }
  // Starts after all axes are checked, since each J forms ratios with the others.
  for (int J = 1; J <= MAXIPA; ++J) {
    const TQUAD A = AXES[J];
    TQUAD DRDA = 0;
    for (int I = 1; I <= MAXIPA; ++I) {
      if (I == J) continue;
      // Equal axes would give ALPHA = 1, where the Laplace coefficient diverges.
      if (AXES[I] == A) RUNERROR("", 0, "different semi-major axes for planets " + std::to_string(I) + " and " + std::to_string(J));
      const bool INNER = A < AXES[I];
      // Axes 1 and 4 give ALPHA = 0.25 and AOUT = 4 from either side.
      const TQUAD AOUT = INNER ? AXES[I] : A, ALPHA = INNER ? A / AXES[I] : AXES[I] / A;
      const TLAPLACE L = LAPLACETABLE(ALPHA, 1, 0, 1);
      const TQUAD G = L.T[0][0], GP = L.T[0][1];
      // d/da_j of g(alpha)/a_>: g'/a_>^2 inside, -(g + alpha g')/a_>^2 outside.
      const TQUAD D = INNER ? GP / (AOUT * AOUT) : -(G + ALPHA * GP) / (AOUT * AOUT);
      DRDA += K2 / TQUAD(SYSTEMOFMASS[I]) * D;
    }
    R.RATE[J] = -2 / (R.KEPLER[J] * A) * DRDA;
  }
  return R;
}
