// The driver's command line: the run, the target, the directory and the run
// options passed on. Its refusals are tested on the program itself.
#include "shared/run/unrundrv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/untestfx.h"

namespace {

TDRIVEROPTIONS PARSED(const std::vector<std::string>& ARGS) {
  const std::string PROGRAM = "orbrun";
  std::vector<char*> ARGV = ARGVOF(PROGRAM, ARGS);
  return DRIVEROPTIONS(static_cast<int>(ARGV.size()) - 1, ARGV.data(), "usage: orbrun\n");
}

TEST(DRIVEROPTIONS, RunTargetDirectoryAndRunOptions) {
  const struct {
    std::vector<std::string> ARGS;
    TDRIVEMODE MODE;
    long double TARGET;
    const char* DIR;
    TSECPATH PATH;
    int THREADS;
  } CASES[] = {
      {{"forward", "--to", "1000000"}, TDRIVEMODE::FORWARD, 1000000.0L, ".", TSECPATH::FAITHFUL, 0},
      {{"--to", "-1e6", "backward", "-C", "data", "--fast", "--threads", "2"},
       TDRIVEMODE::BACKWARD, -1000000.0L, "data", TSECPATH::FAST, 2},
      {{"fit", "--to=2500.5", "--reference"}, TDRIVEMODE::FIT, 2500.5L, ".", TSECPATH::REFERENCE, 0},
  };
  for (const auto& C : CASES) {
    const TDRIVEROPTIONS O = PARSED(C.ARGS);
    EXPECT_EQ(O.MODE, C.MODE);
    EXPECT_EQ(O.TARGET, C.TARGET);
    EXPECT_EQ(O.DIR, C.DIR);
    EXPECT_EQ(O.RUN.PATH, C.PATH);
    EXPECT_EQ(O.RUN.THREADS, C.THREADS);
  }
}

}  // namespace
