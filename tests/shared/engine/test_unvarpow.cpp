// Power tables of the axes, eccentricities and inclination variables.
#include "shared/engine/unvarpow.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shared/engine/unallvar.h"
#include "tests/shared/unldnear.h"

namespace {

TKELALL ELEMENTS(long double A, long double E, long double S) {
  TKELALL EL;
  for (int N = 1; N <= 8; ++N) {
    for (int K = 1; K <= 8; ++K) EL[N][K] = 0.0L;
    EL[N][1] = A;
    EL[N][2] = E;
    EL[N][3] = S;
  }
  return EL;
}

TEST(SIMPLEPOW, ExactPowersOfTwoAndAHalf) {
  SIMPLEPOW(ELEMENTS(2.0L, 0.0L, 0.5L));
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(APOWER[N][30], 1073741824.0L);
    EXPECT_EQ(APOWER[N][-30], 1.0L / 1073741824.0L);
    for (int K = -30; K <= 30; ++K) EXPECT_EQ(APOWER[N][K], std::ldexp(1.0L, K)) << K;
    // e = 0: exactly 1 at exponent 0 and 0 above.
    EXPECT_EQ(EPOWER[N][0], 1.0L);
    for (int K = 1; K <= 10; ++K) EXPECT_EQ(EPOWER[N][K], 0.0L) << K;
    EXPECT_EQ(SPOWER[N][10], std::ldexp(1.0L, -10));
  }
}

// Every planet gets the powers of its own elements; repeated multiplication
// keeps a^k within |k| roundings of the exact power (here 1.1e-19 |k| relative).
TEST(SIMPLEPOW, EachPlanetFromItsOwnElements) {
  TKELALL EL;
  for (int N = 1; N <= 8; ++N) {
    EL[N][1] = 0.3L + 3.7L * N;
    EL[N][2] = 0.01L * N;
    EL[N][3] = 0.02L * N;
    for (int K = 4; K <= 8; ++K) EL[N][K] = 1e6L;  // unused slots
  }
  SIMPLEPOW(ELEMENTS(5.0L, 0.5L, 0.25L));  // a previous evaluation to be replaced entirely
  SIMPLEPOW(EL);
  for (int N = 1; N <= 8; ++N) {
    for (int K = -30; K <= 30; ++K)
      EXPECT_LDREL(APOWER[N][K], std::pow(EL[N][1], static_cast<long double>(K)), 1.1e-19L * (std::abs(K) + 1))
          << N << " " << K;
    for (int K = 0; K <= 10; ++K) {
      EXPECT_LDREL(EPOWER[N][K], std::pow(EL[N][2], static_cast<long double>(K)), 1.1e-19L * (K + 1)) << N;
      EXPECT_LDREL(SPOWER[N][K], std::pow(EL[N][3], static_cast<long double>(K)), 1.1e-19L * (K + 1)) << N;
    }
  }
}

// The powers of the axes are kept while the axes keep their bits; a change
// of one axis, even by one unit in the last place, forms them again.
TEST(SIMPLEPOW, PowersOfTheAxesFollowAChangeOfOneAxis) {
  TKELALL EL = ELEMENTS(2.0L, 0.5L, 0.25L);
  SIMPLEPOW(EL);
  EL[6][1] = 4.0L;
  EL[3][2] = 0.125L;
  SIMPLEPOW(EL);
  EXPECT_EQ(APOWER[6][-30], std::ldexp(1.0L, -60));
  EXPECT_EQ(APOWER[5][30], std::ldexp(1.0L, 30));
  EXPECT_EQ(EPOWER[3][2], std::ldexp(1.0L, -6));
  EL[6][1] = std::nextafter(4.0L, 5.0L);
  SIMPLEPOW(EL);
  EXPECT_EQ(APOWER[6][1], EL[6][1]);
  EXPECT_EQ(APOWER[6][2], EL[6][1] * EL[6][1]);
}

}  // namespace
