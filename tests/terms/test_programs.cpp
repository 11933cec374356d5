// orbterms and orbinit run as programs: options, errors, and the files they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "shared/unhisfil.h"
#include "shared/unsecafi.h"
#include "shared/untheleg.h"
#include "terms/ungenter.h"
#include "terms/unjstart.h"
#include "terms/unsecond.h"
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
  ASSERT_EQ(NAMES(D.FILE("set")).size(), 56u);
  for (const auto& [NAME, TEXT] : S.FILES) EXPECT_EQ(READFILE(D.FILE("set/" + NAME)), TEXT) << NAME;

  // A failing run into the same directory changes none of its files.
  WRITEFILE(D.FILE("yearnons.txt"), "garbage\r\n");
  EXPECTONELINEFAILURE(RUNIN(D.PATH(), ORBTERMS_PATH, {"--state", "yearnons.txt", "set"}), "orbterms");
  for (const auto& [NAME, TEXT] : S.FILES) EXPECT_EQ(READFILE(D.FILE("set/" + NAME)), TEXT) << NAME;
  EXPECT_EQ(NAMES(D.FILE("set")).size(), 56u);
}

// FNV-1a of the 56 files' names and bytes, pairs in the order (1, 2), (2, 1), (1, 3), ...
unsigned long long SETHASH(const std::string& DIR) {
  unsigned long long H = 1469598103934665603ULL;
  for (int I = 1; I <= 8; ++I)
    for (int J = I + 1; J <= 8; ++J)
      for (const std::string& NAME : {SECTERMFILE(I, J), SECTERMFILE(J, I)})
        for (const std::string& PART : {NAME, READFILE(DIR + "/" + NAME)})
          for (const char C : PART) {
            H ^= static_cast<unsigned char>(C);
            H *= 1099511628211ULL;
          }
  return H;
}

TEST(OrbtermsProgram, FirstOrderAloneIsTheEarlierSetBitForBitAndTheDefaultAddsBlocks) {
  // The hash is that of the degree-4 set of the J2000 axes as the generator
  // wrote it before it had second-order terms.
  TTEMPDIR D;
  ASSERT_EQ(RUNIN(D.PATH(), ORBTERMS_PATH, {"--degree", "4", "--first-order", "first"}).STATUS, 0);
  ASSERT_EQ(RUNIN(D.PATH(), ORBTERMS_PATH, {"--degree", "4", "both"}).STATUS, 0);
  EXPECT_EQ(SETHASH(D.FILE("first")), 0xf2589f91582fe1ffULL);
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) {
      if (I == J) continue;
      const std::string A = READFILE(D.FILE("first/" + SECTERMFILE(I, J))), B = READFILE(D.FILE("both/" + SECTERMFILE(I, J)));
      const bool KEPT = !SECONDHARMONICS(I, J).empty();
      EXPECT_EQ(KEPT, (I + J == 11 || I + J == 13 || I + J == 15) && std::abs(I - J) == 1) << I << J;
      EXPECT_EQ(A == B, !KEPT) << I << J;
      EXPECT_EQ(B.find("second-order terms of degree 4 in e and s") != std::string::npos, KEPT) << I << J;
      // The first-order blocks stand unchanged before the second-order ones
      // (the first line says what the file holds).
      if (!KEPT) continue;
      const std::vector<std::string> LA = CRLFLINES(A), LB = CRLFLINES(B);
      ASSERT_GT(LB.size(), LA.size());
      EXPECT_EQ(LB[0].rfind(LA[0], 0), 0u) << I << J;
      for (std::size_t K = 1; K + 1 < LA.size(); ++K) EXPECT_EQ(LB[K], LA[K]) << I << J << " line " << K + 1;
      EXPECT_EQ(LB[LA.size() - 1], "second-order terms of degree 0 in e and s") << I << J;
      EXPECT_EQ(LB.back(), LA.back());
    }
}

TEST(OrbinitProgram, MakesAWorkingDirectoryThatTheForwardRunContinues) {
  TTEMPDIR D;
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "work"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  TKELALL EA;
  STARTJ2000(EA);
  TVARALL EV;
  SINGUNELM(EA, EV);
  EXPECT_EQ(NAMES(D.FILE("work")).size(), 60u);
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
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "--first-order", "first"}).STATUS, 0);
  for (const auto& [NAME, TEXT] : GENERATETERMS(J2000AXES(), {2, 1, false}).FILES)
    EXPECT_EQ(READFILE(D.FILE("first/" + NAME)), TEXT) << NAME;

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
  EXPECT_EQ(NAMES(D.FILE("work")).size(), 61u);
  EXPECT_EQ(READFILE(D.FILE("work/notes.txt")), "mine");
  EXPECT_NE(READFILE(D.FILE("work/zearelem.txt")), "history");
}

}  // namespace
