// Gravitational factors of the planets.
#include "shared/engine/unsecsys.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/shared/unldnear.h"

#include "shared/core/unallcon.h"

namespace {

TEST(FORFACTOM, FactorsAreCumulativeFromMercuryOutwards) {
  FORFACTOM();
  EXPECT_EQ(FAMUP[1], SQRGAUK + FAMUS[1]);
  for (int N = 2; N <= 8; ++N) EXPECT_EQ(FAMUP[N], FAMUP[N - 1] + FAMUS[N]) << N;
  for (int N = 1; N <= 8; ++N) {
    EXPECT_EQ(FAMUS[N], SQRGAUK / SYSTEMOFMASS[N]) << N;
    EXPECT_EQ(VALAX[N], SEMIMAJORAXI[N]) << N;
  }
}

// Reference values to the ten digits given for them; the tolerance is half a
// unit of the last digit.
TEST(FORFACTOM, MatchesTheReferenceValues) {
  FORFACTOM();
  EXPECT_LDNEAR(FAMUP[8], 2.963092725E-04L, 0.5E-13L);
  EXPECT_LDNEAR(FAMUS[5], 2.825345910E-07L, 0.5E-16L);
  EXPECT_LDNEAR(VALAN[3], 1.720217855E-02L, 0.5E-11L);
  EXPECT_LDNEAR(VALAN[1], 7.142480717E-02L, 0.5E-11L);
  for (int N = 1; N <= 8; ++N) {
    if (N != 5) {
      EXPECT_LT(FAMUS[N], FAMUS[5]) << N;
    }
    // Kepler's third law at the mean axis, to 2 ulp.
    const long double A = SEMIMAJORAXI[N];
    EXPECT_LDNEAR(VALAN[N] * VALAN[N] * A * A * A / FAMUP[N], 1.0L, 3e-19L) << N;
  }
}

}  // namespace
