// Reading between replacements: a body that a replacement overtook is read
// again, a replacement left pending is completed or waited for, and a fault
// of files that stayed is the body's own.
#include "shared/run/undirrea.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/run/undirlok.h"
#include "shared/files/unreplac.h"
#include "shared/core/unrunerr.h"
#include "tests/support/untestfx.h"

namespace {

struct UNMIXED : ::testing::Test {
  TTEMPDIR D;
  void SetUp() override {
    WRITEFILE(D.FILE("a.txt"), "old a");
    WRITEFILE(D.FILE("b.txt"), "old b");
  }
  std::vector<std::string> FILES() const { return {D.FILE("a.txt"), D.FILE("b.txt")}; }
  void REPLACE(const std::string& TAG) {
    REPLACEFILES(D.PATH(), {{"a.txt", TAG + " a"}, {"b.txt", TAG + " b"}}, "");
  }
};

TEST_F(UNMIXED, ABodyOvertakenByAReplacementIsReadAgain) {
  int CALLS = 0;
  std::string A, B;
  READUNMIXED(FILES(), [&] {
    A = READFILE(D.FILE("a.txt"));
    if (++CALLS == 1) REPLACE("new");  // another program, between the two reads
    B = READFILE(D.FILE("b.txt"));
  });
  EXPECT_EQ(CALLS, 2);
  EXPECT_EQ(A + ", " + B, "new a, new b");
}

TEST_F(UNMIXED, AFaultOfFilesBeingReplacedIsReadAgainAndOneOfStableFilesStands) {
  int CALLS = 0;
  READUNMIXED(FILES(), [&] {
    if (++CALLS == 1) {
      REPLACE("new");
      RUNERROR(D.FILE("a.txt"), 3, "a fault of the half-replaced set");
    }
  });
  EXPECT_EQ(CALLS, 2);
  CALLS = 0;
  const TRUNERROR E = ERROROF([&] {
    READUNMIXED(FILES(), [&] {
      ++CALLS;
      RUNERROR(D.FILE("a.txt"), 3, "a fault of the file");
    });
  });
  EXPECT_EQ(CALLS, 1);
  EXPECT_EQ(E.LINE, 3);
  EXPECT_EQ(E.WHAT, "a fault of the file");
}

TEST_F(UNMIXED, FilesReplacedOnEveryReadingEndTheReading) {
  int CALLS = 0;
  const TRUNERROR E = ERROROF([&] { READUNMIXED(FILES(), [&] { REPLACE(std::to_string(++CALLS)); }); });
  EXPECT_EQ(CALLS, 5);
  EXPECT_EQ(E.FILE, D.PATH());
  EXPECT_EQ(E.WHAT, "expected its files to stay while they were read, found them replaced 5 times");
}

// A committed replacement: completed before the body, or, while another
// program holds the lock, waited for until that program completes it.
TEST_F(UNMIXED, APendingReplacementIsCompletedOrWaitedFor) {
  const auto COMMIT = [&](const std::string& TAG) {
    std::filesystem::create_directory(D.FILE(".orbsec-replace"));
    WRITEFILE(D.FILE(".orbsec-replace/a.txt"), TAG + " a");
    WRITEFILE(D.FILE(".orbsec-replace/b.txt"), TAG + " b");
    WRITEFILE(D.FILE(".orbsec-replace/@backup"), "");
  };
  const auto READ = [&] {
    std::string AB;
    READUNMIXED(FILES(), [&] { AB = READFILE(D.FILE("a.txt")) + ", " + READFILE(D.FILE("b.txt")); });
    return AB;
  };
  COMMIT("killed");
  EXPECT_EQ(READ(), "killed a, killed b");
  EXPECT_FALSE(REPLACEMENTPENDING(D.PATH()));

  COMMIT("held");
  int READY[2];
  ASSERT_EQ(pipe(READY), 0);
  std::fflush(nullptr);
  const pid_t CHILD = fork();
  if (CHILD == 0) {
    // Holds the lock without tidying, as a replacement between its commit
    // and its end does, then completes it.
    const int FD = open(D.PATH().c_str(), O_RDONLY | O_DIRECTORY);
    flock(FD, LOCK_EX);
    if (write(READY[1], "x", 1) != 1) _exit(2);
    usleep(300000);
    FINISHREPLACEMENT(D.PATH());
    _exit(0);
  }
  char X;
  ASSERT_EQ(read(READY[0], &X, 1), 1);
  EXPECT_EQ(READ(), "held a, held b");
  int WS;
  waitpid(CHILD, &WS, 0);
  EXPECT_EQ(WS, 0);
  close(READY[0]);
  close(READY[1]);
}

}  // namespace
