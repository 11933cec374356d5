// Whole sessions of the runs on the small data set, pinned byte for byte:
// the default evaluation, the restructured one on two threads, and the
// driver, each file and console line against tests/runs/golden/small.txt.
#include <gtest/gtest.h>

#include "tests/runs/ungolden.h"

namespace {

struct TSTEP {
  const char* PROGRAM;
  std::vector<std::string> ARGS;
};

// Steps on one copy of the set, in order.
TOUTCOMES SESSION(const std::string& NAME, const std::vector<TSTEP>& STEPS) {
  TTEMPDIR D;
  WRITEGOLDENSET(D.PATH());
  TOUTCOMES O;
  int K = 0;
  for (const TSTEP& S : STEPS) {
    std::string STEP = NAME + " " + std::to_string(++K) + " " + S.PROGRAM;
    for (const std::string& A : S.ARGS) STEP += " " + A;
    const std::string PATH = std::string(S.PROGRAM) == "orbfwd"   ? ORBFWD_PATH
                             : std::string(S.PROGRAM) == "orbrev" ? ORBREV_PATH
                             : std::string(S.PROGRAM) == "orbfit" ? ORBFIT_PATH
                                                                  : ORBRUN_PATH;
    EXPECT_EQ(GOLDENSTEP(O, STEP, D.PATH(), PATH, S.ARGS), 0) << STEP << ": " << O[STEP + ": (stderr)"];
  }
  return O;
}

TEST(GOLDEN, SmallSetSessionsWriteTheirPinnedBytes) {
  TOUTCOMES ALL;
  for (const TOUTCOMES& O :
       {SESSION("default", {{"orbfwd", {}}, {"orbfwd", {}}, {"orbrev", {}}, {"orbfit", {}}, {"orbfit", {}}}),
        SESSION("fast", {{"orbfwd", {"--fast", "--threads", "2"}},
                         {"orbrev", {"--fast", "--threads", "2"}},
                         {"orbfit", {"--fast", "--threads", "2"}}}),
        SESSION("driver", {{"orbrun", {"forward", "--to", "20000"}},
                           {"orbrun", {"backward", "--to", "-10000"}},
                           {"orbrun", {"fit", "--to", "20000"}}})})
    ALL.insert(O.begin(), O.end());
  CHECKGOLDEN("small", ALL);
}

}  // namespace
