// The second-order secular function of one harmonic against the bracket
// formula evaluated numerically from harmonics computed by quadrature.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "tests/support/undirave.h"
#include "terms/second/unharmon.h"
#include "terms/start/unjstart.h"
#include "terms/second/unsecbra.h"
#include "tests/support/untestfx.h"

namespace {

// A pair of planets P < Q at the axes AP, AQ, with the Keplerian mean
// motions as divisor mean motions (the test is of the algebra, not of the
// divisors).
struct TPAIRSET {
  TBRAPAIR B;
  long double N[2];
};
TPAIRSET PAIROF(int P, int Q, long double AP, long double AQ) {
  TPAIRSET S;
  const int PLANET[2] = {P, Q};
  const long double A[2] = {AP, AQ};
  for (int J = 0; J < 2; ++J) {
    S.B.MASS[J] = 1 / TQUAD(SYSTEMOFMASS[PLANET[J]]);
    S.B.AXIS[J] = A[J];
    const TQUAD MU = TQUAD(SQRGAUK) * (1 + S.B.MASS[J]);
    S.B.ACTION[J] = QSQRT(MU * A[J]);
    const TQUAD N = QSQRT(MU / (TQUAD(A[J]) * A[J] * A[J]));
    S.B.DNDL[J] = -3 * N / S.B.ACTION[J];
    S.N[J] = static_cast<long double>(N);
  }
  return S;
}

// The bracket formula with h by quadrature (the error falls like alpha^N:
// 128 nodes are enough up to the Earth-Mars axis ratio, 192 for Venus-Earth).
long double NUMERICAL(const TKELONE& EP, const TKELONE& EQ, int KP, int KQ, const TPAIRSET& P, int NODES = 128) {
  return DIRECTSECOND(EP, EQ, KP, KQ, P.B, P.N[0], P.N[1], NODES);
}

// The series U/d + V/d^2 of one harmonic at degree DEG, for the axes of P.
struct TSERIES {
  TPOISSON U, V;
  TQUAD DIV;
};
TSERIES SERIESOF(int KP, int KQ, const TPAIRSET& P, int DEG) {
  const int DH = DEG + 2 - std::abs(KP + KQ);
  const THARMFUN H = HARMONICPAIR(P.B.AXIS[0] / P.B.AXIS[1], HARMTOOLS(KP, KQ, DH));
  TSERIES S{POIZERO(4, DEG), POIZERO(4, DEG), KP * TQUAD(P.N[0]) + KQ * TQUAD(P.N[1])};
  ADDSECONDORDER(H, P.B, DEG, S.U, S.V);
  return S;
}
long double VALUE(const TSERIES& S, const TKELONE& EP, const TKELONE& EQ) {
  const TQUAD X[4] = {EP[2], EP[3], EQ[2], EQ[3]};
  const TQUAD PHI[4] = {TQUAD(EP[5]) + EP[6], EP[6], TQUAD(EQ[5]) + EQ[6], EQ[6]};
  return static_cast<long double>(POIVALUE(S.U, X, PHI) / S.DIV + POIVALUE(S.V, X, PHI) / (S.DIV * S.DIV));
}

TEST(SecondOrderBracket, AgreesWithTheFormulaOnHarmonicsByQuadratureAtSmallEAndS) {
  // e, s near 1e-3 at degree 10: the series is complete to far below
  // rounding, so the two agree to the 80-bit evaluation of the formula
  // (measured: 2e-19, and 5e-18 for the near-resonant harmonic of
  // Jupiter-Saturn, whose slow part the formula forms as a small difference
  // of products; 1e-18 for the inner planets). Jupiter-Saturn
  // takes the near-resonant harmonic, one whose lowest terms are of degree 1
  // (linear in e: only the fast part acts on it), and one of degree 0 with a
  // large indirect part; the inner planets take a small axis ratio with a
  // planet of a thousandth of Jupiter's mass (Mercury-Jupiter), the nearest
  // commensurability of Earth-Mars, and a harmonic of degree 2 at the largest
  // axis ratio (Venus-Earth); each at two sets of angles.
  struct CASE {
    int P, Q;
    long double AP, AQ;
    int KP, KQ, NODES;
    long double TOL;
  } CASES[] = {{5, 6, 5.2029L, 9.5367L, 2, -5, 128, 1e-17L}, {5, 6, 5.2029L, 9.5367L, 1, -2, 128, 1e-17L},
               {5, 6, 5.2029L, 9.5367L, 1, -1, 128, 1e-17L}, {1, 5, 0.3871L, 5.2029L, 1, -2, 128, 3e-18L},
               {3, 4, 1.0000L, 1.5237L, 1, -2, 128, 3e-18L}, {2, 3, 0.7233L, 1.0000L, 3, -5, 192, 3e-18L}};
  const long double ANGLES[2][4] = {{0.3L, 1.1L, -2.0L, 2.5L}, {-1.4L, -0.6L, 2.2L, 0.9L}};
  for (const CASE& C : CASES) {
    const TPAIRSET P = PAIROF(C.P, C.Q, C.AP, C.AQ);
    const TSERIES S = SERIESOF(C.KP, C.KQ, P, 10);
    for (const auto& A : ANGLES) {
      const TKELONE EP = PLANETELEMENTS(C.AP, 0.8e-3L, 0.7e-3L, A[0], A[1]);
      const TKELONE EQ = PLANETELEMENTS(C.AQ, 1.2e-3L, 0.9e-3L, A[2], A[3]);
      const long double WANT = NUMERICAL(EP, EQ, C.KP, C.KQ, P, C.NODES), GOT = VALUE(S, EP, EQ);
      EXPECT_LE(std::fabs(GOT / WANT - 1), C.TOL)
          << C.P << C.Q << " k " << C.KP << " " << C.KQ << " omega_p " << A[0] << ": " << GOT / WANT - 1;
    }
  }
}

TEST(SecondOrderBracket, DerivativesInTheElementsAgreeWithTheFormula) {
  // Differences of the formula over a step of 1e-5 of each element against
  // those of the series over the same step, at e, s near 1e-2 for the
  // near-resonant harmonic: every derivative the equations of motion take.
  // The series is truncated at degree 10 (measured: 1.2e-11 at most).
  const TPAIRSET P = PAIROF(5, 6, 5.2029L, 9.5367L);
  const TKELONE EP = PLANETELEMENTS(5.2029L, 0.8e-2L, 0.7e-2L, 0.3L, 1.1L);
  const TKELONE EQ = PLANETELEMENTS(9.5367L, 1.2e-2L, 0.9e-2L, -2.0L, 2.5L);
  const long double H = 1e-5L;
  const TSERIES SER25 = SERIESOF(2, -5, P, 10);
  struct CASE {
    int PLANET, SLOT;
  } CASES[] = {{0, 2}, {0, 3}, {0, 5}, {0, 6}, {1, 2}, {1, 3}, {1, 5}, {1, 6}};
  for (const CASE& C : CASES) {
    long double NUM[2], SER[2];
    for (int S = 0; S < 2; ++S) {
      TKELONE X[2] = {EP, EQ};
      const long double STEP = (S == 0 ? 1 : -1) * H * (C.SLOT <= 3 ? X[C.PLANET][C.SLOT] : 1);
      X[C.PLANET][C.SLOT] += STEP;
      NUM[S] = NUMERICAL(X[0], X[1], 2, -5, P);
      SER[S] = VALUE(SER25, X[0], X[1]);
    }
    const long double DN = NUM[0] - NUM[1], DS = SER[0] - SER[1];
    EXPECT_LE(std::fabs(DS / DN - 1), 3e-11L) << "planet " << C.PLANET << " slot " << C.SLOT;
  }
}

}  // namespace

namespace {

// With the same rate r on all four slow angles, every term of the harmonic
// (k_p, k_q) turns at d + m r, m = -(k_p + k_q) by rotation invariance: the
// divisors of the terms are all d + m r, and the parts are those of
// ADDSECONDORDER over that one divisor.
TEST(SecondOrderBracket, EqualRatesShiftEveryDivisorByTheSameAmount) {
  const TPAIRSET P = PAIROF(5, 6, 5.2026L, 9.5549L);
  for (const auto& [KP, KQ] : {std::pair{2, -5}, std::pair{1, -2}, std::pair{1, -1}}) {
    const TSERIES S = SERIESOF(KP, KQ, P, 6);
    for (const TQUAD R : {TQUAD(0), S.DIV / 40, -S.DIV / 25}) {
      SCOPED_TRACE(std::to_string(KP) + "," + std::to_string(KQ) + " r/d " +
                   std::to_string(static_cast<double>(R / S.DIV)));
      const THARMFUN H = HARMONICPAIR(P.B.AXIS[0] / P.B.AXIS[1], HARMTOOLS(KP, KQ, 6 + 2 - std::abs(KP + KQ)));
      const TPOISSON Z = POIZERO(4, 6);
      TSLOWPARTS X{Z, Z, Z, Z};
      ADDSECONDORDERSLOW(H, P.B, 6, TSLOWDIVISOR{S.DIV, {R, R, R, R}}, X);
      const TQUAD D = S.DIV - (KP + KQ) * R;
      const struct {
        const TPOISSON& GOT;
        const TPOISSON& PLAIN;
        TQUAD SCALE;
      } PARTS[] = {{X.U1, S.U, 1 / D}, {X.U2, S.U, 1 / (D * D)}, {X.V2, S.V, 1 / (D * D)}, {X.V3, S.V, 1 / (D * D * D)}};
      for (const auto& Q : PARTS) {
        TQUAD LARGEST = 0, WORST = 0;
        for (const auto& [K, A] : Q.PLAIN.TERMS) {
          const TSERDEG G = POITERM(Q.GOT, K);
          for (std::size_t I = 0; I < A.C.size(); ++I) {
            LARGEST = std::max(LARGEST, QABS(A.C[I] * Q.SCALE));
            WORST = std::max(WORST, QABS(G.C[I] - A.C[I] * Q.SCALE));
          }
        }
        // Measured: equal to 1e-32 of the largest coefficient, quadruple rounding.
        EXPECT_LE(static_cast<long double>(WORST), 1e-30L * static_cast<long double>(LARGEST));
        EXPECT_GT(static_cast<long double>(LARGEST), 0.0L) << "a part with terms";
      }
    }
  }
}

}  // namespace
