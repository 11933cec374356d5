// The CSV text: header names and units, wide and long form, numbers that
// read back, and the summary.
#include "tools/untabcsv.h"

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/untestfx.h"

namespace {

// Two epochs; planet N has e = N / 100 + T / 1e4 and i = N + T / 100.
std::vector<TTABEPOCH> EPOCHS() {
  std::vector<TTABEPOCH> R(2);
  R[0].T = -100;
  R[1].T = 0;
  for (TTABEPOCH& E : R)
    for (int N = 1; N <= 8; ++N)
      E.P[N] = TTABVALUES{N * 1.5L, N / 100.0L + E.T / 1e4L, N + E.T / 100, 10.0L * N, 20.0L * N,
                          0.1L, -0.2L, 0.3L, -0.4L};
  return R;
}

std::vector<std::string> LINES(const std::string& TEXT) {
  std::vector<std::string> L;
  std::istringstream S(TEXT);
  for (std::string X; std::getline(S, X);) L.push_back(X);
  EXPECT_EQ(TEXT.back(), '\n');
  return L;
}

TEST(TABCSV, WideAndLongFormWithNamedColumns) {
  TTABLAYOUT WIDE{{3, 5}, false, {}, false};
  std::vector<std::string> L = LINES(TABCSV(EPOCHS(), WIDE));
  ASSERT_EQ(L.size(), 3u);
  EXPECT_EQ(L[0],
            "time (yr from J2000),"
            "Earth a (AU),Earth e,Earth i (deg),Earth varpi (deg),Earth Omega (deg),Earth e cos varpi,"
            "Earth e sin varpi,Earth sin i cos Omega,Earth sin i sin Omega,"
            "Jupiter a (AU),Jupiter e,Jupiter i (deg),Jupiter varpi (deg),Jupiter Omega (deg),"
            "Jupiter e cos varpi,Jupiter e sin varpi,Jupiter sin i cos Omega,Jupiter sin i sin Omega");
  EXPECT_EQ(L[1], "-100,4.5,0.02,2,30,60,0.1,-0.2,0.3,-0.4,7.5,0.04,4,50,100,0.1,-0.2,0.3,-0.4");

  TTABLAYOUT LONGFORM{{3, 5}, true, {}, false};
  L = LINES(TABCSV(EPOCHS(), LONGFORM));
  ASSERT_EQ(L.size(), 5u);
  EXPECT_EQ(L[0], "time (yr from J2000),planet,a (AU),e,i (deg),varpi (deg),Omega (deg),e cos varpi,"
                  "e sin varpi,sin i cos Omega,sin i sin Omega");
  EXPECT_EQ(L[1].substr(0, 19), "-100,3,4.5,0.02,2,3");
  EXPECT_EQ(L[2].substr(0, 8), "-100,5,7");
  EXPECT_EQ(L[3].substr(0, 11), "0,3,4.5,0.0");
  EXPECT_EQ(L[4].substr(0, 8), "0,5,7.5,");
}

// Seventeen digits: a 17-digit decimal of the history files comes back as
// itself, and every value reads back as the double nearest to it.
TEST(TABNUMBER, SeventeenSignificantDigitsThatReadBack) {
  EXPECT_EQ(TABNUMBER(std::strtold("2.0563593000000000e-01", nullptr)), "0.20563593");
  EXPECT_EQ(TABNUMBER(std::strtold("-9.9999999999999999e-01", nullptr)), "-0.99999999999999999");
  EXPECT_EQ(TABNUMBER(-10100), "-10100");
  EXPECT_EQ(TABNUMBER(2.6720990848032868e-07L), "2.6720990848032868e-07");
  for (long double X : {1.0L / 3, 2.0L / 7 * 1e-9L, 355.0L / 113 * 1e5L}) {
    const double D = std::strtod(TABNUMBER(X).c_str(), nullptr);
    EXPECT_EQ(D, static_cast<double>(X)) << TABNUMBER(X);
  }
}

TEST(TABSUMMARY, FirstLastAndRangesOfEAndI) {
  std::vector<TTABEPOCH> R = EPOCHS();
  R.insert(R.begin() + 1, R[0]);
  R[1].T = -50;
  R[1].P[3].E = 0.5L;    // the largest e of the Earth lies inside the span
  R[1].P[3].I = -1.0L;   // and its smallest i
  const std::vector<std::string> L = LINES(TABSUMMARY(R, TTABLAYOUT{{3, 8}, false, {}, false}));
  ASSERT_EQ(L.size(), 4u);
  EXPECT_EQ(L[0], "3 epochs from -100 to 0 years from J2000; i in degrees from the J2000 ecliptic");
  EXPECT_EQ(L[1], "planet      e first    e last     e min     e max    i first   i last    i min    i max");
  EXPECT_EQ(L[2], "Earth      0.020000  0.030000  0.020000  0.500000     2.0000   3.0000  -1.0000   3.0000");
  EXPECT_EQ(L[3], "Neptune    0.070000  0.080000  0.070000  0.080000     7.0000   8.0000   7.0000   8.0000");
}

}  // namespace
