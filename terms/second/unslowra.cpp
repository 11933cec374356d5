#include "terms/second/unslowra.h"

#include "shared/core/unallcon.h"
#include "shared/engine/unelmini.h"
#include "terms/first/unrelrow.h"
#include "terms/series/unlaplac.h"

namespace {

// Below this e or s the start's angle does not define the coupled part of its rate.
constexpr long double ILLDEFINED = 1e-3L;

}  // namespace

TSLOWRATES SLOWANGLERATES(const TKELALL& E, bool RELATIVITY) {
  TSLOWRATES R;
  TQUAD A[9][9] = {}, B[9][9] = {};
  for (int J = 1; J <= MAXIPA; ++J) {
    const TQUAD MJ = 1 / TQUAD(SYSTEMOFMASS[J]), AJ = E[J][1];
    const TQUAD N = QSQRT(TQUAD(SQRGAUK) * (1 + MJ) / (AJ * AJ * AJ));
    for (int L = 1; L <= MAXIPA; ++L) {
      if (L == J) continue;
      const TQUAD AL = E[L][1], ALPHA = AJ < AL ? AJ / AL : AL / AJ, BAR = AJ < AL ? ALPHA : TQUAD(1);
      const TLAPLACE T = LAPLACETABLE(ALPHA, 3, 2, 0);
      // T holds half the coefficients.
      const TQUAD B1 = 2 * T.T[1][0], B2 = 2 * T.T[2][0];
      const TQUAD F = N / 4 * (1 / TQUAD(SYSTEMOFMASS[L])) / (1 + MJ) * ALPHA * BAR;
      A[J][J] += F * B1;
      A[J][L] = -F * B2;
      B[J][J] -= F * B1;
      B[J][L] = F * B1;
    }
    if (RELATIVITY) {
      const TQUAD K = QSQRT(TQUAD(SQRGAUK)), C = LIGHTSPEED, EJ = E[J][2];
      A[J][J] += 3 * K * K * K / (C * C * AJ * AJ * QSQRT(AJ) * (1 - EJ * EJ));
    }
  }
  for (int J = 1; J <= MAXIPA; ++J) {
    const TQUAD VJ = E[J][5] + E[J][6], OJ = E[J][6];
    R.VARPI[J] = A[J][J];
    R.NODE[J] = B[J][J];
    for (int L = 1; L <= MAXIPA; ++L) {
      if (L == J) continue;
      const TQUAD VL = E[L][5] + E[L][6], OL = E[L][6];
      if (E[J][2] >= ILLDEFINED) R.VARPI[J] += A[J][L] * TQUAD(E[L][2]) / TQUAD(E[J][2]) * QCOS(VL - VJ);
      if (E[J][3] >= ILLDEFINED) R.NODE[J] += B[J][L] * TQUAD(E[L][3]) / TQUAD(E[J][3]) * QCOS(OL - OJ);
    }
  }
  return R;
}
