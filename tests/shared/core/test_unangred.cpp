// The constant-time reduction against the loops of steps of 2 pi it replaces.
#include "shared/core/unangred.h"

#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "shared/core/unallcon.h"
#include "tests/support/untestfx.h"

namespace {

constexpr long double TWOPIPI = PI * 2.0L;

// The loops themselves, every step rounded.
long double LOOP(long double U) {
  while (U > PI) U = U - TWOPIPI;
  while (U < -PI) U = U + TWOPIPI;
  return U;
}

// K steps of the loop from U (U stays above pi on the way).
long double STEPS(long double U, long K) {
  for (long I = 0; I < K && U > PI; ++I) U = U - TWOPIPI;
  return U;
}

bool SAMEBITS(long double A, long double B) { return std::memcmp(&A, &B, 10) == 0; }

// U = 2^K (1 + F), F in [0, 1), and the same U with the last mantissa bit set to PARITY.
long double INBINADE(int K, long double F, int PARITY) {
  long double U = std::ldexp(1.0L + F, K);
  const long double ULP = std::ldexp(1.0L, K - 63);
  if (std::fmod(U / ULP, 2.0L) != PARITY) U += ULP;
  return U;
}

// Every value the loops can be run on in full: both signs, every binade
// from pi to 5000 rad, the edges of each binade and the steps around them.
TEST(TOPIRANGE, EqualsTheLoopsUpTo5000Radians) {
  std::mt19937_64 G(11);
  std::uniform_real_distribution<long double> F(0.0L, 1.0L);
  long MISMATCH = 0, CASES = 0;
  auto CHECK = [&](long double U) {
    for (long double V : {U, -U}) {
      ++CASES;
      if (!SAMEBITS(TOPIRANGE(V), LOOP(V)) && ++MISMATCH <= 5)
        ADD_FAILURE() << "U = " << static_cast<double>(V);
    }
  };
  for (int K = 1; K <= 12; ++K) {
    const long double LO = std::ldexp(1.0L, K), ULP = std::ldexp(1.0L, K - 63);
    for (int I = 0; I < 20000; ++I) CHECK(LO * (1.0L + F(G)));
    for (int M = -40; M <= 40; ++M) {
      CHECK(LO + M * ULP);  // the binade's edge
      for (int J = 1; J <= 3; ++J) CHECK(LO + J * TWOPIPI + M * ULP);  // one to three steps above it
    }
    for (int P = 0; P <= 1; ++P) CHECK(INBINADE(K, F(G), P));
  }
  for (int I = 0; I < 50000; ++I) CHECK(PI + 5000.0L * F(G));
  for (long double U : {PI, std::nextafter(PI, 4.0L), 2 * PI, 3 * PI, 4.0L, 8.0L, 16.0L, 32.0L, 4096.0L})
    CHECK(U);
  EXPECT_EQ(MISMATCH, 0) << "of " << CASES;
  EXPECT_GT(CASES, 400000);
}

// A sample up to 1e7 rad, 1.6 million steps each.
TEST(TOPIRANGE, EqualsTheLoopsOnASampleUpTo1e7) {
  std::mt19937_64 G(12);
  std::uniform_real_distribution<long double> F(0.0L, 1.0L);
  for (int I = 0; I < 60; ++I) {
    const long double U = std::ldexp(1.0L + F(G), 13 + I % 11);  // 8192 .. 2^24 (1.7e7)
    ASSERT_TRUE(SAMEBITS(TOPIRANGE(U), LOOP(U))) << static_cast<double>(U);
    ASSERT_TRUE(SAMEBITS(TOPIRANGE(-U), LOOP(-U))) << static_cast<double>(U);
  }
}

// Beyond the reach of the loops: in every binade up to the last one where a
// step still moves U, the reduction of U equals the reduction of the value
// K steps of the loop reach from U. With the full agreement below 5000 rad
// this carries the agreement up binade by binade. The starts sit on the
// binade's edge (so the steps cross it), on odd and even mantissas (in
// [16, 32) every step is a tie) and anywhere in the binade.
TEST(TOPIRANGE, AgreesWithItselfAfterStepsOfTheLoopInEveryBinadeUpTo2To67) {
  std::mt19937_64 G(13);
  std::uniform_real_distribution<long double> F(0.0L, 1.0L);
  long MISMATCH = 0, CASES = 0;
  auto CHECK = [&](long double U, long K) {
    const long double R = TOPIRANGE(U);
    long double V = U;
    for (long I = 0; I < K && V > PI; ++I) {
      V = V - TWOPIPI;
      ++CASES;
      if (!SAMEBITS(TOPIRANGE(V), R) && ++MISMATCH <= 5)
        ADD_FAILURE() << "from U = " << static_cast<double>(U) << " after " << I + 1 << " steps";
    }
  };
  for (int K = 3; K <= 66; ++K) {
    const long double LO = std::ldexp(1.0L, K), ULP = std::ldexp(1.0L, K - 63);
    // So many steps above the edge that the last ones cross it.
    const long double STEP = std::fmax(TWOPIPI, ULP);
    for (int M = 0; M < 6; ++M) CHECK(LO + (200 + 37 * M) * STEP + M * ULP, 3000);
    for (int P = 0; P <= 1; ++P)
      for (int I = 0; I < 20; ++I) CHECK(INBINADE(K, F(G), P), 400);
    CHECK(std::nextafter(std::ldexp(1.0L, K + 1), 0.0L), 400);
  }
  // The tie binade once more with every start parity right at its edges.
  for (int M = 0; M < 64; ++M) {
    CHECK(32.0L - M * std::ldexp(1.0L, -59), 10);
    CHECK(16.0L + 3 * TWOPIPI + M * std::ldexp(1.0L, -59), 10);
  }
  EXPECT_EQ(MISMATCH, 0) << "of " << CASES;
  EXPECT_GT(CASES, 300000);
}

TEST(TOPIRANGE, ValuesInRangeStayAndTheResultIsInRange) {
  for (long double U : {0.0L, -0.0L, 1.0L, -3.0L, PI, -PI})
    EXPECT_TRUE(SAMEBITS(TOPIRANGE(U), U)) << static_cast<double>(U);
  EXPECT_TRUE(std::isnan(TOPIRANGE(NAN)));
  std::mt19937_64 G(14);
  std::uniform_real_distribution<long double> F(0.0L, 1.0L);
  for (int I = 0; I < 10000; ++I) {
    const long double U = std::ldexp(1.0L + F(G), 2 + I % 64) * (I % 2 ? -1 : 1);
    const long double R = TOPIRANGE(U);
    EXPECT_LE(std::fabs(R), PI) << static_cast<double>(U);
  }
  // 1000 rad: 159 steps.
  EXPECT_TRUE(SAMEBITS(TOPIRANGE(1000.0L), STEPS(1000.0L, 159)));
}

// Above 2^67 a step of 2 pi rounds back to U itself: the loops would never
// end. 2^67 itself steps down to 2^67 - 8.
TEST(TOPIRANGE, AnglesWhereTheLoopsNeverEndAreAnError) {
  const long double EDGE = std::ldexp(1.0L, 67), ABOVE = std::nextafter(EDGE, INFINITY);
  EXPECT_EQ(STEPS(EDGE, 1), EDGE - 8);
  EXPECT_TRUE(SAMEBITS(TOPIRANGE(EDGE), TOPIRANGE(EDGE - 8)));
  EXPECT_LE(std::fabs(TOPIRANGE(-EDGE)), PI);
  EXPECT_EQ(STEPS(ABOVE, 1), ABOVE);
  for (long double U : {ABOVE, -1e30L, static_cast<long double>(INFINITY)}) {
    const TRUNERROR E = ERROROF([&] { TOPIRANGE(U); });
    EXPECT_EQ(E.WHAT.rfind("an angle below 2^67 rad in size, which steps of 2 pi can bring into [-pi, pi], got ", 0), 0u)
        << E.WHAT;
  }
}

}  // namespace
