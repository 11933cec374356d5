// The conversion of command-line numbers under the floating-point traps.
#include "shared/run/unoptarg.h"

#include <gtest/gtest.h>

#include <fenv.h>
#include <limits>

namespace {

// Numbers beyond the format, under the traps RUNMAIN sets: an infinite or
// zero value with ERANGE instead of a SIGFPE, and the traps on again after.
TEST(HELDSTRTOLD, OutOfRangeNumbersNeitherTrapNorLeaveTheTrapsOff) {
  const int TRAPS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  const int BEFORE = fegetexcept();
  feenableexcept(TRAPS);
  const long double INF = std::numeric_limits<long double>::infinity();
  const struct {
    const char* TEXT;
    long double VALUE;
    std::size_t USED;
    bool RANGE;
  } CASES[] = {
      {"1e5000", INF, 6, true}, {"-1e5000", -INF, 7, true}, {"1e-5000", 0.0L, 7, true},
      {"12.5x", 12.5L, 4, false}, {"", 0.0L, 0, false},     {"x", 0.0L, 0, false},
  };
  for (const auto& C : CASES) {
    std::size_t USED = 99;
    bool RANGE = !C.RANGE;
    const long double V = HELDSTRTOLD(C.TEXT, USED, RANGE);
    EXPECT_EQ(V, C.VALUE) << C.TEXT;
    EXPECT_EQ(USED, C.USED) << C.TEXT;
    EXPECT_EQ(RANGE, C.RANGE) << C.TEXT;
    EXPECT_EQ(fegetexcept(), TRAPS) << C.TEXT;
  }
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(BEFORE);
}

}  // namespace
