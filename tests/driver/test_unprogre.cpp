// The texts of the progress reports: shares, rates and times left either
// way in time, and the short forms of durations and years.
#include "shared/run/unprogre.h"

#include <gtest/gtest.h>

namespace {

// The share and the rate count from FROM, not from year 0: 5100 from -5000 towards 100000 is 10100
// of 105000 years, 9.6%, and at 2525 years/s the other 94900 take 38s.
TEST(PROGRESSTEXT, SaysTheYearTheShareTheRateAndTheTimeLeft) {
  const struct {
    long double FROM, AT, TARGET;
    // Time spent on the way from FROM to AT; when it is zero, or no year has passed, there is no
    // rate to divide by and the text shows question marks.
    double SECONDS;
    const char* TEXT;
  } CASES[] = {
      {0, 30300, 1000000, 10.0, "year 30300 of 1000000 (from 0): 3.0% done, 3030 years/s, 5m20s left"},
      {0, -20200, -1000000, 100.0, "year -20200 of -1000000 (from 0): 2.0% done, 202 years/s, 1h20m left"},
      {-5000, 5100, 100000, 4.0, "year 5100 of 100000 (from -5000): 9.6% done, 2525 years/s, 38s left"},
      {0, 100, 1000000, 40.0, "year 100 of 1000000 (from 0): 0.0% done, 2.5 years/s, 4d15h left"},
      // The last run goes past the target: all done, nothing left.
      {0, 20200, 15000, 2.0, "year 20200 of 15000 (from 0): 100.0% done, 10100 years/s, 0s left"},
      {0.5L, 10100.5L, 20000, 0.0, "year 10100.5 of 20000 (from 0.5): 50.5% done, ? years/s, ? left"},
      {7, 7, 100, 3.0, "year 7 of 100 (from 7): 0.0% done, ? years/s, ? left"},
  };
  for (const auto& C : CASES) EXPECT_EQ(PROGRESSTEXT(C.FROM, C.AT, C.TARGET, C.SECONDS), C.TEXT);
}

TEST(PROGRESSBAR, FillsTheShareDoneEitherWay) {
  EXPECT_EQ(PROGRESSBAR(0, 0, 100, 10), "[..........]");
  // A cell fills only when wholly earned: 5.9 of 10 cells show as 5.
  EXPECT_EQ(PROGRESSBAR(0, 59, 100, 10), "[#####.....]");
  EXPECT_EQ(PROGRESSBAR(0, -50, -100, 4), "[##..]");
  // Past the target the bar stays at its width.
  EXPECT_EQ(PROGRESSBAR(0, 20200, 15000, 4), "[####]");
}

// Rounding comes before the split into units, so 59.6 gives 1m00s, not 60s.
TEST(DURATIONTEXT, TwoUnitsRoundedToTheSecond) {
  const struct {
    double SECONDS;
    const char* TEXT;
  } CASES[] = {{0.0, "0s"},         {59.4, "59s"},        {59.6, "1m00s"},   {3599.0, "59m59s"},
               {3600.0, "1h00m"},   {86399.0, "23h59m"},  {86400.0, "1d00h"}, {-3.0, "0s"}};
  for (const auto& C : CASES) EXPECT_EQ(DURATIONTEXT(C.SECONDS), C.TEXT) << C.SECONDS;
}

TEST(YEARSTEXT, AsShortAsItIsExact) {
  EXPECT_EQ(YEARSTEXT(-10100.0L), "-10100");
  EXPECT_EQ(YEARSTEXT(1234.56789L), "1234.56789");
  EXPECT_EQ(YEARSTEXT(0.5L), "0.5");
  // No minus sign is left on a value that rounds to zero.
  EXPECT_EQ(YEARSTEXT(-0.000001L), "0");
  EXPECT_EQ(YEARSTEXT(1e12L), "1000000000000");
}

}  // namespace
