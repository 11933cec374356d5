// The Laplace-Lagrange modes against an independent computation: Laplace
// coefficients by quadrature, eigenvalues by Jacobi rotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "freq/unlaglag.h"
#include "shared/core/unallcon.h"
#include "tests/freq/unllref.h"
#include "tests/shared/unldnear.h"
#include "tests/support/untestfx.h"

namespace {

TPLANETS ASPLANETS(const std::array<long double, 8>& A) {
  TPLANETS P;
  for (int N = 1; N <= 8; ++N) P[N] = A[N - 1];
  return P;
}

TEST(LaplaceLagrange, EigenfrequenciesAndVectorsAgreeWithAnIndependentComputation) {
  // The J2000 axes, and the N-body run's mean axes (Saturn 9.508 AU).
  const std::array<long double, 8> CASES[] = {
      J2000AXES(),
      {0.3870994L, 0.7233386L, 1.000007L, 1.523711L, 5.201356L, 9.508326L, 19.17854L, 30.07695L}};
  for (const auto& AX : CASES) {
    SCOPED_TRACE(static_cast<double>(AX[5]));
    const TLLMODES M = LAPLACELAGRANGE(ASPLANETS(AX));
    const TLLREF R = LLREFERENCE(AX);
    std::array<long double, 8> G, S;
    for (int K = 1; K <= 8; ++K) G[K - 1] = M.G[K], S[K - 1] = M.S[K];
    std::sort(G.begin(), G.end());
    std::sort(S.begin(), S.end());
    for (int K = 0; K < 8; ++K) {
      EXPECT_LDREL(G[K], R.GA[K], 2e-17L) << K;
      // Agree to a few units in the last place; s5 is zero in both, so compare
      // the s on the scale of the largest.
      EXPECT_LDNEAR(S[K], R.GB[K], 1e-17L * std::fabs(R.GB[0])) << K;
    }
    // A v = g v for every mode, with the independent matrices, and S S^-1 = 1.
    for (int K = 1; K <= 8; ++K) {
      long double NORM = 0;
      for (int J = 1; J <= 8; ++J) NORM = std::max(NORM, std::fabs(M.ZVEC[J][K]));
      EXPECT_EQ(M.ZVEC[K][K], 1.0L);
      EXPECT_EQ(M.ZETAVEC[K][K], 1.0L);
      for (int J = 1; J <= 8; ++J) {
        long double AV = 0, BV = 0;
        for (int Q = 1; Q <= 8; ++Q) {
          AV += R.A[J - 1][Q - 1] * M.ZVEC[Q][K];
          BV += R.B[J - 1][Q - 1] * M.ZETAVEC[Q][K];
        }
        EXPECT_LDNEAR(AV, M.G[K] * M.ZVEC[J][K], 2e-21L * NORM) << J << " " << K;
        EXPECT_LDNEAR(BV, M.S[K] * M.ZETAVEC[J][K], 3e-21L * NORM) << J << " " << K;
        long double I1 = 0, I2 = 0;
        for (int Q = 1; Q <= 8; ++Q) I1 += M.ZVEC[J][Q] * M.ZINV[Q][K], I2 += M.ZETAVEC[J][Q] * M.ZETAINV[Q][K];
        EXPECT_LDNEAR(I1, J == K ? 1 : 0, 3e-17L);
        EXPECT_LDNEAR(I2, J == K ? 1 : 0, 3e-17L);
      }
    }
  }
}

TEST(LaplaceLagrange, ModesCarryTheClassicalLabels) {
  // Each mode is named after the planet it leans on: the classical linear
  // solution's order, g5 < g6 for Jupiter and Saturn, s3 below s4.
  const TLLMODES M = LAPLACELAGRANGE(ASPLANETS(J2000AXES()));
  const long double G[8] = {5.4616, 7.3466, 17.3321, 18.0056, 3.7312, 22.5030, 2.7059, 0.6341};
  const long double S[8] = {-5.2010, -6.5706, -18.7467, -17.6374, 0, -25.9783, -2.9077, -0.6784};
  for (int K = 1; K <= 8; ++K) {
    EXPECT_LDNEAR(M.G[K] / ARCSEC, G[K - 1], 1e-4L) << "g" << K;
    EXPECT_LDNEAR(M.S[K] / ARCSEC, S[K - 1], 1e-4L) << "s" << K;
  }
  EXPECT_EQ(M.S[5], 0.0L);
  for (int J = 1; J <= 8; ++J) EXPECT_LDNEAR(M.ZETAVEC[J][5], 1, 1e-15L) << "the invariable plane tilts all planets alike";
}

}  // namespace
