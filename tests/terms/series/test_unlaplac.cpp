// Laplace coefficients, their alpha-derivatives and the radial expansion built on them.
#include <gtest/gtest.h>

#include "terms/series/unlaplac.h"
#include "terms/series/unradexp.h"
#include "tests/support/untestfx.h"

namespace {

// (1/k!) d^k/dalpha^k of b_s^(j)(alpha)/2 by the trapezoid rule on the
// defining integral, the integrand's Taylor series in h at each node from
// (1 - 2 (alpha + h) cos psi + (alpha + h)^2)^(-s) written as a binomial
// series; independent of the power series the table is built from.
TQUAD TRAPEZOID(TQUAD ALPHA, int TWOS, int J, int K) {
  const int NODES = 2048;
  const TQUAD S = TQUAD(TWOS) / 2;
  TQUAD SUM = 0;
  for (int T = 0; T < NODES; ++T) {
    const TQUAD PSI = 2 * QPI() * T / NODES, C = QCOS(PSI);
    const TQUAD Q0 = 1 - 2 * ALPHA * C + ALPHA * ALPHA;
    // Q(alpha + h) = Q0 + 2 (alpha - c) h + h^2; collect h^K of sum_m C(-s, m) Q0^(-s-m) u^m
    // with u = 2 (alpha - c) h + h^2: u^m holds binomial(m, i) (2 (alpha - c))^(m - i) h^(m + i).
    TQUAD COEF = 0, BIN = 1, QP = 1 / QSQRT(Q0);
    for (int I = 1; I < TWOS; I += 2) QP /= Q0;
    for (int M = 0; M <= K; ++M) {
      const int I = K - M;  // h^(M + I) = h^K
      if (I <= M) {
        TQUAD CH = 1;  // binomial(M, I)
        for (int X = 0; X < I; ++X) CH = CH * (M - X) / (X + 1);
        TQUAD LIN = 1;
        for (int X = 0; X < M - I; ++X) LIN *= 2 * (ALPHA - C);
        COEF += BIN * QP * CH * LIN;
      }
      BIN = BIN * (-S - M) / (M + 1);
      QP /= Q0;
    }
    SUM += QCOS(J * PSI) * COEF;
  }
  return SUM / NODES;
}

TEST(LaplaceCoefficients, PowerSeriesAgreesWithQuadratureOfTheIntegral) {
  // At the largest axis ratio of the planets (Venus-Earth, 0.7233) and a small
  // one (Mercury-Saturn), for the orders degree 10 needs. The quadrature has
  // an absolute error near 1e-33 times the size of the integrand, so the
  // comparison is against the largest entry of the same order k.
  for (const TQUAD ALPHA : {TQUAD(0.0406), TQUAD(0.7233)})
    for (const int TWOS : {1, 3, 11}) {
      const TLAPLACE L = LAPLACETABLE(ALPHA, TWOS, 15, 11);
      for (const int K : {0, 1, 4, 11})
        for (const int J : {0, 1, 2, 7, 15}) {
          const TQUAD WANT = TRAPEZOID(ALPHA, TWOS, J, K);
          EXPECT_LE(LD(QABS(L.T[J][K] - WANT) / QABS(L.T[0][K] + L.T[1][K])), 1e-30L)
              << "alpha " << LD(ALPHA) << " 2s " << TWOS << " j " << J << " k " << K;
        }
    }
}

TEST(LaplaceCoefficients, HalfOrderZeroIsTheCompleteEllipticIntegral) {
  // b_{1/2}^(0)(alpha) = (4/pi) K(alpha) = 2 / AGM(1, sqrt(1 - alpha^2)).
  for (const TQUAD ALPHA : {TQUAD(0.0129), TQUAD(0.5), TQUAD(0.7233), TQUAD(0.95)}) {
    TQUAD A = 1, B = QSQRT(1 - ALPHA * ALPHA);
    for (int I = 0; I < 12; ++I) {
      const TQUAD M = (A + B) / 2;
      B = QSQRT(A * B);
      A = M;
    }
    const TLAPLACE L = LAPLACETABLE(ALPHA, 1, 0, 0);
    EXPECT_LE(LD(QABS(L.T[0][0] * A - 1)), 1e-32L) << LD(ALPHA);
  }
}

// j-th Fourier coefficient in phi of (r_p r_q)^n (r_p^2 + r_q^2 - 2 r_p r_q cos phi)^(-n-1/2).
TQUAD FOURIER(TQUAD RP, TQUAD RQ, int N, int J) {
  const int NODES = 2048;
  TQUAD SUM = 0;
  for (int T = 0; T < NODES; ++T) {
    const TQUAD PHI = 2 * QPI() * T / NODES;
    const TQUAD A = RP * RP + RQ * RQ - 2 * RP * RQ * QCOS(PHI);
    TQUAD F = 1 / QSQRT(A);
    for (int I = 0; I < N; ++I) F *= RP * RQ / A;
    SUM += QCOS(J * PHI) * F;
  }
  return SUM / NODES;
}

TEST(RadialExpansion, ReproducesTheFourierCoefficientsAwayFromTheMeanAxes) {
  // Degree 24 at rho of 1e-3 leaves a truncation far below rounding, and its
  // coefficients up to degree 10 are those a degree-10 expansion uses.
  const TQUAD AP = 0.7233, AQ = 1, ALPHA = AP / AQ;
  const int DEG = 24;
  for (const int N : {0, 2, 5}) {
    const TRADIAL R = RADIALEXPANSION(LAPLACETABLE(ALPHA, 2 * N + 1, 15, DEG + 1), N, DEG);
    const TQUAD RHO[2] = {TQUAD(1.3e-3), TQUAD(-0.7e-3)};
    TQUAD AN = 1;
    for (int I = 0; I < N; ++I) AN *= ALPHA;
    for (const int J : {0, 1, 6, 15}) {
      const TQUAD SERIES = AN / AQ * SERVALUE(R.V[J], RHO);
      const TQUAD DIRECT = FOURIER(AP * (1 + RHO[0]), AQ * (1 + RHO[1]), N, J);
      EXPECT_LE(LD(QABS(SERIES / DIRECT - 1)), 1e-29L) << "n " << N << " j " << J;
    }
  }
}

TEST(RadialExpansion, SlopeIsTheDerivativeInAlpha) {
  // Central difference with h = 1e-9: error h^2 times the third derivative,
  // below 1e-15 relative.
  const int DEG = 10, N = 3;
  const TQUAD ALPHA = 0.6, H = 1e-9;
  auto TABLE = [&](TQUAD A) { return RADIALEXPANSION(LAPLACETABLE(A, 2 * N + 1, 6, DEG + 1), N, DEG); };
  const TRADIAL R = TABLE(ALPHA), UP = TABLE(ALPHA + H), DOWN = TABLE(ALPHA - H);
  for (int J = 0; J <= 6; J += 3)
    for (std::size_t K = 0; K < R.V[J].C.size(); ++K) {
      const TQUAD DIFF = (UP.V[J].C[K] - DOWN.V[J].C[K]) / (2 * H);
      EXPECT_LE(LD(QABS(R.D[J].C[K] - DIFF)), 1e-15L * LD(QABS(R.D[J].C[K]) + 1)) << J << " " << K;
    }
}

}  // namespace
