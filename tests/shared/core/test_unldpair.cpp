// Extended values as pairs of doubles: exact where they can be, flagged where not.
#include "shared/core/unldpair.h"

#include <cmath>
#include <cstring>
#include <fenv.h>
#include <random>

#include <gtest/gtest.h>

namespace {

TEST(PAIRSPLIT, GivesEveryValueInTheRangeOfDoublesBackBitForBit) {
  std::mt19937_64 G(5);
  std::uniform_int_distribution<std::uint64_t> MANT(std::uint64_t{1} << 63, ~std::uint64_t{0});
  std::uniform_int_distribution<int> EXPO(-1000, 1000);
  for (int K = 0; K < 100000; ++K) {
    const long double X = std::ldexp(static_cast<long double>(MANT(G)), EXPO(G) - 63) * (K % 2 ? -1 : 1);
    bool EXACT = true;
    const long double Y = PAIRJOIN(PAIRSPLIT(X, EXACT));
    ASSERT_TRUE(EXACT) << static_cast<double>(X);
    ASSERT_EQ(std::memcmp(&X, &Y, 10), 0) << static_cast<double>(X);
  }
}

// Outside that range the pair cannot hold the value: it says so, and with
// overflow trapped a value beyond the doubles must not be converted at all.
TEST(PAIRSPLIT, FlagsWhatItCannotHoldWithoutAFault) {
  const int OLD = fegetexcept();
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  for (long double X : {1e400L, -1e4000L, 1e-310L, 0x1.0000000000000002p-1015L, static_cast<long double>(NAN),
                        static_cast<long double>(INFINITY)}) {
    bool EXACT = true;
    PAIRSPLIT(X, EXACT);
    EXPECT_FALSE(EXACT) << static_cast<double>(X);
  }
  bool EXACT = false;
  PAIRSPLIT(1.0L, EXACT);
  EXPECT_FALSE(EXACT) << "a false EXACT stays false";
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(OLD);
}

}  // namespace
