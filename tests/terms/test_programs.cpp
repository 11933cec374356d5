// orbterms and orbinit run as programs: options, errors, and the files they leave.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <regex>

#include <csignal>
#include <map>

#include "shared/core/unallcon.h"
#include "shared/run/undirlok.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unreplac.h"
#include "shared/files/unsecafi.h"
#include "shared/files/unserrec.h"
#include "shared/engine/untheleg.h"
#include "terms/set/ungenter.h"
#include "terms/start/unjstart.h"
#include "terms/second/unsecond.h"
#include "tests/support/untestfx.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> NAMES(const std::string& DIR) {
  std::vector<std::string> N;
  for (const auto& E : fs::directory_iterator(DIR)) N.push_back(E.path().filename().string());
  std::sort(N.begin(), N.end());
  return N;
}

TAXES AXESOF(TBUILTINSTART START) {
  TKELALL E;
  STARTJ2000(E, START);
  TAXES A;
  for (int N = 1; N <= 8; ++N) A[N] = E[N][1];
  return A;
}

TAXES J2000AXES() { return AXESOF(JPLTABLE1); }

TEST(OrbtermsProgram, HelpAndBadCommandLinesLeaveNothing) {
  TTEMPDIR D;
  const TRUNRESULT H = RUNIN(D.PATH(), ORBTERMS_PATH, {"--help"});
  EXPECT_EQ(H.STATUS, 0);
  EXPECT_EQ(H.OUT.rfind("Usage: orbterms", 0), 0u);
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
      {"--start", "simon", "out"},
      {"--start", "jpl-table1", "--state", "broken.txt", "out"},
      {"--relativity", "--no-relativity", "out"},
      {"--divisors", "out"},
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
  STARTJ2000(EA, JPLTABLE1);
  EA[5][1] = 5.25L;
  TVARALL EV;
  SINGUNELM(EA, EV);
  WRITEFILE(D.FILE("yearnons.txt"), FORMATSTATE(0, EV, "  01.01.2000  00h00m00s") + FORMATSTATE(100, EV, "  01.01.2000  00h00m00s"));
  const TRUNRESULT R = RUNIN(D.PATH(), ORBTERMS_PATH, {"--degree=4", "--jobs", "1", "--no-relativity", "--plain-divisors", "--state", "yearnons.txt", "set"});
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

// FNV-1a of the 56 files' names and bytes, pairs in the order (1, 2), (2, 1),
// (1, 3), ..., then of the MORE files in their order.
unsigned long long SETHASH(const std::string& DIR, const std::vector<std::string>& MORE = {}) {
  std::vector<std::string> NAMES;
  for (int I = 1; I <= 8; ++I)
    for (int J = I + 1; J <= 8; ++J) NAMES.insert(NAMES.end(), {SECTERMFILE(I, J), SECTERMFILE(J, I)});
  NAMES.insert(NAMES.end(), MORE.begin(), MORE.end());
  unsigned long long H = 1469598103934665603ULL;
  for (const std::string& NAME : NAMES)
    for (const std::string& PART : {NAME, READFILE(DIR + "/" + NAME)})
      for (const char C : PART) {
        H ^= static_cast<unsigned char>(C);
        H *= 1099511628211ULL;
      }
  return H;
}

TEST(OrbtermsProgram, FirstOrderAloneIsTheEarlierSetBitForBitAndTheDefaultAddsBlocks) {
  // The hash is that of the degree-4 set of JPL's Table 1 axes as the
  // generator wrote it before it had second-order terms or relativity.
  TTEMPDIR D;
  const std::vector<std::string> EARLIER = {"--degree", "4", "--start", "jpl-table1", "--no-relativity"};
  std::vector<std::string> FIRST = EARLIER, BOTH = EARLIER;
  FIRST.insert(FIRST.end(), {"--first-order", "first"});
  BOTH.push_back("both");
  ASSERT_EQ(RUNIN(D.PATH(), ORBTERMS_PATH, FIRST).STATUS, 0);
  ASSERT_EQ(RUNIN(D.PATH(), ORBTERMS_PATH, BOTH).STATUS, 0);
  EXPECT_EQ(SETHASH(D.FILE("first")), 0xf2589f91582fe1ffULL);
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) {
      if (I == J) continue;
      const std::string A = READFILE(D.FILE("first/" + SECTERMFILE(I, J))), B = READFILE(D.FILE("both/" + SECTERMFILE(I, J)));
      const bool KEPT = !SECONDHARMONICS(I, J).empty();
      // The neighbours from Jupiter out, the inner planets with Jupiter, Venus-Earth and Earth-Mars.
      const int P = std::min(I, J), Q = std::max(I, J);
      EXPECT_EQ(KEPT, (Q == P + 1 && (P >= 5 || P == 2 || P == 3)) || (Q == 5 && P < 5)) << I << J;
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

// The start record of the default data set against the table of true mean
// elements (Simon et al. 1994) as published, digit for digit: a and e as
// they stand, the angles (degrees) rebuilt from s, M, omega and Omega.
TEST(OrbinitProgram, TheDefaultStartIsTheTableOfSimonEtAl1994DigitForDigit) {
  const char* const TABLE[8][6] = {
      {"0.3870983098", "0.2056317526", "7.00498625", "252.25090552", "77.45611904", "48.33089304"},
      {"0.7233298200", "0.0067719164", "3.39466189", "181.97980085", "131.56370300", "76.67992019"},
      {"1.0000010178", "0.0167086342", "0.00000000", "100.46645683", "102.93734808", "174.87317577"},
      {"1.5236793419", "0.0934006477", "1.84972648", "355.43299958", "336.06023395", "49.55809321"},
      {"5.2026032092", "0.0484979255", "1.30326698", "34.35151874", "14.33120687", "100.46440702"},
      {"9.5549091915", "0.0555481426", "2.48887878", "50.07744430", "93.05723748", "113.66550252"},
      {"19.2184460618", "0.0463812221", "0.77319689", "314.05500511", "173.00529106", "74.00595701"},
      {"30.1103868694", "0.0094557470", "1.76995259", "304.34866548", "48.12027554", "131.78405702"},
  };
  TTEMPDIR D;
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "work"}).STATUS, 0);
  long double T;
  TKELALL E;
  READLASTELEMENTS(D.FILE("work/zearelem.txt"), T, E);
  EXPECT_EQ(T, 0.0L);
  const long double DEG = 180 / PI;
  const auto TURN = [](long double X) { return X < 0 ? X + 360 : X; };
  for (int N = 1; N <= 8; ++N) {
    const long double VARPI = TURN((E[N][5] + E[N][6]) * DEG);
    const long double GOT[6] = {E[N][1],
                                E[N][2],
                                std::asin(E[N][3]) * DEG,
                                TURN(std::fmod((E[N][4] + E[N][5] + E[N][6]) * DEG + 720, 360)),
                                VARPI >= 360 ? VARPI - 360 : VARPI,
                                TURN(E[N][6] * DEG)};
    for (int K = 0; K < 6; ++K) {
      const std::string WANT = TABLE[N - 1][K];
      const int DECIMALS = static_cast<int>(WANT.size() - WANT.find('.') - 1);
      EXPECT_EQ(FIXEDPOINT(GOT[K], 0, DECIMALS), WANT) << "planet " << N << ", column " << K + 1;
    }
  }
}

// The earlier default (JPL's Table 1 as mean elements, no relativity, the
// divisors k.n) and its osculating and relativistic variants, made again:
// the hashes of the term files and both element files as the earlier
// versions wrote them at degree 2.
TEST(OrbinitProgram, TheEarlierDataSetsAreMadeAgainByteForByte) {
  struct {
    std::vector<std::string> ARGS;
    unsigned long long HASH;
  } CASES[] = {{{"--no-relativity"}, 0x5451369b6506608fULL},
               {{"--no-relativity", "--osculating"}, 0x1719df0a97e9fcabULL},
               {{"--relativity"}, 0x6ae4e0f391657621ULL}};
  TTEMPDIR D;
  for (auto& C : CASES) {
    C.ARGS.insert(C.ARGS.end(),
                  {"--degree", "2", "--start", "jpl-table1", "--plain-divisors", "--force", "--no-backup", "work"});
    ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, C.ARGS).STATUS, 0);
    EXPECT_EQ(SETHASH(D.FILE("work"), {"zearelem.txt", "xearelem.txt"}), C.HASH) << C.ARGS[0];
  }
}

TEST(OrbinitProgram, MakesAWorkingDirectoryThatTheForwardRunContinues) {
  TTEMPDIR D;
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "work"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  TKELALL EA;
  STARTJ2000(EA, SIMON1994);
  TVARALL EV;
  SINGUNELM(EA, EV);
  EXPECT_EQ(NAMES(D.FILE("work")).size(), 63u) << "history, term files and series.txt";
  EXPECT_EQ(READFILE(D.FILE("work/zearelem.txt")), FORMATELEMENTS(0, EA));
  EXPECT_EQ(READFILE(D.FILE("work/xearelem.txt")), FORMATELEMENTS(0, EA));
  EXPECT_EQ(READFILE(D.FILE("work/yearcheb.txt")), "");
  EXPECT_EQ(READFILE(D.FILE("work/xearcheb.txt")), "");
  EXPECT_EQ(READFILE(D.FILE("work/xearnons.txt")), READFILE(D.FILE("work/yearnons.txt")));
  long double T;
  TVARALL BACK;
  READLASTSTATE(D.FILE("work/yearnons.txt"), T, BACK);
  EXPECT_EQ(T, 0.0L);
  for (int K = 1; K <= 48; ++K) EXPECT_LE(std::fabs(BACK[K] - EV[K]), 1e-16L * std::fabs(EV[K])) << K;
  // The default: relativity and the second-order terms with the slow angles'
  // rates of the start in their divisors.
  TGENOPTIONS G{2, 1, true};
  G.SLOWDIVISORS = true;
  G.RATES = SLOWANGLERATES(EA, true);
  const TTERMSET S = GENERATETERMS(AXESOF(SIMON1994), G);
  for (const auto& [NAME, TEXT] : S.FILES) EXPECT_EQ(READFILE(D.FILE("work/" + NAME)), TEXT) << NAME;
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "--first-order", "--no-relativity", "first"}).STATUS, 0);
  for (const auto& [NAME, TEXT] : GENERATETERMS(AXESOF(SIMON1994), FIRSTORDER(2, 1)).FILES)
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
  EXPECT_EQ(NAMES(D.FILE("work")).size(), 65u) << "a new set, notes.txt and the backup folder";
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

// Every file under DIR by its path from DIR, time stamps and the names of
// backup folders made uniform; hidden scratch folders left out.
std::map<std::string, std::string> CONTENTS(const std::string& DIR) {
  const std::regex STAMP("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}  [0-9]{2}h[0-9]{2}m[0-9]{2}s");
  const std::regex BACKUP("backup-[0-9]{8}-[0-9]{6}(-[0-9]+)?");
  std::map<std::string, std::string> M;
  for (auto I = fs::recursive_directory_iterator(DIR); I != fs::recursive_directory_iterator(); ++I) {
    const std::string NAME = I->path().filename().string();
    if (NAME.rfind(".orbsec-new-", 0) == 0) {
      I.disable_recursion_pending();
      continue;
    }
    if (I->is_regular_file())
      M[std::regex_replace(fs::relative(I->path(), DIR).string(), BACKUP, "backup")] =
          std::regex_replace(READFILE(I->path().string()), STAMP, "STAMP");
  }
  return M;
}

// A working directory whose history has grown beyond its start record.
void MAKEHISTORY(const TTEMPDIR& D, const std::string& DIR, const char* DEGREE) {
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", DEGREE, DIR}).STATUS, 0);
  TKELALL EA;
  STARTJ2000(EA, JPLTABLE1);
  WRITEFILE(D.FILE(DIR + "/zearelem.txt"), READFILE(D.FILE(DIR + "/zearelem.txt")) + FORMATELEMENTS(100, EA));
}

void WITHKILLAT(long K) { setenv("ORBSEC_TEST_KILL_AT", std::to_string(K).c_str(), 1); }

// orbinit --force killed at any point: once the directory is next used
// (every program first finishes a replacement left half done), it holds
// either the old files or the new ones with the old in the backup folder,
// exactly as after an uninterrupted run. The points are those of the
// test hook: 63 files written, the scratch complete, the commit, then for
// each file the old one moved away and the new one put in place, then all
// in place (192 in all).
TEST(OrbinitProgram, ReplacingADirectoryIsAllOrNothingAtEveryKill) {
  TTEMPDIR D;
  MAKEHISTORY(D, "old", "4");
  const auto OLD = CONTENTS(D.FILE("old"));
  fs::copy(D.FILE("old"), D.FILE("whole"), fs::copy_options::recursive);
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--force", "--degree", "2", "whole"}).STATUS, 0);
  const auto NEW = CONTENTS(D.FILE("whole"));
  ASSERT_EQ(NEW.count("backup/zearelem.txt"), 1u);
  EXPECT_EQ(NEW.at("backup/zearelem.txt"), OLD.at("zearelem.txt"));
  for (long K : {1L, 30L, 63L, 64L, 65L, 66L, 67L, 128L, 191L, 192L}) {
    SCOPED_TRACE("killed at point " + std::to_string(K));
    const std::string W = "w" + std::to_string(K);
    fs::copy(D.FILE("old"), D.FILE(W), fs::copy_options::recursive);
    const TRUNRESULT R =
        RUNINWITH(D.PATH(), ORBINIT_PATH, {"--force", "--degree", "2", W}, [K] { WITHKILLAT(K); });
    EXPECT_EQ(R.STATUS, 128 + SIGKILL) << R.ERR;
    FINISHREPLACEMENT(D.FILE(W));
    EXPECT_EQ(CONTENTS(D.FILE(W)), K <= 64 ? OLD : NEW);
    EXPECT_FALSE(fs::exists(D.FILE(W + "/.orbsec-replace")));
  }
  // A run is such a next use, and the scratch of a replacement that never
  // committed goes with the next one.
  fs::copy(D.FILE("old"), D.FILE("run"), fs::copy_options::recursive);
  ASSERT_EQ(RUNINWITH(D.PATH(), ORBINIT_PATH, {"--force", "--degree", "2", "run"}, [] { WITHKILLAT(124); }).STATUS,
            128 + SIGKILL);
  const TRUNRESULT F = RUNIN(D.FILE("run"), ORBFWD_PATH);
  ASSERT_EQ(F.STATUS, 0) << F.ERR;
  auto AFTER = CONTENTS(D.FILE("run"));
  EXPECT_EQ(AFTER.at("zearelem.txt").substr(0, NEW.at("zearelem.txt").size()), NEW.at("zearelem.txt"));
  AFTER.erase("zearelem.txt");
  auto WANT = NEW;
  WANT.erase("zearelem.txt");
  EXPECT_EQ(AFTER, WANT);
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--force", "--no-backup", "--degree", "2", "w1"}).STATUS, 0);
  for (const auto& E : fs::directory_iterator(D.FILE("w1")))
    EXPECT_NE(E.path().filename().string().rfind(".orbsec-new-", 0), 0u) << E.path();
}

TEST(OrbinitProgram, RefusesTermFilesOfItsOwnWithoutForceAndDeletesOnlyWhenAsked) {
  TTEMPDIR D;
  fs::create_directory(D.FILE("work"));
  WRITEFILE(D.FILE("work/roco0102.txt"), "custom terms");
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "work"});
  EXPECTONELINEFAILURE(R, "orbinit");
  EXPECT_NE(R.ERR.find("work/roco0102.txt"), std::string::npos) << R.ERR;
  EXPECT_EQ(NAMES(D.FILE("work")), std::vector<std::string>{"roco0102.txt"});
  EXPECTONELINEFAILURE(RUNIN(D.PATH(), ORBINIT_PATH, {"--no-backup", "--degree", "2", "work"}), "orbinit");
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--force", "--no-backup", "--degree", "2", "work"}).STATUS, 0);
  EXPECT_EQ(NAMES(D.FILE("work")).size(), 63u) << "no backup folder";
  EXPECT_NE(READFILE(D.FILE("work/roco0102.txt")), "custom terms");
}

// orbterms over a history: refused unless forced; forced, the history stays,
// the old series go into a backup folder and the new record says from where
// the new series hold. Killed, it too leaves the old set or the new.
TEST(OrbtermsProgram, ReplacesTheSeriesUnderAHistoryOnlyWhenForced) {
  TTEMPDIR D;
  MAKEHISTORY(D, "work", "2");
  const auto OLD = CONTENTS(D.FILE("work"));
  const TRUNRESULT R = RUNIN(D.PATH(), ORBTERMS_PATH, {"--degree", "4", "work"});
  EXPECTONELINEFAILURE(R, "orbterms");
  EXPECT_NE(R.ERR.find("work/zearelem.txt"), std::string::npos) << R.ERR;
  EXPECT_EQ(CONTENTS(D.FILE("work")), OLD);

  fs::copy(D.FILE("work"), D.FILE("killed"), fs::copy_options::recursive);
  EXPECT_EQ(RUNINWITH(D.PATH(), ORBTERMS_PATH, {"--force", "--degree", "4", "killed"}, [] { WITHKILLAT(90); })
                .STATUS,
            128 + SIGKILL);
  ASSERT_EQ(RUNIN(D.PATH(), ORBTERMS_PATH, {"--force", "--degree", "4", "work"}).STATUS, 0);
  const auto NEW = CONTENTS(D.FILE("work"));
  for (const char* H : {"zearelem.txt", "xearelem.txt", "yearnons.txt", "yearcheb.txt", "xearnons.txt", "xearcheb.txt"})
    EXPECT_EQ(NEW.at(H), OLD.at(H));
  EXPECT_EQ(NEW.at("backup/roco0305.txt"), OLD.at("roco0305.txt"));
  EXPECT_EQ(NEW.at("backup/series.txt"), OLD.at("series.txt"));
  EXPECT_EQ(NEW.count("backup/zearelem.txt"), 0u);
  const TSERIESRECORD S = READSERIESRECORD(D.FILE("work/series.txt"));
  EXPECT_EQ(S.PROGRAM, "orbterms");
  EXPECT_EQ(S.OPTIONS, (std::vector<std::pair<std::string, std::string>>{
                           {"degree", "4"},
                           {"relativity", "yes"},
                           {"second-order", "yes"},
                           {"divisors", "k.n + rates of the slow angles at the start"},
                           {"axes-of", "Simon et al. 1994 mean elements at J2000"}}));
  EXPECT_EQ(
      S.FROM,
      "zearelem.txt after year 100.00000, xearelem.txt after year 0.00000, yearnons.txt after year 0.000");
  for (int N = 1; N <= 8; ++N) EXPECT_EQ(S.AXES[N], AXESOF(SIMON1994)[N]) << N;
  FINISHREPLACEMENT(D.FILE("killed"));
  EXPECT_EQ(CONTENTS(D.FILE("killed")), NEW);
}

// The record is written and read through one struct; a field of a name it
// does not know is a generator option, so options can be added freely.
TEST(SeriesRecord, RoundTripAndTheRunsReportIt) {
  TTEMPDIR D;
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "work"}).STATUS, 0);
  TSERIESRECORD R = READSERIESRECORD(D.FILE("work/series.txt"));
  EXPECT_EQ(R.PROGRAM, "orbinit");
  EXPECT_EQ(R.FROM, "the start records");
  R.OPTIONS.emplace_back("order", "2");  // an option the generator may gain
  WRITEFILE(D.FILE("work/series.txt"), FORMATSERIESRECORD(R));
  const TSERIESRECORD BACK = READSERIESRECORD(D.FILE("work/series.txt"));
  EXPECT_EQ(FORMATSERIESRECORD(BACK), FORMATSERIESRECORD(R));
  EXPECT_EQ(BACK.OPTIONS, R.OPTIONS);
  const TRUNRESULT H = RUNIN(D.FILE("work"), ORBFWD_PATH, {"--help"});
  EXPECT_EQ(H.STATUS, 0);
  EXPECT_NE(H.OUT.find("Term files (series.txt): by orbinit on "), std::string::npos) << H.OUT;
  EXPECT_NE(H.OUT.find(", degree 2, relativity yes, second-order yes, divisors k.n + rates of the slow angles at the start, start Simon et al. 1994 mean elements at J2000 taken as mean elements, order 2, exact at the axes 0.38709831 "), std::string::npos)
      << H.OUT;
  WRITEFILE(D.FILE("work/series.txt"), "something else\r\n");
  EXPECT_NE(RUNIN(D.FILE("work"), ORBFWD_PATH, {"--help"})
                .OUT.find("Term files: the series record is unreadable ("),
            std::string::npos);
}

}  // namespace
