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

TEST(SLOWANGLERATES, AlignedOrbitsTurnAsTheRowSumsAndACommonPlaneStaysPut) {
  // Every orbit with the same e, s, varpi and Omega: each perihelion turns at
  // n_j/4 sum_l m_l/(1+m_j) alpha abar (b1 - b2), every node stands still
  // (the rows of B sum to zero); relativity adds 3 k^3/(c^2 a^(5/2)(1-e^2)).
  TKELALL E;
  STARTJ2000(E, SIMON1994);
  for (int N = 1; N <= 8; ++N) E[N][2] = 0.05L, E[N][3] = 0.02L, E[N][5] = 0.3L, E[N][6] = -1.1L;
  for (const bool GR : {false, true}) {
    const TSLOWRATES R = SLOWANGLERATES(E, GR);
    for (int J = 1; J <= 8; ++J) {
      const long double MJ = 1 / SYSTEMOFMASS[J], AJ = E[J][1];
      const long double N = std::sqrt(SQRGAUK * (1 + MJ) / (AJ * AJ * AJ));
      long double WANT = 0;
      for (int L = 1; L <= 8; ++L) {
        if (L == J) continue;
        const long double AL = E[L][1], ALPHA = std::fmin(AJ, AL) / std::fmax(AJ, AL);
        const long double BAR = AJ < AL ? ALPHA : 1.0L;
        WANT += N / 4 / SYSTEMOFMASS[L] / (1 + MJ) * ALPHA * BAR * (LAPLACE(ALPHA, 1) - LAPLACE(ALPHA, 2));
      }
      if (GR) WANT += 3 * std::pow(SQRGAUK, 1.5L) / (LIGHTSPEED * LIGHTSPEED * std::pow(AJ, 2.5L) * (1 - 0.0025L));
      SCOPED_TRACE(J);
      // Measured: 4e-18 relative (the quadrature and 80-bit sums).
      EXPECT_LT(std::fabs(static_cast<long double>(R.VARPI[J]) / WANT - 1), 1e-16L);
      EXPECT_LT(std::fabs(static_cast<long double>(R.NODE[J])), 1e-18L * std::fabs(WANT));
    }
  }
}

TEST(SLOWANGLERATES, AnAngleThatTheStartLeavesUndefinedTakesItsOwnRate) {
  // The Earth's node at s = 0 (the J2000 ecliptic) and a perihelion at
  // e = 1e-4 take the diagonal rates, which do not depend on the other
  // planets' angles; the other planets' rates do.
  TKELALL E;
  STARTJ2000(E, SIMON1994);
  E[4][2] = 1e-4L;
  TKELALL F = E;
  for (int N = 1; N <= 8; ++N) F[N][6] += 0.7L * N, F[N][5] -= 0.4L * N;
  const TSLOWRATES A = SLOWANGLERATES(E, false), B = SLOWANGLERATES(F, false);
  EXPECT_EQ(E[3][3], 0.0L);
  EXPECT_EQ(static_cast<long double>(A.NODE[3]), static_cast<long double>(B.NODE[3]));
  EXPECT_EQ(static_cast<long double>(A.VARPI[4]), static_cast<long double>(B.VARPI[4]));
  EXPECT_LT(static_cast<long double>(A.NODE[3]), 0.0L);
  EXPECT_NE(static_cast<long double>(A.NODE[6]), static_cast<long double>(B.NODE[6]));
  EXPECT_NE(static_cast<long double>(A.VARPI[6]), static_cast<long double>(B.VARPI[6]));
}

}  // namespace
