// Element functions to the integration vector, and the round trip back.
#include "shared/engine/untheleg.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/shared/unldnear.h"

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unthelem.h"

namespace {

// Elements of the planets near J2000, angles in -pi..pi.
TKELALL PLANETS() {
  const long double EL[8][6] = {
      {0.38709893L, 0.20563069L, 0.12225995L, 2.9L, 0.508L, 0.843L},
      {0.72333199L, 0.00677323L, 0.05924803L, -2.1L, 0.958L, 1.338L},
      {1.00000011L, 0.01671022L, 0.00000087L, -0.04L, 1.99L, -0.087L},
      {1.52366231L, 0.09341233L, 0.03228381L, 0.34L, -1.47L, 0.865L},
      {5.20336301L, 0.04839266L, 0.02274616L, 0.35L, -1.50L, 1.753L},
      {9.53707032L, 0.05415060L, 0.04343165L, -0.74L, -0.37L, 1.984L},
      {19.19126393L, 0.04716771L, 0.01349482L, 2.48L, 1.68L, 1.291L},
      {30.06896348L, 0.00858587L, 0.03087650L, -1.0L, -1.48L, 2.300L},
  };
  TKELALL E;
  for (int N = 1; N <= 8; ++N) {
    for (int K = 1; K <= 6; ++K) E[N][K] = EL[N - 1][K - 1];
    E[N][7] = E[N][8] = 0.0L;
  }
  return E;
}

TEST(SINGUNELM, LayoutOfTheVector) {
  const TKELALL E = PLANETS();
  TVARALL V;
  SINGUNELM(E, V);
  EXPECT_EQ(V[1], E[1][1]);  // axis of Mercury
  EXPECT_EQ(V[12], (E[4][4] + E[4][5]) + E[4][6]);  // mean longitude of Mars
  EXPECT_EQ(V[48], E[8][3] * std::sin(E[8][6]));    // s sin(Omega) of Neptune
  for (int N = 1; N <= 8; ++N) {
    const TKELONE& P = E[N];
    EXPECT_EQ(V[N], P[1]);
    EXPECT_EQ(V[8 + N], (P[4] + P[5]) + P[6]);
    EXPECT_LDNEAR(V[16 + N], P[2] * std::cos(P[5] + P[6]), 1e-20L);
    EXPECT_LDNEAR(V[24 + N], P[2] * std::sin(P[5] + P[6]), 1e-20L);
    EXPECT_LDNEAR(V[32 + N], P[3] * std::cos(P[6]), 1e-20L);
    EXPECT_LDNEAR(V[40 + N], P[3] * std::sin(P[6]), 1e-20L);
  }
}

TEST(SINGUNELM, IgnoresSlotsSevenAndEightAndKeepsAnglesUnreduced) {
  TKELALL E = PLANETS();
  TVARALL V1, V2;
  SINGUNELM(E, V1);
  for (int N = 1; N <= 8; ++N) E[N][7] = E[N][8] = 1e30L;
  SINGUNELM(E, V2);
  for (int K = 1; K <= 48; ++K) EXPECT_EQ(V1[K], V2[K]) << K;
  E[2][4] = 10.0L;
  E[2][5] = -20.0L;
  E[2][6] = 7.0L;
  SINGUNELM(E, V1);
  EXPECT_EQ(V1[10], -3.0L);
  EXPECT_LDNEAR(V1[18], E[2][2] * std::cos(-13.0L), 1e-20L);
  EXPECT_LDNEAR(V1[42], E[2][3] * std::sin(7.0L), 1e-20L);
}

TEST(SINGUNELM, ZeroEccentricityOrInclinationGivesZeroComponents) {
  TKELALL E = PLANETS();
  for (int N = 1; N <= 8; ++N) E[N][2] = E[N][3] = 0.0L;
  TVARALL V;
  SINGUNELM(E, V);
  for (int K = 17; K <= 48; ++K) EXPECT_EQ(V[K], 0.0L) << K;
}

// Elements to vector and back: slots 1..6 return to 3e-18 (the axis exactly),
// slots 7 and 8 are then the mean motion and dn/da.
TEST(SINGUNELM, RoundTripThroughTheVector) {
  FORFACTOM();
  const TKELALL E = PLANETS();
  TVARALL V;
  SINGUNELM(E, V);
  TKELALL B;
  SIMPLEELM(V, B);
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(B[N][1], E[N][1]) << N;
    EXPECT_LDNEAR(B[N][2], E[N][2], 3e-19L) << N;
    EXPECT_LDNEAR(B[N][3], E[N][3], 3e-19L) << N;
    for (int K = 4; K <= 6; ++K) EXPECT_LDNEAR(B[N][K], E[N][K], 3e-18L) << N << " slot " << K;
    EXPECT_LDNEAR(B[N][7], std::sqrt(FAMUP[N] / std::pow(E[N][1], 3.0L)), 1e-19L * B[N][7]) << N;
  }
}

// Angles outside -pi..pi come back reduced; with e = 0 (or s = 0) omega (or
// Omega) is lost, but lambda = M + omega + Omega returns modulo 2 pi.
TEST(SINGUNELM, RoundTripReducesAnglesAndKeepsLambda) {
  FORFACTOM();
  TKELALL E = PLANETS();
  E[1][4] = 10.0L;
  E[1][5] = -20.0L;
  E[1][6] = 7.0L;
  E[2][2] = 0.0L;
  E[3][3] = 0.0L;
  TVARALL V;
  SINGUNELM(E, V);
  TKELALL B;
  SIMPLEELM(V, B);
  EXPECT_LDNEAR(B[1][4], std::remainder(10.0L, 2.0L * PI), 1e-17L);
  EXPECT_LDNEAR(B[1][5], std::remainder(-20.0L, 2.0L * PI), 1e-17L);
  EXPECT_LDNEAR(B[1][6], std::remainder(7.0L, 2.0L * PI), 1e-17L);
  for (int N : {2, 3}) {
    const long double LAMBDA = (E[N][4] + E[N][5]) + E[N][6];
    const long double BACK = (B[N][4] + B[N][5]) + B[N][6];
    EXPECT_LDNEAR(std::remainder(BACK - LAMBDA, 2.0L * PI), 0.0L, 5e-18L) << N;
  }
  EXPECT_EQ(B[2][2], 0.0L);
  EXPECT_EQ(B[3][3], 0.0L);
  EXPECT_LDNEAR(B[2][6], E[2][6], 3e-18L);  // the node survives e = 0
}

}  // namespace
