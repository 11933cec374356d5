// orbterms and orbinit run as programs: options, errors, and the files they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "shared/unhisfil.h"
#include "shared/untheleg.h"
#include "terms/ungenter.h"
#include "terms/unjstart.h"
#include "tests/support/untestfx.h"

namespace fs = std::filesystem;

namespace {

// One line on stderr naming the program.
void EXPECTONELINEFAILURE(const TRUNRESULT& R, const std::string& PROGRAM) {
  EXPECT_NE(R.STATUS, 0);
  EXPECT_EQ(R.ERR.rfind(PROGRAM + ": ", 0), 0u) << R.ERR;
  EXPECT_EQ(R.ERR.find('\n'), R.ERR.size() - 1) << R.ERR;
}

std::vector<std::string> NAMES(const std::string& DIR) {
  std::vector<std::string> N;
  for (const auto& E : fs::directory_iterator(DIR)) N.push_back(E.path().filename().string());
  std::sort(N.begin(), N.end());
  return N;
}

TAXES J2000AXES() {
  TKELALL E;
  STARTJ2000(E);
  TAXES A;
  for (int N = 1; N <= 8; ++N) A[N] = E[N][1];
  return A;
}

TEST(OrbtermsProgram, HelpAndBadCommandLinesLeaveNothing) {
  TTEMPDIR D;
  const TRUNRESULT H = RUNIN(D.PATH(), ORBTERMS_PATH, {"--help"});
  EXPECT_EQ(H.STATUS, 0);
  EXPECT_EQ(H.OUT.rfind("usage: orbterms", 0), 0u);
  WRITEFILE(D.FILE("broken.txt"), "  0.0\r\n  1.0 0.1\r\n");
  const std::vector<std::vector<std::string>> BAD = {
      {},
      {"out", "more"},
      {"--degree", "3", "out"},
      {"--degree", "12", "out"},
      {"--degree", "8x", "out"},
      {"--degree"},
      {"--jobs", "0", "out"},
      {"--verbose", "out"},
      {"--elements", "missing.txt", "out"},
      {"--elements", "broken.txt", "out"},
      {"--state", "broken.txt", "out"},
      {"--elements", "broken.txt", "--state", "broken.txt", "out"},
  };
  for (const auto& ARGS : BAD) {
    SCOPED_TRACE(ARGS.empty() ? "(none)" : ARGS[0] + " " + ARGS.back());
    EXPECTONELINEFAILURE(RUNIN(D.PATH(), ORBTERMS_PATH, ARGS), "orbterms");
    EXPECT_FALSE(fs::exists(D.FILE("out")));
  }
  EXPECT_EQ(NAMES(D.PATH()), std::vector<std::string>{"broken.txt"}) << "no scratch left behind";
}

TEST(OrbtermsProgram, WritesTheSetOfTheStartStateAxesAndKeepsAnOldSetOnFailure) {
  // Axes from a state file's last record; the files equal the library's, byte for byte,
  // whatever the number of threads.
  TTEMPDIR D;
  TKELALL EA;
  STARTJ2000(EA);
  EA[5][1] = 5.25L;
  TVARALL EV;
  SINGUNELM(EA, EV);
  WRITEFILE(D.FILE("yearnons.txt"), FORMATSTATE(0, EV, "  01.01.2000  00h00m00s") + FORMATSTATE(100, EV, "  01.01.2000  00h00m00s"));
  const TRUNRESULT R = RUNIN(D.PATH(), ORBTERMS_PATH, {"--degree=4", "--jobs", "1", "--state", "yearnons.txt", "set"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  TAXES A = J2000AXES();
  A[5] = 5.25L;
  const TTERMSET S = GENERATETERMS(A, {4, 2});
  ASSERT_EQ(NAMES(D.FILE("set")).size(), 57u) << "the term files and series.txt";
  for (const auto& [NAME, TEXT] : S.FILES) EXPECT_EQ(READFILE(D.FILE("set/" + NAME)), TEXT) << NAME;

  // A failing run into the same directory changes none of its files.
  WRITEFILE(D.FILE("yearnons.txt"), "garbage\r\n");
  EXPECTONELINEFAILURE(RUNIN(D.PATH(), ORBTERMS_PATH, {"--state", "yearnons.txt", "set"}), "orbterms");
  for (const auto& [NAME, TEXT] : S.FILES) EXPECT_EQ(READFILE(D.FILE("set/" + NAME)), TEXT) << NAME;
  EXPECT_EQ(NAMES(D.FILE("set")).size(), 57u);
}

TEST(OrbinitProgram, MakesAWorkingDirectoryThatTheForwardRunContinues) {
  TTEMPDIR D;
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "work"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  TKELALL EA;
  STARTJ2000(EA);
  TVARALL EV;
  SINGUNELM(EA, EV);
  EXPECT_EQ(NAMES(D.FILE("work")).size(), 61u) << "history, term files and series.txt";
  EXPECT_EQ(READFILE(D.FILE("work/zearelem.txt")), FORMATELEMENTS(0, EA));
  EXPECT_EQ(READFILE(D.FILE("work/xearelem.txt")), FORMATELEMENTS(0, EA));
  EXPECT_EQ(READFILE(D.FILE("work/yearcheb.txt")), "");
  long double T;
  TVARALL BACK;
  READLASTSTATE(D.FILE("work/yearnons.txt"), T, BACK);
  EXPECT_EQ(T, 0.0L);
  for (int K = 1; K <= 48; ++K) EXPECT_NEAR(static_cast<double>(BACK[K]), static_cast<double>(EV[K]), 1e-16) << K;
  const TTERMSET S = GENERATETERMS(J2000AXES(), {2, 1});
  for (const auto& [NAME, TEXT] : S.FILES) EXPECT_EQ(READFILE(D.FILE("work/" + NAME)), TEXT) << NAME;

  // The runs take the directory as it is.
  const TRUNRESULT F = RUNIN(D.FILE("work"), ORBFWD_PATH, {});
  ASSERT_EQ(F.STATUS, 0) << F.ERR;
  long double TEND;
  TKELALL LAST;
  READLASTELEMENTS(D.FILE("work/zearelem.txt"), TEND, LAST);
  EXPECT_EQ(TEND, 10100.0L);
}

TEST(OrbinitProgram, RefusesAnExistingHistoryUnlessForced) {
  TTEMPDIR D;
  fs::create_directory(D.FILE("work"));
  WRITEFILE(D.FILE("work/zearelem.txt"), "history");
  WRITEFILE(D.FILE("work/notes.txt"), "mine");
  EXPECTONELINEFAILURE(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "work"}), "orbinit");
  EXPECT_EQ(NAMES(D.FILE("work")), (std::vector<std::string>{"notes.txt", "zearelem.txt"}));
  EXPECT_EQ(READFILE(D.FILE("work/zearelem.txt")), "history");
  EXPECTONELINEFAILURE(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "5", "other"}), "orbinit");
  EXPECT_FALSE(fs::exists(D.FILE("other")));

  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--force", "--degree", "2", "work"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(NAMES(D.FILE("work")).size(), 63u) << "a new set, notes.txt and the backup folder";
  EXPECT_EQ(READFILE(D.FILE("work/notes.txt")), "mine");
  EXPECT_NE(READFILE(D.FILE("work/zearelem.txt")), "history");
  // The old file is kept in the dated backup folder that the program names.
  std::vector<std::string> BACKUPS;
  for (const std::string& N : NAMES(D.FILE("work")))
    if (N.rfind("backup-", 0) == 0) BACKUPS.push_back(N);
  ASSERT_EQ(BACKUPS.size(), 1u);
  EXPECT_TRUE(std::regex_match(BACKUPS[0], std::regex("backup-[0-9]{8}-[0-9]{6}"))) << BACKUPS[0];
  EXPECT_NE(R.OUT.find("work/" + BACKUPS[0]), std::string::npos) << R.OUT;
  EXPECT_EQ(NAMES(D.FILE("work/" + BACKUPS[0])), std::vector<std::string>{"zearelem.txt"});
  EXPECT_EQ(READFILE(D.FILE("work/" + BACKUPS[0] + "/zearelem.txt")), "history");
}

}  // namespace
