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

}  // namespace
