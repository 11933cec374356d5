// orbens end to end: members that are the runs of orbrun, a resume after
// kills that gives the bytes of an uninterrupted ensemble, the refusals of
// bad input with nothing written, and a member that fails while the
// ensemble goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sys/stat.h>

#include "shared/core/unallcon.h"
#include "shared/files/unhisfil.h"
#include "tests/support/untestfx.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> FAST = {"--fast", "--step", "1000", "--every", "1000"};

std::vector<std::string> WITH(std::vector<std::string> A, const std::vector<std::string>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// Every file under DIR by its path from DIR, with the wall-clock stamps of
// the state records and the ensemble record replaced by one text.
std::map<std::string, std::string> TREE(const std::string& DIR) {
  const std::regex STAMP("[0-3][0-9]\\.[01][0-9]\\.[0-9]{4}  [0-2][0-9]h[0-5][0-9]m[0-6][0-9]s");
  std::map<std::string, std::string> FILES;
  for (const auto& E : fs::recursive_directory_iterator(DIR))
    if (E.is_regular_file())
      FILES[fs::relative(E.path(), DIR).string()] = std::regex_replace(READFILE(E.path().string()), STAMP, "STAMP");
  return FILES;
}

// A data set of degree 2 made by orbinit in DIR/NAME.
std::string DATASET(const TTEMPDIR& D, const std::string& NAME, const std::string& DEGREE = "2") {
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", DEGREE, NAME});
  EXPECT_EQ(R.STATUS, 0) << R.ERR;
  return D.FILE(NAME);
}

bool SAMEINODE(const std::string& A, const std::string& B) {
  struct stat X, Y;
  return stat(A.c_str(), &X) == 0 && stat(B.c_str(), &Y) == 0 && X.st_ino == Y.st_ino && X.st_dev == Y.st_dev;
}

// Each member is the run of orbrun from its start: member 0 gives the bytes
// of orbrun in the data set itself; every member's folder shares the term
// files of the ensemble's copy of the data set, and the other programs read
// it and go on with it.
TEST(ORBENS, MEMBERSARERUNSOFORBRUN) {
  TTEMPDIR D;
  const std::string DS = DATASET(D, "ds");
  fs::copy(DS, D.FILE("alone"));
  const TRUNRESULT E = RUNIN(D.PATH(), ORBENS_PATH,
                             WITH({"E", "--from", "ds", "--members", "3", "--perturb", "random:1e-8", "--to", "30000",
                                   "--lyapunov", "1", "--threads", "3"},
                                  FAST));
  ASSERT_EQ(E.STATUS, 0) << E.ERR;
  const TRUNRESULT R = RUNIN(D.FILE("alone"), ORBRUN_PATH, WITH({"forward", "--to", "30000"}, FAST));
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(READFILE(D.FILE("E/member0000/zearelem.txt")), READFILE(D.FILE("alone/zearelem.txt")));
  EXPECT_NE(READFILE(D.FILE("E/member0002/zearelem.txt")).substr(0, 1400),
            READFILE(D.FILE("alone/zearelem.txt")).substr(0, 1400));
  for (const char* F : {"roco0102.txt", "roco0807.txt", "series.txt"})
    EXPECT_TRUE(SAMEINODE(D.FILE("E/dataset/") + F, D.FILE("E/member0002/") + F)) << F;
  const std::string M2 = D.FILE("E/member0002");
  EXPECT_EQ(RUNIN(M2, ORBTABLE_PATH, {"--summary"}).STATUS, 0);
  const TRUNRESULT ON = RUNIN(M2, ORBRUN_PATH, WITH({"forward", "--to", "40000"}, FAST));
  EXPECT_EQ(ON.STATUS, 0) << ON.ERR;
  for (const char* F : {"extremes.csv", "members.csv", "lyapunov.csv", "mercury.csv"})
    EXPECT_TRUE(EXISTS(D.FILE("E/") + F)) << F;
  EXPECT_EQ(CRLFLINES(READFILE(D.FILE("E/extremes.csv"))).size(), 1u + 3 * 8);
}

// Processes killed again and again, at every kind of point of their work
// (a record, an account line, a status or a table of the report written),
// a little later each time, and started again until one ends: the
// ensemble's bytes are those of one uninterrupted process on one thread.
TEST(ORBENS, RESUMESAFTERKILLS) {
  TTEMPDIR D;
  DATASET(D, "ds");
  const std::vector<std::string> ARGS =
      WITH({"--from", "ds", "--members", "3", "--perturb", "e:venus:1e-6", "--to", "30000", "--lyapunov", "2"}, FAST);
  ASSERT_EQ(RUNIN(D.PATH(), ORBENS_PATH, WITH({"ONCE", "--threads", "1"}, ARGS)).STATUS, 0);
  for (const char* KILLAT : {"5", "13", "29"}) {
    SCOPED_TRACE(KILLAT);
    const std::string DIR = std::string("K") + KILLAT;
    int STATUS = -1, RUNS = 0;
    for (; STATUS != 0 && RUNS < 60; ++RUNS)
      STATUS = RUNINWITH(D.PATH(), ORBENS_PATH, WITH({DIR, "--threads", "2"}, ARGS), [&] {
                 setenv("ORBSEC_TEST_KILL_AT", std::to_string(std::stoi(KILLAT) + RUNS).c_str(), 1);
               }).STATUS;
    EXPECT_EQ(STATUS, 0);
    EXPECT_GT(RUNS, 2);
    EXPECT_EQ(TREE(D.FILE(DIR)), TREE(D.FILE("ONCE")));
  }
}

// Each refusal is one line on stderr, and a new ensemble is not made; the
// refusals of an existing one leave it as it was.
TEST(ORBENS, REFUSESBADINPUT) {
  TTEMPDIR D;
  DATASET(D, "ds");
  DATASET(D, "other", "4");
  fs::create_directory(D.FILE("empty"));
  const std::vector<std::string> TO = {"--to", "10000"};
  struct TCASE {
    std::vector<std::string> ARGS;
    const char* SAYS;
  };
  const TCASE NEW[] = {
      {{"--from", "ds", "--members", "0", "--perturb", "e:mercury:1e-9"}, "an integer from 1 to 1000000 after --members"},
      {{"--from", "ds", "--members", "4", "--perturb", "q:mercury:1e-9"}, "(no element \"q\")"},
      {{"--from", "ds", "--members", "4", "--perturb", "e:pluto:1e-9"}, "(no planet \"pluto\")"},
      {{"--from", "ds", "--members", "4", "--perturb", "gauss:1e-9"}, "not of either form"},
      {{"--from", "ds", "--members", "4", "--perturb", "e:mercury:5"}, "a closed orbit for member 1's Mercury"},
      {{"--from", "ds", "--members", "8", "--perturb", "a:mars:1"}, "orbits that do not cross, got member 4's Mercury"},
      {{"--from", "nothere", "--members", "4", "--perturb", "e:mercury:1e-9"}, "nothere: expected a data set"},
      {{"--from", "empty", "--members", "4", "--perturb", "e:mercury:1e-9"}, "empty/roco0102.txt: cannot be opened"},
      {{"--members", "4", "--perturb", "e:mercury:1e-9"}, "--from for a new ensemble"},
      {{"--from", "ds", "--members", "4", "--perturb", "e:mercury:1e-9", "--step", "20000"}, "a step of at most a segment"},
      {{"--from", "ds", "--members", "4", "--perturb", "e:mercury:1e-9", "--lyapunov", "5"}, "at most the 4 members"},
  };
  for (const TCASE& C : NEW) {
    const TRUNRESULT R = RUNIN(D.PATH(), ORBENS_PATH, WITH(WITH({"E"}, C.ARGS), TO));
    EXPECTONELINEFAILURE(R, "orbens");
    EXPECT_NE(R.ERR.find(C.SAYS), std::string::npos) << R.ERR;
    EXPECT_FALSE(EXISTS(D.FILE("E")));
  }
  ASSERT_EQ(RUNIN(D.PATH(), ORBENS_PATH, {"E", "--from", "ds", "--members", "2", "--perturb", "e:mercury:1e-9"}).STATUS, 0);
  const std::map<std::string, std::string> BEFORE = TREE(D.FILE("E"));
  const TCASE OLD[] = {
      {{"--from", "other"}, "other: expected the data set of the ensemble"},
      {{"--members", "3"}, "expected the members of the ensemble, 2, got 3"},
      {{"--fast"}, "expected the evaluation of the ensemble, faithful, got fast"},
      {{"--to", "-100"}, "a target after the start, year 0.00000, for a forward ensemble"},
  };
  for (const TCASE& C : OLD) {
    const TRUNRESULT R = RUNIN(D.PATH(), ORBENS_PATH, WITH({"E"}, C.ARGS));
    EXPECTONELINEFAILURE(R, "orbens");
    EXPECT_NE(R.ERR.find(C.SAYS), std::string::npos) << R.ERR;
    EXPECT_EQ(TREE(D.FILE("E")), BEFORE);
  }
  // A member's term file replaced by another: its data set is not the ensemble's.
  fs::remove(D.FILE("E/member0001/roco0305.txt"));
  fs::copy_file(D.FILE("other/roco0305.txt"), D.FILE("E/member0001/roco0305.txt"));
  const TRUNRESULT R = RUNIN(D.PATH(), ORBENS_PATH, {"E", "--to", "10000"});
  EXPECTONELINEFAILURE(R, "orbens");
  EXPECT_NE(R.ERR.find("member0001/roco0305.txt: expected the file of the ensemble's data set"), std::string::npos)
      << R.ERR;
}

// A data set whose Mercury is driven out of its orbit: a row of e cos varpi
// of its own pushes e up by about 0.02 per thousand years. The members that
// reach an e of 1 end as failed after their last record, with their
// extremes up to then, and the others go on to the end of the last segment
// (55000 years); a later run leaves the failed ones as they are.
TEST(ORBENS, AFAILEDMEMBERENDSANDTHEOTHERSGOON) {
  TTEMPDIR D;
  const std::string DS = DATASET(D, "ds");
  std::string T = READFILE(DS + "/roco0102.txt");
  const std::size_t AT = T.find("\r\n2\r\n") + 2;
  T.replace(AT, 1, "3");
  T.insert(T.find("\r\n", AT) + 2, TERMLINE(1, 2, 1.0L, {1, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0}));
  WRITEFILE(DS + "/roco0102.txt", T);
  const std::vector<std::string> ARGS =
      WITH({"E", "--from", "ds", "--members", "4", "--perturb", "e:mercury:1", "--to", "50000"}, FAST);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBENS_PATH, ARGS);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_NE(R.OUT.find("4 members: 1 finished, 3 failed, 0 not ended"), std::string::npos) << R.OUT;
  for (const auto& [M, LAST] : std::vector<std::pair<std::string, long>>{{"member0001", 47}, {"member0002", 48}, {"member0003", 52}}) {
    SCOPED_TRACE(M);
    const std::string S = READFILE(D.FILE("E/") + M + "/status.txt");
    const std::string YEAR = std::to_string(LAST) + "000.00000";
    EXPECT_EQ(S.rfind("failed " + YEAR + " expected the eccentricity of planet 1 below 1, reached 1.", 0), 0u) << S;
    const std::vector<std::string> H = CRLFLINES(READFILE(D.FILE("E/") + M + "/zearelem.txt"));
    ASSERT_EQ(H.size(), 17u * (LAST + 1));
    EXPECT_EQ(H[17 * LAST], "     " + YEAR);
  }
  const std::string X = READFILE(D.FILE("E/extremes.csv"));
  EXPECT_NE(X.find("1,Mercury,failed,47000.00000,0.99912"), std::string::npos) << X;
  EXPECT_NE(X.find("0,Mercury,finished,55000.00000,0.99589"), std::string::npos) << X;
  const std::vector<std::string> Q = CRLFLINES(READFILE(D.FILE("E/mercury.csv")));
  EXPECT_EQ(Q.back().substr(0, 20), "55000.00000,4,1,1,1,");  // the three failed members count above every threshold
  const std::map<std::string, std::string> FAILED = TREE(D.FILE("E/member0001"));
  ASSERT_EQ(RUNIN(D.PATH(), ORBENS_PATH, {"E", "--to", "60000"}).STATUS, 0);
  EXPECT_EQ(TREE(D.FILE("E/member0001")), FAILED);
  EXPECT_EQ(READFILE(D.FILE("E/member0000/status.txt")).substr(0, 19), "failed 57000.00000 ");
}

// The records of one member's history, by time.
std::vector<std::pair<long double, TKELALL>> RECORDSOF(const std::string& NAME) {
  std::vector<std::pair<long double, TKELALL>> R;
  READELEMENTRECORDS(NAME, [&](long double T, const TKELALL& EA, long) { R.emplace_back(T, EA); });
  return R;
}

// The difference of two angles, radians, reduced to -pi .. pi.
long double ANGLEGAP(long double X, long double Y) { return std::remainder(X - Y, 2.0L * PI); }

// The batch evaluation: nine lanes (five members, four of them with
// shadows) give the same bytes on every instruction set the processor has,
// on one thread (where the fifth member waits for the lanes of the first
// four) and on two, so a lane depends neither on the set nor on its place
// or neighbours; and each member keeps to its run in extended precision
// within what double precision allows over 22,000 years.
TEST(ORBENSBATCH, SAMEBYTESONEVERYINSTRUCTIONSETANDCLOSETOEXTENDEDPRECISION) {
  TTEMPDIR D;
  DATASET(D, "ds");
  const std::vector<std::string> ENS = {"--from", "ds", "--members", "5", "--perturb", "random:1e-8", "--lyapunov",
                                        "4", "--step", "1000", "--every", "1000", "--to", "20000"};
  const TRUNRESULT X = RUNIN(D.PATH(), ORBENS_PATH, WITH(WITH({"X"}, ENS), {"--fast", "--threads", "1"}));
  ASSERT_EQ(X.STATUS, 0) << X.ERR;
  __builtin_cpu_init();
  std::vector<std::pair<std::string, std::string>> SETS = {{"generic", "1"}};
  if (__builtin_cpu_supports("avx2")) SETS.push_back({"avx2", "2"});
  if (__builtin_cpu_supports("avx512f")) SETS.push_back({"avx512", "2"});
  for (const auto& [ISA, THREADS] : SETS) {
    const TRUNRESULT R =
        RUNIN(D.PATH(), ORBENS_PATH, WITH(WITH({ISA}, ENS), {"--batch", "--isa", ISA, "--threads", THREADS}));
    ASSERT_EQ(R.STATUS, 0) << ISA << ": " << R.ERR;
  }
  for (std::size_t J = 1; J < SETS.size(); ++J)
    EXPECT_EQ(TREE(D.FILE(SETS[J].first)), TREE(D.FILE("generic"))) << SETS[J].first;
  for (int K = 0; K < 5; ++K) {
    SCOPED_TRACE(K);
    const std::string M = "/member000" + std::to_string(K) + "/zearelem.txt";
    const auto A = RECORDSOF(D.FILE("X") + M), B = RECORDSOF(D.FILE("generic") + M);
    ASSERT_EQ(A.size(), 23u);  // to the end of the second segment
    ASSERT_EQ(B.size(), A.size());
    long double E = 0.0L, S = 0.0L, W = 0.0L, L = 0.0L;
    for (std::size_t R = 0; R < A.size(); ++R) {
      ASSERT_EQ(A[R].first, B[R].first);
      for (int N = 1; N <= 8; ++N) {
        EXPECT_EQ(A[R].second[N][1], B[R].second[N][1]);
        E = std::max(E, std::fabs(A[R].second[N][2] - B[R].second[N][2]));
        S = std::max(S, std::fabs(A[R].second[N][3] - B[R].second[N][3]));
        L = std::max(L, std::fabs(ANGLEGAP(A[R].second[N][4], B[R].second[N][4])));
        for (int J = 5; J <= 6; ++J) W = std::max(W, std::fabs(ANGLEGAP(A[R].second[N][J], B[R].second[N][J])));
      }
    }
    // Rounding at 1.1e-16 a step: e and s to a few units of the last place,
    // the slow angles to their rate times that, the mean longitude (10^5
    // rad for Mercury) to its own size in units of the last place.
    EXPECT_LT(E, 1e-15L);
    EXPECT_LT(S, 1e-15L);
    EXPECT_LT(W, 1e-13L);
    EXPECT_LT(L, 1e-9L);
    EXPECT_GT(E + S + W + L, 0.0L);  // the batch is not the extended path under another name
  }
}

// A member driven out of its orbit in a batch fails at the record where it
// fails in extended precision, its lane left alone, and the others go on.
TEST(ORBENSBATCH, AFAILEDLANEENDSITSMEMBERONLY) {
  TTEMPDIR D;
  const std::string DS = DATASET(D, "ds");
  std::string T = READFILE(DS + "/roco0102.txt");
  const std::size_t AT = T.find("\r\n2\r\n") + 2;
  T.replace(AT, 1, "3");
  T.insert(T.find("\r\n", AT) + 2, TERMLINE(1, 2, 1.0L, {1, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0}));
  WRITEFILE(DS + "/roco0102.txt", T);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBENS_PATH,
                             {"E", "--from", "ds", "--members", "4", "--perturb", "e:mercury:1", "--lyapunov", "1",
                              "--batch", "--step", "1000", "--every", "1000", "--to", "50000"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_NE(R.OUT.find("4 members: 1 finished, 3 failed, 0 not ended"), std::string::npos) << R.OUT;
  for (const auto& [M, LAST] : std::vector<std::pair<std::string, long>>{{"member0001", 47}, {"member0002", 48}, {"member0003", 52}}) {
    SCOPED_TRACE(M);
    const std::string S = READFILE(D.FILE("E/") + M + "/status.txt");
    EXPECT_EQ(S.rfind("failed " + std::to_string(LAST) + "000.00000 expected the eccentricity of planet 1 below 1", 0), 0u)
        << S;
  }
  EXPECT_EQ(READFILE(D.FILE("E/member0000/status.txt")).substr(0, 8), "finished");
}

}  // namespace
