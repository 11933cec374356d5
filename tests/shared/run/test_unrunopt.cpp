// The run programs' command line: evaluation path, threads, step and spacing, refusals.
#include "shared/run/unrunopt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/untestfx.h"

namespace {

// ARGV holds pointers into PROGRAM and ARGS, so PROGRAM is a named local that lives until
// RUNOPTIONS returns. The last parameter keeps its default, under which --every is known.
TRUNOPTIONS PARSED(const std::vector<std::string>& ARGS) {
  const std::string PROGRAM = "orbfwd";
  std::vector<char*> ARGV = ARGVOF(PROGRAM, ARGS);
  return RUNOPTIONS(static_cast<int>(ARGV.size()) - 1, ARGV.data(), "usage: orbfwd\n");
}

// Each row gives all four compared fields, so an option must also leave the others at their
// defaults: FAITHFUL, 0 threads, 100 and 100. A value may be the next argument or follow an equals
// sign. The longest step depends on the spacing: 10100 at 100, but 11000 at 1000, which is 10100
// rounded up to whole thousands.
TEST(RUNOPTIONS, PathsAndThreads) {
  struct {
    std::vector<std::string> ARGS;
    TSECPATH PATH;
    int THREADS, STEP, EVERY;
  } const CASES[] = {
      {{}, TSECPATH::FAITHFUL, 0, 100, 100},
      {{"--reference"}, TSECPATH::REFERENCE, 0, 100, 100},
      {{"--fast", "--threads", "3"}, TSECPATH::FAST, 3, 100, 100},
      {{"--threads=1"}, TSECPATH::FAITHFUL, 1, 100, 100},
      {{"--step", "1000"}, TSECPATH::FAITHFUL, 0, 1000, 100},
      {{"--step", "10100"}, TSECPATH::FAITHFUL, 0, 10100, 100},
      {{"--every=1000", "--step", "11000"}, TSECPATH::FAITHFUL, 0, 11000, 1000},
      {{"--every", "10100"}, TSECPATH::FAITHFUL, 0, 100, 10100},
  };
  for (const auto& C : CASES) {
    const TRUNOPTIONS O = PARSED(C.ARGS);
    EXPECT_EQ(O.PATH, C.PATH);
    EXPECT_EQ(O.THREADS, C.THREADS);
    EXPECT_EQ(O.PLAN.STEP, C.STEP);
    EXPECT_EQ(O.PLAN.EVERY, C.EVERY);
  }
}

// The full message is compared, with the refused text quoted as typed: 1e3 is not read as 1000,
// and the overlong number comes back digit for digit. An empty value (--step=) gets the range
// message, whereas --threads with nothing after it gets the one for a missing value.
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
      {{"--step", "150"}, "a multiple of 100 years from 100 to 10100 (a run) after --step, got \"150\""},
      {{"--step", "0"}, "a multiple of 100 years from 100 to 10100 (a run) after --step, got \"0\""},
      {{"--step", "-1000"}, "a multiple of 100 years from 100 to 10100 (a run) after --step, got \"-1000\""},
      {{"--step", "10200"}, "a multiple of 100 years from 100 to 10100 (a run) after --step, got \"10200\""},
      {{"--step", "1e3"}, "a multiple of 100 years from 100 to 10100 (a run) after --step, got \"1e3\""},
      {{"--step="}, "a multiple of 100 years from 100 to 10100 (a run) after --step, got \"\""},
      {{"--every", "1000", "--step", "12000"},
       "a multiple of 100 years from 100 to 11000 (a run at --every 1000) after --step, got \"12000\""},
      {{"--every", "50"}, "a multiple of 100 years from 100 to 10100 after --every, got \"50\""},
      {{"--every", "0"}, "a multiple of 100 years from 100 to 10100 after --every, got \"0\""},
      {{"--every", "20000"}, "a multiple of 100 years from 100 to 10100 after --every, got \"20000\""},
      {{"--every", "99999999999999999999"},
       "a multiple of 100 years from 100 to 10100 after --every, got \"99999999999999999999\""},
  };
  for (const auto& C : CASES) EXPECT_EQ(ERROROF([&] { PARSED(C.ARGS); }).WHAT, C.WHAT);
  // orbfit keeps its blocks of 100 years: it does not know --every.
  const std::string PROGRAM = "orbfit";
  const std::vector<std::string> ARGS = {"--every", "1000"};  // ARGV points into these
  std::vector<char*> ARGV = ARGVOF(PROGRAM, ARGS);
  // With false as the last argument --every itself is unknown, so the message names the option and
  // not its value.
  EXPECT_EQ(ERROROF([&] { RUNOPTIONS(2, ARGV.data(), "usage: orbfit\n", false); }).WHAT,
            "a known option (try --help), got \"--every\"");
}

// --help ends the process, so it runs in a child. The pattern is matched against standard error,
// which must stay empty.
TEST(RUNOPTIONSDeathTest, HelpPrintsTheUsageAndEnds) {
  EXPECT_EXIT(PARSED({"--help"}), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
