#include "freq/unfrqrun.h"

#include <algorithm>
#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "terms/series/unparjob.h"

const char* const PLANETNAME[9] = {"",        "Mercury", "Venus",  "Earth",  "Mars",
                                   "Jupiter", "Saturn",  "Uranus", "Neptune"};

namespace {

// Frequencies farther apart than this ("/yr) are never one: the modes of
// the planets lie at least 0.5 "/yr apart.
constexpr long double MODESEPARATION = 0.2L;

// Terms by decreasing amplitude, amplitudes moved from the middle of the
// span to t = 0.
TSIGNALTERMS ATEPOCH(const TANALYSIS& A, long double TMID) {
  TSIGNALTERMS S{A.TERMS, A.CONVERGED};
  for (TTERM& T : S.TERMS) T.C *= std::polar(1.0L, -T.NU * TMID);
  std::stable_sort(S.TERMS.begin(), S.TERMS.end(),
                   [](const TTERM& X, const TTERM& Y) { return std::abs(X.C) > std::abs(Y.C); });
  return S;
}

// The terms of planet J from the modal ones, z_J = sum_k VEC[J][k] u_k:
// the largest contributions first, terms closer than SEP added into one.
TSIGNALTERMS MAPPEDTERMS(const TARRAY<TSIGNALTERMS, 1, 8>& U, const TMATRIX8& VEC, int J, long double SEP) {
  std::vector<TTERM> ALL;
  TSIGNALTERMS S;
  for (int K = 1; K <= 8; ++K) {
    for (const TTERM& T : U[K].TERMS) ALL.push_back({T.NU, VEC[J][K] * T.C});
    S.CONVERGED = S.CONVERGED && U[K].CONVERGED;
  }
  std::stable_sort(ALL.begin(), ALL.end(), [](const TTERM& X, const TTERM& Y) { return std::abs(X.C) > std::abs(Y.C); });
  for (const TTERM& T : ALL) {
    auto SAME = std::find_if(S.TERMS.begin(), S.TERMS.end(), [&](const TTERM& X) { return std::fabs(X.NU - T.NU) < SEP; });
    if (SAME == S.TERMS.end())
      S.TERMS.push_back(T);
    else
      SAME->C += T.C;
  }
  std::stable_sort(S.TERMS.begin(), S.TERMS.end(),
                   [](const TTERM& X, const TTERM& Y) { return std::abs(X.C) > std::abs(Y.C); });
  return S;
}

// The modal signals sum_j INV[k][j] X_j.
std::vector<TCOMPLEX> MODALSIGNAL(const TMATRIX8& INV, int K, const TARRAY<std::vector<TCOMPLEX>, 1, 8>& X) {
  std::vector<TCOMPLEX> U(X[1].size());
  for (int J = 1; J <= 8; ++J)
    for (std::size_t I = 0; I < U.size(); ++I) U[I] += INV[K][J] * X[J][I];
  return U;
}

// The largest term of S within LO..HI (radians per year) and farther than
// AWAY from every frequency of NOT.
TMODE PICK(const TSIGNALTERMS& S, int PLANET, long double LO, long double HI, const std::vector<long double>& NOT,
           long double AWAY) {
  for (const TTERM& T : S.TERMS) {
    if (T.NU < LO || T.NU > HI) continue;
    bool NEAR = false;
    for (long double X : NOT) NEAR = NEAR || std::fabs(T.NU - X) <= AWAY;
    if (NEAR) continue;
    return TMODE{true, T.NU, T.C, PLANETNAME[PLANET]};
  }
  return TMODE{};
}

// Of the two largest terms of S in LO..HI, the lower to LOW and the upper to HIGH.
void PICKPAIR(const TSIGNALTERMS& S, int PLANET, long double LO, long double HI, TMODE& LOW, TMODE& HIGH) {
  const TMODE A = PICK(S, PLANET, LO, HI, {}, 0);
  if (!A.FOUND) return;
  const TMODE B = PICK(S, PLANET, LO, HI, {A.NU}, 0);
  if (!B.FOUND) return;
  LOW = A.NU < B.NU ? A : B;
  HIGH = A.NU < B.NU ? B : A;
}

}  // namespace

long double SAMEFREQUENCY(const TFREQRESULT& R) { return std::min(PI / (R.T1 - R.T0), MODESEPARATION * ARCSEC); }

void IDENTIFYMODALMODES(const TARRAY<TSIGNALTERMS, 1, 8>& U, long double SAME, TARRAY<TMODE, 1, 8>& MODES) {
  TARRAY<std::size_t, 1, 8> RANK;  // the term of U[k] that mode k holds
  for (int K = 1; K <= 8; ++K) RANK[K] = 0;
  for (bool MOVED = true; MOVED;) {
    MOVED = false;
    for (int K = 1; K <= 8 && !MOVED; ++K)
      for (int Q = 1; Q <= 8 && !MOVED; ++Q) {
        if (Q == K || RANK[K] >= U[K].TERMS.size() || RANK[Q] >= U[Q].TERMS.size()) continue;
        const TTERM &A = U[K].TERMS[RANK[K]], &B = U[Q].TERMS[RANK[Q]];
        // The weaker claim moves on to its next term.
        if (std::fabs(A.NU - B.NU) <= SAME && std::abs(A.C) < std::abs(B.C)) {
          ++RANK[K];
          MOVED = true;
        }
      }
  }
  for (int K = 1; K <= 8; ++K) {
    MODES[K] = TMODE{};
    if (RANK[K] >= U[K].TERMS.size()) continue;
    const TTERM& T = U[K].TERMS[RANK[K]];
    MODES[K] = TMODE{true, T.NU, T.C, RANK[K] == 0 ? "mode" : "mode (term " + std::to_string(RANK[K] + 1) + ")"};
  }
}

long MINRECORDS(const TFREQOPTIONS& O) { return std::max(21L, 4L * O.NTERMS + 1); }

void IDENTIFYPLANETMODES(const TARRAY<TSIGNALTERMS, 1, 8>& Z, const TARRAY<TSIGNALTERMS, 1, 8>& ZETA,
                         long double RES, TARRAY<TMODE, 1, 8>& G, TARRAY<TMODE, 1, 8>& S) {
  const long double ANY = 1e30L, AS = ARCSEC, AWAY = RES / 2;
  for (int K = 1; K <= 8; ++K) G[K] = S[K] = TMODE{};
  G[1] = PICK(Z[1], 1, -ANY, ANY, {}, 0);
  G[2] = PICK(Z[2], 2, 6 * AS, 9 * AS, {}, 0);
  PICKPAIR(Z[4], 4, 16 * AS, 19 * AS, G[3], G[4]);
  G[5] = PICK(Z[5], 5, -ANY, ANY, {}, 0);
  G[6] = PICK(Z[6], 6, -ANY, ANY, {}, 0);
  G[7] = PICK(Z[7], 7, -ANY, ANY, G[5].FOUND ? std::vector<long double>{G[5].NU} : std::vector<long double>{}, AWAY);
  G[8] = PICK(Z[8], 8, -ANY, ANY, {}, 0);
  S[5] = PICK(ZETA[5], 5, -ANY, ANY, {}, 0);
  const std::vector<long double> NOTS5 = S[5].FOUND ? std::vector<long double>{S[5].NU} : std::vector<long double>{};
  S[1] = PICK(ZETA[1], 1, -ANY, ANY, NOTS5, AWAY);
  S[2] = PICK(ZETA[2], 2, -9 * AS, -6 * AS, {}, 0);
  PICKPAIR(ZETA[4], 4, -20 * AS, -16 * AS, S[3], S[4]);
  S[6] = PICK(ZETA[6], 6, -ANY, ANY, NOTS5, AWAY);
  S[7] = PICK(ZETA[7], 7, -ANY, ANY, NOTS5, AWAY);
  S[8] = PICK(ZETA[8], 8, -ANY, ANY, NOTS5, AWAY);
}

TFREQRESULT ANALYSEHISTORY(const THISTORY& H, const TFREQOPTIONS& O) {
  TFREQRESULT R;
  R.N = static_cast<long>(H.T.size());
  if (R.N < MINRECORDS(O))
    RUNERROR(H.SOURCE, 0, "a history of at least " + std::to_string(MINRECORDS(O)) + " records for " +
                              std::to_string(O.NTERMS) + " terms per signal, found " + std::to_string(R.N));
  R.T0 = H.T.front();
  R.T1 = H.T.back();
  R.STEP = (R.T1 - R.T0) / (R.N - 1);
  R.PROJECT = O.PROJECT;
  R.AXES = O.GIVENAXES ? O.AXES : MEANAXES(H);
  R.LL = LAPLACELAGRANGE(R.AXES);
  const long double TMID = (R.T0 + R.T1) / 2, RES = 2 * PI / (R.T1 - R.T0), SAME = SAMEFREQUENCY(R);
  TANALYSISOPTIONS A;
  A.NTERMS = O.NTERMS;
  A.WINDOWP = O.WINDOWP;
  A.BAND = O.BAND * ARCSEC;
  A.TOL = 1e-8L * ARCSEC;
  // The tilt of the invariable plane is a constant: a known term of
  // frequency 0 beside the NTERMS searched, in every planet's zeta and in
  // the modal signal of s5.
  TANALYSISOPTIONS AZETA = A;
  AZETA.NTERMS += 1;
  const std::vector<long double> ZERO = {0}, NONE;
  if (O.PROJECT) {
    // Tasks 0..7: u of g1..g8, 8..15: u of s1..s8.
    PARALLEL(16, std::min(O.JOBS, 16), [&](std::size_t K) {
      const bool INCL = K >= 8;
      const int M = static_cast<int>(K % 8) + 1;
      const std::vector<TCOMPLEX> U =
          INCL ? MODALSIGNAL(R.LL.ZETAINV, M, H.ZETA) : MODALSIGNAL(R.LL.ZINV, M, H.Z);
      const bool PLANE = INCL && M == 5;
      (INCL ? R.UZETA : R.UZ)[M] = ATEPOCH(FREQANALYSIS(U, R.STEP, PLANE ? AZETA : A, PLANE ? ZERO : NONE), TMID);
    });
    IDENTIFYMODALMODES(R.UZ, SAME, R.G);
    IDENTIFYMODALMODES(R.UZETA, SAME, R.S);
  }
  if (O.PROJECT) {
    for (int N = 1; N <= 8; ++N) {
      R.Z[N] = MAPPEDTERMS(R.UZ, R.LL.ZVEC, N, SAME);
      R.ZETA[N] = MAPPEDTERMS(R.UZETA, R.LL.ZETAVEC, N, SAME);
    }
    return R;
  }
  PARALLEL(16, std::min(O.JOBS, 16), [&](std::size_t K) {
    const bool INCL = K >= 8;
    const int N = static_cast<int>(K % 8) + 1;
    (INCL ? R.ZETA : R.Z)[N] =
        ATEPOCH(INCL ? FREQANALYSIS(H.ZETA[N], R.STEP, AZETA, ZERO) : FREQANALYSIS(H.Z[N], R.STEP, A), TMID);
  });
  IDENTIFYPLANETMODES(R.Z, R.ZETA, RES, R.G, R.S);
  return R;
}
