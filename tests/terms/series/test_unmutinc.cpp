// The inclination part X of the mutual angle against the unit vectors themselves.
#include <gtest/gtest.h>

#include "terms/series/unmutinc.h"
#include "tests/support/untestfx.h"

namespace {

// Unit vector of the orbit plane at true longitude THETA (argument of latitude THETA - NODE).
void UNIT(TQUAD S, TQUAD NODE, TQUAD THETA, TQUAD R[3]) {
  const TQUAD CI = QSQRT(1 - S * S), U = THETA - NODE;
  R[0] = QCOS(NODE) * QCOS(U) - QSIN(NODE) * QSIN(U) * CI;
  R[1] = QSIN(NODE) * QCOS(U) + QCOS(NODE) * QSIN(U) * CI;
  R[2] = QSIN(U) * S;
}

TEST(MutualInclination, SeriesIsTheDotProductOfTheUnitVectors) {
  // Degree 20 at s of 0.01 to 0.03 leaves a truncation near 1e-31.
  const TPOISSON X = MUTUALX(20);
  struct CASE {
    double SP, SQ, TP, TQ, NP, NQ;
  } CASES[] = {{0.01, 0.02, 0.3, 2.9, -1.1, 0.4}, {0.03, 0.005, -2.0, 1.0, 3.0, -0.2}, {0.02, 0.02, 1.0, 1.0, 0.5, 0.5}};
  for (const CASE& C : CASES) {
    TQUAD RP[3], RQ[3];
    UNIT(C.SP, C.NP, C.TP, RP);
    UNIT(C.SQ, C.NQ, C.TQ, RQ);
    const TQUAD DIRECT = RP[0] * RQ[0] + RP[1] * RQ[1] + RP[2] * RQ[2] - QCOS(TQUAD(C.TP) - TQUAD(C.TQ));
    const TQUAD S[2] = {C.SP, C.SQ}, PHI[4] = {C.TP, C.TQ, C.NP, C.NQ};
    EXPECT_LE(LD(QABS(POIVALUE(X, S, PHI) - DIRECT)), 1e-31L) << C.SP << " " << C.SQ;
  }
}

TEST(MutualInclination, PowersHaveDegreeTwiceTheirExponentAndKeepRotations) {
  // X^n starts at degree 2n; every term is unchanged by a common rotation of
  // all four angles, so its multipliers add up to zero.
  const std::vector<TPOISSON> P = MUTUALXPOWERS(5, 10);
  for (int N = 0; N <= 5; ++N)
    for (const auto& [K, A] : P[N].TERMS) {
      EXPECT_GE(SERMINDEGREE(A), 2 * N) << N;
      EXPECT_EQ(K[0] + K[1] + K[2] + K[3], 0) << N;
    }
  const TSERDEG H = HALFSINSQUARED(10);
  EXPECT_EQ(LD(H.C[2]), 0.25L);  // sin^2(i/2) = s^2/4 + s^4/16 + ...
  EXPECT_EQ(LD(H.C[4]), 0.0625L);
}

}  // namespace
