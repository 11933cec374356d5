// The generator of the perturbations: Philox4x32-10 against the known-answer
// vectors of its authors, and the deviates it gives.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ens/unensrng.h"

namespace {

struct TKNOWN {
  TPHILOXBLOCK COUNTER;
  std::array<std::uint32_t, 2> KEY;
  TPHILOXBLOCK OUT;
};

// The known-answer vectors of Random123 (kat_vectors, philox4x32_10).
const TKNOWN KNOWN[] = {
    {{0, 0, 0, 0}, {0, 0}, {0x6627e8d5, 0xe169c58d, 0xbc57ac4c, 0x9b00dbd8}},
    {{0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff}, {0xffffffff, 0xffffffff},
     {0x408f276d, 0x41c83b0e, 0xa20bc7c6, 0x6d5451fd}},
    {{0x243f6a88, 0x85a308d3, 0x13198a2e, 0x03707344}, {0xa4093822, 0x299f31d0},
     {0xd16cfe09, 0x94fdcceb, 0x5001e420, 0x24126ea1}},
};

TEST(PHILOX, KNOWNANSWERS) {
  for (const TKNOWN& K : KNOWN) EXPECT_EQ(PHILOX4X32(K.COUNTER, K.KEY), K.OUT);
}

// Deviates lie in [-1, 1), differ by member, use, index and seed, and
// have the mean and spread of the uniform law (1/3 its variance) to within
// four standard errors over 20,000 draws.
TEST(PHILOX, DEVIATES) {
  std::set<long double> SEEN;
  long double SUM = 0.0L, SQUARES = 0.0L;
  constexpr int DRAWS = 20000;
  for (int J = 0; J < DRAWS; ++J) {
    const long double U = ENSDEVIATE(7, static_cast<std::uint32_t>(J % 100), TDEVIATE::START, static_cast<std::uint32_t>(J / 100));
    EXPECT_GE(U, -1.0L);
    EXPECT_LT(U, 1.0L);
    SEEN.insert(U);
    SUM += U;
    SQUARES += U * U;
  }
  EXPECT_EQ(SEEN.size(), static_cast<std::size_t>(DRAWS));
  EXPECT_NEAR(SUM / DRAWS, 0.0L, 4.0L * std::sqrt(1.0L / 3.0L / DRAWS));
  EXPECT_NEAR(SQUARES / DRAWS, 1.0L / 3.0L, 4.0L * std::sqrt(4.0L / 45.0L / DRAWS));
  EXPECT_NE(ENSDEVIATE(7, 3, TDEVIATE::START, 0), ENSDEVIATE(7, 3, TDEVIATE::SHADOW, 0));
  EXPECT_NE(ENSDEVIATE(7, 3, TDEVIATE::START, 0), ENSDEVIATE(8, 3, TDEVIATE::START, 0));
  EXPECT_EQ(ENSDEVIATE(7, 3, TDEVIATE::START, 5), ENSDEVIATE(7, 3, TDEVIATE::START, 5));
}

}  // namespace
