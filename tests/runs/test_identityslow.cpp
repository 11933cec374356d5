// The default data set (orbinit: J2000, the default degree, second-order
// terms): the default evaluation writes what the reference sums write, byte
// for byte, and the restructured one stays within the last printed digit.
// About a minute of runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/untestfx.h"

namespace {

std::vector<long double> NUMBERS(const std::string& TEXT) {
  std::vector<long double> X;
  const char* P = TEXT.c_str();
  char* END;
  for (long double V = std::strtold(P, &END); END != P; V = std::strtold(P, &END)) {
    X.push_back(V);
    P = END;
  }
  return X;
}

TEST(DEFAULTSET, TheDefaultWritesWhatTheReferenceWritesAndFastStaysClose) {
  TTEMPDIR D;
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {D.FILE("set")}).STATUS, 0);
  const std::string SET = D.FILE("set");
  const std::string START = READFILE(SET + "/zearelem.txt");
  std::string REFERENCE, OUT;
  const std::vector<std::vector<std::string>> ARGS = {{"--reference"}, {}, {"--threads", "3"}, {"--fast"}};
  for (const auto& A : ARGS) {
    WRITEFILE(SET + "/zearelem.txt", START);
    const TRUNRESULT R = RUNIN(SET, ORBFWD_PATH, A);
    ASSERT_EQ(R.STATUS, 0) << R.ERR;
    const std::string FILE = READFILE(SET + "/zearelem.txt");
    if (A.size() == 1 && A[0] == "--reference") {
      REFERENCE = FILE;
      OUT = R.OUT;
    } else if (A.size() == 1 && A[0] == "--fast") {
      // e and s of every record: measured 1.0e-18 at degrees 8 and 10, a unit in the last printed digit.
      const std::vector<long double> X = NUMBERS(FILE), Y = NUMBERS(REFERENCE);
      ASSERT_EQ(X.size(), Y.size());
      long double WORST = 0.0L;
      for (std::size_t K = 0; K + 57 <= X.size(); K += 57)
        for (int N = 0; N < 8; ++N)
          for (int L : {2, 3}) WORST = std::fmax(WORST, std::fabs(X[K + 7 * N + L] - Y[K + 7 * N + L]));
      EXPECT_LT(WORST, 3e-18L);
      EXPECT_EQ(R.OUT, OUT);
    } else {
      EXPECT_TRUE(FILE == REFERENCE) << (A.empty() ? "default" : A[1] + " threads");
      EXPECT_EQ(R.OUT, OUT);
    }
  }
}

}  // namespace
