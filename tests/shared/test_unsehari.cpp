// Right-hand side of the secular system: the special cases of Lagrange's equations.
#include "shared/unsehari.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shared/unelmini.h"
#include "shared/unsecafi.h"
#include "shared/untheleg.h"
#include "shared/unthelem.h"
#include "tests/shared/unldnear.h"
#include "tests/shared/untermfx.h"

namespace {

class ALLRIGHTHANDTEST : public ::testing::Test {
 protected:
  void SetUp() override {
    FORFACTOM();
    for (int N = 1; N <= 8; ++N) MUSECU[N] = 0;
    SINGUNELM(TESTELEMENTS(), V);
    SIMPLEELM(V, E);  // the element functions the right-hand side will see
  }
  void TearDown() override {
    for (int N = 1; N <= 8; ++N) MUSECU[N] = 0;
  }
  // Gives every planet N the single term ROW(N).
  template <class F>
  void ONETERM(F ROW) {
    for (int N = 1; N <= 8; ++N) {
      MUSECU[N] = 1;
      FUSECU[N][1] = ROW(N);
    }
  }
  TVARALL V;
  TKELALL E;
};

TEST_F(ALLRIGHTHANDTEST, NoSecularTermsLeaveOnlyTheMeanMotion) {
  TVARALL F;
  ALLRIGHTHAND(0.0L, V, F);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(F[N], 0.0L);
    EXPECT_LDREL(F[N + 8], std::sqrt(FAMUP[N] / std::pow(E[N][1], 3.0L)), 2e-19L) << N;
  }
  for (int K = 17; K <= 48; ++K) EXPECT_EQ(F[K], 0.0L) << K;
}

// R = A sin M: only dR/dM = A cos M. Then da/dt = 2/(n a) dR/dM, dlambda/dt = n,
// de/dt = (1 - e^2)/(n a^2 e) dR/dM along (cos varpi, sin varpi), the
// inclination vector at rest. Agreement to 1e-18 relative.
TEST_F(ALLRIGHTHANDTEST, OnlyTheDerivativeByTheMeanAnomaly) {
  ONETERM([](int N) { return TERM(N, N % 8 + 1, 1e-6L * N, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 'S'); });
  TVARALL F;
  ALLRIGHTHAND(0.0L, V, F);
  for (int N = 1; N <= 8; ++N) {
    const long double A = E[N][1], ECC = E[N][2], n = std::sqrt(FAMUP[N] / (A * A * A));
    const long double DRDM = 1e-6L * N * std::cos(E[N][4]);
    const long double VARPI = E[N][5] + E[N][6];
    const long double DEDT = (1.0L - ECC * ECC) / (n * A * A * ECC) * DRDM;
    EXPECT_LDREL(F[N], 2.0L / (n * A) * DRDM, 1e-18L) << N;
    EXPECT_EQ(F[N + 8], E[N][7]) << N;
    EXPECT_LDNEAR(F[N + 16], std::cos(VARPI) * DEDT, 1e-18L * std::fabs(DEDT)) << N;
    EXPECT_LDNEAR(F[N + 24], std::sin(VARPI) * DEDT, 1e-18L * std::fabs(DEDT)) << N;
    EXPECT_EQ(F[N + 32], 0.0L) << N;
    EXPECT_EQ(F[N + 40], 0.0L) << N;
  }
}

// R = A cos Omega: only dR/dOmega = -A sin Omega. Then ds/dt =
// -sqrt(1 - s^2)/(n a^2 sqrt(1 - e^2) s) dR/dOmega along (cos Omega, sin Omega),
// the node at rest, a and the eccentricity vector at rest, dlambda/dt = n.
TEST_F(ALLRIGHTHANDTEST, OnlyTheDerivativeByTheNode) {
  ONETERM([](int N) { return TERM(N, N % 8 + 1, 1e-6L * N, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, 'C'); });
  TVARALL F;
  ALLRIGHTHAND(0.0L, V, F);
  for (int N = 1; N <= 8; ++N) {
    const long double A = E[N][1], ECC = E[N][2], S = E[N][3], n = std::sqrt(FAMUP[N] / (A * A * A));
    const long double DRDO = -1e-6L * N * std::sin(E[N][6]);
    const long double DSDT = -std::sqrt(1.0L - S * S) / (n * A * A * std::sqrt(1.0L - ECC * ECC) * S) * DRDO;
    EXPECT_EQ(F[N], 0.0L) << N;
    EXPECT_EQ(F[N + 8], E[N][7]) << N;
    EXPECT_EQ(F[N + 16], 0.0L) << N;
    EXPECT_EQ(F[N + 24], 0.0L) << N;
    EXPECT_LDNEAR(F[N + 32], std::cos(E[N][6]) * DSDT, 1e-18L * std::fabs(DSDT)) << N;
    EXPECT_LDNEAR(F[N + 40], std::sin(E[N][6]) * DSDT, 1e-18L * std::fabs(DSDT)) << N;
  }
}

TEST_F(ALLRIGHTHANDTEST, IndependentOfTimeAndLeavesTheVectorAlone) {
  ONETERM([](int N) { return TERM(N, N % 8 + 1, 1e-6L, {2, 1, 1, 1, -1, 0}, {1, 2, 1, -1, -1, 1}, 'C'); });
  const TVARALL COPY = V;
  TVARALL F1, F2;
  ALLRIGHTHAND(0.0L, V, F1);
  ALLRIGHTHAND(-3.6525e8L, V, F2);
  for (int K = 1; K <= 48; ++K) {
    EXPECT_EQ(F1[K], F2[K]) << K;
    EXPECT_EQ(V[K], COPY[K]) << K;
  }
}

}  // namespace
