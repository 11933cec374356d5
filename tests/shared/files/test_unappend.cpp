// Appending whole records to an existing file.
#include "shared/files/unappend.h"

#include <cstdlib>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "shared/run/unrunmai.h"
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

// Under RUNMAIN, which leaves SIGXFSZ to the writer: appends 30 bytes, then
// 40 under a file-size limit that lets only 20 of them through.
void APPENDPASTTHELIMIT(const std::string& PATH) {
  std::exit(RUNMAIN("prog", [&] {
    const rlimit LIMIT{150, 150};
    setrlimit(RLIMIT_FSIZE, &LIMIT);
    TAPPENDFILE F(PATH);
    F.APPEND(std::string(30, 'y'));
    F.APPEND(std::string(40, 'z'));
  }));
}

// A record that fails part-way is cut back, so the file still ends after the
// last whole record, and the failure is one line, not a death by SIGXFSZ.
TEST(TAPPENDFILEDeathTest, ARecordThatFailsPartWayLeavesNoTrace) {
  TTEMPDIR DIR;
  const std::string PATH = DIR.FILE("h.txt");
  WRITEFILE(PATH, std::string(100, 'x'));
  EXPECT_EXIT(APPENDPASTTHELIMIT(PATH), ::testing::ExitedWithCode(1),
              "^prog: .*h\\.txt: cannot append a record \\(File too large\\)\n$");
  EXPECT_EQ(READFILE(PATH), std::string(100, 'x') + std::string(30, 'y'));
}

TEST(TAPPENDFILE, CutsBackAndTellsTheLength) {
  TTEMPDIR DIR;
  const std::string PATH = DIR.FILE("h.txt");
  WRITEFILE(PATH, "0123456789");
  TAPPENDFILE F(PATH);
  F.CUTBACK(4);
  EXPECT_EQ(F.SIZE(), 4);
  F.APPEND("ab");
  EXPECT_EQ(READFILE(PATH), "0123ab");
}

}  // namespace
