// The naming of the modes and terms: a peak two modes claim, and the
// combinations of three modes that terms of second order have.
#include <gtest/gtest.h>

#include "freq/unfrqrun.h"
#include "shared/core/unallcon.h"

namespace {

// Modes at the given frequencies ("/yr); 0 leaves the mode not found.
TARRAY<TMODE, 1, 8> MODES(const std::vector<long double>& NU) {
  TARRAY<TMODE, 1, 8> M;
  for (int K = 1; K <= 8; ++K) {
    M[K] = TMODE{};
    if (NU[K - 1] != 0 || K == 5) M[K] = TMODE{true, NU[K - 1] * ARCSEC, 1, "mode"};
  }
  return M;
}

TEST(Combinations, NameTheModeModulatedByASlowBeatOfTwoOthers) {
  const auto G = MODES({5.21L, 7.33L, 17.29L, 17.72L, 4.23L, 26.37L, 3.08L, 0.67L});
  const auto S = MODES({-5.51L, -6.57L, -18.73L, -17.85L, 0, -26.53L, -2.99L, -0.69L});
  const long double TOL = 0.05L * ARCSEC;
  const struct {
    bool INCL;
    long double NU;  // "/yr
    const char* NAME;
  } CASES[] = {
      {false, 2 * 17.29L - 17.72L + 0.01L, "2g3-g4"},
      {false, 2 * 17.72L - 17.29L - 0.03L, "2g4-g3"},
      {false, 17.29L - 17.85L + 18.73L, "g3+s4-s3"},
      {true, 2 * -18.73L + 17.85L, "2s3-s4"},
      {true, -17.85L + 17.29L - 17.72L, "s4+g3-g4"},
      // g6 + g2 - g8 is exact, but g2 and g8 beat fast: no term of second order.
      {false, 26.37L + 7.33L - 0.67L, ""},
      // s5 (= 0) takes no part: s3 + s5 - s5 would be s3 itself.
      {true, -18.73L + 0.2L, ""},
      {false, 40.0L, ""},
  };
  for (const auto& C : CASES) EXPECT_EQ(COMBINATION(G, S, C.INCL, C.NU * ARCSEC, TOL), C.NAME) << C.NU;
  // Of two within the tolerance the nearer is named; a mode not found takes
  // no part, so without g3 the other one is.
  auto NOG3 = G;
  NOG3[3] = TMODE{};
  EXPECT_EQ(COMBINATION(NOG3, S, false, (2 * 17.29L - 17.72L + 0.01L) * ARCSEC, TOL), "g4+s3-s4");
}

// Two modal signals hold the same frequency: the weaker claim moves on to
// its next term, and a mode left without terms names the one that holds its peak.
TEST(ModalModes, APeakTwoModesHoldGoesToTheStrongerAndTheOtherSaysWhose) {
  TARRAY<TSIGNALTERMS, 1, 8> U;
  for (int K = 1; K <= 8; ++K) U[K].TERMS = {{(10.0L * K) * ARCSEC, 1.0L}};
  U[3].TERMS = {{41.0L * ARCSEC, 0.5L}};                     // g4's peak, weaker
  U[6].TERMS = {{71.0L * ARCSEC, 0.2L}, {65.0L * ARCSEC, 0.1L}};  // g7's peak, then its own
  TARRAY<TMODE, 1, 8> M;
  IDENTIFYMODALMODES(U, 2.0L * ARCSEC, M);
  EXPECT_FALSE(M[3].FOUND);
  EXPECT_EQ(M[3].SHAREDWITH, 4);
  EXPECT_TRUE(M[6].FOUND);
  EXPECT_EQ(M[6].NU, 65.0L * ARCSEC);
  EXPECT_EQ(M[6].FROM, "mode (term 2)");
  EXPECT_TRUE(M[4].FOUND);
  EXPECT_EQ(M[4].NU, 40.0L * ARCSEC);
}

}  // namespace
