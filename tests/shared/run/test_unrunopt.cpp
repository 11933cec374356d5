// The run programs' command line: evaluation path, threads, refusals.
#include "shared/run/unrunopt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/untestfx.h"

namespace {

TRUNOPTIONS PARSED(const std::vector<std::string>& ARGS) {
  const std::string PROGRAM = "orbfwd";
  std::vector<char*> ARGV = ARGVOF(PROGRAM, ARGS);
  return RUNOPTIONS(static_cast<int>(ARGV.size()) - 1, ARGV.data(), "usage: orbfwd\n");
}

TEST(RUNOPTIONS, PathsAndThreads) {
  struct {
    std::vector<std::string> ARGS;
    TSECPATH PATH;
    int THREADS;
  } const CASES[] = {
      {{}, TSECPATH::FAITHFUL, 0},
      {{"--reference"}, TSECPATH::REFERENCE, 0},
      {{"--fast", "--threads", "3"}, TSECPATH::FAST, 3},
      {{"--threads=1"}, TSECPATH::FAITHFUL, 1},
  };
  for (const auto& C : CASES) {
    const TRUNOPTIONS O = PARSED(C.ARGS);
    EXPECT_EQ(O.PATH, C.PATH);
    EXPECT_EQ(O.THREADS, C.THREADS);
  }
}

TEST(RUNOPTIONS, RefusesWhatItDoesNotKnow) {
  struct {
    std::vector<std::string> ARGS;
    std::string WHAT;
  } const CASES[] = {
      {{"zearelem.txt"}, "no operands (try --help), got \"zearelem.txt\""},
      {{"--reference", "--fast"}, "at most one of --reference and --fast"},
      {{"--threads", "0"}, "an integer from 1 to 256 after --threads, got \"0\""},
      {{"--threads"}, "a value after --threads (try --help)"},
      {{"--quick"}, "a known option (try --help), got \"--quick\""},
  };
  for (const auto& C : CASES) EXPECT_EQ(ERROROF([&] { PARSED(C.ARGS); }).WHAT, C.WHAT);
}

TEST(RUNOPTIONSDeathTest, HelpPrintsTheUsageAndEnds) {
  EXPECT_EXIT(PARSED({"--help"}), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
