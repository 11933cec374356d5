// The second-order secular function of one harmonic against the bracket
// formula evaluated numerically from harmonics computed by quadrature.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "shared/unallcon.h"
#include "shared/unelmini.h"
#include "terms/undirave.h"
#include "terms/unharmon.h"
#include "terms/unjstart.h"
#include "terms/unsecbra.h"

namespace {

using TCOMPLEX = std::complex<long double>;

TKELONE ELEMENTS(long double A, long double E, long double S, long double W, long double N) {
  TKELONE X{};
  X[1] = A;
  X[2] = E;
  X[3] = S;
  X[5] = W;
  X[6] = N;
  return X;
}

// Jupiter and Saturn with made-up divisor mean motions (the test is of the
// algebra, not of the divisors).
struct TPAIRSET {
  TBRAPAIR B;
  long double N[2];
};
TPAIRSET JUPITERSATURN(long double AP, long double AQ) {
  TPAIRSET P;
  const long double A[2] = {AP, AQ};
  for (int J = 0; J < 2; ++J) {
    P.B.MASS[J] = 1 / TQUAD(SYSTEMOFMASS[5 + J]);
    P.B.AXIS[J] = A[J];
    const TQUAD MU = TQUAD(SQRGAUK) * (1 + P.B.MASS[J]);
    P.B.ACTION[J] = QSQRT(MU * A[J]);
    const TQUAD N = QSQRT(MU / (TQUAD(A[J]) * A[J] * A[J]));
    P.B.DNDL[J] = -3 * N / P.B.ACTION[J];
    P.N[J] = static_cast<long double>(N);
  }
  return P;
}

// The bracket formula with h and its derivatives from quadrature (128 nodes
// are enough for the Jupiter-Saturn axis ratio: the error falls like alpha^N):
// -k^2 (m_q B_p + m_p B_q), B_j = -(k_j/d) d|h|^2/dL_j + (k_j^2 dn_j/dL_j / d^2)|h|^2
// + (i/d) {h, conj h} over (-varpi_j, Gamma_j) and (-Omega_j, Z_j).
long double NUMERICAL(const TKELONE& EP, const TKELONE& EQ, int KP, int KQ, const TPAIRSET& P, int NODES) {
  TCOMPLEX H;
  TARRAY<TCOMPLEX, 1, 10> D;
  DIRECTHARMONIC(EP, EQ, KP, KQ, NODES, H, D);
  const long double DIV = KP * P.N[0] + KQ * P.N[1];
  const TKELONE* E[2] = {&EP, &EQ};
  const int K[2] = {KP, KQ};
  long double B[2];
  for (int J = 0; J < 2; ++J) {
    const long double A = (*E[J])[1], EC = (*E[J])[2], S = (*E[J])[3];
    const long double L = static_cast<long double>(P.B.ACTION[J]);
    const long double BETA = std::sqrt(1 - EC * EC), C = std::sqrt(1 - S * S);
    const TCOMPLEX HA = D[5 * J + 1], HE = D[5 * J + 2], HS = D[5 * J + 3], HW = D[5 * J + 4], HO = D[5 * J + 5];
    const TCOMPLEX HL = HA * (2 * A / L) - HE * (BETA * (1 - BETA) / (L * EC)) - HS * (C * (1 - C) / (L * BETA * S));
    const TCOMPLEX HG = HE * (BETA / (L * EC)) + HS * (C * (1 - C) / (L * BETA * S));
    const TCOMPLEX HZ = HS * (C / (L * BETA * S));
    // d/d(-varpi) and d/d(-Omega).
    const TCOMPLEX QW = -HW, QO = -HO;
    const TCOMPLEX BRACKET = QW * std::conj(HG) - HG * std::conj(QW) + QO * std::conj(HZ) - HZ * std::conj(QO);
    B[J] = -(K[J] / DIV) * 2 * std::real(std::conj(H) * HL) +
           K[J] * K[J] * static_cast<long double>(P.B.DNDL[J]) / (DIV * DIV) * std::norm(H) +
           std::real(TCOMPLEX(0, 1) / DIV * BRACKET);
  }
  return -SQRGAUK * (static_cast<long double>(P.B.MASS[1]) * B[0] + static_cast<long double>(P.B.MASS[0]) * B[1]);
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
  // (measured: 2e-19, and 5e-18 for the near-resonant harmonic, whose slow
  // part the formula forms as a small difference of products). The harmonics take the near-resonant one,
  // one whose lowest terms are of degree 1 (linear in e: only the fast part
  // acts on it), and one of degree 0 with a large indirect part, each at two
  // sets of angles.
  const TPAIRSET P = JUPITERSATURN(5.2029L, 9.5367L);
  const long double ANGLES[2][4] = {{0.3L, 1.1L, -2.0L, 2.5L}, {-1.4L, -0.6L, 2.2L, 0.9L}};
  for (const auto& K : {std::array<int, 2>{2, -5}, std::array<int, 2>{1, -2}, std::array<int, 2>{1, -1}}) {
    const TSERIES S = SERIESOF(K[0], K[1], P, 10);
    for (const auto& A : ANGLES) {
      const TKELONE EP = ELEMENTS(5.2029L, 0.8e-3L, 0.7e-3L, A[0], A[1]);
      const TKELONE EQ = ELEMENTS(9.5367L, 1.2e-3L, 0.9e-3L, A[2], A[3]);
      const long double WANT = NUMERICAL(EP, EQ, K[0], K[1], P, 128), GOT = VALUE(S, EP, EQ);
      EXPECT_LE(std::fabs(GOT / WANT - 1), 1e-17L) << K[0] << " " << K[1] << " omega_p " << A[0];
    }
  }
}

TEST(SecondOrderBracket, DerivativesInTheElementsAgreeWithTheFormula) {
  // Differences of the formula over a step of 1e-5 of each element against
  // those of the series over the same step, at e, s near 1e-2 for the
  // near-resonant harmonic: every derivative the equations of motion take.
  // The series is truncated at degree 10 (measured: 1.2e-11 at most).
  const TPAIRSET P = JUPITERSATURN(5.2029L, 9.5367L);
  const TKELONE EP = ELEMENTS(5.2029L, 0.8e-2L, 0.7e-2L, 0.3L, 1.1L);
  const TKELONE EQ = ELEMENTS(9.5367L, 1.2e-2L, 0.9e-2L, -2.0L, 2.5L);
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
      NUM[S] = NUMERICAL(X[0], X[1], 2, -5, P, 128);
      SER[S] = VALUE(SER25, X[0], X[1]);
    }
    const long double DN = NUM[0] - NUM[1], DS = SER[0] - SER[1];
    EXPECT_LE(std::fabs(DS / DN - 1), 3e-11L) << "planet " << C.PLANET << " slot " << C.SLOT;
  }
}

}  // namespace
