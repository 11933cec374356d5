// Integration vector to element functions, and the angle from sine and cosine.
#include "shared/engine/unthelem.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/shared/unldnear.h"

#include "shared/core/unallcon.h"
#include "shared/core/unallmat.h"
#include "shared/engine/unsecsys.h"

namespace {

TEST(DATANP, SpecialPoints) {
  const struct {
    long double S, C, ANGLE;
  } CASES[] = {
      {0.0L, 0.0L, -PI / 2.0L},  // no direction at all: -pi/2 by the rule
      {1.0L, 0.0L, PI / 2.0L},   {2.0L, 0.0L, PI / 2.0L},   {-1.0L, 0.0L, -PI / 2.0L},
      {0.0L, 1.0L, 0.0L},        {0.0L, -1.0L, PI},         {-0.0L, -1.0L, PI},
      {1.0L, 1.0L, PI / 4.0L},   {-1.0L, 1.0L, -PI / 4.0L},
  };
  for (const auto& C : CASES)
    EXPECT_EQ(DATANP(C.S, C.C), C.ANGLE) << static_cast<double>(C.S) << " " << static_cast<double>(C.C);
}

// In every quadrant the angle agrees with the two-argument arc tangent to 1 ulp of pi
// and lies in (-pi, pi].
TEST(DATANP, AgreesWithTheArcTangentInEveryQuadrant) {
  for (int K = -179; K <= 180; K += 7) {
    const long double ANGLE = K * PI / 180.0L;
    for (long double R : {1e-3L, 1.0L, 7.5L}) {
      const long double S = R * std::sin(ANGLE), C = R * std::cos(ANGLE);
      const long double A = DATANP(S, C);
      EXPECT_LDNEAR(A, std::atan2(S, C), 4.4e-19L) << K;
      EXPECT_GT(A, -PI);
      EXPECT_LE(A, PI);
    }
  }
}

// A vector holding the planets' components; kind b of planet N at 8(b - 1) + N.
TVARALL VECTOR(long double A, long double LAMBDA, long double EC, long double ES, long double SC,
               long double SS) {
  TVARALL V;
  for (int N = 1; N <= 8; ++N) {
    V[N] = A;
    V[8 + N] = LAMBDA;
    V[16 + N] = EC;
    V[24 + N] = ES;
    V[32 + N] = SC;
    V[40 + N] = SS;
  }
  return V;
}

class SIMPLEELMTEST : public ::testing::Test {
 protected:
  void SetUp() override { FORFACTOM(); }
};

TEST_F(SIMPLEELMTEST, GeneralStateOfEveryPlanet) {
  TVARALL V;
  for (int N = 1; N <= 8; ++N) {
    const long double VARPI = -2.9L + 0.7L * N, NODE = 3.0L - 0.75L * N;
    V[N] = 0.4L * N;
    V[8 + N] = 1.3L * N - 5.0L;
    V[16 + N] = 0.01L * N * std::cos(VARPI);
    V[24 + N] = 0.01L * N * std::sin(VARPI);
    V[32 + N] = 0.02L * N * std::cos(NODE);
    V[40 + N] = 0.02L * N * std::sin(NODE);
  }
  TKELALL E;
  SIMPLEELM(V, E);
  for (int N = 1; N <= 8; ++N) {
    const TKELONE& P = E[N];
    const long double A = 0.4L * N;
    EXPECT_EQ(P[1], A) << N;
    EXPECT_LDNEAR(P[2], 0.01L * N, 1e-20L) << N;
    EXPECT_LDNEAR(P[3], 0.02L * N, 1e-20L) << N;
    const long double NODE = std::atan2(V[40 + N], V[32 + N]);
    long double OMEGA = std::atan2(V[24 + N], V[16 + N]) - NODE;
    if (OMEGA > PI) OMEGA -= 2.0L * PI;
    if (OMEGA < -PI) OMEGA += 2.0L * PI;
    const long double M = std::remainder(V[8 + N] - OMEGA - NODE, 2.0L * PI);
    EXPECT_LDNEAR(P[6], NODE, 1e-18L) << N;
    EXPECT_LDNEAR(P[5], OMEGA, 2e-18L) << N;
    EXPECT_LDNEAR(P[4], M, 4e-18L) << N;
    // Mean motion from the planet's own cumulative factor, and dn/da.
    const long double MOTION = std::sqrt(FAMUP[N] / std::pow(A, 3.0L));
    EXPECT_LDNEAR(P[7] / MOTION, 1.0L, 2e-19L) << N;
    EXPECT_LDNEAR(P[8] / (-1.5L * MOTION / A), 1.0L, 3e-19L) << N;
  }
}

TEST_F(SIMPLEELMTEST, VanishingEccentricityAndInclination) {
  // e = 0: varpi = -pi/2 by the rule, so omega = -pi/2 - Omega brought into -pi..pi.
  const long double NODE = 2.5L;
  TKELALL E;
  SIMPLEELM(VECTOR(1.5L, 0.3L, 0.0L, 0.0L, 0.1L * std::cos(NODE), 0.1L * std::sin(NODE)), E);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(E[N][2], 0.0L);
    EXPECT_LDNEAR(E[N][6], NODE, 1e-18L);
    EXPECT_LDNEAR(E[N][5], -PI / 2.0L - NODE + 2.0L * PI, 2e-18L);
    EXPECT_LDNEAR(E[N][4], 0.3L - (-PI / 2.0L - NODE + 2.0L * PI) - NODE + 2.0L * PI, 4e-18L);
  }
  // s = 0: Omega = -pi/2.
  SIMPLEELM(VECTOR(1.5L, 0.3L, 0.05L, 0.0L, 0.0L, 0.0L), E);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(E[N][3], 0.0L);
    EXPECT_EQ(E[N][6], -PI / 2.0L);
    EXPECT_EQ(E[N][5], PI / 2.0L);  // varpi = 0
  }
}

TEST_F(SIMPLEELMTEST, PerihelionOppositeTheNode) {
  // (e cos varpi, e sin varpi) = (-0.1, 0) gives varpi = pi; with Omega = pi, omega = 0.
  TKELALL E;
  SIMPLEELM(VECTOR(1.0L, 0.0L, -0.1L, 0.0L, -0.2L, 0.0L), E);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(E[N][2], 0.1L);
    EXPECT_EQ(E[N][6], PI);
    EXPECT_EQ(E[N][5], 0.0L);
  }
}

TEST_F(SIMPLEELMTEST, AnglesOfExactlyPlusOrMinusPiStay) {
  // varpi = pi, Omega = 0: omega = pi; lambda = 2 pi: M = pi.
  TKELALL E;
  SIMPLEELM(VECTOR(1.0L, 2.0L * PI, -0.1L, 0.0L, 0.2L, 0.0L), E);
  EXPECT_EQ(E[4][5], PI);
  EXPECT_EQ(E[4][4], PI);
  SIMPLEELM(VECTOR(1.0L, -PI, 0.1L, 0.0L, 0.2L, 0.0L), E);
  EXPECT_EQ(E[4][4], -PI);
}

// The mean longitude grows without bound; M comes back by repeated steps of 2 pi.
// 1000 - 159 (2 pi) = 0.97353615844575016888. Each subtraction rounds by
// about the same amount, so the error grows linearly: the sum of the half-ulps
// of the running values bounds it, 3e-15 here (measured 1.5e-15).
TEST_F(SIMPLEELMTEST, ReducesALargeMeanLongitude) {
  TKELALL E;
  SIMPLEELM(VECTOR(1.0L, 1000.0L, 0.1L, 0.0L, 0.2L, 0.0L), E);
  for (int N = 1; N <= 8; ++N) EXPECT_LDNEAR(E[N][4], 0.97353615844575016888L, 3e-15L) << N;
  SIMPLEELM(VECTOR(1.0L, -1000.0L, 0.1L, 0.0L, 0.2L, 0.0L), E);
  for (int N = 1; N <= 8; ++N) EXPECT_LDNEAR(E[N][4], -0.97353615844575016888L, 3e-15L) << N;
  // About 4e4 turns, Mercury at the end of a run: bound 1.8e-10, measured 1.25e-10.
  SIMPLEELM(VECTOR(1.0L, 2.5e5L, 0.1L, 0.0L, 0.2L, 0.0L), E);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_LE(std::fabs(E[N][4]), PI);
    EXPECT_LDNEAR(E[N][4], std::remainder(2.5e5L, 2.0L * PI), 1.8e-10L);
  }
}

TEST_F(SIMPLEELMTEST, UnitAxisGivesTheSquareRootOfTheFactor) {
  TKELALL E;
  SIMPLEELM(VECTOR(1.0L, 0.5L, 0.1L, 0.1L, 0.1L, 0.1L), E);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(E[N][7], std::sqrt(FAMUP[N])) << N;
    EXPECT_EQ(E[N][8], -1.5L * E[N][7]) << N;
  }
}

TEST_F(SIMPLEELMTEST, EachRoutineWritesOnlyItsSlots) {
  const TVARALL V = VECTOR(2.0L, 0.5L, 0.1L, 0.1L, 0.1L, 0.1L);
  TKELALL E;
  for (int N = 1; N <= 8; ++N)
    for (int K = 1; K <= 8; ++K) E[N][K] = 99.0L;
  SIMPLES(3, V, E);
  SIMPLEE(3, V, E);
  for (int K : {1, 4, 7, 8}) EXPECT_EQ(E[3][K], 99.0L) << K;
  SIMPLEA(3, V, E);
  for (int K : {7, 8}) EXPECT_EQ(E[3][K], 99.0L) << K;
  for (int K = 1; K <= 8; ++K) EXPECT_EQ(E[2][K], 99.0L) << K;
}

}  // namespace
