#include "tests/freq/unllref.h"

#include <algorithm>
#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"

namespace {

// b_3/2^(j)(alpha) = (1/pi) Int_0^2pi cos(j psi) / (1 - 2 alpha cos psi + alpha^2)^(3/2) dpsi:
// the trapezoidal rule on a periodic analytic integrand converges geometrically.
long double LAPLACEQUAD(int J, long double ALPHA) {
  const int N = 4096;
  long double SUM = 0;
  for (int K = 0; K < N; ++K) {
    const long double PSI = 2 * PI * K / N;
    const long double D = 1 - 2 * ALPHA * std::cos(PSI) + ALPHA * ALPHA;
    SUM += std::cos(J * PSI) / (D * std::sqrt(D));
  }
  return 2 * SUM / N;
}

// Eigenvalues and vectors of a symmetric matrix by cyclic Jacobi rotations.
void JACOBI(TREF8 M, std::array<long double, 8>& VAL, TREF8& VEC) {
  for (int I = 0; I < 8; ++I)
    for (int J = 0; J < 8; ++J) VEC[I][J] = I == J;
  for (int SWEEP = 0; SWEEP < 100; ++SWEEP) {
    long double OFF = 0;
    for (int P = 0; P < 8; ++P)
      for (int Q = P + 1; Q < 8; ++Q) OFF += M[P][Q] * M[P][Q];
    if (OFF == 0) break;
    for (int P = 0; P < 8; ++P)
      for (int Q = P + 1; Q < 8; ++Q) {
        if (M[P][Q] == 0) continue;
        const long double THETA = (M[Q][Q] - M[P][P]) / (2 * M[P][Q]);
        const long double T = (THETA >= 0 ? 1 : -1) / (std::fabs(THETA) + std::sqrt(THETA * THETA + 1));
        const long double C = 1 / std::sqrt(T * T + 1), S = T * C;
        for (int K = 0; K < 8; ++K) {
          const long double MKP = M[K][P], MKQ = M[K][Q];
          M[K][P] = C * MKP - S * MKQ;
          M[K][Q] = S * MKP + C * MKQ;
        }
        for (int K = 0; K < 8; ++K) {
          const long double MPK = M[P][K], MQK = M[Q][K];
          M[P][K] = C * MPK - S * MQK;
          M[Q][K] = S * MPK + C * MQK;
        }
        for (int K = 0; K < 8; ++K) {
          const long double VKP = VEC[K][P], VKQ = VEC[K][Q];
          VEC[K][P] = C * VKP - S * VKQ;
          VEC[K][Q] = S * VKP + C * VKQ;
        }
      }
  }
  for (int I = 0; I < 8; ++I) VAL[I] = M[I][I];
  // Ascending order.
  for (int I = 0; I < 8; ++I)
    for (int J = I + 1; J < 8; ++J)
      if (VAL[J] < VAL[I]) {
        std::swap(VAL[I], VAL[J]);
        for (int K = 0; K < 8; ++K) std::swap(VEC[K][I], VEC[K][J]);
      }
}

// Eigen-decomposition of the rate matrix R, which is symmetric times the weights W.
void DECOMPOSE(const TREF8& R, const std::array<long double, 8>& W, std::array<long double, 8>& VAL, TREF8& VEC) {
  TREF8 SYM;
  for (int I = 0; I < 8; ++I)
    for (int J = 0; J < 8; ++J) SYM[I][J] = std::sqrt(W[I]) * R[I][J] / std::sqrt(W[J]);
  JACOBI(SYM, VAL, VEC);
  for (int I = 0; I < 8; ++I)
    for (int C = 0; C < 8; ++C) VEC[I][C] /= std::sqrt(W[I]);
}

}  // namespace

TLLREF LLREFERENCE(const std::array<long double, 8>& AXES) {
  // Planet i feels k^2 m_j of planet j; its momentum is m_i sqrt(mu_i a_i)
  // with mu_i = k^2 (1 + m_1 + ... + m_i).
  std::array<long double, 8> M, L, W;
  long double MU = SQRGAUK;
  for (int I = 0; I < 8; ++I) {
    M[I] = 1 / SYSTEMOFMASS[I + 1];
    MU += SQRGAUK * M[I];
    L[I] = std::sqrt(MU * AXES[I]);
    W[I] = M[I] * L[I];
  }
  TLLREF R{};
  for (int I = 0; I < 8; ++I)
    for (int J = 0; J < 8; ++J) {
      if (I == J) continue;
      const long double AOUT = std::max(AXES[I], AXES[J]), ALPHA = std::min(AXES[I], AXES[J]) / AOUT;
      const long double F = DAYSINYEAR * SQRGAUK * M[J] * ALPHA / (4 * AOUT * L[I]);
      const long double B1 = LAPLACEQUAD(1, ALPHA), B2 = LAPLACEQUAD(2, ALPHA);
      R.A[I][I] += F * B1;
      R.A[I][J] = -F * B2;
      R.B[I][I] -= F * B1;
      R.B[I][J] = F * B1;
    }
  DECOMPOSE(R.A, W, R.GA, R.VA);
  DECOMPOSE(R.B, W, R.GB, R.VB);
  return R;
}
