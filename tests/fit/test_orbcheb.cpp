// The evaluation tool on a hand-made coefficient file: the map of t onto x,
// c_0 taken as it stands, the later block at a shared boundary, and errors.
#include <gtest/gtest.h>


#include "fit/unchefil.h"
#include "tests/support/untestfx.h"

namespace {

// Runs the tool in DIR with the three arguments K, N, YEARS.
TRUNRESULT RUNTOOL(const std::string& DIR, const char* K, const char* N, const char* YEARS) {
  return RUNIN(DIR, ORBCHEB_PATH, {K, N, YEARS});
}

// Two blocks; component 10 (kind 2, planet 2) is 1 + 2 T1 + 3 T2 over
// [0, 100] and 4 + 5 T1 + 6 T2 over [100, 200]; every other one is 0.
std::string TWOBLOCKS() {
  TPOCOEF PC{};
  for (int M = 0; M <= 2; ++M) PC[M][10] = 1.0L + M;
  std::string S = FORMATCHEBBLOCK(0.0L, 100.0L, PC);
  for (int M = 0; M <= 2; ++M) PC[M][10] = 4.0L + M;
  return S + FORMATCHEBBLOCK(100.0L, 200.0L, PC);
}

TEST(ORBCHEB, EvaluatesTheSeriesOfTheBlockThatCoversTheTime) {
  TTEMPDIR D;
  WRITEFILE(D.FILE("yearcheb.txt"), TWOBLOCKS());
  const struct {
    const char* YEARS;
    const char* VALUE;
  } CASES[] = {
      {"0", "2.0000000000000000e+00"},     // x = -1: 1 - 2 + 3
      {"50", "-2.0000000000000000e+00"},   // x = 0: 1 - 3
      {"75", "5.0000000000000000e-01"},    // x = 0.5: 1 + 1 + 3 (-0.5)
      {"100", "5.0000000000000000e+00"},   // the later block, x = -1: 4 - 5 + 6
      {"175", "3.5000000000000000e+00"},   // x = 0.5: 4 + 2.5 - 3
      {"200", "1.5000000000000000e+01"},   // x = 1: 4 + 5 + 6
  };
  for (const auto& C : CASES) {
    const TRUNRESULT R = RUNTOOL(D.PATH(), "2", "2", C.YEARS);
    EXPECT_EQ(R.STATUS, 0) << R.ERR;
    EXPECT_EQ(R.OUT, std::string(C.VALUE) + "\n") << "at " << C.YEARS;
  }
  const TRUNRESULT ZERO = RUNTOOL(D.PATH(), "2", "3", "50");
  EXPECT_EQ(ZERO.OUT, "0.0000000000000000e+00\n");
}

// A time before the forward series is looked up in the backward fit's file;
// the forward file keeps the shared time 0.
TEST(ORBCHEB, TimesBeforeTheForwardSeriesComeFromTheBackwardFile) {
  TTEMPDIR D;
  WRITEFILE(D.FILE("yearcheb.txt"), TWOBLOCKS());
  TPOCOEF PC{};
  for (int M = 0; M <= 2; ++M) PC[M][10] = 7.0L + M;
  WRITEFILE(D.FILE("xearcheb.txt"), FORMATCHEBBLOCK(-100.0L, 0.0L, PC));
  EXPECT_EQ(RUNTOOL(D.PATH(), "2", "2", "-25").OUT, "6.5000000000000000e+00\n");  // x = 0.5: 7 + 4 - 4.5
  EXPECT_EQ(RUNTOOL(D.PATH(), "2", "2", "0").OUT, "2.0000000000000000e+00\n");
  EXPECT_EQ(RUNTOOL(D.PATH(), "2", "2", "-101").ERR,
            "orbcheb: yearcheb.txt, xearcheb.txt: expected a block covering the year -101.000\n");
}

TEST(ORBCHEB, RefusesBadArgumentsAndTimesOutsideTheFile) {
  TTEMPDIR D;
  WRITEFILE(D.FILE("yearcheb.txt"), TWOBLOCKS());
  const struct {
    const char *K, *N, *YEARS;
    const char* ERR;
  } CASES[] = {
      {"2", "2", "200.5", "orbcheb: yearcheb.txt: expected a block covering the year 200.500\n"},
      {"7", "2", "50", "orbcheb: expected the kind of variable K from 1 to 6, got \"7\" (try --help)\n"},
      {"2", "2", "1e5000", "orbcheb: expected the time in years within -1e10..1e10, got \"1e5000\" (try --help)\n"},
      {"2", "2", "-1e300", "orbcheb: expected the time in years within -1e10..1e10, got \"-1e300\" (try --help)\n"},
      {"2", "2", "nan", "orbcheb: expected the time in years within -1e10..1e10, got \"nan\" (try --help)\n"},
  };
  for (const auto& C : CASES) {
    const TRUNRESULT R = RUNTOOL(D.PATH(), C.K, C.N, C.YEARS);
    EXPECT_EQ(R.STATUS, 1);
    EXPECT_EQ(R.ERR, C.ERR);
  }
  WRITEFILE(D.FILE("yearcheb.txt"), TWOBLOCKS().substr(0, 3000));
  const TRUNRESULT CUT = RUNTOOL(D.PATH(), "2", "2", "50");
  EXPECT_EQ(CUT.STATUS, 1);
  EXPECT_EQ(CUT.ERR.rfind("orbcheb: yearcheb.txt, line ", 0), 0u) << CUT.ERR;
}

}  // namespace
