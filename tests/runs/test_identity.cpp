// The evaluation paths end to end: the default (faithful) evaluation writes
// every file and console line of the three runs byte for byte as the
// reference sums do, on any number of threads, also for circular and
// coplanar orbits; the restructured one stays within rounding of them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shared/files/unhisfil.h"
#include "shared/engine/untheleg.h"
#include "terms/set/ungenter.h"
#include "tests/support/untestfx.h"

namespace {

// A data set: the term files of degree DEG at the J2000 axes and the J2000
// state as the first record of all three histories.
void MAKEDATASET(const std::string& DIR, int DEG) {
  const TKELALL E = J2000ELEMENTS();
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  for (const auto& F : GENERATETERMS(AXES, {DEG, 2}).FILES) WRITEFILE(DIR + "/" + F.first, F.second);
  const std::string START = FORMATELEMENTS(0.0L, E);
  WRITEFILE(DIR + "/zearelem.txt", START);
  WRITEFILE(DIR + "/xearelem.txt", START);
  TVARALL V;
  SINGUNELM(E, V);
  WRITEFILE(DIR + "/yearnons.txt", FORMATSTATE(0.0L, V, "01.01.2000  12h00m00s"));
  WRITEFILE(DIR + "/yearcheb.txt", "");
}

// A copy of DIR's files in a fresh directory.
struct TCOPY {
  TTEMPDIR D;
  explicit TCOPY(const std::string& DIR) {
    for (const auto& F : SNAPSHOT(DIR)) WRITEFILE(D.FILE(F.first), F.second);
  }
};

// What a run leaves: every file, the wall-clock stamps of orbfit's state
// records masked, and what it printed.
std::map<std::string, std::string> OUTCOME(const TTEMPDIR& D, const TRUNRESULT& R) {
  std::map<std::string, std::string> S = SNAPSHOT(D.PATH());
  static const std::regex STAMP("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} +[0-9]{2}h[0-9]{2}m[0-9]{2}s");
  S["yearnons.txt"] = std::regex_replace(S["yearnons.txt"], STAMP, "(stamp)");
  S["(stdout)"] = R.OUT;
  S["(stderr)"] = R.ERR;
  S["(status)"] = std::to_string(R.STATUS);
  return S;
}

// RUNS runs of PROGRAM with ARGS on a copy of DIR.
std::map<std::string, std::string> RUN(const std::string& DIR, const char* PROGRAM,
                                       const std::vector<std::string>& ARGS, int RUNS) {
  TCOPY C(DIR);
  TRUNRESULT R{};
  std::string OUT;
  for (int K = 0; K < RUNS; ++K) {
    R = RUNIN(C.D.PATH(), PROGRAM, ARGS);
    OUT += R.OUT;
    if (R.STATUS != 0) break;
  }
  R.OUT = OUT;
  return OUTCOME(C.D, R);
}

class IDENTITY : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SET = new TTEMPDIR;
    MAKEDATASET(SET->PATH(), 4);
  }
  static void TearDownTestSuite() {
    delete SET;
    SET = nullptr;
  }
  static TTEMPDIR* SET;
};
TTEMPDIR* IDENTITY::SET = nullptr;

struct TPROGRAM {
  const char* PATH;
  int RUNS;  // orbfit twice: its mean longitude grows from run to run
};
const TPROGRAM PROGRAMS[] = {{ORBFWD_PATH, 1}, {ORBREV_PATH, 1}, {ORBFIT_PATH, 2}};

TEST_F(IDENTITY, TheDefaultWritesWhatTheReferenceWritesOnAnyNumberOfThreads) {
  for (const TPROGRAM& P : PROGRAMS) {
    const auto REFERENCE = RUN(SET->PATH(), P.PATH, {"--reference"}, P.RUNS);
    ASSERT_EQ(REFERENCE.at("(status)"), "0") << P.PATH << ": " << REFERENCE.at("(stderr)");
    const std::vector<std::vector<std::string>> ARGS = {
        {}, {"--threads", "1"}, {"--threads", "2"}, {"--threads", "3"}, {"--threads", "8"}};
    for (const auto& A : ARGS) {
      const auto OTHER = RUN(SET->PATH(), P.PATH, A, P.RUNS);
      for (const auto& F : REFERENCE)
        EXPECT_TRUE(OTHER.at(F.first) == F.second)
            << P.PATH << (A.empty() ? "" : " --threads " + A[1]) << ": " << F.first << " differs";
    }
  }
}

// A long step and a coarse spacing change nothing of that: the default
// evaluation writes the reference's bytes on any number of threads, the
// restructured one the same bytes on any number.
TEST_F(IDENTITY, LongStepsWriteTheSameBytesOnAnyNumberOfThreads) {
  for (const TPROGRAM& P : PROGRAMS) {
    const std::vector<std::string> PLAN = {"--step", "2000"};
    auto WITH = [&](std::vector<std::string> A) {
      A.insert(A.end(), PLAN.begin(), PLAN.end());
      return RUN(SET->PATH(), P.PATH, A, P.RUNS);
    };
    const auto REFERENCE = WITH({"--reference"});
    ASSERT_EQ(REFERENCE.at("(status)"), "0") << P.PATH << ": " << REFERENCE.at("(stderr)");
    for (const char* T : {"1", "3"}) EXPECT_TRUE(WITH({"--threads", T}) == REFERENCE) << P.PATH << " " << T;
    const auto FAST = WITH({"--fast", "--threads", "1"});
    EXPECT_TRUE(WITH({"--fast", "--threads", "3"}) == FAST) << P.PATH;
  }
}

// The words of a text, split at blanks and line ends.
std::vector<std::string> WORDS(const std::string& TEXT) {
  std::vector<std::string> W;
  std::istringstream S(TEXT);
  for (std::string X; S >> X;) W.push_back(X);
  return W;
}

// The largest difference of e and s between two element files of one
// layout, in units of the last printed digit of the value in A.
long double LASTDIGITS(const std::string& A, const std::string& B) {
  const std::vector<std::string> X = WORDS(A), Y = WORDS(B);
  EXPECT_EQ(X.size(), Y.size());
  long double WORST = 0.0L;
  // Per record: the time, then per planet a, e, s, N and M, omega, Omega;
  // e and s are written as d.dddddddddddddddde+XX.
  for (std::size_t R = 0; R + 57 <= X.size() && R + 57 <= Y.size(); R += 57)
    for (int N = 0; N < 8; ++N)
      for (int K : {2, 3}) {
        const std::string& U = X[R + 7 * N + K];
        const long double UNIT = std::pow(10.0L, std::stol(U.substr(U.find('e') + 1)) - 16);
        const long double D = std::fabs(std::strtold(U.c_str(), nullptr) -
                                        std::strtold(Y[R + 7 * N + K].c_str(), nullptr));
        WORST = std::fmax(WORST, std::round(D / UNIT));
      }
  return WORST;
}

TEST_F(IDENTITY, FastStaysWithinRoundingOfTheReference) {
  const auto REFERENCE = RUN(SET->PATH(), ORBFWD_PATH, {"--reference"}, 1);
  for (const char* T : {"1", "3"}) {
    const auto FAST = RUN(SET->PATH(), ORBFWD_PATH, {"--fast", "--threads", T}, 1);
    EXPECT_EQ(FAST.at("(status)"), "0");
    EXPECT_EQ(FAST.at("(stdout)"), REFERENCE.at("(stdout)"));
    // Measured over 10,100 years: two of the 1,616 printed values of e and s
    // differ, each by one unit in the last of its 17 digits.
    EXPECT_LE(LASTDIGITS(FAST.at("zearelem.txt"), REFERENCE.at("zearelem.txt")), 1.0L);
    EXPECT_NE(FAST.at("zearelem.txt"), REFERENCE.at("zearelem.txt")) << "another evaluation, another rounding";
  }
}

// A circular orbit, a coplanar one (the second evaluation with the node at
// 0 goes through the path in use) and an eccentricity whose square
// underflows: the default path writes what the reference writes, the
// restructured one stays within rounding.
TEST_F(IDENTITY, DegenerateOrbitsRunAlikeOnEveryPath) {
  TCOPY C(SET->PATH());
  long double T;
  TKELALL E;
  READLASTELEMENTS(C.D.FILE("zearelem.txt"), T, E);
  E[3][2] = 0.0L;
  E[4][3] = 0.0L;
  E[1][2] = 1e-4001L;
  WRITEFILE(C.D.FILE("zearelem.txt"), FORMATELEMENTS(T, E));
  const auto REFERENCE = RUN(C.D.PATH(), ORBFWD_PATH, {"--reference"}, 1);
  ASSERT_EQ(REFERENCE.at("(status)"), "0") << REFERENCE.at("(stderr)");
  for (const char* T : {"1", "3"})
    EXPECT_TRUE(RUN(C.D.PATH(), ORBFWD_PATH, {"--threads", T}, 1) == REFERENCE) << T << " threads";
  const auto FAST = RUN(C.D.PATH(), ORBFWD_PATH, {"--fast", "--threads", "3"}, 1);
  EXPECT_EQ(FAST.at("(stdout)"), REFERENCE.at("(stdout)"));
  EXPECT_LE(LASTDIGITS(FAST.at("zearelem.txt"), REFERENCE.at("zearelem.txt")), 1.0L);
}

// The largest difference of e and of s between two element files of one
// layout, and whether their record times agree.
struct TDIFFERENCE {
  long double E = 0.0L, S = 0.0L;
  bool SAMETIMES = true;
};
TDIFFERENCE ELEMENTDIFFERENCE(const std::string& A, const std::string& B) {
  const std::vector<std::string> X = WORDS(A), Y = WORDS(B);
  TDIFFERENCE D;
  D.SAMETIMES = X.size() == Y.size();
  for (std::size_t R = 0; R + 57 <= X.size() && R + 57 <= Y.size(); R += 57) {
    D.SAMETIMES = D.SAMETIMES && X[R] == Y[R];
    for (int N = 0; N < 8; ++N)
      for (int K : {2, 3}) {
        const long double V = std::fabs(std::strtold(X[R + 7 * N + K].c_str(), nullptr) -
                                        std::strtold(Y[R + 7 * N + K].c_str(), nullptr));
        (K == 2 ? D.E : D.S) = std::fmax(K == 2 ? D.E : D.S, V);
      }
  }
  return D;
}

// The longer steps against the 100-year step: the records keep their times
// and agree within bounds set near the differences measured. Forward over
// two runs, so that a run starts from a record of a long-step run: 1.7e-17
// in e and 1.0e-17 in s at a step of 1,000 years, 9.0e-14 and 9.4e-14 at
// 4,000 years (its error shows, so the bounds can fail); backward one run
// at 1,000 years, 1.8e-17 and 5e-18.
TEST_F(IDENTITY, LongStepsKeepToTheHundredYearStep) {
  struct {
    const char* PROGRAM;
    const char* FILE;
    int RUNS;
    const char* STEP;
    long double E, S;  // bounds
  } const CASES[] = {
      {ORBFWD_PATH, "zearelem.txt", 2, "1000", 5e-17L, 5e-17L},
      {ORBFWD_PATH, "zearelem.txt", 2, "4000", 2e-13L, 2e-13L},
      {ORBREV_PATH, "xearelem.txt", 1, "1000", 5e-17L, 5e-17L},
  };
  std::map<std::string, std::map<std::string, std::string>> SHORT;
  for (const auto& C : CASES) {
    if (!SHORT.count(C.FILE)) SHORT[C.FILE] = RUN(SET->PATH(), C.PROGRAM, {"--fast"}, C.RUNS);
    const auto LONG = RUN(SET->PATH(), C.PROGRAM, {"--fast", "--step", C.STEP}, C.RUNS);
    ASSERT_EQ(LONG.at("(status)"), "0") << LONG.at("(stderr)");
    EXPECT_EQ(LONG.at("(stdout)"), SHORT[C.FILE].at("(stdout)"));
    const TDIFFERENCE D = ELEMENTDIFFERENCE(SHORT[C.FILE].at(C.FILE), LONG.at(C.FILE));
    EXPECT_TRUE(D.SAMETIMES);
    EXPECT_LE(D.E, C.E) << C.FILE << " " << C.STEP;
    EXPECT_LE(D.S, C.S) << C.FILE << " " << C.STEP;
  }
}

// orbfit at a step of 1,000 years keeps its 100-year blocks, now sampled
// from the long steps' polynomials: the same block times, and the
// coefficients of e and s within 1.04e-16 of those at the 100-year step (the
// resolution of their 15 digits; bound 2e-16), of the mean longitude within
// 1e-13 radians, a few roundings of it at 5e5 radians (bound 2e-13); the
// state at the end of each run within 4.4e-18 in e and s (bound 1e-17).
TEST_F(IDENTITY, TheFitKeepsItsHundredYearBlocksAtALongStep) {
  const auto SHORT = RUN(SET->PATH(), ORBFIT_PATH, {"--fast"}, 2);
  const auto LONG = RUN(SET->PATH(), ORBFIT_PATH, {"--fast", "--step", "1000"}, 2);
  ASSERT_EQ(LONG.at("(status)"), "0") << LONG.at("(stderr)");
  EXPECT_EQ(LONG.at("(stdout)"), SHORT.at("(stdout)"));
  const std::vector<std::string> A = CRLFLINES(SHORT.at("yearcheb.txt")), B = CRLFLINES(LONG.at("yearcheb.txt"));
  ASSERT_EQ(A.size(), B.size());
  long double ES = 0.0L, LAMBDA = 0.0L;
  for (std::size_t K = 0; K < A.size(); ++K) {
    const std::vector<std::string> X = WORDS(A[K]), Y = WORDS(B[K]);
    ASSERT_EQ(X.size(), Y.size());
    if (X.size() != 5) {
      EXPECT_EQ(X, Y) << "the times of the blocks, line " << K + 1;
      continue;
    }
    const int VARIABLE = std::stoi(X[0]);
    for (int C = 2; C < 5; ++C) {
      const long double D = std::fabs(std::strtold(X[C].c_str(), nullptr) - std::strtold(Y[C].c_str(), nullptr));
      if (VARIABLE == 2) LAMBDA = std::fmax(LAMBDA, D);
      if (VARIABLE >= 3) ES = std::fmax(ES, D);
    }
  }
  EXPECT_LE(ES, 2e-16L);
  EXPECT_LE(LAMBDA, 2e-13L);
  const std::vector<std::string> X = WORDS(SHORT.at("yearnons.txt")), Y = WORDS(LONG.at("yearnons.txt"));
  ASSERT_EQ(X.size(), Y.size());
  long double STATE = 0.0L;
  // Per record the time and the stamp (3 words), then per planet a, lambda,
  // e cos, N and e sin, s cos, s sin, N.
  for (std::size_t R = 0; R + 67 <= X.size(); R += 67)
    for (int N = 0; N < 8; ++N)
      for (int K : {2, 4, 5, 6}) {
        const std::size_t W = R + 3 + 8 * N + K;
        STATE = std::fmax(STATE, std::fabs(std::strtold(X[W].c_str(), nullptr) - std::strtold(Y[W].c_str(), nullptr)));
      }
  EXPECT_LE(STATE, 1e-17L);
}

}  // namespace
