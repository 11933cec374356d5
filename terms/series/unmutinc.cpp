/*
 * Builds the inclination part of the cosine between two orbital positions from one single-variable
 * series, embedded once for each orbit, and raises it to successive powers by repeated truncated
 * products.
 */
#include "terms/series/unmutinc.h"

namespace {

// A series of one variable as variable V of two.
TSERDEG INVARIABLE(const TSERDEG& A, int V) { return SEREMBED(A, 2, TEXPONENTS{V, 0, 0, 0}); }

}  // namespace

TSERDEG HALFSINSQUARED(int DEG) {
  // (1 - sqrt(1 - s^2)) / 2 = -(1/2) sum_{t>=1} C(1/2, t) (-s^2)^t.
  TSERDEG H = SERZERO(1, DEG);
  // C runs through C(1/2, t) = 1, 1/2, -1/8; T = 0 only advances it, since the constant cancels. T
  // = 1 then gives s^2/4 and T = 2 gives s^4/16.
  TQUAD C = 1;
  for (int T = 0; 2 * T <= DEG; ++T) {
    if (T > 0) SERADDTO(H, TEXPONENTS{2 * T, 0, 0, 0}, -(T % 2 == 0 ? C : -C) / 2);
    C = C * (TQUAD(1) / 2 - T) / (T + 1);
  }
  return H;
}

TPOISSON MUTUALX(int DEG) {
  const TSERDEG H1 = HALFSINSQUARED(DEG);
  const TSERDEG HP = INVARIABLE(H1, 0), HQ = INVARIABLE(H1, 1);
  const TSERDEG ONE = SERCONST(2, DEG, 1);
  TSERDEG CP = ONE, CQ = ONE;
  SERAXPY(CP, -1, HP);
  SERAXPY(CQ, -1, HQ);
  TSERDEG CPCQ1 = SERPRODUCT(CP, CQ);
  // Relies on C[0] being the constant term; what is left starts at degree 2, as -(s_p^2 +
  // s_q^2)/4.
  CPCQ1.C[0] -= 1;
  TSERDEG SPSQ = SERZERO(2, DEG);
  SERADDTO(SPSQ, TEXPONENTS{1, 1, 0, 0}, TQUAD(1) / 2);
  TSERDEG MSPSQ = SERZERO(2, DEG);
  SERAXPY(MSPSQ, -1, SPSQ);

  TPOISSON X = POIZERO(2, DEG);
  POIADDCOSINE(X, TANGLES{1, -1, 0, 0}, CPCQ1);
  POIADDCOSINE(X, TANGLES{1, 1, 0, -2}, SERPRODUCT(CP, HQ));
  POIADDCOSINE(X, TANGLES{1, 1, -2, 0}, SERPRODUCT(HP, CQ));
  POIADDCOSINE(X, TANGLES{1, -1, -2, 2}, SERPRODUCT(HP, HQ));
  POIADDCOSINE(X, TANGLES{1, -1, -1, 1}, SPSQ);
  POIADDCOSINE(X, TANGLES{1, 1, -1, -1}, MSPSQ);
  return X;
}

TQUAD MUTUALXFACTOR(int N) {
  // For N = 2 the product is 1 * 3/2 = 3/2, which equals binomial(4, 2) / 4.
  TQUAD C = 1;
  for (int I = 1; I <= N; ++I) C = C * (2 * I - 1) / I;
  return C;
}

std::vector<TPOISSON> MUTUALXPOWERS(int NMAX, int DEG) {
  std::vector<TPOISSON> P{POIZERO(2, DEG)};
  POIADDTERM(P[0], TANGLES{0, 0, 0, 0}, SERCONST(2, DEG, 1));
  const TPOISSON X = MUTUALX(DEG);
  for (int N = 1; N <= NMAX; ++N) P.push_back(POIPRODUCT(P[N - 1], X));
  return P;
}
