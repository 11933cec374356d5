// The orbit between the records against a closed form: values and rates.
#include <gtest/gtest.h>

#include <cmath>

#include "clim/unclmorb.h"
#include "shared/core/unallcon.h"
#include "tests/clim/unclmfix.h"

namespace {

struct TSPACINGCASE {
  long double STEP;     // record spacing, years
  long double VALUE;    // bound on |error| of k, h, p, q
  long double RATE;     // bound on |error| of p', q', radians per year
};

class OrbitBetweenRecords : public ::testing::TestWithParam<TSPACINGCASE> {};

TEST_P(OrbitBetweenRecords, ValuesAndRatesAgreeWithTheClosedFormToTheOrderOfTheStencil) {
  const TSPACINGCASE C = GetParam();
  const long COUNT = 400;
  const TEARTHORBIT O(MODEHISTORY(-200 * C.STEP, C.STEP, COUNT));
  long double DV = 0, DR = 0;
  // Through the middle and up to both ends, off the records and on them.
  for (long double X = 0; X <= COUNT - 1; X += 0.37L) {
    const long double T = O.TFIRST() + X * C.STEP;
    const TORBITPOINT P = O.AT(T);
    const TMODEORBIT R = MODEORBIT(T);
    DV = std::max({DV, std::fabs(P.K - R.Z.real()), std::fabs(P.H - R.Z.imag()), std::fabs(P.Q - R.ZETA.real()),
                   std::fabs(P.P - R.ZETA.imag())});
    DR = std::max({DR, std::fabs(P.QDOT - R.ZETADOT.real()), std::fabs(P.PDOT - R.ZETADOT.imag())});
  }
  EXPECT_LT(DV, C.VALUE);
  EXPECT_LT(DR, C.RATE);
  // On a record the value is the record's.
  EXPECT_EQ(O.AT(O.TFIRST() + 17 * C.STEP).K, MODEHISTORY(-200 * C.STEP, C.STEP, 18).K[17]);
}

// The rates of the Earth's plane are about 1e-6 rad/yr (0.2"/yr): at
// 100-year records they hold to 1e-15 of themselves (measured 1.0e-21
// rad/yr, values 2.8e-20), at 1,000-year records to 1e-8 (1.2e-14 rad/yr,
// values 2.8e-12), the ends included.
INSTANTIATE_TEST_SUITE_P(Spacings, OrbitBetweenRecords,
                         ::testing::Values(TSPACINGCASE{100, 6e-20L, 3e-21L}, TSPACINGCASE{1000, 6e-12L, 3e-14L}));

}  // namespace
