// The relativity rows: the perihelion advance they give through the
// equations of the runs, against the formula of general relativity.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/untheled.h"
#include "shared/engine/unsecuro.h"
#include "terms/start/unjstart.h"
#include "terms/first/unrelrow.h"
#include "terms/first/unsecrow.h"
#include "tests/shared/unldnear.h"

namespace {

// dvarpi/dt of planet I from its relativity rows alone, through Lagrange's
// equations as the runs form them (every other derivative zero).
long double PERIHELIONRATE(const TKELALL& E, int I, int DEG) {
  FORFACTOM();
  const int J = RELATIVITYPARTNER(I);
  long double F;
  TARRAY<long double, 1, 12> DF;
  ROWSVALUE(RELATIVITYROWS(I, DEG), E[I], E[J], F, DF);
  TKELALL W;
  for (int N = 1; N <= MAXIPA; ++N)
    for (int K = 1; K <= 8; ++K) W[N][K] = 0;
  for (int K = 1; K <= 6; ++K) W[I][K] = DF[K] * FAMUS[J];
  EXPECT_EQ(DF[7] + DF[8] + DF[9] + DF[10] + DF[11] + DF[12], 0.0L) << "no dependence on the other planet";
  TKELALL EN = E;
  for (int N = 1; N <= MAXIPA; ++N) EN[N][7] = std::sqrt(FAMUP[N] / (E[N][1] * E[N][1] * E[N][1]));
  TKELDAN D;
  SIMPLEDER(EN, D);
  TVARALL RATE;
  EQUSECULA(EN, D, W, RATE);
  const long double VARPI = E[I][5] + E[I][6], K = E[I][2] * std::cos(VARPI), H = E[I][2] * std::sin(VARPI);
  EXPECT_EQ(RATE[I], 0.0L) << "the axis stays";
  const long double E2 = E[I][2] * E[I][2], VARPIDOT = (K * RATE[24 + I] - H * RATE[16 + I]) / E2;
  EXPECT_LE(std::fabs(K * RATE[16 + I] + H * RATE[24 + I]), 1e-18L * E2 * std::fabs(VARPIDOT)) << "e stays";
  return VARPIDOT;
}

// 3 (GM)^(3/2) / (c^2 a^(5/2) (1 - e^2)) with GM = k^2, rad/day, taken with
// the runs' L = sqrt(FAMUP a) in place of sqrt(k^2 a).
long double FORMULA(long double A, long double E, int I) {
  FORFACTOM();
  const long double K = std::sqrt(SQRGAUK);
  return 3 * SQRGAUK * K / (LIGHTSPEED * LIGHTSPEED * A * A * std::sqrt(A) * (1 - E * E)) * K /
         std::sqrt(FAMUP[I]);
}

const long double ARCSECPERYEAR = 180 / PI * 3600 * DAYSINYEAR;

TEST(RelativityRows, GiveThePerihelionAdvanceOfGeneralRelativity) {
  // Mercury at J2000: 0.4298 "/yr (the classical 43 "/century). The series
  // in e is cut at e^DEG, which leaves relative errors of 6.28e-2, 3.31e-3,
  // 1.63e-4, 7.73e-6 and 3.59e-7 at DEG = 2 ... 10 (e^2 = 0.042 apart).
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  const long double WANT = FORMULA(E[1][1], E[1][2], 1);
  EXPECT_NEAR(static_cast<double>(WANT * ARCSECPERYEAR), 0.4298, 5e-5);
  const long double BOUND[] = {6.5e-2L, 3.5e-3L, 1.7e-4L, 8e-6L, 3.8e-7L};
  for (int DEG = 2; DEG <= 10; DEG += 2)
    EXPECT_LDREL(PERIHELIONRATE(E, 1, DEG), WANT, BOUND[DEG / 2 - 1]) << "degree " << DEG;
  // At e = 1e-3 the truncation is gone: every planet to rounding (measured 2.2e-19).
  for (int I = 1; I <= MAXIPA; ++I) {
    TKELALL S = E;
    S[I][2] = 1e-3L;
    EXPECT_LDREL(PERIHELIONRATE(S, I, 10), FORMULA(S[I][1], S[I][2], I), 5e-19L) << "planet " << I;
  }
}

}  // namespace
