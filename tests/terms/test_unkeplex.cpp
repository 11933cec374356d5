// Keplerian averages W(k, m) = <rho^k exp(i m f)> against quadrature and closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "terms/unkeplex.h"

namespace {

long double LD(TQUAD X) { return static_cast<long double>(X); }

// <rho^k cos(m f)> over the mean anomaly by the trapezoid rule, Kepler's
// equation by Newton, all in quadruple precision.
TQUAD QUADRATURE(TQUAD E, int K, int M) {
  const int NODES = 96;
  TQUAD SUM = 0;
  for (int T = 0; T < NODES; ++T) {
    const TQUAD MA = 2 * QPI() * T / NODES;
    TQUAD EA = MA;
    for (int IT = 0; IT < 40; ++IT) EA -= (EA - E * QSIN(EA) - MA) / (1 - E * QCOS(EA));
    const TQUAD RA = 1 - E * QCOS(EA);
    const TQUAD CF = (QCOS(EA) - E) / RA, SF = QSQRT(1 - E * E) * QSIN(EA) / RA;
    // cos(m f) from the powers of exp(if).
    TQUAD RE = 1, IM = 0;
    for (int P = 0; P < std::abs(M); ++P) {
      const TQUAD R2 = RE * CF - IM * SF;
      IM = RE * SF + IM * CF;
      RE = R2;
    }
    TQUAD RHOK = 1;
    for (int P = 0; P < K; ++P) RHOK *= RA - 1;
    SUM += RHOK * RE;
  }
  return SUM / NODES;
}

TEST(KeplerExpansions, AveragesAgreeWithQuadratureToRounding) {
  // Degree 30 at e = 0.05 leaves a truncation below 1e-35; the integrand is of
  // order 1, so the quadrature is good to 1e-33 absolute, and a wrong
  // coefficient of any power up to e^20 shows.
  const THANSEN H = HANSENTABLE(30);
  const TQUAD E = 0.05;
  for (int K = 0; K <= 6; ++K)
    for (int M = -6; M <= 6; ++M) {
      const TQUAD X[1] = {E};
      const TQUAD SERIES = SERVALUE(*HANSENW(H, K, M), X);
      const TQUAD DIRECT = QUADRATURE(E, K, M);
      EXPECT_LE(LD(QABS(SERIES - DIRECT)), 2e-33L) << "k " << K << " m " << M;
    }
}

TEST(KeplerExpansions, ClosedFormsOfTheClassicalAverages) {
  // <exp(imf)> = (1 + m beta) (-e/(1 + beta))^m, <rho> = <rho^2> = e^2/2 exactly.
  const int DEG = 30;
  const THANSEN H = HANSENTABLE(DEG);
  const TQUAD E = 0.02, BETA = QSQRT(1 - E * E), X[1] = {E};
  for (int M = 0; M <= 8; ++M) {
    TQUAD WANT = 1 + M * BETA;
    for (int P = 0; P < M; ++P) WANT *= -E / (1 + BETA);
    EXPECT_LE(LD(QABS(SERVALUE(*HANSENW(H, 0, M), X) / WANT - 1)), 1e-32L) << M;
  }
  for (int K = 1; K <= 2; ++K) {
    const TSERDEG& W = *HANSENW(H, K, 0);
    for (int P = 0; P <= DEG; ++P)
      EXPECT_EQ(LD(W.C[P]), P == 2 ? 0.5L : 0.0L) << "k " << K << " e^" << P;
  }
}

TEST(KeplerExpansions, LowestPowerIsMaxOfKAndMWithTheParityOfM) {
  const int DEG = 12;
  const THANSEN H = HANSENTABLE(DEG);
  for (int K = 0; K <= DEG; ++K)
    for (int M = 0; M <= DEG; ++M) {
      const TSERDEG& W = *HANSENW(H, K, M);
      const int LOW = std::max(K, M);
      for (int P = 0; P <= DEG; ++P)
        if (P < LOW || (P - M) % 2 != 0) {
          EXPECT_EQ(LD(W.C[P]), 0.0L) << K << " " << M << " " << P;
        }
      if ((LOW - M) % 2 == 0) {
        EXPECT_NE(LD(W.C[LOW]), 0.0L) << K << " " << M;
      }
    }
  EXPECT_EQ(HANSENW(H, 3, DEG + 1), nullptr);
}

TEST(KeplerExpansions, BetaIsTheSeriesOfTheSquareRoot) {
  const TSERDEG B = ECCBETA(30);
  const TQUAD X[1] = {0.1};
  // Truncation 0.1^32 times a coefficient below 1.
  EXPECT_LE(LD(QABS(SERVALUE(B, X) - QSQRT(1 - X[0] * X[0]))), 1e-32L);
}

}  // namespace
