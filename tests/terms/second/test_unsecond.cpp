// The second-order terms of a pair: the rows of its two files, their slopes
// in the axes, and the way the divisors make them vary with the axes.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "terms/second/unharmon.h"
#include "terms/start/unjstart.h"
#include "terms/second/unmeanmo.h"
#include "terms/second/unsecbra.h"
#include "terms/second/unsecond.h"
#include "terms/first/unsecrow.h"
#include "tests/support/untestfx.h"

namespace {

using TDERIVS = TARRAY<long double, 1, 12>;

TQPLANETS AXESOF(const TKELALL& E) {
  TQPLANETS A;
  for (int N = 1; N <= 8; ++N) A[N] = E[N][1];
  return A;
}

// Value and derivatives of rows at the elements of I and J.
struct TVALUE {
  long double F;
  TDERIVS D;
};
TVALUE VALUEOF(const std::vector<TROWVAR>& ROWS, const TKELONE& EI, const TKELONE& EJ) {
  TVALUE V;
  ROWSVALUE(ROWS, EI, EJ, V.F, V.D);
  return V;
}

TEST(SecondOrderTerms, RowsKeepTheStructuralRulesAndTheTwoFilesOfAPairAreOneFunction) {
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  const TQPLANETS A = AXESOF(E);
  for (const auto& [I, J] : {std::pair{5, 6}, std::pair{6, 7}, std::pair{7, 8}, std::pair{1, 5}, std::pair{4, 3}}) {
    const int DEG = 6;
    const TSECONDFUN S = SECONDPAIR(A, I, J, SECONDHARMONICS(I, J), DEG, 2);
    const std::vector<TROWVAR> IJ = SECONDROWS(S, I, J, E[I][1], E[J][1]), JI = SECONDROWS(S, J, I, E[J][1], E[I][1]);
    ASSERT_EQ(IJ.size(), JI.size());
    ASSERT_GT(IJ.size(), 0u);
    for (std::size_t K = 0; K < IJ.size(); ++K) {
      const TROWVAR &R = IJ[K], &T = JI[K];
      ASSERT_EQ(R.NPA, I);
      ASSERT_EQ(R.NPB, J);
      ASSERT_TRUE(KEEPSROWRULES(R, DEG)) << I << J << " row " << K;
      // Homogeneous rows of degree -1 in the axes, and the rest without axes.
      ASSERT_TRUE(R.MEC[5] + R.MEC[6] == -1 || (R.MEC[5] == 0 && R.MEC[6] == 0)) << "row " << K;
      // File (J, I): the same row with the planets swapped.
      ASSERT_EQ(T.AMP, R.AMP);
      for (int X = 1; X <= 3; ++X) {
        ASSERT_EQ(T.MAR[X], R.MAR[X + 3]);
        ASSERT_EQ(T.MAR[X + 3], R.MAR[X]);
      }
      ASSERT_EQ(T.MEC[1], R.MEC[3]);
      ASSERT_EQ(T.MEC[2], R.MEC[4]);
      ASSERT_EQ(T.MEC[5], R.MEC[6]);
    }
    const TVALUE VIJ = VALUEOF(IJ, E[I], E[J]), VJI = VALUEOF(JI, E[J], E[I]);
    // To rounding: the rows of a monomial partly cancel, as the terms of the
    // angle derivatives do (measured: 3.4e-18 in the value, 1.7e-17 in the
    // derivatives).
    EXPECT_LE(std::fabs(VIJ.F / VJI.F - 1), 6e-18L) << I << J;
    for (int K = 1; K <= 6; ++K) {
      if (K == 4) {
        EXPECT_EQ(VIJ.D[4], 0.0L);  // no mean anomaly in any row
        EXPECT_EQ(VIJ.D[10], 0.0L);
        continue;
      }
      EXPECT_LE(std::fabs(VIJ.D[K] / VJI.D[6 + K] - 1), 3e-17L) << I << J << " " << K;
      EXPECT_LE(std::fabs(VIJ.D[6 + K] / VJI.D[K] - 1), 3e-17L) << I << J << " " << K;
    }
  }
}

TEST(SecondOrderTerms, RowsHaveTheSlopesOfTheFunctionInBothAxes) {
  // The function at nearby axes (each changed by 1e-9 of itself, the rest
  // fixed, divisors and all) against the rows' derivatives in a_I and a_J.
  // The steep dependence through the divisors (log-slopes of several hundred
  // for the great inequality) leaves 2e-11 in the differences (measured:
  // 1.7e-11 and 6e-13).
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  const TQPLANETS A = AXESOF(E);
  const std::vector<THARMONIC> H = {{2, -5}, {1, -2}, {1, -1}};
  const int DEG = 6;
  const TVALUE R = VALUEOF(SECONDROWS(SECONDPAIR(A, 5, 6, H, DEG, 2), 5, 6, E[5][1], E[6][1]), E[5], E[6]);
  for (int K = 0; K < 2; ++K) {
    const int N = 5 + K;
    const long double STEP = 1e-9L * E[N][1];
    long double F[2];
    for (int S = 0; S < 2; ++S) {
      TQPLANETS B = A;
      B[N] = A[N] + (S == 0 ? STEP : -STEP);
      TKELALL X = E;
      X[N][1] = static_cast<long double>(B[N]);
      F[S] = VALUEOF(FLATROWS(SECONDVALUE(B, 5, 6, H, DEG, 2), 5, 6, X[5][1], X[6][1]), X[5], X[6]).F;
    }
    const long double SLOPE = (F[0] - F[1]) / (2 * STEP), ROWS = K == 0 ? R.D[1] : R.D[7];
    EXPECT_LE(std::fabs(ROWS / SLOPE - 1), 4e-11L) << "axis of planet " << N;
  }
}

TEST(SecondOrderTerms, TheDivisorOfTheGreatInequalityEntersOnceAndTwice) {
  // Saturn's axis nudged by up to 2e-3 of itself moves d = 2 n5 - 5 n6 (the
  // mean motions of the mean orbits) by a third, and the function of the 2:5
  // harmonic by up to 60 %: it is U/d + V/d^2 of the bracket's two parts,
  // to rounding, at every nudge.
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  const TQPLANETS A = AXESOF(E);
  const std::vector<THARMONIC> H = {{2, -5}};
  const int DEG = 6;
  const TQUAD X[4] = {E[5][2], E[5][3], E[6][2], E[6][3]};
  const TQUAD PHI[4] = {TQUAD(E[5][5]) + E[5][6], E[5][6], TQUAD(E[6][5]) + E[6][6], E[6][6]};
  long double LO = 1, HI = 1, DLO = 1, DHI = 1;
  const TQUAD F0 = POIVALUE(SECONDVALUE(A, 5, 6, H, DEG, 2), X, PHI);
  TQUAD D0 = 0;
  for (const long double NUDGE : {0.0L, -2e-3L, -1e-3L, 1e-3L, 2e-3L}) {
    TQPLANETS AN = A;
    AN[6] = A[6] * (1 + NUDGE);
    // The pair as the generator takes it: mu = k^2 (1 + m), L = sqrt(mu a), dn/dL = -3 n / L.
    TBRAPAIR B;
    for (int J = 0; J < 2; ++J) {
      B.MASS[J] = 1 / TQUAD(SYSTEMOFMASS[5 + J]);
      B.AXIS[J] = AN[5 + J];
      const TQUAD MU = TQUAD(SQRGAUK) * (1 + B.MASS[J]);
      B.ACTION[J] = QSQRT(MU * AN[5 + J]);
      B.DNDL[J] = -3 * QSQRT(MU / (AN[5 + J] * AN[5 + J] * AN[5 + J])) / B.ACTION[J];
    }
    TPOISSON U = POIZERO(4, DEG), V = POIZERO(4, DEG);
    ADDSECONDORDER(HARMONICPAIR(AN[5] / AN[6], HARMTOOLS(2, -5, DEG - 1)), B, DEG, U, V);
    const TMEANMOTION M = MEANMOTIONS(AN);
    const TQUAD D = 2 * (M.KEPLER[5] + M.RATE[5]) - 5 * (M.KEPLER[6] + M.RATE[6]);
    if (NUDGE == 0) D0 = D;
    const TQUAD WANT = POIVALUE(U, X, PHI) / D + POIVALUE(V, X, PHI) / (D * D);
    const TQUAD F = POIVALUE(SECONDVALUE(AN, 5, 6, H, DEG, 2), X, PHI);
    EXPECT_LE(static_cast<long double>(QABS(F / WANT - 1)), 1e-30L) << NUDGE;
    LO = std::fmin(LO, static_cast<long double>(F / F0));
    HI = std::fmax(HI, static_cast<long double>(F / F0));
    DLO = std::fmin(DLO, static_cast<long double>(D / D0));
    DHI = std::fmax(DHI, static_cast<long double>(D / D0));
  }
  EXPECT_LT(DLO, 0.8L);
  EXPECT_GT(DHI, 1.25L);
  EXPECT_LT(LO, 0.8L);
  EXPECT_GT(HI, 1.5L);
}

}  // namespace
