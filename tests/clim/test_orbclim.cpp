// orbclim run as a program: the table's columns and its La2004 layout on a
// closed-form history, the faults of the command line and the span, the
// rates at J2000 from a history of our own runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <sstream>

#include "shared/core/unallcon.h"
#include "tests/clim/unclmcsv.h"
#include "tests/clim/unclmfix.h"
#include "tests/shared/unldnear.h"
#include "tests/support/untestfx.h"

namespace {


// The closed-form orbit at 100-year records over -20,000 ... 20,000 years.
class ORBCLIM : public ::testing::Test {
 protected:
  // The history is written once and shared by the tests of this suite, which run the program
  // inside D. Files that a test writes there stay for the tests after it, so output names must not
  // clash with the two element files.
  static void SetUpTestSuite() {
    D = new TTEMPDIR;
    WRITEMODEHISTORY(D->PATH(), 100, -20000, 20000);
  }
  static void TearDownTestSuite() { delete D; }
  static TRUNRESULT CLIM(const std::vector<std::string>& ARGS) { return RUNIN(D->PATH(), ORBCLIM_PATH, ARGS); }
  static TTEMPDIR* D;
};
TTEMPDIR* ORBCLIM::D = nullptr;

// Runs the program three ways over the same span and compares the results with each other, so that
// an error in one layout or unit shows as a disagreement; the closed-form orbit and the J2000
// values tie the first table to known numbers.
TEST_F(ORBCLIM, TheTableNamesEveryColumnAndItsUnitAndTheLa2004LayoutHoldsTheSameValues) {
  const TRUNRESULT R = CLIM({"--from", "-5000", "--to", "5500", "--insolation", "65N:june-solstice,65S:day=355",
                             "--caloric", "65N", "--above", "65N:275", "--annual", "0", "--s0", "1361"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const auto ROWS = FIELDS(R.OUT, ',');
  // Rows fall on multiples of the step, here 1000 years, and not on the end of the span: -5000 to
  // 5500 gives -5000, -4000, ... 5000, which is 11 rows under the header. Row 6 is therefore -5000
  // + 5 * 1000 = 0, J2000.
  ASSERT_EQ(ROWS.size(), 1u + 11);
  const std::string SUN = " (W/m2; S0 = 1361 W/m2)", SUNGJ = " (GJ/m2; S0 = 1361 W/m2)";
  const std::vector<std::string> HEADER = {"time (yr from J2000)",
                                           "obliquity (deg)",
                                           "precession psi (deg)",
                                           "e",
                                           "varpi from the moving equinox (deg)",
                                           "e sin varpi",
                                           "insolation 65N june-solstice" + SUN,
                                           "insolation 65S day=355" + SUN,
                                           "caloric summer 65N" + SUNGJ,
                                           "caloric winter 65N" + SUNGJ,
                                           "insolation 65N above 275 W/m2" + SUNGJ,
                                           "annual mean insolation 0" + SUN};
  EXPECT_EQ(ROWS[0], HEADER);
  // J2000 is where the axis starts: IAU 2006 obliquity, no precession yet.
  ASSERT_EQ(ROWS[6][0], "0");
  EXPECT_LDNEAR(NUMBER(ROWS[6][1]), 84381.406L / 3600, 1e-15L);
  EXPECT_EQ(ROWS[6][2], "0");
  for (std::size_t I = 1; I < ROWS.size(); ++I) {
    ASSERT_EQ(ROWS[I].size(), HEADER.size());
    EXPECT_EQ(NUMBER(ROWS[I][0]), -5000 + 1000 * (long double)(I - 1));
    // The modulus of the model's complex Z is the eccentricity, so this column is checked against
    // the closed form and not against another column.
    EXPECT_LDNEAR(NUMBER(ROWS[I][3]), std::abs(MODEORBIT(NUMBER(ROWS[I][0])).Z), 1e-17L);
    // Ties three columns together: e sin varpi must follow from the printed e and the printed
    // varpi, which is in degrees.
    EXPECT_LDNEAR(NUMBER(ROWS[I][5]), NUMBER(ROWS[I][3]) * std::sin(NUMBER(ROWS[I][4]) * PI / 180), 1e-17L);
  }
  // The same table in the four columns, times in kyr, angles in radians.
  const TRUNRESULT L = CLIM({"--from", "-5000", "--to", "5500", "--la2004-format"});
  ASSERT_EQ(L.STATUS, 0) << L.ERR;
  const auto LINES = FIELDS(L.OUT, ' ');
  ASSERT_EQ(LINES.size(), 11u);
  // Only the first 31 characters are really tested, since the other 23 are copied from the output
  // itself. They fix the column widths, the Fortran exponent (-0.5D+01 is -5 kyr) and a mantissa
  // of e that starts with 0.1.
  EXPECT_EQ(L.OUT.substr(0, 54), "  -0.5000000000000000D+01   0.1" + L.OUT.substr(31, 23));
  for (std::size_t I = 0; I < LINES.size(); ++I) {
    ASSERT_EQ(LINES[I].size(), 4u);
    EXPECT_LDNEAR(NUMBER(LINES[I][0]) * 1000, NUMBER(ROWS[I + 1][0]), 1e-12L);
    EXPECT_LDNEAR(NUMBER(LINES[I][1]), NUMBER(ROWS[I + 1][3]), 1e-17L);
    EXPECT_LDNEAR(NUMBER(LINES[I][2]), NUMBER(ROWS[I + 1][1]) * PI / 180, 1e-16L);
    EXPECT_LDNEAR(NUMBER(LINES[I][3]), NUMBER(ROWS[I + 1][4]) * PI / 180, 1e-15L);
  }
  // In kyr, the step too; into a file, the same bytes.
  const TRUNRESULT K = CLIM({"--kyr", "--from", "-5", "--to", "5.5", "--step", "2", "--insolation", "none"});
  ASSERT_EQ(K.STATUS, 0) << K.ERR;
  const auto KROWS = FIELDS(K.OUT, ',');
  // With --kyr the step is 2 kyr, and the multiples of 2 from -5 to 5.5 are -4, -2, 0, 2 and 4.
  // KROWS[3] is thus J2000 again, and its obliquity must be the same text as in the table in
  // years.
  ASSERT_EQ(KROWS.size(), 1u + 5);
  EXPECT_EQ(KROWS[0][0], "time (kyr from J2000)");
  EXPECT_EQ(KROWS[1][0], "-4");
  EXPECT_EQ(KROWS[3][1], ROWS[6][1]);
  ASSERT_EQ(CLIM({"--la2004-format", "--from", "-5000", "--to", "5500", "--output", "la.txt"}).STATUS, 0);
  EXPECT_EQ(READFILE(D->FILE("la.txt")), L.OUT);
}

TEST_F(ORBCLIM, BadInputGetsOneLineAndNothingIsWritten) {
  // SAYS is a part of the expected message, so a case can leave out the wording it does not care
  // about. Values such as -91 and -1000 must be quoted back as the option's value, not taken for
  // another option. The last case has a valid span, but no multiple of 1000 lies between 100 and
  // 900.
  struct {
    std::vector<std::string> ARGS;
    const char* SAYS;
  } const CASES[] = {
      {{"--from", "-30000", "--to", "0"},
       "expected a span within the history of ./xearelem.txt and ./zearelem.txt, from -20000 years to 20000 years; "
       "asked from -30000 years to 0 years"},
      {{"--kyr", "--to", "25"}, "from -20 kyr to 20 kyr; asked from -20 kyr to 25 kyr"},
      {{"--insolation", "95N:june-solstice"}, "expected a latitude from 90S to 90N (as 65N, 65S or -65) in --insolation, got \"95N\""},
      {{"--caloric", "-91"}, "expected a latitude from 90S to 90N (as 65N, 65S or -65) in --caloric, got \"-91\""},
      {{"--step", "0"}, "expected a step above 0 after --step, got \"0\""},
      {{"--step", "-1000"}, "expected a step above 0 after --step, got \"-1000\""},
      {{"--insolation", "65N:midsummer"}, "expected a time of the year after 65N: in --insolation (march-equinox"},
      {{"--insolation", "65N:day=366"}, "got \"day=366\""},
      {{"--above", "65N:0"}, "expected a threshold above 0 W/m2 after 65N: in --above, got \"0\""},
      {{"--la2004-format", "--annual", "65N"}, "expected no --annual with --la2004-format"},
      {{"--from", "100", "--to", "900"}, "expected a multiple of the step 1000 years from 100 years to 900 years"},
  };
  for (const auto& C : CASES) {
    std::vector<std::string> ARGS = C.ARGS;
    // Each case asks for an output file, so that the check below can tell whether a failed run has
    // created one.
    ARGS.insert(ARGS.end(), {"--output", "bad.csv", "."});
    const TRUNRESULT R = CLIM(ARGS);
    EXPECTONELINEFAILURE(R, "orbclim");
    EXPECT_NE(R.ERR.find(C.SAYS), std::string::npos) << R.ERR;
    EXPECT_EQ(R.OUT, "");
    EXPECT_FALSE(EXISTS(D->FILE("bad.csv")));
  }
}

TEST(ORBCLIMJ2000, TheRatesAtJ2000FromOurOwnEarthOrbitAreThoseOfIAU2006) {
  // A data set of degree 4 (first order), one run each way; the series of
  // degree 2 move the Earth's plane 1.2 % too fast.
  TTEMPDIR D;
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "4", "--first-order", "--jobs", "2", "."}).STATUS, 0);
  // Both directions are needed, because the span asked for below reaches 100 years to either side
  // of J2000.
  for (const char* P : {ORBFWD_PATH, ORBREV_PATH}) ASSERT_EQ(RUNIN(D.PATH(), P, {"--threads", "2"}).STATUS, 0);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBCLIM_PATH, {"--from", "-100", "--to", "100", "--step", "100", "--insolation", "none"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const auto ROWS = FIELDS(R.OUT, ',');
  // The header and the years -100, 0 and 100; the rates use rows 1 and 3 only.
  ASSERT_EQ(ROWS.size(), 4u);
  // Central differences over 200 years, in "/cy.
  const long double DEPS = (NUMBER(ROWS[3][1]) - NUMBER(ROWS[1][1])) / 2 * 3600;
  // The angles are in degrees and the rows 200 years apart, so half the difference is degrees per
  // century and 3600 turns it into arcseconds. A rate of 5029.119"/cy is a difference of about
  // 2.794 degrees.
  const long double DPSI = (NUMBER(ROWS[3][2]) - NUMBER(ROWS[1][2])) / 2 * 3600;
  // Measured: -46.779"/cy (-0.12 %) and 5029.119"/cy (+0.006 %).
  EXPECT_LDNEAR(DEPS / -46.836769L, 1, 0.01L);
  // Comparing the ratio with 1 makes the tolerance relative: 0.01 allows about 50"/cy here and
  // about 0.47"/cy for the obliquity. A rate of the wrong sign gives a negative ratio and fails.
  EXPECT_LDNEAR(DPSI / 5028.796195L, 1, 0.01L);
}

}  // namespace
