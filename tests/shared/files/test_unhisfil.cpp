// Records of the element files and of the state file: layout, round trip, reading rules, errors.
#include "shared/files/unhisfil.h"

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/shared/untermfx.h"
#include "shared/run/unrunmai.h"
#include "tests/support/untestfx.h"

namespace {

// Elements with all digits used: 20-digit values, negative angles.
TKELALL ELEMENTS() {
  TKELALL E = TESTELEMENTS();
  for (int N = 1; N <= 8; ++N)
    for (int K = 1; K <= 6; ++K) E[N][K] = E[N][K] * (1.0L + std::sqrt(2.0L) * 1e-3L * K);
  return E;
}

const std::regex FIELD("  [ -][0-9]\\.[0-9]{16}e[+-][0-9]{2}");

TEST(FORMATELEMENTS, SeventeenLinesOfFixedLayout) {
  TKELALL E = ELEMENTS();
  E[1][1] = 0.05L;
  E[1][2] = 0.0L;
  E[1][3] = 1.0L / 3.0L;
  const std::vector<std::string> L = CRLFLINES(FORMATELEMENTS(-10100.0L, E));
  ASSERT_EQ(L.size(), 17u);
  EXPECT_EQ(L[0], "    -10100.00000");
  EXPECT_EQ(L[1], "   5.0000000000000000e-02   0.0000000000000000e+00   3.3333333333333333e-01 1");
  for (int N = 1; N <= 8; ++N) {
    const std::string &A = L[2 * N - 1], &B = L[2 * N];
    ASSERT_EQ(A.size(), 77u) << N;
    ASSERT_EQ(B.size(), 75u) << N;
    EXPECT_EQ(A.substr(75), " " + std::to_string(N));
    for (int K = 0; K < 3; ++K) {
      EXPECT_TRUE(std::regex_match(A.substr(25 * K, 25), FIELD)) << A;
      EXPECT_TRUE(std::regex_match(B.substr(25 * K, 25), FIELD)) << B;
    }
  }
  EXPECT_EQ(CRLFLINES(FORMATELEMENTS(100.0L, E))[0], "       100.00000");
}

class HISTORYTEST : public ::testing::Test {
 protected:
  std::string PATH() const { return DIR.FILE("zearelem.txt"); }
  void READ(const std::string& TEXT, long double& T, TKELALL& E) {
    WRITEFILE(PATH(), TEXT);
    READLASTELEMENTS(PATH(), T, E);
  }
  TTEMPDIR DIR;
};

// Written, read back and written again, a record is the same text; the values
// read are the 17-digit decimals of the fields, within half a unit of the
// 17th digit of the values written.
TEST_F(HISTORYTEST, RoundTripIsExactToSeventeenDigits) {
  const TKELALL E = ELEMENTS();
  const std::string TEXT = FORMATELEMENTS(1234.5L, E);
  long double T;
  TKELALL B;
  READ(TEXT, T, B);
  EXPECT_EQ(T, 1234.5L);
  EXPECT_EQ(FORMATELEMENTS(T, B), TEXT);
  const std::vector<std::string> L = CRLFLINES(TEXT);
  for (int N = 1; N <= 8; ++N) {
    for (int K = 1; K <= 6; ++K) {
      const std::string FIELDTEXT = L[2 * N - 1 + (K - 1) / 3].substr(25 * ((K - 1) % 3), 25);
      EXPECT_EQ(B[N][K], std::strtold(FIELDTEXT.c_str(), nullptr)) << FIELDTEXT;
      EXPECT_LE(std::fabs(B[N][K] - E[N][K]), 0.5e-16L * std::fabs(E[N][K])) << N << " " << K;
    }
    EXPECT_EQ(B[N][7], 0.0L);
    EXPECT_EQ(B[N][8], 0.0L);
  }
}

// The last record is the start; earlier ones are passed over, and any of
// LF, CR LF or a lone CR ends a line.
TEST_F(HISTORYTEST, LastRecordWinsAndAnyLineEndEndsALine) {
  TKELALL FIRST = ELEMENTS(), LAST = ELEMENTS();
  for (int N = 1; N <= 8; ++N) LAST[N][1] = 10.0L + N;
  const std::string SECOND = FORMATELEMENTS(200.0L, LAST);
  std::string FIRSTTEXT = std::regex_replace(FORMATELEMENTS(100.0L, FIRST), std::regex("\r\n"), "\n");
  long double T;
  TKELALL B;
  READ(FIRSTTEXT + std::regex_replace(SECOND, std::regex("\r\n"), "\r"), T, B);
  EXPECT_EQ(T, 200.0L);
  for (int N = 1; N <= 8; ++N) EXPECT_EQ(B[N][1], 10.0L + N) << N;
}

TEST_F(HISTORYTEST, ErrorsNameTheLine) {
  const TKELALL E = ELEMENTS();
  const std::string R = FORMATELEMENTS(0.0L, E);
  const std::string TENLINES = R.substr(0, [&] {
    std::size_t P = 0;
    for (int K = 0; K < 10; ++K) P = R.find("\r\n", P) + 2;
    return P;
  }());
  const struct {
    const char* CASE;
    std::string TEXT;
    long LINE;
    const char* WHAT;
  } CASES[] = {
      {"empty file", "", 1, "the time"},
      {"blank line after the last record", R + "\r\n", 19, "the end of the file"},
      {"blank lines after the last record", R + "\r\n\r\n  \r\n", 21, "the end of the file"},
      {"end inside a record", R + TENLINES, 28, "the end of the file"},
      {"no line end after the last record", R.substr(0, R.size() - 2), 17, "the file was cut"},
      {"unreadable time", "100.0.0" + R.substr(R.find("\r\n")), 1, "the time"},
      {"unreadable mean anomaly", WITHFIELD(R, 3, 0, "1.5x"), 3, "mean anomaly"},
      {"zero axis", WITHFIELD(R, 2, 0, "0.0"), 2, "semi-major axis"},
      {"negative axis", WITHFIELD(R, 4, 0, "-1.0"), 4, "semi-major axis"},
      {"eccentricity 1", WITHFIELD(R, 6, 1, "1.0"), 6, "eccentricity"},
      {"negative eccentricity", WITHFIELD(R, 6, 1, "-1e-3"), 6, "eccentricity"},
      {"inclination 1", WITHFIELD(R, 8, 2, "1.0"), 8, "inclination"},
      {"bad value in the second record", R + WITHFIELD(R, 16, 1, "1.5"), 33, "eccentricity"},
      // Each block ends with the number of its planet.
      {"planet 9 on Mercury's line", R.substr(0, R.find(" 1\r\n")) + " 9" + R.substr(R.find(" 1\r\n") + 2), 2,
       "expected the planet number 1, found 9"},
      {"no planet number", R.substr(0, R.find(" 8\r\n")) + "  " + R.substr(R.find(" 8\r\n") + 2), 17,
       "expected the planet number"},
      // The times advance by the step between the first two records (every
      // case of unrecspa; here that every reader applies it).
      {"the same record twice", R + R, 18,
       "expected the second record at another time than the first (year 0.00000), found year 0.00000"},
      {"a step of 50 years", R + FORMATELEMENTS(100.0L, E) + FORMATELEMENTS(150.0L, E), 35,
       "expected the record of year 200.00000, a record every 100 years as from the first, found year 150.00000"},
      // The bounds of undomain, with the text of each message.
      {"time of 1e17 years", "1e17" + R.substr(R.find("\r\n")), 1,
       "within -1e10..1e10, found 100000000000000000"},
      {"axis of 1e4900 AU", WITHFIELD(R, 2, 0, "1e4900"), 2, "from 0.1 to 1000 AU, found 1e+4900"},
      {"axis of 1e29 AU", WITHFIELD(R, 4, 0, "1e29"), 4, "from 0.1 to 1000 AU, found 1e+29"},
      {"axis of 1e-300 AU", WITHFIELD(R, 4, 0, "1e-300"), 4, "from 0.1 to 1000 AU, found 1e-300"},
      {"subnormal axis", WITHFIELD(R, 4, 0, "1e-4950"), 4, "semi-major axis from 0.1 to 1000 AU"},
      {"eccentricity of 1", WITHFIELD(R, 6, 1, "1"), 6, "expected the eccentricity of planet 3 at least 0 and below 1, found 1"},
      {"mean anomaly of 1e20", WITHFIELD(R, 3, 0, "1e20"), 3, "mean anomaly (radians) within -1000..1000"},
      {"node of -1e4000", WITHFIELD(R, 17, 2, "-1e4000"), 17, "node (radians) within -1000..1000"},
  };
  for (const auto& C : CASES) {
    long double T;
    TKELALL B;
    const TRUNERROR ERR = ERROROF([&] { READ(C.TEXT, T, B); });
    EXPECT_EQ(ERR.FILE, PATH()) << C.CASE;
    EXPECT_EQ(ERR.LINE, C.LINE) << C.CASE << ": " << ERR.WHAT;
    EXPECT_NE(ERR.WHAT.find(C.WHAT), std::string::npos) << C.CASE << ": " << ERR.WHAT;
  }
}

// Zeros of either sign and values whose squares underflow are circular or
// coplanar orbits, which the engine takes; the bounds themselves are inside.
TEST_F(HISTORYTEST, ZerosAndTheBoundsThemselvesAreAccepted) {
  TKELALL E = ELEMENTS();
  E[1][2] = -0.0L;
  E[2][2] = 1e-4001L;
  E[3][3] = 0.0L;
  E[4][2] = 0.9999999999999999L;
  E[5][3] = 0.9999999999999999L;
  E[6][1] = 0.1L;
  E[7][1] = 1000.0L;
  E[8][4] = -1000.0L;
  long double T;
  TKELALL B;
  READ(FORMATELEMENTS(-1e10L, E), T, B);
  EXPECT_EQ(T, -1e10L);
  EXPECT_EQ(B[1][2], 0.0L);
  EXPECT_EQ(B[2][2], std::strtold("1e-4001", nullptr));
  EXPECT_EQ(B[4][2], 0.9999999999999999L);
  EXPECT_EQ(B[6][1], 0.1L);
  EXPECT_EQ(B[8][4], -1000.0L);
}

// A run that appends asks for its direction and CR LF line ends; what it
// is about to write must read back.
TEST_F(HISTORYTEST, ARunAsksForItsDirectionAndLineEndsAndChecksWhatItWrites) {
  const TKELALL E = ELEMENTS();
  const std::string TWO = FORMATELEMENTS(0.0L, E) + FORMATELEMENTS(-100.0L, E);
  long double T;
  TKELALL B;
  WRITEFILE(PATH(), TWO);
  EXPECT_EQ(READLASTELEMENTS(PATH(), T, B, {-1, true}), -100.0L) << "the spacing";
  EXPECT_EQ(T, -100.0L);
  const TRUNERROR WAY = ERROROF([&] { READLASTELEMENTS(PATH(), T, B, {1, true}); });
  EXPECT_EQ(WAY.LINE, 18);
  EXPECT_EQ(WAY.WHAT, "expected the second record after the first (year 0.00000), found year -100.00000");
  WRITEFILE(PATH(), std::regex_replace(TWO, std::regex("\r\n"), "\n"));
  READLASTELEMENTS(PATH(), T, B);
  const TRUNERROR LF = ERROROF([&] { READLASTELEMENTS(PATH(), T, B, {-1, true}); });
  EXPECT_EQ(LF.LINE, 1);
  EXPECT_EQ(LF.WHAT, "expected the line to end in CR LF, as the records this run would append end");

  TKELALL NEAR = E;
  NEAR[4][2] = 1.0L - 0x1p-64L;  // below 1, but 1 in 17 digits
  CHECKELEMENTRECORD(FORMATELEMENTS(100.0L, E));
  const TRUNERROR ONE = ERROROF([&] { CHECKELEMENTRECORD(FORMATELEMENTS(100.0L, NEAR)); });
  EXPECT_EQ(ONE.FILE, "");
  EXPECT_EQ(ONE.WHAT,
            "expected the eccentricity of planet 4 at least 0 and below 1, found 1, in the next record, which "
            "was not written");
  TVARALL V;
  for (int K = 1; K <= 48; ++K) V[K] = 0.5L;
  V[19] = 0.7L;
  V[27] = 0.72L;  // e of planet 3 above 1
  EXPECT_NE(ERROROF([&] { CHECKSTATERECORD(FORMATSTATE(0.0L, V, "  05.03.2012  14h07m09s")); }).WHAT.find("eccentricity of planet 3"),
            std::string::npos);
}

TEST_F(HISTORYTEST, AMissingFileIsAnError) {
  long double T;
  TKELALL B;
  const TRUNERROR ERR = ERROROF([&] { READLASTELEMENTS(PATH(), T, B); });
  EXPECT_EQ(ERR.FILE, PATH());
  EXPECT_EQ(ERR.LINE, 0);
}

TVARALL STATE() {
  TVARALL V;
  const TKELALL E = ELEMENTS();
  for (int N = 1; N <= 8; ++N) {
    V[N] = E[N][1];
    V[N + 8] = 1234.5678901234567891L * N;  // the mean longitude, unreduced
    V[N + 16] = E[N][2] * std::cos(E[N][5]);
    V[N + 24] = E[N][2] * std::sin(E[N][5]);
    V[N + 32] = E[N][3] * std::cos(E[N][6]);
    V[N + 40] = E[N][3] * std::sin(E[N][6]);
  }
  return V;
}

const char* const STAMP = "  05.03.2012  14h07m09s";

TEST(FORMATSTATE, SeventeenLinesOfFixedLayout) {
  const std::vector<std::string> L = CRLFLINES(FORMATSTATE(10100.0L, STATE(), STAMP));
  ASSERT_EQ(L.size(), 17u);
  EXPECT_EQ(L[0], std::string("      10100.000") + std::string(11, ' ') + STAMP);
  EXPECT_EQ(L[0].size(), 49u);
  for (int K = 1; K <= 16; ++K) {
    ASSERT_EQ(L[K].size(), 77u) << K;
    EXPECT_EQ(L[K].substr(75), " " + std::to_string((K + 1) / 2));
    for (int F = 0; F < 3; ++F) EXPECT_TRUE(std::regex_match(L[K].substr(25 * F, 25), FIELD)) << L[K];
  }
}

TEST_F(HISTORYTEST, StateRoundTripAndErrors) {
  const TVARALL V = STATE();
  const std::string R = FORMATSTATE(-300.0L, V, STAMP);
  WRITEFILE(PATH(), FORMATSTATE(0.0L, V, STAMP) + R);
  long double T;
  TVARALL B;
  READLASTSTATE(PATH(), T, B);
  EXPECT_EQ(T, -300.0L);
  EXPECT_EQ(FORMATSTATE(T, B, STAMP), R);
  for (int K = 1; K <= 48; ++K) EXPECT_LE(std::fabs(B[K] - V[K]), 0.5e-16L * std::fabs(V[K])) << K;
  // e cos(varpi) and e sin(varpi) of planet 2 making e = 1.06.
  std::string BAD = R;
  BAD.replace(BAD.find(" 2\r\n") - 25, 25, "   7.5000000000000000e-01");
  BAD.replace(BAD.find(" 2\r\n", BAD.find(" 2\r\n") + 1) - 75, 25, "   7.5000000000000000e-01");
  WRITEFILE(PATH(), BAD);
  const TRUNERROR ERR = ERROROF([&] { READLASTSTATE(PATH(), T, B); });
  EXPECT_EQ(ERR.LINE, 5);
  EXPECT_NE(ERR.WHAT.find("eccentricity"), std::string::npos) << ERR.WHAT;
  WRITEFILE(PATH(), R + "\r\n");
  EXPECT_EQ(ERROROF([&] { READLASTSTATE(PATH(), T, B); }).LINE, 19);
  // A subnormal component beside a normal one would overflow the angle of the pair.
  std::string TINY = R;
  TINY.replace(TINY.find(" 2\r\n") - 25, 25, "                  1e-4950");
  WRITEFILE(PATH(), TINY);
  const TRUNERROR SUB = ERROROF([&] { READLASTSTATE(PATH(), T, B); });
  EXPECT_EQ(SUB.LINE, 5);
  EXPECT_NE(SUB.WHAT.find("to be 0 or at least 3.4e-4932 in magnitude"), std::string::npos) << SUB.WHAT;
  // The unreduced mean longitude is bounded, far beyond a billion years of Mercury.
  std::string FAR = R;
  FAR.replace(FAR.find(" 3\r\n") - 50, 25, "   2.6000000000000000e+10");
  WRITEFILE(PATH(), FAR);
  READLASTSTATE(PATH(), T, B);
  EXPECT_EQ(B[11], 2.6e10L);
  FAR.replace(FAR.find(" 3\r\n") - 50, 25, "  -2.0000000000000000e+13");
  WRITEFILE(PATH(), FAR);
  const TRUNERROR LONGITUDE = ERROROF([&] { READLASTSTATE(PATH(), T, B); });
  EXPECT_EQ(LONGITUDE.LINE, 6);
  EXPECT_EQ(LONGITUDE.WHAT,
            "expected the mean longitude (radians) within -1e13..1e13, found -20000000000000");
}

// Components near the largest value: the checks form no square that
// overflows, so under the floating-point traps of RUNMAIN they still end
// in the one-line error.
void READHUGECOMPONENT(const std::string& PATH, const std::string& TEXT) {
  WRITEFILE(PATH, TEXT);
  std::exit(RUNMAIN("prog", [&] {
    long double T;
    TVARALL B;
    READLASTSTATE(PATH, T, B);
  }));
}

TEST(READLASTSTATEDeathTest, HugeComponentsAreRefusedWithoutATrap) {
  TTEMPDIR DIR;
  std::string R = FORMATSTATE(0.0L, STATE(), STAMP);
  R.replace(R.find(" 1\r\n") - 25, 25, "   1.0000000000000000e+4931");
  EXPECT_EXIT(READHUGECOMPONENT(DIR.FILE("yearnons.txt"), R), ::testing::ExitedWithCode(1),
              "^prog: .*yearnons\\.txt, line 3: expected the eccentricity of planet 1 at least 0 and below 1, found "
              "components 1e\\+4931 and .*\n$");
}

}  // namespace
