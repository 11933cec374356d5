#include "terms/second/unsecond.h"

#include <algorithm>
#include <cstdlib>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/core/unrunerr.h"
#include "terms/second/unharmon.h"
#include "terms/series/unparjob.h"
#include "terms/second/unsecbra.h"
#include "terms/first/unsecrow.h"

namespace {

// The tools of every harmonic that reaches the degree: the harmonic of
// lowest degree d = |KP + KQ| needs its terms to DEG + 2 - d, and gives
// nothing below degree 2d - 2.
std::vector<THARMTOOLS> TOOLSOF(const std::vector<THARMONIC>& HARMONICS, int DEG) {
  std::vector<THARMTOOLS> T;
  for (const THARMONIC& K : HARMONICS) {
    const int D = std::abs(K[0] + K[1]);
    if (DEG + 2 - D >= D) T.push_back(HARMTOOLS(K[0], K[1], DEG + 2 - D));
  }
  return T;
}

// The parts U_k, V_k (unsecbra) of every harmonic at the axes a_p and a_q
// of each entry of AP (the same a_q), by harmonic and entry.
struct TPARTS {
  std::vector<std::vector<TPOISSON>> U, V;  // [entry][harmonic]
  std::vector<std::vector<TSLOWPARTS>> S;   // [entry][harmonic], with the slow angles' rates
};

// With RATES, the parts of each harmonic have the divisors D of the
// harmonics and the rates of the slow angles in them (S); without, U and V.
TPARTS PARTSAT(const std::vector<TQUAD>& AP, TQUAD AQ, int P, int Q, const std::vector<THARMTOOLS>& TOOLS,
               int DEG, int JOBS, const TSLOWRATES* RATES = nullptr, const std::vector<TQUAD>& D = {}) {
  const std::size_t NA = AP.size(), NH = TOOLS.size();
  const TPOISSON Z = POIZERO(4, DEG);
  TPARTS R{std::vector<std::vector<TPOISSON>>(NA, std::vector<TPOISSON>(NH, Z)),
           std::vector<std::vector<TPOISSON>>(NA, std::vector<TPOISSON>(NH, Z)),
           std::vector<std::vector<TSLOWPARTS>>(RATES ? NA : 0, std::vector<TSLOWPARTS>(NH, TSLOWPARTS{Z, Z, Z, Z}))};
  if (NH == 0) return R;
  int TOP = 0, KMAX = 0;
  for (const THARMTOOLS& T : TOOLS) {
    TOP = std::max(TOP, T.DEG);
    KMAX = std::max(KMAX, std::min(std::abs(T.KP), std::abs(T.KQ)));
  }
  std::vector<TBRAPAIR> B(NA);
  std::vector<THARMRADIAL> RADIAL(NA);
  const int PLANET[2] = {P, Q};
  // Task t < NA prepares entry t; then task NA + NH a + h does harmonic h of entry a.
  auto TASK = [&](std::size_t T) {
    if (T < NA) {
      const TQUAD AXIS[2] = {AP[T], AQ};
      for (int K = 0; K < 2; ++K) {
        B[T].MASS[K] = 1 / TQUAD(SYSTEMOFMASS[PLANET[K]]);
        B[T].AXIS[K] = AXIS[K];
        const TQUAD MU = TQUAD(SQRGAUK) * (1 + B[T].MASS[K]);
        B[T].ACTION[K] = QSQRT(MU * AXIS[K]);
        B[T].DNDL[K] = -3 * QSQRT(MU / (AXIS[K] * AXIS[K] * AXIS[K])) / B[T].ACTION[K];
      }
      RADIAL[T] = HARMRADIAL(AP[T] / AQ, TOP, KMAX);
      return;
    }
    const std::size_t A = (T - NA) / NH, H = (T - NA) % NH;
    if (!RATES) {
      ADDSECONDORDER(HARMONICPAIR(RADIAL[A], TOOLS[H]), B[A], DEG, R.U[A][H], R.V[A][H]);
      return;
    }
    const TSLOWDIVISOR SLOW{D[H], {RATES->VARPI[P], RATES->NODE[P], RATES->VARPI[Q], RATES->NODE[Q]}};
    ADDSECONDORDERSLOW(HARMONICPAIR(RADIAL[A], TOOLS[H]), B[A], DEG, SLOW, R.S[A][H]);
  };
  PARALLEL(NA, JOBS, TASK);
  PARALLEL(NA * NH, JOBS, [&](std::size_t T) { TASK(NA + T); });
  return R;
}

// The largest magnitude of the coefficients of S.
TQUAD LARGEST(const TPOISSON& S) {
  TQUAD M = 0;
  for (const auto& [K, A] : S.TERMS)
    for (const TQUAD X : A.C) M = std::max(M, QABS(X));
  return M;
}

// Sets to 0 the coefficients that the symmetries of the secular function
// forbid, which hold only rounding residue of the bracket's cancellations:
// those of multipliers of (varpi_p, Omega_p, varpi_q, Omega_q) that do not
// sum to 0 (rotation about the pole), and those whose exponent of e or s
// lies below the multiplier of its angle or differs from it in parity
// (d'Alembert). With a fast inner planet and a small axis ratio
// (Mercury-Jupiter) that residue reaches 1e-23 of the largest coefficient,
// where the threshold of DROPRESIDUE cannot tell it from true terms.
void DROPFORBIDDEN(TPOISSON& S) {
  for (auto& [K, A] : S.TERMS) {
    const bool ROTATES = K[0] + K[1] + K[2] + K[3] != 0;
    for (std::size_t I = 0; I < A.C.size(); ++I) {
      const TEXPONENTS& E = A.M->EXP[I];
      bool FORBIDDEN = ROTATES;
      for (int V = 0; V < 4; ++V)
        if (E[V] < std::abs(K[V]) || (E[V] - K[V]) % 2 != 0) FORBIDDEN = true;
      if (FORBIDDEN) A.C[I] = 0;
    }
  }
}

// Sets to 0 the coefficients that are rounding residue in all of the
// series: the true coefficients of a pair lie above 1e-10 of the largest,
// the residue of the cancellations of the bracket (terms that rotation
// invariance removes) below 1e-35 for the outer pairs, so 1e-24 separates
// them.
void DROPRESIDUE(std::vector<TPOISSON*> S) {
  for (TPOISSON* X : S) DROPFORBIDDEN(*X);
  std::vector<TQUAD> LIMIT;
  for (const TPOISSON* X : S) LIMIT.push_back(TQUAD(1e-24) * LARGEST(*X));
  for (const auto& [K, A] : S[0]->TERMS)
    for (std::size_t I = 0; I < A.C.size(); ++I) {
      bool SMALL = true;
      for (std::size_t N = 0; N < S.size(); ++N) {
        const auto IT = S[N]->TERMS.find(K);
        if (IT != S[N]->TERMS.end() && QABS(IT->second.C[I]) > LIMIT[N]) SMALL = false;
      }
      if (!SMALL) continue;
      for (TPOISSON* X : S) {
        auto IT = X->TERMS.find(K);
        if (IT != X->TERMS.end()) IT->second.C[I] = 0;
      }
    }
}

// k.n of every harmonic from the mean motions at AXES.
std::vector<TQUAD> DIVISORS(const TQPLANETS& AXES, int P, int Q, const std::vector<THARMTOOLS>& TOOLS) {
  const TMEANMOTION M = MEANMOTIONS(AXES);
  std::vector<TQUAD> D;
  for (const THARMTOOLS& T : TOOLS) D.push_back(T.KP * (M.KEPLER[P] + M.RATE[P]) + T.KQ * (M.KEPLER[Q] + M.RATE[Q]));
  return D;
}

TSERDEG& TERMOF(TPOISSON& S, const TANGLES& K) {
  auto IT = S.TERMS.find(K);
  if (IT == S.TERMS.end()) IT = S.TERMS.emplace(K, SERZERO(S.NV, S.DEG)).first;
  return IT->second;
}

// S := S + F X.
void ADDSCALED(TPOISSON& S, TQUAD F, const TPOISSON& X) {
  for (const auto& [K, A] : X.TERMS) SERAXPY(TERMOF(S, K), F, A);
}

// A checked pair: its inner planet P, its outer planet Q, and the tools of
// the harmonics that reach the degree.
struct TPAIRSETUP {
  int P, Q;
  std::vector<THARMTOOLS> TOOLS;
};

TPAIRSETUP PAIRSETUP(const TQPLANETS& AXES, int I, int J, const std::vector<THARMONIC>& HARMONICS, int DEG,
                     int JOBS) {
  if (I < 1 || I > MAXIPA || J < 1 || J > MAXIPA || I == J || AXES[I] == AXES[J])
    RUNERROR("", 0, "a pair of planets with different axes");
  if (DEG < 2 || DEG > 10 || DEG % 2 != 0) RUNERROR("", 0, "an even degree from 2 to 10");
  if (JOBS < 1) RUNERROR("", 0, "at least one thread");
  const bool IINNER = AXES[I] < AXES[J];
  return {IINNER ? I : J, IINNER ? J : I, TOOLSOF(HARMONICS, DEG)};
}

}  // namespace

std::vector<THARMONIC> SECONDHARMONICS(int I, int J) {
  const int P = I < J ? I : J, Q = I < J ? J : I;
  // The neighbours from Jupiter out (Jupiter-Saturn, Saturn-Uranus,
  // Uranus-Neptune), every inner planet with Jupiter, and the neighbours
  // Venus-Earth and Earth-Mars; all the other pairs together move no
  // frequency by more than 0.002 "/yr. Each takes every harmonic with 0 <= KP <= 6, |KQ| <= 8
  // and |KP + KQ| <= 4, one of each pair k, -k.
  const bool KEPT = (Q == P + 1 && P >= 5) || (Q == 5 && P <= 4) || (P == 2 && Q == 3) || (P == 3 && Q == 4);
  if (!KEPT) return {};
  std::vector<THARMONIC> H;
  for (int KP = 0; KP <= 6; ++KP)
    for (int KQ = -8; KQ <= 8; ++KQ)
      if ((KP > 0 || KQ > 0) && std::abs(KP + KQ) <= 4) H.push_back({KP, KQ});
  return H;
}

TPOISSON SECONDVALUE(const TQPLANETS& AXES, int I, int J, const std::vector<THARMONIC>& HARMONICS, int DEG,
                     int JOBS, const TSLOWRATES* RATES) {
  const auto [P, Q, TOOLS] = PAIRSETUP(AXES, I, J, HARMONICS, DEG, JOBS);
  const std::vector<TQUAD> D = DIVISORS(AXES, P, Q, TOOLS);
  const TPARTS X = PARTSAT({AXES[P]}, AXES[Q], P, Q, TOOLS, DEG, JOBS, RATES, D);
  TPOISSON S = POIZERO(4, DEG);
  for (std::size_t K = 0; K < TOOLS.size(); ++K) {
    if (RATES) {
      ADDSCALED(S, 1, X.S[0][K].U1);
      ADDSCALED(S, 1, X.S[0][K].V2);
      continue;
    }
    ADDSCALED(S, 1 / D[K], X.U[0][K]);
    ADDSCALED(S, 1 / (D[K] * D[K]), X.V[0][K]);
  }
  DROPRESIDUE({&S});
  return S;
}

TSECONDFUN SECONDPAIR(const TQPLANETS& AXES, int I, int J, const std::vector<THARMONIC>& HARMONICS, int DEG,
                      int JOBS, const TSLOWRATES* RATES) {
  const auto [P, Q, TOOLS] = PAIRSETUP(AXES, I, J, HARMONICS, DEG, JOBS);
  const TQUAD AP = AXES[P], AQ = AXES[Q], STEP = TQUAD(1e-12);
  // The divisors and their slopes in both axes (the other planets' share of
  // the mean motions makes them non-homogeneous).
  const std::vector<TQUAD> D = DIVISORS(AXES, P, Q, TOOLS);
  // U and V at a_p and a_p (1 +- STEP); their slopes in a_q follow from
  // homogeneity (degrees -5/2 and -4 in the two axes). With the rates they
  // hold their divisors at the axes' d, which the slopes of d then move.
  const TPARTS XS = PARTSAT({AP, AP * (1 + STEP), AP * (1 - STEP)}, AQ, P, Q, TOOLS, DEG, JOBS, RATES, D);
  const TQUAD HP = AP * (1 + STEP) - AP * (1 - STEP);
  std::vector<TQUAD> DDP(TOOLS.size()), DDQ(TOOLS.size());
  for (int K = 0; K < 2; ++K) {
    const int N = K == 0 ? P : Q;
    TQPLANETS UP = AXES, DOWN = AXES;
    UP[N] = AXES[N] * (1 + STEP);
    DOWN[N] = AXES[N] * (1 - STEP);
    const std::vector<TQUAD> DU = DIVISORS(UP, P, Q, TOOLS), DD = DIVISORS(DOWN, P, Q, TOOLS);
    for (std::size_t H = 0; H < TOOLS.size(); ++H) (K == 0 ? DDP : DDQ)[H] = (DU[H] - DD[H]) / (UP[N] - DOWN[N]);
  }
  // f = sum U/d + V/d^2 and its slopes f_p, f_q.
  TPOISSON F = POIZERO(4, DEG), FP = POIZERO(4, DEG), FQ = POIZERO(4, DEG);
  for (std::size_t H = 0; !RATES && H < TOOLS.size(); ++H) {
    const TQUAD DH = D[H], D2 = DH * DH, D3 = D2 * DH;
    std::vector<TANGLES> KEYS;
    for (const TPOISSON* S : {&XS.U[0][H], &XS.V[0][H]})
      for (const auto& [KEY, A] : S->TERMS)
        if (std::find(KEYS.begin(), KEYS.end(), KEY) == KEYS.end()) KEYS.push_back(KEY);
    for (const TANGLES& KEY : KEYS) {
      const TSERDEG U = POITERM(XS.U[0][H], KEY), V = POITERM(XS.V[0][H], KEY);
      TSERDEG UP = SERZERO(4, DEG), VP = SERZERO(4, DEG);
      SERAXPY(UP, 1 / HP, POITERM(XS.U[1][H], KEY));
      SERAXPY(UP, -1 / HP, POITERM(XS.U[2][H], KEY));
      SERAXPY(VP, 1 / HP, POITERM(XS.V[1][H], KEY));
      SERAXPY(VP, -1 / HP, POITERM(XS.V[2][H], KEY));
      // a_p U_p + a_q U_q = -5/2 U and a_p V_p + a_q V_q = -4 V.
      TSERDEG UQ = SERZERO(4, DEG), VQ = SERZERO(4, DEG);
      SERAXPY(UQ, -TQUAD(5) / (2 * AQ), U);
      SERAXPY(UQ, -AP / AQ, UP);
      SERAXPY(VQ, -4 / AQ, V);
      SERAXPY(VQ, -AP / AQ, VP);
      SERAXPY(TERMOF(F, KEY), 1 / DH, U);
      SERAXPY(TERMOF(F, KEY), 1 / D2, V);
      // d/da of U/d + V/d^2 = U'/d - U d'/d^2 + V'/d^2 - 2 V d'/d^3.
      for (int K = 0; K < 2; ++K) {
        const TQUAD DD = K == 0 ? DDP[H] : DDQ[H];
        TSERDEG& S = TERMOF(K == 0 ? FP : FQ, KEY);
        SERAXPY(S, 1 / DH, K == 0 ? UP : UQ);
        SERAXPY(S, -DD / D2, U);
        SERAXPY(S, 1 / D2, K == 0 ? VP : VQ);
        SERAXPY(S, -2 * DD / D3, V);
      }
    }
  }
  for (std::size_t H = 0; RATES && H < TOOLS.size(); ++H) {
    // U/d, U/d^2, V/d^2 and V/d^3 are each a sum of their own.
    const auto PART = [&](int ENTRY, int WHICH) -> const TPOISSON& {
      const TSLOWPARTS& X = XS.S[ENTRY][H];
      return WHICH == 0 ? X.U1 : WHICH == 1 ? X.U2 : WHICH == 2 ? X.V2 : X.V3;
    };
    std::vector<TANGLES> KEYS;
    for (const TPOISSON* S : {&PART(0, 0), &PART(0, 1), &PART(0, 2), &PART(0, 3)})
      for (const auto& [KEY, A] : S->TERMS)
        if (std::find(KEYS.begin(), KEYS.end(), KEY) == KEYS.end()) KEYS.push_back(KEY);
    for (const TANGLES& KEY : KEYS) {
      // The four sums and the a_p slopes of the two that make f.
      const TSERDEG U1 = POITERM(PART(0, 0), KEY), U2 = POITERM(PART(0, 1), KEY);
      const TSERDEG V2 = POITERM(PART(0, 2), KEY), V3 = POITERM(PART(0, 3), KEY);
      TSERDEG UP = SERZERO(4, DEG), VP = SERZERO(4, DEG);
      SERAXPY(UP, 1 / HP, POITERM(PART(1, 0), KEY));
      SERAXPY(UP, -1 / HP, POITERM(PART(2, 0), KEY));
      SERAXPY(VP, 1 / HP, POITERM(PART(1, 2), KEY));
      SERAXPY(VP, -1 / HP, POITERM(PART(2, 2), KEY));
      // a_p U_p + a_q U_q = -5/2 U and a_p V_p + a_q V_q = -4 V at fixed d.
      TSERDEG UQ = SERZERO(4, DEG), VQ = SERZERO(4, DEG);
      SERAXPY(UQ, -TQUAD(5) / (2 * AQ), U1);
      SERAXPY(UQ, -AP / AQ, UP);
      SERAXPY(VQ, -4 / AQ, V2);
      SERAXPY(VQ, -AP / AQ, VP);
      SERAXPY(TERMOF(F, KEY), 1, U1);
      SERAXPY(TERMOF(F, KEY), 1, V2);
      // d/da of U/d + V/d^2 = U'/d - U d'/d^2 + V'/d^2 - 2 V d'/d^3.
      for (int K = 0; K < 2; ++K) {
        const TQUAD DD = K == 0 ? DDP[H] : DDQ[H];
        TSERDEG& S = TERMOF(K == 0 ? FP : FQ, KEY);
        SERAXPY(S, 1, K == 0 ? UP : UQ);
        SERAXPY(S, -DD, U2);
        SERAXPY(S, 1, K == 0 ? VP : VQ);
        SERAXPY(S, -2 * DD, V3);
      }
    }
  }
  // F, FP and FQ have the same keys.
  DROPRESIDUE({&F, &FP, &FQ});
  TSECONDFUN R{TSECFUN{DEG, AP / AQ, {}}, POIZERO(4, DEG)};
  for (const auto& [KEY, A] : F.TERMS) {
    const TSERDEG DP = POITERM(FP, KEY), DQ = POITERM(FQ, KEY);
    TSERDEG W = A;
    SERAXPY(W, AP, DP);
    SERAXPY(W, AQ, DQ);
    // f - w = g(alpha)/a_q with g' = a_q^2 df/da_p.
    TSECTERM T{SERZERO(4, DEG), SERZERO(4, DEG)};
    SERAXPY(T.V, AQ, A);
    SERAXPY(T.V, -AQ, W);
    SERAXPY(T.D, AQ * AQ, DP);
    R.F.TERMS.emplace(KEY, T);
    R.FLAT.TERMS.emplace(KEY, W);
  }
  return R;
}

std::vector<TROWVAR> SECONDROWS(const TSECONDFUN& S, int I, int J, long double AI, long double AJ) {
  std::vector<TROWVAR> ROWS = SECROWS(S.F, I, J, AI, AJ);
  for (const TROWVAR& R : FLATROWS(S.FLAT, I, J, AI, AJ)) ROWS.push_back(R);
  return ROWS;
}
