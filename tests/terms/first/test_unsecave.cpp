// The averaged function of a pair against direct numerical double averaging,
// the Laplace-Lagrange function, and the symmetry of the two files of a pair.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/undirave.h"
#include "terms/start/unjstart.h"
#include "terms/first/unsecave.h"
#include "terms/first/unsecrow.h"
#include "tests/support/untestfx.h"

namespace {

using TDERIVS = TARRAY<long double, 1, 12>;

// Rows of file (I, J) at degree DEG for the axes of EI and EJ.
std::vector<TROWVAR> ROWSOF(int I, int J, const TKELONE& EI, const TKELONE& EJ, int DEG) {
  const TQUAD ALPHA = EI[1] < EJ[1] ? TQUAD(EI[1]) / TQUAD(EJ[1]) : TQUAD(EJ[1]) / TQUAD(EI[1]);
  return SECROWS(SECULARPAIR(ALPHA, SECTOOLS(DEG)), I, J, EI[1], EJ[1]);
}

// Largest relative error of the value and of the ten non-trivial derivatives.
struct TERRORS {
  long double F, DMAX;
};
struct TQUADRATURE {
  long double F;
  TDERIVS D;
};
TQUADRATURE QUADRATURE(const TKELONE& EI, const TKELONE& EJ) {
  TQUADRATURE Q;
  DIRECTAVERAGE(EI, EJ, 256, Q.F, Q.D);
  return Q;
}
TERRORS COMPARE(const std::vector<TROWVAR>& ROWS, const TKELONE& EI, const TKELONE& EJ,
                const TQUADRATURE& Q) {
  long double FS;
  TDERIVS DS;
  ROWSVALUE(ROWS, EI, EJ, FS, DS);
  const long double FQ = Q.F;
  const TDERIVS& DQ = Q.D;
  TERRORS R{std::fabs(FS / FQ - 1), 0};
  for (int K = 1; K <= 12; ++K) {
    if (K == 4 || K == 10) {
      EXPECT_EQ(DS[K], 0.0L);  // no mean-anomaly dependence
      continue;
    }
    R.DMAX = std::fmax(R.DMAX, std::fabs(DS[K] / DQ[K] - 1));
  }
  return R;
}

// Pairs of very different axis ratios, each with the file's first planet inner and outer.
struct TPAIR {
  int I, J;
  long double AI, AJ;
};
const TPAIR PAIRS[] = {{1, 2, 0.3871L, 0.7233L}, {3, 2, 1.0L, 0.7233L}, {5, 6, 5.2029L, 9.5367L},
                       {8, 1, 30.0699L, 0.3871L}};

TEST(AveragedFunction, AgreesWithQuadratureToRoundingAtSmallEAndS) {
  // e, s near 1e-3 at degree 8: the truncation (1e-30) is far below rounding,
  // so value and derivatives agree to the 80-bit evaluation of the rows
  // (measured: 1.3e-18 and 1.2e-18 at most).
  // Two sets of angles, so that no term hides behind a vanishing cosine.
  const long double ANGLES[2][4] = {{0.3L, 1.1L, -2.0L, 2.5L}, {-1.4L, -0.6L, 2.2L, 0.9L}};
  for (const TPAIR& P : PAIRS) {
    const std::vector<TROWVAR> ROWS =
        ROWSOF(P.I, P.J, PLANETELEMENTS(P.AI, 0, 0, 0, 0), PLANETELEMENTS(P.AJ, 0, 0, 0, 0), 8);
    for (const auto& A : ANGLES) {
      const TKELONE EI = PLANETELEMENTS(P.AI, 0.8e-3L, 0.7e-3L, A[0], A[1]);
      const TKELONE EJ = PLANETELEMENTS(P.AJ, 1.2e-3L, 0.9e-3L, A[2], A[3]);
      const TERRORS E = COMPARE(ROWS, EI, EJ, QUADRATURE(EI, EJ));
      EXPECT_LE(E.F, 2e-18L) << P.I << " " << P.J << " omega_I " << A[0];
      EXPECT_LE(E.DMAX, 3e-18L) << P.I << " " << P.J << " omega_I " << A[0];
    }
  }
}

TEST(AveragedFunction, ErrorShrinksLikeThePowerDegreePlusTwo) {
  // Doubling every small quantity multiplies the truncation error by 2^(D+2).
  struct CASE {
    int DEG;
    long double X;
  } CASES[] = {{2, 1e-3L}, {4, 5e-3L}, {6, 0.02L}, {8, 0.03L}};
  for (const CASE& C : CASES) {
    const std::vector<TROWVAR> ROWS =
        ROWSOF(5, 6, PLANETELEMENTS(5.2029L, 0, 0, 0, 0), PLANETELEMENTS(9.5367L, 0, 0, 0, 0), C.DEG);
    long double ERR[2];
    for (int K = 0; K < 2; ++K) {
      const long double X = C.X * (1 + K);
      const TKELONE EI = PLANETELEMENTS(5.2029L, 0.8L * X, 0.7L * X, 0.3L, 1.1L);
      const TKELONE EJ = PLANETELEMENTS(9.5367L, 1.2L * X, 0.9L * X, -2.0L, 2.5L);
      long double FS, FQ;
      TDERIVS DS, DQ;
      ROWSVALUE(ROWS, EI, EJ, FS, DS);
      DIRECTAVERAGE(EI, EJ, 256, FQ, DQ);
      ERR[K] = std::fabs(FS - FQ);
    }
    const long double RATIO = ERR[1] / ERR[0], WANT = std::ldexp(1.0L, C.DEG + 2);
    EXPECT_GT(RATIO, 0.85L * WANT) << "degree " << C.DEG;
    EXPECT_LT(RATIO, 1.15L * WANT) << "degree " << C.DEG;
  }
}

TEST(AveragedFunction, AtJ2000TheErrorFallsAsTheDegreeGrows) {
  // The largest relative error of the value and the ten derivatives; a single
  // one may pass near zero by chance (Mercury-Venus: the value at degree 8).
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  for (const auto& [I, J] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{5, 6}, std::pair{7, 8}}) {
    const TQUADRATURE Q = QUADRATURE(E[I], E[J]);
    long double LAST = 1;
    for (int DEG = 2; DEG <= 10; DEG += 2) {
      const TERRORS R = COMPARE(ROWSOF(I, J, E[I], E[J], DEG), E[I], E[J], Q);
      const long double WORST = std::fmax(R.F, R.DMAX);
      EXPECT_LT(WORST, LAST) << I << J << " degree " << DEG;
      LAST = WORST;
    }
  }
}

// b_s^(j)(alpha) by the trapezoid rule in long double, independent of the generator.
long double LAPLACEB(long double S, int J, long double ALPHA) {
  const int N = 4096;
  long double SUM = 0;
  for (int T = 0; T < N; ++T) {
    const long double PSI = 2 * 3.14159265358979323846264338327950288L * T / N;
    SUM += std::cos(J * PSI) * std::pow(1 - 2 * ALPHA * std::cos(PSI) + ALPHA * ALPHA, -S);
  }
  return 2 * SUM / N;
}

TEST(AveragedFunction, DegreeTwoIsTheLaplaceLagrangeFunction) {
  for (const long double ALPHA : {0.25L, 0.5353L, 0.7233L}) {
    const TSECFUN F = SECULARPAIR(ALPHA, SECTOOLS(2));
    const long double B0 = LAPLACEB(0.5L, 0, ALPHA), B1 = LAPLACEB(1.5L, 1, ALPHA),
                      B2 = LAPLACEB(1.5L, 2, ALPHA);
    // Exponential terms: cos(x) is exp(ix)/2 + exp(-ix)/2.
    struct TERM {
      TANGLES K;
      TEXPONENTS E;
      long double WANT;
    } TERMS[] = {{{0, 0, 0, 0}, {0, 0, 0, 0}, B0 / 2},
                 {{0, 0, 0, 0}, {2, 0, 0, 0}, ALPHA / 8 * B1},
                 {{0, 0, 0, 0}, {0, 0, 2, 0}, ALPHA / 8 * B1},
                 {{0, 0, 0, 0}, {0, 2, 0, 0}, -ALPHA / 8 * B1},
                 {{0, 0, 0, 0}, {0, 0, 0, 2}, -ALPHA / 8 * B1},
                 {{1, 0, -1, 0}, {1, 0, 1, 0}, -ALPHA / 8 * B2},
                 {{0, 1, 0, -1}, {0, 1, 0, 1}, ALPHA / 8 * B1}};
    int NONZERO = 0;
    for (const auto& [K, T] : F.TERMS)
      for (TQUAD C : T.V.C) NONZERO += C != 0;
    EXPECT_EQ(NONZERO, 5 + 2 * 2) << "only the Laplace-Lagrange terms, each exponential pair once";
    for (const TERM& T : TERMS) {
      const long double GOT = LD(SERCOEF(F.TERMS.at(T.K).V, T.E));
      EXPECT_LE(std::fabs(GOT / T.WANT - 1), 3e-18L) << LD(ALPHA);
    }
  }
}

TEST(AveragedFunction, TheTwoFilesOfAPairAreOneFunction) {
  // File (J, I) evaluated with the planets swapped gives file (I, J)'s value
  // and its derivatives in swapped order, to rounding.
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  const auto IJ = ROWSOF(4, 5, E[4], E[5], 6), JI = ROWSOF(5, 4, E[5], E[4], 6);
  long double F1, F2;
  TDERIVS D1, D2;
  ROWSVALUE(IJ, E[4], E[5], F1, D1);
  ROWSVALUE(JI, E[5], E[4], F2, D2);
  EXPECT_LE(std::fabs(F1 / F2 - 1), 2e-19L);
  for (int K = 1; K <= 6; ++K) {
    EXPECT_LE(std::fabs(D1[K] - D2[6 + K]), 1e-18L * (std::fabs(D1[K]) + 1e-30L)) << K;
    EXPECT_LE(std::fabs(D1[6 + K] - D2[K]), 1e-18L * (std::fabs(D2[K]) + 1e-30L)) << K;
  }
}

}  // namespace
