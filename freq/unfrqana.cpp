#include "freq/unfrqana.h"

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"

namespace {

using TMAT = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using TVEC = Eigen::Matrix<long double, Eigen::Dynamic, 1>;

constexpr int MAXROUND = 50;             // rounds of re-refinement after each new term
constexpr int MAXNEWTON = 30;            // Newton steps in one round
constexpr long RESTART = 1024;           // samples after which a rotation recurrence restarts
constexpr long double NOTHING = 1e-12L;  // residual peak, relative to the largest term, taken as rounding

// Adds SIGN times the signal of TERMS to G.
void ADDTERMS(std::vector<TCOMPLEX>& G, const std::vector<TTERM>& TERMS, long double STEP, int SIGN) {
  const long N = static_cast<long>(G.size());
  for (long J = 0; J < static_cast<long>(TERMS.size()); ++J) {
    const TTERM& T = TERMS[J];
    const long double RC = std::cos(T.NU * STEP), RS = std::sin(T.NU * STEP);
    const long double CR = SIGN * T.C.real(), CI = SIGN * T.C.imag();
    for (long K0 = 0; K0 < N; K0 += RESTART) {
      const long double T0 = SAMPLETIME(N, K0, STEP);
      long double ER = std::cos(T.NU * T0), EI = std::sin(T.NU * T0);
      const long K1 = std::min(N, K0 + RESTART);
      for (long K = K0; K < K1; ++K) {
        G[K] += TCOMPLEX(CR * ER - CI * EI, CR * EI + CI * ER);
        const long double X = ER * RC - EI * RS;
        EI = ER * RS + EI * RC;
        ER = X;
      }
    }
  }
}

// The samples minus the terms.
std::vector<TCOMPLEX> RESIDUAL(const std::vector<TCOMPLEX>& F, const std::vector<TTERM>& TERMS, long double STEP) {
  std::vector<TCOMPLEX> R = F;
  ADDTERMS(R, TERMS, STEP, -1);
  return R;
}

// Window-weighted mean of |G|^2.
long double WEIGHTEDNORM(const TWINDOWED& S, const std::vector<TCOMPLEX>& G) {
  long double SUM = 0;
  for (std::size_t K = 0; K < G.size(); ++K) SUM += S.W[K] * std::norm(G[K]);
  return SUM / S.WSUM;
}

// Window-weighted least-squares amplitudes of TERMS; false when the normal
// matrix is too ill-conditioned to trust.
bool FITAMPLITUDES(const TWINDOWED& S, const std::vector<TCOMPLEX>& ONES, std::vector<TTERM>& TERMS) {
  const long K = static_cast<long>(TERMS.size());
  TMAT G(K, K), B(K, 2);
  for (long J = 0; J < K; ++J) {
    // The window and the times are symmetric about the middle: the Gram matrix is real.
    for (long I = J; I < K; ++I) G(I, J) = G(J, I) = WINDOWEDFOURIER(S, ONES, TERMS[J].NU - TERMS[I].NU).real();
    const TCOMPLEX PHI = WINDOWEDFOURIER(S, S.F, TERMS[J].NU);
    B(J, 0) = PHI.real();
    B(J, 1) = PHI.imag();
  }
  const Eigen::LDLT<TMAT> L(G);
  if (L.info() != Eigen::Success || !(L.rcond() > 1e-12L)) return false;
  const TMAT C = L.solve(B);
  for (long J = 0; J < K; ++J) TERMS[J].C = TCOMPLEX(C(J, 0), C(J, 1));
  return true;
}

// One pass: every free frequency refined against the samples minus all
// other terms (all from the same set), then the amplitudes refitted.
//   Returned: the largest move, radians per year (-1 when the refit failed
//             and the terms were left as they were)
long double REFINEPASS(const TWINDOWED& S, const std::vector<TCOMPLEX>& ONES, long NFIXED, long double RES,
                       long double TOL, std::vector<TTERM>& TERMS) {
  std::vector<TTERM> NEW = TERMS;
  long double MOST = 0;
  const std::vector<TCOMPLEX> R = RESIDUAL(S.F, TERMS, S.STEP);
  for (long J = NFIXED; J < static_cast<long>(TERMS.size()); ++J) {
    std::vector<TCOMPLEX> RJ = R;
    ADDTERMS(RJ, {TERMS[J]}, S.STEP, 1);
    const long double NJ = TERMS[J].NU;
    NEW[J].NU = REFINEPEAK(S, RJ, NJ - RES / 4, NJ + RES / 4, NJ, TOL);
    MOST = std::max(MOST, std::fabs(NEW[J].NU - NJ));
  }
  if (!FITAMPLITUDES(S, ONES, NEW)) return -1;
  TERMS = NEW;
  return MOST;
}

// Gauss-Newton steps on the window-weighted squared residual in all
// frequencies and amplitudes together. Its stationary point is the fixed
// point of REFINEPASS (each frequency the peak of the samples minus the
// other terms, the amplitudes the least-squares ones), reached here at a
// quadratic rate instead of the slow linear one of the passes when terms
// are close.
void GAUSSNEWTON(const TWINDOWED& S, const std::vector<TCOMPLEX>& ONES, long NFIXED, long double TOL,
                 std::vector<TTERM>& TERMS) {
  const long K = static_cast<long>(TERMS.size()), N = static_cast<long>(S.F.size());
  const long double H = SAMPLETIME(N, N - 1, S.STEP);
  // Unknowns: Re c, Im c of every term, then H nu of every free term.
  const long P = 2 * K + (K - NFIXED);
  std::vector<TCOMPLEX> R = RESIDUAL(S.F, TERMS, S.STEP);
  long double OBJ = WEIGHTEDNORM(S, R);
  // Moments of the window at the differences of the frequencies,
  // M[m](j, q) = sum w x^m exp(i (nu_q - nu_j) tau) / sum w, computed again
  // only when a frequency has moved by a fiftieth of the resolution: they
  // shape the steps, not the point the steps go to.
  std::vector<std::vector<TCOMPLEX>> M0(K, std::vector<TCOMPLEX>(K)), M1 = M0, M2 = M0;
  std::vector<long double> AT(K, 1e30L);
  for (int IT = 0; IT < MAXNEWTON; ++IT) {
    bool STALE = false;
    for (long J = 0; J < K; ++J) STALE = STALE || std::fabs(TERMS[J].NU - AT[J]) * (2 * H) > 2 * PI / 50;
    if (STALE) {
      for (long J = 0; J < K; ++J) AT[J] = TERMS[J].NU;
      for (long J = 0; J < K; ++J)
        for (long Q = J; Q < K; ++Q) {
          std::array<TCOMPLEX, 3> PHI;
          WINDOWEDMOMENTS(S, ONES, TERMS[J].NU - TERMS[Q].NU, PHI);
          M0[J][Q] = PHI[0], M1[J][Q] = PHI[1], M2[J][Q] = PHI[2];
          M0[Q][J] = std::conj(PHI[0]), M1[Q][J] = std::conj(PHI[1]), M2[Q][J] = std::conj(PHI[2]);
        }
    }
    TMAT A = TMAT::Zero(P, P);
    TVEC B = TVEC::Zero(P);
    const TCOMPLEX I(0, 1);
    // Columns of the Jacobian of the model: E_k, i E_k, i x c_k E_k.
    auto NUCOL = [&](long Q) { return 2 * K + (Q - NFIXED); };
    std::vector<std::array<TCOMPLEX, 3>> RMS(K);
    for (long J = 0; J < K; ++J) {
      const std::array<TCOMPLEX, 3>& RM = RMS[J];
      WINDOWEDMOMENTS(S, R, TERMS[J].NU, RMS[J]);
      B(2 * J) = RM[0].real();
      B(2 * J + 1) = RM[0].imag();
      if (J >= NFIXED) B(NUCOL(J)) = (-I * std::conj(TERMS[J].C) * RM[1]).real();
      for (long Q = 0; Q < K; ++Q) {
        const TCOMPLEX CJ = TERMS[J].C, CQ = TERMS[Q].C;
        A(2 * J, 2 * Q) = M0[J][Q].real();
        A(2 * J, 2 * Q + 1) = (I * M0[J][Q]).real();
        A(2 * J + 1, 2 * Q) = (-I * M0[J][Q]).real();
        A(2 * J + 1, 2 * Q + 1) = M0[J][Q].real();
        if (Q >= NFIXED) {
          A(2 * J, NUCOL(Q)) = (I * CQ * M1[J][Q]).real();
          A(2 * J + 1, NUCOL(Q)) = (CQ * M1[J][Q]).real();
        }
        if (J >= NFIXED) {
          A(NUCOL(J), 2 * Q) = (-I * std::conj(CJ) * M1[J][Q]).real();
          A(NUCOL(J), 2 * Q + 1) = (std::conj(CJ) * M1[J][Q]).real();
          if (Q >= NFIXED) A(NUCOL(J), NUCOL(Q)) = (std::conj(CJ) * CQ * M2[J][Q]).real();
        }
      }
    }
    // Newton's matrix: less the second derivatives of the model against the
    // residual, which only pair a term's frequency with its own unknowns.
    TMAT HN = A;
    for (long J = NFIXED; J < K; ++J) {
      const std::array<TCOMPLEX, 3>& RM = RMS[J];
      HN(2 * J, NUCOL(J)) -= (I * std::conj(RM[1])).real();
      HN(2 * J + 1, NUCOL(J)) -= -RM[1].real();
      HN(NUCOL(J), 2 * J) = HN(2 * J, NUCOL(J));
      HN(NUCOL(J), 2 * J + 1) = HN(2 * J + 1, NUCOL(J));
      HN(NUCOL(J), NUCOL(J)) -= (-TERMS[J].C * std::conj(RM[2])).real();
    }
    // Newton where its matrix is positive definite, Gauss-Newton otherwise.
    Eigen::LDLT<TMAT> L(HN);
    if (L.info() != Eigen::Success || !L.isPositive() || !(L.rcond() > 1e-16L)) L.compute(A);
    if (L.info() != Eigen::Success || !(L.rcond() > 1e-16L)) return;
    const TVEC D = L.solve(B);
    // Halve the step until the residual does not grow.
    for (long double LAMBDA = 1; LAMBDA > 1e-3L; LAMBDA /= 2) {
      std::vector<TTERM> TRIAL = TERMS;
      long double MOVE = 0;
      for (long J = 0; J < K; ++J) {
        TRIAL[J].C += LAMBDA * TCOMPLEX(D(2 * J), D(2 * J + 1));
        if (J >= NFIXED) {
          TRIAL[J].NU += LAMBDA * D(NUCOL(J)) / H;
          MOVE = std::max(MOVE, std::fabs(LAMBDA * D(NUCOL(J)) / H));
        }
      }
      std::vector<TCOMPLEX> RT = RESIDUAL(S.F, TRIAL, S.STEP);
      const long double OT = WEIGHTEDNORM(S, RT);
      if (OT <= OBJ) {
        TERMS = TRIAL, R = RT, OBJ = OT;
        if (MOVE <= TOL) return;
        break;
      }
      if (LAMBDA <= 2e-3L) return;
    }
  }
}

// Brings every free frequency to the peak of the samples minus the other
// terms; false when that did not settle.
bool SETTLE(const TWINDOWED& S, const std::vector<TCOMPLEX>& ONES, long NFIXED, long double RES, long double TOL,
            std::vector<TTERM>& TERMS) {
  for (int ROUND = 0; ROUND < MAXROUND; ++ROUND) {
    const long double MOST = REFINEPASS(S, ONES, NFIXED, RES, TOL, TERMS);
    if (MOST < 0) return false;
    if (MOST <= 10 * TOL) return true;
    GAUSSNEWTON(S, ONES, NFIXED, TOL, TERMS);
  }
  return false;
}

// True when two frequencies lie within SEP of each other.
bool TOOCLOSE(const std::vector<TTERM>& TERMS, long double SEP) {
  for (std::size_t J = 0; J < TERMS.size(); ++J)
    for (std::size_t Q = J + 1; Q < TERMS.size(); ++Q)
      if (std::fabs(TERMS[J].NU - TERMS[Q].NU) < SEP) return true;
  return false;
}

}  // namespace

std::vector<TCOMPLEX> TERMSIGNAL(const std::vector<TTERM>& TERMS, long N, long double STEP) {
  std::vector<TCOMPLEX> G(N);
  ADDTERMS(G, TERMS, STEP, 1);
  return G;
}

TANALYSIS FREQANALYSIS(const std::vector<TCOMPLEX>& F, long double STEP, const TANALYSISOPTIONS& O,
                       const std::vector<long double>& FIXED) {
  const long N = static_cast<long>(F.size());
  const TWINDOWED S = WINDOWSIGNAL(F, STEP, O.WINDOWP);
  const std::vector<TCOMPLEX> ONES(N, TCOMPLEX(1, 0));
  const long double RES = 2 * PI / ((N - 1) * STEP);
  TANALYSIS A;
  for (long double NU : FIXED) A.TERMS.push_back({NU, 0});
  const long NFIXED = static_cast<long>(FIXED.size());
  if (NFIXED > 0 && !FITAMPLITUDES(S, ONES, A.TERMS))
    RUNERROR("", 0, "known frequencies that the span can tell apart");
  long double LARGEST = 0;
  for (const TTERM& T : A.TERMS) LARGEST = std::max(LARGEST, std::abs(T.C));
  while (static_cast<long>(A.TERMS.size()) < O.NTERMS) {
    const std::vector<TCOMPLEX> R = RESIDUAL(F, A.TERMS, STEP);
    const long double GUESS = PEAKSEARCH(S, R, O.BAND);
    const long double NU = REFINEPEAK(S, R, GUESS - RES / 4, GUESS + RES / 4, GUESS, O.TOL);
    const long double AMP = std::abs(WINDOWEDFOURIER(S, R, NU));
    if (!(AMP > NOTHING * std::max(LARGEST, AMP))) break;
    bool CLOSE = false;
    for (const TTERM& T : A.TERMS) CLOSE = CLOSE || std::fabs(T.NU - NU) < RES / 2;
    if (CLOSE) break;
    const std::vector<TTERM> OLD = A.TERMS;
    A.TERMS.push_back({NU, 0});
    if (!FITAMPLITUDES(S, ONES, A.TERMS)) {
      A.TERMS = OLD;
      break;
    }
    const bool SETTLED = SETTLE(S, ONES, NFIXED, RES, O.TOL, A.TERMS);
    if (TOOCLOSE(A.TERMS, RES / 2)) {
      A.TERMS = OLD;
      break;
    }
    if (!SETTLED) A.CONVERGED = false;
    for (const TTERM& T : A.TERMS) LARGEST = std::max(LARGEST, std::abs(T.C));
  }
  return A;
}
