#include "terms/second/unslowra.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unelmini.h"
#include "terms/first/unrelrow.h"
#include "terms/series/unlaplac.h"

namespace {

using TMATRIX = long double[9][9];

// The eigenvalues and eigenvectors of a symmetric 8 x 8 matrix by Jacobi
// rotations: on return S is diagonal (the eigenvalues) and V holds the
// eigenvectors in its columns.
void JACOBI(TMATRIX& S, TMATRIX& V) {
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = 1; J <= MAXIPA; ++J) V[I][J] = I == J;
  for (int SWEEP = 0; SWEEP < 100; ++SWEEP) {
    long double OFF = 0, ALL = 0;
    for (int I = 1; I <= MAXIPA; ++I)
      for (int J = 1; J <= MAXIPA; ++J) (I == J ? ALL : OFF) += S[I][J] * S[I][J];
    if (OFF <= 1e-40L * (ALL + OFF)) return;
    for (int P = 1; P < MAXIPA; ++P)
      for (int Q = P + 1; Q <= MAXIPA; ++Q) {
        // A coupling negligible against the diagonal is dropped: its angle
        // would need a cotangent beyond the range of the numbers.
        if (std::fabs(S[P][Q]) <= 1e-30L * (std::fabs(S[P][P]) + std::fabs(S[Q][Q]))) {
          S[P][Q] = S[Q][P] = 0;
          continue;
        }
        const long double THETA = (S[Q][Q] - S[P][P]) / (2 * S[P][Q]);
        const long double T = (THETA >= 0 ? 1 : -1) / (std::fabs(THETA) + std::sqrt(THETA * THETA + 1));
        const long double C = 1 / std::sqrt(T * T + 1), SN = T * C;
        for (int K = 1; K <= MAXIPA; ++K) {
          const long double A = S[K][P], B = S[K][Q];
          S[K][P] = C * A - SN * B;
          S[K][Q] = SN * A + C * B;
        }
        for (int K = 1; K <= MAXIPA; ++K) {
          const long double A = S[P][K], B = S[Q][K];
          S[P][K] = C * A - SN * B;
          S[Q][K] = SN * A + C * B;
        }
        for (int K = 1; K <= MAXIPA; ++K) {
          const long double A = V[K][P], B = V[K][Q];
          V[K][P] = C * A - SN * B;
          V[K][Q] = SN * A + C * B;
        }
      }
  }
}

// For each planet the frequency of the mode of largest amplitude in its
// variable X = (X cos, X sin) of the linear system dX/dt = i M X.
void DOMINANT(const TMATRIX& M, const long double W[9], const long double XC[9], const long double XS[9],
              TQPLANETS& RATE) {
  // sqrt(W) M / sqrt(W) is symmetric up to the planets' own masses in their
  // Kepler parameters (parts in 1e3 of the couplings): its mean is taken.
  TMATRIX S, V;
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = 1; J <= MAXIPA; ++J) {
      const long double A = std::sqrt(W[I] / W[J]) * M[I][J], B = std::sqrt(W[J] / W[I]) * M[J][I];
      S[I][J] = (A + B) / 2;
    }
  JACOBI(S, V);
  // Modal amplitudes of the start: u = V^T sqrt(W) X; planet j's share of
  // mode k is V_jk u_k / sqrt(W_j).
  long double UC[9], US[9];
  for (int K = 1; K <= MAXIPA; ++K) {
    UC[K] = US[K] = 0;
    for (int J = 1; J <= MAXIPA; ++J) {
      UC[K] += V[J][K] * std::sqrt(W[J]) * XC[J];
      US[K] += V[J][K] * std::sqrt(W[J]) * XS[J];
    }
  }
  for (int J = 1; J <= MAXIPA; ++J) {
    int BEST = 1;
    long double LARGEST = -1;
    for (int K = 1; K <= MAXIPA; ++K) {
      const long double A = std::fabs(V[J][K]) * std::hypot(UC[K], US[K]);
      if (A > LARGEST) LARGEST = A, BEST = K;
    }
    RATE[J] = S[BEST][BEST];
  }
}

}  // namespace

TSLOWRATES SLOWANGLERATES(const TKELALL& E, bool RELATIVITY) {
  TMATRIX A = {}, B = {};
  long double W[9], ZC[9], ZS[9], QC[9], QS[9];
  for (int J = 1; J <= MAXIPA; ++J) {
    const long double MJ = 1 / SYSTEMOFMASS[J], AJ = E[J][1];
    const long double N = std::sqrt(SQRGAUK * (1 + MJ) / (AJ * AJ * AJ));
    W[J] = MJ * std::sqrt(AJ);
    const long double VARPI = E[J][5] + E[J][6];
    ZC[J] = E[J][2] * std::cos(VARPI), ZS[J] = E[J][2] * std::sin(VARPI);
    QC[J] = E[J][3] * std::cos(E[J][6]), QS[J] = E[J][3] * std::sin(E[J][6]);
    for (int L = 1; L <= MAXIPA; ++L) {
      if (L == J) continue;
      const long double AL = E[L][1], ALPHA = AJ < AL ? AJ / AL : AL / AJ, BAR = AJ < AL ? ALPHA : 1.0L;
      const TLAPLACE T = LAPLACETABLE(ALPHA, 3, 2, 0);
      // T holds half the coefficients.
      const long double B1 = 2 * static_cast<long double>(T.T[1][0]), B2 = 2 * static_cast<long double>(T.T[2][0]);
      const long double F = N / 4 / SYSTEMOFMASS[L] / (1 + MJ) * ALPHA * BAR;
      A[J][J] += F * B1;
      A[J][L] = -F * B2;
      B[J][J] -= F * B1;
      B[J][L] = F * B1;
    }
    if (RELATIVITY) {
      const long double K = std::sqrt(SQRGAUK), C = LIGHTSPEED, EJ = E[J][2];
      A[J][J] += 3 * K * K * K / (C * C * AJ * AJ * std::sqrt(AJ) * (1 - EJ * EJ));
    }
  }
  TSLOWRATES R;
  DOMINANT(A, W, ZC, ZS, R.VARPI);
  DOMINANT(B, W, QC, QS, R.NODE);
  return R;
}
