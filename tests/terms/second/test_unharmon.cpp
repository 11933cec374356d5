// One harmonic of the mean longitudes of a pair's perturbation (direct and
// indirect parts) against direct numerical quadrature: value, derivatives,
// and how the truncation error shrinks.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/undirave.h"
#include "terms/second/unharmon.h"
#include "terms/start/unjstart.h"
#include "tests/support/untestfx.h"

namespace {

using TCOMPLEX = std::complex<long double>;
using TDERIVS = TARRAY<TCOMPLEX, 1, 10>;

THARMFUN HARMONIC(const TKELONE& EP, const TKELONE& EQ, int KP, int KQ, int DEG) {
  return HARMONICPAIR(TQUAD(EP[1]) / TQUAD(EQ[1]), HARMTOOLS(KP, KQ, DEG));
}

struct TQUADRATURE {
  TCOMPLEX H;
  TDERIVS D;
};
TQUADRATURE QUADRATURE(const TKELONE& EP, const TKELONE& EQ, int KP, int KQ) {
  // 192 nodes: the same to 1e-19 as 256 nodes at the J2000 elements.
  TQUADRATURE Q;
  DIRECTHARMONIC(EP, EQ, KP, KQ, 192, Q.H, Q.D);
  return Q;
}

// Largest relative error of the value and of the ten derivatives.
struct TERRORS {
  long double H, DMAX;
};
TERRORS COMPARE(const THARMFUN& F, const TKELONE& EP, const TKELONE& EQ, const TQUADRATURE& Q) {
  TCOMPLEX H;
  TDERIVS D;
  HARMONICVALUE(F, EP, EQ, H, D);
  TERRORS R{std::abs(H - Q.H) / std::abs(Q.H), 0};
  for (int K = 1; K <= 10; ++K) R.DMAX = std::fmax(R.DMAX, std::abs(D[K] - Q.D[K]) / std::abs(Q.D[K]));
  return R;
}

TEST(PairHarmonic, AgreesWithQuadratureToRoundingAtSmallEAndS) {
  // e, s near 1e-3 at degree 12: the truncation is far below rounding even
  // where the axis ratio is small (Mercury-Neptune, whose lowest terms carry
  // high powers of alpha), so value and derivatives agree to the 80-bit
  // results (measured: identical 80-bit values).
  // The cases take both signs of the multipliers, the near-commensurabilities
  // of the outer planets, and low harmonics where the indirect part is as
  // large as the direct one (it vanishes when a multiplier is 0).
  struct CASE {
    long double AP, AQ;
    int KP, KQ;
  } CASES[] = {{5.2029L, 9.5367L, 2, -5}, {5.2029L, 9.5367L, 1, -2}, {5.2029L, 9.5367L, -3, 1},
               {0.7233L, 1.0L, 1, -1},     {0.7233L, 1.0L, 0, 2},      {19.189L, 30.070L, -1, 2},
               {0.3871L, 30.0699L, 2, -5}};
  for (const CASE& C : CASES) {
    const TKELONE EP = PLANETELEMENTS(C.AP, 0.8e-3L, 0.7e-3L, 0.3L, 1.1L);
    const TKELONE EQ = PLANETELEMENTS(C.AQ, 1.2e-3L, 0.9e-3L, -2.0L, 2.5L);
    const TERRORS E = COMPARE(HARMONIC(EP, EQ, C.KP, C.KQ, 12), EP, EQ, QUADRATURE(EP, EQ, C.KP, C.KQ));
    EXPECT_LE(E.H, 1e-19L) << C.AP << " k " << C.KP << " " << C.KQ;
    EXPECT_LE(E.DMAX, 1e-19L) << C.AP << " k " << C.KP << " " << C.KQ;
  }
}

TEST(PairHarmonic, ErrorShrinksLikeThePowerOfTheFirstOmittedDegree) {
  // The degrees of a harmonic's terms have the parity of KP + KQ, so
  // truncation at D omits first degree D + 2 or D + 1: doubling every small
  // quantity multiplies the error by 2 to that power.
  struct CASE {
    int KP, KQ, DEG, OMITTED;
    long double X;
  } CASES[] = {{2, -5, 5, 7, 4e-3L}, {2, -5, 6, 7, 4e-3L}, {1, -1, 4, 6, 4e-3L}, {1, -2, 3, 5, 2e-3L}};
  for (const CASE& C : CASES) {
    long double ERR[2];
    for (int K = 0; K < 2; ++K) {
      const long double X = C.X * (1 + K);
      const TKELONE EP = PLANETELEMENTS(5.2029L, 0.8L * X, 0.7L * X, 0.3L, 1.1L);
      const TKELONE EQ = PLANETELEMENTS(9.5367L, 1.2L * X, 0.9L * X, -2.0L, 2.5L);
      TCOMPLEX H;
      TDERIVS D;
      HARMONICVALUE(HARMONIC(EP, EQ, C.KP, C.KQ, C.DEG), EP, EQ, H, D);
      ERR[K] = std::abs(H - QUADRATURE(EP, EQ, C.KP, C.KQ).H);
    }
    const long double RATIO = ERR[1] / ERR[0], WANT = std::ldexp(1.0L, C.OMITTED);
    // Measured: within 4e-5 of the power; the next omitted degree adds 2X^2.
    EXPECT_GT(RATIO, 0.99L * WANT) << C.KP << " " << C.KQ << " degree " << C.DEG;
    EXPECT_LT(RATIO, 1.01L * WANT) << C.KP << " " << C.KQ << " degree " << C.DEG;
  }
}

TEST(PairHarmonic, AtJ2000TheErrorFallsAsTheDegreeGrows) {
  // The largest relative error of the value and the ten derivatives, for the
  // harmonics of the near-commensurabilities of the giant planets.
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  struct CASE {
    int P, Q, KP, KQ;
  } CASES[] = {{5, 6, 2, -5}, {5, 6, 1, -2}, {6, 7, 1, -3}, {7, 8, 1, -2}};
  for (const CASE& C : CASES) {
    const TQUADRATURE Q = QUADRATURE(E[C.P], E[C.Q], C.KP, C.KQ);
    long double LAST = 1;
    for (int DEG = 4; DEG <= 12; DEG += 2) {
      const TERRORS R = COMPARE(HARMONIC(E[C.P], E[C.Q], C.KP, C.KQ, DEG), E[C.P], E[C.Q], Q);
      const long double WORST = std::fmax(R.H, R.DMAX);
      EXPECT_LT(WORST, LAST) << C.P << C.Q << " k " << C.KP << " " << C.KQ << " degree " << DEG;
      LAST = WORST;
    }
  }
}

}  // namespace
