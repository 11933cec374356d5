#include "freq/unlaglag.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "shared/core/unallcon.h"
#include "terms/series/unlaplac.h"

namespace {

using TMAT8 = Eigen::Matrix<long double, 8, 8>;

// b_3/2^(1) and b_3/2^(2) at ALPHA.
void LAPLACE32(long double ALPHA, long double& B1, long double& B2) {
  const TLAPLACE L = LAPLACETABLE(TQUAD(ALPHA), 3, 2, 0);
  B1 = static_cast<long double>(2 * L.T[1][0]);
  B2 = static_cast<long double>(2 * L.T[2][0]);
}

// The labels: LABEL[mode column] = planet, maximising the product of the
// normalised components; PIN >= 0 fixes column PIN to planet 5.
TARRAY<int, 1, 8> LABELMODES(const TMAT8& V, int PIN) {
  int P[8] = {0, 1, 2, 3, 4, 5, 6, 7};  // P[column] = planet - 1
  long double BEST = -1e300L;
  int KEEP[8];
  do {
    if (PIN >= 0 && P[PIN] != 4) continue;
    long double SCORE = 0;
    for (int C = 0; C < 8; ++C) {
      if (C == PIN) continue;
      SCORE += std::log(std::fabs(V(P[C], C)) + 1e-300L);
    }
    if (SCORE > BEST) {
      BEST = SCORE;
      std::copy(P, P + 8, KEEP);
    }
  } while (std::next_permutation(P, P + 8));
  TARRAY<int, 1, 8> L;
  for (int C = 0; C < 8; ++C) L[C + 1] = KEEP[C] + 1;
  return L;
}

// Eigen-decomposition of W^-1 K (K symmetric, W = diag(WEIGHT)) into
// frequencies by label and normalised eigenvectors with their inverse.
void MODES(const TMAT8& K, const TPLANETS& WEIGHT, bool ZEROMODE, TPLANETS& FREQ, TMATRIX8& VEC, TMATRIX8& INV) {
  TMAT8 SYM;
  for (int J = 0; J < 8; ++J)
    for (int Q = 0; Q < 8; ++Q) SYM(J, Q) = K(J, Q) / std::sqrt(WEIGHT[J + 1] * WEIGHT[Q + 1]);
  const Eigen::SelfAdjointEigenSolver<TMAT8> E(SYM);
  // Eigenvectors of W^-1 K are W^-1/2 Q; scale each so its largest component is +1.
  TMAT8 V, VI;
  for (int C = 0; C < 8; ++C) {
    long double BIG = 0;
    for (int J = 0; J < 8; ++J) {
      V(J, C) = E.eigenvectors()(J, C) / std::sqrt(WEIGHT[J + 1]);
      if (std::fabs(V(J, C)) > std::fabs(BIG)) BIG = V(J, C);
    }
    for (int J = 0; J < 8; ++J) V(J, C) /= BIG;
    // The inverse of W^-1/2 Q is Q^T W^1/2, with the same scaling by rows.
    for (int J = 0; J < 8; ++J) VI(C, J) = E.eigenvectors()(J, C) * std::sqrt(WEIGHT[J + 1]) * BIG;
  }
  int PIN = -1;
  if (ZEROMODE) {
    long double SMALL = 1e300L;
    for (int C = 0; C < 8; ++C)
      if (std::fabs(E.eigenvalues()(C)) < SMALL) SMALL = std::fabs(E.eigenvalues()(C)), PIN = C;
  }
  const TARRAY<int, 1, 8> LABEL = LABELMODES(V, PIN);
  for (int C = 0; C < 8; ++C) {
    // Mode M in the units of its own planet's signal.
    const int M = LABEL[C + 1];
    const long double OWN = V(M - 1, C);
    FREQ[M] = C == PIN ? 0 : E.eigenvalues()(C);
    for (int J = 1; J <= 8; ++J) {
      VEC[J][M] = V(J - 1, C) / OWN;
      INV[M][J] = VI(C, J - 1) * OWN;
    }
  }
}

}  // namespace

TLLMODES LAPLACELAGRANGE(const TPLANETS& AXES) {
  FORFACTOM();
  // The rate matrices times the weights m_j L_j (per day): symmetric.
  TMAT8 KA = TMAT8::Zero(), KB = TMAT8::Zero();
  TPLANETS WEIGHT;
  for (int J = 1; J <= 8; ++J) WEIGHT[J] = std::sqrt(FAMUP[J] * AXES[J]) / SYSTEMOFMASS[J];
  for (int J = 1; J <= 8; ++J)
    for (int Q = J + 1; Q <= 8; ++Q) {
      const long double AOUT = std::max(AXES[J], AXES[Q]), ALPHA = std::min(AXES[J], AXES[Q]) / AOUT;
      long double B1, B2;
      LAPLACE32(ALPHA, B1, B2);
      // k^2 m_j m_k alpha b / (4 a_>): FAMUS carries k^2 m of one planet.
      const long double C = FAMUS[Q] / SYSTEMOFMASS[J] * ALPHA / (4 * AOUT);
      KA(J - 1, J - 1) += C * B1;
      KA(Q - 1, Q - 1) += C * B1;
      KA(J - 1, Q - 1) = KA(Q - 1, J - 1) = -C * B2;
      KB(J - 1, J - 1) -= C * B1;
      KB(Q - 1, Q - 1) -= C * B1;
      KB(J - 1, Q - 1) = KB(Q - 1, J - 1) = C * B1;
    }
  // Per day to per year.
  KA *= DAYSINYEAR;
  KB *= DAYSINYEAR;
  TLLMODES M;
  MODES(KA, WEIGHT, false, M.G, M.ZVEC, M.ZINV);
  MODES(KB, WEIGHT, true, M.S, M.ZETAVEC, M.ZETAINV);
  return M;
}
