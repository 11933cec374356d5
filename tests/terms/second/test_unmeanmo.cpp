// The mean motions of the mean orbits: the secular rate against quadrature,
// and the mean motions of Jupiter and Saturn against the direct N-body run.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "tests/support/undirave.h"
#include "terms/start/unjstart.h"
#include "terms/second/unmeanmo.h"
#include "tests/support/untestfx.h"

namespace {

const long double ARCSECPERYEAR = 206264.80624709636L * DAYSINYEAR;  // per rad/day

TEST(MeanMotions, SecularRateIsTheAxisDerivativeOfTheAveragedInteraction) {
  // dlambda/dt - n = -(2/(n a)) sum_J k^2 m_J dF_IJ/da_I on circular,
  // coplanar orbits at the J2000 axes, F by quadrature (128 nodes: the
  // error falls like alpha^128). Mercury has every other planet outside,
  // Saturn planets on both sides (measured: 5e-20).
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  TQPLANETS A;
  for (int N = 1; N <= 8; ++N) {
    A[N] = E[N][1];
    E[N][2] = E[N][3] = 0;
  }
  const TMEANMOTION M = MEANMOTIONS(A);
  for (const int I : {1, 6}) {
    long double DRDA = 0;
    for (int J = 1; J <= 8; ++J) {
      if (J == I) continue;
      long double F;
      TARRAY<long double, 1, 12> DF;
      DIRECTAVERAGE(E[I], E[J], 128, F, DF);
      DRDA += SQRGAUK / SYSTEMOFMASS[J] * DF[1];
    }
    const long double N = std::sqrt(SQRGAUK * (1 + 1 / SYSTEMOFMASS[I]) / (E[I][1] * E[I][1] * E[I][1]));
    EXPECT_LE(std::fabs(LD(M.KEPLER[I]) / N - 1), 2e-19L) << I;
    const long double RATE = -2 / (N * E[I][1]) * DRDA;
    EXPECT_LE(std::fabs(LD(M.RATE[I]) / RATE - 1), 3e-19L) << I;
  }
}

TEST(MeanMotions, JupiterAndSaturnMatchTheNBodyRunAtItsMeanAxes) {
  // The time-averaged heliocentric axes of the N-body run (0 .. 2 Myr) and
  // the mean motions measured from its mean longitudes: 109,295.7 and
  // 44,320.4 "/yr, 2 n5 - 5 n6 = -3,010. Kepler's law alone is 6.4 and
  // 112 "/yr away; with the first-order rate the rest is 0.2 and 1.2 "/yr
  // (second order in the masses, mostly the great inequality).
  const long double AXES[8] = {0.38709939L, 0.72333856L, 1.00000716L, 1.52371106L,
                               5.20135621L, 9.50832567L, 19.17854466L, 30.07695286L};
  TQPLANETS A;
  for (int N = 1; N <= 8; ++N) A[N] = AXES[N - 1];
  const TMEANMOTION M = MEANMOTIONS(A);
  const long double N5 = LD(M.KEPLER[5] + M.RATE[5]) * ARCSECPERYEAR;
  const long double N6 = LD(M.KEPLER[6] + M.RATE[6]) * ARCSECPERYEAR;
  EXPECT_NEAR(static_cast<double>(N5), 109295.7, 0.3);
  EXPECT_NEAR(static_cast<double>(N6), 44320.4, 1.5);
  EXPECT_NEAR(static_cast<double>(2 * N5 - 5 * N6), -3010.0, 8.0);
  EXPECT_NEAR(static_cast<double>(LD(M.RATE[6]) * ARCSECPERYEAR), 111.0, 0.5);
}

}  // namespace
