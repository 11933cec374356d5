/*
 * Converts series of a planet pair into cosine rows and evaluates such rows. SECROWS and FLATROWS
 * walk the terms of a series, keep one of each pair of opposite angle vectors and hand the
 * non-zero coefficients to MAKEROW, which reorders inner and outer planet into first and second
 * planet of the file. ROWSVALUE takes finished rows and sums their value and derivatives at given
 * elements.
 */
#include "terms/first/unsecrow.h"

#include <cmath>

#include "shared/core/unrunerr.h"

namespace {

TQUAD POWER(TQUAD X, int P) {
  TQUAD R = 1;
  for (int K = 0; K < P; ++K) R *= X;
  for (int K = 0; K > P; --K) R /= X;
  return R;
}

// One row of the file (I, J) for the monomial E of the pair and the angles K,
// with the axis exponents PINNER and POUTER of the inner and outer planet.
TROWVAR MAKEROW(int I, int J, bool IINNER, const TEXPONENTS& E, const TANGLES& K, int PINNER,
                int POUTER, TQUAD AMP) {
  TROWVAR R{};
  R.NPA = static_cast<std::uint8_t>(I);
  R.NPB = static_cast<std::uint8_t>(J);
  R.AMP = static_cast<long double>(AMP);
  // Planet p: e, s exponents E[0], E[1]; angles varpi K[0], Omega K[1].
  const int P[6] = {E[0], E[1], 0, K[0], K[0] + K[1], PINNER};
  // Since varpi = omega + Omega, K[2] varpi + K[3] Omega equals K[2] omega + (K[2] + K[3]) Omega,
  // hence the sum in the fifth entry. The zero is the multiplier of M, which the average removed.
  const int Q[6] = {E[2], E[3], 0, K[2], K[2] + K[3], POUTER};
  const int* A = IINNER ? P : Q;
  const int* B = IINNER ? Q : P;
  R.MEC[1] = static_cast<std::int8_t>(A[0]);
  R.MEC[2] = static_cast<std::int8_t>(A[1]);
  R.MEC[3] = static_cast<std::int8_t>(B[0]);
  R.MEC[4] = static_cast<std::int8_t>(B[1]);
  R.MEC[5] = static_cast<std::int8_t>(A[5]);
  R.MEC[6] = static_cast<std::int8_t>(B[5]);
  R.MAR[1] = 0;
  R.MAR[2] = static_cast<std::int8_t>(A[3]);
  R.MAR[3] = static_cast<std::int8_t>(A[4]);
  R.MAR[4] = 0;
  R.MAR[5] = static_cast<std::int8_t>(B[3]);
  R.MAR[6] = static_cast<std::int8_t>(B[4]);
  R.FCS = 'C';
  return R;
}

}  // namespace

std::vector<TROWVAR> SECROWS(const TSECFUN& F, int I, int J, long double AI, long double AJ) {
  // The negated test also rejects an axis that is NaN.
  if (I == J || !(AI > 0 && AJ > 0) || AI == AJ) RUNERROR("", 0, "two planets with different axes");
  // AI and AJ only decide which planet is inner; the ratio itself comes from F.ALPHA, so both must
  // describe the same pair of axes.
  const bool IINNER = AI < AJ;
  const TQUAD ALPHA = F.ALPHA;
  std::vector<TROWVAR> ROWS;
  for (const auto& [K, T] : F.TERMS) {
    if (!POICANONICAL(K)) continue;
    const bool ZERO = K == TANGLES{0, 0, 0, 0};
    const TMONOMIALS& M = *T.V.M;
    for (std::size_t X = 0; X < T.V.C.size(); ++X) {
      // A cosine stands for K and -K together and so takes twice the coefficient; the zero vector
      // has no partner and keeps it once.
      const TQUAD G = (ZERO ? 1 : 2) * T.V.C[X], GP = (ZERO ? 1 : 2) * T.D.C[X];
      if (G == 0 && GP == 0) continue;
      // With g = 0 there is no ratio to take. P stays 0, and the two rows cancel in value at ALPHA
      // but still carry the slope g'.
      int P = 0;
      if (G != 0) {
        const long double RATIO = static_cast<long double>(ALPHA * GP / G);
        // The clamp keeps P in -29..28, so the four axis exponents P, P + 1, -1 - P and -2 - P
        // stay within -30..29.
        P = static_cast<int>(std::floor(std::fmax(-29.0L, std::fmin(28.0L, RATIO))));
      }
      // Example: alpha = 0.5, g = 2, g' = 10 give P = 2, A = 4 and B = 8. Then 4 alpha^2 + 8
      // alpha^3 = 2 and its slope 8 alpha + 24 alpha^2 = 10, as required.
      const TQUAD A = ((P + 1) * G - ALPHA * GP) / POWER(ALPHA, P);
      const TQUAD B = (ALPHA * GP - P * G) / POWER(ALPHA, P + 1);
      if (A != 0) ROWS.push_back(MAKEROW(I, J, IINNER, M.EXP[X], K, P, -1 - P, A));
      if (B != 0) ROWS.push_back(MAKEROW(I, J, IINNER, M.EXP[X], K, P + 1, -2 - P, B));
    }
  }
  return ROWS;
}

std::vector<TROWVAR> FLATROWS(const TPOISSON& F, int I, int J, long double AI, long double AJ) {
  if (I == J || !(AI > 0 && AJ > 0) || AI == AJ) RUNERROR("", 0, "two planets with different axes");
  std::vector<TROWVAR> ROWS;
  for (const auto& [K, A] : F.TERMS) {
    if (!POICANONICAL(K)) continue;
    const bool ZERO = K == TANGLES{0, 0, 0, 0};
    for (std::size_t X = 0; X < A.C.size(); ++X)
      if (A.C[X] != 0) ROWS.push_back(MAKEROW(I, J, AI < AJ, A.M->EXP[X], K, 0, 0, (ZERO ? 1 : 2) * A.C[X]));
  }
  return ROWS;
}

void ROWSVALUE(const std::vector<TROWVAR>& ROWS, const TKELONE& EI, const TKELONE& EJ,
               long double& F, TARRAY<long double, 1, 12>& DF) {
  F = 0;
  for (int K = 1; K <= 12; ++K) DF[K] = 0;
  for (const TROWVAR& R : ROWS) {
    // Element of slot S of planet I (first) or J (second) to the power X.
    auto POW = [](long double Y, int X) {
      long double P = 1;
      for (int K = 0; K < X; ++K) P *= Y;
      for (int K = 0; K > X; --K) P /= Y;
      return P;
    };
    const long double P = R.AMP * POW(EI[1], R.MEC[5]) * POW(EJ[1], R.MEC[6]) * POW(EI[2], R.MEC[1]) *
                          POW(EI[3], R.MEC[2]) * POW(EJ[2], R.MEC[3]) * POW(EJ[3], R.MEC[4]);
    const long double U = R.MAR[1] * EI[4] + R.MAR[2] * EI[5] + R.MAR[3] * EI[6] + R.MAR[4] * EJ[4] +
                          R.MAR[5] * EJ[5] + R.MAR[6] * EJ[6];
    // Y is the derivative of the row's value X with respect to its angle U.
    const long double X = P * std::cos(U), Y = -P * std::sin(U);
    F += X;
    const int EXPS[6] = {R.MEC[5], R.MEC[1], R.MEC[2], R.MEC[6], R.MEC[3], R.MEC[4]};
    const long double* ELEMS[6] = {&EI[1], &EI[2], &EI[3], &EJ[1], &EJ[2], &EJ[3]};
    for (int K = 0; K < 6; ++K) {
      // K = 0..2 go to slots 1..3 (a, e, s of I) and K = 3..5 to slots 7..9 (the same for J).
      const int SLOT = K < 3 ? 1 + K : 4 + K;
      // The power rule reuses X instead of building the power again, so an element with a non-zero
      // exponent must not be zero. A zero exponent is skipped and needs no division.
      if (EXPS[K] != 0) DF[SLOT] += EXPS[K] * X / *ELEMS[K];
    }
    for (int K = 1; K <= 3; ++K) {
      DF[3 + K] += R.MAR[K] * Y;
      DF[9 + K] += R.MAR[3 + K] * Y;
    }
  }
}
