// The loader: which points are kept, in what order, their values and ranges, and its errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/unpixbuf.h"
#include "shared/files/unhisfil.h"
#include "shared/core/unrunerr.h"
#include "tests/viewer/unfixhis.h"
#include "viewer/unconvar.h"
#include "viewer/ungraphi.h"
#include "viewer/unredsec.h"

namespace {

constexpr long double PI = 3.141592653589793238462643383279502884L;

// A headless 640 x 480 screen (the loader fills the information box) in a fresh directory.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    ENTERFRESHDIR("loader");
    SETGRAPHOUTPUT(TGRAPHOUT::HEADLESS, 640, 480, "test");
    INITGRAPHFORVIEW();
    TOFIGURESIXBOXES();
  }
  void TearDown() override { CLOSEGRAPH(); }
};

// One record whose eight blocks carry the given planet numbers and elements.
std::string RECORD(long double T, const TKELALL& EA, const int NUMBERS[8]) {
  std::string S = FORMATELEMENTS(T, EA);
  // Line A of block K is line 2K of the record; its planet number is in
  // the two characters before the line end.
  std::size_t POS = 0;
  for (int K = 1; K <= 8; ++K) {
    for (int L = 0; L < 2 * K - 1; ++L) POS = S.find("\r\n", POS) + 2;
    const std::size_t END = S.find("\r\n", POS);
    S.replace(END - 2, 2, " " + std::to_string(NUMBERS[K - 1]));
    POS = 0;
  }
  return S;
}

TEST_F(Loader, ForwardPointsFirstThenBackwardInFileOrder) {
  WRITEHISTORY("zearelem.txt", {0.0L});
  WRITEHISTORY("xearelem.txt", {0.0L, -100.0L, -200.0L});
  SECULARELEM(3);
  ASSERT_EQ(MUNSAT, 4);
  const long double TIMES[4] = {0.0L, 0.0L, -100.0L, -200.0L};
  for (int N = 1; N <= 4; ++N) {
    const TELSREC& P = ELMSAT[N];
    EXPECT_EQ(P.TC, TIMES[N - 1]);
    EXPECT_EQ(P.SN, "  Earth");
    const TKELONE E = FIXTUREELEMENTS(TIMES[N - 1])[3];
    // The file holds 17 significant digits: the values read agree to 6e-17 relative.
    EXPECT_LE(std::fabs(P.EL[1] - E[1]), 6e-17L * E[1]);
    EXPECT_LE(std::fabs(P.EL[2] - E[2]), 6e-17L * E[2]);
    EXPECT_LE(std::fabs(P.UM - E[4]), 6e-17L * std::fabs(E[4]));
    EXPECT_EQ(P.EL[4], 0.0L);
  }
  EXPECT_EQ(TMIN, -200.0L);
  EXPECT_EQ(TMAX, 0.0L);
  EXPECT_EQ(EMIN[3], 0.0L);
  EXPECT_EQ(EMAX[3], 360.0L);
  EXPECT_EQ(ELMSAT[5].TC, 0.0L);  // entries above MUNSAT are cleared
}

TEST_F(Loader, PlanetNumberNotPositionChoosesTheLinesAndAbsentPlanetGivesNoPoints) {
  const int SWAPPED[8] = {2, 1, 3, 9, 5, 6, 7, 8};  // Mercury and Venus exchanged, Mars missing
  TKELALL EA = FIXTUREELEMENTS(0.0L);
  std::string TEXT;
  for (int K = 0; K < 3; ++K) {
    EA[2][1] = 0.5L + K;  // the second block, labelled Mercury
    TEXT += RECORD(10.0L * K, EA, SWAPPED);
  }
  WRITETEXT("zearelem.txt", TEXT);
  WRITETEXT("xearelem.txt", "");
  SECULARELEM(1);
  ASSERT_EQ(MUNSAT, 3);
  for (int N = 1; N <= 3; ++N) EXPECT_EQ(ELMSAT[N].EL[1], 0.5L + (N - 1)) << N;
  EXPECT_EQ(EMIN[1], 0.5L);
  EXPECT_EQ(EMAX[1], 2.5L);

  SECULARELEM(4);
  EXPECT_EQ(MUNSAT, 0);
  EXPECT_EQ(TMIN, 1000000.0L);
  EXPECT_EQ(TMAX, -1000000.0L);
  for (int I = 1; I <= 6; ++I) {
    EXPECT_EQ(EMIN[I], 1000000.0L) << I;  // box 3 not forced to 0..360 either
    EXPECT_EQ(EMAX[I], -1000000.0L) << I;
  }
  EXPECT_EQ(ELMSAT[1].SN, "Mercury");  // an empty planet leaves the earlier name
}

TEST_F(Loader, TimeRangeIsRoundedHalfwayToEven) {
  struct {
    long double LO, HI, TMIN, TMAX;
  } const CASES[] = {{2.5L, 3.5L, 2.0L, 4.0L}, {-2.5L, 0.5L, -2.0L, 0.0L}, {-0.49L, 1.51L, 0.0L, 2.0L}};
  for (const auto& C : CASES) {
    WRITEHISTORY("zearelem.txt", {C.HI});
    WRITEHISTORY("xearelem.txt", {C.LO});
    SECULARELEM(5);
    EXPECT_EQ(TMIN, C.TMIN) << C.LO;
    EXPECT_EQ(TMAX, C.TMAX) << C.HI;
  }
}

TEST_F(Loader, AnglesInDegreesWithinZeroTo360AndInclinationByArcsine) {
  TELMREC ES{};
  struct {
    long double AO, WANT;
  } const ANGLES[] = {{0.0L, 0.0L}, {PI / 2, 90.0L}, {-PI / 2, 270.0L}, {PI, 180.0L}, {-PI, 180.0L},
                      {7.0L * PI, 180.0L}, {-0.5L * PI / 180.0L, 359.5L}};
  long double WORST = 0.0L;
  for (const auto& A : ANGLES) {
    ES.AO = A.AO;
    ES.AU = -A.AO;
    ES.AI = 0.5L;
    ELETODYNAR(1, ES);
    const long double NODE = A.WANT == 0.0L || A.WANT == 180.0L ? A.WANT : 360.0L - A.WANT;
    WORST = std::fmax(WORST, std::fabs(ELMSAT[1].EL[3] - A.WANT));
    WORST = std::fmax(WORST, std::fabs(ELMSAT[1].EL[6] - NODE));
    EXPECT_TRUE(ELMSAT[1].EL[3] >= 0.0L && ELMSAT[1].EL[3] <= 360.0L) << A.AO;
    EXPECT_LE(std::fabs(ELMSAT[1].EL[5] - 30.0L), 1e-16L);  // measured 6.4e-17
  }
  // RADGRA carries 17 digits of 180/pi: converted angles agree to 3e-15 degrees
  // (measured 2.8e-15 for 7 pi, the largest angle here).
  EXPECT_LE(WORST, 3e-15L);
  for (long double S : {-1.0L, 1.0L, 0.0L}) {
    ES.AI = S;
    ELETODYNAR(1, ES);
    EXPECT_EQ(ELMSAT[1].EL[5], 90.0L * S);
  }
}

TEST_F(Loader, FlatDataAndSingleCopies) {
  // One point per file at the same epoch: two points, equal times, both kept.
  WRITEHISTORY("zearelem.txt", {100.0L});
  WRITEHISTORY("xearelem.txt", {100.0L});
  SECULARELEM(8);
  EXPECT_EQ(MUNSAT, 2);
  EXPECT_EQ(TMIN, 100.0L);
  EXPECT_EQ(TMAX, 100.0L);
  EXPECT_EQ(EMIN[2], EMAX[2]);
  // A single point: the ranges keep their start values.
  WRITETEXT("xearelem.txt", "");
  SECULARELEM(8);
  EXPECT_EQ(MUNSAT, 1);
  EXPECT_EQ(TMIN, 1000000.0L);
  EXPECT_EQ(EMAX[1], -1000000.0L);
}

TEST_F(Loader, FaultyFilesEndWithTheFileAndLine) {
  const std::string GOOD = FORMATELEMENTS(0.0L, FIXTUREELEMENTS(0.0L));
  std::string BADNUMBER = GOOD;
  BADNUMBER.replace(BADNUMBER.find("e-01"), 4, "x-01");  // on line 2
  std::string BIGPLANET = GOOD;
  BIGPLANET.replace(BIGPLANET.find(" 3\r\n"), 2, " 256");  // line A of the third block, line 6
  std::string STEEP = GOOD;
  const std::size_t S3 = STEEP.find("\r\n", STEEP.find(" 2\r\n") + 4) + 2;  // line 6
  STEEP.replace(S3 + 50, 25, "   1.5000000000000000e+00");
  std::string HUGEANGLE = GOOD;
  const std::size_t B1 = HUGEANGLE.find("\r\n", HUGEANGLE.find(" 1\r\n") + 4);  // end of line 3
  HUGEANGLE.replace(B1 - 25, 25, "   1.0000000000000000e+30");
  std::string AXIS4900 = GOOD;
  AXIS4900.replace(AXIS4900.find("\r\n") + 2, 25, "  1.0000000000000000e+4900");
  struct {
    const char* NAME;
    std::string FORWARD, BACKWARD;
    const char* FILE;
    long LINE;
    int NP;
  } const CASES[] = {
      {"unreadable number", BADNUMBER, GOOD, "zearelem.txt", 2, 1},
      {"planet number above 255", GOOD, BIGPLANET, "xearelem.txt", 6, 1},
      {"blank line after the last record", GOOD, GOOD + "\r\n", "xearelem.txt", 19, 1},
      {"record cut short", GOOD.substr(0, 300), GOOD, "zearelem.txt", 5, 1},
      {"sine of inclination above 1", GOOD, STEEP, "xearelem.txt", 6, 3},
      {"angle far outside -pi..pi", HUGEANGLE, GOOD, "zearelem.txt", 3, 1},
      {"time far beyond the runs' bound", "1.1e4932" + GOOD.substr(GOOD.find("\r\n")), GOOD, "zearelem.txt",
       1, 2},
      {"time far before it", GOOD, GOOD + "-1.1e4932" + GOOD.substr(GOOD.find("\r\n")), "xearelem.txt", 18,
       2},
      {"axis of 1e4900 AU", GOOD, AXIS4900, "xearelem.txt", 2, 1},
  };
  for (const auto& C : CASES) {
    WRITETEXT("zearelem.txt", C.FORWARD);
    WRITETEXT("xearelem.txt", C.BACKWARD);
    try {
      SECULARELEM(static_cast<std::uint8_t>(C.NP));
      ADD_FAILURE() << C.NAME << ": no error";
    } catch (const TRUNERROR& E) {
      EXPECT_EQ(E.FILE, C.FILE) << C.NAME;
      EXPECT_EQ(E.LINE, C.LINE) << C.NAME << ": " << E.WHAT;
    }
  }
  std::remove("xearelem.txt");
  WRITETEXT("zearelem.txt", GOOD);
  try {
    SECULARELEM(1);
    ADD_FAILURE() << "missing file: no error";
  } catch (const TRUNERROR& E) {
    EXPECT_EQ(E.FILE, "xearelem.txt");
  }
}

// Records of the runs' --every: any one spacing, the same in both files;
// another between them, or within one, is refused.
TEST_F(Loader, CoarseSpacingsLoadAndBothFilesTakeOne) {
  WRITEHISTORY("zearelem.txt", {0.0L, 1000.0L, 2000.0L});
  WRITEHISTORY("xearelem.txt", {0.0L, -1000.0L});
  SECULARELEM(4);
  ASSERT_EQ(MUNSAT, 5);
  EXPECT_EQ(ELMSAT[3].TC, 2000.0L);
  EXPECT_EQ(ELMSAT[5].TC, -1000.0L);
  WRITEHISTORY("xearelem.txt", {0.0L, -100.0L});
  try {
    SECULARELEM(4);
    ADD_FAILURE() << "no error";
  } catch (const TRUNERROR& E) {
    EXPECT_EQ(E.FILE, "xearelem.txt");
    EXPECT_EQ(E.WHAT, "expected a record every 1000 years, as in zearelem.txt, found one every 100 years (both files "
                      "of a history take one spacing, --every of the runs)");
  }
  WRITEHISTORY("xearelem.txt", {0.0L, -1000.0L, -1500.0L});
  try {
    SECULARELEM(4);
    ADD_FAILURE() << "no error";
  } catch (const TRUNERROR& E) {
    EXPECT_EQ(E.FILE, "xearelem.txt");
    EXPECT_EQ(E.LINE, 35);
  }
}

TEST_F(Loader, BeyondCapacityTheLastEntryTakesEachFurtherPoint) {
  // Short free-format records with every block labelled planet 2: eight points a record.
  const long POINTS = MAXSAT + 3;
  std::string TEXT;
  for (long K = 0; K < POINTS / 8 + 1; ++K) {
    TEXT += std::to_string(K) + "\n";
    for (int B = 0; B < 8; ++B) TEXT += std::to_string(8 * K + B + 1) + " 0 0 2\n0 0 0\n";
  }
  WRITETEXT("zearelem.txt", TEXT);
  WRITETEXT("xearelem.txt", "");
  SECULARELEM(2);
  const long READ = 8 * (POINTS / 8 + 1);
  EXPECT_EQ(MUNSAT, MAXSAT);
  EXPECT_EQ(ELMSAT[MAXSAT - 1].EL[1], MAXSAT - 1);
  EXPECT_EQ(ELMSAT[MAXSAT].EL[1], READ);  // the latest point read
}

}  // namespace
