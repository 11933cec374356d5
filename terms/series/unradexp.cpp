/*
 * Expands the radial factor of every harmonic j in the two relative radius changes. The powers of
 * eps, already times the prefactor, are built once; each j only weights them with its own row of
 * the Laplace table.
 */
#include "terms/series/unradexp.h"

#include "shared/core/unrunerr.h"

namespace {

// (1 + x_v)^Q as a series in two variables, for any integer Q.
TSERDEG ONEPLUSPOWER(int V, int Q, int DEG) {
  TSERDEG A = SERZERO(2, DEG);
  TQUAD BINOM = 1;
  // A non-negative Q ends the loop early: Q = 2 gives 1, 2, 1 and then 0. Q = -1 runs on to DEG
  // with 1, -1, 1, ...
  for (int T = 0; T <= DEG && BINOM != 0; ++T) {
    TEXPONENTS E{};
    E[V] = T;
    SERADDTO(A, E, BINOM);
    BINOM = BINOM * (Q - T) / (T + 1);
  }
  return A;
}

}  // namespace

TRADIAL RADIALEXPANSION(const TLAPLACE& L, int N, int DEG) {
  const int JMAX = static_cast<int>(L.T.size()) - 1;
  if (L.TWOS != 2 * N + 1 || static_cast<int>(L.T[0].size()) < DEG + 2)
    RUNERROR("", 0, "a Laplace table of s = n + 1/2 with derivatives up to the degree plus one");
  // EPS = (1 + rho_p) / (1 + rho_q) - 1, and E_k = (1 + rho_p)^n (1 + rho_q)^(-n-1) EPS^k.
  TSERDEG EPS = SERPRODUCT(ONEPLUSPOWER(0, 1, DEG), ONEPLUSPOWER(1, -1, DEG));
  EPS.C[0] -= 1;
  std::vector<TSERDEG> E{SERPRODUCT(ONEPLUSPOWER(0, N, DEG), ONEPLUSPOWER(1, -N - 1, DEG))};
  for (int K = 1; K <= DEG; ++K) E.push_back(SERPRODUCT(E[K - 1], EPS));

  TRADIAL R{N, {}, {}};
  const TQUAD A = L.ALPHA;
  for (int J = 0; J <= JMAX; ++J) {
    TSERDEG V = SERZERO(2, DEG), D = SERZERO(2, DEG);
    TQUAD AK = 1, AKM1 = 0;  // alpha^k and k alpha^(k-1)
    for (int K = 0; K <= DEG; ++K) {
      const TQUAD VALUE = AK * L.T[J][K];
      // The product rule on alpha^k T[J][K]: since T[J][K] is F^(k)/k!, its own derivative is
      // (k+1) T[J][K+1], which is why the table must reach one order beyond DEG.
      const TQUAD SLOPE = AKM1 * L.T[J][K] + AK * (K + 1) * L.T[J][K + 1];
      SERAXPY(V, VALUE, E[K]);
      SERAXPY(D, SLOPE, E[K]);
      AKM1 = (K + 1) * AK;
      AK *= A;
    }
    R.V.push_back(V);
    R.D.push_back(D);
  }
  return R;
}
