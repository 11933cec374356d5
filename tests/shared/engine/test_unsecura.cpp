// Partial derivatives of the secular functions, against a directly summed function.
#include "shared/engine/unsecura.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "shared/engine/unsecsys.h"
#include "shared/engine/unsecapo.h"
#include "shared/engine/unvarpow.h"
#include "tests/shared/unldnear.h"
#include "tests/shared/untermfx.h"

namespace {

class DERIVASECTEST : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int N = 1; N <= 8; ++N) MUSECU[N] = 0;
  }
  // Loads the rows of each planet into the tables.
  static void LOAD(const std::vector<TROWVAR> (&ROWS)[8]) {
    for (int N = 1; N <= 8; ++N) {
      MUSECU[N] = static_cast<std::int32_t>(ROWS[N - 1].size());
      for (std::size_t K = 0; K < ROWS[N - 1].size(); ++K) FUSECU[N][K + 1] = ROWS[N - 1][K];
    }
  }
};

// A small secular function for every planet N: terms in which N is planet A
// and terms in which it is planet B, cosine and sine, positive and negative
// exponents and multipliers.
void SMALLTABLE(std::vector<TROWVAR> (&ROWS)[8]) {
  for (int N = 1; N <= 8; ++N) {
    const int P = N % 8 + 1, Q = (N + 4) % 8 + 1;
    const long double F = 1.0L + 0.1L * N;
    ROWS[N - 1] = {
        TERM(N, P, 3e-7L * F, {2, 0, 1, 0, -1, 0}, {0, 1, 0, 0, -1, 0}, 'C'),
        TERM(P, N, -2e-7L * F, {1, 0, 2, 2, 3, -2}, {1, 0, 0, -1, 2, 1}, ' '),
        TERM(N, Q, 5e-8L * F, {0, 2, 0, 0, 1, 0}, {0, 0, 1, 0, 0, -1}, 'C'),
        TERM(N, P, 1e-7L * F, {3, 1, 0, 0, 0, 2}, {2, -1, 0, 1, 0, 0}, 's'),
        TERM(Q, N, 4e-8L * F, {0, 0, 1, 3, 0, -3}, {0, 0, 0, 3, -2, 1}, 'C'),
        TERM(N, Q, 7e-7L * F, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 'C'),
    };
  }
}

// The secular function of planet N summed directly from the rows with the
// library's power and trigonometric functions, not through the tables.
long double DIRECTSUM(const std::vector<TROWVAR>& ROWS, const TKELALL& E) {
  long double R = 0.0L;
  for (const TROWVAR& V : ROWS) {
    const TKELONE &A = E[V.NPA], &B = E[V.NPB];
    long double P = V.AMP * std::pow(A[1], V.MEC[5] * 1.0L) * std::pow(B[1], V.MEC[6] * 1.0L) *
                    std::pow(A[2], V.MEC[1] * 1.0L) * std::pow(A[3], V.MEC[2] * 1.0L) *
                    std::pow(B[2], V.MEC[3] * 1.0L) * std::pow(B[3], V.MEC[4] * 1.0L);
    const long double U = V.MAR[1] * A[4] + V.MAR[2] * A[5] + V.MAR[3] * A[6] + V.MAR[4] * B[4] +
                          V.MAR[5] * B[5] + V.MAR[6] * B[6];
    R += V.FCS == 'C' ? P * std::cos(U) : P * std::sin(U);
  }
  return R;
}

// Richardson-extrapolated central difference of the direct sum by slot K of planet N.
long double NUMERICAL(const std::vector<TROWVAR>& ROWS, TKELALL E, int N, int K) {
  const long double X = E[N][K], H = K <= 3 ? 1e-3L * X : 1e-3L;
  auto CENTRAL = [&](long double D) {
    E[N][K] = X + D;
    const long double UP = DIRECTSUM(ROWS, E);
    E[N][K] = X - D;
    const long double DOWN = DIRECTSUM(ROWS, E);
    E[N][K] = X;
    return (UP - DOWN) / (2.0L * D);
  };
  return (4.0L * CENTRAL(H / 2.0L) - CENTRAL(H)) / 3.0L;
}

// Every derivative of every planet agrees with the numerical derivative of
// its directly summed function to 1e-11 relative (measured 1.3e-12): a wrong
// share, sign, exponent or slot would show at order one.
TEST_F(DERIVASECTEST, AgreesWithTheNumericalDerivativeOfTheSum) {
  std::vector<TROWVAR> ROWS[8];
  SMALLTABLE(ROWS);
  LOAD(ROWS);
  const TKELALL E = TESTELEMENTS();
  SIMPLEPOW(E);
  TKELALL W;
  for (int N = 1; N <= 8; ++N)
    for (int K = 1; K <= 8; ++K) W[N][K] = 99.0L;
  DERIVASEC(E, W);
  for (int N = 1; N <= 8; ++N) {
    for (int K = 1; K <= 6; ++K)
      EXPECT_LDREL(W[N][K], NUMERICAL(ROWS[N - 1], E, N, K), 1e-11L) << "planet " << N << " slot " << K;
    EXPECT_EQ(W[N][7], 0.0L);
    EXPECT_EQ(W[N][8], 0.0L);
  }
}

// The sums accumulate in row order; another order changes only the rounding (2e-18 relative).
TEST_F(DERIVASECTEST, RowOrderChangesOnlyTheRounding) {
  std::vector<TROWVAR> ROWS[8];
  SMALLTABLE(ROWS);
  LOAD(ROWS);
  const TKELALL E = TESTELEMENTS();
  SIMPLEPOW(E);
  TKELALL W1, W2;
  DERIVASEC(E, W1);
  for (auto& R : ROWS) std::reverse(R.begin(), R.end());
  LOAD(ROWS);
  DERIVASEC(E, W2);
  for (int N = 1; N <= 8; ++N)
    for (int K = 1; K <= 6; ++K) EXPECT_LDREL(W2[N][K], W1[N][K], 2e-18L) << N << " " << K;
}

TEST_F(DERIVASECTEST, ConstantTermAndEmptyTablesGiveZero) {
  std::vector<TROWVAR> ROWS[8];
  ROWS[2] = {TERM(3, 4, 1e-6L, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 'C')};
  LOAD(ROWS);
  const TKELALL E = TESTELEMENTS();
  SIMPLEPOW(E);
  TKELALL W;
  DERIVASEC(E, W);
  for (int N = 1; N <= 8; ++N)
    for (int K = 1; K <= 8; ++K) EXPECT_EQ(W[N][K], 0.0L) << N << " " << K;
}

// A zero exponent neither adds nor divides, so e = 0 or s = 0 is harmless for
// terms without their powers; multipliers (0, 1, -1) add Y to slot 5, -Y to slot 6.
TEST(SECUFUN, AddsOnlyWhereTheShareIsNonZero) {
  TKELONE E, Z;
  E[1] = 2.0L;
  E[2] = E[3] = 0.0L;
  for (int K = 1; K <= 8; ++K) Z[K] = 10.0L * K;
  TINTRES I, J;
  I[1] = 2, I[2] = 0, I[3] = 0;
  J[1] = 0, J[2] = 1, J[3] = -1;
  SECUFUN(I, J, 0.75L, 0.5L, E, Z);
  EXPECT_EQ(Z[1], 10.0L + 2.0L * 0.75L / 2.0L);
  EXPECT_EQ(Z[2], 20.0L);
  EXPECT_EQ(Z[3], 30.0L);
  EXPECT_EQ(Z[4], 40.0L);
  EXPECT_EQ(Z[5], 50.5L);
  EXPECT_EQ(Z[6], 59.5L);
  EXPECT_EQ(Z[7], 70.0L);
  EXPECT_EQ(Z[8], 80.0L);
}

}  // namespace
