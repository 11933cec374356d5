// Appending whole records to an existing file.
#include "shared/unappend.h"

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "tests/support/untestfx.h"

namespace {

TEST(TAPPENDFILE, AppendsAfterTheLastCharacter) {
  TTEMPDIR DIR;
  const std::string PATH = DIR.FILE("h.txt");
  WRITEFILE(PATH, "first\r\n");
  {
    TAPPENDFILE F(PATH);
    F.APPEND("second\r\n");
    F.APPEND("third");
  }
  {
    TAPPENDFILE F(PATH);
    F.APPEND("!");
  }
  EXPECT_EQ(READFILE(PATH), "first\r\nsecond\r\nthird!");
}

TEST(TAPPENDFILE, RefusesAMissingFileAndCreatesNone) {
  TTEMPDIR DIR;
  const std::string PATH = DIR.FILE("none.txt");
  const TRUNERROR E = ERROROF([&] { TAPPENDFILE F(PATH); });
  EXPECT_EQ(E.FILE, PATH);
  EXPECT_FALSE(EXISTS(PATH));
}

// Appends 30 bytes, then 40 under a file-size limit that lets only 20 of them
// through; ends with status 0 when the error came and the file holds exactly
// the first record.
void APPENDPASTTHELIMIT(const std::string& PATH) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit LIMIT{150, 150};
  setrlimit(RLIMIT_FSIZE, &LIMIT);
  TAPPENDFILE F(PATH);
  F.APPEND(std::string(30, 'y'));
  const TRUNERROR E = ERROROF([&] { F.APPEND(std::string(40, 'z')); });
  std::exit(E.FILE == PATH && READFILE(PATH) == std::string(100, 'x') + std::string(30, 'y') ? 0 : 1);
}

// A record that fails part-way is cut back, so the file still ends after the
// last whole record.
TEST(TAPPENDFILEDeathTest, ARecordThatFailsPartWayLeavesNoTrace) {
  TTEMPDIR DIR;
  const std::string PATH = DIR.FILE("h.txt");
  WRITEFILE(PATH, std::string(100, 'x'));
  EXPECT_EXIT(APPENDPASTTHELIMIT(PATH), ::testing::ExitedWithCode(0), "");
}

}  // namespace
