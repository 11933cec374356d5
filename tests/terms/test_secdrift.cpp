// The second-order secular terms against the motion itself: a pair of
// planets perturbed by one harmonic alone, integrated without averaging;
// the mean drift of e exp(i varpi) and s exp(i Omega) is what the averaged
// equations of the runs give with the second-order rows.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unsecuro.h"
#include "shared/engine/untheled.h"
#include "terms/second/unharmon.h"
#include "terms/second/unsecbra.h"
#include "terms/first/unsecrow.h"

namespace {

using TCOMPLEX = std::complex<long double>;

// Jupiter (p) and Saturn (q) with their masses times SCALE, perturbed only by
//   H1 = -k^2 m_p m_q (h exp(i k.lambda) + conj),
// h one harmonic of their interaction, its coefficients g linear in alpha
// about the start (so that the Hamiltonian is exactly what the series says).
// Canonical pairs per unit mass (lambda, L), (-varpi, Gamma), (-Omega, Z),
// mu = FAMUP as the runs' equations take it; only theta = k.lambda enters.
struct TTOY {
  int KP, KQ;
  long double MASS[2], MU[2], ALPHA0;
  struct TTERM {
    int K[4], E[4];
    long double G, GP;
  };
  std::vector<TTERM> TERMS;
};

TTOY MAKETOY(int KP, int KQ, int DEG, long double SCALE) {
  FORFACTOM();
  TTOY T{KP, KQ, {SCALE / SYSTEMOFMASS[5], SCALE / SYSTEMOFMASS[6]}, {FAMUP[5], FAMUP[6]}, 5.2029L / 9.5367L, {}};
  const THARMFUN H = HARMONICPAIR(TQUAD(5.2029L) / TQUAD(9.5367L), HARMTOOLS(KP, KQ, DEG));
  for (const auto& [K, S] : H.TERMS)
    for (std::size_t I = 0; I < S.V.C.size(); ++I)
      if (!QZERO(S.V.C[I]) || !QZERO(S.D.C[I]))
        T.TERMS.push_back({{K[0], K[1], K[2], K[3]},
                           {S.V.M->EXP[I][0], S.V.M->EXP[I][1], S.V.M->EXP[I][2], S.V.M->EXP[I][3]},
                           static_cast<long double>(S.V.C[I]),
                           static_cast<long double>(S.D.C[I])});
  return T;
}

// State: theta, then per planet j at 1 + 5j: L, varpi, Gamma, Omega, Z.
using TSTATE = std::array<long double, 11>;

// a, e, s, varpi, Omega of both planets.
void ELEMENTSOF(const TTOY& T, const TSTATE& Y, long double X[2][5]) {
  for (int J = 0; J < 2; ++J) {
    const long double L = Y[1 + 5 * J], G = L - Y[3 + 5 * J], H = G - Y[5 + 5 * J];
    X[J][0] = L * L / T.MU[J];
    X[J][1] = std::sqrt(1 - (G / L) * (G / L));
    X[J][2] = std::sqrt(1 - (H / G) * (H / G));
    X[J][3] = Y[2 + 5 * J];
    X[J][4] = Y[4 + 5 * J];
  }
}

TSTATE RIGHTHAND(const TTOY& T, const TSTATE& Y) {
  long double X[2][5];
  ELEMENTSOF(T, Y, X);
  const long double AP = X[0][0], AQ = X[1][0], ALPHA = AP / AQ;
  // h and its derivatives in a, e, s, varpi, Omega of both planets (index 5j + slot).
  TCOMPLEX H = 0, D[10] = {};
  for (const TTOY::TTERM& C : T.TERMS) {
    const long double ARG = C.K[0] * X[0][3] + C.K[1] * X[0][4] + C.K[2] * X[1][3] + C.K[3] * X[1][4];
    const TCOMPLEX PHASE = std::polar(1.0L, ARG);
    const long double G = C.G + C.GP * (ALPHA - T.ALPHA0);
    const long double SMALL[4] = {X[0][1], X[0][2], X[1][1], X[1][2]};
    long double MONO = 1;
    for (int V = 0; V < 4; ++V) MONO *= std::pow(SMALL[V], C.E[V]);
    H += G * MONO / AQ * PHASE;
    D[0] += C.GP * MONO / (AQ * AQ) * PHASE;
    D[5] -= (G + ALPHA * C.GP) * MONO / (AQ * AQ) * PHASE;
    for (int V = 0; V < 4; ++V)
      if (C.E[V] > 0) D[5 * (V / 2) + 1 + V % 2] += G * C.E[V] * MONO / SMALL[V] / AQ * PHASE;
    for (int J = 0; J < 2; ++J)
      for (int A = 0; A < 2; ++A) D[5 * J + 3 + A] += TCOMPLEX(0, C.K[2 * J + A]) * G * MONO / AQ * PHASE;
  }
  const TCOMPLEX WAVE = std::polar(1.0L, Y[0]);
  auto F = [&](TCOMPLEX Z) { return 2 * std::real(Z * WAVE); };  // derivative of h e^{i theta} + conj
  TSTATE R{};
  const int KJ[2] = {T.KP, T.KQ};
  for (int J = 0; J < 2; ++J) {
    const long double L = Y[1 + 5 * J], A = X[J][0], E = X[J][1], S = X[J][2];
    const long double BETA = std::sqrt(1 - E * E), C = std::sqrt(1 - S * S);
    const long double FA = F(D[5 * J]), FE = F(D[5 * J + 1]), FS = F(D[5 * J + 2]);
    const long double FL = FA * 2 * A / L - FE * BETA * (1 - BETA) / (L * E) - FS * C * (1 - C) / (L * BETA * S);
    const long double FG = FE * BETA / (L * E) + FS * C * (1 - C) / (L * BETA * S);
    const long double FZ = FS * C / (L * BETA * S);
    // Per unit mass of j the perturbation is -k^2 m_other F.
    const long double K2M = SQRGAUK * T.MASS[1 - J];
    R[0] += KJ[J] * (T.MU[J] * T.MU[J] / (L * L * L) - K2M * FL);
    R[1 + 5 * J] = K2M * F(TCOMPLEX(0, KJ[J]) * H);
    R[2 + 5 * J] = K2M * FG;
    R[3 + 5 * J] = -K2M * F(D[5 * J + 3]);
    R[4 + 5 * J] = K2M * FZ;
    R[5 + 5 * J] = -K2M * F(D[5 * J + 4]);
  }
  return R;
}

// z and zeta of both planets.
void VECTORS(const TTOY& T, const TSTATE& Y, TCOMPLEX Z[4]) {
  long double X[2][5];
  ELEMENTSOF(T, Y, X);
  for (int J = 0; J < 2; ++J) {
    Z[2 * J] = std::polar(X[J][1], X[J][3]);
    Z[2 * J + 1] = std::polar(X[J][2], X[J][4]);
  }
}

// d z/dt and d zeta/dt of both planets from the runs' equations with the
// second-order function of the harmonic as the disturbing function.
void AVERAGEDRATES(const TTOY& T, const TSTATE& Y, TCOMPLEX R[4]) {
  long double X[2][5];
  ELEMENTSOF(T, Y, X);
  const int DEG = 10;
  TBRAPAIR B;
  long double N[2];
  for (int J = 0; J < 2; ++J) {
    B.MASS[J] = T.MASS[J];
    B.AXIS[J] = X[J][0];
    B.ACTION[J] = Y[1 + 5 * J];
    N[J] = T.MU[J] * T.MU[J] / (Y[1 + 5 * J] * Y[1 + 5 * J] * Y[1 + 5 * J]);
    B.DNDL[J] = -3 * N[J] / B.ACTION[J];
  }
  THARMFUN H{T.KP, T.KQ, 5, TQUAD(X[0][0]) / X[1][0], {}};
  for (const TTOY::TTERM& C : T.TERMS) {
    const TANGLES K{C.K[0], C.K[1], C.K[2], C.K[3]};
    auto IT = H.TERMS.find(K);
    if (IT == H.TERMS.end()) IT = H.TERMS.emplace(K, TSECTERM{SERZERO(4, 5), SERZERO(4, 5)}).first;
    const TEXPONENTS E{C.E[0], C.E[1], C.E[2], C.E[3]};
    SERADDTO(IT->second.V, E, C.G + C.GP * (static_cast<long double>(H.ALPHA) - T.ALPHA0));
    SERADDTO(IT->second.D, E, C.GP);
  }
  TPOISSON U = POIZERO(4, DEG), V = POIZERO(4, DEG), S = POIZERO(4, DEG);
  ADDSECONDORDER(H, B, DEG, U, V);
  const TQUAD DIV = T.KP * TQUAD(N[0]) + T.KQ * TQUAD(N[1]);
  for (const auto* P : {&U, &V})
    for (const auto& [K, A] : P->TERMS) {
      auto IT = S.TERMS.find(K);
      if (IT == S.TERMS.end()) IT = S.TERMS.emplace(K, SERZERO(4, DEG)).first;
      SERAXPY(IT->second, P == &U ? 1 / DIV : 1 / (DIV * DIV), A);
    }
  // The rows of files (5, 6) and (6, 5), scaled by k^2 m of the other planet
  // as the reader does, give the secular derivatives the runs sum.
  TKELALL E, W;
  TKELDAN DD;
  for (int I = 1; I <= 8; ++I) {
    E[I] = TKELONE{};
    W[I] = TKELONE{};
    E[I][1] = 1;
    E[I][2] = E[I][3] = 0.1L;  // planets without terms: away from e = 0, s = 0
  }
  for (int J = 0; J < 2; ++J) {
    TKELONE& X5 = E[5 + J];
    X5[1] = X[J][0];
    X5[2] = X[J][1];
    X5[3] = X[J][2];
    X5[5] = X[J][3] - X[J][4];
    X5[6] = X[J][4];
  }
  for (int J = 0; J < 2; ++J) {
    const int I = 5 + J, O = 6 - J;
    long double F;
    TARRAY<long double, 1, 12> DF;
    ROWSVALUE(FLATROWS(S, I, O, E[I][1], E[O][1]), E[I], E[O], F, DF);
    for (int K = 1; K <= 6; ++K) W[I][K] = SQRGAUK * T.MASS[1 - J] * DF[K];
  }
  SIMPLEDER(E, DD);
  TVARALL FV;
  EQUTREFUR(E, DD, W, FV);
  EQUFIVESI(E, DD, W, FV);
  for (int J = 0; J < 2; ++J) {
    R[2 * J] = TCOMPLEX(FV[5 + J + 16], FV[5 + J + 24]);
    R[2 * J + 1] = TCOMPLEX(FV[5 + J + 32], FV[5 + J + 40]);
  }
}

// The largest relative difference, over z and zeta of both planets, between
// the mean drift of the unaveraged motion over 40 periods of theta (Hann-
// weighted means over the first and last four) and the averaged rates.
long double DRIFTERROR(int KP, int KQ, int DEG, long double SCALE) {
  const TTOY T = MAKETOY(KP, KQ, DEG, SCALE);
  TSTATE Y{};
  Y[0] = 0.3L;
  const long double E0[2] = {0.0484L, 0.0539L}, S0[2] = {0.0228L, 0.0434L}, W0[2] = {0.257L, 1.616L},
                    O0[2] = {1.754L, 1.984L}, A0[2] = {5.2029L, 9.5367L};
  for (int J = 0; J < 2; ++J) {
    const long double L = std::sqrt(T.MU[J] * A0[J]), G = L * std::sqrt(1 - E0[J] * E0[J]);
    Y[1 + 5 * J] = L;
    Y[2 + 5 * J] = W0[J];
    Y[3 + 5 * J] = L - G;
    Y[4 + 5 * J] = O0[J];
    Y[5 + 5 * J] = G - G * std::sqrt(1 - S0[J] * S0[J]);
  }
  TCOMPLEX R0[4], R1[4];
  AVERAGEDRATES(T, Y, R0);
  const long double PERIOD = 2 * PI / std::fabs(RIGHTHAND(T, Y)[0]);
  const int STEPS = 256, PERIODS = 40, WINDOW = 4;
  const long double H = PERIOD / STEPS;
  const long N = static_cast<long>(PERIODS) * STEPS;
  TCOMPLEX M0[4] = {}, M1[4] = {};
  long double W0S = 0, W1S = 0;
  for (long K = 0;; ++K) {
    TCOMPLEX Z[4];
    VECTORS(T, Y, Z);
    if (K <= WINDOW * STEPS) {
      const long double W = 1 - std::cos(2 * PI * K / (WINDOW * STEPS));
      for (int I = 0; I < 4; ++I) M0[I] += W * Z[I];
      W0S += W;
    }
    if (K >= N - WINDOW * STEPS) {
      const long double W = 1 - std::cos(2 * PI * (K - (N - WINDOW * STEPS)) / (WINDOW * STEPS));
      for (int I = 0; I < 4; ++I) M1[I] += W * Z[I];
      W1S += W;
    }
    if (K == N) break;
    // Classical Runge-Kutta: 256 steps a period leave its error far below the drift's.
    TSTATE K1 = RIGHTHAND(T, Y), X = Y;
    for (int I = 0; I < 11; ++I) X[I] = Y[I] + H / 2 * K1[I];
    TSTATE K2 = RIGHTHAND(T, X);
    for (int I = 0; I < 11; ++I) X[I] = Y[I] + H / 2 * K2[I];
    TSTATE K3 = RIGHTHAND(T, X);
    for (int I = 0; I < 11; ++I) X[I] = Y[I] + H * K3[I];
    TSTATE K4 = RIGHTHAND(T, X);
    for (int I = 0; I < 11; ++I) Y[I] += H / 6 * (K1[I] + 2 * K2[I] + 2 * K3[I] + K4[I]);
  }
  AVERAGEDRATES(T, Y, R1);
  const long double SPAN = (N - WINDOW * STEPS) * H;
  long double WORST = 0;
  for (int I = 0; I < 4; ++I) {
    const TCOMPLEX MEASURED = (M1[I] / W1S - M0[I] / W0S) / SPAN, PREDICTED = (R0[I] + R1[I]) / 2.0L;
    WORST = std::fmax(WORST, std::abs(MEASURED - PREDICTED) / std::abs(PREDICTED));
  }
  return WORST;
}

TEST(SecondOrderDrift, TheUnaveragedMotionDriftsAsTheSecondOrderRowsSay) {
  // The difference is of the next order in the masses: it falls in
  // proportion when they are divided by 3 (measured: ratios 0.331 to 0.334).
  // With masses 1/300 and 1/100 of the planets' it was 5.0e-4 (the great
  // inequality), 8.2e-5 and 4.1e-5. The cases: the near-resonant harmonic
  // (the divisor in both powers, the slow pairs), one linear in the
  // eccentricities (only the fast part acts, with the dependence on the
  // axes), one of degree 0 with an indirect part as large as the direct one.
  struct CASE {
    int KP, KQ, DEG;
    long double SCALE, TOLERANCE;
  } CASES[] = {{2, -5, 3, 1.0L / 300, 6e-4L}, {1, -2, 2, 1.0L / 100, 1e-4L}, {1, -1, 2, 1.0L / 100, 5e-5L}};
  for (const CASE& C : CASES) {
    const long double E1 = DRIFTERROR(C.KP, C.KQ, C.DEG, C.SCALE), E3 = DRIFTERROR(C.KP, C.KQ, C.DEG, C.SCALE / 3);
    EXPECT_LE(E1, C.TOLERANCE) << C.KP << " " << C.KQ;
    EXPECT_GT(E3 / E1, 0.30L) << C.KP << " " << C.KQ;
    EXPECT_LT(E3 / E1, 0.37L) << C.KP << " " << C.KQ;
  }
}

}  // namespace
