// The rates of the slow angles at a start, against the Laplace-Lagrange
// system with Laplace coefficients by quadrature.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unelmini.h"
#include "terms/first/unrelrow.h"
#include "terms/second/unslowra.h"
#include "terms/start/unjstart.h"

namespace {

// b_{3/2}^(j)(alpha) by the trapezoid rule, geometrically convergent.
long double LAPLACE(long double ALPHA, int J) {
  const int N = 4096;
  long double S = 0;
  for (int K = 0; K < N; ++K) {
    const long double PSI = 2 * PI * K / N;
    S += std::cos(J * PSI) * std::pow(1 - 2 * ALPHA * std::cos(PSI) + ALPHA * ALPHA, -1.5L);
  }
  return 2 * S / N;
}

// The Laplace-Lagrange matrix of the perihelia (NODES false) or nodes of a start.
void LLMATRIX(const TKELALL& E, bool NODES, long double M[9][9]) {
  for (int J = 1; J <= 8; ++J) {
    const long double MJ = 1 / SYSTEMOFMASS[J], AJ = E[J][1];
    const long double N = std::sqrt(SQRGAUK * (1 + MJ) / (AJ * AJ * AJ));
    M[J][J] = 0;
    for (int L = 1; L <= 8; ++L) {
      if (L == J) continue;
      const long double AL = E[L][1], ALPHA = std::fmin(AJ, AL) / std::fmax(AJ, AL);
      const long double F = N / 4 / SYSTEMOFMASS[L] / (1 + MJ) * ALPHA * (AJ < AL ? ALPHA : 1.0L);
      M[J][J] += (NODES ? -F : F) * LAPLACE(ALPHA, 1);
      M[J][L] = NODES ? F * LAPLACE(ALPHA, 1) : -F * LAPLACE(ALPHA, 2);
    }
  }
}

// The smallest pivot of M - G I by elimination with partial pivoting, over the largest entry of M.
long double SINGULARITY(long double M[9][9], long double G) {
  long double X[9][9], BIG = 0;
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) X[I][J] = M[I][J] - (I == J ? G : 0), BIG = std::fmax(BIG, std::fabs(M[I][J]));
  long double SMALLEST = BIG;
  for (int C = 1; C <= 8; ++C) {
    int P = C;
    for (int R = C + 1; R <= 8; ++R)
      if (std::fabs(X[R][C]) > std::fabs(X[P][C])) P = R;
    for (int K = 1; K <= 8; ++K) std::swap(X[C][K], X[P][K]);
    SMALLEST = std::fmin(SMALLEST, std::fabs(X[C][C]));
    if (X[C][C] == 0) break;
    for (int R = C + 1; R <= 8; ++R) {
      const long double F = X[R][C] / X[C][C];
      for (int K = C; K <= 8; ++K) X[R][K] -= F * X[C][K];
    }
  }
  return SMALLEST / BIG;
}

TEST(SLOWANGLERATES, EveryRateIsAFrequencyOfTheLinearSystem) {
  // Each perihelion and node turns at an eigenvalue of its Laplace-Lagrange
  // matrix (here with Laplace coefficients by quadrature): Mercury at g1,
  // Jupiter and the Earth at g5, Saturn at g6, Neptune at g8; the nodes of
  // the planets whose inclination the invariable plane dominates at s5 = 0.
  TKELALL E;
  STARTJ2000(E, SIMON1994);
  const TSLOWRATES R = SLOWANGLERATES(E, false);
  long double A[9][9], B[9][9];
  LLMATRIX(E, false, A);
  LLMATRIX(E, true, B);
  const long double ARCSECYEAR = PI / 180 / 3600 / 365.25L;
  for (int J = 1; J <= 8; ++J) {
    SCOPED_TRACE(J);
    // Measured: up to 2e-6, the asymmetry that the masses in the Kepler
    // parameters leave (a wrong eigenvalue leaves 1e-2 and more).
    EXPECT_LT(SINGULARITY(A, static_cast<long double>(R.VARPI[J])), 1e-5L);
    EXPECT_LT(SINGULARITY(B, static_cast<long double>(R.NODE[J])), 1e-5L);
  }
  const struct {
    int PLANET;
    long double VARPI, NODE;  // "/yr, the classical values at these axes
  } MODES[] = {{1, 5.46, -5.20}, {3, 3.71, 0}, {5, 3.71, 0}, {6, 22.29, 0}, {8, 0.633, 0}};
  for (const auto& M : MODES) {
    EXPECT_NEAR(static_cast<double>(R.VARPI[M.PLANET] / ARCSECYEAR), static_cast<double>(M.VARPI), 0.01);
    EXPECT_NEAR(static_cast<double>(R.NODE[M.PLANET] / ARCSECYEAR), static_cast<double>(M.NODE), 0.01);
  }
  EXPECT_LT(std::fabs(static_cast<long double>(R.NODE[6]) / ARCSECYEAR), 1e-6L) << "s5 is 0 (measured 1.3e-7 \"/yr)";
}

TEST(SLOWANGLERATES, TheRatesAreThoseOfTheOrbitsNotOfTheInstant) {
  // Turning every perihelion and node by the same angle, or the start along
  // its own linear motion, leaves the rates; relativity moves Mercury's
  // perihelion by its advance.
  TKELALL E;
  STARTJ2000(E, SIMON1994);
  TKELALL F = E;
  for (int N = 1; N <= 8; ++N) F[N][6] += 1.3L;
  const TSLOWRATES A = SLOWANGLERATES(E, false), B = SLOWANGLERATES(F, false), G = SLOWANGLERATES(E, true);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_NEAR(static_cast<double>(A.VARPI[N]), static_cast<double>(B.VARPI[N]), 1e-20) << N;
    EXPECT_NEAR(static_cast<double>(A.NODE[N]), static_cast<double>(B.NODE[N]), 1e-20) << N;
  }
  const long double ADVANCE = 3 * std::pow(SQRGAUK, 1.5L) /
                              (LIGHTSPEED * LIGHTSPEED * std::pow(E[1][1], 2.5L) * (1 - E[1][2] * E[1][2]));
  // g1 moves by most of Mercury's advance (0.41 of 0.43 "/yr).
  EXPECT_NEAR(static_cast<double>((G.VARPI[1] - A.VARPI[1]) / ADVANCE), 0.96, 0.02);
}

}  // namespace
