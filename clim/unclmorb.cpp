#include "clim/unclmorb.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int POINTS = 8;

// Pi over j != k of (k - j) for the nodes 0..7: (-1)^(7-k) k! (7-k)!.
constexpr long double NODEPRODUCT[POINTS] = {-5040.0L, 720.0L, -240.0L, 144.0L, -144.0L, 240.0L, -720.0L, 5040.0L};

}  // namespace

TEARTHORBIT::TEARTHORBIT(const TEARTHHISTORY& HIST)
    : T0(HIST.T0), STEP(HIST.STEP), K(HIST.K), H(HIST.H), P(HIST.P), Q(HIST.Q) {}

std::size_t TEARTHORBIT::WEIGHTS(long double T, long double (&L)[8], long double (&D)[8]) const {
  const long double X = (T - T0) / STEP;
  const long double LAST = static_cast<long double>(K.size() - POINTS);
  const long double FIRST = std::min(std::max(std::floor(X) - 3, 0.0L), LAST);
  const long double U = X - FIRST;
  // Prefix and suffix products of (U - j), with their derivatives, give
  // every basis polynomial and its derivative without dividing by U - j.
  long double PRE[POINTS + 1], DPRE[POINTS + 1], SUF[POINTS + 1], DSUF[POINTS + 1];
  PRE[0] = 1, DPRE[0] = 0, SUF[POINTS] = 1, DSUF[POINTS] = 0;
  for (int J = 0; J < POINTS; ++J) {
    DPRE[J + 1] = DPRE[J] * (U - J) + PRE[J];
    PRE[J + 1] = PRE[J] * (U - J);
    const int I = POINTS - 1 - J;
    DSUF[I] = DSUF[I + 1] * (U - I) + SUF[I + 1];
    SUF[I] = SUF[I + 1] * (U - I);
  }
  for (int J = 0; J < POINTS; ++J) {
    L[J] = PRE[J] * SUF[J + 1] / NODEPRODUCT[J];
    D[J] = (DPRE[J] * SUF[J + 1] + PRE[J] * DSUF[J + 1]) / NODEPRODUCT[J] / STEP;
  }
  return static_cast<std::size_t>(FIRST);
}

TORBITPOINT TEARTHORBIT::AT(long double T) const {
  long double L[POINTS], D[POINTS];
  const std::size_t J0 = WEIGHTS(T, L, D);
  TORBITPOINT R{0, 0, 0, 0, 0, 0};
  for (int J = 0; J < POINTS; ++J) {
    R.P += L[J] * P[J0 + J];
    R.Q += L[J] * Q[J0 + J];
    R.PDOT += D[J] * P[J0 + J];
    R.QDOT += D[J] * Q[J0 + J];
    R.K += L[J] * K[J0 + J];
    R.H += L[J] * H[J0 + J];
  }
  return R;
}
