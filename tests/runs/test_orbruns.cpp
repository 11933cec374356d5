// The forward and backward runs end to end: the files they append, their
// console lines, and their refusal of bad input without touching any file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "shared/engine/unsecsys.h"
#include "shared/files/unhisfil.h"
#include "tests/support/untestfx.h"

namespace {

// A data set: synthetic terms and the J2000 record at year 0 in both element files.
struct RUNSDIR : ::testing::Test {
  // GoogleTest builds a new fixture object for every test, so records appended by one test are
  // never seen by another.
  TTEMPDIR D;
  // The text of the one starting record. Its size marks where a run's own output begins in a file,
  // and comparing a whole file with it shows that nothing was appended.
  std::string START;
  void SetUp() override {
    WRITESYNTHETICTERMS(D.PATH());
    START = FORMATELEMENTS(0.0L, J2000ELEMENTS());
    WRITEFILE(D.FILE("zearelem.txt"), START);
    WRITEFILE(D.FILE("xearelem.txt"), START);
  }
};

// Checks the appended records: times FIRST, FIRST + STEP, ... and the exact layout.
void EXPECTRECORDS(const std::string& APPENDED, long FIRST, long STEP, int COUNT) {
  // A record is one time line and two lines for each of 8 planets, hence 17. The ASSERTs in here
  // leave only this function; the calling test carries on after a failure.
  const std::vector<std::string> L = CRLFLINES(APPENDED);
  ASSERT_EQ(L.size(), 17u * COUNT);
  // One number fills 25 characters: two blanks, a sign column, 18 for the mantissa and 4 for the
  // exponent. Three of them make the 75 of a planet's second line; its first adds a blank and the
  // planet number, 77.
  const std::regex FIELD("  [ -][0-9]\\.[0-9]{16}e[+-][0-9]{2}");
  for (int R = 0; R < COUNT; ++R) {
    char TIME[32];
    std::snprintf(TIME, sizeof TIME, "%16.5f", static_cast<double>(FIRST + R * STEP));
    ASSERT_EQ(L[17 * R], TIME) << "record " << R;
    for (int N = 1; N <= 8; ++N) {
      // Planet 1 is at offsets 1 and 2 from the time line, planet 8 at 15 and 16, just before the
      // next record's time.
      const std::string& A = L[17 * R + 2 * N - 1];
      const std::string& B = L[17 * R + 2 * N];
      ASSERT_EQ(A.size(), 77u);
      ASSERT_EQ(B.size(), 75u);
      ASSERT_EQ(A.substr(75), " " + std::to_string(N));
      for (int K = 0; K < 3; ++K) {
        ASSERT_TRUE(std::regex_match(A.substr(25 * K, 25), FIELD)) << A;
        ASSERT_TRUE(std::regex_match(B.substr(25 * K, 25), FIELD)) << B;
      }
    }
  }
}

std::string PROGRESS(long FIRST, long STEP, const char* FORMAT) {
  std::string S;
  for (int K = 1; K <= 10; ++K) {
    char B[32];
    std::snprintf(B, sizeof B, FORMAT, static_cast<double>(FIRST + (K - 1) * STEP));
    S += B;
  }
  return S;
}

TEST_F(RUNSDIR, ForwardRunsAppendOneHistory) {
  TRUNRESULT R = RUNIN(D.PATH(), ORBFWD_PATH);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.ERR, "");
  EXPECT_EQ(R.OUT, PROGRESS(1000, 1000, "%16.5f\n"));
  std::string FILE = READFILE(D.FILE("zearelem.txt"));
  // The old bytes must survive as a prefix, since the run extends the history and does not rewrite
  // it.
  ASSERT_EQ(FILE.substr(0, START.size()), START);
  EXPECTRECORDS(FILE.substr(START.size()), 100, 100, 101);

  R = RUNIN(D.PATH(), ORBFWD_PATH);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.OUT, PROGRESS(11100, 1000, "%16.5f\n"));
  const std::string AFTER = READFILE(D.FILE("zearelem.txt"));
  ASSERT_EQ(AFTER.substr(0, FILE.size()), FILE);
  // The second run starts from the last record, year 10100, and does not write it again: its first
  // record is 10200.
  EXPECTRECORDS(AFTER.substr(FILE.size()), 10200, 100, 101);
  EXPECT_EQ(READFILE(D.FILE("xearelem.txt")), START) << "the backward file is not touched";
}

TEST_F(RUNSDIR, BackwardRunMirrorsTheForwardRun) {
  const TRUNRESULT R = RUNIN(D.PATH(), ORBREV_PATH);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  // The backward program prints years with three decimals in 15 columns, unlike the forward one's
  // five in 16.
  EXPECT_EQ(R.OUT, PROGRESS(-1000, -1000, "%15.3f\n"));
  const std::string FILE = READFILE(D.FILE("xearelem.txt"));
  EXPECTRECORDS(FILE.substr(START.size()), -100, -100, 101);
  EXPECT_EQ(READFILE(D.FILE("zearelem.txt")), START);
}

// A coarser spacing: a run makes the fewest records that cover 10,100 years,
// at any step, and the file keeps its spacing; a run at another one is
// refused before it writes anything.
TEST_F(RUNSDIR, CoarseSpacingCoversARunAndStaysTheFilesSpacing) {
  // At 1,000 years, 10 records would cover only 10,000, so 11 are made, up to year 11000. Only the
  // tenth gets a console line.
  TRUNRESULT R = RUNIN(D.PATH(), ORBFWD_PATH, {"--every", "1000"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.OUT, "     10000.00000\n");
  std::string FILE = READFILE(D.FILE("zearelem.txt"));
  EXPECTRECORDS(FILE.substr(START.size()), 1000, 1000, 11);
  // A step of two spacings still leaves a record every 1,000 years, from 12000 to 22000.
  R = RUNIN(D.PATH(), ORBFWD_PATH, {"--every", "1000", "--step", "2000"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.OUT, "     21000.00000\n");
  const std::string AFTER = READFILE(D.FILE("zearelem.txt"));
  EXPECTRECORDS(AFTER.substr(FILE.size()), 12000, 1000, 11);
  // The empty argument list tries the default spacing of 100 years, which the file no longer has.
  for (const std::vector<std::string>& A : std::vector<std::vector<std::string>>{{}, {"--every", "2000"}}) {
    R = RUNIN(D.PATH(), ORBFWD_PATH, A);
    EXPECT_EQ(R.STATUS, 1);
    EXPECT_EQ(R.ERR, "orbfwd: zearelem.txt: expected a record every " + std::string(A.empty() ? "100" : "2000") +
                         " years (--every), found one every 1000 years; continue the file with --every 1000\n");
  }
  EXPECT_EQ(READFILE(D.FILE("zearelem.txt")), AFTER);
  // Four records would reach only 10,000 years, so five are made, ending at -12500. With no tenth
  // record, nothing is printed.
  R = RUNIN(D.PATH(), ORBREV_PATH, {"--every", "2500", "--step", "5000"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.OUT, "");
  EXPECTRECORDS(READFILE(D.FILE("xearelem.txt")).substr(START.size()), -2500, -2500, 5);
}

TEST_F(RUNSDIR, ForwardThenBackwardReturnsToTheStart) {
  // Integrating 10,100 years forward and the same back must land on the start
  // state within the integration error, far below the changes it undoes.
  ASSERT_EQ(RUNIN(D.PATH(), ORBFWD_PATH).STATUS, 0);
  const std::string FWD = READFILE(D.FILE("zearelem.txt"));
  // Records have a fixed width, so the last START.size() bytes are exactly the record of year
  // 10100. It becomes the whole backward history, from which 101 records lead back to year 0.
  WRITEFILE(D.FILE("xearelem.txt"), FWD.substr(FWD.size() - START.size()));
  ASSERT_EQ(RUNIN(D.PATH(), ORBREV_PATH).STATUS, 0);
  long double T;
  TKELALL BACK, END;
  READLASTELEMENTS(D.FILE("xearelem.txt"), T, BACK);
  // This read overwrites T, so the check below concerns the end of the forward file: 101 records
  // of 100 years.
  READLASTELEMENTS(D.FILE("zearelem.txt"), T, END);
  EXPECT_EQ(T, 10100.0L);
  const TKELALL S = J2000ELEMENTS();
  for (int N = 1; N <= 8; ++N) {
    // Products such as e cos(omega + Omega) are compared because the angles themselves may differ
    // by whole turns and lose meaning as e or s nears 0. EXPECT_NEAR works in double, whose
    // rounding below 1, about 1e-16, is still far under the bound.
    EXPECT_NEAR(BACK[N][2] * std::cos(BACK[N][5] + BACK[N][6]), S[N][2] * std::cos(S[N][5] + S[N][6]), 1e-14L);
    EXPECT_NEAR(BACK[N][3] * std::sin(BACK[N][6]), S[N][3] * std::sin(S[N][6]), 1e-14L);
    // Without this, a pair of runs that left the elements as they were would pass as well.
    EXPECT_GT(std::fabs(END[N][2] - S[N][2]) + std::fabs(END[N][3] - S[N][3]), 1e-6L) << "planet " << N << " moved";
  }
}

TEST_F(RUNSDIR, HelpAndStrayArguments) {
  TRUNRESULT R = RUNIN(D.PATH(), ORBFWD_PATH, {"--help"});
  EXPECT_EQ(R.STATUS, 0);
  EXPECT_NE(R.OUT.find("zearelem.txt"), std::string::npos);
  R = RUNIN(D.PATH(), ORBREV_PATH, {"-x"});
  EXPECT_NE(R.STATUS, 0);
  EXPECT_EQ(R.ERR, "orbrev: a known option (try --help), got \"-x\"\n");
  EXPECT_EQ(READFILE(D.FILE("xearelem.txt")), START);
}

// One way to spoil a data set, and the message it must give.
struct BADINPUT {
  // Becomes part of the test's name, so it must be unique in BAD and hold only letters and digits.
  const char* NAME;
  // A plain function pointer, so the lambdas in BAD cannot capture; they get the directory and the
  // starting record as arguments.
  void (*SPOIL)(const TTEMPDIR&, const std::string& START);
  const char* MESSAGE;  // expected line on stderr, without "orbfwd: " and the line end
};

// Replaces the first match only. If FROM is absent the text comes back unchanged, the input stays
// good, and the case fails for want of its message.
std::string REPLACEAT(std::string S, const std::string& FROM, const std::string& TO) {
  const std::size_t P = S.find(FROM);
  if (P != std::string::npos) S.replace(P, FROM.size(), TO);
  return S;
}

// N counts from 1, as the line numbers in the messages do, and must not exceed the number of
// lines.
std::string LINEOF(const std::string& S, int N) { return CRLFLINES(S)[N - 1]; }

const BADINPUT BAD[] = {
    {"MissingHistory",
     [](const TTEMPDIR& D, const std::string&) { std::remove(D.FILE("zearelem.txt").c_str()); },
     "zearelem.txt: cannot open the file for reading"},
    {"EmptyHistory", [](const TTEMPDIR& D, const std::string&) { WRITEFILE(D.FILE("zearelem.txt"), ""); },
     "zearelem.txt, line 1: expected the time of a record (years), found the end of the file"},
    {"TokenWithJunk",
     [](const TTEMPDIR& D, const std::string& S) {
       const std::string L = LINEOF(S, 4);
       WRITEFILE(D.FILE("zearelem.txt"), REPLACEAT(S, L, L.substr(0, 24) + "x" + L.substr(25)));
     },
     "zearelem.txt, line 4: expected the semi-major axis, found \"7.2333566000000000e-0x\""},
    {"RecordCutShort",
     [](const TTEMPDIR& D, const std::string& S) {
       std::size_t END = 0;
       for (int K = 0; K < 6; ++K) END = S.find("\r\n", END) + 2;
       WRITEFILE(D.FILE("zearelem.txt"), S + S.substr(0, END));
     },
     "zearelem.txt, line 24: expected the mean anomaly (radians), found the end of the file"},
    {"BlankLineAfterLastRecord",
     [](const TTEMPDIR& D, const std::string& S) { WRITEFILE(D.FILE("zearelem.txt"), S + "\r\n"); },
     "zearelem.txt, line 19: expected the time of a record (years), found the end of the file"},
    {"NoLineEndAtTheEnd",
     [](const TTEMPDIR& D, const std::string& S) {
       // Drops only the final CR and LF. The last number is still whole, but without a line end a
       // reader cannot tell that from one that lost digits.
       WRITEFILE(D.FILE("zearelem.txt"), S.substr(0, S.size() - 2));
     },
     "zearelem.txt, line 17: expected the longitude of the node (radians), found the end of the file right "
     "after \"2.3000686413544607e+00\": the file was cut"},
    {"EccentricityOfOne",
     [](const TTEMPDIR& D, const std::string& S) {
       TKELALL E = J2000ELEMENTS();
       E[4][2] = 1.0L;
       WRITEFILE(D.FILE("zearelem.txt"), S + FORMATELEMENTS(50.0L, E));
     },
     "zearelem.txt, line 25: expected the eccentricity of planet 4 at least 0 and below 1, found 1"},
    {"MissingTermFile",
     [](const TTEMPDIR& D, const std::string&) { std::remove(D.FILE("roco0503.txt").c_str()); },
     "roco0503.txt: cannot open the file for reading"},
    {"TermFileWithoutEndMarker",
     [](const TTEMPDIR& D, const std::string&) {
       const std::string T = READFILE(D.FILE("roco0201.txt"));
       WRITEFILE(D.FILE("roco0201.txt"), REPLACEAT(T, "end of secular terms\r\n", ""));
     },
     "roco0201.txt, line 13: expected a block title or the end marker \"end of secular terms\", found the "
     "end of the file"},
    {"BadCountLine",
     [](const TTEMPDIR& D, const std::string&) {
       // The line ends on both sides make the match a line holding nothing but 7, not a digit
       // inside a term.
       WRITEFILE(D.FILE("roco0708.txt"), REPLACEAT(READFILE(D.FILE("roco0708.txt")), "\r\n7\r\n", "\r\nseven\r\n"));
     },
     "roco0708.txt, line 5: expected the number of terms of the block (an integer from -2147483648 to "
     "2147483647), found \"seven\""},
    {"PlanetNumberNine",
     [](const TTEMPDIR& D, const std::string&) {
       WRITEFILE(D.FILE("roco0102.txt"), REPLACEAT(READFILE(D.FILE("roco0102.txt")), "\r\n 1  2 ", "\r\n 1  9 "));
     },
     "roco0102.txt, line 6: expected the second planet of a term (an integer from 1 to 8), found \"9\""},
    {"ExponentOutsideThePowerTable",
     [](const TTEMPDIR& D, const std::string&) {
       // 11 is the first value above the allowed 10. The count of 1 matches the single term, so
       // the exponent is what gets reported.
       const int MEC[6] = {11, 0, 0, 0, 0, -1}, MAR[6] = {0, 0, 0, 0, 0, 0};
       WRITEFILE(D.FILE("roco0304.txt"), TERMFILE(1, TERMLINE(3, 4, 1.0L, MEC, MAR)));
     },
     "roco0304.txt, line 6: expected the exponent of e of the first planet (an integer from 0 to 10), found "
     "\"11\""},
    {"PlanetWithoutTerms",
     [](const TTEMPDIR& D, const std::string&) {
       // Each of the seven files is well formed with a count of 0. The error lies in planet 8
       // having no term in any of them, and the message names the first.
       for (int J = 1; J <= 7; ++J) {
         char NAME[16];
         std::snprintf(NAME, sizeof NAME, "roco08%02d.txt", J);
         WRITEFILE(D.FILE(NAME), TERMFILE(0, ""));
       }
     },
     "roco0801.txt: expected at least one term for planet 8 in its files roco08JJ.txt"},
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BADINPUT& B, std::ostream* OS) { *OS << B.NAME; }

class BADRUN : public RUNSDIR, public ::testing::WithParamInterface<BADINPUT> {};

TEST_P(BADRUN, FailsWithOneLineAndChangesNothing) {
  GetParam().SPOIL(D, START);
  // Taken after the spoiling and before the run, so the comparison at the end also catches a file
  // that the run created or removed.
  const auto BEFORE = SNAPSHOT(D.PATH());
  const TRUNRESULT R = RUNIN(D.PATH(), ORBFWD_PATH);
  EXPECT_EQ(R.STATUS, 1);
  EXPECT_EQ(R.OUT, "");
  ASSERT_EQ(std::count(R.ERR.begin(), R.ERR.end(), '\n'), 1) << R.ERR;
  EXPECT_EQ(R.ERR.rfind("orbfwd: ", 0), 0u) << R.ERR;
  // A case with a null MESSAGE would be held only to the general rules: status 1, one line with
  // the program's prefix, no output and unchanged files.
  if (GetParam().MESSAGE) {
    EXPECT_EQ(R.ERR, std::string("orbfwd: ") + GetParam().MESSAGE + "\n");
  }
  EXPECT_EQ(SNAPSHOT(D.PATH()), BEFORE);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BADRUN, ::testing::ValuesIn(BAD),
                         [](const auto& I) { return std::string(I.param.NAME); });

}  // namespace
