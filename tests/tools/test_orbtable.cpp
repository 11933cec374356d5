// orbtable run as a program on real runs of a low-degree data set: the
// columns against the records of the element files, the series against the
// element histories, the output file and the errors.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "shared/engine/unelmini.h"
#include "shared/files/unhisfil.h"
#include "tests/shared/unldnear.h"
#include "tests/support/untestfx.h"

namespace {

std::vector<std::vector<std::string>> CSV(const std::string& TEXT) {
  std::vector<std::vector<std::string>> ROWS;
  std::istringstream S(TEXT);
  for (std::string LINE; std::getline(S, LINE);) {
    std::vector<std::string> F;
    std::istringstream L(LINE);
    for (std::string X; std::getline(L, X, ',');) F.push_back(X);
    ROWS.push_back(F);
  }
  return ROWS;
}

long double NUMBER(const std::string& S) { return std::strtold(S.c_str(), nullptr); }

// One data set of degree 2 for all tests: one run each of orbfwd, orbrev and orbfit.
class ORBTABLE : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    D = new TTEMPDIR;
    ASSERT_EQ(RUNIN(D->PATH(), ORBINIT_PATH, {"--degree", "2", "."}).STATUS, 0);
    for (const char* P : {ORBFWD_PATH, ORBREV_PATH, ORBFIT_PATH}) {
      const TRUNRESULT R = RUNIN(D->PATH(), P);
      ASSERT_EQ(R.STATUS, 0) << R.ERR;
    }
    const TRUNRESULT R = RUNIN(D->PATH(), ORBRUN_PATH, {"fit", "--to", "-10000"});
    ASSERT_EQ(R.STATUS, 0) << R.ERR;
  }
  static void TearDownTestSuite() { delete D; }
  static TRUNRESULT TABLE(const std::vector<std::string>& ARGS) { return RUNIN(D->PATH(), ORBTABLE_PATH, ARGS); }
  static TTEMPDIR* D;
};
TTEMPDIR* ORBTABLE::D = nullptr;

// Every row of the wide table is a record of one of the element files:
// time, a and e as the file holds them, s as the sine of i.
TEST_F(ORBTABLE, RowsAreTheRecordsOfBothFilesInTimeOrder) {
  const TRUNRESULT R = TABLE({});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const auto ROWS = CSV(R.OUT);
  ASSERT_EQ(ROWS.size(), 1u + 101 + 1 + 101);
  ASSERT_EQ(ROWS[0].size(), 1u + 8 * 9);
  EXPECT_EQ(ROWS[0][0], "time (yr from J2000)");
  EXPECT_EQ(ROWS[0][1 + 9 * 2 + 1], "Earth e");
  std::vector<std::pair<long double, TKELALL>> RECORDS;
  for (const char* F : {"xearelem.txt", "zearelem.txt"})
    READELEMENTRECORDS(D->FILE(F), [&](long double T, const TKELALL& EA, long) { RECORDS.emplace_back(T, EA); });
  std::sort(RECORDS.begin(), RECORDS.end(), [](const auto& X, const auto& Y) { return X.first < Y.first; });
  RECORDS.erase(RECORDS.begin() + 101);  // year 0 of the forward file
  ASSERT_EQ(RECORDS.size(), ROWS.size() - 1);
  for (std::size_t K = 0; K < RECORDS.size(); ++K) {
    const auto& ROW = ROWS[K + 1];
    ASSERT_EQ(ROW.size(), 73u);
    EXPECT_EQ(NUMBER(ROW[0]), RECORDS[K].first);
    EXPECT_EQ(RECORDS[K].first, -10100.0L + 100 * static_cast<long>(K));
    for (int N = 1; N <= 8; ++N) {
      const TKELONE& E = RECORDS[K].second[N];
      const auto C = [&](int J) { return NUMBER(ROW[1 + 9 * (N - 1) + J]); };
      EXPECT_EQ(C(0), E[1]);
      EXPECT_EQ(C(1), E[2]);
      // i, e cos(varpi), sin(i) sin(Omega): their values to 17 digits, within
      // half a unit of the last digit.
      const long double ECOS = E[2] * std::cos(E[5] + E[6]), SSIN = E[3] * std::sin(E[6]);
      EXPECT_LDNEAR(std::sin(C(2) * 3.14159265358979323846264338327950288L / 180), E[3], 6e-17L * E[3]);
      EXPECT_LDNEAR(C(5), ECOS, 5e-17L * std::fabs(ECOS));
      EXPECT_LDNEAR(C(8), SSIN, 5e-17L * std::fabs(SSIN));
    }
  }
}

// Histories the runs wrote at a record every 1,000 years, and at a long
// step, read back with the same rows as the records; one file at another
// spacing is refused with a line.
TEST(ORBTABLECOARSE, RowsAtTheSpacingOfTheRuns) {
  TTEMPDIR C;
  ASSERT_EQ(RUNIN(C.PATH(), ORBINIT_PATH, {"--degree", "2", "."}).STATUS, 0);
  ASSERT_EQ(RUNIN(C.PATH(), ORBFWD_PATH, {"--every", "1000", "--step", "2000"}).STATUS, 0);
  ASSERT_EQ(RUNIN(C.PATH(), ORBREV_PATH, {"--every", "1000"}).STATUS, 0);
  TRUNRESULT R = RUNIN(C.PATH(), ORBTABLE_PATH, {});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const auto ROWS = CSV(R.OUT);
  ASSERT_EQ(ROWS.size(), 1u + 11 + 1 + 11);
  for (std::size_t K = 1; K < ROWS.size(); ++K) EXPECT_EQ(NUMBER(ROWS[K][0]), -11000.0L + 1000.0L * (K - 1)) << K;
  const std::string START = READFILE(C.FILE("xearelem.txt")).substr(0, 18 + 8 * (79 + 77));
  ASSERT_EQ(RUNIN(C.PATH(), ORBREV_PATH).STATUS, 1) << "the backward file is at 1,000 years";
  WRITEFILE(C.FILE("xearelem.txt"), START);
  ASSERT_EQ(RUNIN(C.PATH(), ORBREV_PATH).STATUS, 0);
  R = RUNIN(C.PATH(), ORBTABLE_PATH, {});
  EXPECT_EQ(R.STATUS, 1);
  EXPECT_EQ(R.ERR, "orbtable: xearelem.txt: expected a record every 1000 years, as in zearelem.txt, found one every "
                   "100 years (both files of a history take one spacing, --every of the runs)\n");
}

// The fits integrate the same equations from the same start: their series
// at the ends of the steps meet the element histories, forward and backward,
// within the error of the degree-2 fit.
TEST_F(ORBTABLE, SeriesOnTheGridOfTheEpochsMeetTheElements) {
  const TRUNRESULT E = TABLE({}), S = TABLE({"--cheb"});
  ASSERT_EQ(S.STATUS, 0) << S.ERR;
  const auto ER = CSV(E.OUT), SR = CSV(S.OUT);
  ASSERT_EQ(SR.size(), ER.size());
  EXPECT_EQ(SR[0], ER[0]);
  // Largest difference per column; the angles as displacements e dvarpi and
  // sin(i) dOmega (radians), which stay small where an angle is ill-defined.
  long double WORST[9] = {};
  const long double RAD = 3.14159265358979323846264338327950288L / 180;
  for (std::size_t K = 1; K < SR.size(); ++K) {
    ASSERT_EQ(SR[K][0], ER[K][0]);
    for (int N = 0; N < 8; ++N)
      for (int J = 0; J < 9; ++J) {
        const int C = 1 + 9 * N + J;
        long double D = NUMBER(SR[K][C]) - NUMBER(ER[K][C]);
        if (J == 3) D = std::remainder(D, 360.0L) * RAD * NUMBER(ER[K][C - 2]);
        if (J == 4) D = std::remainder(D, 360.0L) * RAD * std::sin(NUMBER(ER[K][C - 2]) * RAD);
        WORST[J] = std::max(WORST[J], std::fabs(D));
      }
  }
  // Measured: a the same, the rest up to 3.2e-10 (i 5.2e-9 deg).
  EXPECT_EQ(WORST[0], 0.0L);
  for (int J : {1, 3, 4, 5, 6, 7, 8}) EXPECT_LT(WORST[J], 5e-10L) << J;
  EXPECT_LT(WORST[2], 1e-8L);
}

TEST_F(ORBTABLE, SubsetLongFormAndOutputFile) {
  const TRUNRESULT R = TABLE({"--planets", "earth,1", "--long", "--from", "-200", "--to", "200"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const auto ROWS = CSV(R.OUT);
  ASSERT_EQ(ROWS.size(), 1u + 5 * 2);
  EXPECT_EQ(ROWS[1][0] + "," + ROWS[1][1], "-200,1");
  EXPECT_EQ(ROWS[2][0] + "," + ROWS[2][1], "-200,3");
  EXPECT_EQ(ROWS[10][0] + "," + ROWS[10][1], "200,3");

  const TRUNRESULT F = TABLE({"--planets", "3", "--output", "earth.csv"});
  ASSERT_EQ(F.STATUS, 0) << F.ERR;
  EXPECT_EQ(F.OUT, "");
  EXPECT_EQ(READFILE(D->FILE("earth.csv")), TABLE({"--planets", "3"}).OUT);
  const TRUNRESULT M = TABLE({"--summary", "--planets", "3"});
  EXPECT_EQ(M.OUT.substr(0, 51), "203 epochs from -10100 to 10100 years from J2000; i");
}

// --step keeps the records on its grid, from the first row on, and nothing else.
TEST_F(ORBTABLE, StepKeepsTheRecordsOnItsGrid) {
  const auto ALL = CSV(TABLE({}).OUT);
  for (const auto& C : std::vector<std::pair<std::vector<std::string>, long double>>{
           {{"--step", "1000"}, -10000.0L}, {{"--step", "2500", "--from", "-5100", "--to", "20000"}, -5100.0L}}) {
    const TRUNRESULT R = TABLE(C.first);
    ASSERT_EQ(R.STATUS, 0) << R.ERR;
    const long double STEP = NUMBER(C.first[1]);
    std::vector<std::vector<std::string>> WANT = {ALL[0]};
    for (std::size_t K = 1; K < ALL.size(); ++K) {
      const long double T = NUMBER(ALL[K][0]);
      if (T >= C.second && std::remainder(T - C.second, STEP) == 0.0L) WANT.push_back(ALL[K]);
    }
    EXPECT_EQ(CSV(R.OUT), WANT);
    EXPECT_EQ(NUMBER(WANT.back()[0]), C.second + STEP * std::floor((10100 - C.second) / STEP));
  }
}

// The time column in kyr or Myr, or as ages in kyr with the rows from the
// youngest on; every other column as it was.
TEST_F(ORBTABLE, TimeUnitsAndAges) {
  const auto ALL = CSV(TABLE({"--planets", "mars"}).OUT);
  const struct {
    std::vector<std::string> ARGS;
    std::string HEADER;
    long double UNIT;  // the time column is the years over UNIT
  } CASES[] = {{{"--time-unit", "kyr"}, "time (kyr from J2000)", 1e3L},
               {{"--time-unit", "Myr"}, "time (Myr from J2000)", 1e6L},
               {{"--ages"}, "age (kyr before J2000)", -1e3L},
               {{"--ages", "--time-unit", "yr"}, "age (yr before J2000)", -1.0L}};
  for (const auto& C : CASES) {
    std::vector<std::string> A = C.ARGS;
    A.insert(A.end(), {"--planets", "mars"});
    const auto ROWS = CSV(TABLE(A).OUT);
    ASSERT_EQ(ROWS.size(), ALL.size());
    EXPECT_EQ(ROWS[0][0], C.HEADER);
    for (std::size_t K = 1; K < ROWS.size(); ++K) {
      const auto& WANT = ALL[C.UNIT < 0 ? ALL.size() - K : K];
      EXPECT_EQ(NUMBER(ROWS[K][0]), NUMBER(WANT[0]) / C.UNIT);
      EXPECT_EQ(std::vector<std::string>(ROWS[K].begin() + 1, ROWS[K].end()),
                std::vector<std::string>(WANT.begin() + 1, WANT.end()));
    }
  }
  const auto AGES = CSV(TABLE({"--ages", "--from", "-200", "--to", "200"}).OUT);
  EXPECT_EQ(AGES[1][0] + " " + AGES[3][0] + " " + AGES[5][0], "-0.2 0 0.2");
}

// The invariable plane against the element files: in its frame the planets'
// total angular momentum has no component in the plane, every frame-free
// angle (between two orbit normals, between two perihelia) is that of the
// files, and the Earth, in the J2000 ecliptic at year 0, is inclined to it
// by the plane's own inclination to that ecliptic.
TEST_F(ORBTABLE, InvariablePlaneKeepsTheAnglesBetweenOrbits) {
  const auto ROWS = CSV(TABLE({"--plane", "invariable"}).OUT);
  ASSERT_EQ(ROWS.size(), 1u + 203);
  EXPECT_EQ(ROWS[0][1 + 9 * 2 + 2], "Earth i invariable (deg)");
  EXPECT_EQ(ROWS[0][1 + 9 * 2 + 8], "Earth sin i sin Omega invariable");
  std::vector<std::pair<long double, TKELALL>> RECORDS;
  for (const char* F : {"xearelem.txt", "zearelem.txt"})
    READELEMENTRECORDS(D->FILE(F), [&](long double T, const TKELALL& EA, long) { RECORDS.emplace_back(T, EA); });
  std::sort(RECORDS.begin(), RECORDS.end(), [](const auto& X, const auto& Y) { return X.first < Y.first; });
  RECORDS.erase(RECORDS.begin() + 101);
  using V3 = std::array<long double, 3>;
  const auto DOT = [](const V3& U, const V3& V) { return U[0] * V[0] + U[1] * V[1] + U[2] * V[2]; };
  // Orbit normal and perihelion from sin i, Omega and omega.
  const auto AXES = [](long double S, long double NODE, long double OMEGA, V3& N, V3& P) {
    const long double C = std::sqrt(1 - S * S), CN = std::cos(NODE), SN = std::sin(NODE);
    N = {S * SN, -S * CN, C};
    const V3 M = {-C * SN, C * CN, S};
    P = {std::cos(OMEGA) * CN + std::sin(OMEGA) * M[0], std::cos(OMEGA) * SN + std::sin(OMEGA) * M[1],
         std::sin(OMEGA) * M[2]};
  };
  const long double RAD = 3.14159265358979323846264338327950288L / 180;
  long double WORSTL = 0, WORSTN = 0, WORSTP = 0;
  for (std::size_t K = 0; K < RECORDS.size(); ++K) {
    const auto& ROW = ROWS[K + 1];
    V3 N[9], P[9], NI[9], PI[9], L = {0, 0, 0}, LI = {0, 0, 0};
    long double MU = 1;
    for (int J = 1; J <= 8; ++J) {
      const TKELONE& E = RECORDS[K].second[J];
      const auto C = [&](int X) { return NUMBER(ROW[1 + 9 * (J - 1) + X]); };
      AXES(E[3], E[6], E[5], N[J], P[J]);
      const long double NODE = C(4) * RAD, VARPI = C(3) * RAD;
      AXES(std::sin(C(2) * RAD), NODE, VARPI - NODE, NI[J], PI[J]);
      EXPECT_LDNEAR(C(7), std::sin(C(2) * RAD) * std::cos(NODE), 1e-16L);
      EXPECT_LDNEAR(C(5), E[2] * std::cos(VARPI), 1e-16L);
      const long double M = 1 / SYSTEMOFMASS[J];
      MU += M;
      const long double W = M * std::sqrt(MU * E[1] * (1 - E[2] * E[2]));
      for (int X = 0; X < 3; ++X) {
        L[X] += W * N[J][X];
        LI[X] += W * NI[J][X];
      }
    }
    WORSTL = std::max(WORSTL, std::hypot(LI[0], LI[1]) / LI[2]);
    for (int I = 1; I <= 8; ++I)
      for (int J = I + 1; J <= 8; ++J) {
        WORSTN = std::max(WORSTN, std::fabs(DOT(NI[I], NI[J]) - DOT(N[I], N[J])));
        WORSTP = std::max(WORSTP, std::fabs(DOT(PI[I], PI[J]) - DOT(P[I], P[J])));
      }
    if (RECORDS[K].first == 0) {
      const long double ABSL = std::sqrt(DOT(L, L));
      EXPECT_LDNEAR(NUMBER(ROW[1 + 9 * 2 + 2]), std::acos(DOT(N[3], L) / ABSL) / RAD, 1e-13L);
      EXPECT_NEAR(static_cast<double>(std::acos(L[2] / ABSL) / RAD), 1.578, 0.001);  // the planets' plane at J2000
    }
  }
  // Measured: 6.6e-19, 6.5e-19 and 1.6e-16 (the perihelia pass through 17-digit angles).
  EXPECT_LT(WORSTL, 5e-18L);
  EXPECT_LT(WORSTN, 5e-18L);
  EXPECT_LT(WORSTP, 1e-15L);
}

// Every failure: one line naming the program, status 1, no output file.
TEST_F(ORBTABLE, FailuresAreOneLineAndLeaveNoFile) {
  const struct {
    std::vector<std::string> ARGS;
    std::string ERR;
  } CASES[] = {
      {{"--planets", "pluto"}, "planets 1 to 8 or their names, separated by commas, after --planets, got \"pluto\""},
      {{"--planets", "3,"}, "planets 1 to 8 or their names, separated by commas, after --planets, got \"\""},
      {{"--from", "1e5000"}, "a number of years after --from, got \"1e5000\""},
      {{"--from", "10", "--to", "0"}, "a time after --to no earlier than the one after --from"},
      {{"--step", "150"},
       "expected a record at the year -10050 of the grid of --step 150 (the records there are 100 years apart: "
       "choose a step and --from on them)"},
      {{"--time-unit", "ka"}, "a time unit of yr, kyr or Myr after --time-unit, got \"ka\""},
      {{"--ages", "--summary"}, "--time-unit and --ages for the CSV table, not with --summary"},
      {{"--plane", "galactic"}, "a plane of ecliptic or invariable after --plane, got \"galactic\""},
      {{"--cheb", "--step", "0"}, "a step above 0 years after --step, got \"0\""},
      {{"--long", "--summary"}, "at most one of --long and --summary"},
      {{"extra"}, "options only, got \"extra\" (try --help)"},
      {{"--to", "-20000"}, "expected an epoch to -20000.00000 in xearelem.txt or zearelem.txt"},
      {{"--cheb", "--from", "-10200"}, "yearcheb.txt, xearcheb.txt: expected a block covering the year -10200.00000"},
      {{"-C", "missing"}, "missing/xearelem.txt: cannot open the file for reading"},
  };
  for (const auto& C : CASES) {
    std::vector<std::string> A = C.ARGS;
    A.insert(A.end(), {"--output", "out.csv"});
    const TRUNRESULT R = TABLE(A);
    EXPECT_EQ(R.STATUS, 1);
    EXPECT_EQ(R.ERR, "orbtable: " + C.ERR + "\n");
    EXPECT_EQ(R.OUT, "");
    EXPECT_FALSE(EXISTS(D->FILE("out.csv")));
  }
  const TRUNRESULT H = TABLE({"--help"});
  EXPECT_EQ(H.STATUS, 0);
  EXPECT_EQ(H.OUT.rfind("Usage: orbtable [options]\n", 0), 0u);
}

}  // namespace
