// The evaluation paths end to end: the default (faithful) evaluation writes
// every file and console line of the three runs byte for byte as the
// reference sums do, on any number of threads; the restructured one stays
// within rounding of them; a floating-point fault ends every path alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "shared/unhisfil.h"
#include "shared/untheleg.h"
#include "terms/ungenter.h"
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

// The elements of every record of an element file, as numbers.
std::vector<long double> NUMBERS(const std::string& TEXT) {
  std::vector<long double> X;
  const char* P = TEXT.c_str();
  char* END;
  for (long double V = std::strtold(P, &END); END != P; V = std::strtold(P, &END)) {
    X.push_back(V);
    P = END;
  }
  return X;
}

// The largest difference of e and s between two element files of one layout.
long double LARGESTES(const std::string& A, const std::string& B) {
  const std::vector<long double> X = NUMBERS(A), Y = NUMBERS(B);
  EXPECT_EQ(X.size(), Y.size());
  long double WORST = 0.0L;
  // Per record: the time, then per planet a, e, s, N and M, omega, Omega.
  for (std::size_t R = 0; R + 57 <= X.size() && R + 57 <= Y.size(); R += 57)
    for (int N = 0; N < 8; ++N)
      for (int K : {2, 3}) WORST = std::fmax(WORST, std::fabs(X[R + 7 * N + K] - Y[R + 7 * N + K]));
  return WORST;
}

TEST_F(IDENTITY, FastStaysWithinRoundingOfTheReference) {
  const auto REFERENCE = RUN(SET->PATH(), ORBFWD_PATH, {"--reference"}, 1);
  for (const char* T : {"1", "3"}) {
    const auto FAST = RUN(SET->PATH(), ORBFWD_PATH, {"--fast", "--threads", T}, 1);
    EXPECT_EQ(FAST.at("(status)"), "0");
    EXPECT_EQ(FAST.at("(stdout)"), REFERENCE.at("(stdout)"));
    // Measured 1.0e-19 over 10,100 years, the last printed digit of the smallest values.
    EXPECT_LT(LARGESTES(FAST.at("zearelem.txt"), REFERENCE.at("zearelem.txt")), 5e-19L);
    EXPECT_NE(FAST.at("zearelem.txt"), REFERENCE.at("zearelem.txt")) << "another evaluation, another rounding";
  }
}

// An amplitude that overflows once multiplied by a power of Jupiter's axis: every path
// ends with the same line and status, also when the fault is on a worker,
// and appends nothing.
TEST_F(IDENTITY, AFaultEndsEveryPathWithTheSameMessage) {
  TCOPY C(SET->PATH());
  std::string TERMS = READFILE(C.D.FILE("roco0506.txt"));
  const std::size_t AT = TERMS.find("\n 5  6 ") + 1;  // the first term line
  ASSERT_NE(AT, 0u);
  TERMS.replace(AT, TERMS.find('\n', AT) + 1 - AT, TERMLINE(5, 6, 1e4931L, {0, 0, 0, 0, 12, 0}, {0, 0, 0, 0, 0, 0}));
  WRITEFILE(C.D.FILE("roco0506.txt"), TERMS);
  const std::string START = READFILE(C.D.FILE("zearelem.txt"));
  const std::vector<std::vector<std::string>> ARGS = {
      {"--reference"}, {}, {"--threads", "3"}, {"--threads", "8"}, {"--fast"}, {"--fast", "--threads", "1"}};
  for (const auto& A : ARGS) {
    const TRUNRESULT R = RUNIN(C.D.PATH(), ORBFWD_PATH, A);
    EXPECT_EQ(R.STATUS, 3) << (A.empty() ? "default" : A[0]);
    EXPECT_EQ(R.ERR, "orbfwd: floating-point fault: overflow\n");
    EXPECT_EQ(READFILE(C.D.FILE("zearelem.txt")), START);
  }
}

}  // namespace
