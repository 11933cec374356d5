#include "terms/series/unlaplac.h"

#include "shared/core/unrunerr.h"

TLAPLACE LAPLACETABLE(TQUAD ALPHA, int TWOS, int JMAX, int KMAX) {
  if (!(ALPHA > 0 && ALPHA < 1) || TWOS < 1 || TWOS % 2 == 0 || JMAX < 0 || KMAX < 0)
    RUNERROR("", 0, "a Laplace table with 0 < alpha < 1 and an odd positive 2s");
  TLAPLACE L{ALPHA, TWOS, std::vector<std::vector<TQUAD>>(JMAX + 1, std::vector<TQUAD>(KMAX + 1, 0))};
  const TQUAD S = TQUAD(TWOS) / 2, A2 = ALPHA * ALPHA;
  // Terms below this fraction of their sum, and falling, end the series.
  const TQUAD SMALL = TQUAD(1e-40);
  TQUAD LEAD = 1;  // (s)_j / j!
  for (int J = 0; J <= JMAX; ++J) {
    std::vector<TQUAD>& ROW = L.T[J];
    TQUAD C = LEAD;  // (s)_j / j! (s)_t (s+j)_t / (t! (j+1)_t); b/2 = sum C alpha^(j+2t)
    TQUAD APOW = 1;  // alpha^(j+2t)
    for (int I = 0; I < J; ++I) APOW *= ALPHA;
    std::vector<TQUAD> LAST(KMAX + 1, 0);
    for (int T = 0;; ++T) {
      const int P = J + 2 * T;
      bool DONE = T > 0;
      // Term of order k: C binomial(P, k) alpha^(P-k).
      TQUAD BINOM = 1, POWK = APOW;
      for (int K = 0; K <= KMAX && K <= P; ++K) {
        const TQUAD TERM = C * BINOM * POWK;
        ROW[K] += TERM;
        if (!(TERM < SMALL * ROW[K] && TERM <= LAST[K])) DONE = false;
        LAST[K] = TERM;
        BINOM = BINOM * (P - K) / (K + 1);
        POWK /= ALPHA;
      }
      for (int K = P + 1; K <= KMAX; ++K) DONE = false;
      if (DONE) break;
      if (T > 200000) RUNERROR("", 0, "a Laplace series that converges (alpha too close to 1)");
      C = C * (S + T) * (S + J + T) / ((T + 1) * TQUAD(J + 1 + T));
      APOW *= A2;
    }
    LEAD = LEAD * (S + J) / (J + 1);
  }
  return L;
}
