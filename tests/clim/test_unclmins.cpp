// Insolation: the closed cases of the daily formula, Berger's printed
// example, the annual means against their closed forms, the calendar, and
// the caloric half-years and threshold energies against a sum over the year
// in equal steps of time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <boost/math/quadrature/tanh_sinh.hpp>

#include "clim/unclmins.h"
#include "shared/core/unallcon.h"
#include "tests/shared/unldnear.h"
#include "shared/core/unangred.h"

namespace {

constexpr long double DEG = PI / 180;
const TSEASONS J2000{0.0167086L, 102.9373L * DEG, 23.4392794L * DEG, 1365};

TEST(Insolation, TheClosedCasesOfTheDailyFormulaHoldToRounding) {
  const TSEASONS S = J2000;
  const TSEASONS ROUND{0, 0, S.EPSILON, S.S0};
  const long double RHO90 = DISTANCERATIO(S, 90 * DEG), RHO270 = DISTANCERATIO(S, 270 * DEG);
  struct {
    const TSEASONS* YEAR;
    long double PHI, LAMBDA, WANT;
  } const CASES[] = {
      {&S, 90 * DEG, 90 * DEG, S.S0 * std::sin(S.EPSILON) / (RHO90 * RHO90)},     // the pole at its summer solstice
      {&S, -90 * DEG, 270 * DEG, S.S0 * std::sin(S.EPSILON) / (RHO270 * RHO270)},
      {&S, 90 * DEG, 270 * DEG, 0},                                              // and in its polar night
      {&S, 0, 0, S.S0 / (PI * std::pow(DISTANCERATIO(S, 0), 2))},                // the equator at an equinox
      {&S, 0, 180 * DEG, S.S0 / (PI * std::pow(DISTANCERATIO(S, 180 * DEG), 2))},
      {&ROUND, 0, 90 * DEG, S.S0 * std::cos(S.EPSILON) / PI},                    // and at a solstice
  };
  for (const auto& C : CASES)
    EXPECT_LDNEAR(DAILYINSOLATION(*C.YEAR, C.PHI, C.LAMBDA), C.WANT, 4e-16L * S.S0) << C.PHI << " " << C.LAMBDA;
  // The Sun is nearest at its longitude of perihelion, varpi + 180 deg.
  EXPECT_LDNEAR(DISTANCERATIO(S, S.VARPI + PI), 1 - S.E, 1e-18L);
}

TEST(Insolation, BergersPrintedExampleAt65NorthOnTheSummerSolstice) {
  // Berger (1978): 45147 kJ/m^2/day (daily mean times 86400 s).
  const TSEASONS S{0.01942L, 294.8L * DEG, 24.227L * DEG, 1353};
  EXPECT_LDNEAR(DAILYINSOLATION(S, 65 * DEG, 90 * DEG) * 86400 / 1000, 45147, 2);
}

TEST(Insolation, AnnualMeansAtThePoleAndOverTheGlobeAreTheirClosedForms) {
  for (const TSEASONS& S : {J2000, TSEASONS{0.058L, 200 * DEG, 22.1L * DEG, 1361}}) {
    const long double ROOT = std::sqrt(1 - S.E * S.E);
    EXPECT_LDNEAR(TLATITUDEYEAR(S, 90 * DEG).ANNUAL(), S.S0 * std::sin(S.EPSILON) / (PI * ROOT), 4e-16L * S.S0);
    // The mean over the sphere, cut at the polar circles where the annual
    // mean has its kinks.
    boost::math::quadrature::tanh_sinh<long double> TS;
    const auto F = [&](long double PHI) { return TLATITUDEYEAR(S, PHI).ANNUAL() * std::cos(PHI); };
    const long double C = PI / 2 - S.EPSILON;
    const long double GLOBAL = (TS.integrate(F, -PI / 2, -C) + TS.integrate(F, -C, C) + TS.integrate(F, C, PI / 2)) / 2;
    EXPECT_LDNEAR(GLOBAL, S.S0 / (4 * ROOT), 4e-16L * S.S0);
  }
}

TEST(Insolation, CalendarDaysGoToLongitudesAndBackAndThePerihelionFallsOnJanuary3) {
  for (const TSEASONS& S : {J2000, TSEASONS{0.06L, 300 * DEG, 24 * DEG, 1365}, TSEASONS{0, 0, 23 * DEG, 1365}}) {
    EXPECT_LDNEAR(TOPIRANGE(DAYTOLONGITUDE(S, 80)), 0, 2e-18L);
    for (long double DAY : {1.0L, 3.25L, 79.999L, 80.0L, 172.0L, 265.5L, 355.0L, 365.99L}) {
      const long double L = DAYTOLONGITUDE(S, DAY);
      EXPECT_GE(L, 0);
      EXPECT_LT(L, 2 * PI);
      EXPECT_LDNEAR(LONGITUDETODAY(S, L), DAY, 2e-16L * 365) << DAY;
    }
  }
  // Today the Earth passes perihelion about 77 days before the vernal equinox.
  EXPECT_LDNEAR(LONGITUDETODAY(J2000, J2000.VARPI + PI), 3, 1);
  // A round orbit: equal days, equal longitudes.
  EXPECT_LDNEAR(DAYTOLONGITUDE(TSEASONS{0, 0, 23 * DEG, 1365}, 80 + 365.0L / 4), PI / 2, 1e-18L);
}

// The daily insolation at N equal steps of time over the year.
std::vector<long double> YEARINSTEPS(const TSEASONS& S, long double PHI, int N) {
  std::vector<long double> W(N);
  for (int J = 0; J < N; ++J) {
    const long double M = 2 * PI * (J + 0.5L) / N;  // mean anomaly from perihelion
    long double U = M;
    for (int K = 0; K < 5; ++K) U -= (U - S.E * std::sin(U) - M) / (1 - S.E * std::cos(U));
    const long double V = 2 * std::atan2(std::sqrt(1 + S.E) * std::sin(U / 2), std::sqrt(1 - S.E) * std::cos(U / 2));
    W[J] = DAILYINSOLATION(S, PHI, V + S.VARPI + PI);
  }
  return W;
}

TEST(Insolation, CaloricHalfYearsAndEnergiesAboveAThresholdAgreeWithASumOverTheYear) {
  const int N = 100000;
  const long double DT = YEARSECONDS / N;
  const TSEASONS PAST{0.0194L, 294.8L * DEG, 24.2L * DEG, 1365};
  struct {
    const TSEASONS* YEAR;
    long double PHI, THRESHOLD;
  } const CASES[] = {{&J2000, 65 * DEG, 275}, {&PAST, 65 * DEG, 300}, {&J2000, 0, 420},
                     {&J2000, -80 * DEG, 275}, {&PAST, 89 * DEG, 50}, {&J2000, 15 * DEG, 443}};
  for (const auto& C : CASES) {
    std::vector<long double> W = YEARINSTEPS(*C.YEAR, C.PHI, N);
    // Above the threshold: each step's trapezoid, the part above the
    // threshold where it crosses.
    long double ABOVE = 0;
    for (int J = 0; J < N; ++J) {
      const long double A = W[J], B = W[(J + 1) % N], LO = std::min(A, B), HI = std::max(A, B);
      if (LO > C.THRESHOLD) ABOVE += (A + B) / 2 * DT;
      else if (HI > C.THRESHOLD) ABOVE += (HI - C.THRESHOLD) / (HI - LO) * DT * (HI + C.THRESHOLD) / 2;
    }
    // The caloric summer: the brightest half of the steps.
    std::nth_element(W.begin(), W.begin() + N / 2, W.end(), std::greater<long double>());
    long double SUMMER = 0, WINTER = 0;
    for (int J = 0; J < N; ++J) (J < N / 2 ? SUMMER : WINTER) += W[J] * DT;
    const TCALORIC H = TLATITUDEYEAR(*C.YEAR, C.PHI).CALORIC();
    const long double ABOVEHERE = TLATITUDEYEAR(*C.YEAR, C.PHI).ABOVE(C.THRESHOLD);
    // The sums' own error, second order in the step: measured up to 3.4e-10
    // of a half-year's energy.
    EXPECT_LDNEAR(H.SUMMER, SUMMER, 1e-9L * SUMMER) << C.PHI;
    EXPECT_LDNEAR(H.WINTER, WINTER, 1e-9L * SUMMER) << C.PHI;
    EXPECT_LDNEAR(ABOVEHERE, ABOVE, 1e-9L * SUMMER) << C.PHI;
  }
}

TEST(Insolation, EdgesOfTheCaloricHalvesAndTheThreshold) {
  const long double YEAR = TLATITUDEYEAR(J2000, 65 * DEG).ANNUAL() * YEARSECONDS;
  EXPECT_LDNEAR(TLATITUDEYEAR(J2000, 65 * DEG).ABOVE(1e-3L), YEAR, 1e-15L * YEAR);
  EXPECT_EQ(TLATITUDEYEAR(J2000, 65 * DEG).ABOVE(600), 0);
  // A round orbit: the polar day is half the year, and all the pole's energy
  // falls in the summer half.
  const TSEASONS ROUND{0, 0, J2000.EPSILON, 1365};
  const TCALORIC P = TLATITUDEYEAR(ROUND, 90 * DEG).CALORIC();
  EXPECT_LDNEAR(P.SUMMER, TLATITUDEYEAR(ROUND, 90 * DEG).ANNUAL() * YEARSECONDS, 1e-15L * P.SUMMER);
  EXPECT_LDNEAR(P.WINTER, 0, 1e-15L * P.SUMMER);
}

}  // namespace
