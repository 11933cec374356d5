// Keplerian averages W(k, m) = <rho^k exp(i m f)> against quadrature and closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "terms/series/unkeplex.h"
#include "tests/support/untestfx.h"

namespace {

// <rho^k cos(m f - j M)> over the mean anomaly by the trapezoid rule, Kepler's
// equation by Newton, all in quadruple precision (the sine part averages to 0).
TQUAD QUADRATURE(TQUAD E, int K, int M, int J = 0) {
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
    if (M < 0) IM = -IM;
    TQUAD RHOK = 1;
    for (int P = 0; P < K; ++P) RHOK *= RA - 1;
    SUM += RHOK * (RE * QCOS(J * MA) + IM * QSIN(J * MA));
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

TEST(KeplerExpansions, HarmonicsAgreeWithQuadratureToRounding) {
  // As above (degree 26: truncation below 1e-33), for harmonics exp(-i j M)
  // of either sign; m runs over both branches of the table (m >= 0, m < 0).
  for (const int J : {1, -2, 5}) {
    const THANSENJ H = HANSENHARMONIC(26, J);
    const TQUAD E = 0.05, X[1] = {E};
    for (int K = 0; K <= 4; ++K)
      for (int M = J - 7; M <= J + 7; ++M) {
        const TQUAD SERIES = SERVALUE(*HANSENWJ(H, K, M), X);
        EXPECT_LE(LD(QABS(SERIES - QUADRATURE(E, K, M, J))), 2e-33L) << "j " << J << " k " << K << " m " << M;
      }
  }
}

TEST(KeplerExpansions, HarmonicZeroIsTheTableOfAverages) {
  const THANSEN A = HANSENTABLE(10);
  const THANSENJ H = HANSENHARMONIC(10, 0);
  for (int K = 0; K <= 10; ++K)
    for (int M = -10; M <= 10; ++M) {
      const TSERDEG &X = *HANSENW(A, K, M), &Y = *HANSENWJ(H, K, M);
      for (std::size_t P = 0; P < X.C.size(); ++P) EXPECT_EQ(LD(X.C[P]), LD(Y.C[P])) << K << " " << M << " " << P;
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
  // The harmonics: no power below max(k, |m - j|) or of the other parity
  // than m - j (the leading one may vanish: <exp(i j M)> = 0 for j != 0).
  for (const int J : {-3, 4}) {
    const THANSENJ HJ = HANSENHARMONIC(DEG, J);
    for (int K = 0; K <= DEG; ++K)
      for (int M = J - DEG; M <= J + DEG; ++M) {
        const TSERDEG& W = *HANSENWJ(HJ, K, M);
        const int LOW = std::max(K, std::abs(M - J));
        for (int P = 0; P <= DEG; ++P)
          if (P < LOW || (P - M + J) % 2 != 0) {
            EXPECT_EQ(LD(W.C[P]), 0.0L) << J << " " << K << " " << M << " " << P;
          }
      }
    EXPECT_EQ(HANSENWJ(HJ, 0, J + DEG + 1), nullptr);
    EXPECT_EQ(HANSENWJ(HJ, 0, J - DEG - 1), nullptr);
  }
}

TEST(KeplerExpansions, BetaIsTheSeriesOfTheSquareRoot) {
  const TSERDEG B = ECCBETA(30);
  const TQUAD X[1] = {0.1};
  // Truncation 0.1^32 times a coefficient below 1.
  EXPECT_LE(LD(QABS(SERVALUE(B, X) - QSQRT(1 - X[0] * X[0]))), 1e-32L);
}

}  // namespace
