// Sine and cosine with our own argument reduction, against quadruple precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <quadmath.h>
#include <random>

#include "shared/core/unsincos.h"

namespace {

// Error in units of the last place of the exact value.
long double ULPS(long double X, __float128 EXACT) {
  const long double E = static_cast<long double>(EXACT);
  // The gap is measured from |E| away from zero, so at a power of two it is the wider of the two
  // neighbouring gaps.
  const long double ULP = std::nextafter(std::fabs(E), INFINITY) - std::fabs(E);
  // The subtraction runs in quadruple precision. Rounding EXACT to long double first would hide
  // the fraction of a unit being measured.
  return static_cast<long double>(fabsq(static_cast<__float128>(X) - EXACT)) / ULP;
}

TEST(SINCOSEXT, WithinOneUlpOfTheExactValues) {
  std::mt19937_64 G(7);
  const long double SPAN[] = {1.0L, 50.0L, 1e4L, 1e5L, 1e8L};
  for (long double W : SPAN) {
    std::uniform_real_distribution<double> D(-1.0, 1.0);
    long double WORST = 0;
    for (int K = 0; K < 20000; ++K) {
      // D yields doubles, so the factor fills the lower mantissa bits a double leaves zero. It
      // grows to about 1 + 2e-8, so |U| can pass W slightly.
      const long double U = W * static_cast<long double>(D(G)) * (1.0L + 1e-12L * K);
      long double S, C;
      SINCOSEXT(U, S, C);
      const __float128 Q = U;
      WORST = std::fmax(WORST, std::fmax(ULPS(S, sinq(Q)), ULPS(C, cosq(Q))));
    }
    EXPECT_LT(WORST, 1.0L) << "arguments up to " << W;
  }
}

TEST(SINCOSEXT, QuadrantsAndExactPoints) {
  long double S, C;
  SINCOSEXT(0.0L, S, C);
  EXPECT_EQ(S, 0.0L);
  EXPECT_EQ(C, 1.0L);
  const long double HALFPI = 1.57079632679489661923132169163975144L;
  // 1001 = 4 * 250 + 1, so the last case lands in the same quadrant as HALFPI itself.
  const struct { long double U, S, C; } CASE[] = {
      {HALFPI, 1, 0}, {2 * HALFPI, 0, -1}, {3 * HALFPI, -1, 0}, {-HALFPI, -1, 0}, {1001 * HALFPI, 1, 0}};
  for (const auto& K : CASE) {
    SINCOSEXT(K.U, S, C);
    // The tolerance is absolute because HALFPI is rounded: the cosine there is tiny but not zero,
    // and 1001 multiplies that rounding error.
    EXPECT_NEAR(S, K.S, 1e-15L) << K.U;
    EXPECT_NEAR(C, K.C, 1e-15L) << K.U;
  }
}

TEST(SINCOSEXT, RepeatedArgumentsGiveTheSameValuesAndSignedZerosKeepTheirSign) {
  long double S1, C1, S2, C2, S3, C3;
  SINCOSEXT(2.5L, S1, C1);
  // These results are overwritten at once; the call only puts another argument between two equal
  // ones.
  SINCOSEXT(-1.0L, S2, C2);
  SINCOSEXT(2.5L, S2, C2);
  SINCOSEXT(2.5L, S3, C3);
  EXPECT_EQ(S1, S2);
  EXPECT_EQ(C1, C2);
  EXPECT_EQ(S1, S3);
  EXPECT_EQ(C1, C3);
  SINCOSEXT(0.0L, S1, C1);
  SINCOSEXT(-0.0L, S2, C2);
  // Zeros of either sign compare equal, so only the sign bit tells them apart.
  EXPECT_FALSE(std::signbit(S1));
  EXPECT_TRUE(std::signbit(S2));
  EXPECT_EQ(C2, 1.0L);
}

// The quick form is the same function: bit for bit on every path (no
// reduction, the reduction, the library beyond 1e5) and where U 2/pi is a
// tie between two integers, so the rounding of K matters.
TEST(SINCOSQUICK, SameBitsAsSINCOSEXT) {
  auto SAME = [](long double U) {
    long double S1, C1, S2, C2;
    SINCOSEXT(U, S1, C1);
    SINCOSQUICK(U, S2, C2);
    // An x87 long double holds its value in 10 bytes; the rest of its storage is padding that may
    // differ.
    return std::memcmp(&S1, &S2, 10) == 0 && std::memcmp(&C1, &C2, 10) == 0;
  };
  std::mt19937_64 G(8);
  std::uniform_real_distribution<double> D(-1.0, 1.0);
  long BAD = 0;
  for (long double W : {0.7L, 3.0L, 50.0L, 1e4L, 2e5L}) {
    for (int K = 0; K < 100000; ++K) {
      const long double U = W * static_cast<long double>(D(G)) * (1.0L + 1e-13L * K);
      BAD += !SAME(U);
    }
  }
  EXPECT_EQ(BAD, 0);
  const long double TWOBYPI = 0.636619772367581343075535053490057448L;
  int TIES = 0;
  for (int K = -3000; K <= 3000; ++K) {
    const long double H = K + 0.5L;
    long double U = H / TWOBYPI;
    // H / TWOBYPI is rounded and may not multiply back to H, so eight neighbours towards zero are
    // tried.
    for (int I = 0; I < 8; ++I, U = std::nextafter(U, 0.0L)) {
      if (U * TWOBYPI != H) continue;
      ++TIES;
      EXPECT_TRUE(SAME(U)) << static_cast<double>(U);
    }
  }
  // Without this count the loop could pass having found no tie at all.
  EXPECT_GT(TIES, 100);
  for (long double U : {0.0L, -0.0L, 0.785398163397448309615660845819875721L, 99999.9L, 1e5L, -1e6L})
    EXPECT_TRUE(SAME(U)) << static_cast<double>(U);
}

}  // namespace
