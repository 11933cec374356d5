#include "freq/unfrqrun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "terms/series/unparjob.h"

const char* const PLANETNAME[9] = {"",        "Mercury", "Venus",  "Earth",  "Mars",
                                   "Jupiter", "Saturn",  "Uranus", "Neptune"};

namespace {

// Frequencies farther apart than this ("/yr) are never one: the modes of
// the planets lie at least 0.5 "/yr apart.
constexpr long double MODESEPARATION = 0.2L;

// Combinations name a term as one mode modulated by the difference of two
// that lie at most this far apart ("/yr): the slow beats (g3, g4), (s3, s4),
// (s1, s2), (g5, g7) of the planets' secular system.
constexpr long double SLOWBEAT = 2.0L;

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

// What a rule looks at: "Mars's zeta in -20..-16 arcsec/yr", or "Saturn's
// zeta other than s5" when the band is the whole axis.
std::string RULETEXT(int PLANET, bool INCL, long double LO, long double HI, const char* OTHER) {
  std::string S = std::string(PLANETNAME[PLANET]) + "'s " + (INCL ? "zeta" : "z");
  if (HI < 1e29L) {
    char B[64];
    std::snprintf(B, sizeof B, " in %.0Lf..%.0Lf arcsec/yr", LO / ARCSEC, HI / ARCSEC);
    S += B;
  }
  return *OTHER ? S + " other than " + OTHER : S;
}

// The largest term of S within LO..HI (radians per year) and farther than
// AWAY from every frequency of NOT (OTHER names them for the report).
TMODE PICK(const TSIGNALTERMS& S, int PLANET, bool INCL, long double LO, long double HI,
           const std::vector<long double>& NOT, long double AWAY, const char* OTHER = "") {
  for (const TTERM& T : S.TERMS) {
    if (T.NU < LO || T.NU > HI) continue;
    bool NEAR = false;
    for (long double X : NOT) NEAR = NEAR || std::fabs(T.NU - X) <= AWAY;
    if (NEAR) continue;
    return TMODE{true, T.NU, T.C, PLANETNAME[PLANET]};
  }
  TMODE NONE;
  NONE.FROM = "no term of " + RULETEXT(PLANET, INCL, LO, HI, OTHER);
  return NONE;
}

// Of the two largest terms of S in LO..HI, the lower to LOW and the upper to HIGH.
void PICKPAIR(const TSIGNALTERMS& S, int PLANET, bool INCL, long double LO, long double HI, TMODE& LOW,
              TMODE& HIGH) {
  const TMODE A = PICK(S, PLANET, INCL, LO, HI, {}, 0);
  const TMODE B = A.FOUND ? PICK(S, PLANET, INCL, LO, HI, {A.NU}, 0) : A;
  if (!B.FOUND) {
    LOW.FROM = HIGH.FROM =
        A.FOUND ? "one term only of " + RULETEXT(PLANET, INCL, LO, HI, "") + " for the pair" : A.FROM;
    return;
  }
  LOW = A.NU < B.NU ? A : B;
  HIGH = A.NU < B.NU ? B : A;
}

std::string MODENAME(bool INCL, int K) { return std::string(INCL ? "s" : "g") + std::to_string(K); }

// Why mode K of a kind was not found, beyond what the identification said:
// a span too short for one period of it or to tell it from its neighbour.
std::string WHYNOTFOUND(const TMODE& M, const TPLANETS& LL, bool INCL, int K, long double SPAN) {
  std::string WHY = M.SHAREDWITH ? "its peak is " + MODENAME(INCL, M.SHAREDWITH) + "'s"
                                 : M.FROM.empty() ? "no term of its modal signal" : M.FROM;
  char B[160];
  // The nearest mode, by the Laplace-Lagrange frequencies.
  int Q = 0;
  for (int J = 1; J <= 8; ++J)
    if (J != K && (!Q || std::fabs(LL[J] - LL[K]) < std::fabs(LL[Q] - LL[K]))) Q = J;
  // No commas or quotes: the reason is also a field of the CSV report.
  std::snprintf(B, sizeof B, "; the span resolves %.2Lf arcsec/yr and %s lies about %.2Lf arcsec/yr from %s",
                1296000 / SPAN, MODENAME(INCL, K).c_str(), std::fabs(LL[Q] - LL[K]) / ARCSEC,
                MODENAME(INCL, Q).c_str());
  WHY += B;
  if (std::fabs(LL[K]) > 0 && SPAN < 2 * PI / std::fabs(LL[K])) {
    std::snprintf(B, sizeof B, "; the span is shorter than its period of about %.0Lf kyr",
                  2 * PI / std::fabs(LL[K]) / 1000);
    WHY += B;
  }
  return WHY;
}

}  // namespace

long double SAMEFREQUENCY(const TFREQRESULT& R) { return std::min(PI / (R.T1 - R.T0), MODESEPARATION * ARCSEC); }

void IDENTIFYMODALMODES(const TARRAY<TSIGNALTERMS, 1, 8>& U, long double SAME, TARRAY<TMODE, 1, 8>& MODES) {
  TARRAY<std::size_t, 1, 8> RANK;  // the term of U[k] that mode k holds
  TARRAY<int, 1, 8> BY;             // the mode that moved it on last
  for (int K = 1; K <= 8; ++K) RANK[K] = BY[K] = 0;
  for (bool MOVED = true; MOVED;) {
    MOVED = false;
    for (int K = 1; K <= 8 && !MOVED; ++K)
      for (int Q = 1; Q <= 8 && !MOVED; ++Q) {
        if (Q == K || RANK[K] >= U[K].TERMS.size() || RANK[Q] >= U[Q].TERMS.size()) continue;
        const TTERM &A = U[K].TERMS[RANK[K]], &B = U[Q].TERMS[RANK[Q]];
        // The weaker claim moves on to its next term.
        if (std::fabs(A.NU - B.NU) <= SAME && std::abs(A.C) < std::abs(B.C)) {
          ++RANK[K];
          BY[K] = Q;
          MOVED = true;
        }
      }
  }
  for (int K = 1; K <= 8; ++K) {
    MODES[K] = TMODE{};
    if (RANK[K] >= U[K].TERMS.size()) {
      MODES[K].SHAREDWITH = BY[K];
      continue;
    }
    const TTERM& T = U[K].TERMS[RANK[K]];
    MODES[K] = TMODE{true, T.NU, T.C, RANK[K] == 0 ? "mode" : "mode (term " + std::to_string(RANK[K] + 1) + ")"};
  }
}

long MINRECORDS(const TFREQOPTIONS& O) { return std::max(21L, 4L * O.NTERMS + 1); }

void IDENTIFYPLANETMODES(const TARRAY<TSIGNALTERMS, 1, 8>& Z, const TARRAY<TSIGNALTERMS, 1, 8>& ZETA,
                         long double RES, TARRAY<TMODE, 1, 8>& G, TARRAY<TMODE, 1, 8>& S) {
  const long double ANY = 1e30L, AS = ARCSEC, AWAY = RES / 2;
  for (int K = 1; K <= 8; ++K) G[K] = S[K] = TMODE{};
  G[1] = PICK(Z[1], 1, false, -ANY, ANY, {}, 0);
  G[2] = PICK(Z[2], 2, false, 6 * AS, 9 * AS, {}, 0);
  PICKPAIR(Z[4], 4, false, 16 * AS, 19 * AS, G[3], G[4]);
  G[5] = PICK(Z[5], 5, false, -ANY, ANY, {}, 0);
  G[6] = PICK(Z[6], 6, false, -ANY, ANY, {}, 0);
  G[7] = PICK(Z[7], 7, false, -ANY, ANY,
              G[5].FOUND ? std::vector<long double>{G[5].NU} : std::vector<long double>{}, AWAY, "g5");
  G[8] = PICK(Z[8], 8, false, -ANY, ANY, {}, 0);
  S[5] = PICK(ZETA[5], 5, true, -ANY, ANY, {}, 0);
  const std::vector<long double> NOTS5 = S[5].FOUND ? std::vector<long double>{S[5].NU} : std::vector<long double>{};
  S[1] = PICK(ZETA[1], 1, true, -ANY, ANY, NOTS5, AWAY, "s5");
  S[2] = PICK(ZETA[2], 2, true, -9 * AS, -6 * AS, {}, 0);
  PICKPAIR(ZETA[4], 4, true, -20 * AS, -16 * AS, S[3], S[4]);
  S[6] = PICK(ZETA[6], 6, true, -ANY, ANY, NOTS5, AWAY, "s5");
  S[7] = PICK(ZETA[7], 7, true, -ANY, ANY, NOTS5, AWAY, "s5");
  S[8] = PICK(ZETA[8], 8, true, -ANY, ANY, NOTS5, AWAY, "s5");
}

std::string COMBINATION(const TARRAY<TMODE, 1, 8>& G, const TARRAY<TMODE, 1, 8>& S, bool INCL, long double NU,
                        long double TOL) {
  // The modes of the term's own kind (A, B) and of the other kind (C).
  const TARRAY<TMODE, 1, 8>& OWN = INCL ? S : G;
  const TARRAY<TMODE, 1, 8>& OTHER = INCL ? G : S;
  const char *ON = INCL ? "s" : "g", *XN = INCL ? "g" : "s";
  const auto USABLE = [INCL](const TARRAY<TMODE, 1, 8>& M, bool OWNKIND, int K) {
    return M[K].FOUND && !(K == 5 && INCL == OWNKIND);
  };
  // The difference of two modes that beat slowly, which modulates the third.
  const auto SLOW = [](long double X, long double Y) { return std::fabs(X - Y) <= SLOWBEAT * ARCSEC; };
  std::string BEST;
  long double BESTD = TOL;
  const auto TRY = [&](long double F, const std::string& TEXT) {
    if (std::fabs(F - NU) <= BESTD) {
      BESTD = std::fabs(F - NU);
      BEST = TEXT;
    }
  };
  for (int A = 1; A <= 8; ++A) {
    if (!USABLE(OWN, true, A)) continue;
    const std::string NA = ON + std::to_string(A);
    for (int C = 1; C <= 8; ++C) {
      if (C == A || !USABLE(OWN, true, C)) continue;
      const std::string NC = ON + std::to_string(C);
      // oa + ob - oc: 2oa - oc, and for B above A so each sum is tried once.
      if (SLOW(OWN[A].NU, OWN[C].NU)) TRY(2 * OWN[A].NU - OWN[C].NU, "2" + NA + "-" + NC);
      for (int B = A + 1; B <= 8; ++B)
        if (B != C && USABLE(OWN, true, B) && (SLOW(OWN[A].NU, OWN[C].NU) || SLOW(OWN[B].NU, OWN[C].NU)))
          TRY(OWN[A].NU + OWN[B].NU - OWN[C].NU, NA + "+" + ON + std::to_string(B) + "-" + NC);
    }
    // oa + xb - xc
    for (int B = 1; B <= 8; ++B)
      for (int C = 1; C <= 8; ++C)
        if (B != C && USABLE(OTHER, false, B) && USABLE(OTHER, false, C) && SLOW(OTHER[B].NU, OTHER[C].NU))
          TRY(OWN[A].NU + OTHER[B].NU - OTHER[C].NU,
              NA + "+" + XN + std::to_string(B) + "-" + XN + std::to_string(C));
  }
  return BEST;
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
  const auto EXPLAIN = [&R] {
    for (int K = 1; K <= 8; ++K) {
      if (!R.G[K].FOUND) R.G[K].FROM = WHYNOTFOUND(R.G[K], R.LL.G, false, K, R.T1 - R.T0);
      if (!R.S[K].FOUND) R.S[K].FROM = WHYNOTFOUND(R.S[K], R.LL.S, true, K, R.T1 - R.T0);
    }
  };
  if (O.PROJECT) {
    for (int N = 1; N <= 8; ++N) {
      R.Z[N] = MAPPEDTERMS(R.UZ, R.LL.ZVEC, N, SAME);
      R.ZETA[N] = MAPPEDTERMS(R.UZETA, R.LL.ZETAVEC, N, SAME);
    }
    EXPLAIN();
    return R;
  }
  PARALLEL(16, std::min(O.JOBS, 16), [&](std::size_t K) {
    const bool INCL = K >= 8;
    const int N = static_cast<int>(K % 8) + 1;
    (INCL ? R.ZETA : R.Z)[N] =
        ATEPOCH(INCL ? FREQANALYSIS(H.ZETA[N], R.STEP, AZETA, ZERO) : FREQANALYSIS(H.Z[N], R.STEP, A), TMID);
  });
  IDENTIFYPLANETMODES(R.Z, R.ZETA, RES, R.G, R.S);
  EXPLAIN();
  return R;
}
