// Failures as a status: a RUNERROR as it was thrown, a floating-point fault
// by its kind, the thread's environment as it was before.
#include "shared/core/unstatus.h"

#include <cmath>
#include <fenv.h>
#include <functional>

#include <gtest/gtest.h>

namespace {

volatile long double ZERO = 0.0L, HUGEVALUE = 1e4000L, MINUSONE = -1.0L, TINY = 1e-4000L, SINK = 0.0L;

struct TCASE {
  const char* NAME;
  std::function<void()> BODY;
  TENDING ENDING;
  const char* WHAT;
};

const TCASE CASES[] = {
    {"nothing wrong, an underflow and an inexact result among it",
     [] { SINK = TINY * TINY + 1.0L / 3.0L; }, TENDING::DONE, ""},
    {"an error", [] { RUNERROR("zearelem.txt", 7, "expected the eccentricity"); }, TENDING::ERROR,
     "expected the eccentricity"},
    {"a division by zero", [] { SINK = 1.0L / ZERO; }, TENDING::FLOATFAULT, "floating-point fault: division by zero"},
    {"an overflow", [] { SINK = HUGEVALUE * HUGEVALUE; }, TENDING::FLOATFAULT, "floating-point fault: overflow"},
    {"an invalid operation", [] { SINK = std::sqrt(MINUSONE); }, TENDING::FLOATFAULT,
     "floating-point fault: invalid operation"},
    {"an overflow, then an infinity less itself",
     [] {
       const long double X = HUGEVALUE * HUGEVALUE;
       SINK = X - X;
     },
     TENDING::FLOATFAULT, "floating-point fault: overflow"},
    {"a NaN met by a check that throws",
     [] {
       SINK = std::sqrt(MINUSONE);
       if (!(SINK >= 0.0L)) RUNERROR("", 0, "expected the eccentricity of planet 1 below 1, reached nan");
     },
     TENDING::FLOATFAULT, "floating-point fault: invalid operation"},
};

// Under the traps the programs arm, as a library caller would run: each
// failure comes back, the traps stay armed and no flag is left behind.
TEST(TRYRUN, EachEndingComesBackAndTheEnvironmentStays) {
  feclearexcept(FE_ALL_EXCEPT);
  const int OLD = feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  for (const TCASE& C : CASES) {
    const TSTATUS S = TRYRUN(C.BODY);
    EXPECT_EQ(S.ENDING, C.ENDING) << C.NAME;
    EXPECT_EQ(S.OK(), C.ENDING == TENDING::DONE) << C.NAME;
    EXPECT_EQ(S.ERROR.WHAT, C.WHAT) << C.NAME;
    EXPECT_EQ(fegetexcept(), FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) << C.NAME;
    EXPECT_EQ(fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << C.NAME;
  }
  const TSTATUS S = TRYRUN(CASES[1].BODY);
  EXPECT_EQ(S.ERROR.FILE, "zearelem.txt");
  EXPECT_EQ(S.ERROR.LINE, 7);
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(OLD);
}

}  // namespace
