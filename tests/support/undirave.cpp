#include "tests/support/undirave.h"

#include <array>
#include <cmath>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "terms/series/unquadfl.h"

namespace {

// A number with one derivative, for forward-mode differentiation; quadruple
// precision keeps the sums over the grid well below the rounding of 80 bits.
struct TDUAL {
  TQUAD V, D;
};
TDUAL operator+(TDUAL A, TDUAL B) { return {A.V + B.V, A.D + B.D}; }
TDUAL operator-(TDUAL A, TDUAL B) { return {A.V - B.V, A.D - B.D}; }
TDUAL operator*(TDUAL A, TDUAL B) { return {A.V * B.V, A.D * B.V + A.V * B.D}; }
TDUAL operator/(TDUAL A, TDUAL B) { return {A.V / B.V, (A.D * B.V - A.V * B.D) / (B.V * B.V)}; }
TDUAL DSIN(TDUAL A) { return {QSIN(A.V), QCOS(A.V) * A.D}; }
TDUAL DCOS(TDUAL A) { return {QCOS(A.V), -QSIN(A.V) * A.D}; }
TDUAL DSQRT(TDUAL A) {
  const TQUAD R = QSQRT(A.V);
  return {R, A.D / (2 * R)};
}
TDUAL CONST(TQUAD X) { return {X, 0}; }

// Heliocentric position and its derivative along one element: slot DIR
// (1 a, 2 e, 3 s, 5 omega, 6 Omega), or none for DIR = 0.
void POSITION(const TKELONE& E, TQUAD M, int DIR, TDUAL R[3]) {
  TDUAL X[7];
  for (int K = 1; K <= 6; ++K) X[K] = {E[K], TQUAD(K == DIR ? 1 : 0)};
  const TDUAL A = X[1], EC = X[2], S = X[3], W = X[5], N = X[6];
  // Kepler's equation by Newton from M + e sin M; the derivative part
  // converges with the value.
  TDUAL EA = CONST(M) + EC * DSIN(CONST(M));
  for (int IT = 0; IT < 12; ++IT)
    EA = EA - (EA - EC * DSIN(EA) - CONST(M)) / (CONST(1) - EC * DCOS(EA));
  const TDUAL CI = DSQRT(CONST(1) - S * S);
  const TDUAL CW = DCOS(W), SW = DSIN(W), CN = DCOS(N), SN = DSIN(N);
  const TDUAL P[3] = {CW * CN - SW * SN * CI, CW * SN + SW * CN * CI, SW * S};
  const TDUAL Q[3] = {CONST(0) - SW * CN - CW * SN * CI, CONST(0) - SW * SN + CW * CN * CI, CW * S};
  const TDUAL U = A * (DCOS(EA) - EC), V = A * DSQRT(CONST(1) - EC * EC) * DSIN(EA);
  for (int K = 0; K < 3; ++K) R[K] = U * P[K] + V * Q[K];
}

// Position r and scaled velocity u = v / (n a) at mean longitude LAMBDA, with
// their derivatives along one element at fixed LAMBDA: DIR 1 a, 2 e, 3 s,
// 4 varpi, 5 Omega, or none for DIR = 0.
void STATEALONG(const TKELONE& E, TQUAD LAMBDA, int DIR, TDUAL R[3], TDUAL U[3]) {
  const TQUAD VARPI = TQUAD(E[5]) + E[6];
  // A step in varpi moves omega and takes M back; one in Omega moves omega back.
  const TDUAL A{E[1], TQUAD(DIR == 1)}, EC{E[2], TQUAD(DIR == 2)}, S{E[3], TQUAD(DIR == 3)};
  const TDUAL W{E[5], TQUAD(DIR == 4 ? 1 : DIR == 5 ? -1 : 0)}, N{E[6], TQUAD(DIR == 5)};
  const TDUAL M{LAMBDA - VARPI, TQUAD(DIR == 4 ? -1 : 0)};
  TDUAL EA = M + EC * DSIN(M);
  for (int IT = 0; IT < 12; ++IT) EA = EA - (EA - EC * DSIN(EA) - M) / (CONST(1) - EC * DCOS(EA));
  const TDUAL CI = DSQRT(CONST(1) - S * S), BETA = DSQRT(CONST(1) - EC * EC);
  const TDUAL CW = DCOS(W), SW = DSIN(W), CN = DCOS(N), SN = DSIN(N);
  const TDUAL P[3] = {CW * CN - SW * SN * CI, CW * SN + SW * CN * CI, SW * S};
  const TDUAL Q[3] = {CONST(0) - SW * CN - CW * SN * CI, CONST(0) - SW * SN + CW * CN * CI, CW * S};
  const TDUAL CE = DCOS(EA), SE = DSIN(EA), RA = CONST(1) - EC * CE;
  for (int K = 0; K < 3; ++K) {
    R[K] = A * ((CE - EC) * P[K] + BETA * SE * Q[K]);
    U[K] = (BETA * CE * Q[K] - SE * P[K]) / RA;
  }
}

}  // namespace

void DIRECTAVERAGE(const TKELONE& EI, const TKELONE& EJ, int NODES, long double& F,
                   TARRAY<long double, 1, 12>& DF) {
  if (NODES < 4) RUNERROR("", 0, "at least 4 quadrature nodes");
  const int DIRS[6] = {0, 1, 2, 3, 5, 6};
  // RI[d][t]: position of I at node t with its derivative along direction d.
  std::vector<std::vector<std::array<TDUAL, 3>>> RI(6), RJ(6);
  for (int D = 0; D < 6; ++D)
    for (int T = 0; T < NODES; ++T) {
      const TQUAD M = 2 * QPI() * T / NODES;
      std::array<TDUAL, 3> P, Q;
      POSITION(EI, M, DIRS[D], P.data());
      POSITION(EJ, M, DIRS[D], Q.data());
      RI[D].push_back(P);
      RJ[D].push_back(Q);
    }
  TQUAD SUM = 0;
  TQUAD DSUM[12] = {};
  for (int T = 0; T < NODES; ++T)
    for (int U = 0; U < NODES; ++U) {
      TQUAD DX[3];
      for (int K = 0; K < 3; ++K) DX[K] = RI[0][T][K].V - RJ[0][U][K].V;
      const TQUAD R2 = DX[0] * DX[0] + DX[1] * DX[1] + DX[2] * DX[2];
      const TQUAD INV = 1 / QSQRT(R2);
      SUM += INV;
      // d(1/|d|) = -(d . dd) / |d|^3.
      const TQUAD INV3 = INV * INV * INV;
      for (int D = 1; D < 6; ++D) {
        TQUAD DI = 0, DJ = 0;
        for (int K = 0; K < 3; ++K) {
          DI += DX[K] * RI[D][T][K].D;
          DJ -= DX[K] * RJ[D][U][K].D;
        }
        DSUM[D] -= DI * INV3;
        DSUM[6 + D] -= DJ * INV3;
      }
    }
  const TQUAD NN = TQUAD(NODES) * NODES;
  F = static_cast<long double>(SUM / NN);
  const int SLOT[6] = {0, 1, 2, 3, 5, 6};
  for (int K = 1; K <= 12; ++K) DF[K] = 0;
  for (int D = 1; D < 6; ++D) {
    DF[SLOT[D]] = static_cast<long double>(DSUM[D] / NN);
    DF[6 + SLOT[D]] = static_cast<long double>(DSUM[6 + D] / NN);
  }
}

void DIRECTHARMONIC(const TKELONE& EI, const TKELONE& EJ, int KI, int KJ, int NODES,
                    std::complex<long double>& H, TARRAY<std::complex<long double>, 1, 10>& DH) {
  if (NODES < 4) RUNERROR("", 0, "at least 4 quadrature nodes");
  // State of each planet at every node along each of the six directions,
  // and 1/sqrt(a) with its derivative in a.
  struct TSTATE {
    TDUAL R[3], U[3];
  };
  std::vector<std::vector<TSTATE>> SI(6, std::vector<TSTATE>(NODES)), SJ = SI;
  for (int D = 0; D < 6; ++D)
    for (int T = 0; T < NODES; ++T) {
      const TQUAD L = 2 * QPI() * T / NODES;
      STATEALONG(EI, L, D, SI[D][T].R, SI[D][T].U);
      STATEALONG(EJ, L, D, SJ[D][T].R, SJ[D][T].U);
    }
  std::vector<std::array<TQUAD, 2>> WI(NODES), WJ(NODES);
  for (int T = 0; T < NODES; ++T) {
    const TQUAD L = 2 * QPI() * T / NODES;
    WI[T] = {QCOS(KI * L), -QSIN(KI * L)};
    WJ[T] = {QCOS(KJ * L), -QSIN(KJ * L)};
  }
  const TQUAD RI = 1 / QSQRT(TQUAD(EI[1])), RJ = 1 / QSQRT(TQUAD(EJ[1]));
  const TQUAD DRI = -RI / (2 * TQUAD(EI[1])), DRJ = -RJ / (2 * TQUAD(EJ[1]));
  TQUAD SUM[11][2] = {};
  for (int T = 0; T < NODES; ++T)
    for (int U = 0; U < NODES; ++U) {
      const TSTATE &A = SI[0][T], &B = SJ[0][U];
      TQUAD DX[3], UU = 0;
      for (int K = 0; K < 3; ++K) {
        DX[K] = A.R[K].V - B.R[K].V;
        UU += A.U[K].V * B.U[K].V;
      }
      const TQUAD INV = 1 / QSQRT(DX[0] * DX[0] + DX[1] * DX[1] + DX[2] * DX[2]), INV3 = INV * INV * INV;
      TQUAD F[11];
      F[0] = INV - UU * RI * RJ;
      for (int D = 1; D < 6; ++D) {
        TQUAD DI = 0, DJ = 0, UI = 0, UJ = 0;
        for (int K = 0; K < 3; ++K) {
          DI += DX[K] * SI[D][T].R[K].D;
          DJ -= DX[K] * SJ[D][U].R[K].D;
          UI += SI[D][T].U[K].D * B.U[K].V;
          UJ += A.U[K].V * SJ[D][U].U[K].D;
        }
        // d(1/|d|) = -(d . dd)/|d|^3; the a-direction also moves 1/sqrt(a).
        F[D] = -DI * INV3 - UI * RI * RJ - (D == 1 ? UU * DRI * RJ : TQUAD(0));
        F[5 + D] = -DJ * INV3 - UJ * RI * RJ - (D == 1 ? UU * RI * DRJ : TQUAD(0));
      }
      // exp(-i (KI lambda_I + KJ lambda_J)) from the two single factors.
      const TQUAD C = WI[T][0] * WJ[U][0] - WI[T][1] * WJ[U][1], S = WI[T][0] * WJ[U][1] + WI[T][1] * WJ[U][0];
      for (int K = 0; K < 11; ++K) {
        SUM[K][0] += F[K] * C;
        SUM[K][1] += F[K] * S;
      }
    }
  const TQUAD NN = TQUAD(NODES) * NODES;
  auto Z = [&](int K) {
    return std::complex<long double>(static_cast<long double>(SUM[K][0] / NN),
                                     static_cast<long double>(SUM[K][1] / NN));
  };
  H = Z(0);
  for (int K = 1; K <= 10; ++K) DH[K] = Z(K);
}

long double DIRECTSECOND(const TKELONE& EP, const TKELONE& EQ, int KP, int KQ, const TBRAPAIR& P, long double NP,
                         long double NQ, int NODES) {
  using TCOMPLEX = std::complex<long double>;
  TCOMPLEX H;
  TARRAY<TCOMPLEX, 1, 10> D;
  DIRECTHARMONIC(EP, EQ, KP, KQ, NODES, H, D);
  const long double DIV = KP * NP + KQ * NQ;
  const TKELONE* E[2] = {&EP, &EQ};
  const int K[2] = {KP, KQ};
  long double B[2];
  for (int J = 0; J < 2; ++J) {
    const long double A = (*E[J])[1], EC = (*E[J])[2], S = (*E[J])[3];
    const long double L = static_cast<long double>(P.ACTION[J]);
    const long double BETA = std::sqrt(1 - EC * EC), C = std::sqrt(1 - S * S);
    const TCOMPLEX HA = D[5 * J + 1], HE = D[5 * J + 2], HS = D[5 * J + 3], HW = D[5 * J + 4], HO = D[5 * J + 5];
    // h by L at fixed Gamma and Z, by Gamma at fixed L and Z, by Z.
    const TCOMPLEX HL = HA * (2 * A / L) - HE * (BETA * (1 - BETA) / (L * EC)) - HS * (C * (1 - C) / (L * BETA * S));
    const TCOMPLEX HG = HE * (BETA / (L * EC)) + HS * (C * (1 - C) / (L * BETA * S));
    const TCOMPLEX HZ = HS * (C / (L * BETA * S));
    // d/d(-varpi) and d/d(-Omega).
    const TCOMPLEX QW = -HW, QO = -HO;
    const TCOMPLEX BRACKET = QW * std::conj(HG) - HG * std::conj(QW) + QO * std::conj(HZ) - HZ * std::conj(QO);
    B[J] = -(K[J] / DIV) * 2 * std::real(std::conj(H) * HL) +
           K[J] * K[J] * static_cast<long double>(P.DNDL[J]) / (DIV * DIV) * std::norm(H) +
           std::real(TCOMPLEX(0, 1) / DIV * BRACKET);
  }
  return -SQRGAUK * (static_cast<long double>(P.MASS[1]) * B[0] + static_cast<long double>(P.MASS[0]) * B[1]);
}
