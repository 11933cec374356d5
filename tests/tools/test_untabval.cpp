// Table values of one planet: angles in degrees within a turn, the products
// of the integration vector, and the way back from the non-singular variables.
#include "tools/untabval.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shared/engine/untheleg.h"
#include "tests/shared/unldnear.h"
#include "tests/support/untestfx.h"

namespace {

const long double PIL = 3.14159265358979323846264338327950288L;

// Closed forms: e, s, omega, Omega in, the nine values out.
TEST(TABFROMELEMENTS, ClosedFormAnglesAndProducts) {
  const struct {
    long double E, S, OMEGA, NODE;      // stored slots 2, 3, 5, 6
    long double I, VARPI, NODEDEG;      // degrees
    long double ECOS, ESIN, SCOS, SSIN;
  } CASES[] = {
      // varpi = 90 deg, i = 30 deg, Omega = 60 deg
      {0.1L, 0.5L, PIL / 6, PIL / 3, 30.0L, 90.0L, 60.0L, 0.0L, 0.1L, 0.25L, std::sqrt(3.0L) / 4},
      // both angles negative: varpi = -270 deg is 90, Omega = -90 deg is 270
      {0.2L, 0.0L, -PIL, -PIL / 2, 0.0L, 90.0L, 270.0L, 0.0L, 0.2L, 0.0L, 0.0L},
      // varpi = 6 rad and -6 rad, one turn taken off or put on
      {0.05L, 0.1L, 3.0L, 3.0L, std::asin(0.1L) * 180 / PIL, 6 * 180 / PIL, 3 * 180 / PIL,
       0.05L * std::cos(6.0L), 0.05L * std::sin(6.0L), 0.1L * std::cos(3.0L), 0.1L * std::sin(3.0L)},
      {0.05L, 0.1L, -3.0L, -3.0L, std::asin(0.1L) * 180 / PIL, 360 - 6 * 180 / PIL, 360 - 3 * 180 / PIL,
       0.05L * std::cos(6.0L), -0.05L * std::sin(6.0L), 0.1L * std::cos(3.0L), -0.1L * std::sin(3.0L)},
  };
  for (const auto& C : CASES) {
    TKELALL EA = J2000ELEMENTS();
    EA[4][2] = C.E;
    EA[4][3] = C.S;
    EA[4][5] = C.OMEGA;
    EA[4][6] = C.NODE;
    TARRAY<TTABVALUES, 1, 8> R;
    TABFROMELEMENTS(EA, R);
    const TTABVALUES& V = R[4];
    EXPECT_EQ(V.A, EA[4][1]);
    EXPECT_EQ(V.E, C.E);
    // Degrees to 1e-16 and products to 1e-19: a few units of the 80-bit rounding.
    EXPECT_LDNEAR(V.I, C.I, 1e-16L);
    EXPECT_LDNEAR(V.VARPI, C.VARPI, 1e-16L);
    EXPECT_LDNEAR(V.NODE, C.NODEDEG, 1e-16L);
    EXPECT_LDNEAR(V.ECOS, C.ECOS, 1e-19L);
    EXPECT_LDNEAR(V.ESIN, C.ESIN, 1e-19L);
    EXPECT_LDNEAR(V.SCOS, C.SCOS, 1e-19L);
    EXPECT_LDNEAR(V.SSIN, C.SSIN, 1e-19L);
  }
}

// From the elements to the vector and back: the same e, i and angles.
TEST(TABFROMVARIABLES, RoundTripThroughTheIntegrationVector) {
  const TKELALL EA = J2000ELEMENTS();
  TVARALL V;
  SINGUNELM(EA, V);
  TARRAY<TTABVALUES, 1, 8> R;
  TABFROMELEMENTS(EA, R);
  for (int N = 1; N <= 8; ++N) {
    const TTABVALUES B = TABFROMVARIABLES(V[N], V[16 + N], V[24 + N], V[32 + N], V[40 + N]);
    EXPECT_EQ(B.A, R[N].A);
    EXPECT_LDNEAR(B.E, R[N].E, 3e-20L) << N;
    EXPECT_LDNEAR(B.I, R[N].I, 2e-17L) << N;
    // The Earth's node sits at 180 deg, where a turn's rounding can show.
    EXPECT_LDNEAR(std::remainder(B.VARPI - R[N].VARPI, 360.0L), 0.0L, 2e-15L) << N;
    EXPECT_LDNEAR(std::remainder(B.NODE - R[N].NODE, 360.0L), 0.0L, 2e-15L) << N;
    EXPECT_EQ(B.ECOS, V[16 + N]);
    EXPECT_EQ(B.SSIN, V[40 + N]);
  }
  // A zero pair has the angle -90 deg of the library's two-argument arc tangent.
  const TTABVALUES Z = TABFROMVARIABLES(1.0L, 0.0L, 0.0L, 0.0L, 0.0L);
  EXPECT_EQ(Z.E, 0.0L);
  EXPECT_EQ(Z.I, 0.0L);
  EXPECT_LDNEAR(Z.VARPI, 270.0L, 1e-16L);
}

TEST(DEGREES360, AlwaysWithinOneTurn) {
  const struct {
    long double RAD, DEG;
  } CASES[] = {
      {0.0L, 0.0L},
      {PIL, 180.0L},
      {-PIL / 2, 270.0L},
      {1000.0L, 1000.0L * 180 / PIL - 159 * 360},  // 159 whole turns off
      {-1e-30L, 0.0L},                              // 360 - tiny rounds to 360, taken to 0
  };
  for (const auto& C : CASES) {
    const long double D = DEGREES360(C.RAD);
    EXPECT_GE(D, 0.0L);
    EXPECT_LT(D, 360.0L);
    EXPECT_LDNEAR(D, C.DEG, 1e-14L) << static_cast<double>(C.RAD);
  }
}

}  // namespace
