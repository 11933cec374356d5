// A replacement of a working directory (orbinit --force, orbterms) killed at
// every point of the test hook, then read: every reader sees the old set or
// the new one, never both, and leaves the directory as an uninterrupted
// replacement or none would have.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/run/undirlok.h"
#include "shared/files/unreplac.h"
#include "shared/files/unworkdi.h"
#include "tests/support/untestfx.h"

namespace fs = std::filesystem;

namespace {

// Every file under DIR by its path from DIR.
std::map<std::string, std::string> TREE(const std::string& DIR) {
  std::map<std::string, std::string> M;
  for (const auto& E : fs::recursive_directory_iterator(DIR))
    M[fs::relative(E.path(), DIR).string()] = E.is_regular_file() ? READFILE(E.path().string()) : "(folder)";
  return M;
}

// A reader and what it gives: status, output and error as one text.
struct TREADER {
  const char* NAME;
  const char* PROGRAM;
  std::vector<std::string> ARGS;
};

std::string READING(const std::string& DIR, const TREADER& R) {
  const TRUNRESULT X = RUNIN(DIR, R.PROGRAM, R.ARGS);
  return std::to_string(X.STATUS) + "\n" + X.OUT + X.ERR;
}

// Replaces the files of DIR as orbinit --force does, in a child killed at
// the K-th point of the test hook. Returns true when the child got past
// every point.
bool REPLACEKILLEDAT(const std::string& DIR, const TFILESET& FILES, long K) {
  std::fflush(nullptr);
  const pid_t CHILD = fork();
  if (CHILD == 0) {
    setenv("ORBSEC_TEST_KILL_AT", std::to_string(K).c_str(), 1);
    try {
      const TDIRLOCK LOCK(DIR);
      REPLACEFILES(DIR, FILES, "backup-test");
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int WS = 0;
  waitpid(CHILD, &WS, 0);
  EXPECT_TRUE(WS == 0 || (WIFSIGNALED(WS) && WTERMSIG(WS) == SIGKILL)) << "status " << WS;
  return WS == 0;
}

TEST(Replacement, EveryReaderAfterAKillAtEveryPointSeesTheOldSetOrTheNew) {
  TTEMPDIR D(true);
  // The old set: a degree-2 directory with one run in each history; the new
  // one: a fresh directory of the same degree, with the start records only.
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "old"}).STATUS, 0);
  for (const char* RUN : {ORBFWD_PATH, ORBREV_PATH, ORBFIT_PATH})
    ASSERT_EQ(RUNIN(D.FILE("old"), RUN, {"--threads", "1"}).STATUS, 0);
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "new"}).STATUS, 0);
  TFILESET FILES;
  for (const std::string& NAME : WORKINGFILES()) FILES.emplace_back(NAME, READFILE(D.FILE("new/" + NAME)));

  const TREADER READERS[] = {
      {"orbtable", ORBTABLE_PATH, {"--summary", "--planets", "3"}},
      {"orbcheb", ORBCHEB_PATH, {"3", "3", "50"}},
      {"orbrun", ORBRUN_PATH, {"backward", "--to", "0"}},
      {"orbfreq", ORBFREQ_PATH, {"--terms", "1"}},
  };
  const auto OLD = TREE(D.FILE("old"));
  fs::copy(D.FILE("old"), D.FILE("whole"), fs::copy_options::recursive);
  EXPECT_TRUE(REPLACEKILLEDAT(D.FILE("whole"), FILES, 0));
  const auto NEW = TREE(D.FILE("whole"));
  std::vector<std::string> OLDREAD, NEWREAD;
  for (const TREADER& R : READERS) {
    OLDREAD.push_back(READING(D.FILE("old"), R));
    NEWREAD.push_back(READING(D.FILE("whole"), R));
    EXPECT_NE(OLDREAD.back(), NEWREAD.back()) << R.NAME << " tells the two sets apart";
  }
  // Points 1 to 64 write the scratch folder, 65 is the commit; after it the
  // old files move away and the new ones into place, one point each.
  long K = 1;
  for (;; ++K) {
    SCOPED_TRACE("killed at point " + std::to_string(K));
    const std::string W = D.FILE("w");
    // Links to the old files: the replacement only renames them.
    fs::copy(D.FILE("old"), W, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    const bool PASSED = REPLACEKILLEDAT(W, FILES, K);
    const std::size_t R = K % std::size(READERS);
    EXPECT_EQ(READING(W, READERS[R]), K < 65 ? OLDREAD[R] : NEWREAD[R]) << READERS[R].NAME;
    EXPECT_TRUE(TREE(W) == (K < 65 ? OLD : NEW)) << READERS[R].NAME << " left the directory mixed";
    fs::remove_all(W);
    if (PASSED || ::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(K, 193) << "the points of the test hook: 63 files, the scratch, the commit, two moves per file, the end";
}

}  // namespace
